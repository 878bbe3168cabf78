# Helpers for end-to-end tests of the real binary. Source it; QV_BIN, QV_ASSETS and
# QV_WM_CLOSE come from CTest. Each script gets an X display of its own (below), so the
# scripts can run side by side: keys, clicks, focus and the pointer of one never reach
# another's window.
set -euo pipefail

# Starts a private Xvfb on a free display (Xvfb picks it and writes its number) and points
# DISPLAY at it; a watcher stops the server when this script's shell is gone, whatever
# trap the script sets. QV_SHARED_DISPLAY=1 keeps the display given instead; QV_SCREEN sets
# the screen's size (default 1280x1024x24).
qv_own_display() {
    [ "${QV_SHARED_DISPLAY:-0}" = 1 ] && return 0
    command -v Xvfb >/dev/null || return 0
    local numfile owner=$$ n=""
    numfile=$(mktemp /tmp/qv-display-XXXXXX)
    # -noreset: otherwise the server resets whenever its last client leaves.
    Xvfb -displayfd 5 -screen 0 "${QV_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 5>"$numfile" >/dev/null 2>&1 &
    local server=$!
    for _ in $(seq 100); do
        n=$(head -n 1 "$numfile" 2>/dev/null || true)
        [ -n "$n" ] && break
        sleep 0.05
    done
    rm -f "$numfile"
    [ -n "$n" ] || { kill "$server" 2>/dev/null; echo "FAIL: no private X display" >&2; exit 1; }
    export DISPLAY=":$n"
    # Output closed, so CTest does not wait for the watcher.
    (while kill -0 "$owner" 2>/dev/null; do sleep 0.5; done; kill "$server" 2>/dev/null) >/dev/null 2>&1 &
}
qv_own_display

fail() { echo "FAIL: $*" >&2; [ -f "${QV_OUT:-/nonexistent}" ] && tail -n 20 "$QV_OUT" >&2; exit 1; }

# A private copy of the assets as working directory, removed on exit.
qv_workdir() {
    QV_DIR=$(mktemp -d /tmp/qv-e2e-XXXXXX)
    cp -r "$QV_ASSETS"/. "$QV_DIR"/
    QV_OUT="$QV_DIR/stdout.txt"
    trap 'qv_cleanup' EXIT
}

qv_cleanup() {
    [ -n "${QV_PID:-}" ] && kill -9 "$QV_PID" 2>/dev/null || true
    rm -rf "$QV_DIR"
}

# Starts the game in the work dir, with the arguments given; sets QV_PID.
qv_start() {
    (cd "$QV_DIR" && exec "$QV_BIN" "$@" >"$QV_OUT" 2>"$QV_DIR/stderr.txt") &
    QV_PID=$!
}

# Waits (up to 30 s) for the game window; sets QV_WID.
qv_window() {
    QV_WID=""
    for _ in $(seq 300); do
        QV_WID=$(xdotool search --pid "$QV_PID" --name '^Quelvarde$' 2>/dev/null | head -n 1 || true)
        [ -n "$QV_WID" ] && break
        kill -0 "$QV_PID" 2>/dev/null || fail "game exited before its window appeared"
        sleep 0.1
    done
    [ -n "$QV_WID" ] || fail "no game window"
    # The first frames must be drawn before input means anything.
    qv_wait_output "^800 640$"
    sleep 0.5
}

# Waits (up to 30 s) until stdout has a line matching the regex.
qv_wait_output() {
    for _ in $(seq 300); do
        grep -qE "$1" "$QV_OUT" 2>/dev/null && return 0
        kill -0 "$QV_PID" 2>/dev/null || break
        sleep 0.1
    done
    grep -qE "$1" "$QV_OUT" 2>/dev/null || fail "no output line matching '$1'"
}

# Waits (up to 30 s) for the game to end and checks its status.
qv_expect_exit() {
    local want=$1 status=0
    for _ in $(seq 300); do kill -0 "$QV_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$QV_PID" 2>/dev/null && fail "game still running, expected exit $want"
    wait "$QV_PID" || status=$?
    QV_PID=""
    [ "$status" -eq "$want" ] || fail "exit status $status, expected $want"
}

qv_expect_running() {
    sleep "${1:-1}"
    kill -0 "$QV_PID" 2>/dev/null || fail "game ended unexpectedly"
}

qv_key() { xdotool key --window "$QV_WID" "$@"; sleep 0.2; }

# Presses KEY and waits (up to 30 s) until the game has closed FILE (default "Level.lvl",
# relative to the work dir) after reading it (read) or after writing it (write): the
# effect of the load and save keys, which print nothing.
qv_key_file() { # read|write key [file]
    local done=read file=${3:-Level.lvl}
    [ "$1" = write ] && done=written
    python3 "$(dirname "${BASH_SOURCE[0]}")/after_file.py" "$1" "$QV_DIR/$file" \
        $((30 * ${QV_E2E_TIME_FACTOR:-1})) xdotool key --window "$QV_WID" "$2" \
        || fail "$file was not $done after key $2"
}

# Starts the game, waits for its window and starts play with Return; the game must still
# run SECONDS (default 0.5) later.
qv_start_playing() {
    qv_start
    qv_window
    qv_key Return
    qv_expect_running "${1:-0.5}"
}

# Clicks at window coordinates (x, y) with button (default 1).
qv_click() {
    xdotool mousemove --window "$QV_WID" "$1" "$2"
    sleep 0.1
    xdotool click "${3:-1}"
    sleep 0.2
}

qv_close() { "$QV_WM_CLOSE" "$QV_WID"; }
