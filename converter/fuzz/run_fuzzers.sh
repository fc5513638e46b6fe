#!/usr/bin/env bash
# Builds the converter's libFuzzer targets (PWA data lines, the
# error-catching record reader, the ID22 scan seeker) with clang, ASan and
# UBSan, and runs each for a bounded time from the committed seeds.
#
#   converter/fuzz/run_fuzzers.sh [seconds per target, default 30]
#
# Shares the build directory of shared/fuzz/run_fuzzers.sh (TIVRO_FUZZ_BUILD,
# default build-fuzz in the source tree).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=${TIVRO_FUZZ_BUILD:-$source_dir/build-fuzz}
seconds=${1:-30}
targets=(pwa_lines_fuzz caught_records_fuzz id22_scans_fuzz)

mkdir -p "$build_dir"
CC=clang-14 CXX=clang++-14 cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DTIVRO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build_dir/configure.log" 2>&1 ||
  { cat "$build_dir/configure.log"; exit 1; }
cmake --build "$build_dir" -j2 --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
  seeds="$here/corpus/${target%_fuzz}"
  work="$build_dir/fuzz-work/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  echo "== $target: $seconds s"
  if ! "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
      "$work/corpus" "$seeds" >"$work/log" 2>&1; then
    tail -n 40 "$work/log"
    failed+=("$target")
  else
    grep -E "^(Done|stat::number_of_executed_units)" "$work/log" || true
  fi
done

if ((${#failed[@]})); then
  echo "Fuzzing found problems in: ${failed[*]} (inputs under $build_dir/fuzz-work/*/artifacts)"
  exit 1
fi
echo "Fuzzing clean: ${#targets[@]} targets, $seconds s each."
