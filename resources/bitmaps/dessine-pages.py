#!/usr/bin/env python3
"""Writes the icon of the right pane's commands page, page-commandes.ico: a sheet with three blue link lines,
16 pixels, 32-bit colour. Run it again after a change: python3 dessine-pages.py (the icon is kept in the
repository)."""
import struct, os

def paint(x, y):
    if 2 <= x <= 13 and 1 <= y <= 14:
        if x in (2, 13) or y in (1, 14):
            return (90, 90, 90, 255)
        if y in (4, 7, 10) and 4 <= x <= 11:
            return (0, 0, 255, 255)
        return (255, 255, 255, 255)
    return (0, 0, 0, 0)

def image(size):
    pixels = b''
    for y in range(size - 1, -1, -1):  # bottom-up rows
        for x in range(size):
            r, g, b, a = paint(x, y)
            pixels += bytes((b, g, r, a))
    mask = bytes(((size + 31) // 32) * 4 * size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask

data = image(16)
out = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 16, 16, 0, 0, 1, 32, len(data), 22) + data
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'page-commandes.ico'), 'wb') as f:
    f.write(out)
