# Sourced: starts Xvfb on a free display when none is set, and stops it on exit.
# -noreset: otherwise the server resets whenever its last client leaves, and a test that
# connects during the reset fails to open the display.
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    QV_XVFB_PID=$!
    export DISPLAY=":$n"
    trap 'kill $QV_XVFB_PID 2>/dev/null || true' EXIT
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    break
  done
fi
