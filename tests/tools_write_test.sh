# How the headless runner and the floor write their files: a table of targets and surroundings,
# each row in a folder of its own, asserting the status, the line on standard error and exactly
# what is left there afterwards. Rows that need what this machine does not allow (a device node
# or a mount, as root only) say so and are skipped.
set -uo pipefail
sim=$(readlink -f "$1")
floor=$(readlink -f "$2")
work=$(mktemp -d)
mounts=()
cleanup() {
  local m
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
row=""

fail() { echo "FAIL [$row]: $*" >&2; failed=1; }
skip() { echo "SKIP [$row]: $*"; }
# A fresh folder for the row.
begin() {
  row=$1
  mkdir -p "$work/$row"
  cd "$work/$row" || exit 1
}
left() { ls -A | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'; }
expect_left() { [ "$(left)" = "$1" ] || fail "left [$(left)], not [$1]"; }
# status args...: runs the runner, its lines in out.txt and err.txt (kept outside the folder).
run() {
  local want=$1
  shift
  timeout 60 "$sim" "$@" >"$work/out.txt" 2>"$work/err.txt"
  STATUS=$?
  [ "$STATUS" -eq "$want" ] || fail "status $STATUS, not $want: $(head -c 300 "$work/err.txt")"
}
expect_line() { grep -F -- "$1" "$work/err.txt" >/dev/null || fail "no line [$1]: $(cat "$work/err.txt")"; }
is_png() { [ "$(head -c 8 "$1" | od -An -c | tr -d ' ')" = '211PNG\r\n032\n' ]; }
is_gif() { [ "$(head -c 6 "$1")" = GIF89a ]; }
small=(--screen 64x48 --gens 100)
is_root() { [ "$(id -u)" -eq 0 ]; }
# Waits (at most 30 s) until a file matching the pattern exists.
appears() {
  local i
  for i in $(seq 600); do
    compgen -G "$1" >/dev/null && return 0
    sleep 0.05
  done
  fail "$1 never appeared"
  return 1
}

begin new_file
run 0 "${small[@]}" --png out.png --ppm out.ppm --gif out.gif --every 50
is_png out.png || fail "out.png is no PNG"
is_gif out.gif || fail "out.gif is no GIF"
expect_left "out.gif out.png out.ppm"

begin existing_target
echo old >out.png
chmod 640 out.png
run 0 "${small[@]}" --png out.png
is_png out.png || fail "out.png was not replaced"
[ "$(stat -c %a out.png)" = 640 ] || fail "the old file's permissions were not kept: $(stat -c %a out.png)"
expect_left "out.png"

begin existing_part
echo precious >out.png.part
run 0 "${small[@]}" --png out.png
[ "$(cat out.png.part)" = precious ] || fail "out.png.part, there before, was overwritten"
expect_left "out.png out.png.part"

begin failed_run_keeps_pictures
run 0 "${small[@]}" --png out.png --ppm out.ppm
cp out.png "$work/good.png"
cp out.ppm "$work/good.ppm"
run 1 "${small[@]}" --ants 99999 --png out.png --ppm out.ppm --gif out.gif --every 10
expect_line "Run-time error: overflow in the ant count 99999"
cmp -s out.png "$work/good.png" && cmp -s out.ppm "$work/good.ppm" || fail "a failed run replaced a picture"
expect_left "out.png out.ppm"

begin refusing_device
if is_root && mknod full c 1 7 2>/dev/null; then
  for kind in ppm png gif; do
    extra=()
    [ $kind = gif ] && extra=(--every 50)
    run 1 "${small[@]}" "--$kind" full "${extra[@]}"
    expect_line "cannot write full: No space left on device"
    [ -c full ] || fail "--$kind: the device is no longer a device"
  done
  expect_left "full"
else
  skip "making a device node needs root and a file system that allows one"
fi

begin report_lost
# The report, the run's whole result where no picture is asked for, and the help: on a full
# device or a closed standard output, one line and status 1, never a silent 0.
lost() {  # where tool args...
  local where=$1 tool=$2
  shift 2
  if [ "$where" = full ]; then
    timeout 60 "$tool" "$@" >full 2>"$work/err.txt"
  else
    timeout 60 "$tool" "$@" >&- 2>"$work/err.txt"
  fi
  STATUS=$?
  [ "$STATUS" -eq 1 ] && [ "$(wc -l <"$work/err.txt")" -eq 1 ] ||
    fail "$(basename "$tool") $* to a $where standard output: status $STATUS, $(cat "$work/err.txt")"
}
ways=(closed)
is_root && mknod full c 1 7 2>/dev/null && ways+=(full)
for where in "${ways[@]}"; do
  lost "$where" "$sim" "${small[@]}"
  expect_line "zorlan-sim: cannot write the report: "
  lost "$where" "$floor" --screen 200x200 --gens 100
  expect_line "zorlan-floor: cannot write the report: "
  lost "$where" "$sim" --help
  expect_line "zorlan-sim: cannot write the help: "
  lost "$where" "$floor" --version
  expect_line "zorlan-floor: cannot write the version: "
done
[ ${#ways[@]} -eq 2 ] || skip "a full device needs root and a file system that allows one"

begin fifo
mkfifo pipe
timeout 60 cat pipe >"$work/from-pipe.png" &
reader=$!
run 0 "${small[@]}" --png pipe
wait "$reader"
is_png "$work/from-pipe.png" || fail "no PNG came through the FIFO"
[ -p pipe ] || fail "the FIFO is no longer a FIFO"
expect_left "pipe"

begin link_to_standard_output
ln -s /proc/self/fd/1 out-link
timeout 60 "$sim" "${small[@]}" --png out-link >"$work/captured.png" 2>"$work/err.txt"
[ $? -eq 0 ] || fail "status not 0: $(cat "$work/err.txt")"
is_png "$work/captured.png" || fail "the PNG did not reach standard output"
expect_line "gens=100 "
[ -L out-link ] || fail "the link was replaced"
expect_left "out-link"

begin dash_is_standard_output
timeout 60 "$sim" "${small[@]}" --png - >"$work/dash.png" 2>"$work/err.txt"
[ $? -eq 0 ] || fail "status not 0: $(cat "$work/err.txt")"
is_png "$work/dash.png" || fail "--png - wrote no PNG to standard output"
expect_line "gens=100 "
expect_left ""
run 2 "${small[@]}" --png - --ppm -
expect_line "only one file can go to standard output"

begin read_only_folder
mkdir ro
if is_root; then
  if mount -t tmpfs -o ro,size=64k tmpfs ro 2>/dev/null; then
    mounts+=("$PWD/ro")
  else
    skip "as root a folder is read-only only on a read-only mount, which this machine refuses"
    rmdir ro
  fi
else
  chmod 500 ro
fi
if [ -d ro ]; then
  run 1 "${small[@]}" --png ro/x.png
  expect_line "cannot write ro/x.png: "
  [ -z "$(ls -A ro)" ] || fail "left in the folder: $(ls -A ro)"
  chmod 700 ro 2>/dev/null
fi

begin read_only_target
# A file its owner made read-only is refused as the shell's > refuses it, and left as it was. As
# root every file is writable: the row runs as an ordinary user where root can become one.
echo "my notes" >keep.txt
chmod 444 keep.txt
if is_root && command -v setpriv >/dev/null && chown nobody . keep.txt 2>/dev/null; then
  for tool in "$sim" "$floor"; do
    timeout 60 setpriv --reuid=nobody --regid=nogroup --clear-groups "$tool" --screen 200x200 \
      --gens 10 --ppm keep.txt >/dev/null 2>"$work/err.txt"
    [ $? -eq 1 ] || fail "$(basename "$tool") over a read-only file: not status 1"
    expect_line "cannot write keep.txt: Permission denied"
  done
elif ! is_root; then
  run 1 "${small[@]}" --ppm keep.txt
  expect_line "cannot write keep.txt: Permission denied"
else
  skip "acting as an ordinary user needs setpriv and a folder root can give away"
fi
[ "$(cat keep.txt)" = "my notes" ] || fail "the read-only file was replaced"
expect_left "keep.txt"

begin one_run_two_outputs_one_path
# Two of the run's files on one path (named alike, or two ways), or a picture named as one of
# its frames: refused before the run, naming both.
mkdir fr
ln -s . here
run 2 "${small[@]}" --png same --ppm same
expect_line "--ppm and --png name the same file, same"
run 2 "${small[@]}" --every 10 --gif same --png here/same
expect_line "--png and --gif name the same file, here/same"
run 2 "${small[@]}" --every 50 --frames fr --png fr/frame_00000001.png
expect_line "--png names one of --frames' files, fr/frame_00000001.png"
expect_left "fr here"

begin link_loop
# A loop of links gets the system's reason, and the links stay.
ln -s loop2 loop1
ln -s loop1 loop2
run 1 "${small[@]}" --png loop1
expect_line "cannot write loop1: Too many levels of symbolic links"
timeout 60 "$floor" --screen 200x200 --gens 10 --ppm loop1 >/dev/null 2>"$work/err.txt"
expect_line "cannot write loop1: Too many levels of symbolic links"
expect_left "loop1 loop2"

begin full_small_tmpfs
mkdir small
if is_root && mount -t tmpfs -o size=64k tmpfs small 2>/dev/null; then
  mounts+=("$PWD/small")
  echo old >small/out.ppm
  run 1 --screen 640x480 --gens 100 --ppm small/out.ppm
  expect_line "cannot write small/out.ppm: No space left on device"
  [ "$(cat small/out.ppm)" = old ] || fail "the old file was not kept"
  [ "$(ls -A small)" = out.ppm ] || fail "left in the tmpfs: $(ls -A small)"
  timeout 60 "$floor" --screen 640x480 --gens 100 --ppm small/floor.ppm >/dev/null 2>"$work/err.txt"
  [ $? -eq 1 ] || fail "the floor on a full disk: not status 1"
  [ "$(ls -A small)" = out.ppm ] || fail "the floor left: $(ls -A small)"
else
  skip "mounting a small tmpfs needs root and a machine that allows it"
fi

begin two_runs_one_target
"$sim" --screen 320x240 --gens 20000 --every 100 --gif "$work/alone.gif" --seed 2 >/dev/null 2>&1
# A starts first; B starts while A writes and finishes first: A stands still meanwhile, so that
# a busy machine cannot let A finish first.
timeout 120 "$sim" --screen 320x240 --gens 60000 --every 100 --gif same.gif --seed 1 >/dev/null 2>"$work/a.err" &
a=$!
appears "same.gif.*.part"
pkill -STOP -P "$a" # the runner, under timeout
timeout 60 "$sim" --screen 320x240 --gens 20000 --every 100 --gif same.gif --seed 2 >/dev/null 2>"$work/b.err"
b_status=$?
pkill -CONT -P "$a"
wait "$a"
a_status=$?
[ "$b_status" -eq 0 ] || fail "B: status $b_status: $(cat "$work/b.err")"
cmp -s same.gif "$work/alone.gif" || fail "B said 0 but its GIF is not in place"
[ "$a_status" -eq 1 ] || fail "A: status $a_status, not 1"
grep -F "cannot write same.gif: another program wrote it while this one did" "$work/a.err" >/dev/null ||
  fail "A gave no reason: $(cat "$work/a.err")"
expect_left "same.gif"

begin signal_mid_write
for sig in TERM INT HUP; do
  # A background job of a script starts with SIGINT ignored; the runner must see it as a user's.
  env --default-signal=INT "$sim" --screen 640x480 --gens 100000000 --every 100 --gif big.gif \
    >/dev/null 2>&1 &
  pid=$!
  appears "big.gif.*.part"
  kill -"$sig" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -ge 128 ] || fail "SIG$sig: status $status"
  expect_left ""
done

# The frames stand only with the whole run: one ended by a signal or failing removes those it
# wrote, and the folder it made, but never a folder that was there.
begin frames_of_an_ended_run
env --default-signal=INT "$sim" --screen 320x240 --gens 100000000 --every 10 --frames fr \
  >/dev/null 2>&1 &
pid=$!
appears "fr/frame_00000003.png"
kill -TERM "$pid"
wait "$pid"
[ $? -ge 128 ] || fail "SIGTERM: not ended by it"
expect_left ""
mkdir kept
run 1 "${small[@]}" --ants 99999 --every 10 --frames kept
expect_left "kept"
[ -z "$(ls -A kept)" ] || fail "a failed run left frames: $(ls kept)"

# A file-size limit (ulimit -f) fails a write as a full disk does: one line, nothing left.
begin file_size_limit
(ulimit -f 20 && exec "$sim" --screen 640x480 --gens 100 --ppm big.ppm) >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -eq 1 ] || fail "ulimit -f: status $status"
expect_line "cannot write big.ppm: File too large"
expect_left ""

begin no_frame_no_gif
for args in "--gens 10 --every 100" "--gens 0 --every 1"; do
  # shellcheck disable=SC2086
  run 2 --screen 64x48 $args --gif out.gif
  expect_line "--every is past --gens"
done
run 1 --screen 64x48 --gens 10 --every 1 --ants "/?" --gif out.gif
expect_line "the run made no frame, so no GIF was written"
expect_left ""

begin frames_over_another_run
run 0 "${small[@]}" --every 10 --frames fr --seed 1
before=$(ls fr | md5sum)
run 2 "${small[@]}" --every 20 --frames fr --seed 2
expect_line "fr holds frames of another run"
[ "$(ls fr | md5sum)" = "$before" ] || fail "the folder changed"
run 0 "${small[@]}" --every 50 --frames fresh
[ "$(ls fresh | tr '\n' ' ')" = "frame_00000001.png frame_00000002.png " ] ||
  fail "frames in a new folder: $(ls fresh)"

begin out_of_memory
if ldd "$sim" | grep libasan >/dev/null; then
  skip "a memory limit does not mix with AddressSanitizer's shadow memory"
else
  for limit in 30000 100000; do
    (ulimit -v $limit && exec "$sim" --screen 4000x4000 --gens 1000 --png big.png) >"$work/out.txt" 2>"$work/err.txt"
    status=$?
    [ "$status" -eq 1 ] || fail "ulimit -v $limit: status $status"
    expect_line "out of memory"
    [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "ulimit -v $limit: not one line: $(cat "$work/err.txt")"
    expect_left ""
  done
fi

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
