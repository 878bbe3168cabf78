#!/usr/bin/env bash
# The real binary starts, reports its context and size, and closes cleanly; broken data
# files end it with their own statuses.
. "$(dirname "$0")/lib.sh"
qv_workdir

qv_start
qv_window
expected=$'depth bits:24\nstencil bits:8\nantialiasing level:4\nversion:'
head -c ${#expected} "$QV_OUT" | grep -qzF "$expected" || fail "context lines: $(head -n 4 "$QV_OUT")"
sed -n 4p "$QV_OUT" | grep -qE '^version:[0-9]+\.[0-9]+$' || fail "version line"
grep -qx "test" "$QV_OUT" || fail "no 'test' line"
grep -qx "800 640" "$QV_OUT" || fail "no '800 640' line"
qv_close
qv_expect_exit 0

# An empty post shader: 310, which Linux reports in its low eight bits.
: >"$QV_DIR/Post.shader"
qv_start
qv_expect_exit $((310 & 255))
cp "$QV_ASSETS/Post.shader" "$QV_DIR/Post.shader"

rm "$QV_DIR/Font.png"
qv_start
qv_expect_exit 67
echo "startup e2e passed"
