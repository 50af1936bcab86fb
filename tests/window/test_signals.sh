# SIGTERM, SIGINT and SIGHUP end the program as a close does (status 0), boxes included; however
# the program ends (SIGKILL, its client killed from outside), its box goes with it; the window
# killed from outside says so in one line and ends with status 1. Without a session bus the
# program starts none.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

# Box processes on this test's display only: other tests, side by side, show boxes of their own.
box_processes() {
  local p
  for p in $(pgrep -f "zorlan \(message box\)"); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -xF "DISPLAY=$DISPLAY" >/dev/null && echo "$p"
  done
  return 0
}
box_gone() { ! find_titled "$1" >/dev/null && [ -z "$(box_processes)" ]; }
no_box_left() {  # title
  wait_until 5 box_gone "$1" || fail "a box titled '$1' or its process outlived the program"
}

for sig in TERM INT HUP; do
  start_zorlan 13
  main_window
  wait_until 10 bash -c "xprop -id $WID _NET_WM_NAME | grep -q 'Gens='" || fail "no status line"
  kill -$sig "$ZPID"
  wait_exit 5
  [ "$STATUS" -eq 0 ] || fail "SIG$sig on a running colony: status $STATUS"

  start_zorlan "/?"
  wait_titled "HELP SCREEN - Zorlan V1.0d"
  kill -$sig "$ZPID"
  wait_exit 5
  [ "$STATUS" -eq 0 ] || fail "SIG$sig during the help box: status $STATUS"
  no_box_left "HELP SCREEN - Zorlan V1.0d"
  echo "SIG$sig: ends as a close, box and all"
done

start_zorlan "/?"
wait_titled "HELP SCREEN - Zorlan V1.0d"
kill -KILL "$ZPID"
wait_exit 5
no_box_left "HELP SCREEN - Zorlan V1.0d"
echo "SIGKILL: the box goes too"

# The client killed from outside (as xkill does) while the benchmark box is up.
start_zorlan 14
main_window
wait_titled "Zorlan BENCHMARK" 60
xdotool windowkill "$WID"
wait_exit 5
[ "$STATUS" -eq 1 ] || fail "window killed: status $STATUS"
[ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "window killed: expected one line on stderr"
grep -q "connection to the display was lost" "$WORK/stderr" || fail "window killed: the line does not say so"
no_box_left "Zorlan BENCHMARK"
echo "client killed: one line, status 1, nothing left"
# The window destroyed from outside while the colony runs.
if [ -n "$DESTROY_WINDOW" ]; then
  start_zorlan 13
  main_window
  wait_title "$WID" 'Gens=' 10 || fail "no status line"
  "$DESTROY_WINDOW" "$WID"
  wait_exit 5
  [ "$STATUS" -eq 1 ] || fail "window destroyed: status $STATUS"
  [ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "window destroyed: expected one line on stderr: $(cat "$WORK/stderr")"
  grep -q "the window was destroyed from outside" "$WORK/stderr" || fail "window destroyed: the line does not say so"
  echo "window destroyed: one line, status 1"
fi

# No session bus, and dbus-launch at hand: no bus is started on the program's behalf. Only
# buses for this test's own display count (one started for the program would carry its
# DISPLAY), so that other work on the machine cannot move the count.
own_buses() {
  local n=0 pid
  for pid in $(pgrep -x dbus-daemon); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -x "DISPLAY=$DISPLAY" >/dev/null && n=$((n + 1))
  done
  echo "$n"
}
before=$(own_buses)
ZORLAN_ENV=(env -u DBUS_SESSION_BUS_ADDRESS)
"${ZORLAN_ENV[@]}" "$ZORLAN" 13 >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
main_window
wait_until 10 bash -c "xprop -id $WID _NET_WM_NAME | grep -q 'Gens='" || fail "no status line"
close_window "$WID"
wait_exit 5
after=$(own_buses)
[ "$after" -le "$before" ] || fail "a session bus was started ($before dbus-daemon before, $after after)"
finish
