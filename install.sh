#!/usr/bin/env bash
# Installs what TIVRO needs on Debian 12, builds it into build/, installs the
# programs on the PATH and runs the worked example.
#   ./install.sh              everything
#   ./install.sh --deps-only  only the Debian packages (used by CI)
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  g++ cmake ninja-build pkg-config            # the build
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and speed figures
  libsdl2-dev libpng-dev                      # the graphics window and pictures
  hershey-fonts-data console-setup-linux      # stroked fonts and the 8x8 font
  xvfb xauth ghostscript                      # a display for tests; PostScript checks
  clang-14 libclang-rt-14-dev                 # libFuzzer targets of the readers
  feff85exafs ifeffit-doc                     # FEFF paths and measured spectra
  parallel help2man                           # tivrobatch's engine; manual pages from --help
  slurm-wlm munge                             # the one-node Slurm of tivrobatch's cluster test
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "Installing Debian packages: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = --deps-only ] && exit 0

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
prefix=${PREFIX:-/usr/local}
if [ -w "$prefix/bin" ]; then cmake --install build --prefix "$prefix" >/dev/null
else sudo cmake --install build --prefix "$prefix" >/dev/null; fi
echo "Installed the TIVRO programs in $prefix/bin."

./examples/worked_example.sh
