#!/bin/sh
# Batch throughput of tivroextract on one core: the complete batch run
# (process start, reading the spectrum, the five steps, the four files
# written) on ifeffit's Cu foil spectrum (611 points), repeated RUNS times
# in a scratch directory, pinned to one processor.
#
#   extraction/batch_throughput.sh [build/bin/tivroextract] [RUNS]
set -eu
program=$(realpath "${1:-build/bin/tivroextract}")
runs=${2:-2000}
data=/usr/share/doc/ifeffit/examples/data/cu.xmu
[ -r "$data" ] || { echo "batch_throughput: $data missing (Debian package ifeffit-doc)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# cu.xmu puts the energy first; the suite's spectra put it second.
awk '!/^#/ && NF >= 2 { print $2, $1 }' "$data" > "$dir/cu.txt"
printf '%s\n' cu.txt 8900 8982.61 9000 10000 3 0 16 2 2 5000 2 cu.chi > "$dir/run.dat"
cd "$dir"
pin=""
command -v taskset >/dev/null && pin="taskset -c 0"
$pin "$program" run.dat > /dev/null  # warm the page cache
start=$(date +%s.%N)
i=0
while [ "$i" -lt "$runs" ]; do
  $pin "$program" run.dat > /dev/null
  i=$((i + 1))
done
end=$(date +%s.%N)
awk -v n="$runs" -v s="$start" -v e="$end" -v p="$(wc -l < cu.txt)" 'BEGIN {
  t = e - s
  printf "%d batch runs on a %d-point spectrum in %.3f s: %.3f ms each, %.0f spectra per second on one core\n", n, p, t, 1000 * t / n, n / t
}'
