#!/usr/bin/env python3
"""Rewrites a level map the way a designer's Tiled session might leave it.

    remix.py IN.tmx OUT.tmx [--encoding csv|base64|xml] [--compression zlib|gzip]
                            [--flip N] [--decor] [--class] [--untyped]

--encoding/--compression  store the "tiles" layer so (Tiled keeps a map's encoding when it
                          re-saves it)
--flip N                  sets a flip flag on every Nth non-empty cell of "tiles"
--decor                   adds a decorative tile layer before "tiles" and an object group of
                          notes after "entities"
--class                   names object types with "class", as newer Tiled writes them
--untyped                 moves each object's type into its name
"""
import argparse
import base64
import gzip
import xml.etree.ElementTree as ET
import zlib

FLIPS = (0x80000000, 0x40000000, 0x20000000)


def read_gids(data):
    if data.get("encoding") == "csv":
        return [int(v) for v in data.text.replace("\n", "").split(",") if v.strip()]
    raw = base64.b64decode(data.text.strip())
    if data.get("compression") == "zlib":
        raw = zlib.decompress(raw)
    elif data.get("compression") == "gzip":
        raw = gzip.decompress(raw)
    return [int.from_bytes(raw[i:i + 4], "little") for i in range(0, len(raw), 4)]


def write_gids(data, gids, encoding, compression):
    for key in ("encoding", "compression"):
        data.attrib.pop(key, None)
    for child in list(data):
        data.remove(child)
    if encoding == "csv":
        data.set("encoding", "csv")
        data.text = "\n" + ",\n".join(",".join(map(str, gids[r * 256:(r + 1) * 256])) for r in range(64)) + "\n"
    elif encoding == "xml":
        data.text = None
        for gid in gids:
            ET.SubElement(data, "tile", {"gid": str(gid)} if gid else {})
    else:
        raw = b"".join(g.to_bytes(4, "little") for g in gids)
        if compression == "zlib":
            raw = zlib.compress(raw)
        elif compression == "gzip":
            raw = gzip.compress(raw)
        data.set("encoding", "base64")
        if compression:
            data.set("compression", compression)
        data.text = "\n   " + base64.b64encode(raw).decode() + "\n  "


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("src")
    parser.add_argument("dst")
    parser.add_argument("--encoding", default="csv", choices=["csv", "base64", "xml"])
    parser.add_argument("--compression", choices=["zlib", "gzip"])
    parser.add_argument("--flip", type=int, default=0)
    parser.add_argument("--decor", action="store_true")
    parser.add_argument("--class", dest="use_class", action="store_true")
    parser.add_argument("--untyped", action="store_true")
    args = parser.parse_args()

    tree = ET.parse(args.src)
    root = tree.getroot()
    layer = next(l for l in root.iter("layer") if l.get("name") == "tiles")
    data = layer.find("data")
    gids = read_gids(data)
    if args.flip:
        placed = [i for i, g in enumerate(gids) if g]
        for n, i in enumerate(placed[::args.flip]):
            gids[i] |= FLIPS[n % len(FLIPS)]
    write_gids(data, gids, args.encoding, args.compression)

    for obj in root.iter("object"):
        kind = obj.attrib.pop("type", None) or obj.attrib.pop("class", None)
        if args.untyped:
            obj.set("name", kind)
        else:
            obj.set("class" if args.use_class else "type", kind)

    if args.decor:
        ids = iter(range(int(root.get("nextlayerid")), 10**6))
        decor = ET.Element("layer", {"id": str(next(ids)), "name": "decor", "width": "256", "height": "64",
                                     "opacity": "0.5"})
        decor_gids = [(i % 4) + 1 if i % 97 == 0 else 0 for i in range(256 * 64)]
        write_gids(ET.SubElement(decor, "data"), decor_gids, args.encoding, args.compression)
        root.insert(list(root).index(layer), decor)
        notes = ET.SubElement(root, "objectgroup", {"id": str(next(ids)), "name": "notes"})
        ET.SubElement(notes, "object", {"id": "9000", "name": "check the jump", "x": "300", "y": "600",
                                        "width": "64", "height": "32"})
        root.set("nextlayerid", str(next(ids)))
        root.set("nextobjectid", "9001")
    tree.write(args.dst, encoding="UTF-8", xml_declaration=True)


if __name__ == "__main__":
    main()
