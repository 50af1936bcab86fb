# The command lines of the headless runner, the floor and the viewer: tables of lines and the
# status each must give (2 a bad command line, one line; 1 a failure while running; 0 fine),
# within a few seconds, never a signal.
set -uo pipefail
sim=$1
floor=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

tool=$sim
check() {  # status args...
  local want=$1 got name
  shift
  name=$(basename "$tool")
  timeout 10 "$tool" "$@" >out.txt 2>err.txt
  got=$?
  [ "$got" -eq "$want" ] || { echo "FAIL: $name $* gave $got, not $want" >&2; cat err.txt >&2; exit 1; }
  if [ "$want" -ne 0 ]; then
    grep -q "^$name: ." err.txt || { echo "FAIL: $name $*: no reason given" >&2; exit 1; }
  fi
  # A bad command line is one line that names what is wrong, not the whole usage.
  if [ "$want" -eq 2 ] && [ "$(wc -l <err.txt)" -ne 1 ]; then
    echo "FAIL: $name $*: $(wc -l <err.txt) lines, not one:" >&2
    cat err.txt >&2
    exit 1
  fi
}

# A refused word with a line break or a terminal's escape sequence in it is quoted with escapes:
# still one line, and nothing reaches the terminal as a command.
check_control_words() {
  local word
  for word in $'--x\ny' $'-\n' $'--\e]0;pwned\a' $'--\r--quiet'; do
    check 2 "$word"
    ! grep -q $'[\e\a\r]' err.txt || { echo "FAIL: $(basename "$tool"): a control character reached standard error" >&2; exit 1; }
  done
}

check 0 --help
grep -q "^usage: zorlan-sim" out.txt || { echo "FAIL: --help prints no usage" >&2; exit 1; }
check 0 --screen 64x48 --ants 3 --gens 100 --png ok.png
# The benchmark start ends at its report in generation 10,000, or runs on past it when asked.
check 0 --screen 640x480 --ants 14 --gens 10001
grep -q "^gens=10000 " out.txt && grep -q "^message \[Zorlan BENCHMARK\]" out.txt ||
  { echo "FAIL: the benchmark start did not end at its report" >&2; exit 1; }
check 0 --screen 640x480 --ants 14 --gens 10001 --past-report
grep -q "^gens=10001 " out.txt && ! grep -q "^message" out.txt ||
  { echo "FAIL: --past-report did not run past the report" >&2; exit 1; }
for bad in "--screen 99999x99999" "--screen 40000x40000" "--screen 4294967396x4294967396" \
  "--screen 0x0" "--screen -5x-5" "--screen 10x" "--area 32768x10" "--gens inf" "--gens 1e400" \
  "--gens 1e18" "--gens 0x10" "--gens -1" "--gens 1.5" "--seed -1" "--seed 18446744073709551616" \
  "--every 0 --gif a.gif" "--gif a.gif" "--every 10" "--delay 5 --every 1 --gif a.gif" \
  "--help-me" "--gens"; do
  # shellcheck disable=SC2086
  check 2 $bad
done
check 2 --ppm ""
check 2 --png ""
check 2 --gif "" --every 10
check_control_words

# The ant family: the gallery, a rule by name, string and table, starts; a bad rule or start is
# one line, status 2, and no file.
check 0 --rule list
grep -q "^langton  *RL " out.txt && [ "$(wc -l <out.txt)" -ge 9 ] ||
  { echo "FAIL: --rule list does not list the gallery" >&2; exit 1; }
check 0 --screen 64x48 --rule LLRR --gens 100 --png family.png
# A rule's colours in the GIF: its own palette, every frame exact.
check 0 --screen 64x48 --rule RRLLLRLLLRRR --start 32,24,up --gens 400 --every 100 --gif family.gif
check 0 --screen 64x48 --rule fibonacci --start 32,24,up --start 0,0,left --gens 100
check 0 --screen 64x48 --rule "{{{1,2,0},{0,8,0}}}" --ants 3 --gens 100
for bad in "LLX" "L" "LLLLLLLLLLLLLLLLL" "{{{1,2,0},{0,8,0}}" "{{{2,2,0},{0,8,0}}}" \
  "{{{1,2,1},{0,8,0}}}" "{{{1,3,0},{0,8,0}}}" "langtn"; do
  check 2 --screen 64x48 --rule "$bad" --png bad.png
done
for bad in "64,0,up" "0,48,up" "-1,0,up" "1,2,north" "1,2" "x"; do
  check 2 --screen 64x48 --start "$bad" --png bad.png
done
check 2 --screen 64x48 --start 1,1,up --ants 3
[ ! -e bad.png ] || { echo "FAIL: a refused command line wrote its file" >&2; exit 1; }

# A write that fails says why (the table of targets is tools_write_test.sh).
touch afile
check 1 --screen 64x48 --gens 10 --ppm afile/x.ppm
grep -q "cannot write afile/x.ppm: Not a directory" err.txt || { echo "FAIL: no reason for the failed write" >&2; exit 1; }
tool=$floor
check 0 --help
check 0 --screen 640x480 --gens 100 --ppm floor.ppm
for bad in "--screen 0x0" "--screen -5x-5" "--screen 99999x99999" "--screen 2x" "--gens inf" \
  "--gens 1e9" "--seed x" "--ants" "--frobnicate 1"; do
  # shellcheck disable=SC2086
  check 2 $bad
done
check 2 --ppm ""
check_control_words
# Ants or bounds it cannot run are refused, not run outside its memory.
check 2 --screen 640x480 --ants 14
check 2 --screen 10x10 --ants 14
check 2 --screen 2x2
check 1 --ants 99999
check 1 --screen 640x480 --gens 10 --ppm afile/floor.ppm

# The viewer reads its command line with the same reader, before it opens anything: its
# refusals need no display. Its help lists every key.
if [ -n "${3:-}" ]; then
  tool=$3
  check 0 --help
  for key in "F1" "F11" "Space" "Escape" "wheel" "g N Enter" "--root" "--window-id" "--goto"; do
    grep -qF -- "$key" out.txt || { echo "FAIL: zorlan-watch --help does not name $key" >&2; exit 1; }
  done
  for bad in "--rate 0" "--rate 1e3" "--rate 67108865" "--seed x" "--rate" "--frobnicate" \
    "--goto -1" "--goto 1e9" "--window-id 0" "-x 15" "15 --ants 13" "--ants"; do
    # shellcheck disable=SC2086
    check 2 $bad
  done
  check_control_words
  # Its help to a closed standard output (which it holds open for reading only, so that nothing
  # else lands there) is lost and says so.
  timeout 10 "$tool" --help >&- 2>err.txt
  [ $? -eq 1 ] && grep -qx "zorlan-watch: cannot write the help: Bad file descriptor" err.txt ||
    { echo "FAIL: zorlan-watch --help to a closed standard output: $(cat err.txt)" >&2; exit 1; }
  # --add-to-xscreensaver: the viewer first in the user's programs, once, every other line kept;
  # no display needed.
  mkdir home
  printf 'timeout:\t0:05:00\nprograms:\t\\\n\t\tmaze -root\t\\n\\\n\t\tqix -root\t\\n\nlock:\tTrue\n' \
    >home/.xscreensaver
  cp home/.xscreensaver before.txt
  DISPLAY='' HOME=$PWD/home timeout 10 "$tool" --add-to-xscreensaver >out.txt 2>err.txt ||
    { echo "FAIL: --add-to-xscreensaver: $(cat err.txt)" >&2; exit 1; }
  entry=$(printf '\t\t\t "Zorlan"  %s --root\t\t\t    \\n\\' "$(readlink -f "$tool")")
  [ "$(grep -c Zorlan home/.xscreensaver)" -eq 1 ] && [ "$(sed -n 3p home/.xscreensaver)" = "$entry" ] ||
    { echo "FAIL: --add-to-xscreensaver wrote: $(cat home/.xscreensaver)" >&2; exit 1; }
  [ "$(grep -v Zorlan home/.xscreensaver)" = "$(cat before.txt)" ] ||
    { echo "FAIL: --add-to-xscreensaver changed other lines: $(cat home/.xscreensaver)" >&2; exit 1; }
  cp home/.xscreensaver once.txt
  DISPLAY='' HOME=$PWD/home timeout 10 "$tool" --add-to-xscreensaver >out.txt 2>err.txt &&
    grep -q "lists it already" out.txt && cmp -s home/.xscreensaver once.txt ||
    { echo "FAIL: --add-to-xscreensaver again: $(cat out.txt err.txt)" >&2; exit 1; }
  # Named as a Windows screensaver (zorlan-watch.scr), its /p takes the preview's window handle
  # in the same word or the next; a bad one is one line naming it, status 2.
  ln -s "$(readlink -f "$3")" zorlan-watch.scr
  for bad in "/p" "/p garbage" "/p 0" "/p:12ab" "/p 99999999999"; do
    # shellcheck disable=SC2086
    DISPLAY='' WAYLAND_DISPLAY='' timeout 10 ./zorlan-watch.scr $bad >out.txt 2>err.txt
    st=$?
    [ $st -eq 2 ] && [ "$(wc -l <err.txt)" -eq 1 ] &&
      grep -q "^zorlan-watch: /p takes the preview's window handle" err.txt ||
      { echo "FAIL: zorlan-watch.scr $bad: status $st, $(cat err.txt)" >&2; exit 1; }
  done
  # The handle in the same word, whole: window 12345, which there is no display to find.
  DISPLAY='' WAYLAND_DISPLAY='' timeout 10 ./zorlan-watch.scr /p12345 >out.txt 2>err.txt
  [ $? -eq 1 ] || { echo "FAIL: zorlan-watch.scr /p12345: $(cat err.txt)" >&2; exit 1; }
  DISPLAY='' WAYLAND_DISPLAY='' check 1 15
  grep -qx "zorlan-watch: cannot open a window: no display (is DISPLAY or WAYLAND_DISPLAY set?)" err.txt ||
    { echo "FAIL: zorlan-watch without a display: $(cat err.txt)" >&2; exit 1; }
fi
echo PASS
