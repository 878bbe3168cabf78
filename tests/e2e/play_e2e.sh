#!/usr/bin/env bash
# Playing the real binary: Return on the title starts play, Escape pauses (the game keeps
# running), Escape again ends it with status 1; levels whose player starts over spikes or
# the flag end with status 1 by themselves.
. "$(dirname "$0")/lib.sh"
qv_workdir
shipped="$QV_DIR/Shipped.lvl"
cp "$QV_DIR/Level.lvl" "$shipped"

# Return plays; on the title Escape would end the game with status 0 at once.
qv_start
qv_window
qv_key Return
qv_expect_running 1
qv_key Escape
qv_expect_running 1
qv_key Escape
qv_expect_exit 1
cmp -s "$QV_DIR/Level.lvl" "$shipped" || fail "playing changed Level.lvl"

# An empty level but for one row of `kind` under the player's start (128, 800): the player
# falls onto it within the first second and the game ends on its own.
crafted_level() { # kind
    python3 - "$QV_DIR/Level.lvl" "$1" <<'EOF'
import struct, sys
tiles = bytearray([255]) * (256 * 64)
for column in range(4, 12):
    tiles[column + 256 * 52] = int(sys.argv[2])  # top edge at y = 832, under the feet at 816
open(sys.argv[1], "wb").write(bytes(tiles) + struct.pack("<ffi", 128.0, 800.0, 0))
EOF
}

for kind in 2 3; do # "Spike", "Win"
    crafted_level $kind
    qv_start
    qv_window
    qv_key Return
    qv_expect_exit 1
done
echo "play e2e passed"
