#!/usr/bin/env bash
# Every data file the game reads, spoiled in every way a careless user or a broken disk
# would: each row runs the real binary on a fresh copy of the assets with one file spoiled
# and checks what must happen. Never a crash, a hang or a sanitizer report; no file
# created or changed that was not saved on purpose.
#
# Outcomes:  54 / 55 / 66 / 67  the process ends by itself with that status (310 and 311
#                          arrive in eight bits); stderr names the file
#            play67        the title runs; Return (play loads the sheets) ends with 67
#            title         the title screen runs; closing the window ends with 0
#            play          Return plays, Escape pauses, Escape ends with 1
#            save          play, D for the editor, S saves, Escape twice ends with 1
#            pick          the title runs; Right chooses the next level offered, Return plays
#                          it, Escape twice ends with 1; stderr says why a level file spoiled
#                          is not offered
#            refused       the title runs and says on stderr why the recovery file spoiled is
#                          not offered; R restores nothing; closing the window ends with 0
# QV_ROWS, a regular expression, runs only the rows whose "file fault" matches it.
# QV_SHARD=K/N runs only every Nth row from the Kth (0-based), so CTest can run the table as
# N tests side by side.
# Rows marked "nobody" run as an unprivileged user, since root reads and writes anything.
# The replay rows start the game as "quelvarde --replay run.qvr" (row_args), with a replay
# of the shipped level made here as the file to spoil.
. "$(dirname "$0")/lib.sh"

scratch=$(mktemp -d /tmp/qv-badfiles-XXXXXX)
chmod 755 "$scratch"
trap '[ -n "${QV_PID:-}" ] && kill -9 "$QV_PID" 2>/dev/null; rm -rf "$scratch"' EXIT

# Shared once: 100 MB of text (comment lines, so no byte is zero) and 100 MB of zeros
# (sparse), hard-linked into the rows that need them; 4 KiB of fixed random bytes.
{ yes '// the quick brown fox jumps over the lazy dog 0123456789' || true; } | head -c 100M >"$scratch/big-text"
truncate -s 100M "$scratch/big-zero"
python3 -c 'import random, sys; random.seed(7); sys.stdout.buffer.write(bytes(random.randrange(256) for _ in range(4096)))' >"$scratch/random"
# Two seconds of standing still on the shipped level: the header (magic, version, the FNV-1a
# 64 hash of the level as the level file writes it, step length, steps, runs), one run.
python3 - "$QV_ASSETS/Level.lvl" "$scratch/run.qvr" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
count = struct.unpack_from("<i", data, 16392)[0]
records = max(0, min(count, (len(data) - 16396) // 12))
level = data[:16392] + struct.pack("<i", records) + data[16396:16396 + 12 * records]
h = 0xcbf29ce484222325
for byte in level:
    h = ((h ^ byte) * 0x100000001b3) & 0xffffffffffffffff
open(sys.argv[2], "wb").write(b"QVRP" + struct.pack("<iQiii", 1, h, 16666, 120, 1) + bytes([0, 120]))
PY
row_args=()

# Writes to $2 a recovery file of the level at $1: the level's bytes, "QVRC", the level's
# file name with its length, and the CRC-32 of all that.
recovery_of() {
    python3 - "$1" "$2" <<'PY'
import os, struct, sys, zlib
level = open(sys.argv[1], "rb").read()
count = struct.unpack_from("<i", level, 16392)[0]
body = level[:16396 + 12 * count]
name = os.path.basename(sys.argv[1]).encode()
body += b"QVRC" + struct.pack("<i", len(name)) + name
open(sys.argv[2], "wb").write(body + struct.pack("<I", zlib.crc32(body)))
PY
}

nobody_ok=1
if [ "$(id -u)" -ne 0 ]; then
    nobody_ok=0; nobody_why="not root, so cannot switch to nobody (and unreadable files stay unreadable to us)"
elif ! id nobody >/dev/null 2>&1 || ! command -v setpriv >/dev/null; then
    nobody_ok=0; nobody_why="no 'nobody' user or no setpriv"
elif ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$QV_BIN"; then
    nobody_ok=0; nobody_why="nobody cannot run $QV_BIN"
fi

rows=0 skipped=0 seen=0
shard=${QV_SHARD:-0/1}
shard_index=${shard%/*} shard_count=${shard#*/}

# Whether the next row of the table is this shard's.
mine() {
    seen=$((seen + 1))
    [ $(((seen - 1) % shard_count)) -eq "$shard_index" ]
}

# Spoils $2 in $QV_DIR the way $1 says.
spoil() {
    local fault=$1 file=$QV_DIR/$2
    case $fault in
        missing) rm "$file" ;;
        empty) : >"$file" ;;
        cut) head -c $(($(stat -c %s "$file") / 2)) "$file" >"$file.half" && mv "$file.half" "$file" ;;
        random) cp "$scratch/random" "$file" ;;
        huge-text) rm "$file" && ln "$scratch/big-text" "$file" ;;
        huge-zero) rm "$file" && ln "$scratch/big-zero" "$file" ;;
        other-level) printf '\x01' | dd of="$file" bs=1 seek=8 conv=notrunc status=none ;;
        foreign) recovery_of "$QV_DIR/Level2.lvl" "$file" ;; # another level's changes under this name
        version) printf '\x02' | dd of="$file" bs=1 seek=4 conv=notrunc status=none ;;
        overcount) printf '\x79' | dd of="$file" bs=1 seek=29 conv=notrunc status=none ;; # 121 of 120 steps
        directory) rm "$file" && mkdir "$file" ;;
        noread) chmod 000 "$file" ;;
        readonly) chmod 444 "$file" ;;
        glsl-error) printf '#version 330 core\nvoid main() { this is not glsl }\n' >"$file" ;;
        missing-image) sed -i '3s/.*/Nowhere.png/' "$file" ;;
        alone) find "$QV_DIR" -maxdepth 1 -name '*.lvl' ! -name Level.lvl -delete ;;
        outside) rm "$file" && cp "$QV_DIR/Level.lvl" "$scratch/outside.lvl" && ln -s "$scratch/outside.lvl" "$file" ;;
        crowd) for i in $(seq 300); do ln "$QV_DIR/Level.lvl" "$QV_DIR/L$i.lvl"; done
               cp "$QV_DIR/Level.lvl" "$QV_DIR/$(printf 'Caf\351 \303\251t\303\251.lvl')"
               cp "$QV_DIR/Level.lvl" "$QV_DIR/$(printf '%0250d.lvl' 7)" ;;
        absurd) printf '99999999\n-7\n%s\nJane\n1e30\n-1e30\nnan\ninf\nHatman\n-2147483648\n99999999999999999999\n0\n0\nFloor\n0\n0\n16\n16\n' \
                    "$(sed -n 3p "$file")" >"$file" ;;
        *) fail "unknown fault $fault" ;;
    esac
}

# A listing of every file with size, time and mode: anything created, removed or written
# shows up as a difference.
snapshot() { (cd "$QV_DIR" && find . -mindepth 1 -path ./stdout.txt -prune -o -path ./stderr.txt -prune -o -printf '%p %s %T@ %m\n' | sort); }

# row FILE FAULT OUTCOME [nobody]
row() {
    local file=$1 fault=$2 outcome=$3 as=${4:-} name="$1 $2"
    if [ -n "${QV_ROWS:-}" ] && ! [[ $name =~ $QV_ROWS ]]; then return; fi
    mine || return 0
    if [ "$as" = nobody ] && [ $nobody_ok -eq 0 ]; then
        echo "skip: $name ($nobody_why)"
        skipped=$((skipped + 1))
        return
    fi
    rows=$((rows + 1))
    QV_DIR=$(mktemp -d "$scratch/row-XXXXXX")
    chmod 755 "$QV_DIR"
    cp -r "$QV_ASSETS"/. "$QV_DIR"/
    [ "$file" = run.qvr ] && cp "$scratch/run.qvr" "$QV_DIR"/
    QV_OUT=$QV_DIR/stdout.txt
    # A level the chooser is to be shown spoiled, beside the default one.
    [[ $file == *.lvl && ! -e $QV_DIR/$file ]] && cp "$QV_DIR/Level.lvl" "$QV_DIR/$file"
    # Unsaved changes an earlier run left, newer than their level, to be spoiled.
    [[ $file == *.lvl.recover ]] && recovery_of "$QV_DIR/${file%.recover}" "$QV_DIR/$file"
    spoil "$fault" "$file"
    # Spoiled later than its level, as an ending after a save would leave it (a shared huge
    # file is older than the row's copy of the level).
    [[ $file == *.recover && -e $QV_DIR/$file ]] && touch "$QV_DIR/$file"
    local before
    before=$(snapshot)
    # stdout/stderr are opened by this shell, as root, before the switch of user.
    if [ "$as" = nobody ]; then
        (cd "$QV_DIR" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$QV_BIN" "${row_args[@]}" >"$QV_OUT" 2>"$QV_DIR/stderr.txt") &
    else
        (cd "$QV_DIR" && exec "$QV_BIN" "${row_args[@]}" >"$QV_OUT" 2>"$QV_DIR/stderr.txt") &
    fi
    QV_PID=$!
    local levelBefore=""
    case $outcome in
        54 | 55 | 66 | 67)
            qv_expect_exit "$outcome"
            grep -qF "$file" "$QV_DIR/stderr.txt" || fail "$name: stderr does not name $file"
            ;;
        play67)
            qv_window
            qv_key Return
            qv_expect_exit 67
            # The image loader names the image it could not load (for a sheet, the one it names).
            grep -q "Failed to load image" "$QV_DIR/stderr.txt" || fail "$name: no image named on stderr"
            ;;
        title)
            qv_window
            qv_expect_running 0.3
            qv_close
            qv_expect_exit 0
            ;;
        pick)
            qv_window
            qv_key Right
            qv_key Return
            qv_expect_running 0.5
            qv_key Escape
            qv_expect_running 0.3
            qv_key Escape
            qv_expect_exit 1
            case $fault in alone | crowd) ;; *)
                grep -qF "Level \"$file\" not listed" "$QV_DIR/stderr.txt" || fail "$name: stderr does not say $file is not offered"
            esac
            ;;
        refused)
            qv_window
            qv_key r
            qv_expect_running 0.3
            qv_close
            qv_expect_exit 0
            grep -qF "Recovery file \"$file\" refused" "$QV_DIR/stderr.txt" || fail "$name: stderr does not say why $file is refused"
            ;;
        play | save)
            qv_window
            qv_key Return
            qv_expect_running 0.5
            if [ "$outcome" = save ]; then
                levelBefore=$(cat "$QV_DIR/Level.lvl" | md5sum)
                qv_key d
                qv_key s
                qv_expect_running 0.3
            fi
            qv_key Escape
            qv_expect_running 0.3
            qv_key Escape
            qv_expect_exit 1
            ;;
        *) fail "unknown outcome $outcome" ;;
    esac
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|Sanitizer' "$QV_DIR/stderr.txt"; then
        fail "$name: sanitizer report: $(grep -m 3 -E 'Sanitizer|runtime error' "$QV_DIR/stderr.txt")"
    fi
    # The level reader does not report an unreadable level (yet); every other reader does.
    # A replay named on the command line is said as a named level is (no quotes).
    case $file:$fault in Level.lvl:* | run.qvr:*) ;; *:noread | *:missing | *:directory)
        grep -qF "\"$file\"" "$QV_DIR/stderr.txt" || fail "$name: stderr does not name $file"
    esac
    [ "$(snapshot)" = "$before" ] || fail "$name: files changed: $(diff <(echo "$before") <(snapshot) | head -n 6)"
    [ -z "$levelBefore" ] || [ "$(md5sum <"$QV_DIR/Level.lvl")" = "$levelBefore" ] || fail "$name: Level.lvl changed"
    echo "ok: $name -> $outcome"
    chmod -R u+rwX "$QV_DIR" 2>/dev/null || true
    rm -rf "$QV_DIR"
}

# Faults every file gets, then what each file adds.
common=(missing empty cut random huge directory noread)

for shader in Vert.shader Frag.shader Post.shader; do
    for fault in "${common[@]}" glsl-error; do
        case $fault in
            missing | empty | directory) row $shader $fault 54 ;;
            noread) row $shader $fault 54 nobody ;;
            huge) row $shader huge-text 55 ;;
            *) row $shader $fault 55 ;;
        esac
    done
done

# The font is loaded at start-up, the sheets' images when play starts.
for image in Font.png Sprites.png Tiles.png; do
    outcome=67
    [ $image = Font.png ] || outcome=play67
    for fault in "${common[@]}"; do
        case $fault in
            noread) row $image $fault $outcome nobody ;;
            huge) row $image huge-zero $outcome ;;
            *) row $image $fault $outcome ;;
        esac
    done
done

for fault in "${common[@]}"; do
    case $fault in
        noread) row Font.txt $fault title nobody ;;
        huge) row Font.txt huge-text title ;;
        *) row Font.txt $fault title ;;
    esac
done

for sheet in Sprites.sprt Tiles.sprt; do
    for fault in "${common[@]}" absurd; do
        case $fault in
            noread) row $sheet $fault play nobody ;;
            huge) row $sheet huge-text play67 ;; # its third line names no image
            *) row $sheet $fault play ;;
        esac
    done
    row $sheet missing-image play67
done

for fault in "${common[@]}"; do
    case $fault in
        noread) row Level.lvl $fault play nobody ;;
        huge) row Level.lvl huge-zero play ;;
        *) row Level.lvl $fault play ;;
    esac
done
# Saving over a read-only level must fail and leave it as it was.
row Level.lvl readonly save nobody

# A replay named on the command line is refused before any window opens: every common
# fault, a replay of another level (its hash changed), a newer version, and runs that add
# up to more steps than announced.
row_args=(--replay run.qvr)
for fault in "${common[@]}" other-level version overcount; do
    case $fault in
        noread) row run.qvr $fault 66 nobody ;;
        huge) row run.qvr huge-text 66 ;;
        *) row run.qvr $fault 66 ;;
    esac
done
row_args=()
# The chooser offers only levels it can play, and nothing outside the working directory:
# one level besides the default spoiled, or none besides it, or hundreds with names that
# are not UTF-8 or are very long.
row Level.lvl alone pick
for fault in directory noread cut empty outside crowd; do
    case $fault in
        noread) row Level2.lvl $fault pick nobody ;;
        *) row Level2.lvl $fault pick ;;
    esac
done

# Unsaved changes kept from an earlier run: a spoiled recovery file is refused with a line,
# never offered, restored or deleted.
for fault in empty cut random huge directory noread other-level foreign; do
    case $fault in
        noread) row Level.lvl.recover $fault refused nobody ;;
        huge) row Level.lvl.recover huge-text refused ;;
        *) row Level.lvl.recover $fault refused ;;
    esac
done

# Sound: the game runs silently without what it cannot use and names the file. Every
# fault for one effect and for one music loop (the others are read the same way); every
# other sound file missing.
for sound in Jump.wav MenuMusic.ogg; do
    for fault in "${common[@]}"; do
        case $fault in
            noread) row $sound $fault title nobody ;;
            huge) row $sound huge-text title ;;
            *) row $sound $fault title ;;
        esac
    done
done
for sound in "$QV_ASSETS"/*.wav "$QV_ASSETS"/*.ogg; do
    sound=$(basename "$sound")
    case $sound in Jump.wav | MenuMusic.ogg) ;; *) row "$sound" missing title ;; esac
done

# No audio device at all: silent, said once.
if { [ -z "${QV_ROWS:-}" ] || [[ "audio device" =~ $QV_ROWS ]]; } && mine; then
    QV_DIR=$(mktemp -d "$scratch/row-XXXXXX")
    cp -r "$QV_ASSETS"/. "$QV_DIR"/
    QV_OUT=$QV_DIR/stdout.txt
    (cd "$QV_DIR" && ALSOFT_DRIVERS=no-such-driver exec "$QV_BIN" >"$QV_OUT" 2>"$QV_DIR/stderr.txt") &
    QV_PID=$!
    qv_window
    qv_expect_running 0.3
    qv_close
    qv_expect_exit 0
    [ "$(grep -c 'No audio device' "$QV_DIR/stderr.txt")" -eq 1 ] || fail "no audio device: not said once on stderr"
    rows=$((rows + 1))
    echo "ok: no audio device -> title"
fi

echo "bad files e2e passed: $rows rows, $skipped skipped"
