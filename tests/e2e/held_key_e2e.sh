#!/usr/bin/env bash
# A held key acts once: H held for 1.5 s in the editor places one Hatman, as the saved
# level shows, and the held editor switch D leaves the editor on.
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
echo "held key e2e passed"
