#!/usr/bin/env python3
"""Makes the desktop icon, morva2-NN.png at 16, 32, 48, 64, 128 and 256 pixels
square, from the intro picture: the ringed planet over the chessboard plain, a
96x96 square cut from the picture and resampled by area (each icon pixel is the
average of the picture area it covers). Run by hand from this folder after the
intro picture changes:
    python3 make_icons.py"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tools', 'drawing'))
from png_writer import write_rgb_png  # noqa: E402

PICTURE = os.path.join(ROOT, 'assets', 'intro', 'intro_picture.png')
# Left, top and side of the square: the whole planet and its ring, inside the
# picture's one-pixel black frame and clear of the logo's first letter.
CUT_LEFT, CUT_TOP, CUT_SIDE = 12, 1, 96
SIZES = [16, 32, 48, 64, 128, 256]


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_indexed_png(path):
    """(width, height, rows of palette entries, [(r, g, b)]) of an 8-bit indexed PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    at, idat, palette = 8, b'', []
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour_type = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour_type == 3, 'not an 8-bit indexed PNG'
        elif kind == b'PLTE':
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b'IDAT':
            idat += body
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            left = row[x - 1] if x else 0
            up = previous[x]
            corner = previous[x - 1] if x else 0
            row[x] = (row[x] + [0, left, up, (left + up) // 2, _paeth(left, up, corner)][kind]) & 255
        rows.append(row)
        previous = row
    return width, height, rows, palette


def resample(square, side, size):
    """The side x side RGB square (rows of (r, g, b)) averaged by area to size x size."""
    step = side / size
    out = bytearray()
    for oy in range(size):
        y0, y1 = oy * step, (oy + 1) * step
        for ox in range(size):
            x0, x1 = ox * step, (ox + 1) * step
            total, sums = 0.0, [0.0, 0.0, 0.0]
            for sy in range(int(y0), min(side, int(y1 + 0.999999))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(side, int(x1 + 0.999999))):
                    w = wy * (min(x1, sx + 1) - max(x0, sx))
                    if w <= 0:
                        continue
                    total += w
                    for c in range(3):
                        sums[c] += w * square[sy][sx][c]
            out.extend(int(s / total + 0.5) for s in sums)
    return out


def main():
    _, _, rows, palette = read_indexed_png(PICTURE)
    square = [[palette[rows[CUT_TOP + y][CUT_LEFT + x]] for x in range(CUT_SIDE)]
              for y in range(CUT_SIDE)]
    for size in SIZES:
        write_rgb_png(os.path.join(HERE, 'morva2-%d.png' % size), size, size,
                      resample(square, CUT_SIDE, size))


if __name__ == '__main__':
    main()
