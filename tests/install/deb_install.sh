#!/usr/bin/env bash
# The Debian package as a player gets it: built from this build, unpacked into a temporary
# root (no system install), and started through its launcher with a temporary per-user data
# directory. Checks the package's fields and files, that the first start fills the per-user
# directory, and that a later start keeps the player's levels but brings back the game's own
# files and a level it did not have. QV_BUILD and QV_VERSION come from CTest, DISPLAY from scripts/test.
. "$(dirname "$0")/../e2e/lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)

QV_DIR=$(mktemp -d /tmp/qv-deb-XXXXXX)
QV_OUT="$QV_DIR/stdout.txt"
trap 'qv_cleanup' EXIT
export HOME="$QV_DIR/home"  # nothing of this test may land in the real home
mkdir -p "$HOME"

deb=$("$src/scripts/package" "$QV_BUILD" | tail -n 1)
[ -f "$deb" ] || fail "scripts/package made no package: $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quelvarde ] || fail "package name $(field Package)"
[ "$(field Version)" = "$QV_VERSION" ] || fail "version $(field Version), project says $QV_VERSION"
[ -n "$(field Description)" ] || fail "no description"
# Every library the binary links must come from a package it depends on.
depends=$(field Depends | tr ',|' '\n' | awk '{ print $1 }')
arch=$(dpkg --print-architecture)
for lib in $(objdump -p "$QV_BUILD/quelvarde" | awk '$1 == "NEEDED" { print $2 }'); do
    owner=$(dpkg -S "*/$lib" 2>/dev/null | grep "^[^:]*:$arch: " | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no package owns $lib"
    grep -qxF "$owner" <<<"$depends" || fail "$lib comes from $owner, which is not in Depends"
done

root="$QV_DIR/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
[ -x "$usr/bin/quelvarde" ] || fail "no launcher"
[ -x "$usr/lib/quelvarde/quelvarde" ] || fail "no game binary"
desktop-file-validate "$usr/share/applications/quelvarde.desktop" || fail "desktop entry"
for size in 32 64 128; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/quelvarde.png"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*2^24+$2*2^16+$3*2^8+$4, $5*2^24+$6*2^16+$7*2^8+$8 }')
    [ "$w $h" = "$size $size" ] || fail "icon for $size is $w x $h"
done
for file in "$src"/assets/*; do
    cmp -s "$file" "$usr/share/quelvarde/$(basename "$file")" || fail "data file $(basename "$file") not installed"
done

# First start: the per-user directory is made and filled; the window has its icon and the
# output starts with the context lines as always; Escape on the title ends with status 0.
export XDG_DATA_HOME="$QV_DIR/data"
user="$XDG_DATA_HOME/quelvarde"
QV_BIN="$usr/bin/quelvarde"
qv_start
qv_window
head -n 1 "$QV_OUT" | grep -q '^depth bits:' || fail "output does not start with the context: $(head -n 1 "$QV_OUT")"
icon=$(xprop -id "$QV_WID" _NET_WM_ICON)
grep -q "Icon (64 x 64)" <<<"$icon" || fail "window has no 64 x 64 icon: ${icon:0:80}"
qv_key Escape
qv_expect_exit 0
for file in "$usr"/share/quelvarde/*; do
    cmp -s "$file" "$user/$(basename "$file")" || fail "$(basename "$file") not in the per-user directory"
done

# Between starts the player saves two levels, a game file is damaged and another lost, and
# an update ships a level more and a changed one.
shipped="$usr/share/quelvarde"
[ -f "$shipped/Level2.lvl" ] || cp "$shipped/Level.lvl" "$shipped/Level2.lvl"
cp "$shipped/Level2.lvl" "$user/Level2.lvl"
for level in Level.lvl Level2.lvl; do
    printf '\001' | dd of="$user/$level" bs=1 seek=100 conv=notrunc status=none
    cp "$user/$level" "$QV_DIR/saved-$level"
    cmp -s "$QV_DIR/saved-$level" "$shipped/$level" && fail "$level did not change"
done
cp "$shipped/Level.lvl" "$shipped/Castle.lvl"
: >"$user/Vert.shader"
rm "$user/Font.txt"
qv_start
qv_window
qv_key Escape
qv_expect_exit 0
for level in Level.lvl Level2.lvl; do
    cmp -s "$QV_DIR/saved-$level" "$user/$level" || fail "the saved $level was overwritten"
done
cmp -s "$shipped/Castle.lvl" "$user/Castle.lvl" || fail "the new level Castle.lvl was not copied"
cmp -s "$usr/share/quelvarde/Vert.shader" "$user/Vert.shader" || fail "damaged Vert.shader not renewed"
[ -f "$user/Font.txt" ] || fail "lost Font.txt not copied again"

# Started through a symbolic link with a relative XDG_DATA_HOME, which does not count: the
# default ~/.local/share. The launcher plays on: quitting play from the pause screen shows
# the title again, whose Escape ends the game.
export XDG_DATA_HOME=relative
mkdir -p "$HOME/bin"
ln -s "$usr/bin/quelvarde" "$HOME/bin/quelvarde"
QV_BIN="$HOME/bin/quelvarde"
qv_start
qv_window
[ -f "$HOME/.local/share/quelvarde/Level.lvl" ] || fail "no per-user directory under ~/.local/share"
[ -e "$QV_DIR/relative" ] && fail "a relative XDG_DATA_HOME was used"
qv_key Return Escape Escape  # play, pause, back to the title
qv_expect_running 1
qv_key Escape
qv_expect_exit 0
# The game's own exit status comes through (66: a level it cannot read).
status=0
"$QV_BIN" Missing.lvl >/dev/null 2>&1 || status=$?
[ $status -eq 66 ] || fail "a level that cannot be read ended with $status through the launcher"
echo "deb install passed"
