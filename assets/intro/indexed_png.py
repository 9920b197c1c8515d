"""Writes an 8-bit indexed PNG with zlib alone (used by the intro's generators)."""
import struct
import zlib


def expand(component):
    """A 6-bit DAC component as an 8-bit one, 63 -> 255."""
    return (component << 2) | (component >> 4)


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_indexed_png(path, width, height, pixels, dac_colours):
    """pixels: width*height entry numbers, row after row; dac_colours: (r, g, b)
    triples of 6-bit components, one per palette entry the PNG declares."""
    assert len(pixels) == width * height
    assert max(pixels) < len(dac_colours) <= 256
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter type None
        raw.extend(pixels[y * width:(y + 1) * width])
    palette = bytes(expand(c) for colour in dac_colours for c in colour)
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    png += _chunk(b"PLTE", palette)
    png += _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += _chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


# The colours of the intro palette that the pictures are drawn in.
PICTURE_COLOURS = [
    (0, 0, 0),
    (63, 63, 63), (57, 57, 57), (50, 50, 50), (43, 43, 43), (38, 38, 38),
    (32, 32, 32), (26, 26, 26), (20, 20, 20), (14, 14, 14),
    (63, 28, 28),
    (63, 0, 0), (50, 0, 0), (38, 0, 0),
    (0, 63, 0), (0, 55, 0), (0, 50, 0), (0, 43, 0),
    (0, 38, 63), (0, 34, 58), (0, 28, 54), (0, 22, 50),
]

# The title's seven shades, brightest first; letter n uses entries 22+7n .. 28+7n.
TITLE_SHADES = [(0, 63, 63), (0, 57, 57), (0, 50, 49), (0, 43, 43), (0, 38, 37),
                (0, 32, 31), (0, 26, 25)]
