#!/usr/bin/env bash
# The Windows programs under Wine, on Xvfb with openbox at 1024x768, as a Windows user would
# meet them: zorlan-sim.exe writes the same bytes as the Linux runner (the benchmark, a seeded
# circle run with a GIF, an area smaller than the screen); zorlan.exe shows its status line and
# its close button ends it with status 0; zorlan.exe 14's picture at the benchmark box is the
# Linux runner's, pixel for pixel; the help box and the error box come up with their titles
# and end with 0 and 1; zorlan-watch.exe saves the picture the runner makes from its printed
# line; zorlan-watch.scr runs full screen until a key, and shows its settings box; the
# installer, run silently, puts the programs under Program Files, and each Start-menu entry
# starts its program. One Wine prefix for the whole run, made once.
# Usage: test_windows.sh WINDOWS-BUILD LINUX-BUILD
set -uo pipefail
win=$(readlink -f "${1:?windows build}")
linux=$(readlink -f "${2:?linux build}")
source "$(dirname "$0")/../../tools/xsession.sh"
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || { echo "FAIL: no $WINE (Debian's wine64)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zorlan-wine.XXXXXX")
# A home of the test's own: nothing Wine makes for its user (the Pictures folder among them)
# reaches the real one.
mkdir -p "$work/home/Pictures"
export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
PID=""
finish_up() {
  [ -n "$PID" ] && kill -9 "$PID" 2>/dev/null
  WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null
  xsession_stop
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap finish_up EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$work/failure.png" 2>/dev/null &&
    cp "$work/failure.png" "${TMPDIR:-/tmp}/zorlan-wine-failure.png" &&
    echo "screen left in ${TMPDIR:-/tmp}/zorlan-wine-failure.png" >&2
  exit 1
}
cd "$work" || exit 1

# The display first: Wine's server and desktop, once started, keep the display they found.
xsession_start 1024x768 || fail "Xvfb or openbox did not start"
# The prefix: Wine's first start makes it, in seconds.
"$WINE" wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a prefix"
echo "prefix made"

# The runner: the same bytes.
for args in "--screen 1024x768 --area 1024x749 --ants 14 --gens 10000" \
  "--screen 640x480 --ants 15 --seed 7 --gens 3000 --every 500" \
  "--screen 1920x1080 --area 1920x1011 --ants 13 --seed 3 --gens 20000" \
  "--screen 320x240 --rule llrr --start 160,120,up --start 100,50,left --gens 40000 --every 10000" \
  "--screen 320x240 --rule fibonacci --ants 20 --seed 4 --gens 20000"; do
  gif_w=() gif_l=()
  if [[ $args == *--every* ]]; then gif_w=(--gif w.gif) gif_l=(--gif l.gif); fi
  # shellcheck disable=SC2086
  "$WINE" "$win/zorlan-sim.exe" $args --png w.png --ppm w.ppm "${gif_w[@]}" >w.txt 2>&1 ||
    fail "zorlan-sim.exe $args: $(cat w.txt)"
  # shellcheck disable=SC2086
  "$linux/zorlan-sim" $args --png l.png --ppm l.ppm "${gif_l[@]}" >l.txt 2>&1 ||
    fail "zorlan-sim $args: $(cat l.txt)"
  cmp -s w.png l.png && cmp -s w.ppm l.ppm || fail "zorlan-sim.exe $args: other bytes"
  if [ ${#gif_w[@]} -gt 0 ]; then cmp -s w.gif l.gif || fail "zorlan-sim.exe $args: another GIF"; fi
  echo "zorlan-sim.exe $args: the same bytes"
done

# Paths as Windows writes them: letters outside ASCII (the wide command line, not the code
# page's), and a long path of backslashes, whose temporary file goes beside the target.
name="ünïcødé-日本.png"
"$WINE" "$win/zorlan-sim.exe" --screen 64x48 --gens 10 --png "$name" >w.txt 2>&1 ||
  fail "zorlan-sim.exe --png $name: $(cat w.txt)"
[ -f "$name" ] || fail "zorlan-sim.exe --png $name wrote no such file: $(ls)"
deep="$work/$(printf 'folder-%.0s' $(seq 20))"
mkdir -p "$deep"
windows_deep="Z:$(echo "$deep" | tr / '\\')\\picture.png"
"$WINE" "$win/zorlan-sim.exe" --screen 64x48 --gens 10 --png "$windows_deep" >w.txt 2>&1 ||
  fail "zorlan-sim.exe --png $windows_deep: $(cat w.txt)"
[ -f "$deep/picture.png" ] || fail "no picture at the backslash path: $(cat w.txt)"
echo "zorlan-sim.exe: a name outside ASCII, a long backslash path"

start() {  # program args...
  local program=$1
  shift
  "$WINE" "$win/$program" "$@" >out.txt 2>err.txt &
  PID=$!
}
end_status() {  # seconds
  wait_until "$1" bash -c "! kill -0 $PID 2>/dev/null" || fail "the program did not end"
  STATUS=0
  wait "$PID" || STATUS=$?
  PID=""
}
press_return() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  xdotool key --clearmodifiers Return
}
titled() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
has_title() { [ -n "$(titled "$1")" ]; }

# The status line, and the close button.
start zorlan.exe 13
wait_until 30 has_title '^Zorlan by Quillan, Gens=[0-9]+ , Ants=13 , "Zorlan /\?" for Help$' ||
  fail "zorlan.exe 13 shows no status line"
main=$(titled '^Zorlan by Quillan')
read -r _ _ w h < <(xwininfo -id "$main" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print 0, 0, w, h}')
[ "$w" -eq 1024 ] && [ "$h" -ge 700 ] || fail "zorlan.exe's window is ${w}x$h, not the screen's width"
wmctrl -i -c "$main"
end_status 10
[ "$STATUS" -eq 0 ] || fail "zorlan.exe 13, closed: status $STATUS"
echo "zorlan.exe 13: the status line; closed, status 0"

# The benchmark: its picture at the box is the Linux runner's for the same area.
start zorlan.exe 14
wait_until 60 has_title '^Zorlan BENCHMARK$' || fail "zorlan.exe 14 shows no benchmark box"
box=$(titled '^Zorlan BENCHMARK$')
main=$(titled '^Zorlan by Quillan')
import -window "$main" window.png 2>/dev/null || fail "no picture of zorlan.exe's window"
read -r aw ah < <(identify -format '%w %h' window.png)
"$linux/zorlan-sim" --screen 1024x768 --area "${aw}x$ah" --ants 14 --ppm linux.ppm >/dev/null ||
  fail "the Linux runner failed"
geometry() { xwininfo "$@" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'; }
read -r wx wy _ _ < <(geometry -id "$main")
read -r bx by bw bh < <(geometry -frame -id "$box")
x0=$((bx - wx - 2)) y0=$((by - wy - 30)) x1=$((bx - wx + bw + 2)) y1=$((by - wy + bh + 2))
for f in window.png linux.ppm; do
  convert "$f" -fill black -draw "rectangle $x0,$y0 $x1,$y1" "PNG24:masked-${f%.*}.png"
done
differ=$(compare -metric AE masked-window.png masked-linux.png null: 2>&1)
[ "$differ" = 0 ] || fail "zorlan.exe 14's picture differs from the runner's in $differ pixels"
lit=$(convert masked-window.png -colorspace gray -threshold 0 -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$lit" -gt 1000 ] || fail "zorlan.exe 14's picture is nearly empty"
press_return "$box"
end_status 10
[ "$STATUS" -eq 0 ] || fail "zorlan.exe 14, OK: status $STATUS"
echo "zorlan.exe 14: the runner's picture at the box; OK, status 0"

# The help box, and the error box.
start zorlan.exe "/?"
wait_until 30 has_title '^HELP SCREEN - Zorlan V1.0d$' || fail "zorlan.exe /? shows no help box"
press_return "$(titled '^HELP SCREEN - Zorlan V1.0d$')"
end_status 10
[ "$STATUS" -eq 0 ] || fail "zorlan.exe /?: status $STATUS"
start zorlan.exe 99999
wait_until 30 has_title '^Zorlan$' || fail "zorlan.exe 99999 shows no error box"
press_return "$(titled '^Zorlan$')"
end_status 10
[ "$STATUS" -eq 1 ] || fail "zorlan.exe 99999: status $STATUS"
echo "zorlan.exe /? and 99999: the help box (status 0), the error box (status 1)"

# The viewer: S saves the runner's picture.
start zorlan-watch.exe 15 --seed 3
wait_until 30 has_title '^Zorlan watch - Gens=' || fail "zorlan-watch.exe shows no window"
viewer=$(titled '^Zorlan watch - Gens=')
xdotool windowactivate --sync "$viewer" 2>/dev/null
xdotool key space
wait_until 5 bash -c "xdotool getwindowname $viewer | grep -q 'paused\$'" || fail "Space did not pause"
xdotool key s
wait_until 10 grep -q "saved " out.txt || fail "S saved nothing: $(cat out.txt err.txt)"
xdotool key q
end_status 10
[ "$STATUS" -eq 0 ] || fail "zorlan-watch.exe, q: status $STATUS"
saved=$(sed -n 's/^zorlan-watch: saved \(.*\) (generation .*/\1/p' out.txt | tr -d '\r')
command=$(grep -A1 "saved " out.txt | tail -n1 | tr -d '\r' | sed 's/^ *zorlan-sim //; s/ --png FILE$//')
unix=$("$WINE" winepath -u "$saved" 2>/dev/null | tr -d '\r')
[ -f "$unix" ] || fail "the saved picture $saved is not at $unix"
[[ "$saved" == 'C:\users\'*'\Pictures\zorlan-watch-'* ]] ||
  fail "the picture was not saved in the user's Pictures folder: $saved"
eval "\"$linux/zorlan-sim\" $command --png sim.png" >/dev/null || fail "the printed line failed: $command"
differ=$(compare -metric AE "$unix" sim.png null: 2>&1)
[ "$differ" = 0 ] || fail "zorlan-watch.exe's picture differs from the runner's in $differ pixels"
echo "zorlan-watch.exe: S saved the runner's picture ($saved)"

# The screensaver: /c its settings box, whose rule (the list: the program's ants, a made rule, a
# random one of the gallery, then the gallery) is kept for /s; /s full screen with that rule,
# ended by a key.
start zorlan-watch.scr /c
wait_until 30 has_title '^Zorlan$' || fail "zorlan-watch.scr /c shows no settings box"
settings_box=$(titled '^Zorlan$')
xdotool windowactivate --sync "$settings_box" 2>/dev/null || xdotool windowfocus --sync "$settings_box"
xdotool key --clearmodifiers Down Down Down
press_return "$settings_box"
end_status 10
[ "$STATUS" -eq 0 ] || fail "zorlan-watch.scr /c: status $STATUS"
conf=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/zorlan/watch.conf' | head -n1)
grep -q '^saver_rule=langton' "$conf" || fail "/c kept no rule in $conf: $(cat "$conf" 2>&1)"
start zorlan-watch.scr /s
wait_until 30 has_title '^Zorlan watch - Gens=.* - rule langton$' ||
  fail "zorlan-watch.scr /s shows nothing, or not the chosen rule"
saver=$(titled '^Zorlan watch - Gens=')
full() { [ "$(xwininfo -id "$saver" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h}')" = 1024x768 ]; }
wait_until 10 full || fail "zorlan-watch.scr /s is not full screen"
xdotool key a
end_status 10
[ "$STATUS" -eq 0 ] || fail "zorlan-watch.scr /s, a key: status $STATUS"
echo "zorlan-watch.scr: its settings box keeps a rule; full screen with it until a key"

# The installer, silently: the programs under Program Files, and an uninstaller.
installer=$(ls "$win"/zorlan-*-windows-x64.exe 2>/dev/null | head -n1)
[ -n "$installer" ] || fail "no installer in $win (cpack)"
"$WINE" "$installer" /S >/dev/null 2>&1
# The prefix's own folders, not winepath's answer: winepath once answered nothing here, with
# the server busy after the installer.
program_files="$WINEPREFIX/drive_c/Program Files/Zorlan"
wait_until 30 test -f "$program_files/zorlan.exe" || fail "the installer put no zorlan.exe in $program_files"
for f in zorlan-watch.exe zorlan-watch.scr zorlan-sim.exe Uninstall.exe LICENSE; do
  [ -f "$program_files/$f" ] || fail "the installer put no $f in $program_files"
done
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zorlan"
# Each Start-menu entry starts its program, as a click on it would: its window comes up, and its
# close button ends it.
for entry in "Zorlan.lnk:^Zorlan by Quillan" "Zorlan (watch slowly).lnk:^Zorlan watch - Gens="; do
  link=${entry%%:*} title=${entry#*:}
  wait_until 30 test -f "$menu/$link" || fail "no Start-menu entry $link in $menu"
  # In the background: where the target is missing, start.exe waits on its error box.
  "$WINE" start /unix "$menu/$link" >out.txt 2>err.txt &
  wait_until 30 has_title "$title" || fail "the Start-menu entry $link opened no window: $(cat err.txt)"
  wmctrl -i -c "$(titled "$title")"
  wait_until 10 bash -c "! xdotool search --onlyvisible --name '$title' >/dev/null 2>&1" ||
    fail "the window of $link did not close"
done
echo "the installer: the programs under Program Files, each Start-menu entry starts its own"
echo PASS
