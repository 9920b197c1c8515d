"""Writes 8-bit PNG files with zlib alone, for the generators run by hand: indexed
pictures in a palette of 6-bit DAC colours, and plain RGB previews."""
import struct
import zlib


def expand(component):
    """A 6-bit DAC component as an 8-bit one, 63 -> 255."""
    return (component << 2) | (component >> 4)


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _write(path, width, height, colour_type, rows, palette=None):
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter type None
        raw.extend(row)
    png = b"\x89PNG\r\n\x1a\n"
    png += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    if palette is not None:
        png += _chunk(b"PLTE", palette)
    png += _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += _chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def write_indexed_png(path, width, height, pixels, dac_colours):
    """pixels: width*height entry numbers, row after row; dac_colours: (r, g, b)
    triples of 6-bit components, one per palette entry the PNG declares."""
    assert len(pixels) == width * height
    assert max(pixels) < len(dac_colours) <= 256
    palette = bytes(expand(c) for colour in dac_colours for c in colour)
    rows = (pixels[y * width:(y + 1) * width] for y in range(height))
    _write(path, width, height, 3, rows, palette)


def write_rgb_png(path, width, height, rgb):
    """rgb: width*height*3 bytes, row after row."""
    assert len(rgb) == width * height * 3
    rows = (rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    _write(path, width, height, 2, rows)


def write_rgba_png(path, width, height, rgba):
    """rgba: width*height*4 bytes (straight alpha), row after row."""
    assert len(rgba) == width * height * 4
    rows = (rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))
    _write(path, width, height, 6, rows)
