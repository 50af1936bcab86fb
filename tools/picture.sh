#!/usr/bin/env bash
# Remakes README's pictures from the headless runner: docs/zorlan.gif, the first 6,000
# generations of 15 ants on a 320x240 screen (a frame every 50), and docs/zorlan.png, the
# benchmark (14 ants) on a 1024x768 screen at its report after 10,000 generations. The runs are
# deterministic, so the files only change when the program's pictures do.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zorlan-sim
build/release/zorlan-sim --screen 320x240 --ants 15 --seed 3 --gens 6000 --every 50 --delay 50 \
  --gif docs/zorlan.gif >/dev/null
build/release/zorlan-sim --screen 1024x768 --ants 14 --png docs/zorlan.png >/dev/null
echo "docs/zorlan.gif: $(stat -c %s docs/zorlan.gif) bytes; docs/zorlan.png: $(stat -c %s docs/zorlan.png) bytes"
