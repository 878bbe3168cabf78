#!/usr/bin/env bash
# V's answer and W in the real binary: on a floor to the flag V says that holding Right wins
# it and W plays that run to the flag; on a level whose route the game's world loses (a
# crowd of Hatmen on the way) W plays the route to where it ends, shows that moment, then
# puts the level back: S writes the same bytes and the editor shows the same view as before.
. "$(dirname "$0")/lib.sh"
qv_workdir

# Waits (up to a minute) until the frame's message line, and nothing else in its colour,
# says LINE.
wait_message() {
    for _ in $(seq $((300 * ${QV_E2E_TIME_FACTOR:-1}))); do
        "$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/frame.png" >/dev/null 2>&1 || true
        "$QV_FRAME_PROBE" text "$QV_DIR/frame.png" "$QV_DIR/Font.png" "$QV_DIR/Font.txt" 2 ffeb8c "$1" \
            >/dev/null 2>&1 && return 0
        kill -0 "$QV_PID" 2>/dev/null || fail "the game ended"
        sleep 0.2
    done
    fail "the message line never said: $1"
}

# Waits (up to a minute) until the view above the status strip, up to x = RIGHT (default the
# window's width), is the one in FRAME.png.
wait_view() { # FRAME.png [RIGHT]
    for _ in $(seq $((300 * ${QV_E2E_TIME_FACTOR:-1}))); do
        "$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/now.png" >/dev/null 2>&1 || true
        "$QV_FRAME_PROBE" same "$QV_DIR/now.png" "$1" 0 0 "${2:-800}" 400 >/dev/null 2>&1 && return 0
        kill -0 "$QV_PID" 2>/dev/null || fail "the game ended"
        sleep 0.2
    done
    fail "the view did not come back to $1"
}

# A floor across the level, Jane at column 8, the flag at column 40, and Hatmen at the given
# x (world pixels) standing on the floor.
make_level() { # file hatman-x...
    python3 - "$@" <<'PY'
import struct, sys
tiles = bytearray([255]) * (256 * 64)
for column in range(256):
    tiles[column + 256 * 51] = 0
for row in range(46, 51):
    tiles[40 + 256 * row] = 3
hatmen = [float(x) for x in sys.argv[2:]]
records = b"".join(struct.pack("<iff", 6, x, 800.0) for x in hatmen)
open(sys.argv[1], "wb").write(bytes(tiles) + struct.pack("<ffi", 128.0, 800.0, len(hatmen)) + records)
PY
}

# --- A floor to the flag: no skill needed, and W shows the naive run win.
make_level "$QV_DIR/Run.lvl"
qv_start Run.lvl
qv_window
qv_key d
xdotool mousemove --window "$QV_WID" 400 200
qv_key v
wait_message "Won by holding Right: this level needs no skill"
"$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/checked.png" || fail "no frame"
qv_key w
wait_message "Watching the naive run, holding Right: won at 11.9 s"
wait_view "$QV_DIR/checked.png"
qv_key Escape
qv_key Escape
qv_expect_exit 1

# --- A crowd of Hatmen throws Jane back: the route the world loses, played to its end.
make_level "$QV_DIR/Crowd.lvl" 176 192 208 224 240 256 272 288 304 320 336 352
cp "$QV_DIR/Crowd.lvl" "$QV_DIR/Before.lvl"
qv_start Crowd.lvl
qv_window
qv_key d
xdotool mousemove --window "$QV_WID" 400 200
qv_key v
# The answer has two parts and wraps; W says what it watches once V has answered.
watching=""
for _ in $(seq $((120 * ${QV_E2E_TIME_FACTOR:-1}))); do
    "$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/checked.png" >/dev/null 2>&1 || true
    qv_key w
    if "$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/frame.png" >/dev/null 2>&1 \
        && "$QV_FRAME_PROBE" text "$QV_DIR/frame.png" "$QV_DIR/Font.png" "$QV_DIR/Font.txt" 2 ffeb8c \
            "Watching the route the world loses: any key or click stops it" >/dev/null 2>&1; then
        watching=1
        break
    fi
    sleep 0.3
done
[ -n "$watching" ] || fail "W never watched the route the world loses"
# The moment it ended is shown, in play's view...
wait_message "Watching the route the world loses: died at 3.2 s"
"$QV_FRAME_PROBE" same "$QV_DIR/frame.png" "$QV_DIR/checked.png" 0 0 800 400 >/dev/null \
    && fail "the watch's end shows the editor's view, not the play"
# ...then the level comes back: the same view (the camera where it was), and the same bytes
# saved (tiles, Jane, the Hatmen).
# (Left of the Hatmen: their walking pose is not part of the level.)
wait_view "$QV_DIR/checked.png" 320
qv_key_file write s Crowd.lvl
cmp -s "$QV_DIR/Crowd.lvl" "$QV_DIR/Before.lvl" || fail "the level after the watch is not the level before it"
qv_key Escape
qv_key Escape
qv_expect_exit 1
echo "editor verdict e2e passed"
