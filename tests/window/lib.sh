# Shared helpers for the real-window tests: a private X server (Xvfb) with openbox (or icewm,
# with XSESSION_WM_NAME=icewm in the environment), and
# the program driven the way a person would drive it, with xdotool, wmctrl and xprop.
# Usage in a test: source lib.sh; start_x [WxH]; start_zorlan ARGS...; ...; finish.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xsession.sh"

ZORLAN=${1:?path to zorlan}
ZORLAN_SIM=${2:-}
DESTROY_WINDOW=${3:-}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zorlan-window.XXXXXX")
# The user's folders are the test's own: nothing read from or left in the real home.
export XDG_CONFIG_HOME="$WORK/config"
XSESSION_UP=""
ZPID=""

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$XSESSION_UP" ]; then
    import -window root "$WORK/failure.png" 2>/dev/null && echo "screen left in $WORK/failure.png" >&2
  fi
  [ -f "$WORK/stderr" ] && { echo "--- program stderr:" >&2; cat "$WORK/stderr" >&2; }
  cleanup
  exit 1
}

cleanup() {
  [ -n "$ZPID" ] && kill -CONT "$ZPID" 2>/dev/null && kill -9 "$ZPID" 2>/dev/null
  wait "$ZPID" 2>/dev/null
  ZPID=""
  xsession_stop
  XSESSION_UP=""
}
trap cleanup EXIT

start_x() {  # [WxH] [a sed expression for openbox's configuration]
  local size=${1:-1024x768}
  # openbox as installed (its key and mouse bindings are what a person has), but without the
  # minimize animation: a restored window is shown at once, so a test can look right after.
  sed -e 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' \
    -e "${2:-}" /etc/xdg/openbox/rc.xml >"$WORK/rc.xml" 2>/dev/null
  grep -q '<animateIconify>no' "$WORK/rc.xml" || fail "cannot make openbox's configuration"
  XSESSION_UP=1
  xsession_start "$size" "$WORK/rc.xml" || fail "Xvfb or $XSESSION_WM_NAME did not start"
}

start_zorlan() {
  "$ZORLAN" "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
  ZPID=$!
}

# Waits for the program to end and sets STATUS to its exit status; fails after the seconds.
wait_exit() {
  local seconds=${1:-10}
  wait_until "$seconds" bash -c "! kill -0 $ZPID 2>/dev/null" || fail "zorlan did not end within ${seconds}s"
  STATUS=0
  wait "$ZPID" || STATUS=$?
  ZPID=""
}

# Sets WID to the program's main window once it is mapped.
main_window() {
  WID=$(window_of_pid "$ZPID" 10) || fail "no window appeared"
}

# Sets BOX to the shown window with that exact title once it appears.
wait_titled() {
  local title=$1 seconds=${2:-10}
  wait_until "$seconds" find_titled "$title" >/dev/null || fail "no window titled '$title'"
  BOX=$(find_titled "$title")
}

# Presses OK in a message box as a person would: focus it and press Return.
press_ok() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  xdotool key --clearmodifiers Return
}

# Asks the window manager to close the window: it sends WM_DELETE_WINDOW, as the close button does.
close_window() {
  wmctrl -i -c "$1"
}

# Closes the main window and checks that the program ends with status 0 within a second.
close_at_once() {
  local start elapsed_ms
  start=$(date +%s%N)
  close_window "$WID"
  wait_exit 5
  elapsed_ms=$((($(date +%s%N) - start) / 1000000))
  [ "$STATUS" -eq 0 ] || fail "status $STATUS after close"
  [ "$elapsed_ms" -lt $((1000 * ${ZORLAN_TIME_FACTOR:-1})) ] || fail "close took ${elapsed_ms} ms"
  echo "closed in ${elapsed_ms} ms"
}

# Screenshot of a window's drawing area as a PNG.
shot() {
  import -window "$1" "$2" 2>/dev/null || fail "screenshot of $1 failed"
}

# Screenshot of a picture that has stopped changing (the program stopped or waiting on a box):
# takes shots until two in a row agree, so that a copy still on its way to the screen is not
# caught half done.
still_shot() {  # window file
  local prev="$WORK/still-prev.png" i
  shot "$1" "$prev"
  for i in $(seq 50); do
    shot "$1" "$2"
    [ "$(compare -metric AE "$prev" "$2" null: 2>&1)" = "0" ] && return 0
    cp "$2" "$prev"
  done
  fail "the picture of $1 kept changing"
}

# The window's title matches the extended regular expression. Looks every 20 ms: often enough
# that a test which stops the ants next finds them soon after, and a core stays free for the
# program (and for the test beside it under ctest -j2).
wait_title() {  # window regex seconds
  local end=$((SECONDS + ${3:-10}))
  until [[ "$(title_of "$1")" =~ $2 ]]; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.02
  done
  return 0
}

# Stops and continues the program, as a debugger would, so that a moving picture holds still.
pause_zorlan() { kill -STOP "$ZPID"; }
resume_zorlan() { kill -CONT "$ZPID"; }

# Runs the program with the arguments, expects the error box, presses OK, and checks status 1
# and the message on standard error.
expect_error() {  # message args...
  local message=$1
  shift
  start_zorlan "$@"
  wait_titled "Zorlan"
  press_ok "$BOX"
  wait_exit 10
  local shown="$*"
  [ "$STATUS" -eq 1 ] || fail "command line [${shown:0:40}]: status $STATUS"
  grep -qF "$message" "$WORK/stderr" || fail "command line: stderr lacks '$message'"
}

finish() {
  cleanup
  echo "PASS"
  exit 0
}

# Number of pixels in a PNG that are not black.
lit_pixels() {
  convert "$1" -colorspace gray -threshold 0 -format '%[fx:int(mean*w*h+0.5)]' info:
}

# True when the window fills the work area as a maximized window does: its frame covers the
# work area (icewm pushes a maximized frame's borders past it), and the picture spans the work
# area's width and reaches its bottom, below the title bar.
fills_work_area() {  # window
  local id=$1 root parent ax ay aw ah fx fy fw fh wx wy ww wh
  # The first desktop's work area (the list has one for each); where the window manager names
  # none (kwin), the screen.
  read -r ax ay aw ah _ < <(xprop -root _NET_WORKAREA | sed -n 's/.*= //; s/,//gp')
  [ -n "$ah" ] || read -r ax ay aw ah < <(geometry_of "$(xwininfo -root | awk '/Window id:/{print $4}')")
  read -r wx wy ww wh < <(geometry_of "$id")
  # The frame: the window's ancestor just below the root.
  root=$(xwininfo -root | awk '/Window id:/{print $4}')
  while parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/{print $4}') &&
    [ -n "$parent" ] && [ "$parent" != "$root" ]; do
    id=$parent
  done
  read -r fx fy fw fh < <(geometry_of "$id")
  [ -n "$ah" ] && [ -n "$fh" ] && [ -n "$wh" ] || return 1
  [ "$fx" -le "$ax" ] && [ "$fy" -le "$ay" ] && [ $((fx + fw)) -ge $((ax + aw)) ] &&
    [ $((fy + fh)) -ge $((ay + ah)) ] || return 1
  [ "$wx" -eq "$ax" ] && [ $((wx + ww)) -eq $((ax + aw)) ] && [ "$wy" -gt "$ay" ] &&
    [ $((wy + wh)) -eq $((ay + ah)) ]
}

# x, y, width and height of a window on the screen (its drawing area; with -frame, the window
# manager's frame around it).
geometry_of() {  # [-frame] window
  xwininfo "${@:1:$#-1}" -id "${!#}" |
    awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
frame_geometry_of() {  # window
  geometry_of -frame "$1"
}

# The viewer beside the program on a 1024x768 screen, in the work folder, with a pictures
# folder of the test's own, named as the desktop names it.
start_watch_session() {
  WATCH="$(dirname "$ZORLAN")/zorlan-watch"
  [ -x "$WATCH" ] || fail "no zorlan-watch beside $ZORLAN"
  start_x 1024x768
  cd "$WORK" || fail "no work folder"
  mkdir -p "$WORK/Pictures" "$XDG_CONFIG_HOME"
  printf 'XDG_PICTURES_DIR="%s"\n' "$WORK/Pictures" >"$XDG_CONFIG_HOME/user-dirs.dirs"
}
