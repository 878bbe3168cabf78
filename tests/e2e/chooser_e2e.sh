#!/usr/bin/env bash
# The title's level chooser in the real game: the third level, chosen with the keyboard and
# then with the mouse, is the file play reads (its own start and terrain, as the editor's S
# writes them back), and S writes that file, leaving "Level.lvl" and the others as they were.
. "$(dirname "$0")/lib.sh"
qv_workdir
here=$(dirname "$0")

# Levels of our own beside "Level.lvl", so the order is known: its terrain, a start of each
# one's own on a floor cleared for it, a wall cell marking the level, no enemies.
find "$QV_DIR" -maxdepth 1 -name '*.lvl' ! -name Level.lvl -delete
python3 - "$QV_DIR" <<'PY'
import struct, sys
folder = sys.argv[1]
tiles = open(f"{folder}/Level.lvl", "rb").read()[:16384]
for name, x, marker in (("Level2.lvl", 600, 3), ("Level3.lvl", 1400, 2), ("Level10.lvl", 2000, 1)):
    t = bytearray(tiles)
    c = x // 16
    for col in range(c - 4, c + 5):
        for row in range(40, 50):
            t[col + 256 * row] = 255
        t[col + 256 * 50] = 0
    t[c + marker + 256 * 46] = 1
    open(f"{folder}/{name}", "wb").write(bytes(t) + struct.pack("<ffi", x, 784.0, 0))
PY
for f in Level.lvl Level2.lvl Level3.lvl Level10.lvl; do cp "$QV_DIR/$f" "$QV_DIR/$f.orig"; done

# The saved level holds the chosen file's terrain and Jane where its start put her.
check_saved() { # how
    python3 - "$QV_DIR/Level3.lvl" "$QV_DIR/Level3.lvl.orig" <<'PY' || fail "$1: the saved level is not Level3.lvl's"
import struct, sys
saved, orig = (open(p, "rb").read() for p in sys.argv[1:])
assert saved[:16384] == orig[:16384], "the tiles are not Level3.lvl's"
x, y, n = struct.unpack_from("<ffi", saved, 16384)
assert x == 1400 and 783 <= y <= 785 and n == 0, f"Jane at ({x}, {y}) with {n} records, not at Level3.lvl's start"
PY
    for f in Level.lvl Level2.lvl Level10.lvl; do
        cmp -s "$QV_DIR/$f" "$QV_DIR/$f.orig" || fail "$1: $f was written"
    done
}

# Play until the file named is read, then the editor's S until it is written, then quit.
play_and_save() { # how, command that starts play...
    local how=$1
    shift
    python3 "$here/after_file.py" read "$QV_DIR/Level3.lvl" $((30 * ${QV_E2E_TIME_FACTOR:-1})) "$@" \
        || fail "$how: play did not read Level3.lvl"
    qv_expect_running 0.3
    qv_key d
    qv_key_file write s Level3.lvl
    check_saved "$how"
    qv_key Escape
    qv_key Escape
    qv_expect_exit 1
}

# Keyboard: Right twice passes Level2.lvl; Level10.lvl comes after Level3.lvl.
qv_start
qv_window
qv_key Right Right
play_and_save keyboard xdotool key --window "$QV_WID" Return

# Mouse: the header unfolds the list (rows of 25 from y = 415), the fourth row is the third
# level, then "Play".
qv_start
qv_window
qv_click 400 427
qv_click 400 502
play_and_save mouse xdotool mousemove --window "$QV_WID" 400 162 click 1
echo "chooser e2e passed"
