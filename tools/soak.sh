#!/usr/bin/env bash
# Long run: 15 ants in a real window (Xvfb with openbox) for some minutes. Checks that the
# resident memory stays flat after the first seconds, the count keeps rising and nothing is
# written to standard error (no X errors). Usage: tools/soak.sh [seconds]   (default 600)
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
tools/setup.sh
cmake --preset release >/dev/null && cmake --build --preset release >/dev/null || exit 1
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
until [ -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
wm=$!
until wmctrl -m >/dev/null 2>&1; do sleep 0.1; done
build/release/zorlan 15 >"$work/stdout" 2>"$work/stderr" &
zpid=$!
count() { xprop -id "$wid" _NET_WM_NAME | sed -n 's/.*Gens=\([0-9]*\).*/\1/p'; }
rss() { awk '/VmRSS/{print $2}' "/proc/$zpid/status"; }
until wid=$(xdotool search --onlyvisible --pid $zpid 2>/dev/null | head -n1) && [ -n "$(count)" ]; do sleep 0.2; done
sleep 10
base_rss=$(rss)
last=$(count)
verdict=PASS
for ((t = 10; t < seconds; t += 30)); do
  sleep 30
  now=$(count)
  r=$(rss)
  echo "t=${t}s gens=$now rss=${r} KiB"
  [ "$now" -gt "$last" ] || { echo "count stopped rising"; verdict=FAIL; }
  [ "$r" -le $((base_rss + 1024)) ] || { echo "resident memory grew from $base_rss KiB"; verdict=FAIL; }
  last=$now
done
wmctrl -i -c "$wid"
wait $zpid
status=$?
kill $wm $xvfb 2>/dev/null
wait 2>/dev/null
[ "$status" -eq 0 ] || { echo "exit status $status"; verdict=FAIL; }
if [ -s "$work/stderr" ]; then
  echo "standard error:"
  cat "$work/stderr"
  verdict=FAIL
fi
rm -rf "$work"
echo "$verdict"
[ "$verdict" = PASS ]
