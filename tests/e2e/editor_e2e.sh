#!/usr/bin/env bash
# The level editor of the real binary: D switches it on, 2 picks the "Wall" brush, a held
# left button paints a row, H drops a Hatman at the cursor, S writes "Level.lvl"
# (16396 + 12 n bytes) and L loads it back over later changes.
. "$(dirname "$0")/lib.sh"
qv_workdir
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"

move() { xdotool mousemove --window "$QV_WID" "$1" "$2"; sleep 0.1; }
# A quick click, down and up within one update: it acts exactly once.
click() { # button
    xdotool click "$1"
    sleep 0.1
}

qv_start_playing
qv_key d
qv_key 2

# Paint along window row 300 from x = 200 to 500 with the left button held.
move 200 300
xdotool mousedown 1
sleep 0.2
for x in $(seq 220 20 500); do move "$x" 300; done
sleep 0.2
xdotool mouseup 1
sleep 0.1

move 300 200
qv_key h
qv_key_file write s
qv_expect_running 0.2

# The saved level: the shipped one with the painted cells and one more Hatman. The
# camera is whole pixels, so the Hatman (at window (300, 200) / 2 + camera) tells it.
python3 - "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl" <<'EOF' || fail "the saved level is not what was edited"
import math, struct, sys
def level(path):
    data = open(path, "rb").read()
    x, y, n = struct.unpack_from("<ffi", data, 16384)
    records = [struct.unpack_from("<iff", data, 16396 + 12 * i) for i in range(n)]
    return data, (x, y), records
shipped, start, before = level(sys.argv[1])
saved, player, after = level(sys.argv[2])
assert len(saved) == 16396 + 12 * len(after), f"{len(saved)} bytes for {len(after)} records"
assert player == start, f"player moved to {player}"
assert after[:-1] == before, "the level's entities changed"
kind, hx, hy = after[-1]
camera = (hx - 150, hy - 100)
assert kind == 6 and camera == tuple(map(round, camera)), f"last record {after[-1]}"
row = math.floor((150 + camera[1]) / 16)
columns = range(math.floor((100 + camera[0]) / 16), math.floor((250 + camera[0]) / 16) + 1)
changed = {i for i in range(16384) if saved[i] != shipped[i]}
painted = {c + 256 * row for c in columns if shipped[c + 256 * row] != 1}
assert changed == painted and all(saved[i] == 1 for i in changed), f"painted {sorted(changed)}, not row {row}"
assert len(painted) >= 8, "too few cells painted to tell"
EOF
cp "$QV_DIR/Level.lvl" "$QV_DIR/Saved.lvl"

# Changes after the save (another Hatman, the player placed with the right button), then
# L; a different file in its place shows that the next S writes what L loaded.
move 400 250
qv_key h
click 3
qv_key_file read l
cp "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl"
qv_key_file write s
cmp -s "$QV_DIR/Level.lvl" "$QV_DIR/Saved.lvl" || fail "L did not load back what S wrote"

qv_key Escape
qv_key Escape
qv_expect_exit 1
echo "editor e2e passed"
