#!/usr/bin/env python3
"""Writes the placeholder pictures of the render tests and the demo (two
floor tiles and an item), so they can be remade exactly. Standard library
only."""
import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def write_png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(bytes(pixel(x, y)))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def tile(base, edge):
    def pixel(x, y):
        border = min(x, y, 63 - x, 63 - y)
        c = edge if border < 2 else base
        shade = 1.0 - 0.05 * ((x * 7 + y * 13) % 3 == 0)  # a little grain
        return (int(c[0] * shade), int(c[1] * shade), int(c[2] * shade), 255)
    return pixel


def item(x, y):
    d = math.hypot(x - 15.5, y - 15.5)
    a = max(0.0, min(1.0, 14.0 - d))
    light = 1.0 - 0.35 * (d / 14.0)
    return (int(240 * light), int(150 * light), int(40 * light), int(255 * a))


write_png(HERE / "Tiles" / "Tile1.png", 64, 64, tile((92, 108, 122), (70, 84, 96)))
write_png(HERE / "Tiles" / "Tile2.png", 64, 64, tile((80, 95, 108), (62, 75, 86)))
write_png(HERE / "Items" / "Ore.png", 32, 32, item)
# Red above, green below: shows which way up a picture is drawn.
write_png(HERE / "Tests" / "RedOverGreen.png", 8, 8, lambda x, y: (255, 0, 0, 255) if y < 4 else (0, 255, 0, 255))
