#!/usr/bin/env bash
# Renders every golden screen with the real binary and saves them as OUTDIR/<screen>.png.
# Usage: capture.sh OUTDIR   (QV_BIN, QV_ASSETS and QV_FRAME_GRAB from CTest or scripts/golden)
#
# Play and pause are taken once the level has come to rest after Return, before the Hatmen's
# first stink clouds. The editor frame reuses that rest: the editor freezes the entities,
# and unpausing inside it only removes the overlay.
. "$(dirname "$0")/../e2e/lib.sh"
out=$1
mkdir -p "$out"
qv_workdir

# Outside the 800 x 640 window the game places at (10, 10): no hover, no brush preview.
park_mouse() { xdotool mousemove 1270 1010; }

# Keeps the frame once it has come to rest (fades and falls ended) as OUTDIR/NAME.png.
settle() { # name
    sleep 0.2 # the input that led here reaches the game
    local status=0
    "$QV_FRAME_GRAB" "$QV_WID" "$out/$1.png" --settle || status=$?
    [ $status -eq 0 ] || fail "$1: no frame at rest (frame_grab status $status)"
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
