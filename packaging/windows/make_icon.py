#!/usr/bin/env python3
"""Packs the game's icons (assets/Icon32.png, Icon64.png, Icon128.png) into the Windows icon
quelvarde.ico beside this file: an ICO whose images are the PNGs as they are."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
assets = os.path.join(here, "..", "..", "assets")
images = [open(os.path.join(assets, f"Icon{size}.png"), "rb").read() for size in (32, 64, 128)]
sizes = (32, 64, 128)
header = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
entries = b""
for size, data in zip(sizes, images):
    entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
with open(os.path.join(here, "quelvarde.ico"), "wb") as out:
    out.write(header + entries + b"".join(images))
