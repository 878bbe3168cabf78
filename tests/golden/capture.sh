#!/usr/bin/env bash
# Renders every golden screen with the real binary and saves them as OUTDIR/<screen>.png.
# Usage: capture.sh OUTDIR   (QV_BIN, QV_ASSETS and QV_FRAME_GRAB from CTest or scripts/golden)
#
# A frame is kept once three grabs 0.3 s apart are identical, so fades and falls have ended.
# Play and pause are taken after the level has come to rest and before the Hatmen's first
# stink clouds (5 s of game time; the loop never runs faster than real time, so 4 s of real
# time after Return is safely before it). The editor frame reuses that rest: the editor
# freezes the entities, and unpausing inside it only removes the overlay.
. "$(dirname "$0")/../e2e/lib.sh"
out=$1
mkdir -p "$out"
qv_workdir

# Outside the 800 x 640 window the game places at (10, 10): no hover, no brush preview.
park_mouse() { xdotool mousemove 1270 1010; }

grab() { "$QV_FRAME_GRAB" "$QV_WID" "$1" || fail "cannot grab the window"; }

settle() { # name
    local previous="$QV_DIR/grab-a.png" current="$QV_DIR/grab-b.png" same=0
    sleep 0.2 # the input that led here reaches the game
    grab "$previous"
    for _ in $(seq 40); do
        sleep 0.3
        grab "$current"
        if cmp -s "$previous" "$current"; then
            same=$((same + 1))
        else
            same=0
        fi
        mv "$current" "$previous"
        if [ "$same" -eq 2 ]; then
            cp "$previous" "$out/$1.png"
            return 0
        fi
    done
    fail "$1: the frame never came to rest"
}

before_first_cloud() { # what
    local elapsed=$(($(date +%s%N) / 1000000 - started))
    [ "$elapsed" -lt 4000 ] || fail "$1 only after ${elapsed} ms of play: the Hatmen may have thrown"
}

# Menus.
park_mouse
qv_start
qv_window
settle title
xdotool mousemove --window "$QV_WID" 400 162
settle title_hover_play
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
