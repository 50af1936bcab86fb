#!/usr/bin/env bash
# Long run: 15 ants in a real window (Xvfb with openbox) for some minutes. Checks that the
# resident memory stays flat after the first seconds, the count keeps rising and nothing is
# written to standard error (no X errors). Usage: tools/soak.sh [seconds]   (default 600)
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
tools/setup.sh
cmake --preset release >/dev/null && cmake --build --preset release || exit 1
work=$(mktemp -d)
source tools/xsession.sh
xsession_start 1920x1080 || { echo "Xvfb or openbox did not start" >&2; exit 1; }
build/release/zorlan 15 >"$work/stdout" 2>"$work/stderr" &
zpid=$!
count() { xprop -id "$wid" _NET_WM_NAME | sed -n 's/.*Gens=\([0-9]*\).*/\1/p'; }
rss() { awk '/VmRSS/{print $2}' "/proc/$zpid/status"; }
wid=$(window_of_pid $zpid 20) || { echo "no window appeared" >&2; kill $zpid; xsession_stop; exit 1; }
has_count() { [ -n "$(count)" ]; }
wait_until 20 has_count || { echo "no status line" >&2; kill $zpid; xsession_stop; exit 1; }
# Memory settles in the first seconds (fonts, the window manager's first answers).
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
xsession_stop
[ "$status" -eq 0 ] || { echo "exit status $status"; verdict=FAIL; }
if [ -s "$work/stderr" ]; then
  echo "standard error:"
  cat "$work/stderr"
  verdict=FAIL
fi
rm -rf "$work"
echo "$verdict"
[ "$verdict" = PASS ]
