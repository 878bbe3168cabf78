#!/usr/bin/env bash
# Maps saved by Tiled as a designer's session may leave them import and play: base64 with
# zlib or gzip, an external or embedded tileset, a decorative layer drawn first and a group
# of notes (ignored with a warning each), flipped tiles, objects typed only by name. Plays:
# check_level loads the imported level and finds its route to the goal.
. "$(dirname "$0")/lib.sh"
cp "$QV_ASSETS/Level.lvl" "$work/"
"$QV_LEVEL_TMX" export "$work/Level.lvl" "$work/Level.tmx" || fail "export"
cases=(
  "zlib-decor|--encoding base64 --compression zlib --decor --flip 5|"
  "zlib-decor-embedded|--encoding base64 --compression zlib --decor|--embed-tilesets"
  "gzip-untyped|--encoding base64 --compression gzip --untyped|"
  "xml-tiles|--encoding xml|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name remix resave <<<"$case"
  # shellcheck disable=SC2086
  python3 "$TILED_DIR/remix.py" "$work/Level.tmx" "$work/$name.in.tmx" $remix
  # shellcheck disable=SC2086
  tiled_save $resave tmx "$work/$name.in.tmx" "$work/$name.tmx"
  case $remix in
    *zlib*) grep -q 'encoding="base64" compression="zlib"' "$work/$name.tmx" || fail "$name: Tiled wrote no zlib" ;;
    *gzip*) grep -q 'encoding="base64" compression="gzip"' "$work/$name.tmx" || fail "$name: Tiled wrote no gzip" ;;
  esac
  "$QV_LEVEL_TMX" import "$work/$name.tmx" "$work/$name.lvl" 2>"$work/$name.err" \
    || { cat "$work/$name.err"; fail "$name: not imported"; }
  case $remix in
    *--decor*)
      grep -q 'warning: ignored layer "decor"' "$work/$name.err" || fail "$name: no warning for the decor layer"
      grep -q 'warning: ignored objectgroup "notes"' "$work/$name.err" || fail "$name: no warning for the notes"
      ;;
  esac
  "$QV_CHECK_LEVEL" "$work/$name.lvl" >"$work/$name.check" 2>&1 || { cat "$work/$name.check"; fail "$name: does not play"; }
  grep -q '^route: ' "$work/$name.check" || fail "$name: check_level found no route"
  cmp -s "$QV_ASSETS/Level.lvl" "$work/$name.lvl" || fail "$name: another level than the one exported"
done
echo "PASS: ${#cases[@]} maps in Tiled's other forms import and play"
