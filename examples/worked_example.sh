#!/usr/bin/env bash
# The worked example: Cu metal from FEFF to the suite's amplitude and phase
# tables.  Runs in build/example/ and prints what it wrote.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
bin=$top/build/bin
work=$top/build/example
rm -rf "$work"
mkdir -p "$work"
cd "$work"

echo "== FEFF (feff6l) on the Cu feff.inp of examples/cu"
cp "$here/cu/feff.inp" .
feff6l >feff.log 2>&1 || { cat feff.log; exit 1; }
ls feff0*.dat

echo "== tivropath on the first path (nearest-neighbour Cu-Cu, 12 atoms at 2.55 A)"
"$bin/tivropath" feff0001.dat </dev/null >tivropath.log
for f in amp0001.dat pha0001.dat chi0001.dat; do
  printf '%s: %s lines; first and last:\n' "$f" "$(wc -l <"$f")"
  sed -n '1p;$p' "$f"
done
echo "== tivrofourier on measured Cu foil (ifeffit's cu10k.chi, columns swapped: chi first)"
awk '/^[[:space:]]*#/ || NF < 2 {print; next} {print $2, $1}' \
  /usr/share/doc/ifeffit/examples/data/cu10k.chi >cu10k.chi
# Two FT passes, Hamming window of width 1, k^2, k 3..14 1/A, R 0..6 A:
# plain, then divided by the FEFF amplitude and corrected by its total phase
# (edge type 1: FEFF's total phase already holds the l*pi term; the phase
# file as the central atom's, no backscattering file: it is in the total).
plain='0\n3\n1\n2\ncu10k.chi\n3\n14\nn0.05\n0\n6\n0.02\ncu.ft\nn'
corrected='0\n3\n1\n2\ncu10k.chi\n3\n14\nyyamp0001.dat\ny1\nypha0001.dat\nn0.05\n0\n6\n0.02\ncu_corr.ft\nn'
printf "${plain}${corrected}2\n" | "$bin/tivrofourier" >tivrofourier.log 2>&1
for f in cu.ft cu_corr.ft; do
  awk 'NR > 1 && $4 > m { m = $4; r = $1 } END { printf "%s: |FT| peaks at R = %s A\n", FILENAME, r }' "$f"
done
echo "(the phase-corrected peak sits at the Cu-Cu distance of FEFF's path, 2.553 A)"

echo "== from the measured spectrum to the first-shell fit:"
echo "   cu.xmu -> tivroextract -> tivrofourier (FT, back transform of R 1.8-2.9 A) -> tivroshell"
"$top/fitting/example/cu_chain.sh" "$work/chain" >/dev/null 2>&1
# The report writes the plus-minus sign as the code-page-437 byte 241.
grep -a -E "^   (Amplitude|Distance|DW\^2|dE0)" "$work/chain/cu_report.txt" | LC_ALL=C sed 's/\xf1/+-/'
echo "(12 neighbours times S0^2 about 0.9; FEFF's Cu-Cu distance 2.553 A)"
echo "The example's files are in $work"
