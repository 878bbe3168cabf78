#!/usr/bin/env bash
# Input shorter than an update acts exactly once. Five quick taps of the jump key while
# recording are five jump presses in the recorded run. In the editor, quick clicks (button
# down and up with no hold) paint one cell, select one cell for Ctrl+X, and place a paste
# once: the saved level shows exactly that.
. "$(dirname "$0")/lib.sh"
qv_workdir
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"

# --- Taps while recording ------------------------------------------------------------------
qv_start --record taps.qvr
qv_window
for _ in 1 2 3 4 5; do
    xdotool key --window "$QV_WID" space
    sleep 0.4  # apart enough to be five presses, each far shorter than a held key
done
qv_key Escape
qv_key Escape
qv_expect_exit 1
python3 - "$QV_DIR/taps.qvr" <<'PY' || fail "the recorded run does not hold five jump presses"
import struct, sys
data = open(sys.argv[1], "rb").read()
runs = struct.unpack_from("<i", data, 24)[0]
at, presses, held = 28, 0, False
for _ in range(runs):
    bits = data[at]
    at += 1
    while data[at] & 0x80:  # the run's length, LEB128
        at += 1
    at += 1
    jump = bool(bits & 16)
    presses += jump and not held
    held = jump
print("jump presses recorded:", presses)
assert presses == 5
PY

# --- Quick clicks in the editor ------------------------------------------------------------
move() { xdotool mousemove --window "$QV_WID" "$1" "$2"; sleep 0.1; }
click() { xdotool click 1; sleep 0.2; }
# The cells of "Level.lvl" that differ from the shipped level, as "index:old>new".
changed() {
    python3 - "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl" <<'PY'
import sys
a, b = (open(p, "rb").read()[:256 * 64] for p in sys.argv[1:])
print(" ".join(f"{i}:{a[i]}>{b[i]}" for i in range(len(a)) if a[i] != b[i]))
PY
}

qv_start_playing
qv_key d
qv_key 2  # walls
move 200 60
click
qv_key_file write s
painted=$(changed)
echo "one quick click painted: $painted"
[[ "$painted" =~ ^[0-9]+:255\>1$ ]] || fail "a quick click should paint one empty cell, changed: '$painted'"

qv_key e  # select
click      # the one painted cell
qv_key ctrl+x
qv_key ctrl+v
move 600 60
click  # places the paste
move 400 60
click  # selects; the paste was placed once already
qv_key_file write s
moved=$(changed)
echo "after cut and paste: $moved"
[[ "$moved" =~ ^[0-9]+:255\>1$ ]] && [ "${moved%%:*}" != "${painted%%:*}" ] \
    || fail "the cut cell should be empty again and the paste placed once elsewhere, changed: '$moved'"
kill -9 "$QV_PID"
wait "$QV_PID" 2>/dev/null || true
QV_PID=""
echo "quick input acts once"
