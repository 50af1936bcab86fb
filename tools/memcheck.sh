#!/usr/bin/env bash
# A short run of the real program under valgrind memcheck, in a window under Xvfb: the
# benchmark (14 ants) to its report, answered with OK. Reports errors in our code; the
# system's X and SDL libraries are left out with a suppression of their leaks.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
command -v valgrind >/dev/null || { echo "needs valgrind (apt-get install valgrind)" >&2; exit 1; }
cmake --preset debug >/dev/null && cmake --build --preset debug || exit 1
work=$(mktemp -d)
source tools/xsession.sh
xsession_start 1024x768 || { echo "Xvfb or openbox did not start" >&2; exit 1; }
valgrind --error-exitcode=9 --suppressions=tests/valgrind.supp --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --trace-children=no \
  build/debug/zorlan 14 >"$work/out" 2>"$work/valgrind" &
vpid=$!
# Under valgrind the 10,000 generations take minutes; give up after ten.
box_or_end() { box=$(find_titled "Zorlan BENCHMARK") || ! kill -0 $vpid 2>/dev/null; }
box=""
wait_until 600 box_or_end || echo "no benchmark box after 600 s" >&2
[ -n "$box" ] && { xdotool windowactivate --sync "$box"; xdotool key Return; }
wait_until 60 bash -c "! kill -0 $vpid 2>/dev/null" || kill $vpid
wait $vpid
status=$?
xsession_stop
grep -E "ERROR SUMMARY|definitely lost" "$work/valgrind"
echo "exit status $status"
[ "$status" -eq 0 ] || cat "$work/valgrind"
rm -rf "$work"
[ "$status" -eq 0 ]
