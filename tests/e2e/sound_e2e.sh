#!/usr/bin/env bash
# The real game heard through OpenAL Soft's wave writer, which records what it would play
# (in real time) to a file: the menu music on the title, M silencing everything and
# bringing it back, a jump heard within 150 ms of its key, and both volumes at 0 silent
# from then on through play.
. "$(dirname "$0")/lib.sh"
qv_workdir
cap=$QV_DIR/capture.wav
printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$cap" >"$QV_DIR/alsoft.conf"
export ALSOFT_CONF=$QV_DIR/alsoft.conf ALSOFT_DRIVERS=wave
# The effects and music peak near -2 and -6 dB; the writer's silence is exact zeros.
heard=0.01
silent=0.0001
factor=${QV_E2E_TIME_FACTOR:-1}

probe() { "$QV_WAVE_PROBE" "$cap" "$@"; }
now() { probe length; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# --- Run 1: music, mute, jump -----------------------------------------------------------
qv_start
qv_window
sleep 1
t=$(now)
level=$(probe rms "$(awk -v t="$t" 'BEGIN { print t - 1 }')" "$t")
above "$level" $heard || fail "no menu music on the title (RMS $level)"
echo "title music RMS $level"

# Key times are taken as the key has been sent: the capture's length then. Starting xdotool
# takes longer than the game's answer on a busy machine, so that is the start that counts.
xdotool key --window "$QV_WID" m
t=$(now)
sleep 0.6
quiet=$(probe quiet "$t" $silent)
delay=$(awk -v q="$quiet" -v t="$t" 'BEGIN { print q - t }')
above "$delay" "$(awk -v f="$factor" 'BEGIN { print 0.15 * f }')" && fail "still heard $delay s after M"
echo "silent $delay s after M"
qv_key m
sleep 0.6
t=$(now)
level=$(probe rms "$(awk -v t="$t" 'BEGIN { print t - 0.3 }')" "$t")
above "$level" $heard || fail "M again did not bring the music back (RMS $level)"

# Music off in the settings, then play: the jump stands alone.
qv_key o
# The highlight down to the music's row (Rebind, Back, the sound's two, then the music's).
for _ in $(seq 5); do xdotool key --window "$QV_WID" Down; sleep 0.05; done
for _ in $(seq 10); do xdotool key --window "$QV_WID" Left; sleep 0.05; done
qv_key b
qv_key Return
sleep 1.5
before=$(now)
quiet=$(probe rms "$(awk -v t="$before" 'BEGIN { print t - 0.3 }')" "$before")
# Held a moment: play reads the held keys once a step.
xdotool keydown --window "$QV_WID" space
t=$(now)
sleep 0.3
xdotool keyup --window "$QV_WID" space
sleep 0.3
onset=$(probe onset "$before" $heard)
delay=$(awk -v o="$onset" -v t="$t" 'BEGIN { print o - t }')
above "$quiet" $heard && fail "not quiet before the jump (RMS $quiet)"
above "$onset" 0 || fail "no jump heard"
above "$delay" "$(awk -v f="$factor" 'BEGIN { print 0.15 * f }')" && fail "jump heard $delay s after its key"
echo "jump heard $delay s after its key was sent (negative: while xdotool still ran)"
qv_key Escape
qv_key Escape
qv_expect_exit 1

# --- Run 2: both volumes at 0 -------------------------------------------------------------
rm -f "$cap"
qv_start
qv_window
qv_key o
# Left alone turns the sound down; on the music's row, the music.
for _ in $(seq 10); do xdotool key --window "$QV_WID" Left; sleep 0.05; done
for _ in $(seq 5); do xdotool key --window "$QV_WID" Down; sleep 0.05; done
for _ in $(seq 10); do xdotool key --window "$QV_WID" Left; sleep 0.05; done
sleep 0.3
t=$(now)
qv_key b
qv_key Return
sleep 0.5
for key in space p p o space o Escape; do qv_key $key; done
sleep 0.3
level=$(probe rms "$t" end)
above "$level" $silent && fail "heard with both volumes at 0 (RMS $level)"
echo "volumes at 0: RMS $level over $(awk -v a="$(now)" -v t="$t" 'BEGIN { print a - t }') s"
qv_key Escape
qv_expect_exit 1
echo "sound e2e passed"
