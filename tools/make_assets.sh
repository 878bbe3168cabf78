#!/usr/bin/env bash
# Regenerates the game's data files in assets/ from the sources in tools/:
# Font.png + Font.txt, Sprites.png + Sprites.sprt, Tiles.png + Tiles.sprt,
# the levels (Level.lvl from level/level.txt, LevelN.lvl from level/levelN.txt),
# the sound effects (*.wav) and the two music loops (*.ogg). Then checks every
# level (check_level --all: winnable, not by holding keys, with room for a
# person's timing, harder one after another), draws each into docs/<name>.png,
# and draws a preview of the font next to the compiled tools (path printed at
# the end).
# The tools are CMake targets (option QV_TOOLS, on by default) of the build
# folder $QV_BUILD, by default build/ at the top of the repository; it is
# configured first when it does not exist yet.
set -euo pipefail

tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$tools/.." && pwd)"
assets="$root/assets"
build="${QV_BUILD:-$root/build}"

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake -S "$root" -B "$build" -DQV_TOOLS=ON >/dev/null
cmake --build "$build" --target make_font preview_font make_art make_level check_level make_sounds
bin="$build/tools"

"$bin/make_font" "$tools/font/glyphs.txt" "$assets"
"$bin/make_art" "$tools/art/palette.txt" "$assets" "$tools/art/sprites.txt" "$tools/art/tiles.txt"
for source in "$tools"/level/level*.txt; do
  name=$(basename "$source" .txt)
  "$bin/make_level" "$source" "$assets/Level${name#level}.lvl"
done
"$bin/make_sounds" "$tools/audio/sounds.txt" "$assets"

"$bin/preview_font" "$assets/Font.png" "$assets/Font.txt" "$bin/font_preview.png" \
  "Quelvarde  Play  Settings  Exit" \
  "The quick brown fox jumps over the lazy dog." \
  "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!" \
  "0123456789 !\"#\$%&'()*+,-./:;<=>?@[\\]^_\`{|}~"
"$bin/check_level" --all "$assets" "$root/docs"
echo "previews: $bin/font_preview.png $root/docs/Level*.png"
