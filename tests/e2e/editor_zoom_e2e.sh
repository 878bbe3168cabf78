#!/usr/bin/env bash
# Zoom in the real binary: the wheel turned all the way out shows the whole level across the
# 800-pixel window (a cell is 3.125 pixels), so a stroke down window column 401 paints level
# column 128 and one down column 797 the last column, 255, each from top to bottom wherever
# the level sits vertically. S writes "Level.lvl"; the file holds the shipped level with
# exactly those two columns turned to "Floor" (the shipped end wall is wall to the last
# column, so a "Wall" stroke there would change nothing).
. "$(dirname "$0")/lib.sh"
qv_workdir
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"

move() { xdotool mousemove --window "$QV_WID" "$1" "$2"; sleep 0.05; }
# One stroke down window column $1, top to bottom, in a few big jumps.
stroke_down() {
    move "$1" 2
    xdotool mousedown 1
    sleep 0.1
    move "$1" 320
    move "$1" 637
    xdotool mouseup 1
    sleep 0.1
}

qv_start_playing
qv_key d
qv_key 1
move 400 320
# Wheel down, away from the level: more notches than the ladder has steps.
xdotool click --repeat 10 --delay 20 5
sleep 0.2

stroke_down 401
stroke_down 797
qv_key_file write s
grep -q "Could not save" "$QV_DIR/stderr.txt" && fail "the save reported a failure"

python3 - "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl" <<'PY' || fail "the saved level is not the two painted columns"
import sys
shipped, saved = (open(p, "rb").read() for p in sys.argv[1:3])
assert len(saved) == len(shipped), f"{len(saved)} bytes, shipped {len(shipped)}"
changed = {(i % 256, i // 256) for i in range(16384) if saved[i] != shipped[i]}
columns = sorted({x for x, _ in changed})
assert columns == [128, 255], f"columns {columns} changed: not the whole-level view"
for x in columns:
    kinds = [saved[x + 256 * y] for y in range(64)]
    assert all(k == 0 for k in kinds), f"column {x} not floor from top to bottom: {kinds}"
assert saved[16384:] == shipped[16384:], "player or entities changed"
PY

qv_key Escape
qv_key Escape
qv_expect_exit 1
echo "editor zoom e2e passed"
