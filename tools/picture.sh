#!/usr/bin/env bash
# Remakes README's pictures from the headless runner: docs/zorlan.gif, the first 6,000
# generations of 15 ants on a 320x240 screen (a frame every 50), and docs/zorlan.png, the
# benchmark (14 ants) on a 1024x768 screen at its report after 10,000 generations; and the ant
# family's gallery, docs/family-NAME.png: one ant of each rule from the middle of a 320x240
# screen, heading up; docs/family-fibonacci.gif, that turmite in motion; and docs/viewer.png,
# the viewer in a window under Xvfb, paused, with its info line. The runs are deterministic, so
# the files only change when the pictures do.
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

build/release/zorlan-sim --screen 320x240 --rule fibonacci --start 160,120,up --gens 25000 \
  --every 250 --delay 40 --gif docs/family-fibonacci.gif >/dev/null
echo "docs/family-fibonacci.gif: $(stat -c %s docs/family-fibonacci.gif) bytes"

# The viewer: 15 ants of LLRR on an 800x600 screen, at generation 300,000, paused, zoomed in
# twice around the middle, its info line shown; the window as a person sees it.
cmake --build --preset release --target zorlan-watch
source tools/xsession.sh
xsession_start 800x600 || exit 1
config=$(mktemp -d)
XDG_CONFIG_HOME=$config build/release/zorlan-watch 15 --rule llrr --seed 2 --goto 300000 \
  >/dev/null 2>&1 &
viewer=$!
wid=$(window_of_pid $viewer 20) || { echo "the viewer showed no window" >&2; exit 1; }
at_goal() { title_of "$wid" | grep -q 'Gens=300,000 .*paused'; }
wait_until 60 at_goal || { echo "the viewer did not reach generation 300,000" >&2; exit 1; }
read -r ww wh < <(xwininfo -id "$wid" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
xdotool mousemove --window "$wid" $((ww / 2)) $((wh / 2)) click 4 click 4 key i
sleep 1  # the redrawn frame: the viewer is paused, nothing else changes
import -window root -crop "${ww}x$((wh + 30))+0+0" docs/viewer.png
kill "$viewer"
wait "$viewer" 2>/dev/null
xsession_stop
rm -rf "$config"
echo "docs/viewer.png: $(stat -c %s docs/viewer.png) bytes"
