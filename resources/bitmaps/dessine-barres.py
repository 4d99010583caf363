#!/usr/bin/env python3
"""Draws the pictures of the toolbars, the button bars and the menus, written beside this script:

- barre-commandes.bmp (bitmap 3926): the commands of the shell's group 2448, one 20-pixel column each, three images
  one above the other (normal, checked or pressed, hot); 15 to 19 (cut, copy, paste, undo, statistics) serve the
  text editor's bars.
- barre-fond.bmp (7549): the toolbars' background motif; its magenta becomes the button-face colour.
- menus-fixes.bmp (7688): the fixed pictures of the menu commands 40101 to 40200 (columns 0 to 87).
- element-sans-image.bmp (3280): 48 by 48, an element that has no picture of its own.
- deroulant.cur (17034): the cursor over the drop-down part of a button.
The strip of bitmap 1702 (boutons.bmp, dessine-volets.py) holds the drop-down arrow (0), "Nouveau" (7) and the
overflow button (12) of the bars.

Magenta is the colour that is not drawn. Run it again after changing a picture; the build uses the files it wrote.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_chargeur = importlib.util.spec_from_file_location("volets", os.path.join(HERE, "dessine-volets.py"))
volets = importlib.util.module_from_spec(_chargeur)
_chargeur.loader.exec_module(volets)
canvas, write_bmp, write_cursor, plot = volets.canvas, volets.write_bmp, volets.write_cursor, volets.plot
KEY, BLACK, DARK, GREY, WHITE = volets.KEY, volets.BLACK, volets.DARK, volets.GREY, volets.WHITE
BLUE = (40, 90, 200)
YELLOW = (240, 200, 60)
GREEN = (40, 150, 60)
RED = (200, 30, 30)
PAPER = (250, 250, 250)


def rect(pixels, x0, y0, x1, y1, colour, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                plot(pixels, x, y, colour)
            elif fill is not None:
                plot(pixels, x, y, fill)


def line(pixels, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        plot(pixels, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)


def page(p, l):
    rect(p, l + 4, 2, l + 15, 17, DARK, PAPER)
    for y in (6, 9, 12):
        line(p, l + 6, y, l + 13, y, GREY)


def folder(p, l):
    rect(p, l + 2, 5, l + 8, 7, DARK, YELLOW)
    rect(p, l + 2, 7, l + 17, 16, DARK, YELLOW)


def disk(p, l):
    rect(p, l + 3, 3, l + 16, 16, DARK, BLUE)
    rect(p, l + 6, 3, l + 13, 8, DARK, PAPER)
    rect(p, l + 6, 11, l + 13, 16, DARK, GREY)


def printer(p, l):
    rect(p, l + 6, 2, l + 13, 7, DARK, PAPER)
    rect(p, l + 2, 7, l + 17, 13, DARK, GREY)
    rect(p, l + 6, 12, l + 13, 17, DARK, PAPER)


def gear(p, l, colour=GREEN):
    for y in range(20):
        for x in range(20):
            d = (x - 9.5) ** 2 + (y - 9.5) ** 2
            tooth = (x in (9, 10) or y in (9, 10)) and d <= 64
            if 16 <= d <= 36 or tooth:
                plot(p, l + x, y, colour)


def build(p, l):
    gear(p, l, DARK)
    rect(p, l + 7, 7, l + 12, 12, RED, RED)


def windows(p, l, arrangement):
    if arrangement == "cascade":
        rect(p, l + 2, 2, l + 12, 10, DARK, PAPER)
        rect(p, l + 7, 8, l + 17, 17, DARK, PAPER)
        line(p, l + 8, 9, l + 16, 9, BLUE)
    elif arrangement == "tile":
        rect(p, l + 2, 2, l + 17, 9, DARK, PAPER)
        rect(p, l + 2, 10, l + 17, 17, DARK, PAPER)
    else:
        rect(p, l + 2, 2, l + 9, 17, DARK, PAPER)
        rect(p, l + 10, 2, l + 17, 17, DARK, PAPER)


def cross(p, l):
    for i in range(4, 16):
        for t in (0, 1):
            plot(p, l + i + t, i, RED)
            plot(p, l + 19 - i - t, i, RED)


def hide(p, l):
    rect(p, l + 2, 4, l + 17, 15, DARK, PAPER)
    for x in range(3, 17):
        plot(p, l + x, 9, DARK)


def pane(p, l, right):
    rect(p, l + 2, 3, l + 17, 16, DARK, PAPER)
    x0 = l + 11 if right else l + 3
    rect(p, x0, 4, x0 + 5, 15, BLUE, BLUE)


def question(p, l):
    art = ["  ####  ", " ##  ## ", "     ## ", "    ##  ", "   ##   ", "   ##   ", "        ", "   ##   "]
    for y, row in enumerate(art):
        for x, c in enumerate(row):
            if c == "#":
                plot(p, l + 6 + x, 5 + y, BLUE)


def brush(p, l):
    line(p, l + 4, 15, l + 13, 6, DARK)
    line(p, l + 5, 15, l + 14, 6, DARK)
    rect(p, l + 13, 3, l + 16, 6, RED, RED)


def scissors(p, l):
    line(p, l + 5, 3, l + 12, 12, DARK)
    line(p, l + 14, 3, l + 7, 12, DARK)
    for cx in (6, 13):
        rect(p, l + cx - 2, 12, l + cx + 2, 16, RED)


def copy(p, l):
    rect(p, l + 2, 2, l + 11, 13, DARK, PAPER)
    rect(p, l + 7, 6, l + 16, 17, DARK, PAPER)
    for y in (9, 12, 15):
        line(p, l + 9, y, l + 14, y, GREY)


def paste(p, l):
    rect(p, l + 3, 3, l + 14, 17, DARK, YELLOW)
    rect(p, l + 6, 1, l + 11, 4, DARK, GREY)
    rect(p, l + 8, 7, l + 17, 17, DARK, PAPER)


def undo(p, l):
    for x in range(5, 14):
        plot(p, l + x, 7, BLUE)
        plot(p, l + x, 8, BLUE)
    for y in range(8, 15):
        plot(p, l + 13, y, BLUE)
        plot(p, l + 14, y, BLUE)
    for row in range(4):
        for y in range(7 - row, 9 + row):
            plot(p, l + 2 + row, y, BLUE)


def chart(p, l):
    line(p, l + 3, 17, l + 17, 17, DARK)
    line(p, l + 3, 3, l + 3, 17, DARK)
    for x0, top, colour in ((5, 11, BLUE), (9, 6, GREEN), (13, 9, RED)):
        rect(p, l + x0, top, l + x0 + 2, 16, colour, colour)


def three_images(strip, width):
    """Rows 20-39 (checked or pressed) copy the normal image; rows 40-59 (hot) brighten it."""
    for y in range(20):
        for x in range(width):
            colour = strip[y][x]
            strip[y + 20][x] = colour
            if colour != KEY:
                colour = tuple(min(255, c + 40) for c in colour)
            strip[y + 40][x] = colour


DRAWINGS = [folder, disk, printer, gear, build, lambda p, l: windows(p, l, "cascade"),
            lambda p, l: windows(p, l, "tile"), lambda p, l: windows(p, l, "columns"), cross, hide,
            lambda p, l: pane(p, l, True), lambda p, l: pane(p, l, False), question, brush, page, scissors, copy,
            paste, undo, chart]


def commands():
    strip = canvas(20 * len(DRAWINGS), 60)
    for i, draw in enumerate(DRAWINGS):
        draw(strip, i * 20)
    three_images(strip, 20 * len(DRAWINGS))
    write_bmp("barre-commandes.bmp", strip)


def fixed_menu_pictures():
    """88 columns: a numbered dot pattern so that each picture differs; 18 is the picture of a submenu."""
    count = 88
    strip = canvas(20 * count, 60)
    for i in range(count):
        left = i * 20
        rect(strip, left + 3, 3, left + 16, 16, DARK, PAPER)
        for bit in range(7):
            if (i >> bit) & 1:
                rect(strip, left + 5 + (bit % 4) * 3, 6 + (bit // 4) * 4, left + 6 + (bit % 4) * 3,
                     7 + (bit // 4) * 4, BLUE, BLUE)
    left = 18 * 20
    rect(strip, left + 3, 3, left + 16, 16, DARK, YELLOW)
    for row in range(4):
        line(strip, left + 8 + row, 6 + row, left + 8 + row, 13 - row, BLACK)
    three_images(strip, 20 * count)
    write_bmp("menus-fixes.bmp", strip)


def background():
    motif = canvas(8, 8)
    for i in range(8):
        plot(motif, i, (i * 3) % 8, (220, 220, 228))
    write_bmp("barre-fond.bmp", motif)


def element_without_picture():
    picture = canvas(48, 48)
    rect(picture, 6, 6, 41, 41, GREY, PAPER)
    line(picture, 6, 6, 41, 41, GREY)
    line(picture, 41, 6, 6, 41, GREY)
    write_bmp("element-sans-image.bmp", picture)


def drop_down_cursor():
    art = [
        "o",
        "oo",
        "o#o",
        "o##o",
        "o###o",
        "o####o",
        "o#####o",
        "o######o",
        "o####oooo",
        "o#o##o",
        "oo o##o",
        "    o##o",
        "     oo",
        "",
        "        ooooooooo",
        "         o#####o",
        "          o###o",
        "           o#o",
        "            o",
    ]
    shape = [line_.ljust(32) for line_ in art] + [" " * 32] * (32 - len(art))
    write_cursor("deroulant.cur", shape, (0, 0))


if __name__ == "__main__":
    commands()
    fixed_menu_pictures()
    background()
    element_without_picture()
    drop_down_cursor()
