#!/usr/bin/env python3
"""Renders lines of text in the font of font.txt, white on teal, for judging it.

    python3 tools/fontc/preview_text.py assets/font/font.txt out.png "line one" "line two" ...

Characters are looked up by their CP437 code; the arrows and squares may be
typed as ↑ ↓ → ← □ ■. A character the font lacks shows as the blank glyph.
Only the standard library is needed; scale the result up with
`convert out.png -scale 400% big.png` to look at single pixels.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'drawing'))
from font_text import read_font  # noqa: E402
from png_writer import write_rgb_png  # noqa: E402

EXTRA = {'↑': 0x18, '↓': 0x19, '→': 0x1A, '←': 0x1B, '□': 0x01, '■': 0x02}


def cp437(ch):
    if ch in EXTRA:
        return EXTRA[ch]
    try:
        return ch.encode('cp437')[0]
    except UnicodeEncodeError:
        return 0x20


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    glyphs, codes = read_font(sys.argv[1])
    texts = sys.argv[3:]
    width, height = 8 * max(len(t) for t in texts), 20 * len(texts)
    rgb = bytearray([0, 116, 152] * width * height)
    for li, text in enumerate(texts):
        for ci, ch in enumerate(text):
            rows = glyphs[codes.get(cp437(ch), 0)]
            for r in range(20):
                for c in range(8):
                    if rows[r][c] == '#':
                        at = ((li * 20 + r) * width + ci * 8 + c) * 3
                        rgb[at:at + 3] = b'\xff\xff\xff'
    write_rgb_png(sys.argv[2], width, height, rgb)


if __name__ == '__main__':
    main()
