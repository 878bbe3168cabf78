#!/usr/bin/env bash
# Play going on (--play-on) in the real binary: a level whose flag Jane walks into ends with
# the next level of the chooser's order playing, the program still running; a level whose
# spikes she walks into after a checkpoint starts her again at that checkpoint with full hit
# points; Escape twice shows the title; winning the last level shows the title saying every
# level is complete. Without --play-on the same levels end the program with status 1.
. "$(dirname "$0")/lib.sh"
qv_workdir
frame="$QV_DIR/frame.png"

grab() { "$QV_FRAME_GRAB" "$QV_WID" "$frame" || fail "no frame (frame_grab status $?)"; }
# Pixels of colour RRGGBB in the last frame, or in its rectangle X0 Y0 X1 Y1.
count_colour() { # rrggbb [x0 y0 x1 y1]
    "$QV_FRAME_PROBE" colours "$frame" "${@:2}" | awk -v c="$1" '$1 == c { n = $2 } END { print n + 0 }'
}
shows_text() { # scale rrggbb line
    "$QV_FRAME_PROBE" text "$frame" "$QV_DIR/Font.png" "$QV_DIR/Font.txt" "$@" >/dev/null
}
# Grabs frames until CONDITION (a command) holds, up to 30 s; fails saying WHAT otherwise.
wait_frame() { # what condition...
    local what=$1
    shift
    for _ in $(seq $((150 * ${QV_E2E_TIME_FACTOR:-1}))); do
        kill -0 "$QV_PID" 2>/dev/null || fail "the game ended while waiting for $what"
        grab
        "$@" && return 0
        sleep 0.2
    done
    fail "never saw $what"
}
not() { ! "$@"; }
gold_shows() { [ "$(count_colour $gold)" -gt 500 ]; }

name=263373     # the level's name under the hearts
white=ffffff    # a death's message
hint=d9d9d9     # what comes after it
gold=ffe64c     # "Level complete!" and the title's notice
dress=3f78d0    # Jane's dress
heart=d9141f    # the hearts, full and empty alike (their glyphs differ)

# The chooser's order is "Level.lvl", then the others by name: Level.lvl, Level2.lvl,
# Zend.lvl. Each is one floor row at row 52 (top edge y = 832) over columns 1-40 with a wall
# in column 0; Jane starts standing at (x, 816). "flag": the flag two cells high in column
# 12; "spikes": a checkpoint in column 8 standing on the floor, spikes from column 20 on.
crafted_level() { # file x kind
    python3 - "$QV_DIR/$1" "$2" "$3" <<'PY'
import struct, sys
tiles = bytearray([255]) * (256 * 64)
for row in range(64):
    tiles[256 * row] = 1
for column in range(1, 41):
    tiles[column + 256 * 52] = 0
if sys.argv[3] == "flag":
    tiles[12 + 256 * 51] = tiles[12 + 256 * 50] = 3
else:
    tiles[8 + 256 * 51] = 4
    for column in range(20, 41):
        tiles[column + 256 * 52] = 2
open(sys.argv[1], "wb").write(bytes(tiles) + struct.pack("<ffi", float(sys.argv[2]), 816.0, 0))
PY
}
rm -f "$QV_DIR"/*.lvl "$QV_DIR/Levels.txt"
crafted_level Level.lvl 128 flag
crafted_level Level2.lvl 40 spikes
crafted_level Zend.lvl 128 flag

hold_right() { xdotool keydown --window "$QV_WID" Right; }
let_go() { xdotool keyup --window "$QV_WID" Right; }

# From the title: the first level, won, starts the second while the program runs on.
qv_start --play-on
qv_window
qv_key Return
wait_frame "the first level's name" shows_text 3 $name "Level"
hold_right
wait_frame "the win's message" gold_shows
let_go
wait_frame "the second level's name" shows_text 3 $name "Level2"

# Full hit points at the start, Jane at x = 40 (screen x 80); she walks through the
# checkpoint at column 8 into the spikes.
hearts_full=$(count_colour $heart 0 0 200 60)
[ "$(count_colour $dress 40 0 120 640)" -gt 50 ] || fail "Jane is not at the level's start"
hold_right
wait_frame "the death's message" shows_text 3 $white "Jane touched the spikes."
let_go
shows_text 2 $hint "Back to the checkpoint" || fail "the death does not say \"Back to the checkpoint\""
[ "$(count_colour $heart 0 0 200 60)" -ne "$hearts_full" ] || fail "the hearts did not empty at the death"
# Back at the checkpoint (x = 136, screen 256 to 288; the camera is held at the left edge),
# with every heart full.
wait_frame "the end of the death's message" not shows_text 3 $white "Jane touched the spikes."
sleep 0.5
grab
[ "$(count_colour $dress 240 0 300 640)" -gt 50 ] || fail "Jane is not at the checkpoint"
[ "$(count_colour $dress 40 0 120 640)" -eq 0 ] || fail "Jane is still at the level's start"
[ "$(count_colour $heart 0 0 200 60)" -eq "$hearts_full" ] || fail "the hearts are not full again"

# Escape pauses, Escape again shows the title: the program runs on, and the title's own
# Escape ends it with status 0.
qv_key Escape
qv_key Escape
qv_expect_running 1
qv_key Escape
qv_expect_exit 0

# The last level won: the title says every level is complete.
qv_start --play-on Zend.lvl
qv_window
hold_right
wait_frame "the win's message" gold_shows
let_go
wait_frame "the title's notice" shows_text 2 $gold "Every level is complete!"
qv_key Escape
qv_expect_exit 0

# Without --play-on the same levels end the program with status 1, as always.
for level in Level.lvl Level2.lvl; do
    qv_start "$level"
    qv_window
    hold_right
    qv_expect_exit 1
    xdotool keyup Right  # the window is gone: let go without it, so no key stays held
done
echo "play on e2e passed"
