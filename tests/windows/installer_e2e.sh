#!/usr/bin/env bash
# The Windows packages under Wine: scripts/package-windows makes the zip and the installer;
# the launcher of an unpacked zip without its data says so; a silent install (/S) puts the
# game, the launcher, the data, the Start-menu entry and the uninstaller in place for this
# user; the installed game starts through its launcher, fills the player's folder and shows
# the title as the Linux game does; the silent uninstall takes away all it installed and
# keeps the player's folder and levels.
# QV_BUILD (the Windows build), QV_SOURCE, QV_LINUX_BUILD and WINEPREFIX from CTest.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib.sh"
linux=${QV_LINUX_BUILD:?QV_LINUX_BUILD names the Linux build}
export WINEDEBUG=${WINEDEBUG:--all}
wineserver -w  # a server bound to another display would hold the windows made here

mapfile -t packages < <("$QV_SOURCE/scripts/package-windows" "$QV_BUILD")
zip=${packages[0]} setup=${packages[1]}
[ -f "$zip" ] && [ -f "$setup" ] || fail "package-windows made no packages"
python3 - "$zip" <<'PY' || fail "the zip lacks what it must hold"
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
top = names[0].split("/")[0]
for want in ("quelvarde.exe", "bin/quelvarde.exe", "README.txt", "data/Level.lvl", "data/Vert.shader"):
    assert f"{top}/{want}" in names, want
PY

# The zip unpacked without its data: the launcher says what is missing and starts nothing.
unpacked=$(mktemp -d /tmp/qv-zip-XXXXXX)
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$unpacked"
rm -rf "$unpacked"/*/data
status=0
wine "$unpacked"/*/quelvarde.exe >/dev/null 2>"$unpacked/stderr.txt" || status=$?
grep -q "the game is not installed next to this launcher" "$unpacked/stderr.txt" ||
    fail "the launcher without its data said: $(head -c 200 "$unpacked/stderr.txt")"
[ $status -eq 1 ] || fail "the launcher without its data ended with $status"
rm -rf "$unpacked"

folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')"; }
local_app=$(folder LOCALAPPDATA)
menu=$(folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs/Quelvarde
install=$local_app/Programs/Quelvarde
player=$local_app/Quelvarde
rm -rf "$install" "$player" "$menu"  # what an earlier run of this test left in the prefix

wine "$setup" /S || fail "the silent install failed"
for file in quelvarde.exe bin/quelvarde.exe data/Level.lvl data/Font.png README.txt Uninstall.exe; do
    [ -f "$install/$file" ] || fail "not installed: $file"
done
[ -f "$menu/Quelvarde.lnk" ] || fail "no Start-menu entry"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quelvarde' >/dev/null 2>&1 ||
    fail "not listed among the installed programs"

# The installed game, started as the Start-menu entry starts it.
QV_DIR=$(mktemp -d /tmp/qv-install-XXXXXX)
QV_OUT=$QV_DIR/stdout.txt
trap 'rm -rf "$QV_DIR"' EXIT
xdotool mousemove 1270 1010
(cd "$QV_DIR" && exec wine "$install/quelvarde.exe" >"$QV_OUT" 2>"$QV_DIR/stderr.txt") &
QV_PID=$!
QV_WID=""
for _ in $(seq 300); do
    QV_WID=$(xdotool search --onlyvisible --name '^Quelvarde$' 2>/dev/null | head -n 1 || true)
    [ -n "$QV_WID" ] && break
    kill -0 "$QV_PID" 2>/dev/null || fail "the installed game ended before its window appeared"
    sleep 0.1
done
[ -n "$QV_WID" ] || fail "the installed game shows no window"
qv_wait_output "^800 640"
"$linux/tests/frame_grab" "$QV_WID" "$QV_DIR/title.png" --settle || fail "no title frame at rest"
"$linux/tests/frame_diff" "$QV_SOURCE/tests/golden/title.png" "$QV_DIR/title.png" "$QV_DIR/diff.png" ||
    fail "the installed game's title differs from the golden frame"
xdotool key --window "$QV_WID" Escape
status=0
wait "$QV_PID" || status=$?
[ $status -eq 0 ] || fail "the installed game ended with $status after Escape on the title"
for file in Level.lvl Vert.shader Font.txt; do
    cmp -s "$install/data/$file" "$player/$file" || fail "the player's folder lacks $file"
done

# The player's work, which the uninstaller must leave alone.
printf 'mine' >"$player/Mine.lvl"
printf 'edited' >"$player/Level.lvl"
wine "$install/Uninstall.exe" /S || fail "the silent uninstall failed"
wineserver -w  # the uninstaller runs on from a copy of itself
[ ! -e "$install" ] || fail "the uninstaller left: $(cd "$install" && find . | head -n 5 | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "the Start-menu entry is still there"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quelvarde' >/dev/null 2>&1 &&
    fail "still listed among the installed programs"
[ "$(cat "$player/Mine.lvl")" = mine ] && [ "$(cat "$player/Level.lvl")" = edited ] ||
    fail "the uninstaller touched the player's levels"
echo "installer e2e passed"
