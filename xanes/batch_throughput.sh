#!/bin/bash
# Batch throughput of tivroedge on one core: the complete batch run
# (process start, reading the spectrum, the five steps, the three files
# written on a grid of 1,000 points) on ifeffit's Cu foil spectrum (612
# points), timed by the extraction's throughput script.
#
#   xanes/batch_throughput.sh [build/bin/tivroedge] [RUNS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../extraction/batch_throughput.sh" "${1:-build/bin/tivroedge}" "${2:-1000}" \
  cu.txt 8970 8977.35 8990 3 8950 9150 1000 x.txt d1.txt d2.txt
