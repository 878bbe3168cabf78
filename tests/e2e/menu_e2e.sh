#!/usr/bin/env bash
# The menus of the real binary: quitting from the title by key and by button, a key that
# passes from the settings screen on to the title, and a way back that keeps the game running.
. "$(dirname "$0")/lib.sh"
qv_workdir

# Window coordinates of the title's "Exit" button (a 400 x 25 row at y = 350).
exit_x=400 exit_y=362

# Escape on the title ends the game at once.
qv_start
qv_window
qv_key Escape
qv_expect_exit 0

# "Exit" stops the main loop.
qv_start
qv_window
qv_click $exit_x $exit_y
qv_expect_exit 0

# S opens the settings; Escape there goes back to a title that takes it as its quit key.
qv_start
qv_window
qv_key s
qv_expect_running 0.5
qv_key Escape
qv_expect_exit 0

# O then B: back on the title, still running; its "Exit" (no button of the settings screen
# is on that row) proves which screen is showing.
qv_start
qv_window
qv_key o
qv_key b
qv_expect_running 1
qv_click $exit_x $exit_y
qv_expect_exit 0
echo "menu e2e passed"
