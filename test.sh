#!/usr/bin/env bash
# Builds (if needed) and runs the whole TIVRO test suite through CTest.
#   ./test.sh            the normal build in build/
#   TIVRO_SANITIZE=1 ./test.sh   an AddressSanitizer + UBSan build in build-asan/
set -euo pipefail
cd "$(dirname "$0")"
build=build
extra=()
if [ "${TIVRO_SANITIZE:-0}" = 1 ]; then
  build=build-asan
  extra+=(-DTIVRO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
if [ "${CI:-}" = true ]; then extra+=(-DTIVRO_WERROR=ON); fi
cmake -S . -B "$build" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
