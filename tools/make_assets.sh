#!/usr/bin/env bash
# Regenerates the game's data files in assets/ from the sources in tools/:
# Font.png + Font.txt, Sprites.png + Sprites.sprt, Tiles.png + Tiles.sprt and
# Level.lvl. Then checks that the level can be finished and draws previews of
# the font and the level next to the compiled tools (path printed at the end).
# Needs g++ and SFML's graphics library (for PNG output).
set -euo pipefail

tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="$(cd "$tools/../assets" && pwd)"
build="$(mktemp -d /tmp/quelvarde-tools.XXXXXX)"

cxx="${CXX:-g++}"
flags=(-std=c++17 -O2 -Wall -Wextra)
sfml=(-lsfml-graphics -lsfml-system)

"$cxx" "${flags[@]}" "$tools/font/make_font.cpp" -o "$build/make_font" "${sfml[@]}"
"$cxx" "${flags[@]}" "$tools/font/preview_font.cpp" -o "$build/preview_font" "${sfml[@]}"
"$cxx" "${flags[@]}" "$tools/art/make_art.cpp" -o "$build/make_art" "${sfml[@]}"
"$cxx" "${flags[@]}" "$tools/level/make_level.cpp" -o "$build/make_level"
"$cxx" "${flags[@]}" "$tools/level/check_level.cpp" -o "$build/check_level" "${sfml[@]}"

"$build/make_font" "$tools/font/glyphs.txt" "$assets"
"$build/make_art" "$tools/art/palette.txt" "$assets" "$tools/art/sprites.txt" "$tools/art/tiles.txt"
"$build/make_level" "$tools/level/level.txt" "$assets/Level.lvl"

"$build/preview_font" "$assets/Font.png" "$assets/Font.txt" "$build/font_preview.png" \
  "Quelvarde  Play  Settings  Exit" \
  "The quick brown fox jumps over the lazy dog." \
  "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!" \
  "0123456789 !\"#\$%&'()*+,-./:;<=>?@[\\]^_\`{|}~"
"$build/check_level" "$assets/Level.lvl" "$assets" "$build/level_preview.png"
echo "previews: $build/font_preview.png $build/level_preview.png"
