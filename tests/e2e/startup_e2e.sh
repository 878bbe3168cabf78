#!/usr/bin/env bash
# The real binary starts, reports its context and size, and closes cleanly; broken data
# files, a missing display and a context older than OpenGL 3.3 end it with their own
# statuses.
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

# No display to open, or a context too old for the shaders: one line on standard error and
# a status of its own, where SFML would abort or the shaders would fail. Mesa's override
# makes the context report 2.1.
[ -e /tmp/.X11-unix/X987 ] && fail "display :987 exists; the no-server case needs it absent"
while IFS='|' read -r environment want line; do
    status=0
    # shellcheck disable=SC2086 # the environment column is split into its words on purpose
    (cd "$QV_DIR" && env $environment "$QV_BIN" >"$QV_OUT" 2>"$QV_DIR/stderr.txt") || status=$?
    [ "$status" -eq "$want" ] || fail "$environment: exit status $status, expected $want"
    grep -qE "$line" "$QV_DIR/stderr.txt" ||
        fail "$environment: no line '$line' on standard error: $(cat "$QV_DIR/stderr.txt")"
done <<'EOF'
-u DISPLAY|69|^No X display: DISPLAY is not set
DISPLAY=:987|69|^Cannot open the X display ":987"
MESA_GL_VERSION_OVERRIDE=2.1|70|^OpenGL 2\.1 .* is older than the 3\.3 Quelvarde needs
EOF
grep -qx "version:2.1" "$QV_OUT" || fail "the old context's version line"
echo "startup e2e passed"
