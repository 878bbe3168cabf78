#!/usr/bin/env bash
# Every shipped level, exported and drawn by Tiled's own rasteriser without the entity
# markers, matches the level cell by cell: each cell holds exactly its kind's sprite from
# the game's tile sheet, pixel for pixel (tile_cells; no tolerance, both sides draw at 1x
# without smoothing), and an empty cell is transparent.
. "$(dirname "$0")/lib.sh"
levels=("$QV_ASSETS"/*.lvl)
[ -e "${levels[0]}" ] || fail "no shipped levels in $QV_ASSETS"
for level in "${levels[@]}"; do
  name=$(basename "$level" .lvl)
  cp "$level" "$work/$name.lvl"
  "$QV_LEVEL_TMX" export "$work/$name.lvl" "$work/$name.tmx" || fail "$name: export"
  tmxrasterizer --no-smoothing --hide-layer entities "$work/$name.tmx" "$work/$name.png" >"$work/raster.log" 2>&1 \
    || { cat "$work/raster.log"; fail "$name: tmxrasterizer"; }
  "$QV_TILE_CELLS" "$work/$name.lvl" "$work" "$work/$name.png" || fail "$name: Tiled draws other tiles"
done
echo "PASS: ${#levels[@]} level(s) drawn by Tiled as the game's tiles"
