#!/usr/bin/env bash
# The editor's proven route in the real binary: V proves it, Shift+W writes it beside the
# level, W plays it and a key stops it with the level as it was (S then writes the same
# bytes), and check_level wins the level with the written route.
. "$(dirname "$0")/lib.sh"
[ -n "${QV_CHECK_LEVEL:-}" ] || fail "QV_CHECK_LEVEL is not set (the tools are not built)"
qv_workdir

# A floor with the flag 32 cells to the right of Jane: a few seconds of running.
python3 - "$QV_DIR/Run.lvl" <<'PY'
import struct, sys
tiles = bytearray([255]) * (256 * 64)
for column in range(0, 50):
    tiles[column + 256 * 51] = 0
for row in range(46, 51):
    tiles[40 + 256 * row] = 3
open(sys.argv[1], "wb").write(bytes(tiles) + struct.pack("<ffi", 128.0, 800.0, 0))
PY
cp "$QV_DIR/Run.lvl" "$QV_DIR/Before.lvl"

# Shift held as a person holds it (the game reads it from the real-time keyboard state)
# while W writes the route; waits for the file.
save_route() {
    xdotool keydown --window "$QV_WID" shift
    qv_key_file write w Run.qvr
    xdotool keyup --window "$QV_WID" shift
}

qv_start Run.lvl
qv_window
qv_key d
qv_key v
# Shift+W writes only a proven route: the file tells that V has finished.
save_route

qv_key w
qv_expect_running 1
qv_key x  # stops the watch, and only that
qv_key_file write s Run.lvl
cmp -s "$QV_DIR/Run.lvl" "$QV_DIR/Before.lvl" || fail "the level after the watch is not the level before it"

rm "$QV_DIR/Run.qvr"
save_route
"$QV_CHECK_LEVEL" --replay "$QV_DIR/Run.qvr" "$QV_DIR/Run.lvl" >"$QV_DIR/check.txt" 2>&1 \
    || fail "check_level refused the route: $(cat "$QV_DIR/check.txt")"
grep -q '^replay: won at step ' "$QV_DIR/check.txt" || fail "the route does not win: $(cat "$QV_DIR/check.txt")"

qv_key Escape
qv_key Escape
qv_expect_exit 1
echo "editor route e2e passed"
