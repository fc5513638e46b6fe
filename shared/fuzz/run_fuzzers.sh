#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang, ASan and
# UBSan in a build directory of their own, and runs each for a bounded time
# from the committed seed corpus.  Exits non-zero when a target crashes,
# hangs (a single input over the time-out), leaks or trips a sanitizer.
#
#   shared/fuzz/run_fuzzers.sh [seconds per target, default 60]
#
# Environment: TIVRO_FUZZ_BUILD, the build directory (default build-fuzz in
# the source tree); another folder's targets run through this script with
# TIVRO_FUZZ_TARGETS (names, blank-separated), TIVRO_FUZZ_CORPUS (the folder
# holding one seed folder per target) and TIVRO_FUZZ_MAX_LEN (bytes).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=${TIVRO_FUZZ_BUILD:-$source_dir/build-fuzz}
seconds=${1:-60}
read -r -a targets <<<"${TIVRO_FUZZ_TARGETS:-read_spectrum_fuzz read_spectrum_checked_fuzz read_ft_text_fuzz read_ft_binary_fuzz}"
corpus_root=${TIVRO_FUZZ_CORPUS:-$here/corpus}
max_len=${TIVRO_FUZZ_MAX_LEN:-4096}

mkdir -p "$build_dir"
CC=clang-14 CXX=clang++-14 cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DTIVRO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build_dir/configure.log" 2>&1 ||
  { cat "$build_dir/configure.log"; exit 1; }
cmake --build "$build_dir" -j2 --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
  seeds="$corpus_root/${target%_fuzz}"
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  work="$build_dir/fuzz-work/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  echo "== $target: $seconds s"
  if ! "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
      -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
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
