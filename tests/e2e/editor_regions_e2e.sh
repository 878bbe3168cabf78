#!/usr/bin/env bash
# Regions in the real binary: a Wall stroke and a Hatman, selected by a drag with the select
# tool, Ctrl+C (the region's text goes to the clipboard and is printed), the cursor moved,
# Ctrl+V and a click, S: the saved level holds the region's tiles and its Hatman a second
# time, away from the first. Escape then clears the selection before it pauses and quits.
. "$(dirname "$0")/lib.sh"
qv_workdir
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"

move() { xdotool mousemove --window "$QV_WID" "$1" "$2"; sleep 0.05; }
drag() { # x0 y0 x1 y1
    move "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    move "$3" "$4"
    xdotool mouseup 1
    sleep 0.1
}
qv_start_playing
qv_key d
qv_key 2
drag 100 110 230 110  # a Wall stroke
move 170 150
qv_key h
qv_key e
drag 100 100 228 164
qv_key ctrl+c
qv_wait_output "^Setting clipboard to: Quelvarde level region 1$"
qv_key ctrl+v
drag 420 300 420 300  # a click an update sees held
qv_key_file write s

python3 - "$QV_OUT" "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl" <<'PY' || fail "the saved level lacks the pasted region"
import struct, sys
out, shipped, saved = sys.argv[1], open(sys.argv[2], "rb").read(), open(sys.argv[3], "rb").read()
lines = open(out).read().split("\n")
start = lines.index("Setting clipboard to: Quelvarde level region 1")
w, h = map(int, lines[start + 1].split()[1:])
rows = lines[start + 2:start + 2 + h]
kinds = {".": 255, "=": 0, "#": 1, "^": 2, "*": 3}
entities = [l.split() for l in lines[start + 2 + h:lines.index("end", start)]]
assert (w, h) == (5, 3), f"selected {w} x {h}"
assert "#" in "".join(rows), f"no wall in the region: {rows}"
assert "Hatman" in [e[0] for e in entities], f"entities {entities}"

def holds(level, x0, y0):
    return all(level[x0 + x + 256 * (y0 + y)] == kinds[rows[y][x]] for y in range(h) for x in range(w))
places = {(x, y) for y in range(64 - h + 1) for x in range(256 - w + 1) if holds(saved, x, y)}
count = struct.unpack_from("<i", saved, 16392)[0]
records = [struct.unpack_from("<iff", saved, 16396 + 12 * i) for i in range(count)]
types = {"Hatman": 6, "Stink": 4}
def carried(x, y):  # every entity of the region, standing in it at cell (x, y)
    return all((types[e[0]], x * 16 + float(e[1]), y * 16 + float(e[2])) in records for e in entities)
# 320 and 200 window pixels apart at 32 per cell: 10 cells across, 6 or 7 down.
pairs = [(s, (s[0] + 10, s[1] + dy)) for s in places for dy in (6, 7) if (s[0] + 10, s[1] + dy) in places]
assert any(carried(*s) and carried(*p) for s, p in pairs), f"region at {sorted(places)}, records {records}"
assert count == struct.unpack_from("<i", shipped, 16392)[0] + 1 + len(entities), "one Hatman placed, the region pasted"
PY

qv_key Escape  # the selection
qv_key Escape  # pause
qv_key Escape  # quit
qv_expect_exit 1
echo "editor regions e2e passed"
