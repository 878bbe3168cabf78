#!/usr/bin/env bash
# A level drawn as a Tiled map (base64 + zlib tiles, a decorative layer, re-saved by the
# real Tiled) and named on the command line is played at once, without the title; in the
# editor S saves "Castle.lvl" beside the map, which is never written. A name that is not a
# readable level is one line on standard error and exit status 66.
. "$(dirname "$0")/lib.sh"
qv_workdir
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"
mkdir "$QV_DIR/maps"

status=0
(cd "$QV_DIR" && exec "$QV_BIN" maps/None.tmx >/dev/null 2>"$QV_DIR/none.err") || status=$?
[ "$status" = 66 ] || fail "exit status $status for a missing map, expected 66"
[ "$(wc -l <"$QV_DIR/none.err")" = 1 ] && grep -q '^quelvarde: maps/None.tmx: No such file or directory$' "$QV_DIR/none.err" \
    || fail "not one clear line for a missing map: $(cat "$QV_DIR/none.err")"

# The map as a designer leaves it: floor under the player's start, a Hatman further on,
# a Win tile, a decorative layer; then Tiled itself re-saves it.
python3 - "$QV_DIR/maps" <<'PY'
import base64, sys, zlib
folder = sys.argv[1]
def layer(lid, name, cells):
    raw = b"".join(c.to_bytes(4, "little") for c in cells)
    data = base64.b64encode(zlib.compress(raw)).decode()
    return (f'<layer id="{lid}" name="{name}" width="256" height="64">'
            f'<data encoding="base64" compression="zlib">{data}</data></layer>')
tiles = [0] * (256 * 64)
for c in range(0, 40):
    tiles[c + 256 * 50] = 1          # Floor
tiles[39 + 256 * 49] = 4             # Win
decor = [3 if i % 131 == 0 else 0 for i in range(256 * 64)]
open(f"{folder}/Castle.in.tmx", "w").write(f'''<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="256" height="64"
     tilewidth="16" tileheight="16" infinite="0" nextlayerid="4" nextobjectid="3">
 <tileset firstgid="1" source="Tiles.tsx"/>
 {layer(3, "decor", decor)}
 {layer(1, "tiles", tiles)}
 <objectgroup id="2" name="entities">
  <object id="1" type="Player" x="40" y="784"><point/></object>
  <object id="2" type="Hatman" x="400" y="784"><point/></object>
 </objectgroup>
</map>''')
open(f"{folder}/Tiles.tsx", "w").write('''<?xml version="1.0" encoding="UTF-8"?>
<tileset name="Tiles" tilewidth="16" tileheight="16" tilecount="4" columns="4">
 <image source="../Tiles.png" width="64" height="16"/>
 <tile id="0" type="Floor"/><tile id="1" type="Wall"/><tile id="2" type="Spike"/><tile id="3" type="Win"/>
</tileset>''')
PY
QT_QPA_PLATFORM=offscreen tiled --export-map tmx "$QV_DIR/maps/Castle.in.tmx" "$QV_DIR/maps/Castle.tmx" >/dev/null 2>&1 \
    || fail "Tiled did not save the map"
grep -q 'compression="zlib"' "$QV_DIR/maps/Castle.tmx" || fail "Tiled saved the map without zlib"
cp "$QV_DIR/maps/Castle.tmx" "$QV_DIR/Castle.copy"

qv_start maps/Castle.tmx
qv_window
qv_expect_running 0.5
# Straight into play: D opens the editor there (on the title it would do nothing).
qv_key d
qv_key_file write s maps/Castle.lvl
qv_expect_running 0.2

python3 - "$QV_DIR/maps/Castle.lvl" <<'PY' || fail "the saved level is not the map"
import struct, sys
data = open(sys.argv[1], "rb").read()
x, y, n = struct.unpack_from("<ffi", data, 16384)
assert len(data) == 16396 + 12 * n, f"{len(data)} bytes for {n} records"
want = bytearray([255] * 16384)
for c in range(40):
    want[c + 256 * 50] = 0
want[39 + 256 * 49] = 3
assert data[:16384] == want, "the tiles are not the map's"
assert n == 1 and struct.unpack_from("<i", data, 16396)[0] == 6, "not the map's one Hatman"
assert 8 <= x <= 640 and 740 <= y <= 790, f"the player is at ({x}, {y}), not near the map's start"
PY
cmp -s "$QV_DIR/maps/Castle.tmx" "$QV_DIR/Castle.copy" || fail "the map was written"
cmp -s "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl" || fail "Level.lvl was written"

qv_key Escape
qv_key Escape
qv_expect_exit 1
echo "tiled map e2e passed"
