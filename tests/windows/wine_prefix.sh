#!/usr/bin/env bash
# start: makes the Wine prefix when it is new (some 15 s) or brings it up to date, then waits
# for its wineserver to end, so that each test starts one of its own on its own display.
# stop: waits for the last test's wineserver to end. WINEPREFIX names the prefix.
set -euo pipefail
case ${1:-start} in
  start) wineboot -i >/dev/null 2>&1 ;;
  stop) ;;
esac
wineserver -w
