"""Reads the font's text file (assets/font/font.txt) for the generators run by hand."""


def read_font(path):
    """Gives (glyphs, codes): glyph index -> its 20 rows of '#'/'.', and CP437 code ->
    glyph index."""
    lines = open(path, encoding="utf-8").read().split("\n")
    glyphs, codes = {}, {}
    for i, line in enumerate(lines):
        if line.startswith("glyph "):
            parts = line.split()
            index, code = int(parts[1]), int(parts[2], 16)
            glyphs[index] = lines[i + 1:i + 21]
            codes[code] = index
    return glyphs, codes
