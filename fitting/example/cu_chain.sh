#!/usr/bin/env bash
# The fit of Cu's first shell on measured data, as a user runs it:
#   ifeffit's cu.xmu (Cu foil, 10 K) -> tivroextract (E0 = 8982.61 eV,
#   k 0-16, chi k^2, no smoothing-spline zero-line) -> tivrofourier (FT of
#   chi k^2, Hamming window 1, k 2-16 (2-17 from cu10k.chi); back transform of R 1.8-2.9 A)
#   -> tivroshell with tivropath's tables of FEFF's first Cu path, k 3-16,
#   n = 2, dR = 1.1.
# Without tivroextract the chain starts from ifeffit's own chi(k) of the
# same foil, cu10k.chi.  Runs in build/example-shell/ (or $1) and prints the
# report.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${TIVRO_BIN:-$here/../../build/bin}
out=${1:-$here/../../build/example-shell}
data=/usr/share/doc/ifeffit/examples
mkdir -p "$out" && cd "$out"
cp "$data/feff/feffcu01.dat" .
"$bin/tivropath" feffcu01.dat < /dev/null > /dev/null
if [ -x "$bin/tivroextract" ]; then
  grep -v '^#' "$data/data/cu.xmu" | awk '{ print $2, $1 }' > cu.txt
  printf 'cu.txt\n8900\nn8982.61\n9000\n10000\n3\nn0\n16\n2\n2\nnn0\nnnn2\n2\ncu.chi\nn' \
    | "$bin/tivroextract" > extract.log
  power=0 m=2 kmax=16  # cu.chi holds chi k^2 to k = 16; the back transform keeps it
else
  awk '!/^#/ && NF >= 2 { print $2, $1 }' "$data/data/cu10k.chi" > cu.chi
  power=2 m=0 kmax=17  # cu.chi holds chi; weighted by k^2 and unweighted again
fi
printf "0\n3\n1\n$power\ncu.chi\n2\n$kmax\nn0.05\n0\n6\n0.02\ncu.ft\nn1\n0\n$power\ncu.ft\n1.8\n2.9\n0.1\nn2\n$kmax\n0.05\nf.chi\nnf.amp\nnf.pha\nn2\n" \
  | "$bin/tivrofourier" > fourier.log
sed "3s/^3.0 16.0 0.05 2 2 0 /3.0 16.0 0.05 2 2 $m /" "$here/cu_first_shell.par" > cu_first_shell.par
printf 'cu_first_shell.par\n1.1\nN\nY\n' | "$bin/tivroshell" > shell.log
cat cu_report.txt
