#!/usr/bin/env bash
# Installs the Debian packages the project needs, or says how to when not root.
# Usage: scripts/deps.sh [run|test|fuzz|windows]
set -euo pipefail
want=(cmake ninja-build g++ pkg-config libsfml-dev libglew-dev libglu1-mesa-dev libglm-dev libx11-dev libopenal-dev
      libpugixml-dev zlib1g-dev libpng-dev)
case "${1:-run}" in
  test) want+=(libgtest-dev libbenchmark-dev xvfb xauth xdotool clang clang-format libclang-rt-14-dev mesa-utils tiled
                 libvorbis-dev) ;;
  fuzz) want+=(clang libclang-rt-14-dev) ;;
  # The Windows build: cross compilers, dpkg-source for the libraries' source packages, Wine
  # to run it, NSIS for its installer, and X tools for its tests under Xvfb.
  windows) want+=(gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 dpkg-dev wine nsis xvfb xauth xdotool x11-utils) ;;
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
  echo "  apt-get -o DPkg::Lock::Timeout=300 update && apt-get -o DPkg::Lock::Timeout=300 install -y ${missing[*]}"
  exit 1
fi
echo "Installing: ${missing[*]}"
# Another apt run (unattended upgrades, a parallel job) may hold dpkg's or the lists' lock:
# wait for it up to five minutes instead of failing at once.
lock=(-o DPkg::Lock::Timeout=300)
apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq "${missing[@]}" >/dev/null
