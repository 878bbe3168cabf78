#!/usr/bin/env bash
# What play shows in the real binary: a death on spikes says so; a start paused (P on the
# title) already shows the level; any window size shows the whole screen scaled to fit,
# with clicks landing where they are seen (the title's buttons, the editor's brush) and
# no window smaller than the game allows; full screen and back on F11 and Alt+Return; the
# camera stops at the level's left edge.
. "$(dirname "$0")/lib.sh"
qv_workdir
factor=${QV_E2E_TIME_FACTOR:-1}
frame="$QV_DIR/frame.png"

grab() { "$QV_FRAME_GRAB" "$QV_WID" "$frame" "$@" || fail "no frame (frame_grab status $?)"; }
# Pixels of colour RRGGBB in the last frame, or in its rectangle X0 Y0 X1 Y1.
count_colour() { # rrggbb [x0 y0 x1 y1]
    "$QV_FRAME_PROBE" colours "$frame" "${@:2}" | awk -v c="$1" '$1 == c { n = $2 } END { print n + 0 }'
}
# Waits (up to 30 s) for the window's size, as the game prints it on every resize.
resize_to() { # width height
    xdotool windowsize "$QV_WID" "$1" "$2"
    qv_wait_output "^$1 $2\$"
}

dress=3f78d0 # Jane's dress, as drawn at any scale away from her outline
stone=d0d0d8 # the top face of the floor
# Play's backdrop, inside the level and outside it: the sky (the clear), the near and the
# distant hills, the sky's two darker bands at the top.
backdrop="d5e4ea bccea4 aec1ce a4c4e1 bcd4e6"

# A level of one floor row at row 52 (top edge y = 832) over columns 0-40 with a wall in
# column 0, the player standing at (x, 816); spikes under her when asked.
crafted_level() { # x floor-kind
    python3 - "$QV_DIR/Level.lvl" "$1" "$2" <<'PY'
import struct, sys
tiles = bytearray([255]) * (256 * 64)
for row in range(64):
    tiles[256 * row] = 1
for column in range(1, 41):
    tiles[column + 256 * 52] = int(sys.argv[3])
open(sys.argv[1], "wb").write(bytes(tiles) + struct.pack("<ffi", float(sys.argv[2]), 816.0, 0))
PY
}

# Spikes: the end message names them, in white over the frozen scene.
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"
crafted_level 128 2
qv_start
qv_window
xdotool key --window "$QV_WID" Return
grab --settle
"$QV_FRAME_PROBE" text "$frame" "$QV_DIR/Font.png" "$QV_DIR/Font.txt" 3 ffffff "Jane touched the spikes." \
    || fail "the end message is not \"Jane touched the spikes.\""
qv_expect_exit 1

# P on the title: the first paused frame shows Jane and the level, not an empty sky.
cp "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl"
qv_start
qv_window
xdotool key --window "$QV_WID" p
grab --settle
read -r _ most < <("$QV_FRAME_PROBE" colours "$frame")
[ "$most" -lt $((800 * 640 * 8 / 10)) ] || fail "paused start: one colour covers $most of 512000 pixels"
kill -9 "$QV_PID"
wait "$QV_PID" 2>/dev/null || true

# 640 x 480: the screen at three quarters, 20-pixel bars left and right; Jane and the floor
# in view; the editor paints the cell under the cursor, as seen.
qv_start
qv_window
resize_to 640 480
qv_key Return
grab --settle
"$QV_FRAME_PROBE" colours "$frame" | grep -qx "size 640 480" || fail "the frame is not 640 x 480"
[ "$(count_colour 000000 0 0 20 480)" -eq $((20 * 480)) ] || fail "no black bar on the left"
[ "$(count_colour $dress)" -ge 50 ] || fail "Jane is not in view at 640 x 480"
[ "$(count_colour $stone)" -ge 500 ] || fail "the floor is not in view at 640 x 480"
# The camera rests on Jane's start: the view's centre on her, but for the level's edges.
# Window (320, 82) is screen (400, 109.3), half that in world pixels from the camera's corner:
# the cell there, empty before, holds the brush after.
read -r cx cy before < <(python3 - "$QV_DIR/Level.lvl" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
px, py = struct.unpack_from("<ff", data, 16384)
camera = (max(0.0, min(px - 200, 256 * 16 - 400)), max(0.0, min(py - 160, 64 * 16 - 320)))
cx, cy = int((camera[0] + 200) // 16), int((camera[1] + 109.333 / 2) // 16)
print(cx, cy, data[cx + 256 * cy])
PY
)
qv_key d
qv_key 2
xdotool mousemove --window "$QV_WID" 320 82
sleep 0.1
xdotool mousedown 1
xdotool mouseup 1
qv_key_file write s
cell=$(python3 -c 'import sys; print(open(sys.argv[1], "rb").read()[int(sys.argv[2]) + 256 * int(sys.argv[3])])' \
    "$QV_DIR/Level.lvl" "$cx" "$cy")
[ "$cell" -eq 1 ] || fail "the editor painted elsewhere: cell ($cx, $cy) held $before, holds $cell"
kill -9 "$QV_PID"
wait "$QV_PID" 2>/dev/null || true
cp "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl"

# The title: a window made smaller than 400 x 320 is held there; at 420 x 320 (half scale,
# 10-pixel bars) a click on "Exit" where it shows ends the game with status 0.
qv_start
qv_window
resize_to 300 200
qv_wait_output "^400 320$"
resize_to 420 320
qv_click 210 181
qv_expect_exit 0

# Full screen: F11 fills the 1280 x 1024 screen (scale 1.6, the largest that fits: a whole 1
# would fill 63 %), Alt+Return comes back to the window, and neither reaches the title (Return
# would play). A click lands where it is seen: "Exit" at its full-screen place ends the game.
lines_of() { grep -c "^$1\$" "$QV_OUT" 2>/dev/null || true; }
wait_lines() { # line count
    for _ in $(seq $((300 * factor))); do
        [ "$(lines_of "$1")" -ge "$2" ] && return 0
        sleep 0.1
    done
    fail "\"$1\" printed $(lines_of "$1") times, not $2"
}
# A switching key: the game makes a new window on the press, so the release may find the
# old one gone (X says BadWindow). The keys are then let go without a window, so that none
# stays held for what follows.
switch_key() {
    xdotool keydown --window "$QV_WID" "$1"
    xdotool keyup --window "$QV_WID" "$1" 2>/dev/null || xdotool keyup "$1"
    sleep 0.2
}
# The window the switch made: the one left mapped once the old one is gone.
new_window() {
    local found=""
    for _ in $(seq $((300 * factor))); do
        found=$(xdotool search --onlyvisible --pid "$QV_PID" --name '^Quelvarde$' 2>/dev/null || true)
        [ "$(printf '%s\n' "$found" | grep -c .)" -eq 1 ] && break
        sleep 0.1
    done
    QV_WID=$found
    sleep 0.5
}
qv_start
qv_window
windowed=$(lines_of "800 640")
switch_key F11
wait_lines "1280 1024" 1
new_window
grab --settle
"$QV_FRAME_PROBE" colours "$frame" | grep -qx "size 1280 1024" || fail "full screen is not 1280 x 1024"
switch_key alt+Return
wait_lines "800 640" $((windowed + 1))
new_window
switch_key F11
wait_lines "1280 1024" 2
new_window
qv_click $((400 * 8 / 5)) $((362 * 8 / 5))
qv_expect_exit 0

# The left edge: running left into the wall, the camera stops with the wall at the
# window's edge instead of showing the sky beyond the level.
crafted_level 120 0
qv_start
qv_window
qv_key Return
xdotool keydown --window "$QV_WID" Left
for _ in $(seq $((150 * factor))); do
    grab
    # Jane against the wall (x = 24) shows 48 pixels from the window's left edge.
    [ "$(count_colour $dress 0 0 80 640)" -ge 20 ] && break
    sleep 0.1
done
xdotool keyup --window "$QV_WID" Left
[ "$(count_colour $dress 0 0 80 640)" -ge 20 ] || fail "Jane never reached the left edge of the window"
grab --settle
for colour in $backdrop; do
    [ "$(count_colour "$colour" 0 0 32 640)" -eq 0 ] || fail "the window shows the backdrop left of the level"
done
[ "$(count_colour "$(echo "$backdrop" | cut -d' ' -f2)" 32 0 800 640)" -gt 0 ] ||
    fail "no backdrop right of the wall: the check above proves nothing"
kill -9 "$QV_PID"
wait "$QV_PID" 2>/dev/null || true
QV_PID=""
echo "play view e2e passed"
