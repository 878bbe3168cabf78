#!/usr/bin/env bash
# Writes the level_tmx fuzzer's seed corpus from real Tiled output: the shipped level
# exported, rewritten the ways remix.py knows, and re-saved by Tiled.
#   tests/tiled/make_fuzz_seeds.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tool=$(cd "${1:?usage: make_fuzz_seeds.sh BUILD_DIR}" && pwd)/tools/level_tmx
out=$root/fuzz/corpus/level_tmx_fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
mkdir -p "$out"
cp "$root/assets/Level.lvl" "$root/assets/Tiles.png" "$work/"
cd "$work"
"$tool" export Level.lvl Level.tmx
# Tiled writes paths relative to the file it writes: seeds are written here, then moved.
resave() { tiled --export-map "$@" 2>/dev/null; }
resave tmx Level.tmx "seed_csv_external.tmx"
resave --embed-tilesets tmx Level.tmx "seed_csv_embedded.tmx"
tiled --export-tileset tsx Tiles.tsx "seed_tileset.tsx" 2>/dev/null
while read -r name options; do
  # shellcheck disable=SC2086
  python3 "$root/tests/tiled/remix.py" Level.tmx remixed.tmx $options
  resave tmx remixed.tmx "seed_$name.tmx"
done <<'LIST'
base64_zlib_decor_flips --encoding base64 --compression zlib --decor --flip 7
base64_gzip_flips --encoding base64 --compression gzip --flip 3
base64_untyped --encoding base64 --untyped
xml_tiles --encoding xml
LIST
resave --embed-tilesets tmx "seed_base64_zlib_decor_flips.tmx" "seed_base64_zlib_embedded.tmx"
# A small map of the wrong size, with a flipped tile, an Entity and an exact position.
cat >small.tmx <<'MAP'
<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="4" height="2" tilewidth="16" tileheight="16" infinite="0">
 <tileset firstgid="1" source="Tiles.tsx"/>
 <layer id="1" name="tiles" width="4" height="2"><data encoding="csv">1,2,3,4,0,0,2147483649,0</data></layer>
 <objectgroup id="2" name="entities"><object id="1" type="Player" x="8" y="8"><point/></object>
  <object id="2" type="Entity" x="20" y="4"><properties><property name="typeId" type="int" value="9"/>
   <property name="exact" value="20.0000019 4"/></properties><point/></object></objectgroup>
</map>
MAP
resave tmx small.tmx "seed_small_wrong_size.tmx"
for seed in seed_*; do mv "$seed" "$out/${seed#seed_}"; done
ls -l "$out"
