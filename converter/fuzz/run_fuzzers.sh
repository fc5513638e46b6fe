#!/usr/bin/env bash
# Builds the converter's libFuzzer targets (PWA data lines, the
# error-catching record reader, the ID22 scan seeker) with clang, ASan and
# UBSan, and runs each for a bounded time from the committed seeds, through
# the readers' fuzz runner (same build directory, same rules).
#
#   converter/fuzz/run_fuzzers.sh [seconds per target, default 30]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Whole records of source 11 run to about 28 numbers a line: longer inputs
# than a spectrum reader needs.
TIVRO_FUZZ_TARGETS="pwa_lines_fuzz caught_records_fuzz id22_scans_fuzz" \
TIVRO_FUZZ_CORPUS="$here/corpus" TIVRO_FUZZ_MAX_LEN=8192 \
  exec "$here/../../shared/fuzz/run_fuzzers.sh" "${1:-30}"
