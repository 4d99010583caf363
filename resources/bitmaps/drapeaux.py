#!/usr/bin/env python3
"""Writes drapeaux.bmp: the pictures of the language lists, 16 by 11 each, side by side, picture n (from 1) at
x = 16 (n - 1). Simplified flags drawn from bands, crosses and discs; picture 19 (the free languages) is a globe.
Run it again after a change: python3 drapeaux.py (the bitmap is kept in the repository)."""
import struct, os

W, H = 16, 11
RED, WHITE, BLUE, GREEN = (200, 16, 46), (255, 255, 255), (0, 57, 166), (0, 122, 61)
YELLOW, BLACK, NAVY, SKY = (255, 206, 0), (0, 0, 0), (1, 33, 105), (80, 160, 220)

def bands(colours, vertical=False):
    def paint(x, y):
        n = len(colours)
        i = (x * n // W) if vertical else (y * n // H)
        return colours[min(i, n - 1)]
    return paint

def nordic(field, cross, inner=None):
    def paint(x, y):
        if inner and (x in (5, 6) or y == 5):
            return inner
        if x in (4, 5, 6, 7) or y in (4, 5, 6):
            return cross
        return field
    return paint

def disc(field, colour, cx=7.5, cy=5, r=3.2):
    def paint(x, y):
        return colour if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else field
    return paint

def canton(stripes, corner, cw=7, ch=6):
    def paint(x, y):
        if x < cw and y < ch:
            return corner
        return stripes[y % len(stripes)]
    return paint

def union(field):
    # A blue field with the white and red crosses, straight and diagonal.
    def paint(x, y):
        if x in (7, 8) or y == 5:
            return RED
        if x in (6, 9) or y in (4, 6):
            return WHITE
        if abs(x * H - y * W) < 12 or abs((W - 1 - x) * H - y * W) < 12:
            return WHITE
        return field
    return paint

def globe():
    def paint(x, y):
        d = (x - 7.5) ** 2 + (y - 5) ** 2
        if d > 25:
            return (212, 208, 200)
        if d > 20 or x in (7, 8) or y == 5:
            return (0, 90, 160)
        return SKY
    return paint

flags = {
    1: bands([BLACK, RED, YELLOW]),                       # DE
    2: canton([RED, WHITE], BLUE),                        # US
    3: union(NAVY),                                       # GB
    4: lambda x, y: union(NAVY)(x * 2, y * 2) if x < 8 and y < 6 else NAVY,  # AU
    5: bands([BLUE, WHITE, RED], vertical=True),          # FR
    6: lambda x, y: RED if x < 4 or x > 11 else (RED if 5 <= x <= 10 and 3 <= y <= 7 and abs(x - 7.5) < y - 1 else WHITE),  # CA
    7: nordic(RED, WHITE),                                # DK
    8: lambda x, y: RED if y < 3 or y > 7 else YELLOW,    # ES
    9: nordic(WHITE, BLUE),                               # FI
    10: nordic(BLUE, WHITE, RED),                         # IS
    11: bands([GREEN, WHITE, RED], vertical=True),        # IT
    12: bands([(174, 28, 40), WHITE, (33, 70, 139)]),     # NL
    13: nordic(RED, WHITE, NAVY),                         # NO
    14: lambda x, y: GREEN if x < 6 else RED,             # PT
    15: lambda x, y: YELLOW if abs(x - 7.5) * H / W + abs(y - 5) < 5 and not (x - 7.5) ** 2 + (y - 5) ** 2 <= 6 else (BLUE if (x - 7.5) ** 2 + (y - 5) ** 2 <= 6 else GREEN),  # BR
    16: bands([WHITE, BLUE, RED]),                        # RU
    17: nordic(BLUE, YELLOW),                             # SE
    18: lambda x, y: BLUE if x < 6 and abs(y - 5) < (6 - x) else (WHITE if y < 6 else RED),  # CZ
    19: globe(),                                          # free languages
    20: lambda x, y: WHITE if 4 <= y <= 5 and 3 <= x <= 12 else GREEN,  # SA
    21: lambda x, y: YELLOW if x - 3 > y and x < 13 else BLUE,           # BA
    22: bands([WHITE, GREEN, RED]),                       # BG
    23: lambda x, y: BLUE if x < 8 and y < 6 else RED,    # TW
    24: lambda x, y: YELLOW if (x, y) in ((2, 2), (3, 2), (2, 3), (3, 3), (5, 1), (6, 3), (5, 4)) else RED,  # CN
    25: disc(WHITE, RED, r=2.5),                          # KR
    26: lambda x, y: (WHITE if (x + y) % 2 else RED) if 6 <= x <= 9 and 3 <= y <= 6 else bands([RED, WHITE, BLUE])(x, y),  # HR
    27: bands([(0, 114, 206), BLACK, WHITE]),             # EE
    28: lambda x, y: WHITE if (x < 6 and y < 6 and (x == 2 or y == 2)) or (x >= 6 and y % 2 == 1) else (13, 94, 175),  # GR
    29: lambda x, y: (0, 56, 184) if y in (1, 9) or (abs(x - 7.5) + abs(y - 5) in (3, 3.5)) else WHITE,  # IL
    30: bands([RED, WHITE, (67, 111, 77)]),               # HU
    31: bands([GREEN, WHITE, (255, 130, 0)], vertical=True),  # IE
    32: disc(WHITE, (188, 0, 45)),                        # JP
    33: lambda x, y: WHITE if 4 <= y <= 6 else (158, 48, 57),  # LV
    34: bands([YELLOW, (0, 106, 68), (193, 39, 45)]),     # LT
    35: bands([WHITE, (220, 20, 60)]),                    # PL
    36: bands([BLUE, YELLOW, RED], vertical=True),        # RO
    37: bands([(198, 54, 60), (12, 64, 118), WHITE]),     # RS
    38: lambda x, y: RED if 3 <= x <= 6 and 3 <= y <= 7 else bands([WHITE, BLUE, RED])(x, y),  # SK
    39: lambda x, y: BLUE if 2 <= x <= 5 and 1 <= y <= 4 else bands([WHITE, BLUE, RED])(x, y),  # SI
    40: lambda x, y: (NAVY if 4 <= y <= 6 else (WHITE if y in (2, 3, 7, 8) else RED)),  # TH
    41: lambda x, y: WHITE if ((x - 6) ** 2 + (y - 5) ** 2 <= 10 and (x - 7) ** 2 + (y - 5) ** 2 > 6) or (x, y) in ((10, 5), (9, 5), (11, 5), (10, 4), (10, 6)) else (227, 10, 23),  # TR
    42: lambda x, y: YELLOW if abs(x - 7.5) + abs(y - 5) < 3 else (218, 37, 29),  # VN
}

count = max(flags)
width = W * count
row_bytes = (width * 3 + 3) & ~3
pixels = bytearray()
for y in range(H - 1, -1, -1):  # bottom-up
    row = bytearray()
    for x in range(width):
        n, local = x // W + 1, x % W
        r, g, b = flags[n](local, y) if n in flags else (255, 0, 255)
        row += bytes((b, g, r))
    row += bytes(row_bytes - len(row))
    pixels += row
header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(pixels), 0, 0, 54)
info = struct.pack('<IiiHHIIiiII', 40, width, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'drapeaux.bmp')
with open(out, 'wb') as f:
    f.write(header + info + pixels)
print(out, width, 'x', H, count, 'pictures')
