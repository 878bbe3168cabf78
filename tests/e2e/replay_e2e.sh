#!/usr/bin/env bash
# Runs played back in the real window: a route check_level found and proved on a course
# wins there as it wins headless, with the same step and hit points; a run recorded by hand (held keys,
# a pause, slow motion, a stomp and hits on a level made for them, and on the shipped
# level) plays back to the same end, step and hit points in the window and in check_level;
# a replay of another level is refused before any window opens.
. "$(dirname "$0")/lib.sh"
[ -n "${QV_CHECK_LEVEL:-}" ] || fail "QV_CHECK_LEVEL is not set (the tools are not built)"
qv_workdir
factor=${QV_E2E_TIME_FACTOR:-1}

# The end line a run prints ("recorded: ", "replay: " then how it ended), without its prefix.
end_line() { sed -n 's/^\(recorded\|replay\|route replay\): \(\(won\|died\|quit\) at step .*\)$/\2/p' "$1"; }

# Waits up to SECONDS for the game to end by itself with status 1.
expect_end() { # seconds
    for _ in $(seq $(($1 * 10 * factor))); do kill -0 "$QV_PID" 2>/dev/null || break; sleep 0.1; done
    qv_expect_exit 1
}

# Plays FILE back on LEVEL in the window and headless; both must end as WANT says.
replay_both() { # file level want
    qv_start --replay "$1" "$2"
    expect_end "${4:-20}"
    local window headless
    window=$(end_line "$QV_OUT")
    headless=$("$QV_CHECK_LEVEL" --replay "$QV_DIR/$1" "$QV_DIR/$2" | sed -n 's/^replay: //p')
    echo "$1 on $2: recorded '$3', window '$window', check_level '$headless'"
    [ -n "$3" ] && [ "$window" = "$3" ] || fail "$1: the window's replay ended '$window', expected '$3'"
    [ "$headless" = "$3" ] || fail "$1: check_level's replay ended '$headless', expected '$3'"
}

# A level made for hits and stomps: a floor, Jane starting over a Hatman's hat (she lands
# on it), two more Hatmen on her way right, the flag beyond them.
python3 - "$QV_DIR/Brawl.lvl" <<'PY'
import struct, sys
tiles = bytearray([255]) * (256 * 64)
for column in range(0, 40):
    tiles[column + 256 * 51] = 0  # floor, top edge at y = 816
for row in range(46, 51):
    tiles[30 + 256 * row] = 3  # the flag
hatmen = [(128.0, 800.0), (260.0, 800.0), (360.0, 800.0)]
data = bytes(tiles) + struct.pack("<ffi", 128.0, 740.0, len(hatmen))
data += b"".join(struct.pack("<iff", 6, x, y) for x, y in hatmen)
open(sys.argv[1], "wb").write(data)
PY

# A course without enemies (the route search leaves them out): a spike pit and a wall of
# one tile to jump, the flag beyond.
python3 - "$QV_DIR/Course.lvl" <<'PY'
import struct, sys
tiles = bytearray([255]) * (256 * 64)
for column in range(0, 50):
    tiles[column + 256 * 51] = 2 if 16 <= column <= 17 else 0
for row in range(50, 51):
    tiles[28 + 256 * row] = 1
for row in range(46, 51):
    tiles[40 + 256 * row] = 3
open(sys.argv[1], "wb").write(bytes(tiles) + struct.pack("<ffi", 128.0, 800.0, 0))
PY

# --- A route found by the level checker wins in the window ----------------------------------
"$QV_CHECK_LEVEL" --route-replay "$QV_DIR/route.qvr" "$QV_DIR/Course.lvl" >"$QV_DIR/route.txt" 2>&1 \
    || fail "check_level found no proved route on Course.lvl: $(cat "$QV_DIR/route.txt")"
replay_both route.qvr Course.lvl "$(end_line "$QV_DIR/route.txt")"
grep -q '^won ' <<<"$(end_line "$QV_OUT")" || fail "the route replay did not win"

# --- Recorded by hand, played back -----------------------------------------------------------
# Right held through slow motion and a pause: the stomp at the start, then the Hatmen on
# the way hit her until she is out of hit points.
qv_start --record brawl.qvr Brawl.lvl
qv_window
xdotool keydown --window "$QV_WID" Right
sleep 0.6
qv_key o
sleep 0.8
qv_key o
qv_key p
sleep 0.4
qv_key p
expect_end 15
xdotool keyup Right 2>/dev/null || true  # the window may be gone; the key must not stay down
recorded=$(end_line "$QV_OUT")
grep -q '^died ' <<<"$recorded" || fail "the brawl should have ended in a death: '$recorded'"
[ -s "$QV_DIR/brawl.qvr" ] || fail "no run written by --record"
grep -q "^Saved brawl.qvr (" "$QV_OUT" || fail "no 'Saved' line for the recording"
replay_both brawl.qvr Brawl.lvl "$recorded"

# The shipped level: running and hopping right, slowed and paused on the way, then quit.
qv_start --record shipped.qvr
qv_window
xdotool keydown --window "$QV_WID" Right space
sleep 1
qv_key o
sleep 0.6
qv_key p
sleep 0.3
qv_key p
qv_key o
sleep 1
xdotool keyup --window "$QV_WID" Right space
qv_key Escape
xdotool key --window "$QV_WID" Escape
expect_end 5
recorded=$(end_line "$QV_OUT")
grep -q '^quit ' <<<"$recorded" || fail "the shipped run should have been quit: '$recorded'"
replay_both shipped.qvr Level.lvl "$recorded"

# --- Refused before any window opens ---------------------------------------------------------
status=0
(cd "$QV_DIR" && "$QV_BIN" --replay brawl.qvr Level.lvl >"$QV_OUT" 2>"$QV_DIR/stderr.txt") || status=$?
[ "$status" -eq 66 ] || fail "a replay of another level: status $status, expected 66"
grep -q "^quelvarde: brawl.qvr: recorded on another level than Level.lvl" "$QV_DIR/stderr.txt" \
    || fail "a replay of another level: $(cat "$QV_DIR/stderr.txt")"
echo "replay e2e passed"
