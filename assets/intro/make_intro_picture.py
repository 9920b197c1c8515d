#!/usr/bin/env python3
"""Renders the intro picture, intro_picture.png: 300x100 in intro palette entries
0..21 with a black frame one pixel wide.

The scene: a ringed red planet in a starry night sky, the chrome word MORVA, and a
glossy chessboard plain running to a blue horizon that mirrors the sky. Every
pixel is averaged from 4x4 samples, then ordered-dithered between the pair of
palette colours that mixes closest to it. Run by hand from this folder:
    python3 make_intro_picture.py"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                '..', '..', 'tools', 'drawing'))
from intro_colours import PICTURE_COLOURS  # noqa: E402
from letters import gradient, letter_sdf  # noqa: E402
from png_writer import write_indexed_png  # noqa: E402

WIDTH, HEIGHT = 300, 100
HORIZON = 66.0           # the first row of the plain
SAMPLES = 4              # per axis, per pixel

PLANET = (60.0, 33.0, 21.0)   # centre x, y and radius
RING_TILT = -0.22             # radians
RING_SQUASH = 0.28
SUN = (0.55, -0.55, 0.63)     # light from the upper right, towards the viewer

LOGO = "MORVA"
LOGO_LEFT, LOGO_TOP = 113.0, 13.0
LOGO_W, LOGO_H, LOGO_GAP, LOGO_STROKE = 32.0, 40.0, 4.0, 9.0


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def clamp(x, lo=0.0, hi=1.0):
    return max(lo, min(hi, x))


def sky(x, y):
    t = clamp(y / HORIZON)
    colour = mix((0, 0, 0), (0, 16, 40), clamp((t - 0.2) / 0.6))
    return mix(colour, (0, 34, 60), clamp((t - 0.82) / 0.18) ** 2)


def make_stars():
    rng = random.Random(1993)
    stars = {}
    for _ in range(170):
        x, y = rng.randrange(2, WIDTH - 2), rng.randrange(2, int(HORIZON) - 14)
        stars[(x, y)] = rng.choice([20, 26, 32, 38, 50, 63])
    return stars


STARS = make_stars()


def ring_at(x, y):
    """(in front of the planet?, brightness) where the ring covers the point, or None."""
    cx, cy, r = PLANET
    dx, dy = x - cx, y - cy
    c, s = math.cos(RING_TILT), math.sin(RING_TILT)
    u, v = dx * c + dy * s, -dx * s + dy * c
    rho = math.hypot(u, v / RING_SQUASH) / r
    if not (1.28 < rho < 1.95) or 1.62 < rho < 1.68:
        return None
    bands = 0.72 + 0.28 * math.sin(rho * 38.0)
    return v > 0, 46 * bands * (0.75 + 0.25 * clamp(u / (2 * r) + 0.5))


def planet_at(x, y):
    cx, cy, r = PLANET
    nx, ny = (x - cx) / r, (y - cy) / r
    q = nx * nx + ny * ny
    if q >= 1.0:
        return None
    nz = math.sqrt(1.0 - q)
    lit = clamp(nx * SUN[0] + ny * SUN[1] + nz * SUN[2])
    bands = 0.86 + 0.14 * math.sin(ny * 13.0 + 0.8 * math.sin(nx * 3.0))
    red = 63 * lit ** 0.85 * bands
    # A highlight towards pink where the sun reflects.
    hx, hy, hz = SUN[0], SUN[1], SUN[2] + 1.0
    hn = math.sqrt(hx * hx + hy * hy + hz * hz)
    specular = clamp((nx * hx + ny * hy + nz * hz) / hn) ** 30
    # The ring's shadow falls across the planet's lower half.
    c, s = math.cos(RING_TILT), math.sin(RING_TILT)
    v = -(nx * r) * s + (ny * r) * c
    shadow = 0.45 if 0.33 * r < v < 0.45 * r else 1.0
    return (red * shadow + 10 * specular, 28 * specular * shadow, 28 * specular * shadow)


def logo_letter(x):
    n = int((x - LOGO_LEFT) // (LOGO_W + LOGO_GAP))
    if 0 <= n < len(LOGO):
        return n, LOGO_LEFT + n * (LOGO_W + LOGO_GAP)
    return None, 0.0


def logo_sdf(x, y):
    n, left = logo_letter(x)
    if n is None:
        return 99.0, None
    return letter_sdf(LOGO[n], x - left, y - LOGO_TOP, LOGO_W, LOGO_H, LOGO_STROKE), n


def chrome(x, y, d, n):
    """The logo's colour: sky above its waistline, dark ground below, bevelled edge."""
    t = (y - LOGO_TOP) / LOGO_H
    if t < 0.52:
        body = mix((0, 20, 48), (52, 58, 63), clamp(t / 0.52) ** 1.6)
    else:
        body = mix((8, 8, 10), (44, 44, 46), clamp((t - 0.52) / 0.48) ** 0.8)
    if d > -1.0:
        return (0, 0, 0)  # a dark outline
    if d > -3.0:
        left = LOGO_LEFT + n * (LOGO_W + LOGO_GAP)
        gx, gy = gradient(lambda u, v: letter_sdf(LOGO[n], u - left, v - LOGO_TOP, LOGO_W,
                                                  LOGO_H, LOGO_STROKE), x, y)
        facing = -0.7 * gx - 0.7 * gy
        if facing > 0.3:
            return mix(body, (63, 63, 63), 0.75)
        if facing < -0.3:
            return mix(body, (10, 10, 12), 0.6)
    return body


def upper(x, y, with_stars):
    """What the sky half shows at (x, y): logo, ring, planet, stars, sky."""
    d, n = logo_sdf(x, y)
    if d < 0:
        return chrome(x, y, d, n)
    ring = ring_at(x, y)
    if ring and ring[0]:
        return (ring[1], ring[1], ring[1])
    p = planet_at(x, y)
    if p:
        return p
    if ring:
        return (ring[1], ring[1], ring[1])
    # The logo's shadow on the sky, down and to the right.
    if logo_sdf(x - 3, y - 3)[0] < 0:
        return mix(sky(x, y), (0, 0, 0), 0.7)
    if with_stars:
        level = STARS.get((int(x), int(y)))
        if level:
            return (level, level, level)
    return sky(x, y)


def plain(x, y):
    """The chessboard plain, with a faint mirror image of the sky and a blue haze."""
    depth = 40.0 / (y - HORIZON + 0.5)
    across = (x - WIDTH / 2) * depth / 40.0
    light = (int(math.floor(across / 0.6)) + int(math.floor(depth / 0.6))) % 2 == 0
    square = (0, 58, 0) if light else (12, 12, 14)
    mirrored = upper(x, 2 * HORIZON - y, False)
    colour = mix(square, mirrored, 0.2)
    haze = clamp(1.0 - math.exp(-(depth - 1.6) / 11.0))
    return mix(colour, (0, 30, 58), haze)


def render(x, y):
    total = [0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px, py = x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES
            c = upper(px, py, True) if py < HORIZON else plain(px, py)
            for i in range(3):
                total[i] += c[i]
    return [t / (SAMPLES * SAMPLES) for t in total]


BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def best_pair(colour, cache={}):
    """The two palette entries and the share of the second that mix closest to colour,
    preferring pairs of near colours so the dither stays quiet."""
    key = tuple(round(c * 2) for c in colour)
    if key in cache:
        return cache[key]
    near = sorted(range(len(PICTURE_COLOURS)),
                  key=lambda e: sum((a - b) ** 2 for a, b in zip(PICTURE_COLOURS[e], colour)))[:6]
    best = None
    for i, a in enumerate(near):
        for b in near[i:]:
            pa, pb = PICTURE_COLOURS[a], PICTURE_COLOURS[b]
            span = [q - p for p, q in zip(pa, pb)]
            length = sum(s * s for s in span)
            t = 0.0 if length == 0 else clamp(
                sum((c - p) * s for c, p, s in zip(colour, pa, span)) / length)
            t = round(t * 16) / 16
            mixed = [p + s * t for p, s in zip(pa, span)]
            error = sum((m - c) ** 2 for m, c in zip(mixed, colour)) + 0.08 * length * (
                0.5 - abs(t - 0.5))
            if best is None or error < best[0]:
                best = (error, a, b, t)
    cache[key] = best[1:]
    return cache[key]


def main():
    pixels = [0] * (WIDTH * HEIGHT)
    for y in range(1, HEIGHT - 1):
        for x in range(1, WIDTH - 1):
            a, b, t = best_pair(render(x, y))
            pixels[y * WIDTH + x] = b if BAYER[y % 4][x % 4] < t * 16 else a
    write_indexed_png("intro_picture.png", WIDTH, HEIGHT, pixels, PICTURE_COLOURS)


if __name__ == "__main__":
    main()
