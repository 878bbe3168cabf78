#!/usr/bin/env bash
# Test play in the real binary: T beside the flag wins at once and the game goes on in the
# editor, which says so (S then writes the level as it was, player start included); play
# left with D still ends the game on the flag as always.
. "$(dirname "$0")/lib.sh"
qv_workdir

# Jane on a floor in an open room of columns 0..11, four cells from its right wall;
# everything else is flag. Wherever the camera puts the cursor right of the room, the
# nearest free cell is in column 11, beside the flag.
python3 - "$QV_DIR/Room.lvl" <<'PY'
import struct, sys
tiles = bytearray([3]) * (256 * 64)
for row in range(20, 50):
    for column in range(0, 12):
        tiles[column + 256 * row] = 255
for column in range(0, 12):
    tiles[column + 256 * 50] = 0
open(sys.argv[1], "wb").write(bytes(tiles) + struct.pack("<ffi", 128.0, 784.0, 0))
PY
cp "$QV_DIR/Room.lvl" "$QV_DIR/Before.lvl"

qv_start Room.lvl
qv_window
qv_key d
xdotool mousemove --window "$QV_WID" 700 320  # world x 350 or so: the flag
sleep 0.1
qv_key t
# The message line (two seconds of updates) says how the test went: Jane touched the flag
# in her first step.
"$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/frame.png" || fail "no frame"
"$QV_FRAME_PROBE" text "$QV_DIR/frame.png" "$QV_DIR/Font.png" "$QV_DIR/Font.txt" 2 ffeb8c \
    "Reached the flag in 0.0 s" || fail "the editor does not say the test reached the flag"
qv_key_file write s Room.lvl  # only the editor saves
cmp -s "$QV_DIR/Room.lvl" "$QV_DIR/Before.lvl" || fail "the level after the test play is not the level before it"
qv_expect_running 0.2

qv_key d
xdotool keydown --window "$QV_WID" Right
qv_expect_exit 1
xdotool keyup --window "$QV_WID" Right 2>/dev/null || true
echo "editor test play e2e passed"
