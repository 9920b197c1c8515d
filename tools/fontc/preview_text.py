#!/usr/bin/env python3
"""Renders lines of text in the font of font.txt, white on teal, for judging it.

    python3 tools/fontc/preview_text.py assets/font/font.txt out.png "line one" "line two" ...

Characters are looked up by their CP437 code; the arrows and squares may be
typed as ↑ ↓ → ← □ ■. A character the font lacks shows as the blank glyph.
Only the standard library is needed; scale the result up with
`convert out.png -scale 400% big.png` to look at single pixels.
"""
import struct
import sys
import zlib

EXTRA = {'↑': 0x18, '↓': 0x19, '→': 0x1A, '←': 0x1B, '□': 0x01, '■': 0x02}


def read_font(path):
    lines = open(path, encoding='utf-8').read().split('\n')
    glyphs, codes = {}, {}
    for i, line in enumerate(lines):
        if line.startswith('glyph '):
            parts = line.split()
            index, code = int(parts[1]), int(parts[2], 16)
            glyphs[index] = lines[i + 1:i + 21]
            codes[code] = index
    return glyphs, codes


def cp437(ch):
    if ch in EXTRA:
        return EXTRA[ch]
    try:
        return ch.encode('cp437')[0]
    except UnicodeEncodeError:
        return 0x20


def write_png(path, width, height, rgb):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b''.join(b'\0' + bytes(rgb[y * width * 3:(y + 1) * width * 3]) for y in range(height))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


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
    write_png(sys.argv[2], width, height, rgb)


if __name__ == '__main__':
    main()
