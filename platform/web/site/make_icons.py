#!/usr/bin/env python3
"""Draws the home-screen icons (a gear-like spark on the game's dark blue),
so they can be remade exactly. Standard library only."""
import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def write_png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(bytes(pixel(x / size, y / size)))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def icon(u, v):
    dx, dy = u - 0.5, v - 0.5
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    teeth = 0.30 + 0.04 * (1 if math.cos(8 * a) > 0 else -1)
    bg = (24, 30, 38)
    if r < 0.09:
        return bg
    if r < teeth:
        t = r / 0.34
        return (int(255 - 30 * t), int(190 - 40 * t), int(50 + 10 * t))
    return bg


for size in (192, 512):
    write_png(HERE / f"icon-{size}.png", size, icon)
