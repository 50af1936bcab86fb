#!/usr/bin/env bash
# A short run of the real program under valgrind memcheck, in a window under Xvfb: the
# benchmark (14 ants) to its report, answered with OK. Reports errors in our code; the
# system's X and SDL libraries are left out with a suppression of their leaks.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)" >&2; exit 1; }
cmake --preset debug >/dev/null && cmake --build --preset debug >/dev/null || exit 1
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
until [ -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
wm=$!
until wmctrl -m >/dev/null 2>&1; do sleep 0.1; done
valgrind --error-exitcode=9 --suppressions=tests/valgrind.supp --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --trace-children=no \
  build/debug/zorlan 14 >"$work/out" 2>"$work/valgrind" &
vpid=$!
box=""
for _ in $(seq 600); do
  kill -0 $vpid 2>/dev/null || break
  box=$(xwininfo -root -tree | grep -F '"Zorlan BENCHMARK":' | awk '{print $1}' | head -n1)
  [ -n "$box" ] && break
  sleep 0.5
done
[ -n "$box" ] && { xdotool windowactivate --sync "$box"; xdotool key Return; }
wait $vpid
status=$?
kill $wm $xvfb 2>/dev/null
wait 2>/dev/null
grep -E "ERROR SUMMARY|definitely lost" "$work/valgrind"
echo "exit status $status"
[ "$status" -eq 0 ] || cat "$work/valgrind"
rm -rf "$work"
[ "$status" -eq 0 ]
