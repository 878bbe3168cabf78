#!/usr/bin/env bash
# Undo in the real binary: two strokes with the "Wall" brush, Ctrl+Z takes back the
# second, S writes "Level.lvl": the file holds the shipped level with only the first
# stroke. Waits for the file to be written rather than for a fixed time.
. "$(dirname "$0")/lib.sh"
qv_workdir
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"

move() { xdotool mousemove --window "$QV_WID" "$1" "$2"; sleep 0.05; }
# One stroke along window row $1 from x = $2 to $3, fast (a few big jumps).
stroke() {
    move "$2" "$1"
    xdotool mousedown 1
    sleep 0.1
    move $(( ($2 + $3) / 2 )) "$1"
    move "$3" "$1"
    xdotool mouseup 1
    sleep 0.1
}
qv_start_playing
qv_key d
qv_key 2

stroke 100 100 700
stroke 160 100 700
# The chord as macros and remote desktops send it, pressed and released within a
# millisecond: only the key event still knows that Ctrl was down.
qv_key ctrl+z
qv_key_file write s
grep -q "Could not save" "$QV_DIR/stderr.txt" && fail "the save reported a failure"

# Only window row 100 is painted, and every cell from x = 100 to 700 on it (no gaps).
python3 - "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl" <<'PY' || fail "the saved level is not the first stroke alone"
import sys
shipped, saved = (open(p, "rb").read() for p in sys.argv[1:3])
assert len(saved) == len(shipped), f"{len(saved)} bytes, shipped {len(shipped)}"
changed = [i for i in range(16384) if saved[i] != shipped[i]]
assert changed, "nothing painted"
rows = {i // 256 for i in changed}
assert len(rows) == 1, f"rows {sorted(rows)} changed: the undone stroke is still there"
row = rows.pop()
columns = [i % 256 for i in changed]
# The camera is where the level put it; the stroke spans 600 window pixels, 19 cells.
cells = [c for c in range(min(columns), max(columns) + 1) if shipped[c + 256 * row] != 1]
assert sorted(columns) == cells, f"gaps: painted {sorted(columns)}"
assert max(columns) - min(columns) >= 12, f"stroke too short: {sorted(columns)}"
assert all(saved[i] == 1 for i in changed), "not wall tiles"
assert saved[16384:] == shipped[16384:], "player or entities changed"
PY

qv_key Escape
qv_key Escape
qv_expect_exit 1
echo "editor undo e2e passed"
