#!/bin/bash
# Batch throughput of tivroextract on one core: the complete batch run
# (process start, reading the spectrum, the five steps, the four files
# written) on ifeffit's Cu foil spectrum (612 points), repeated RUNS times
# in a scratch directory (under $TMPDIR, default /tmp), pinned to one
# processor.  For scale it also times /bin/true, the cost of starting any
# process at all on this machine.
#
#   extraction/batch_throughput.sh [build/bin/tivroextract] [RUNS] [ANSWER LINE...]
#
# Another program's batch mode is timed the same way with its own answer
# lines after RUNS (the first names the spectrum, cu.txt; see
# xanes/batch_throughput.sh).
set -eu
program=$(realpath "${1:-build/bin/tivroextract}")
runs=${2:-1000}
shift $(($# < 2 ? $# : 2))
answers=("$@")
[ ${#answers[@]} -gt 0 ] || answers=(cu.txt 8900 8982.61 9000 10000 3 0 16 2 2 6000 2 cu.chi)
name=$(basename "$program")
data=/usr/share/doc/ifeffit/examples/data/cu.xmu
[ -r "$data" ] || { echo "batch_throughput: $data missing (Debian package ifeffit-doc)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# cu.xmu puts the energy first; the suite's spectra put it second.
awk '!/^#/ && NF >= 2 { print $2, $1 }' "$data" > "$dir/cu.txt"
printf '%s\n' "${answers[@]}" > "$dir/run.dat"
cd "$dir"
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
"${pin[@]}" "$program" run.dat > /dev/null  # warm the page cache
report() {  # name, then "real user sys" seconds for $runs runs
  awk -v name="$1" -v n="$runs" -v r="$2" -v u="$3" -v s="$4" 'BEGIN {
    printf "%-13s %5d runs: %7.3f ms wall, %7.3f ms CPU each: %6.0f per second wall, %6.0f per CPU second\n",
           name, n, 1000 * r / n, 1000 * (u + s) / n, n / r, n / (u + s)
  }'
}
TIMEFORMAT='%R %U %S'
t=$( { time for ((i = 0; i < runs; ++i)); do "${pin[@]}" /bin/true; done; } 2>&1 )
report "/bin/true" $t
t=$( { time for ((i = 0; i < runs; ++i)); do "${pin[@]}" "$program" run.dat > /dev/null; done; } 2>&1 )
report "$name" $t
echo "($(grep -vc '^#' cu.txt)-point spectrum; answers: ${answers[*]})"
