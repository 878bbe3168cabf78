#!/usr/bin/env bash
# The menus of the real binary by keyboard highlight: Down, Down, Return on the title opens
# the settings, Return there still means what it did, and Up, Return presses "Exit".
. "$(dirname "$0")/lib.sh"
qv_workdir

# Window coordinates of the title's "Exit" button (a 400 x 25 row at y = 350); no button of
# the settings screen is on that row.
exit_x=400 exit_y=362

# Down, Down, Return: "Settings". A click on the title's "Exit" row then does nothing; B
# goes back to a title whose "Exit" ends the game.
qv_start
qv_window
qv_key Down Down Return
qv_click $exit_x $exit_y
qv_expect_running 0.5
qv_key b
qv_expect_running 0.5
qv_click $exit_x $exit_y
qv_expect_exit 0

# Up, Return: the highlight goes round to "Exit", which stops the main loop.
qv_start
qv_window
qv_key Up Return
qv_expect_exit 0

# Tab, Return: "Play" (status 1 once play is quit from its pause screen).
qv_start
qv_window
qv_key Tab Return
qv_expect_running 0.5
qv_key Escape
qv_expect_running 0.3
qv_key Escape
qv_expect_exit 1
echo "menu highlight e2e passed"
