#!/usr/bin/env python3
"""Print a Julia set as lines of text for the magazine's font.

Each character cell stands for one point z0 of the complex plane. The point is
iterated with z -> z*z + c until |z| > 2 (it escapes) or the iteration limit is
reached (it is taken to stay bounded). Points that stay bounded are drawn as a
full block, points that escape only after many steps as the checkerboard
shade, the rest as blanks. Cells of the magazine's font are 8 pixels wide and
20 high, so a cell covers 2.5 times as much height as width in the plane.

Usage: julia.py [--c RE IM] [--columns N] [--rows N] [--width W]
                [--limit N] [--shade N] [--indent N]
"""
import argparse
import sys

FULL_BLOCK = "\u2588"   # glyph 108 of the font
SHADE = "\u2591"        # glyph 109 of the font
CELL_ASPECT = 20 / 8    # font cell height / width in pixels
MAX_LINE = 76           # width of the reader's text window


def escape_count(z, c, limit):
    """Steps until |z| > 2, or limit if the orbit stays inside."""
    for step in range(limit):
        if z.real * z.real + z.imag * z.imag > 4.0:
            return step
        z = z * z + c
    return limit


def julia_lines(c, columns, rows, width, limit, shade, indent):
    dx = width / columns
    dy = dx * CELL_ASPECT
    lines = []
    for row in range(rows):
        im = (rows - 1) / 2 * dy - row * dy
        cells = []
        for col in range(columns):
            re = -width / 2 + (col + 0.5) * dx
            n = escape_count(complex(re, im), c, limit)
            cells.append(FULL_BLOCK if n >= limit else SHADE if n >= shade else " ")
        lines.append((" " * indent + "".join(cells)).rstrip())
    return lines


def main(argv):
    parser = argparse.ArgumentParser(description="Print a Julia set as text.")
    parser.add_argument("--c", nargs=2, type=float, default=[-0.123, 0.745],
                        metavar=("RE", "IM"), help="the constant c (default: the 'rabbit')")
    parser.add_argument("--columns", type=int, default=48)
    parser.add_argument("--rows", type=int, default=13)
    parser.add_argument("--width", type=float, default=3.2, help="width of the plane shown")
    parser.add_argument("--limit", type=int, default=60, help="iteration limit")
    parser.add_argument("--shade", type=int, default=8, help="escape steps drawn as shade")
    parser.add_argument("--indent", type=int, default=0)
    args = parser.parse_args(argv)
    problems = []
    if not 1 <= args.columns or args.columns + args.indent > MAX_LINE:
        problems.append(f"columns plus indent must be 1..{MAX_LINE}")
    if args.rows < 1:
        problems.append("rows must be at least 1")
    if args.width <= 0:
        problems.append("width must be positive")
    if not 1 <= args.shade <= args.limit:
        problems.append("shade must be 1..limit")
    if problems:
        for p in problems:
            print(f"julia.py: {p}", file=sys.stderr)
        return 2
    c = complex(args.c[0], args.c[1])
    for line in julia_lines(c, args.columns, args.rows, args.width, args.limit,
                            args.shade, args.indent):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
