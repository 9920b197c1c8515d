#!/usr/bin/env python3
"""Draws the menu screen's picture, menu_screen.png (640x480, 16-entry palette).

Run by hand from the repository's root:  python3 assets/menu/draw_menu_screen.py
Rows 0..34 are the header: a raised gold bar with a sunken title field at the
left and the issue's number and date in raised lettering at the right, using
entries 4, 5, 6, 7 and 13 only. Rows 35..479 are the background in the four
teal shades 0..3: the magazine's name written with a broad pen over a diamond.
The lettering of the header is taken from assets/font/font.txt.
"""
import math
import os
import sys

W, H = 640, 480
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'drawing'))
from font_text import read_font  # noqa: E402
from png_writer import write_indexed_png  # noqa: E402

# The menu screen's palette with the text hidden (6-bit DAC values).
PALETTE6 = [(0, 29, 38), (0, 24, 30), (0, 32, 40), (0, 37, 48), (0, 0, 0), (58, 48, 0), (50, 38, 0),
            (42, 28, 0), (0, 29, 38), (0, 24, 30), (0, 32, 40), (0, 37, 48), (0, 0, 0), (36, 30, 0),
            (50, 38, 0), (42, 28, 0)]

# Entries by what they show.
TEAL, TEAL_DARK, TEAL_LIGHT, TEAL_LIGHTEST = 0, 1, 2, 3
BLACK, GOLD_LIGHT, GOLD, GOLD_DEEP, GOLD_DARK = 4, 5, 6, 7, 13

pixels = bytearray(W * H)


def put(x, y, entry):
    if 0 <= x < W and 0 <= y < H:
        pixels[y * W + x] = entry


def fill(x0, y0, x1, y1, entry):
    """Fills the rectangle of pixels x0..x1, rows y0..y1 (inclusive)."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(x, y, entry)


# ---------------------------------------------------------------- the header

def raised_text(text, left, top):
    """Writes text in the font's glyphs at twice their size, raised off the bar:
    a light face with a dark edge down and right and a black shadow below that,
    so that it reads at a glance against the bar's mid gold. top is where the
    glyphs' row 2 goes; the shadow stops above the bar's dark bottom rows. Each
    letter starts where its own ink starts and advances by its own ink's width."""
    glyphs, codes = read_font(FONT_PATH)
    ink = set()
    x = left
    for ch in text:
        rows = glyphs[codes[ord(ch)]]
        first, _ = ink_columns(rows)
        for r, row in enumerate(rows):
            for c, bit in enumerate(row):
                if bit == '#':
                    for dy in (0, 1):
                        for dx in (0, 1):
                            ink.add((x + 2 * (c - first) + dx, top + 2 * (r - 2) + dy))
        x += advance(rows)
    for (px, py) in ink:
        for dx, dy in ((2, 2), (1, 2), (2, 1)):
            if (px + dx, py + dy) not in ink and py + dy <= 30:
                put(px + dx, py + dy, BLACK)
    for (px, py) in ink:
        if (px + 1, py + 1) not in ink:
            put(px + 1, py + 1, GOLD_DARK)
    for (px, py) in ink:
        put(px, py, GOLD_LIGHT)
    return x


FONT_PATH = os.path.join(HERE, '..', 'font', 'font.txt')
# After a letter's face: its edge and shadow reach 2 pixels further right, then
# 2 clear columns keep the next letter apart from it.
LETTER_GAP = 4
WORD_SPACE = 8


def ink_columns(rows):
    """The first and last column with ink of a glyph, or None for the blank."""
    used = [c for row in rows for c, bit in enumerate(row) if bit == '#']
    return (min(used), max(used)) if used else (0, None)


def advance(rows):
    first, last = ink_columns(rows)
    if last is None:
        return WORD_SPACE
    return 2 * (last - first + 1) + LETTER_GAP


def text_width(text):
    """From the first letter's face to the last letter's face, in pixels."""
    glyphs, codes = read_font(FONT_PATH)
    return sum(advance(glyphs[codes[ord(ch)]]) for ch in text) - LETTER_GAP


def draw_header():
    fill(0, 0, W - 1, 32, GOLD)                 # the bar's face
    fill(0, 0, W - 1, 1, GOLD_LIGHT)            # light top edge
    fill(0, 0, 1, 30, GOLD_LIGHT)               # light left edge
    fill(W - 2, 2, W - 1, 32, GOLD_DARK)        # dark right edge
    fill(0, 31, W - 1, 32, GOLD_DARK)           # dark bottom rows
    fill(0, 33, W - 1, 34, BLACK)               # a black gap beneath

    # The sunken title field: a checkerboard of the two deeper golds, dark
    # above and left, light below and right. Its light bottom edge lies on
    # row 27, just under the header line's text rows 7..26.
    for y in range(7, 27):
        for x in range(17, 319):
            put(x, y, GOLD if (x + y) % 2 else GOLD_DEEP)
    fill(16, 6, 318, 6, GOLD_DARK)
    fill(16, 6, 16, 27, GOLD_DARK)
    fill(17, 27, 319, 27, GOLD_LIGHT)
    fill(319, 6, 319, 27, GOLD_LIGHT)

    # Issue number and date, raised, within pixels 359..599.
    raised_text("No. 2", 362, 4)
    date = "June 1993"
    raised_text(date, 597 - text_width(date), 4)


# ------------------------------------------------------------ the background

DIAMOND_CX, DIAMOND_CY = 320, 258
DIAMOND_RX, DIAMOND_RY = 300, 206


def diamond_distance(x, y):
    """0 at the centre, 1 on the diamond's edge."""
    return abs(x - DIAMOND_CX) / DIAMOND_RX + abs(y - DIAMOND_CY) / DIAMOND_RY


def draw_diamond():
    for y in range(35, H):
        for x in range(W):
            d = diamond_distance(x, y)
            if d <= 1.0:
                entry = TEAL_LIGHT
                edge = (1.0 - d) * DIAMOND_RX  # roughly the distance in pixels from the edge
                if edge < 3:
                    entry = TEAL_LIGHTEST
                elif 8 <= edge < 10:
                    entry = TEAL_DARK
                put(x, y, entry)


def catmull_rom(points, steps_per_px=2.0):
    """Samples a smooth curve through the points (ends repeated)."""
    pts = [points[0]] + points + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        length = math.dist(p1, p2)
        n = max(2, int(length * steps_per_px))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t +
                                    (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3)
                             for j in range(2)))
    out.append(points[-1])
    return out


def nib_mask(length, thickness, angle_degrees):
    """The pixels a broad nib covers: a thin rectangle at the pen's angle."""
    a = math.radians(angle_degrees)
    ux, uy = math.cos(a), -math.sin(a)   # along the nib (screen y runs down)
    vx, vy = -uy, ux                     # across it
    r = int(length / 2 + thickness) + 1
    mask = []
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            along = dx * ux + dy * uy
            across = dx * vx + dy * vy
            if abs(along) <= length / 2 and abs(across) <= thickness / 2:
                mask.append((dx, dy))
    return mask


# The word in pen units: x-height 1, baseline 0, y up. Each letter is a list
# of strokes; a stroke is a list of points the pen passes through smoothly,
# so corners are where one stroke ends and the next begins.
LETTERS = [
    (0.0, [  # M
        [(-0.12, 1.42), (0.02, 1.62), (0.16, 1.7), (0.22, 1.5), (0.2, 0.8), (0.12, 0.18),
         (0.0, 0.0), (-0.2, -0.02)],
        [(0.16, 1.7), (0.42, 0.8), (0.62, 0.0)],
        [(0.62, 0.0), (0.88, 0.9), (1.14, 1.7)],
        [(1.14, 1.7), (1.1, 1.0), (1.07, 0.25), (1.14, 0.02), (1.3, 0.1)],
    ]),
    (1.5, [  # o
        [(0.5, 1.0), (0.18, 0.88), (0.04, 0.5), (0.14, 0.1), (0.42, 0.0), (0.72, 0.14),
         (0.82, 0.52), (0.72, 0.9), (0.5, 1.0), (0.3, 0.95)],
    ]),
    (2.45, [  # r
        [(-0.04, 0.82), (0.1, 1.0), (0.16, 0.72), (0.13, 0.0)],
        [(0.15, 0.5), (0.28, 0.86), (0.48, 1.02), (0.66, 0.94)],
    ]),
    (3.2, [  # v
        [(-0.04, 0.82), (0.1, 1.0), (0.2, 0.72), (0.4, 0.0)],
        [(0.4, 0.0), (0.58, 0.55), (0.72, 0.92), (0.9, 1.06)],
    ]),
    (4.15, [  # a
        [(0.74, 0.82), (0.5, 1.0), (0.2, 0.86), (0.04, 0.42), (0.14, 0.04), (0.36, 0.0),
         (0.58, 0.22), (0.76, 0.84)],
        [(0.8, 1.0), (0.74, 0.44), (0.74, 0.08), (0.9, 0.0), (1.1, 0.14)],
    ]),
]
# A swash under the word, from below the M's foot to past the a.
SWASH = [(-0.2, -0.02), (0.3, -0.32), (1.4, -0.46), (3.0, -0.42), (4.4, -0.3), (5.2, -0.12),
         (5.45, 0.05)]

SCALE = 88           # pixels per pen unit
SLANT = math.tan(math.radians(11))
ORIGIN_X, BASELINE = 96, 300


def to_screen(p):
    x, y = p
    return (ORIGIN_X + SCALE * (x + y * SLANT), BASELINE - SCALE * y)


def word_strokes():
    strokes = []
    for offset, letter in LETTERS:
        for stroke in letter:
            strokes.append([to_screen((x + offset, y)) for x, y in stroke])
    strokes.append([to_screen(p) for p in SWASH])
    return strokes


def pen_pixels(strokes, mask):
    covered = set()
    for stroke in strokes:
        for (x, y) in catmull_rom(stroke):
            cx, cy = int(round(x)), int(round(y))
            for dx, dy in mask:
                covered.add((cx + dx, cy + dy))
    return covered


def draw_logo():
    strokes = word_strokes()
    ink = pen_pixels(strokes, nib_mask(length=21, thickness=3.2, angle_degrees=45))
    for (x, y) in ink:                       # the shadow, down and right
        if y + 5 >= 35:
            put(x + 5, y + 5, TEAL_DARK)
    for (x, y) in ink:
        if y >= 35:
            put(x, y, TEAL_LIGHTEST)


# ------------------------------------------------------------------ the file

def smooth_background():
    """Gives every lone pixel (unlike all four neighbours) its left neighbour's
    shade, so that nothing speckles behind the text."""
    changed = True
    while changed:
        changed = False
        for y in range(36, H - 1):
            for x in range(1, W - 1):
                e = pixels[y * W + x]
                left = pixels[y * W + x - 1]
                if (e != left and e != pixels[y * W + x + 1] and
                        e != pixels[(y - 1) * W + x] and e != pixels[(y + 1) * W + x]):
                    pixels[y * W + x] = left
                    changed = True


def main():
    draw_diamond()
    draw_logo()
    smooth_background()
    draw_header()
    write_indexed_png(os.path.join(HERE, 'menu_screen.png'), W, H, pixels, PALETTE6)


if __name__ == '__main__':
    main()
