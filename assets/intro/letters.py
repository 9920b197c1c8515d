"""Block letters as signed distance functions, shared by the intro's generators.

letter_sdf(ch, u, v, w, h, s) is negative inside the letter ch drawn in a box w
pixels wide and h high (u to the right, v down, both from the box's top-left
corner) with strokes s pixels thick, positive outside; its magnitude is roughly the
distance to the letter's edge."""
import math


def box(u, v, x0, y0, x1, y1):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = abs(u - cx) - (x1 - x0) / 2, abs(v - cy) - (y1 - y0) / 2
    outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
    return outside + min(max(dx, dy), 0.0)


def capsule(u, v, ax, ay, bx, by, r):
    px, py, dx, dy = u - ax, v - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t) - r


def round_box(u, v, cx, cy, hx, hy, radius):
    dx = abs(u - cx) - hx + radius
    dy = abs(v - cy) - hy + radius
    return math.hypot(max(dx, 0.0), max(dy, 0.0)) + min(max(dx, dy), 0.0) - radius


def ring(u, v, cx, cy, hx, hy, radius, thick):
    outer = round_box(u, v, cx, cy, hx, hy, radius)
    return max(outer, -(outer + thick))


def letter_sdf(ch, u, v, w, h, s):
    """The letter cut to its box."""
    return max(_letter(ch, u, v, w, h, s), -u, u - w, -v, v - h)


def _letter(ch, u, v, w, h, s):
    r = s / 2
    if ch == "M":
        return min(box(u, v, 0, 0, s, h), box(u, v, w - s, 0, w, h),
                   capsule(u, v, r, r, w / 2, h * 0.62, r * 0.95),
                   capsule(u, v, w - r, r, w / 2, h * 0.62, r * 0.95))
    if ch in "O0":
        d = ring(u, v, w / 2, h / 2, w / 2, h / 2, min(w, h) * 0.34, s)
        if ch == "0":
            d = min(d, capsule(u, v, w * 0.7, h * 0.26, w * 0.3, h * 0.74, r * 0.6))
        return d
    if ch == "R":
        bowl = ring(u, v, w / 2, h * 0.29, w / 2, h * 0.29, h * 0.2, s)
        leg = capsule(u, v, w * 0.42, h * 0.5, w - r, h + r, r)
        return min(box(u, v, 0, 0, s, h), bowl, leg)
    if ch == "V":
        return min(capsule(u, v, r - 2, -r, w / 2, h - r, r),
                   capsule(u, v, w - r + 2, -r, w / 2, h - r, r))
    if ch == "A":
        legs = min(capsule(u, v, w / 2, r, r - 2, h + r, r),
                   capsule(u, v, w / 2, r, w - r + 2, h + r, r))
        return min(legs, box(u, v, w * 0.25, h * 0.56, w * 0.75, h * 0.56 + s * 0.75))
    if ch == "#":
        t = s * 0.7
        posts = min(capsule(u, v, w * 0.44, -t, w * 0.30, h + t, t / 2),
                    capsule(u, v, w * 0.80, -t, w * 0.66, h + t, t / 2))
        return min(posts, box(u, v, 0, h * 0.27, w, h * 0.27 + t),
                   box(u, v, 0, h * 0.62, w, h * 0.62 + t))
    if ch == "2":
        arc = ring(u, v, w / 2, h * 0.3, w / 2, h * 0.3, h * 0.22, s)
        arc = max(arc, min(v - h * 0.3, w / 2 - u))
        slope = capsule(u, v, w - r, h * 0.36, r, h - s * 0.6, r)
        return min(arc, slope, box(u, v, 0, h - s, w, h))
    raise ValueError("no shape for letter " + repr(ch))


def gradient(f, u, v, e=0.25):
    """The outward direction of a distance function at (u, v), unit length."""
    gx = f(u + e, v) - f(u - e, v)
    gy = f(u, v + e) - f(u, v - e)
    n = math.hypot(gx, gy) or 1.0
    return gx / n, gy / n
