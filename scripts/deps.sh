#!/usr/bin/env bash
# Installs the Debian packages the project needs, or says how to when not root.
# Usage: scripts/deps.sh [run|test|fuzz]
set -euo pipefail
want=(cmake ninja-build g++ pkg-config libsfml-dev libglew-dev libglu1-mesa-dev libglm-dev libx11-dev)
case "${1:-run}" in
  test) want+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool clang libclang-rt-14-dev mesa-utils) ;;
  fuzz) want+=(clang libclang-rt-14-dev) ;;
esac
# The package test reads the window's icon and checks the desktop entry.
[ "${1:-run}" = test ] && want+=(x11-utils desktop-file-utils)
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:"
  echo "  apt-get update && apt-get install -y ${missing[*]}"
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
