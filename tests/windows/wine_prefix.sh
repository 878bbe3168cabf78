#!/usr/bin/env bash
# start: makes the Wine prefix when it is new and keeps a wineserver running for the tests;
# stop: ends that wineserver. WINEPREFIX names the prefix.
set -euo pipefail
case ${1:-start} in
  start)
    wineboot -i >/dev/null 2>&1 || true
    wineserver -p
    wine cmd /c exit 0 >/dev/null 2>&1
    ;;
  stop) wineserver -k || true ;;
esac
