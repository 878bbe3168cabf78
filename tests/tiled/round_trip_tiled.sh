#!/usr/bin/env bash
# Every shipped level, exported, re-saved by Tiled as TMX (with its tileset external, and
# again embedded) and imported, is byte for byte the level it was.
. "$(dirname "$0")/lib.sh"
for level in "$QV_ASSETS"/*.lvl; do
  name=$(basename "$level" .lvl)
  cp "$level" "$work/$name.lvl"
  "$QV_LEVEL_TMX" export "$work/$name.lvl" "$work/$name.tmx" || fail "$name: export"
  tiled_save tmx "$work/$name.tmx" "$work/$name.tiled.tmx"
  tiled_save --embed-tilesets tmx "$work/$name.tmx" "$work/$name.embedded.tmx"
  grep -q '<tileset firstgid="1" source=' "$work/$name.tiled.tmx" || fail "$name: Tiled dropped the external tileset"
  grep -q '<tile id="3" type="Win"' "$work/$name.embedded.tmx" || fail "$name: Tiled embedded no typed tiles"
  for saved in tiled embedded; do
    "$QV_LEVEL_TMX" import "$work/$name.$saved.tmx" "$work/$name.$saved.lvl" || fail "$name: import of Tiled's $saved map"
    cmp "$level" "$work/$name.$saved.lvl" || fail "$name: Tiled's $saved map imports as another level"
  done
done
echo "PASS: export, Tiled, import gives the same bytes"
