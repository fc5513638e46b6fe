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
echo "The example's files are in $work"
