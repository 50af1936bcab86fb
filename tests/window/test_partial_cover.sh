# Without retained drawing a window that covers part of the picture and goes away takes only
# that part with it: the rest stays pixel for pixel. The benchmark box holds the ants still
# (the program goes on handling its window under the box), so the picture can be compared.
source "$(dirname "$0")/lib.sh"
start_x 1024x768
start_zorlan 14
main_window
wait_titled "Zorlan BENCHMARK" 60
still_shot "$WID" "$WORK/before.png"
[ "$(lit_pixels "$WORK/before.png")" -gt 1000 ] || fail "the picture is nearly empty"

# A small window over the top left part of the picture, away from the box, then gone.
xmessage -geometry 300x200+60+80 -buttons "" "a window over the ants" &
cover=$!
wait_until 10 find_titled xmessage >/dev/null || fail "the covering window did not appear"
cover_id=$(find_titled xmessage)
read -r wx wy _ _ < <(geometry_of "$WID")
read -r cx cy cw ch < <(frame_geometry_of "$cover_id")
kill "$cover"
wait "$cover" 2>/dev/null
gone() { ! find_titled xmessage >/dev/null; }
wait_until 10 gone || fail "the covering window did not go"
still_shot "$WID" "$WORK/after.png"

# In the window's coordinates: the covered rectangle must be background now, everything else
# as before; the box is left out of both.
x0=$((cx - wx)); y0=$((cy - wy)); x1=$((x0 + cw - 1)); y1=$((y0 + ch - 1))
read -r bx by bw bh < <(frame_geometry_of "$BOX")
box="rectangle $((bx - wx)),$((by - wy)) $((bx - wx + bw)),$((by - wy + bh))"
convert "$WORK/before.png" -fill black -draw "$box" -draw "rectangle $x0,$y0 $x1,$y1" "PNG24:$WORK/want.png"
convert "$WORK/after.png" -fill black -draw "$box" "PNG24:$WORK/got.png"
diff=$(compare -metric AE "$WORK/want.png" "$WORK/got.png" null: 2>&1 || true)
[ "$diff" = "0" ] || fail "$diff pixels differ from the picture less the covered rectangle (see $WORK)"
lost=$(convert "$WORK/before.png" -crop "$((x1 - x0 + 1))x$((y1 - y0 + 1))+$x0+$y0" +repage -colorspace gray -threshold 0 -format '%[fx:int(mean*w*h+0.5)]' info:)
echo "covered ${cw}x${ch} at $x0,$y0: $lost lit pixels lost there, the rest kept"
press_ok "$BOX"
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "status $STATUS after the benchmark"
finish
