#!/usr/bin/env bash
# Renders every golden screen with the real binary and saves them as OUTDIR/<screen>.png.
# Usage: capture.sh OUTDIR   (QV_BIN, QV_ASSETS and QV_FRAME_GRAB from CTest or scripts/golden)
#
# Play and pause are taken once the level has come to rest after Return, before the Hatmen's
# first stink clouds. The editor frame reuses that rest: the editor freezes the entities,
# and unpausing inside it only removes the overlay.
#
# The screen is a common full-HD one, so full screen is taken at its size; every other
# frame is of the 800 x 640 window.
export QV_SCREEN=1920x1080x24
. "$(dirname "$0")/../e2e/lib.sh"
out=$1
mkdir -p "$out"
qv_workdir

# Outside the 800 x 640 window the game places at (10, 10): no hover, no brush preview.
park_mouse() { xdotool mousemove 1270 1010; }

# The game's window, found again: full screen makes a new one.
find_window() {
    QV_WID=$(xdotool search --pid "$QV_PID" --name '^Quelvarde$' | tail -n 1)
    [ -n "$QV_WID" ] || fail "no game window after the switch"
}

# Keeps the frame once it has come to rest (fades and falls ended) as OUTDIR/NAME.png.
settle() { # name
    sleep 0.2 # the input that led here reaches the game
    local status=0
    "$QV_FRAME_GRAB" "$QV_WID" "$out/$1.png" --settle || status=$?
    [ $status -eq 0 ] || fail "$1: no frame at rest (frame_grab status $status)"
}

# Waits (up to 10 s) until the editor's message line is empty: no pixel of its colour.
no_message() {
    for _ in $(seq 100); do
        "$QV_FRAME_GRAB" "$QV_WID" "$QV_DIR/probe.png" || fail "no frame"
        "$QV_FRAME_PROBE" colours "$QV_DIR/probe.png" | grep -q "^ffeb8c " || return 0
        sleep 0.1
    done
    fail "the editor's message never went"
}

# Play and pause must be taken before the Hatmen's first stink clouds, 5 s of game time
# after Return. The loop never runs faster than real time, so under 4 s of real time is
# safely before them; a slower run (a loaded machine, a sanitizer build) may still be in
# time, and if not, the clouds show in the diff. Regeneration insists on it.
before_first_cloud() { # what
    local elapsed=$(($(date +%s%N) / 1000000 - started))
    [ "$elapsed" -lt 4000 ] && return 0
    echo "$1 only after ${elapsed} ms of play: the Hatmen may have thrown" >&2
    [ -z "${QV_GOLDEN_UPDATING:-}" ] || fail "not regenerating from a frame that may hold stink clouds"
}

# Menus.
park_mouse
qv_start
qv_window
settle title
xdotool mousemove --window "$QV_WID" 400 162
settle title_hover_play
# The level chooser unfolded (its header is the row at y = 415), then folded again.
qv_click 400 427
park_mouse
settle title_chooser_open
qv_click 400 427
park_mouse
qv_key o
settle settings
# With the mouse: Return would also reach the new screen and be bound to "Jump".
qv_click 400 162
park_mouse
settle rebind_prompt
kill -9 "$QV_PID"
wait "$QV_PID" 2>/dev/null || true

# Play, pause, editor.
qv_start
qv_window
qv_key Return
started=$(($(date +%s%N) / 1000000))
settle play
before_first_cloud "the play frame came to rest"
qv_key p
before_first_cloud "the pause"
settle paused
qv_key d
qv_key p
qv_key 2
xdotool mousemove --window "$QV_WID" 300 420
settle editor_brush
# The level's edge: at the play scale past its left side (zoomed out about the centre, then
# in again with the wheel left of the level), and with the whole level in view. Each frame
# once the zoom's message has gone.
qv_key minus
xdotool mousemove --window "$QV_WID" 50 300
sleep 0.1
xdotool click 4
no_message
settle editor_edge_100
for _ in 1 2 3 4 5 6 7 8; do qv_key minus; done
no_message
settle editor_edge_10
kill -9 "$QV_PID"
wait "$QV_PID" 2>/dev/null || true
QV_PID=""

# Play full screen: F11 on the first frame of the shipped level, which the screen shows at
# the largest fraction of the height (1.6875), black beside it.
qv_start Level.lvl
qv_window
started=$(($(date +%s%N) / 1000000))
qv_key F11
qv_wait_output "^1920 1080$"
find_window
park_mouse
settle play_fullscreen
before_first_cloud "play in full screen"
kill -9 "$QV_PID"
wait "$QV_PID" 2>/dev/null || true
QV_PID=""

# Spikes fixed to a ceiling, to a wall and to the floor, each pointing away from its tile.
python3 - "$QV_DIR/Spikes.lvl" <<'LEVEL'
import struct, sys
Floor, Wall, Spike, Empty = 0, 1, 2, 255
tiles = bytearray([Empty]) * (256 * 64)
def put(x, y, kind): tiles[x + 256 * y] = kind
for x in range(0, 40): put(x, 58, Floor)
for y in range(59, 64):
    for x in range(0, 40): put(x, y, Wall)
for y in range(49, 53):
    for x in range(8, 18): put(x, y, Wall)
for x in range(9, 17): put(x, 53, Spike)          # under the hanging rock
for y in range(52, 58): put(22, y, Wall)
for y in range(54, 57): put(21, y, Spike)         # off the wall's left side
for y in range(54, 57): put(23, y, Spike)         # and its right side
for x in range(4, 7): put(x, 57, Spike)           # on the floor
with open(sys.argv[1], "wb") as f:
    f.write(bytes(tiles) + struct.pack("<ffi", 40.0, 912.0, 0))
LEVEL
qv_start Spikes.lvl
qv_window
started=$(($(date +%s%N) / 1000000))
park_mouse
settle spikes
before_first_cloud "the spikes"  # and before the level's name goes
kill -9 "$QV_PID"
wait "$QV_PID" 2>/dev/null || true
QV_PID=""

# The first frame of every other shipped level, started from the command line: each level's
# start, and its name on the HUD.
for level in "$QV_ASSETS"/Level?*.lvl; do
    name=$(basename "$level" .lvl)
    qv_start "$name.lvl"
    qv_window
    started=$(($(date +%s%N) / 1000000))
    park_mouse
    settle "start_$name"
    before_first_cloud "the start of $name"
    kill -9 "$QV_PID"
    wait "$QV_PID" 2>/dev/null || true
    QV_PID=""
done
