#!/usr/bin/env bash
# The Windows game under Wine, in an Xvfb of its own, driven with xdotool as the Linux
# scripts drive the Linux game, and held against the Linux build:
#   - the title frame and paused play equal the Linux golden frames, pixel for pixel;
#   - a replay of a route the Linux checker proved plays a level to its end message, status 1
#     and the same end line as the Linux checker; the Windows checker steps the shipped
#     level's route (Hatmen and clouds included) to the same end as the Linux one;
#   - the editor's Ctrl+S writes, byte for byte, what the Linux game writes for the same
#     edits; over a read-only level it says why and leaves the file as it was;
#   - a region copied in the editor is on the Windows clipboard (read by another program
#     under the same Wine), and a region another program put there pastes;
#   - a missing shader ends with the Linux status (310, 54 in eight bits), no desktop with 69;
#   - without a sound device the game says so once and plays on; with one (ALSA writing to
#     a file under Wine's sound driver) the title's music is heard.
# QV_BIN (the .exe), QV_CHECK_LEVEL (the Windows one), QV_CLIPBOARD_PEER, QV_ASSETS, QV_SOURCE
# and WINEPREFIX from CTest;
# QV_LINUX_BUILD names the Linux build (its game, frame_grab, frame_diff, check_level).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib.sh"
linux=${QV_LINUX_BUILD:?QV_LINUX_BUILD names the Linux build to compare with}
exe=$QV_BIN
export WINEDEBUG=${WINEDEBUG:--all}

# The prefix's wineserver, made for this display (Wine's clipboard and desktop live in a
# process bound to the display of the server's first window) and kept for the script.
wineserver -w
wineserver -p
trap 'qv_cleanup; wineserver -k 2>/dev/null || true' EXIT  # the server this script started

# The Windows game is a child of the wine process started; both end together.
qv_start() {
    (cd "$QV_DIR" && exec wine "$exe" "$@" >"$QV_OUT" 2>"$QV_DIR/stderr.txt") &
    QV_PID=$!
}
qv_stop() {
    local child
    for child in $(ps -o pid= --ppid "$QV_PID" 2>/dev/null); do kill -9 "$child" 2>/dev/null || true; done
    kill -9 "$QV_PID" 2>/dev/null || true
    wait "$QV_PID" 2>/dev/null || true
    QV_PID=""
}
qv_cleanup() {
    if [ -n "${QV_PID:-}" ]; then qv_stop; fi
    if [ -n "${QV_DIR:-}" ]; then chmod -R u+w "$QV_DIR" && rm -rf "$QV_DIR"; fi
    return 0
}
peer() { (cd "$QV_DIR" && wine "$QV_CLIPBOARD_PEER" "$@"); }
# The window of the game started, under Wine that of the wine process's child.
qv_window() {
    QV_WID=""
    local pid
    for _ in $(seq 300); do
        for pid in "$QV_PID" $(ps -o pid= --ppid "$QV_PID" 2>/dev/null); do
            QV_WID=$(xdotool search --onlyvisible --pid "$pid" --name "^Quelvarde$" 2>/dev/null | head -n 1 || true)
            [ -n "$QV_WID" ] && break 2
        done
        kill -0 "$QV_PID" 2>/dev/null || fail "game exited before its window appeared"
        sleep 0.1
    done
    [ -n "$QV_WID" ] || fail "no game window"
    qv_wait_output "^800 640"
    sleep 0.5
}

qv_workdir
trap 'qv_cleanup; wineserver -k 2>/dev/null || true' EXIT  # the server this script started

echo "== title and paused play frames"
xdotool mousemove 1270 1010
qv_start
qv_window
"$linux/tests/frame_grab" "$QV_WID" "$QV_DIR/title.png" --settle || fail "no title frame at rest"
"$linux/tests/frame_diff" "$QV_SOURCE/tests/golden/title.png" "$QV_DIR/title.png" "$QV_DIR/title.diff.png" ||
    { cp "$QV_DIR"/title*.png /tmp/ 2>/dev/null; fail "the title differs from the Linux golden frame (/tmp/title.diff.png)"; }
[ "$(grep -c 'No audio device' "$QV_DIR/stderr.txt")" -eq 1 ] || fail "the missing sound device was not said once"
# P starts play paused, the level in view: the world's drawing against its golden frame.
qv_key p
"$linux/tests/frame_grab" "$QV_WID" "$QV_DIR/paused.png" --settle || fail "no paused frame at rest"
"$linux/tests/frame_diff" "$QV_SOURCE/tests/golden/paused.png" "$QV_DIR/paused.png" "$QV_DIR/paused.diff.png" ||
    { cp "$QV_DIR"/paused*.png /tmp/ 2>/dev/null; fail "paused play differs from the Linux golden frame (/tmp/paused.diff.png)"; }
qv_key Escape  # on the pause screen: ends play
qv_expect_exit 1

echo "== a level played to its end by a replay the Linux checker proved"
# A course without enemies (the route search leaves them out): a spike pit and a wall of
# one tile to jump, the flag beyond.
python3 - "$QV_DIR/Course.lvl" <<'PY'
import struct, sys
tiles = bytearray([255]) * (256 * 64)
for column in range(0, 50):
    tiles[column + 256 * 51] = 2 if 16 <= column <= 17 else 0
tiles[28 + 256 * 50] = 1
for row in range(46, 51):
    tiles[40 + 256 * row] = 3
open(sys.argv[1], "wb").write(bytes(tiles) + struct.pack("<ffi", 128.0, 800.0, 0))
PY
"$linux/tools/check_level" --route-replay "$QV_DIR/course.qvr" "$QV_DIR/Course.lvl" >"$QV_DIR/route.txt" 2>&1 ||
    fail "check_level proved no route: $(tail -n 3 "$QV_DIR/route.txt")"
headless=$("$linux/tools/check_level" --replay "$QV_DIR/course.qvr" "$QV_DIR/Course.lvl" | sed -n 's/^replay: //p')
qv_start --replay course.qvr Course.lvl
qv_window
qv_wait_output "^replay: "
qv_expect_exit 1
shown=$(sed -n 's/^replay: //p' "$QV_OUT" | tr -d '\r')
[ "$shown" = "$headless" ] || fail "the Windows game ended the replay \"$shown\", the Linux checker \"$headless\""
case $shown in won*) ;; *) fail "the replay did not win: $shown" ;; esac

# The shipped level, Hatmen and clouds included, stepped headless by the Windows checker:
# the same end, step and hit points as on Linux.
"$linux/tools/check_level" --route-replay "$QV_DIR/level.qvr" "$QV_DIR/Level.lvl" >"$QV_DIR/route.txt" 2>&1 ||
    fail "check_level proved no route on Level.lvl: $(tail -n 3 "$QV_DIR/route.txt")"
on_linux=$("$linux/tools/check_level" --replay "$QV_DIR/level.qvr" "$QV_DIR/Level.lvl")
on_windows=$(cd "$QV_DIR" && wine "$QV_CHECK_LEVEL" --replay level.qvr Level.lvl | tr -d '\r')
[ "$on_windows" = "$on_linux" ] || fail "the shipped level's replay: \"$on_windows\" on Windows, \"$on_linux\" on Linux"

# The same edits in the Linux game and in the Windows game, saved with Ctrl+S.
move() { xdotool mousemove --window "$QV_WID" "$1" "$2"; sleep 0.05; }
drag() { # x0 y0 x1 y1
    move "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    move "$3" "$4"
    sleep 0.3  # an update sees the last position before the release
    xdotool mouseup 1
    sleep 0.1
}
edit_and_save() { # the game already started in QV_DIR
    qv_window
    qv_key p  # play, paused: nothing moves before the editor freezes it
    qv_key d
    qv_key 2
    drag 100 110 230 110  # a Wall stroke
    move 170 150
    qv_key h
    qv_key_file write ctrl+s
}

echo "== the editor's save against the Linux game's"
cp "$QV_DIR/Level.lvl" "$QV_DIR/Shipped.lvl"
linux_dir=$(mktemp -d /tmp/qv-linux-XXXXXX)
cp -r "$QV_ASSETS"/. "$linux_dir"/
(cd "$linux_dir" && exec "$linux/quelvarde" >"$linux_dir/stdout.txt" 2>&1) &
windows_dir=$QV_DIR windows_pid=$QV_PID
QV_PID=$!
QV_DIR=$linux_dir
edit_and_save
kill -9 "$QV_PID" 2>/dev/null; wait "$QV_PID" 2>/dev/null || true
QV_DIR=$windows_dir
qv_start
edit_and_save
cmp -s "$linux_dir/Level.lvl" "$QV_DIR/Level.lvl" || fail "the Windows save differs from the Linux one"
cmp -s "$QV_DIR/Shipped.lvl" "$QV_DIR/Level.lvl" && fail "the save wrote nothing new"
rm -rf "$linux_dir"
[ -z "$(find "$QV_DIR" -name '.Level.lvl.*')" ] || fail "a temporary file was left beside the level"

echo "== a region through the Windows clipboard"
qv_key e
drag 100 100 228 164
qv_key ctrl+c
qv_wait_output "^Setting clipboard to: Quelvarde level region 1"
peer get >"$QV_DIR/clipboard.txt" || fail "the clipboard peer could not read the clipboard"
head -n 1 "$QV_DIR/clipboard.txt" | tr -d '\r' | grep -qx "Quelvarde level region 1" ||
    fail "the Windows clipboard does not hold the region: $(head -c 80 "$QV_DIR/clipboard.txt")"
# Another program's region, with Windows line ends: three Spike cells.
printf 'Quelvarde level region 1\r\nsize 3 1\r\n^^^\r\nend\r\n' >"$QV_DIR/theirs.txt"
peer set theirs.txt || fail "the clipboard peer could not write the clipboard"
qv_key ctrl+v
drag 420 300 420 300
qv_key_file write ctrl+s
python3 - "$QV_DIR/Level.lvl" <<'PY' || fail "the region from the other program was not pasted"
import sys
tiles = open(sys.argv[1], "rb").read()[:256 * 64]
row = [tiles[r * 256:(r + 1) * 256] for r in range(64)]
assert any(b"\x02\x02\x02" in r for r in row), "no three Spike cells in a row"
PY

echo "== a save over a read-only level"
cp "$QV_DIR/Level.lvl" "$QV_DIR/Before.lvl"
chmod a-w "$QV_DIR/Level.lvl"
qv_key b
qv_key 2
drag 100 250 300 250
qv_key ctrl+s
sleep 1
grep -q "Could not save Level.lvl" "$QV_DIR/stderr.txt" || fail "no word of the refused save"
cmp -s "$QV_DIR/Before.lvl" "$QV_DIR/Level.lvl" || fail "the read-only level changed"
chmod u+w "$QV_DIR/Level.lvl"
qv_key_file write ctrl+s
cmp -s "$QV_DIR/Before.lvl" "$QV_DIR/Level.lvl" && fail "the save after the refusal wrote nothing"
qv_stop

echo "== a save to a full disk"
# A small file system of its own (root only; otherwise this part is left out, and said).
full=$(mktemp -d /tmp/qv-full-XXXXXX)
if mount -t tmpfs -o size=40k tmpfs "$full" 2>/dev/null; then
    trap 'qv_cleanup; umount "$full" 2>/dev/null || true; rmdir "$full" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
    cp "$QV_DIR/Level.lvl" "$full/Full.lvl"
    head -c 12000 /dev/zero >"$full/filler"  # leaves less room than a second level takes
    cp "$full/Full.lvl" "$QV_DIR/Full.before"
    qv_start "Z:$full/Full.lvl"
    qv_window
    qv_key d
    qv_key 2
    drag 100 300 300 300
    qv_key ctrl+s
    for _ in $(seq 50); do grep -q "Could not save" "$QV_DIR/stderr.txt" && break; sleep 0.1; done
    grep -q "Could not save .*Full.lvl: No space left on device" "$QV_DIR/stderr.txt" ||
        fail "no word of the full disk: $(grep -v '^ALSA' "$QV_DIR/stderr.txt" | tail -n 2)"
    cmp -s "$QV_DIR/Full.before" "$full/Full.lvl" || fail "the level on the full disk changed"
    [ "$(ls -A "$full" | wc -l)" -eq 2 ] || fail "a temporary file was left on the full disk"
    qv_stop
    umount "$full"
else
    echo "(not root: the full disk is not tried)"
fi
rmdir "$full" 2>/dev/null || true

echo "== start-up failures"
mv "$QV_DIR/Frag.shader" "$QV_DIR/Frag.away"
status=0
(cd "$QV_DIR" && wine "$exe" >/dev/null 2>"$QV_DIR/stderr.txt") || status=$?
[ $status -eq 54 ] || fail "a missing shader ended with $status, not 310 (54 in eight bits)"
grep -q 'Frag.shader' "$QV_DIR/stderr.txt" || fail "the missing shader is not named"
mv "$QV_DIR/Frag.away" "$QV_DIR/Frag.shader"
status=0
(cd "$QV_DIR" && DISPLAY= wine "$exe" >/dev/null 2>"$QV_DIR/stderr.txt") || status=$?
[ $status -eq 69 ] || fail "no desktop ended with $status, not 69"
grep -q 'No desktop to open a window on' "$QV_DIR/stderr.txt" || fail "no word of the missing desktop"

echo "== sound through Wine's driver"
# ALSA's file plugin stands in for a sound card: what Wine plays goes to capture.raw
# (16-bit stereo at the rate Wine asks), and to nothing else.
home=$(mktemp -d /tmp/qv-alsa-XXXXXX)
printf 'pcm.!default { type file; slave.pcm "null"; file "%s/capture.raw"; format "raw" }\n' "$home" \
    >"$home/.asoundrc"
qv_start_sound() { (cd "$QV_DIR" && HOME=$home exec wine "$exe" >"$QV_OUT" 2>"$QV_DIR/stderr.txt") & QV_PID=$!; }
qv_start_sound
qv_window
sleep 2
qv_stop
grep -q 'No audio device' "$QV_DIR/stderr.txt" && fail "no sound device, though ALSA offers one"
python3 - "$home/capture.raw" <<'PY' || fail "the title's music was not heard"
import array, math, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
rms = math.sqrt(sum(s * s for s in samples) / max(1, len(samples))) / 32768
print(f"captured {len(samples) // 2} frames, rms {rms:.4f}")
assert len(samples) > 20000 and rms > 0.01
PY
rm -rf "$home"
echo "wine e2e passed"
