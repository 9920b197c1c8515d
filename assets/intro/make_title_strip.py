#!/usr/bin/env python3
"""Draws the intro's title strip, title_strip.png: 266x24, eight bevelled letters.

Letter n begins at x = 0, 33, 66, 99, 132, 165, 198, 236 and is drawn only in DAC
entries 22+7n (its brightest shade, the top-left bevel) .. 28+7n (its darkest, the
bottom-right bevel); everything else is entry 0. Run by hand from this folder:
    python3 make_title_strip.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'tools', 'drawing'))
from intro_colours import PICTURE_COLOURS, TITLE_SHADES  # noqa: E402
from letters import gradient, letter_sdf  # noqa: E402
from png_writer import write_indexed_png  # noqa: E402

TITLE = "MORVA#02"
STARTS = [0, 33, 66, 99, 132, 165, 198, 236]
WIDTHS = [31, 31, 31, 31, 31, 31, 34, 30]
WIDTH, HEIGHT = 266, 24
TOP, BOTTOM = 1, 23  # letters stand on rows 1..22
STROKE = 6.5
BEVEL = 2.0
LIGHT = (-0.7071, -0.7071)  # from the top left


def shade(ch, w, u, v):
    """The letter's shade 0 (brightest) .. 6 (darkest) at (u, v), or None outside."""
    h = BOTTOM - TOP

    def f(x, y):
        return letter_sdf(ch, x, y, w, h, STROKE)

    d = f(u, v)
    if d > 0:
        return None
    if -d < BEVEL:
        gx, gy = gradient(f, u, v)
        facing = gx * LIGHT[0] + gy * LIGHT[1]
        if facing > 0.38:
            return 0
        if facing > 0.0:
            return 1
        if facing > -0.38:
            return 5
        return 6
    # The face: a little brighter towards the top.
    return 2 + min(2, int(3 * v / h))


def main():
    pixels = [0] * (WIDTH * HEIGHT)
    for n, (ch, x0, w) in enumerate(zip(TITLE, STARTS, WIDTHS)):
        for y in range(TOP, BOTTOM):
            for x in range(x0, x0 + w):
                m = shade(ch, w, x - x0 + 0.5, y - TOP + 0.5)
                if m is not None:
                    pixels[y * WIDTH + x] = 22 + 7 * n + m
    colours = PICTURE_COLOURS + TITLE_SHADES * 8
    write_indexed_png("title_strip.png", WIDTH, HEIGHT, pixels, colours)


if __name__ == "__main__":
    main()
