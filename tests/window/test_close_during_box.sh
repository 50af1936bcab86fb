# A close request while a box is up ends the program cleanly: the box's own close button
# answers it like OK; the main window's close button ends the program at once, box and all.
source "$(dirname "$0")/lib.sh"
start_x 1024x768

start_zorlan "/?"
wait_titled "HELP SCREEN - Zorlan V1.0d"
close_window "$BOX"
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "closing the help box: status $STATUS"

start_zorlan 99999
wait_titled "Zorlan"
close_window "$BOX"
wait_exit 10
[ "$STATUS" -eq 1 ] || fail "closing the error box: status $STATUS"

start_zorlan 14
main_window
wait_titled "Zorlan BENCHMARK" 60
close_window "$WID"
wait_exit 3
[ "$STATUS" -eq 0 ] || fail "closing the window under the benchmark box: status $STATUS"
no_box() { ! find_titled "Zorlan BENCHMARK" >/dev/null; }
wait_until 3 no_box || fail "the benchmark box outlived the program"
finish
