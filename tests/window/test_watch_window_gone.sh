# A window given to the viewer and destroyed while the viewer takes it (xscreensaver destroys its
# window whenever the user comes back): SDL then has no size but garbage, and a picture of that
# size (up to 16,384 a side, a gigabyte) must never be made. The moment is made exact with a
# debugger's breakpoint where SDL takes the window. Expected: the viewer's line at once, status 1.
source "$(dirname "$0")/lib.sh"
WATCH="$(dirname "$ZORLAN")/zorlan-watch"
PLAIN_WINDOW="$(dirname "$DESTROY_WINDOW")/plain_window"
[ -x "$WATCH" ] && [ -x "$PLAIN_WINDOW" ] || fail "no zorlan-watch or plain_window"
if ! command -v gdb >/dev/null; then
  echo "SKIP: no gdb to stop the viewer where SDL takes the window"
  finish
fi
# The sanitizers' leak check cannot run under a debugger ("LeakSanitizer does not work under
# ptrace") and ends the program with its own status; the release build holds the behaviour.
# (grep reads all of ldd's lines: a grep -q that stops early fails the pipe under pipefail.)
if ldd "$WATCH" | grep libasan >/dev/null; then
  echo "SKIP: a sanitizer build under a debugger"
  finish
fi
start_x 1024x768
cd "$WORK" || fail "no work folder"
"$PLAIN_WINDOW" 400 300 >given.txt &
GIVER=$!
wait_until 10 test -s given.txt || fail "no window to give"
GIVEN=$(cat given.txt)
# The program's own signals (its end alarm, say, on a busy machine) pass straight to it: the
# debugger stops at the breakpoint alone.
timeout 120 gdb -q -batch -ex 'set breakpoint pending on' -ex 'handle all nostop noprint pass' \
  -ex 'break SDL_CreateWindowFrom' \
  -ex 'run' -ex "shell '$DESTROY_WINDOW' $GIVEN" -ex 'continue' \
  --args "$WATCH" --window-id "$GIVEN" --seed 1 >gdb.txt 2>&1
kill "$GIVER" 2>/dev/null
grep -q "Breakpoint 1, .*SDL_CreateWindowFrom" gdb.txt || fail "the breakpoint was not reached: $(tail -5 gdb.txt)"
grep -qx "zorlan-watch: the window was destroyed from outside" gdb.txt ||
  fail "no line for the window gone: $(grep zorlan-watch gdb.txt)"
grep -q "exited with code 01" gdb.txt || fail "not status 1: $(tail -n 8 gdb.txt)"
! grep -q -- "--screen" gdb.txt || fail "a colony was started: $(grep -- --screen gdb.txt)"
echo "the window gone while taken: one line, status 1, no picture"
finish
