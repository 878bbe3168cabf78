#!/usr/bin/env bash
# The fill and rectangle tools in the real binary, in the sky of the shipped level: R with
# Shift held at the release draws a hollow ring of walls, K with the spike brush fills its
# inside, R without Shift draws a solid block of floor beside it. S writes "Level.lvl": it
# holds exactly those cells changed. Waits for the file to be written, not for a fixed time.
. "$(dirname "$0")/lib.sh"
qv_workdir
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"

move() { xdotool mousemove --window "$QV_WID" "$1" "$2"; sleep 0.1; }
# A left drag from window point ($1, $2) to ($3, $4); Shift held at the release when $5 is "shift".
drag() {
    move "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    move "$3" "$4"
    [ "${5:-}" = shift ] && xdotool keydown --window "$QV_WID" shift
    xdotool mouseup 1
    sleep 0.2
    [ "${5:-}" = shift ] && xdotool keyup --window "$QV_WID" shift
    sleep 0.1
}
qv_start_playing
qv_key d
qv_key 2  # walls
qv_key r
drag 100 100 260 228 shift
qv_key 3  # spikes
qv_key k
drag 180 164 180 164  # a click an update sees held, as a hand's is
qv_key 1  # floor
qv_key r
drag 420 100 580 164
qv_key_file write s
grep -q "Could not save" "$QV_DIR/stderr.txt" && fail "the save reported a failure"

python3 - "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl" <<'PY' || fail "the saved level is not the ring, its filling and the block"
import sys
shipped, saved = (open(p, "rb").read() for p in sys.argv[1:3])
assert len(saved) == len(shipped), f"{len(saved)} bytes, shipped {len(shipped)}"
assert saved[16384:] == shipped[16384:], "player or entities changed"
changed = {i for i in range(16384) if saved[i] != shipped[i]}
assert all(shipped[i] == 255 for i in changed), "the test area is not empty sky in the shipped level"

def picture():
    # The changed area as the saved level holds it, for a failure's message.
    xs, ys = [i % 256 for i in changed], [i // 256 for i in changed]
    return "\n" + "\n".join("".join(".fwsx"[saved[x + 256 * y] + 1 if saved[x + 256 * y] < 4 else 0]
                                      for x in range(min(xs), max(xs) + 1)) for y in range(min(ys), max(ys) + 1))

def box(kinds):
    cells = [(i % 256, i // 256) for i in changed if saved[i] in kinds]
    assert cells, f"no cells of kinds {kinds}"
    xs, ys = [c[0] for c in cells], [c[1] for c in cells]
    return set(cells), min(xs), min(ys), max(xs), max(ys)

# The ring and its filling together are a solid rectangle of about 6 x 5 cells (the camera
# may stand between whole cells): walls on its border, spikes everywhere inside.
ring, x0, y0, x1, y1 = box({1, 2})
assert 5 <= x1 - x0 + 1 <= 7 and 4 <= y1 - y0 + 1 <= 6, f"ring spans {x0},{y0} to {x1},{y1}"
for x in range(x0, x1 + 1):
    for y in range(y0, y1 + 1):
        edge = x in (x0, x1) or y in (y0, y1)
        assert (x, y) in ring, f"({x}, {y}) unchanged:{picture()}"
        assert saved[x + 256 * y] == (1 if edge else 2), f"({x}, {y}) holds {saved[x + 256 * y]}:{picture()}"

# The block: floor over a solid rectangle of about 6 x 3 cells, right of the ring.
block, bx0, by0, bx1, by1 = box({0})
assert len(block) == (bx1 - bx0 + 1) * (by1 - by0 + 1), "the block has holes"
assert 5 <= bx1 - bx0 + 1 <= 7 and 2 <= by1 - by0 + 1 <= 4, f"block spans {bx0},{by0} to {bx1},{by1}"
assert bx0 > x1 and by0 == y0, "the block is not beside the ring"
assert len(changed) == len(ring) + len(block), "other cells changed"
PY

qv_key Escape
qv_key Escape
qv_expect_exit 1
echo "editor shapes e2e passed"
