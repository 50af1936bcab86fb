# A private X server (Xvfb) with the openbox window manager, for the scripts and the
# real-window tests. Source it, then: xsession_start WxH [openbox-config]; ...; xsession_stop.
# xsession_start sets DISPLAY; it returns non-zero if either program does not come up.

XSESSION_DIR=""
XSESSION_XVFB=""
XSESSION_WM=""

xsession_start() {
  local size=$1 config=${2:-}
  XSESSION_DIR=$(mktemp -d)
  # -displayfd lets the server pick a free display, so sessions can run side by side.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$XSESSION_DIR/display" \
    2>"$XSESSION_DIR/xvfb.log" &
  XSESSION_XVFB=$!
  local i
  for i in $(seq 100); do
    [ -s "$XSESSION_DIR/display" ] && break
    sleep 0.1
  done
  [ -s "$XSESSION_DIR/display" ] || return 1
  export DISPLAY=":$(head -n1 "$XSESSION_DIR/display")"
  if [ -n "$config" ]; then
    openbox --config-file "$config" >"$XSESSION_DIR/openbox.log" 2>&1 &
  else
    openbox >"$XSESSION_DIR/openbox.log" 2>&1 &
  fi
  XSESSION_WM=$!
  for i in $(seq 100); do
    wmctrl -m >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

xsession_stop() {
  [ -n "$XSESSION_WM" ] && kill "$XSESSION_WM" 2>/dev/null
  [ -n "$XSESSION_XVFB" ] && kill "$XSESSION_XVFB" 2>/dev/null
  wait "$XSESSION_WM" "$XSESSION_XVFB" 2>/dev/null
  [ -n "$XSESSION_DIR" ] && rm -rf "$XSESSION_DIR"
  XSESSION_WM=""
  XSESSION_XVFB=""
  XSESSION_DIR=""
}
