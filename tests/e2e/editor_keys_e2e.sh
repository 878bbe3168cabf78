#!/usr/bin/env bash
# Keys no binding breaks, in the real binary. The bindings are made WASD on the rebinding
# screen; then D runs right in play instead of switching the editor, F1 switches it, S held
# scrolls the editor down without saving over "Level.lvl", and Ctrl+S saves. A Hatman
# dropped with H left of the level's wall is refused, one dropped inside is placed.
. "$(dirname "$0")/lib.sh"
qv_workdir
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"

# Player x and the record count of a level file.
level_facts() {
    python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
x, y, count = struct.unpack_from("<ffi", data, 16384)
print(f"{x:.1f} {count}")
PY
}
hold() { # key seconds
    xdotool keydown --window "$QV_WID" "$1"
    sleep "$2"
    xdotool keyup --window "$QV_WID" "$1"
    sleep 0.1
}

qv_start
qv_window
qv_key o  # settings
# Space opens the rebinding screen, which hears it too and binds it to Jump; then Pause,
# Slow, Left, Right, Up and Down.
qv_key space
for key in p o a d w s; do qv_key "$key"; done
qv_key b  # back to the title
qv_key Return
qv_expect_running 0.5

hold d 0.6  # runs right; the editor stays off
qv_key F1
xdotool mousemove --window "$QV_WID" 400 300
sleep 0.1
qv_key h  # inside the level
hold s 0.5
cmp -s "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl" || fail "S in the editor wrote Level.lvl"

# Shift with the Left binding pans four times as fast: well left of the level's wall.
xdotool keydown --window "$QV_WID" shift
hold a 1.2
xdotool keyup --window "$QV_WID" shift
xdotool mousemove --window "$QV_WID" 50 300
sleep 0.1
qv_key h  # outside: refused
qv_key_file write ctrl+s
grep -q "Could not save" "$QV_DIR/stderr.txt" && fail "the save reported a failure"

read -r shipped_x shipped_count <<<"$(level_facts "$QV_DIR/Shipped.lvl")"
read -r saved_x saved_count <<<"$(level_facts "$QV_DIR/Level.lvl")"
python3 -c "import sys; sys.exit(0 if $saved_x > $shipped_x + 8 else 1)" ||
    fail "Jane did not run right with D: x $saved_x, shipped $shipped_x"
[ "$saved_count" -eq $((shipped_count + 1)) ] ||
    fail "$saved_count records saved, expected $((shipped_count + 1)): only the Hatman inside the level"

qv_key F1
qv_key Escape
qv_key Escape
qv_expect_exit 1
echo "editor keys e2e passed"
