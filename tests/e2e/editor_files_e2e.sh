#!/usr/bin/env bash
# Level files by name in the real binary: Ctrl+Shift+S, a typed name and Return write the
# level under that name; Ctrl+O and a click on "Level3.lvl" in the list open it, and S then
# saves to it. Each step waits for the file it writes.
. "$(dirname "$0")/lib.sh"
qv_workdir
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"
cp "$QV_DIR/Level3.lvl" "$QV_DIR/Shipped3.lvl"

qv_start_playing
qv_key d
qv_key ctrl+shift+s
# "s" and "d" are editor keys: typed into the field they neither save nor leave.
xdotool type --window "$QV_WID" --delay 30 "sd 2"
qv_key_file write Return "sd 2.lvl"
cmp -s "$QV_DIR/sd 2.lvl" "$QV_DIR/Shipped.lvl" || fail "the saved-as file is not the level's bytes"

qv_key ctrl+o
# The list's entries are 25 pixels tall under its header at y = 40: Level.lvl, Level2.lvl,
# Level3.lvl, ...
qv_click 400 127
qv_key_file write s Level3.lvl
cmp -s "$QV_DIR/Level3.lvl" "$QV_DIR/Shipped3.lvl" || fail "S did not save the level opened, as it was"
cmp -s "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl" || fail "Level.lvl was written"
grep -q "Could not" "$QV_DIR/stderr.txt" && fail "a save reported a failure"

qv_key Escape
qv_key Escape
qv_expect_exit 1
echo "editor files e2e passed"
