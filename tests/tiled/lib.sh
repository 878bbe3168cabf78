# Shared by the *_tiled.sh tests: the real Tiled, headless, judging the converter.
# Environment from CTest: QV_LEVEL_TMX, QV_CHECK_LEVEL, QV_TILE_CELLS (tools), QV_ASSETS.
set -euo pipefail
export QT_QPA_PLATFORM=offscreen
TILED_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-tiled.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$QV_ASSETS/Tiles.png" "$QV_ASSETS/Tiles.sprt" "$work/"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Tiled re-saves a map (or converts it: the format is the first argument), saying nothing
# on success; its chatter about the missing runtime directory is dropped.
tiled_save() {
  local log=$work/tiled.log
  tiled --export-map "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "tiled --export-map $*"; }
}
