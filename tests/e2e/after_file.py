#!/usr/bin/env python3
"""Runs a command, then waits until a file has been closed after reading or after writing.

    after_file.py read|write FILE SECONDS COMMAND...

The game's load and save keys print nothing; the file being closed is their effect. The
watch is on the file's directory and starts before the command, so a quick game is not
missed and a save that replaces the file is seen too. "read" takes any close of the file
(or a file moved into its name), "write" only a close after writing or a move. Exits 0 on
the effect, 1 when SECONDS pass without it, 2 when the command or the watch fails.
"""
import ctypes
import os
import select
import struct
import subprocess
import sys
import time

IN_CLOSE_WRITE, IN_CLOSE_NOWRITE, IN_MOVED_TO = 0x08, 0x10, 0x80


def main():
    what, path, seconds, command = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4:]
    wanted = IN_CLOSE_WRITE | IN_MOVED_TO
    if what == "read":
        wanted |= IN_CLOSE_NOWRITE
    folder, name = os.path.split(os.path.abspath(path))
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(os.O_CLOEXEC)
    if fd < 0 or libc.inotify_add_watch(fd, os.fsencode(folder), wanted) < 0:
        print("inotify:", os.strerror(ctypes.get_errno()), file=sys.stderr)
        return 2
    if subprocess.run(command).returncode != 0:
        return 2
    deadline = time.monotonic() + seconds
    while (left := deadline - time.monotonic()) > 0:
        if not select.select([fd], [], [], left)[0]:
            break
        data = os.read(fd, 65536)
        at = 0
        while at < len(data):
            _, mask, _, length = struct.unpack_from("iIII", data, at)
            event_name = data[at + 16:at + 16 + length].rstrip(b"\0").decode(errors="replace")
            at += 16 + length
            if mask & wanted and event_name == name:
                return 0
    return 1


sys.exit(main())
