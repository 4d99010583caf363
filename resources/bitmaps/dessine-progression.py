#!/usr/bin/env python3
"""Draws the pictures of the progress window's Cancel button, written beside this script: a rounded button face,
64 by 22, with a red cross on its left:

- annuler.bmp (28287): the button at rest;
- annuler-enfonce.bmp (28288): pressed (darker face, everything one pixel down and right);
- annuler-inactif.bmp (28289): disabled (grey cross).

The caption (text 28290) is drawn over the picture by the window. Run it again after changing a picture.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 64, 22


def write_bmp(name, pixels):
    """A 24-bit bottom-up BMP."""
    height, width = len(pixels), len(pixels[0])
    stride = (width * 3 + 3) & ~3
    rows = b""
    for row in reversed(pixels):
        line = b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in row)
        rows += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)))
        out.write(header + rows)


def button(face, light, shadow, cross, shift):
    pixels = [[(212, 208, 200) for _ in range(WIDTH)] for _ in range(HEIGHT)]
    for y in range(1, HEIGHT - 1):
        for x in range(1, WIDTH - 1):
            pixels[y][x] = face
    for x in range(2, WIDTH - 2):
        pixels[1][x] = light
        pixels[HEIGHT - 2][x] = shadow
    for y in range(2, HEIGHT - 2):
        pixels[y][1] = light
        pixels[y][WIDTH - 2] = shadow
    # A cross of two thick diagonals, 8 by 8, on the left.
    for i in range(9):
        for dx in (0, 1):
            for (x, y) in ((6 + i + dx, 6 + i), (6 + 8 - i + dx, 6 + i)):
                pixels[y + shift][x + shift] = cross
    return pixels


write_bmp("annuler.bmp", button((236, 233, 216), (255, 255, 255), (128, 128, 128), (200, 30, 30), 0))
write_bmp("annuler-enfonce.bmp", button((214, 210, 194), (128, 128, 128), (255, 255, 255), (170, 20, 20), 1))
write_bmp("annuler-inactif.bmp", button((236, 233, 216), (255, 255, 255), (128, 128, 128), (160, 160, 160), 0))
