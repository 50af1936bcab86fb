#!/usr/bin/env bash
# Remakes README's pictures from the headless runner: docs/zorlan.gif, the first 6,000
# generations of 15 ants on a 320x240 screen (a frame every 50), and docs/zorlan.png, the
# benchmark (14 ants) on a 1024x768 screen at its report after 10,000 generations; and the ant
# family's gallery, docs/family-NAME.png: one ant of each rule from the middle of a 320x240
# screen, heading up. The runs are deterministic, so the files only change when the pictures do.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zorlan-sim
build/release/zorlan-sim --screen 320x240 --ants 15 --seed 3 --gens 6000 --every 50 --delay 50 \
  --gif docs/zorlan.gif >/dev/null
build/release/zorlan-sim --screen 1024x768 --ants 14 --png docs/zorlan.png >/dev/null
echo "docs/zorlan.gif: $(stat -c %s docs/zorlan.gif) bytes; docs/zorlan.png: $(stat -c %s docs/zorlan.png) bytes"
# Each rule at a generation where its picture is whole and has not yet wrapped.
while read -r name gens; do
  build/release/zorlan-sim --screen 320x240 --rule "$name" --start 160,120,up --gens "$gens" \
    --png "docs/family-$name.png" >/dev/null
  echo "docs/family-$name.png: $(stat -c %s "docs/family-$name.png") bytes"
done <<'EOF_RULES'
langton 12000
llrr 1500000
square 150000
wobbly 200000
triangle 60000
fibonacci 25000
highway 60000
spiral 60000
EOF_RULES
