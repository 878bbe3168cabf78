#!/usr/bin/env bash
# Unsaved work survives every ending in the real binary.
# 1. Edit MyLevel.lvl, open Level2.lvl from the list, Ctrl+Z, S: Level2.lvl stays byte for
#    byte as it was and MyLevel.lvl holds the edit.
# 2. The same edits (Jane placed with the right button, a row of spikes under her, a Hatman)
#    then each ending: the window closed, Escape twice, D and a death on those spikes, and
#    kill -9 two seconds after the last edit. The next start's title offers the changes; R
#    restores them in the editor and S saves exactly what S would have saved before the end.
. "$(dirname "$0")/lib.sh"
qv_workdir

move() { xdotool mousemove --window "$QV_WID" "$1" "$2"; sleep 0.05; }
# The left or right button held from ($2, $3) to ($4, $5), over an update or two.
drag() {
    move "$2" "$3"
    xdotool mousedown "$1"
    sleep 0.1
    move "$4" "$5"
    sleep 0.3
    xdotool mouseup "$1"
    sleep 0.1
}
# The edits: Jane at window (400, 250), spikes on the row under her feet, a Hatman to the right.
edit() {
    drag 3 400 250 400 250
    qv_key 3
    drag 1 300 300 500 300
    move 600 200
    qv_key h
}
# A fresh copy of the shipped assets in the work dir, and the game started on its title.
fresh() {
    find "$QV_DIR" -mindepth 1 -delete
    cp -r "$QV_ASSETS"/. "$QV_DIR"/
    qv_start "$@"
    qv_window
}
# The game ends with status $1 within 30 s (the spikes' end message takes 1.5 s).
ends() { qv_expect_exit "$1"; }

# 1. An undone open gives the file back.
fresh
cp "$QV_DIR/Level.lvl" "$QV_DIR/MyLevel.lvl"
cp "$QV_DIR/Level2.lvl" "$QV_DIR/Shipped2.lvl"
qv_key Escape  # the title's Escape ends at once: start again on MyLevel itself
ends 0
qv_start MyLevel.lvl
qv_window
qv_key d
drag 1 100 100 700 100
qv_key ctrl+o
# The list's entries are 25 pixels tall under its header at y = 40: Level.lvl, Level2.lvl, ...
qv_click 400 102
[ -f "$QV_DIR/MyLevel.lvl.recover" ] || fail "opening over unsaved changes did not keep them"
qv_key ctrl+z
qv_key_file write s MyLevel.lvl
cmp -s "$QV_DIR/Level2.lvl" "$QV_DIR/Shipped2.lvl" || fail "S after undoing the open wrote over Level2.lvl"
cmp -s "$QV_DIR/MyLevel.lvl" "$QV_DIR/Level.lvl" && fail "MyLevel.lvl does not hold the edit"
[ -f "$QV_DIR/MyLevel.lvl.recover" ] && fail "the save left the recovery file"
qv_close
ends 0

# The level S saves after the edits, to compare every recovered level with.
fresh
qv_key Return
qv_key d
edit
qv_key_file write s
cp "$QV_DIR/Level.lvl" /tmp/qv-recover-expected-$$.lvl
expected=/tmp/qv-recover-expected-$$.lvl
trap 'qv_cleanup; rm -f "$expected"' EXIT
cmp -s "$expected" "$QV_ASSETS/Level.lvl" && fail "the edits changed nothing"
qv_close
ends 0

for ending in close escape death kill; do
    fresh
    qv_key Return
    qv_key d
    edit
    case $ending in
        close) qv_close; ends 0 ;;
        escape) qv_key Escape; qv_key Escape; ends 1 ;;
        death) qv_key d; ends 1 ;;  # Jane falls onto the spikes under her
        kill) sleep 2; kill -9 "$QV_PID"; wait "$QV_PID" 2>/dev/null || true; QV_PID="" ;;
    esac
    cmp -s "$QV_DIR/Level.lvl" "$QV_ASSETS/Level.lvl" || fail "$ending: the level was written without a save"
    [ -f "$QV_DIR/Level.lvl.recover" ] || fail "$ending: no recovery file"

    qv_start
    qv_window
    grep -q "refused" "$QV_DIR/stderr.txt" && fail "$ending: $(grep refused "$QV_DIR/stderr.txt")"
    qv_key r  # the title's offer: the editor, with the changes restored
    qv_key_file write s
    cmp -s "$QV_DIR/Level.lvl" "$expected" || fail "$ending: the restored level is not what S would have saved"
    [ -f "$QV_DIR/Level.lvl.recover" ] && fail "$ending: the save left the recovery file"
    qv_close
    ends 0
    echo "ok: $ending"
done
echo "editor recovery e2e passed"
