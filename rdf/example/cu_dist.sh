#!/usr/bin/env bash
# The radial distribution of Cu's first shell on measured data: ifeffit's
# chi(k) of a Cu foil at 10 K (columns swapped: chi first, m = 0), k 3..16,
# n = 2, R 1.8..3.2 A, with tivropath's tables of FEFF's first Cu path
# (feffcu01.dat) and a zero absorber phase (tivropath's phase is FEFF's
# total phase).  Runs in build/example-dist/ (or $1) and prints the peak.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${TIVRO_BIN:-$here/../../build/bin}
out=${1:-$here/../../build/example-dist}
mkdir -p "$out" && cd "$out"
awk '!/^#/ && NF >= 2 { print $2, $1 }' /usr/share/doc/ifeffit/examples/data/cu10k.chi > cu.chi
cp "$here/../testdata/ampcu01.dat" "$here/../testdata/phacu01.dat" "$here/../testdata/zero_phase.dat" .
cp "$here/cu_dist.inp" .
# The parameter file; N: the default Gaussian start; N: keep the
# recommended 141 points; N: no further run.
printf 'cu_dist.inp\nNNN' | "$bin/tivrodist" > dist.log
cat cu_dist_report.txt
awk '$1 > m { m = $1; r = $2 } END { printf "The distribution peaks at R = %s A (%.1f atoms/A)\n", r, m }' cu_dist.rdf
