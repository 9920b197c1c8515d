"""The intro palette's colours that the pictures are drawn in (6-bit DAC values)."""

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
