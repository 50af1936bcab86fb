#!/usr/bin/env bash
# Remakes README's picture, docs/zorlan.png: the benchmark (14 ants) on a 1024x768 screen at its
# report after 10,000 generations, from the headless runner. The run is deterministic, so the
# file only changes when the program's picture does.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zorlan-sim
build/release/zorlan-sim --screen 1024x768 --ants 14 --png docs/zorlan.png >/dev/null
echo "docs/zorlan.png: $(stat -c %s docs/zorlan.png) bytes"
