#!/usr/bin/env python3
"""Draws the pictures of the panes and their containers, written beside this script:

- boutons.bmp (bitmap 1702): a strip of 20 by 20 pictures; 3 closes a pane, 14 reduces it to its title bar, 13 gives
  it back its height; the 12 by 12 middle of a picture is what a pane's title bar shows. The bars take 0 (the arrow
  of a drop-down part, 7 pixels wide), 7 ("Nouveau") and 12 (the overflow button, 8 pixels wide) from it; each
  column holds three images one above the other (normal, checked or pressed, hot). The category strip takes 5
  (previous document, up) and 6 (next document, down).
- punaise-enfoncee.bmp (1983) and punaise-levee.bmp (2111): the pin, pressed (the container stays open) and released.
- largeur.cur (32033) and separation.cur (32031): the cursors over a container's inner edge and between two panes.

Magenta is the colour that is not drawn. Run it again after changing a picture; the build uses the files it wrote.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = (255, 0, 255)
BLACK = (0, 0, 0)
DARK = (64, 64, 64)
RED = (200, 30, 30)
GREY = (160, 160, 160)
WHITE = (255, 255, 255)


def canvas(width, height, colour=KEY):
    return [[colour for _ in range(width)] for _ in range(height)]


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


def write_cursor(name, shape, hotspot):
    """A 32 by 32 monochrome cursor: shape rows of '#' (black), 'o' (white) and anything else (transparent)."""
    size = 32
    xor = bytearray(size * 4)
    mask = bytearray(b"\xff" * (size * 4))
    for y, row in enumerate(shape):
        for x, c in enumerate(row):
            if c not in "#o":
                continue
            line = size - 1 - y  # Bottom-up.
            bit = 0x80 >> (x % 8)
            mask[line * 4 + x // 8] &= ~bit & 0xFF
            if c == "o":
                xor[line * 4 + x // 8] |= bit
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = info + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 2, 0, hotspot[0], hotspot[1],
                                                          len(image), 6 + 16)
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(directory + image)


def plot(pixels, x, y, colour):
    if 0 <= y < len(pixels) and 0 <= x < len(pixels[0]):
        pixels[y][x] = colour


def buttons():
    strip = canvas(20 * 16, 60)
    # 3: a cross.
    left, top = 3 * 20 + 4, 4
    for i in range(2, 10):
        for thick in (0, 1):
            plot(strip, left + i + thick, top + i, BLACK)
            plot(strip, left + 11 - i - thick, top + i, BLACK)
    # 14: reduce, a triangle pointing up over a bar.
    left = 14 * 20 + 4
    for row in range(4):
        for x in range(5 - row, 7 + row):
            plot(strip, left + x, top + 3 + row, BLACK)
    for x in range(2, 10):
        plot(strip, left + x, top + 9, BLACK)
    # 13: give back the height, a bar over a triangle pointing down.
    left = 13 * 20 + 4
    for x in range(2, 10):
        plot(strip, left + x, top + 2, BLACK)
    for row in range(4):
        for x in range(2 + row, 10 - row):
            plot(strip, left + x, top + 5 + row, BLACK)
    # 0: the drop-down arrow, 7 pixels wide, centred on the height.
    for row in range(4):
        for x in range(row, 7 - row):
            plot(strip, x, 8 + row, BLACK)
    # 7: "Nouveau", a blank page with a folded corner.
    left = 7 * 20
    for y in range(2, 18):
        for x in range(4, 16):
            edge = x in (4, 15) or y in (2, 17) or (x - 4) + (17 - y) < 0
            plot(strip, left + x, y, DARK if edge else WHITE)
    for i in range(5):
        plot(strip, left + 11 + i, 2 + i, DARK)
        for x in range(11 + i + 1, 16):
            plot(strip, left + x, 2 + i, KEY)
    # 12: the overflow button, two chevrons pointing right over an arrow pointing down, 8 pixels wide.
    left = 12 * 20
    for i in range(3):
        plot(strip, left + i, 3 + i, BLACK)
        plot(strip, left + i, 7 - i, BLACK)
        plot(strip, left + 3 + i, 3 + i, BLACK)
        plot(strip, left + 3 + i, 7 - i, BLACK)
    for row in range(3):
        for x in range(1 + row, 6 - row):
            plot(strip, left + x, 12 + row, BLACK)
    # 5 and 6: the category strip's previous and next documents, a triangle pointing up and one pointing down,
    # in the middle 16 by 16.
    for row in range(5):
        for x in range(5 - row, 6 + row):
            plot(strip, 5 * 20 + 5 + x, 7 + row, BLACK)
            plot(strip, 6 * 20 + 5 + x, 11 - row, BLACK)
    # The checked and hot images of each column are the normal one.
    for y in range(20):
        strip[y + 20] = list(strip[y])
        strip[y + 40] = list(strip[y])
    write_bmp("boutons.bmp", strip)


def pins():
    # Pressed: seen from above, the head round and the needle in the board.
    pressed = canvas(16, 16)
    for y in range(16):
        for x in range(16):
            d = (x - 7.5) ** 2 + (y - 6.5) ** 2
            if d <= 16:
                pressed[y][x] = RED if d <= 9 else DARK
    for y in range(11, 15):
        pressed[y][7] = DARK
        pressed[y][8] = GREY
    write_bmp("punaise-enfoncee.bmp", pressed)
    # Released: lying on its side, the needle pointing left.
    released = canvas(16, 16)
    for y in range(4, 12):
        for x in range(9, 14):
            released[y][x] = RED
        released[y][8] = DARK
    for y in range(6, 10):
        for x in range(6, 8):
            released[y][x] = DARK
    for x in range(1, 6):
        released[7][x] = DARK
        released[8][x] = GREY
    write_bmp("punaise-levee.bmp", released)


def cursors():
    # Over a container's inner edge: a double arrow left and right across a bar.
    art = [
        "o#o#o",
        "o#o#o",
        "   oo   o#o#o   oo   ",
        "  o#o   o#o#o   o#o  ",
        " o##ooooo#o#ooooo##o ",
        "o###################o",
        " o##ooooo#o#ooooo##o ",
        "  o#o   o#o#o   o#o  ",
        "   oo   o#o#o   oo   ",
        "o#o#o",
        "o#o#o",
    ]
    width = [" " * 32 for _ in range(32)]
    for i, line in enumerate(art):
        width[10 + i] = (" " * ((32 - len(line)) // 2) + line).ljust(32)
    write_cursor("largeur.cur", width, (15, 15))
    # Between two panes: the same turned a quarter.
    turned = ["".join(width[x][y] for x in range(32)) for y in range(32)]
    write_cursor("separation.cur", turned, (15, 15))


if __name__ == "__main__":
    buttons()
    pins()
    cursors()
