#!/usr/bin/env bash
# The fit of Cu's first shell on measured data, as a user runs it:
# ifeffit's chi(k) of a Cu foil at 10 K -> tivrofourier (FT of chi k^2,
# Hamming window 1, k 2..17; back transform of R 1.8..2.9) -> tivroshell
# with tivropath's tables of FEFF's first Cu path over k 3..16, n = 2.
# Runs in build/example-shell/ (or $1) and prints the report.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${TIVRO_BIN:-$here/../../build/bin}
out=${1:-$here/../../build/example-shell}
mkdir -p "$out" && cd "$out"
awk '!/^#/ && NF >= 2 { print $2, $1 }' /usr/share/doc/ifeffit/examples/data/cu10k.chi > cu.chi
cp /usr/share/doc/ifeffit/examples/feff/feffcu01.dat .
"$bin/tivropath" feffcu01.dat < /dev/null > /dev/null
printf '0\n3\n1\n2\ncu.chi\n2\n17\nn0.05\n0\n6\n0.02\ncu.ft\nn1\n0\n2\ncu.ft\n1.8\n2.9\n0.1\nn2\n17\n0.05\nf.chi\nnf.amp\nnf.pha\nn2\n' \
  | "$bin/tivrofourier" > fourier.log
cp "$here/cu_first_shell.par" .
printf 'cu_first_shell.par\n1.1\nN\nY\n' | "$bin/tivroshell" > shell.log
cat cu_report.txt
