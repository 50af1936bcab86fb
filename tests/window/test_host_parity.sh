# The program and the viewer run on one host: the same fault gives both the same status and the
# same line, their names aside. SIGTERM, SIGINT and SIGHUP end either as a close does; a count
# text of an empty word and "/?" runs 15 ants (it is not "/?"); the window destroyed from
# outside, or the client killed, ends either with one line and status 1.
source "$(dirname "$0")/lib.sh"
WATCH="$(dirname "$ZORLAN")/zorlan-watch"
[ -x "$WATCH" ] || fail "no zorlan-watch beside $ZORLAN"
start_x 1024x768

run() {  # program args...
  local program=$1
  shift
  if [ "$program" = zorlan ]; then start_zorlan "$@"; else
    "$WATCH" "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
    ZPID=$!
  fi
  main_window
  wait_title "$WID" 'Gens=' 10 || fail "$program $*: no count in the title: $(title_of "$WID")"
}

expect_end() {  # program what status line
  wait_exit 5
  [ "$STATUS" -eq "$3" ] || fail "$1, $2: status $STATUS, not $3"
  [ "$(cat "$WORK/stderr")" = "$4" ] || fail "$1, $2: said '$(cat "$WORK/stderr")', not '$4'"
  echo "$1, $2: status $3${4:+, $4}"
}

for program in zorlan zorlan-watch; do
  for sig in TERM INT HUP; do
    run "$program" 15
    kill -"$sig" "$ZPID"
    expect_end "$program" "SIG$sig" 0 ""
  done

  run "$program" '' '/?'
  wait_title "$WID" 'Ants=15 ' 5 || fail "$program '' '/?': not 15 ants: $(title_of "$WID")"
  close_window "$WID"
  expect_end "$program" "'' '/?' then closed" 0 ""

  if [ -n "$DESTROY_WINDOW" ]; then
    run "$program" 15
    "$DESTROY_WINDOW" "$WID"
    expect_end "$program" "window destroyed" 1 "$program: the window was destroyed from outside"
  fi

  run "$program" 15
  xdotool windowkill "$WID"
  expect_end "$program" "client killed" 1 "$program: the connection to the display was lost"
done
finish
