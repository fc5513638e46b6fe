#!/bin/bash
# Speed of a series: 2,000 spectra (1,000 copies each of ifeffit's Cu foil
# and FeO spectra, columns swapped, each with its own 0.1 % noise) extracted
#   1. through tivrobatch (GNU parallel, -j JOBS, chunks in one process),
#   2. by tivrobatch-worker alone, one worker per core on half the list
#      (the floor: the same work with neither script nor GNU parallel),
#   3. by tivroextract itself, one process per spectrum in a directory of
#      its own, JOBS at a time (xargs -P): running the program directly.
# Prints spectra per second for each and tivrobatch's overhead over 2.
#
#   batch/batch_speed.sh [BIN_DIR=build/bin] [JOBS=nproc] [COPIES=1000]
set -eu
bin=$(realpath "${1:-build/bin}")
jobs=${2:-$(nproc)}
copies=${3:-1000}
data=/usr/share/doc/ifeffit/examples/data
[ -r $data/cu.xmu ] || { echo "batch_speed: $data/cu.xmu missing (Debian package ifeffit-doc)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir cu feo
for s in cu feo; do
  awk -v n="$copies" -v dir="$s" '!/^#/ && NF >= 2 { e[++m] = $1; mu[m] = $2 }
    END { srand(7); for (c = 1; c <= n; ++c) { f = sprintf("%s/%s%05d.txt", dir, dir, c)
      for (i = 1; i <= m; ++i) printf "%.9g %.9g\n", mu[i] * (1 + 0.002 * (rand() - 0.5)), e[i] > f
      close(f) } }' "$data/$s.xmu"
done
# Cu: the README's worked example; FeO: the Fe K edge at 7112 eV, k 0-14.
printf '%s\n' '' 8900 8982.61 9000 10000 3 0 16 2 2 6000 2 '' > cu.dat
printf '%s\n' '' 7050 7120 7200 8000 3 0 14 2 2 100 2 '' > feo.dat
n=$((2 * copies))
TIMEFORMAT='%R %U %S'
declare -A took
measure() {  # key command...: wall and CPU seconds of the command and its children
  local t
  t=$( { time "${@:2}" > /dev/null; } 2>&1 | tail -n 1)
  took[$1]=$t
}
report() {  # key title
  awk -v n="$n" -v what="$2" -v t="${took[$1]}" 'BEGIN { split(t, a, " ")
    printf "%-44s %7.2f s wall %7.2f s CPU: %6.0f spectra/s, %6.0f per CPU second\n",
           what, a[1], a[2] + a[3], n / a[1], n / (a[2] + a[3]) }'
}

batch() { for s in cu feo; do "$bin/tivrobatch" extract $s.dat $s/*.txt -j "$jobs" -o out-$s; done; }
measure batch batch
[ "$(ls out-cu out-feo | grep -vc ':$\|^$\|failed')" -ge "$n" ] || { echo "batch_speed: results missing" >&2; exit 1; }

for s in cu feo; do
  mkdir -p w-$s
  ls "$PWD"/$s/*.txt > $s.list
  split -n l/"$jobs" $s.list $s.part.
done
workers() {
  for s in cu feo; do
    for p in $s.part.*; do "$bin/tivrobatch-worker" run extract $s.dat w-$s "$p" & done
    wait
  done
}
measure worker workers

# The same answer files, one tivroextract process each.
for s in cu feo; do
  mapfile -t lines < $s.dat
  for f in $s/*.txt; do
    d=direct/$s/$(basename "$f" .txt)
    mkdir -p "$d"
    lines[0]=$PWD/$f
    lines[12]=$(basename "$f" .txt).chi
    printf '%s\n' "${lines[@]}" > "$d/run.dat"
  done
done
direct() {
  ls -d direct/*/*/ | xargs -P "$jobs" -I{} sh -c 'cd "$1" && exec "$2" run.dat > log.txt' sh {} "$bin/tivroextract"
}
measure direct direct
cmp -s direct/cu/cu00001/cu00001.chi out-cu/cu00001/cu00001.chi || { echo "batch_speed: results differ" >&2; exit 1; }

echo "$n spectra ($copies Cu foil, $copies FeO), $jobs jobs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg):"
report batch "tivrobatch extract -j $jobs"
report worker "tivrobatch-worker alone, $jobs at once"
report direct "tivroextract, one process each, $jobs at once"
awk -v b="${took[batch]}" -v w="${took[worker]}" -v d="${took[direct]}" 'BEGIN {
  split(b, B, " "); split(w, W, " "); split(d, D, " ")
  printf "tivrobatch over the worker alone: %+.0f %% wall, %+.0f %% CPU; over one tivroextract per spectrum: %+.0f %% wall\n",
         100 * (B[1] / W[1] - 1), 100 * ((B[2] + B[3]) / (W[2] + W[3]) - 1), 100 * (B[1] / D[1] - 1) }'
