#!/usr/bin/env bash
# Renders every golden screen and compares each with tests/golden/<screen>.png at tolerance 0.
# The frames seen, and a diff image for each screen that differs, are left in $QV_GOLDEN_OUT.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${QV_GOLDEN_OUT:?QV_GOLDEN_OUT names where the frames seen go}
rm -rf "$out"
mkdir -p "$out"
bash "$here/capture.sh" "$out"

status=0
for expected in "$here"/*.png; do
    name=$(basename "$expected" .png)
    result=0
    "$QV_FRAME_DIFF" "$expected" "$out/$name.png" "$out/$name.diff.png" || result=$?
    case $result in
        0) ;;
        1) echo "FAIL: $name differs from tests/golden/$name.png; diff in $out/$name.diff.png"; status=1 ;;
        *) echo "FAIL: $name: cannot read $expected or $out/$name.png"; status=1 ;;
    esac
done
for actual in "$out"/*.png; do
    case $actual in *.diff.png) continue ;; esac
    name=$(basename "$actual" .png)
    [ -f "$here/$name.png" ] || { echo "FAIL: no golden frame for $name (scripts/golden --update makes it)"; status=1; }
done

# The hover frame must show the hover: otherwise the comparison proves nothing about it.
if "$QV_FRAME_DIFF" "$here/title.png" "$here/title_hover_play.png" "$out/hover.diff.png" >/dev/null; then
    echo "FAIL: the golden title frames with and without the mouse over \"Play\" are the same"
    status=1
fi
[ $status -eq 0 ] && echo "golden frames match"
exit $status
