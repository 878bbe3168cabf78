#!/usr/bin/env bash
# New levels in the real binary: a level named on the command line that does not exist opens
# the editor on a new level, and S saves it there; Ctrl+N makes another, which S names first
# (typed, Return) and saves. Each file written is a new level: 16 396 bytes, no entity, Jane
# standing on a floor. Names that could reach outside the working directory, and replays,
# are still refused at once (status 66).
. "$(dirname "$0")/lib.sh"
qv_workdir

# What a new level file must hold: the fixed part only, Jane at (128, 800), and under her
# feet (row 51) a floor across the level; nothing else.
check_new_level() { # file
    python3 - "$QV_DIR/$1" <<'PY' || fail "$1 is not a new level"
import os, struct, sys
path = sys.argv[1]
data = open(path, "rb").read()
assert len(data) == 16396, f"{len(data)} bytes"
x, y, n = struct.unpack_from("<ffi", data, 16384)
assert (x, y, n) == (128.0, 800.0, 0), (x, y, n)
feet_row = int((y + 16) // 16)
for row in range(64):
    for column in range(256):
        want = 0 if row == feet_row else 255
        assert data[column + 256 * row] == want, f"cell {column}, {row}: {data[column + 256 * row]}"
PY
}

# Refused before any window opens, as before: names that are no plain level name of the
# working directory, and a replay on a level that does not exist.
mkdir "$QV_DIR/sub"
for name in "../Outside.lvl" "sub/Inner.lvl" "Plain" "Missing.tmx"; do
    status=0
    (cd "$QV_DIR" && "$QV_BIN" "$name" >/dev/null 2>"$QV_DIR/refused.txt") || status=$?
    [ "$status" -eq 66 ] || fail "\"$name\" gave status $status, not 66"
done
status=0
(cd "$QV_DIR" && "$QV_BIN" --replay none.qvr Newer.lvl >/dev/null 2>&1) || status=$?
[ "$status" -eq 66 ] || fail "a replay on a missing level gave status $status, not 66"
[ -e "$QV_DIR/Outside.lvl" ] || [ -e "$QV_DIR/../Outside.lvl" ] && fail "a refused name was written"

qv_start New.lvl
qv_window
"$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/frame.png" || fail "no frame"
"$QV_FRAME_PROBE" text "$QV_DIR/frame.png" "$QV_DIR/Font.png" "$QV_DIR/Font.txt" 2 ffeb8c \
    "New.lvl is a new level: S saves it" || fail "the editor does not say the level is new"
[ -e "$QV_DIR/New.lvl" ] && fail "New.lvl was written before S"
qv_key_file write s New.lvl
check_new_level New.lvl

# Ctrl+N over some work: a Hatman placed (H) is unsaved, kept in New.lvl.recover.
xdotool mousemove --window "$QV_WID" 300 200
qv_key h
qv_key ctrl+n
for _ in $(seq 100); do [ -s "$QV_DIR/New.lvl.recover" ] && break; sleep 0.1; done
[ -s "$QV_DIR/New.lvl.recover" ] || fail "the unsaved Hatman was not kept in New.lvl.recover"
qv_key s  # asks for the name
xdotool type --window "$QV_WID" --delay 30 "Fresh"
qv_key_file write Return Fresh.lvl
check_new_level Fresh.lvl
check_new_level New.lvl  # as saved, the Hatman only in its recovery file

qv_key Escape
qv_key Escape
qv_expect_exit 1
echo "editor new level e2e passed"
