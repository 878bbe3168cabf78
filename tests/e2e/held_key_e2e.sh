#!/usr/bin/env bash
# A held key acts once: H held for 1.5 s in the editor places one Hatman, as the saved
# level shows, and the held editor switch D leaves the editor on. An arrow pressed during a
# test play and still held when it ends leaves the editor's camera where it was, until it
# is pressed again.
. "$(dirname "$0")/lib.sh"
qv_workdir
shipped="$QV_DIR/Shipped.lvl"
cp "$QV_DIR/Level.lvl" "$shipped"

qv_start_playing
xdotool keydown --window "$QV_WID" d
sleep 1.5
xdotool keyup --window "$QV_WID" d
sleep 0.2
xdotool mousemove --window "$QV_WID" 300 200
sleep 0.1
xdotool keydown --window "$QV_WID" h
sleep 1.5
xdotool keyup --window "$QV_WID" h
sleep 0.2
qv_key_file write s
python3 - "$shipped" "$QV_DIR/Level.lvl" <<'PY' || fail "the held H did not place exactly one Hatman"
import struct, sys
def records(path):
    data = open(path, "rb").read()
    n = struct.unpack_from("<i", data, 16392)[0]
    return [struct.unpack_from("<iff", data, 16396 + 12 * i) for i in range(n)]
before, after = records(sys.argv[1]), records(sys.argv[2])
assert after[:len(before)] == before, "the level's entities changed"
added = after[len(before):]
assert len(added) == 1 and added[0][0] == 6, f"added {added}"
PY
qv_key Escape
qv_key Escape
qv_expect_exit 1

# A room of columns 0..11 with a floor, and a flag two cells tall at column 9; walls all
# round. Jane runs right into the flag with the arrow held.
python3 - "$QV_DIR/Room.lvl" <<'PY'
import struct, sys
tiles = bytearray([1]) * (256 * 64)
for row in range(20, 50):
    for column in range(0, 12):
        tiles[column + 256 * row] = 255
for column in range(0, 12):
    tiles[column + 256 * 50] = 0
for row in (48, 49):
    tiles[9 + 256 * row] = 3
open(sys.argv[1], "wb").write(bytes(tiles) + struct.pack("<ffi", 40.0, 784.0, 0))
PY
# The message line's colour shows only in the editor, once a test play has said how it ended.
message_shown() { # frame
    "$QV_FRAME_PROBE" colours "$1" | grep -q "^ffeb8c "
}
qv_start Room.lvl
qv_window
qv_key d
xdotool mousemove --window "$QV_WID" 60 320
sleep 0.1
qv_key t
xdotool keydown --window "$QV_WID" Right
ended=""
for _ in $(seq 150); do
    "$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/ended.png" || fail "no frame"
    message_shown "$QV_DIR/ended.png" && { ended=1; break; }
    sleep 0.1
done
[ -n "$ended" ] || fail "the test play never came back to the editor"
# Back in the editor with the arrow still held: the frame comes to rest (a panning camera
# never would) and stays so.
"$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/ended.png" --settle || fail "the editor never came to rest after the test play"
sleep 0.5  # 50 more updates, which would pan it 100 pixels
"$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/held.png" || fail "no frame"
xdotool keyup --window "$QV_WID" Right
cmp -s "$QV_DIR/ended.png" "$QV_DIR/held.png" || fail "the arrow held through the end of the test play moved the camera"
# Pressed again, it pans: seen well before the message's two seconds are over, so the frame
# changes by the pan and not by the message going.
xdotool keydown --window "$QV_WID" Right
moved=""
for _ in $(seq 5); do
    "$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/again.png" || fail "no frame"
    cmp -s "$QV_DIR/held.png" "$QV_DIR/again.png" || { moved=1; break; }
    sleep 0.1
done
xdotool keyup --window "$QV_WID" Right
[ -n "$moved" ] || fail "the arrow pressed again does not pan the editor"
qv_close
qv_expect_exit 0
echo "held key e2e passed"
