#!/usr/bin/env bash
# Playing the real binary: Return on the title starts play, Escape pauses (the game keeps
# running), Escape again ends it with status 1 at once; levels whose player starts over
# spikes or the flag end with status 1 by themselves, after the end message.
. "$(dirname "$0")/lib.sh"
qv_workdir
shipped="$QV_DIR/Shipped.lvl"
cp "$QV_DIR/Level.lvl" "$shipped"

# Return plays; on the title Escape would end the game with status 0 at once.
qv_start_playing 1
qv_key Escape
qv_expect_running 1
qv_key Escape
qv_expect_exit 1
cmp -s "$QV_DIR/Level.lvl" "$shipped" || fail "playing changed Level.lvl"

# An empty level but for one row of `kind` just under the player's start (128, 814): the
# player falls the last 2 pixels onto it and the game ends on its own.
crafted_level() { # kind
    python3 - "$QV_DIR/Level.lvl" "$1" <<'EOF'
import struct, sys
tiles = bytearray([255]) * (256 * 64)
for column in range(4, 12):
    tiles[column + 256 * 52] = int(sys.argv[2])  # top edge at y = 832, under the feet at 830
open(sys.argv[1], "wb").write(bytes(tiles) + struct.pack("<ffi", 128.0, 814.0, 0))
EOF
}

# Falling onto the flag (or the spikes) shows the end message for about 1.5 s over the
# frozen scene, then the game ends with status 1: not at once, and within 3 s (longer for a
# sanitized build).
for kind in 2 3; do # "Spike", "Win"
    crafted_level $kind
    qv_start
    qv_window
    xdotool key --window "$QV_WID" Return
    started=$(date +%s%N)
    for _ in $(seq $((60 * ${QV_E2E_TIME_FACTOR:-1}))); do kill -0 "$QV_PID" 2>/dev/null || break; sleep 0.05; done
    elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
    echo "kind $kind: $elapsed ms" >&2
    qv_expect_exit 1
    [ "$elapsed" -ge 1500 ] || fail "kind $kind: ended after $elapsed ms, before the message had shown"
    [ "$elapsed" -le $((3000 * ${QV_E2E_TIME_FACTOR:-1})) ] || fail "kind $kind: still running after $elapsed ms"
done
echo "play e2e passed"
