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

# The hand cursor over a link, main.cur: a white hand pointing up with a black outline, hot spot at the finger tip.
def hand(x, y):
    """'b' black, 'w' white or None (transparent) for pixel (x, y) of 32 by 32."""
    finger = 10 <= x <= 14 and 1 <= y <= 14
    palm = 6 <= x <= 21 and 12 <= y <= 26 and not (x <= 7 and y <= 14) and not (x >= 20 and y <= 13)
    def inside(u, v):
        return (10 <= u <= 14 and 1 <= v <= 14) or (6 <= u <= 21 and 12 <= v <= 26 and not (u <= 7 and v <= 14)
                                                     and not (u >= 20 and v <= 13))
    if not (finger or palm):
        return None
    if not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
        return 'b'
    if palm and y == 16 and x in (15, 18) or (palm and 13 <= y <= 16 and x in (15, 18)):
        return 'b'  # the knuckles between the folded fingers
    return 'w'

def cursor():
    xor_rows, and_rows = b'', b''
    for y in range(31, -1, -1):
        xb, ab = 0, 0
        for x in range(32):
            p = hand(x, y)
            xb = (xb << 1) | (1 if p == 'w' else 0)
            ab = (ab << 1) | (1 if p is None else 0)
        xor_rows += xb.to_bytes(4, 'big')
        and_rows += ab.to_bytes(4, 'big')
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 1, 0, len(xor_rows) + len(and_rows), 0, 0, 2, 0)
    data = header + palette + xor_rows + and_rows
    out = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', 32, 32, 0, 0, 12, 1, len(data), 22) + data
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'main.cur'), 'wb') as f:
        f.write(out)

cursor()
