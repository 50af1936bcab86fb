# The message boxes as a person meets them on a small screen: each fits the screen, shows its
# icon (information for help and benchmark, error for errors), and Return, Escape and the OK
# button all answer it, with the usual exit statuses.
source "$(dirname "$0")/lib.sh"
start_x 640x480

# Saturated pixels at the box's top left, where the icon sits; the text is grey on grey.
icon_pixels() {
  shot "$1" "$WORK/box.png"
  convert "$WORK/box.png" -crop 100x100+0+0 +repage -colorspace HSL -channel G -separate \
    -threshold 15% -format '%[fx:int(mean*w*h+0.5)]' info:
}
fits_screen() {
  local x y w h
  read -r x y w h < <(frame_geometry_of "$1")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 640 ] && [ $((y + h)) -le 480 ] ||
    fail "box ${w}x${h} at $x,$y does not fit 640x480"
}
answer() {  # box how
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  case $2 in
    Return | Escape) xdotool key --clearmodifiers "$2" ;;
    button)
      # The OK button fills the bottom row of the box.
      local w h
      read -r _ _ w h < <(geometry_of "$1")
      xdotool mousemove --window "$1" $((w / 2)) $((h - 15)) click 1
      ;;
  esac
}

for case in "/?|HELP SCREEN - Zorlan V1.0d|Escape|0" "99999|Zorlan|button|1" "14|Zorlan BENCHMARK|Return|0"; do
  IFS='|' read -r args title how want <<<"$case"
  start_zorlan "$args"
  wait_titled "$title" 30
  fits_screen "$BOX"
  # The box may be mapped a moment before GTK has drawn it; it stays above the main window.
  has_icon() { icon=$(icon_pixels "$BOX") && [ "$icon" -ge 200 ]; }
  wait_until 5 has_icon || fail "'$title' shows no icon ($icon coloured pixels)"
  answer "$BOX" "$how"
  wait_exit 10
  [ "$STATUS" -eq "$want" ] || fail "'$title' answered with $how: status $STATUS, not $want"
  echo "'$title': fits, icon, answered with $how"
done
finish
