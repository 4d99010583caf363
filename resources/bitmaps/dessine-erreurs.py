#!/usr/bin/env python3
"""Writes the icons of the error report dialog: erreur-fatale.ico (a red disc with a white cross) and
erreur-non-fatale.ico (a yellow triangle with a black exclamation mark), each at 32 and 16 pixels, 32-bit colour.
Run it again after a change: python3 dessine-erreurs.py (the icons are kept in the repository)."""
import struct, os

def coverage(inside, x, y, n=4):
    """Share of pixel (x, y) inside the shape, sampled n by n."""
    hits = 0
    for i in range(n):
        for j in range(n):
            if inside(x + (i + 0.5) / n, y + (j + 0.5) / n):
                hits += 1
    return hits / (n * n)

def fatal(size):
    c, r = size / 2, size / 2 - 0.5
    w = size / 10
    def disc(x, y):
        return (x - c) ** 2 + (y - c) ** 2 <= r * r
    def cross(x, y):
        u, v = x - c, y - c
        arm = size * 0.25
        return abs(u) <= arm and abs(v) <= arm and (abs(u - v) <= w * 1.4 or abs(u + v) <= w * 1.4)
    def paint(x, y):
        a = coverage(disc, x, y)
        if a == 0:
            return (0, 0, 0, 0)
        k = coverage(cross, x, y)
        red = (200, 30, 30)
        rgb = tuple(round(red[i] * (1 - k) + 255 * k) for i in range(3))
        return rgb + (round(255 * a),)
    return paint

def nonfatal(size):
    top, bottom = size * 0.06, size - 1
    def triangle(x, y):
        if y < top or y > bottom:
            return False
        half = (y - top) / (bottom - top) * (size / 2 - 0.5)
        return abs(x - size / 2) <= half
    def mark(x, y):
        c = size / 2
        bar = abs(x - c) <= size * 0.06 and size * 0.34 <= y <= size * 0.70
        dot = (x - c) ** 2 + (y - size * 0.82) ** 2 <= (size * 0.07) ** 2
        return bar or dot
    def paint(x, y):
        a = coverage(triangle, x, y)
        if a == 0:
            return (0, 0, 0, 0)
        k = coverage(mark, x, y)
        yellow = (250, 200, 20)
        rgb = tuple(round(yellow[i] * (1 - k)) for i in range(3))
        return rgb + (round(255 * a),)
    return paint

def image(size, painter):
    paint = painter(size)
    pixels = b''
    for y in range(size - 1, -1, -1):  # bottom-up rows
        for x in range(size):
            r, g, b, a = paint(x, y)
            pixels += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # alpha decides; the AND mask keeps everything
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask

def icon(path, painter):
    images = [image(s, painter) for s in (32, 16)]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip((32, 16), images):
        out += struct.pack('<BBBBHHII', s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, 'wb') as f:
        f.write(out)

here = os.path.dirname(os.path.abspath(__file__))
icon(os.path.join(here, 'erreur-fatale.ico'), fatal)
icon(os.path.join(here, 'erreur-non-fatale.ico'), nonfatal)
