#!/usr/bin/env python3
"""Draws the desktop icon: a 3.5-inch floppy disk, the magazine's medium, with a
red "2" on its label. The drawing is a list of shapes on a 16x16 grid, so at 16
pixels every edge but the cut corner falls on a pixel edge and the icon stays
sharp; the larger sizes are the same shapes, each a whole multiple of 16.
Writes the master morva2.svg and morva2-NN.png (16 to 256 pixels, transparent
around the disk). Run by hand after a change to the drawing; it writes into this
folder, or into the folder given:
    python3 make_icons.py [FOLDER]"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'drawing'))
from png_writer import write_rgba_png  # noqa: E402

GRID = 16
SIZES = [16, 32, 48, 64, 128, 256]
OUTLINE = (0x14, 0x1c, 0x3c)
BODY = (0x31, 0x59, 0xb5)
METAL = (0xd3, 0xd9, 0xe2)
LABEL = (0xf2, 0xef, 0xe4)
INK = (0xc8, 0x20, 0x2a)

# The body's cut corner: a 45-degree edge two grid units long at the top right,
# and the same edge moved one unit in for the body inside its outline.
BODY_OUTER = [(1, 1), (13, 1), (15, 3), (15, 15), (1, 15)]
BODY_INNER = [(2, 2), (14 - math.sqrt(2), 2), (14, 2 + math.sqrt(2)), (14, 14), (2, 14)]


def rect(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


# Painted in order, each over the ones before.
SHAPES = [
    (BODY_OUTER, OUTLINE),
    (BODY_INNER, BODY),
    (rect(4, 1, 8, 5), METAL),      # the shutter
    (rect(9, 2, 2, 3), OUTLINE),    # the window in the shutter
    (rect(3, 7, 10, 7), LABEL),
    (rect(6, 8, 4, 1), INK),        # the "2": top bar,
    (rect(9, 9, 1, 1), INK),        # its right side,
    (rect(6, 10, 4, 1), INK),       # the middle bar,
    (rect(6, 11, 1, 1), INK),       # its left side
    (rect(6, 12, 4, 1), INK),       # and the foot
]


def _inside(polygon, px, py):
    """Even-odd rule: is the point inside the polygon?"""
    inside = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def _is_rect(polygon):
    return len(polygon) == 4 and all(
        a[0] == b[0] or a[1] == b[1] for a, b in zip(polygon, polygon[1:] + polygon[:1]))


def _coverage(polygon, scale, x, y, samples=8):
    """The share of pixel (x, y) that the polygon covers: exact for a rectangle,
    else from samples x samples points spread over the pixel."""
    if _is_rect(polygon):
        xs = [p[0] * scale for p in polygon]
        ys = [p[1] * scale for p in polygon]
        w = max(0.0, min(x + 1, max(xs)) - max(x, min(xs)))
        h = max(0.0, min(y + 1, max(ys)) - max(y, min(ys)))
        return w * h
    hits = 0
    for i in range(samples):
        for j in range(samples):
            sx = (x + (i + 0.5) / samples) / scale
            sy = (y + (j + 0.5) / samples) / scale
            hits += _inside(polygon, sx, sy)
    return hits / (samples * samples)


def draw(size):
    """The icon at size x size pixels as straight-alpha RGBA bytes."""
    scale = size / GRID
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]  # premultiplied
    for polygon, colour in SHAPES:
        left = int(min(p[0] for p in polygon) * scale)
        top = int(min(p[1] for p in polygon) * scale)
        right = math.ceil(max(p[0] for p in polygon) * scale)
        bottom = math.ceil(max(p[1] for p in polygon) * scale)
        for y in range(top, bottom):
            for x in range(left, right):
                a = _coverage(polygon, scale, x, y)
                if a == 0:
                    continue
                pixel = pixels[y * size + x]
                for c in range(3):
                    pixel[c] = colour[c] / 255 * a + pixel[c] * (1 - a)
                pixel[3] = a + pixel[3] * (1 - a)
    out = bytearray()
    for r, g, b, a in pixels:
        if a == 0:
            out += bytes(4)
        else:
            out += bytes(round(min(1.0, v / a) * 255) for v in (r, g, b))
            out.append(round(a * 255))
    return bytes(out)


def svg():
    """The same shapes as a scalable picture on the 16x16 grid."""
    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
             'viewBox="0 0 16 16">']
    for polygon, colour in SHAPES:
        points = ' '.join(f'{x:.4g},{y:.4g}' for x, y in polygon)
        fill = '#%02x%02x%02x' % colour
        lines.append(f'  <polygon points="{points}" fill="{fill}"/>')
    lines.append('</svg>')
    return '\n'.join(lines) + '\n'


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    with open(os.path.join(folder, 'morva2.svg'), 'w', encoding='ascii') as out:
        out.write(svg())
    for size in SIZES:
        write_rgba_png(os.path.join(folder, f'morva2-{size}.png'), size, size, draw(size))


if __name__ == '__main__':
    main()
