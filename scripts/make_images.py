#!/usr/bin/env python3
"""Draw the program's icons and logo and write them to resources/images/.

Pure standard library (no imaging packages), so anyone can regenerate the
pictures. Shapes are signed distance functions; a pixel's coverage is taken
from its distance to the shape's edge, which gives smooth edges without
supersampling. The output is byte-for-byte deterministic.

Usage: python3 scripts/make_images.py [output-directory]
"""

import math
import os
import struct
import sys
import zlib


# --------------------------------------------------------------------------
# Colours and paints

def rgb(hexcode, alpha=1.0):
    """'#rrggbb' -> (r, g, b, a) with components in 0..1."""
    h = hexcode.lstrip('#')
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0,
            int(h[4:6], 16) / 255.0, alpha)


def mix(c0, c1, t):
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def linear(x0, y0, c0, x1, y1, c1):
    """A paint blending c0 at (x0, y0) into c1 at (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy or 1.0

    def paint(x, y):
        return mix(c0, c1, ((x - x0) * dx + (y - y0) * dy) / ll)
    return paint


def radial(cx, cy, r, c0, c1):
    """A paint blending c0 at the centre into c1 at radius r."""
    def paint(x, y):
        return mix(c0, c1, math.hypot(x - cx, y - cy) / r)
    return paint


# --------------------------------------------------------------------------
# Shapes: each has dist(x, y) (negative inside) and a bounding box

class Shape:
    def bbox(self):
        raise NotImplementedError

    def dist(self, x, y):
        raise NotImplementedError


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def bbox(self):
        return (self.cx - self.r, self.cy - self.r,
                self.cx + self.r, self.cy + self.r)

    def dist(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ring(Shape):
    def __init__(self, cx, cy, r, width):
        self.cx, self.cy, self.r, self.hw = cx, cy, r, width / 2.0

    def bbox(self):
        e = self.r + self.hw
        return (self.cx - e, self.cy - e, self.cx + e, self.cy + e)

    def dist(self, x, y):
        return abs(math.hypot(x - self.cx, y - self.cy) - self.r) - self.hw


class Line(Shape):
    """A thick segment with round caps (a capsule)."""

    def __init__(self, x0, y0, x1, y1, width):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.hw = width / 2.0
        self.dx, self.dy = x1 - x0, y1 - y0
        self.ll = self.dx * self.dx + self.dy * self.dy

    def bbox(self):
        return (min(self.x0, self.x1) - self.hw, min(self.y0, self.y1) - self.hw,
                max(self.x0, self.x1) + self.hw, max(self.y0, self.y1) + self.hw)

    def dist(self, x, y):
        px, py = x - self.x0, y - self.y0
        t = 0.0
        if self.ll > 0.0:
            t = (px * self.dx + py * self.dy) / self.ll
            t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
        return math.hypot(px - t * self.dx, py - t * self.dy) - self.hw


class Rect(Shape):
    """An axis-aligned rectangle, optionally with rounded corners."""

    def __init__(self, x0, y0, x1, y1, radius=0.0):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.cx, self.cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        self.hx, self.hy = (x1 - x0) / 2.0, (y1 - y0) / 2.0
        self.r = min(radius, self.hx, self.hy)

    def bbox(self):
        return (self.x0, self.y0, self.x1, self.y1)

    def dist(self, x, y):
        qx = abs(x - self.cx) - self.hx + self.r
        qy = abs(y - self.cy) - self.hy + self.r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - self.r


class Polygon(Shape):
    """A closed polygon, filled by the even-odd rule."""

    def __init__(self, points):
        self.pts = list(points)

    def bbox(self):
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        return (min(xs), min(ys), max(xs), max(ys))

    def dist(self, x, y):
        pts = self.pts
        best = float('inf')
        inside = False
        xj, yj = pts[-1]
        for xi, yi in pts:
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            ll = ex * ex + ey * ey
            t = 0.0
            if ll > 0.0:
                t = (wx * ex + wy * ey) / ll
                t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
            d = (wx - ex * t) ** 2 + (wy - ey * t) ** 2
            if d < best:
                best = d
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            xj, yj = xi, yi
        d = math.sqrt(best)
        return -d if inside else d


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes

    def bbox(self):
        boxes = [s.bbox() for s in self.shapes]
        return (min(b[0] for b in boxes), min(b[1] for b in boxes),
                max(b[2] for b in boxes), max(b[3] for b in boxes))

    def dist(self, x, y):
        return min(s.dist(x, y) for s in self.shapes)


class Intersect(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes

    def bbox(self):
        boxes = [s.bbox() for s in self.shapes]
        return (max(b[0] for b in boxes), max(b[1] for b in boxes),
                min(b[2] for b in boxes), min(b[3] for b in boxes))

    def dist(self, x, y):
        return max(s.dist(x, y) for s in self.shapes)


class Subtract(Shape):
    def __init__(self, shape, cut):
        self.shape, self.cut = shape, cut

    def bbox(self):
        return self.shape.bbox()

    def dist(self, x, y):
        return max(self.shape.dist(x, y), -self.cut.dist(x, y))


class Outline(Shape):
    """The edge of another shape, stroked with the given width."""

    def __init__(self, shape, width):
        self.shape, self.hw = shape, width / 2.0

    def bbox(self):
        b = self.shape.bbox()
        return (b[0] - self.hw, b[1] - self.hw, b[2] + self.hw, b[3] + self.hw)

    def dist(self, x, y):
        return abs(self.shape.dist(x, y)) - self.hw


def polyline(points, width):
    """Round-joined thick polyline; one shape, so overlaps do not darken."""
    return Union(*[Line(a[0], a[1], b[0], b[1], width)
                   for a, b in zip(points, points[1:])])


def bezier(p0, p1, p2, p3, steps=16):
    """Points along a cubic Bezier curve."""
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1.0 - t
        a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


def arc_points(cx, cy, r, a0, a1, steps=16):
    """Points along a circular arc; angles in degrees, 0 = +x, clockwise on screen."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps)))
            for i in range(steps + 1)]


def sector(cx, cy, r, a0, a1):
    """A filled pie slice from angle a0 to a1 (degrees)."""
    steps = max(2, int(abs(a1 - a0) / 6) + 1)
    return Polygon([(cx, cy)] + arc_points(cx, cy, r, a0, a1, steps))


def rotated(points, cx, cy, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)
            for x, y in points]


# --------------------------------------------------------------------------
# Canvas

class Canvas:
    """Premultiplied RGBA floats, row-major; pixel (i, j) covers [i, i+1) x [j, j+1).

    With a scale, shapes and paints are given in units of that many pixels,
    so a picture drawn for one size can be drawn larger."""

    def __init__(self, width, height, scale=1.0):
        self.w, self.h = width, height
        self.scale = scale
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def _scaled(self, shape, paint=None):
        k = self.scale
        if k == 1.0:
            return shape, paint
        if callable(paint):
            unscaled = paint
            paint = lambda x, y: unscaled(x / k, y / k)
        return _Scaled(shape, k), paint

    def _pixels(self, shape):
        x0, y0, x1, y1 = shape.bbox()
        i0, j0 = max(0, int(math.floor(x0 - 1))), max(0, int(math.floor(y0 - 1)))
        i1, j1 = min(self.w, int(math.ceil(x1 + 1))), min(self.h, int(math.ceil(y1 + 1)))
        for j in range(j0, j1):
            for i in range(i0, i1):
                x, y = i + 0.5, j + 0.5
                cov = 0.5 - shape.dist(x, y)
                if cov > 0.0:
                    yield i, j, x, y, (1.0 if cov > 1.0 else cov)

    def fill(self, shape, paint, opacity=1.0):
        """Composite paint (a colour or a function of x, y) over the canvas."""
        shape, paint = self._scaled(shape, paint)
        solid = not callable(paint)
        for i, j, x, y, cov in self._pixels(shape):
            r, g, b, a = paint if solid else paint(x, y)
            a *= cov * opacity
            p = self.px[j * self.w + i]
            k = 1.0 - a
            p[0] = r * a + p[0] * k
            p[1] = g * a + p[1] * k
            p[2] = b * a + p[2] * k
            p[3] = a + p[3] * k

    def erase(self, shape):
        """Punch the shape out, leaving transparency behind."""
        shape, _ = self._scaled(shape)
        for i, j, _x, _y, cov in self._pixels(shape):
            p = self.px[j * self.w + i]
            k = 1.0 - cov
            p[0] *= k
            p[1] *= k
            p[2] *= k
            p[3] *= k

    def shadow(self, shape, dx=0.6, dy=0.9, opacity=0.28):
        """A soft drop shadow: a few offset, growing copies of the shape."""
        for grow, part in ((1.2, 0.35), (0.6, 0.35), (0.0, 0.3)):
            self.fill(_Moved(shape, dx, dy, grow), (0, 0, 0, 1), opacity * part)

    def rows(self):
        """Straight-alpha 8-bit RGBA rows."""
        def byte(v):
            v = int(round(v * 255.0))
            return 0 if v < 0 else 255 if v > 255 else v
        for j in range(self.h):
            row = bytearray()
            for p in self.px[j * self.w:(j + 1) * self.w]:
                a = p[3]
                if a <= 0.0:
                    row += b'\0\0\0\0'
                else:
                    row += bytes((byte(p[0] / a), byte(p[1] / a), byte(p[2] / a), byte(a)))
            yield bytes(row)

    def save(self, path):
        write_png(path, self.w, self.h, self.rows())


class _Moved(Shape):
    def __init__(self, shape, dx, dy, grow):
        self.shape, self.dx, self.dy, self.grow = shape, dx, dy, grow

    def bbox(self):
        b = self.shape.bbox()
        g = self.grow
        return (b[0] + self.dx - g, b[1] + self.dy - g, b[2] + self.dx + g, b[3] + self.dy + g)

    def dist(self, x, y):
        return self.shape.dist(x - self.dx, y - self.dy) - self.grow


class _Scaled(Shape):
    def __init__(self, shape, k):
        self.shape, self.k = shape, k

    def bbox(self):
        return tuple(v * self.k for v in self.shape.bbox())

    def dist(self, x, y):
        return self.shape.dist(x / self.k, y / self.k) * self.k


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    raw = b''.join(b'\0' + r for r in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    data = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
    with open(path, 'wb') as f:
        f.write(data)


# --------------------------------------------------------------------------
# Palette

INK = rgb('#2b3a4a')
INK_LIGHT = rgb('#4f6478')
WHITE = rgb('#ffffff')
PAPER = rgb('#fbfcfd')
PAPER_EDGE = rgb('#8796a5')
BLUE = rgb('#2f7fd8')
BLUE_DARK = rgb('#1b5aa6')
BLUE_LIGHT = rgb('#66aef2')
RED = rgb('#d9362b')
RED_DARK = rgb('#a2221a')
RED_LIGHT = rgb('#f26a5c')
GREEN = rgb('#2e9e4f')
ORANGE = rgb('#f0932b')
YELLOW = rgb('#f6c445')
YELLOW_DARK = rgb('#d69a1c')
PURPLE = rgb('#8c54c8')
TEAL = rgb('#1fa6a0')
TRACK_COLOURS = (RED, BLUE, GREEN, ORANGE, PURPLE, TEAL)


def vgrad(y0, y1, top, bottom):
    return linear(0, y0, top, 0, y1, bottom)


# --------------------------------------------------------------------------
# The pictures

def track_curves(cx, cy, radius, count, sway):
    """Curved paths from a circle of the given radius towards (cx, cy)."""
    curves = []
    for k in range(count):
        ang = math.radians(200 - k * (220.0 / max(1, count - 1)) + 180)
        sx, sy = cx + radius * math.cos(ang), cy + radius * math.sin(ang)
        # Bend each path sideways so the tracks look like wandering cells.
        nx, ny = -math.sin(ang), math.cos(ang)
        s = sway if k % 2 == 0 else -sway
        p1 = (sx + (cx - sx) * 0.33 + nx * s, sy + (cy - sy) * 0.33 + ny * s)
        p2 = (sx + (cx - sx) * 0.66 - nx * s * 0.8, sy + (cy - sy) * 0.66 - ny * s * 0.8)
        curves.append(bezier((sx, sy), p1, p2, (cx, cy), 20))
    return curves


def draw_app(size=64):
    c = Canvas(size, size, size / 64.0)
    body = Rect(3, 3, 61, 61, 12)
    c.shadow(body, 0.8, 1.2, 0.35)
    c.fill(body, vgrad(3, 61, rgb('#23466e'), rgb('#0f2136')))
    c.fill(Outline(Rect(3.5, 3.5, 60.5, 60.5, 11.5), 1.0), rgb('#ffffff', 0.18))
    cx, cy = 40.0, 30.0
    # Faint rings around the attractant source.
    for r, a in ((10, 0.20), (17, 0.12), (24, 0.07)):
        c.fill(Ring(cx, cy, r, 1.4), rgb('#ffd166', a))
    starts = [((8, 12), (14, 26), (24, 14)), ((7, 34), (18, 40), (24, 26)),
              ((12, 55), (16, 42), (30, 48)), ((30, 58), (38, 50), (32, 42)),
              ((26, 6), (30, 16), (40, 14))]
    colours = (rgb('#ff6b5e'), rgb('#5ec8ff'), rgb('#6ee07f'), rgb('#c792ff'), rgb('#ffb347'))
    for (s, p1, p2), col in zip(starts, colours):
        pts = bezier(s, p1, p2, (cx, cy), 20)
        c.fill(polyline(pts, 2.6), col)
        c.fill(Circle(s[0], s[1], 2.6), col)
        c.fill(Circle(s[0], s[1], 1.1), rgb('#0f2136'))
    c.fill(Circle(cx, cy, 7.5), rgb('#ffd166', 0.25))
    c.fill(Circle(cx, cy, 5.0), radial(cx - 1.5, cy - 1.5, 6, rgb('#fff6cf'), rgb('#ffb703')))
    return c


def draw_open():
    c = Canvas(32, 32)
    back = Polygon([(2, 7), (11, 7), (14, 10), (27, 10), (27, 26), (2, 26)])
    c.shadow(back)
    c.fill(back, vgrad(7, 26, rgb('#e2a72e'), rgb('#b77d12')))
    c.fill(Rect(5, 12, 25, 24, 0.5), PAPER)
    c.fill(Outline(Rect(5, 12, 25, 24, 0.5), 0.8), rgb('#c5cdd6'))
    front = Polygon([(7, 15), (31, 15), (26, 27), (2, 27)])
    c.fill(front, vgrad(15, 27, rgb('#ffd866'), rgb('#f0b429')))
    c.fill(Outline(front, 0.9), rgb('#b77d12', 0.9))
    return c


def window_shape(x, y, w, h):
    return Rect(x, y, x + w, y + h, 1.5)


def draw_window(c, x, y, w, h):
    frame = window_shape(x, y, w, h)
    c.shadow(frame, 0.5, 0.7, 0.25)
    c.fill(frame, PAPER)
    c.fill(Intersect(frame, Rect(x, y, x + w, y + 4.5)), vgrad(y, y + 4.5, BLUE_LIGHT, BLUE))
    c.fill(Outline(Rect(x + 0.4, y + 0.4, x + w - 0.4, y + h - 0.4, 1.3), 0.8), BLUE_DARK)


def draw_close_all():
    c = Canvas(32, 32)
    for k in range(3):
        draw_window(c, 2 + k * 4, 2 + k * 4, 18, 14)
    disc = Circle(23.5, 23.5, 7.5)
    c.shadow(disc)
    c.fill(disc, radial(21.5, 21.5, 9, RED_LIGHT, RED_DARK))
    c.fill(Union(Line(20.5, 20.5, 26.5, 26.5, 2.4), Line(26.5, 20.5, 20.5, 26.5, 2.4)), WHITE)
    return c


def draw_plot():
    c = Canvas(32, 32)
    sheet = Rect(2, 2, 30, 30, 3)
    c.shadow(sheet)
    c.fill(sheet, PAPER)
    c.fill(Outline(Rect(2.5, 2.5, 29.5, 29.5, 2.5), 1.0), PAPER_EDGE)
    c.fill(Line(16, 5, 16, 27, 0.8), rgb('#b8c2cc'))
    c.fill(Line(5, 16, 27, 16, 0.8), rgb('#b8c2cc'))
    paths = [
        [(16, 16), (19, 14), (21, 15), (24, 11), (26, 8)],
        [(16, 16), (14, 12), (15, 9), (12, 6)],
        [(16, 16), (12, 17), (9, 15), (6, 18)],
        [(16, 16), (17, 20), (15, 23), (18, 26)],
        [(16, 16), (20, 19), (23, 18), (26, 22)],
    ]
    for pts, col in zip(paths, TRACK_COLOURS):
        c.fill(polyline(pts, 1.6), col)
        c.fill(Circle(pts[-1][0], pts[-1][1], 1.6), col)
    c.fill(Circle(16, 16, 1.8), INK)
    return c


def draw_plot_sector():
    c = Canvas(32, 32)
    disc = Circle(16, 16, 13.5)
    c.shadow(disc)
    c.fill(disc, PAPER)
    c.fill(sector(16, 16, 13.5, -70, -10), radial(16, 16, 14, rgb('#ffc069'), ORANGE))
    c.fill(Outline(sector(16, 16, 13.5, -70, -10), 1.0), rgb('#c76b0b'))
    c.fill(Line(16, 4, 16, 28, 0.7), rgb('#b8c2cc'))
    c.fill(Line(4, 16, 28, 16, 0.7), rgb('#b8c2cc'))
    c.fill(Ring(16, 16, 13.5, 1.6), INK_LIGHT)
    c.fill(Circle(16, 16, 1.6), INK)
    return c


def draw_delete():
    c = Canvas(32, 32)
    cross = Union(Line(7, 7, 25, 25, 6.5), Line(25, 7, 7, 25, 6.5))
    c.shadow(cross)
    c.fill(cross, RED_DARK)
    inner = Union(Line(7, 7, 25, 25, 4.5), Line(25, 7, 7, 25, 4.5))
    c.fill(inner, linear(0, 6, RED_LIGHT, 0, 26, RED))
    c.fill(Line(7.6, 7.0, 12, 11.4, 1.2), rgb('#ffffff', 0.45))
    c.fill(Line(24.4, 7.0, 20, 11.4, 1.2), rgb('#ffffff', 0.45))
    return c


def draw_diagram():
    c = Canvas(32, 32)
    cx, cy = 16, 16
    c.shadow(Circle(cx, cy, 14))
    c.fill(Circle(cx, cy, 14), PAPER)
    for r in (5, 9.5):
        c.fill(Ring(cx, cy, r, 0.8), rgb('#aab5c0'))
    lengths = (12.5, 6, 8, 4.5, 10, 5, 7, 11)
    for k, r in enumerate(lengths):
        a0 = -90 + k * 45 - 16
        petal = sector(cx, cy, r, a0, a0 + 32)
        c.fill(petal, BLUE if k % 2 == 0 else rgb('#4a98e6'))
        c.fill(Intersect(Outline(petal, 0.8), Subtract(petal, Circle(cx, cy, 2.5))), BLUE_DARK)
    c.fill(Circle(cx, cy, 1.5), INK)
    c.fill(Ring(cx, cy, 14, 1.4), INK_LIGHT)
    return c


def draw_information():
    c = Canvas(32, 32)
    disc = Circle(16, 16, 14)
    c.shadow(disc)
    c.fill(disc, radial(12, 10, 20, BLUE_LIGHT, BLUE_DARK))
    c.fill(Ring(16, 16, 13.5, 1.0), rgb('#ffffff', 0.35))
    c.fill(Circle(16, 9.3, 2.4), WHITE)
    c.fill(Rect(13.8, 13, 18.2, 24, 1.2), WHITE)
    c.fill(Rect(12, 13, 18.2, 15, 0.8), WHITE)
    c.fill(Rect(12, 22.2, 20, 24.4, 0.8), WHITE)
    return c


def draw_stat():
    c = Canvas(32, 32)
    bars = ((5, 15, RED), (11, 8, BLUE), (17, 19, GREEN), (23, 12, ORANGE))
    for x, top, col in bars:
        bar = Rect(x, top, x + 5, 27, 1.0)
        c.shadow(bar)
        dark = mix(col, (0, 0, 0, 1), 0.3)
        c.fill(bar, linear(x, 0, mix(col, WHITE, 0.25), x + 5, 0, col))
        c.fill(Outline(Rect(x + 0.4, top + 0.4, x + 4.6, 26.6, 0.8), 0.8), dark)
    axes = Union(Line(3, 3, 3, 28, 1.6), Line(3, 28, 30, 28, 1.6))
    c.fill(Outline(axes, 1.6), rgb('#ffffff', 0.5))
    c.fill(axes, INK)
    return c


def draw_plot_options():
    c = Canvas(32, 32)
    sliders = ((8, 20, RED), (16, 9, GREEN), (24, 16, BLUE))
    for y, knob, col in sliders:
        c.fill(Line(4, y, 28, y, 2.6), rgb('#9aa7b4'))
        c.fill(Line(4, y, knob, y, 2.6), col)
        k = Circle(knob, y, 4.0)
        c.shadow(k)
        c.fill(k, radial(knob - 1.5, y - 1.5, 6, WHITE, rgb('#cfd6dd')))
        c.fill(Ring(knob, y, 3.5, 1.0), INK_LIGHT)
        c.fill(Circle(knob, y, 1.4), col)
    return c


def draw_new():
    c = Canvas(32, 32)
    page = Polygon([(6, 2), (20, 2), (27, 9), (27, 30), (6, 30)])
    c.shadow(page)
    c.fill(page, PAPER)
    c.fill(Outline(Polygon([(6.5, 2.5), (19.8, 2.5), (26.5, 9.2), (26.5, 29.5), (6.5, 29.5)]), 1.0),
           PAPER_EDGE)
    fold = Polygon([(20, 2), (20, 9), (27, 9)])
    c.fill(fold, rgb('#d5dde5'))
    c.fill(Outline(fold, 0.9), PAPER_EDGE)
    # A tiny track on the page: this is a dataset of tracks.
    track = [(10, 25), (13, 21), (12, 17), (16, 15), (19, 11)]
    c.fill(polyline(track, 1.8), RED)
    c.fill(Circle(10, 25, 1.9), RED_DARK)
    c.fill(polyline([(11, 12), (14, 10)], 1.4), rgb('#b8c2cc'))
    c.fill(polyline([(17, 24), (23, 24)], 1.4), rgb('#b8c2cc'))
    c.fill(polyline([(17, 20), (23, 20)], 1.4), rgb('#b8c2cc'))
    return c


def draw_save():
    c = Canvas(32, 32)
    body = Polygon([(3, 3), (25, 3), (29, 7), (29, 29), (3, 29)])
    c.shadow(body)
    c.fill(body, vgrad(3, 29, BLUE_LIGHT, BLUE_DARK))
    c.fill(Outline(Polygon([(3.5, 3.5), (24.8, 3.5), (28.5, 7.2), (28.5, 28.5), (3.5, 28.5)]), 1.0),
           rgb('#123f75'))
    c.fill(Rect(9, 3.5, 23, 12, 0.5), rgb('#d9dfe5'))
    c.fill(Rect(18, 5, 21, 10.5, 0.5), INK_LIGHT)
    c.fill(Rect(7, 17, 25, 28.5, 1.2), PAPER)
    for y in (20.5, 23.5):
        c.fill(Line(10, y, 22, y, 1.0), rgb('#b8c2cc'))
    return c


def draw_animate():
    c = Canvas(32, 32)
    strip = Rect(2, 4, 30, 28, 2.5)
    c.shadow(strip)
    c.fill(strip, vgrad(4, 28, rgb('#3d4b5a'), rgb('#1c252e')))
    for k in range(6):
        x = 4 + k * 4.5
        c.erase(Rect(x, 5.5, x + 2.4, 8, 0.6))
        c.erase(Rect(x, 24, x + 2.4, 26.5, 0.6))
    c.fill(Rect(4, 10, 28, 22, 1), rgb('#e9eef3'))
    play = Polygon([(13, 11.5), (21.5, 16), (13, 20.5)])
    c.fill(play, GREEN)
    c.fill(Outline(play, 0.8), rgb('#1d6e35'))
    return c


def arrow_head(tip, direction, size):
    """A filled triangle pointing along direction (dx, dy)."""
    dx, dy = direction
    ll = math.hypot(dx, dy)
    dx, dy = dx / ll, dy / ll
    bx, by = tip[0] - dx * size, tip[1] - dy * size
    return Polygon([tip, (bx - dy * size * 0.6, by + dx * size * 0.6),
                    (bx + dy * size * 0.6, by - dx * size * 0.6)])


def draw_scale():
    c = Canvas(32, 32)
    axes = Union(Line(6, 6, 6, 26, 1.8), Line(6, 26, 26, 26, 1.8),
                 arrow_head((6, 1.5), (0, -1), 5), arrow_head((30.5, 26), (1, 0), 5))
    c.fill(Outline(axes, 1.6), rgb('#ffffff', 0.5))
    c.fill(axes, INK)
    for k in range(1, 4):
        c.fill(Line(6 + k * 5, 24.2, 6 + k * 5, 27.8, 1.0), INK)
        c.fill(Line(4.2, 26 - k * 5, 7.8, 26 - k * 5, 1.0), INK)
    grip = Union(Line(12, 20, 22, 10, 2.0), arrow_head((24, 8), (1, -1), 5.5),
                 arrow_head((10, 22), (-1, 1), 5.5))
    c.fill(grip, BLUE)
    return c


def draw_label():
    c = Canvas(32, 32)
    tag_pts = rotated([(1, 9.5), (21, 9.5), (31, 16), (21, 22.5), (1, 22.5)], 16, 16, -40)
    hole = rotated([(23.5, 16)], 16, 16, -40)[0]
    tag = Subtract(Polygon(tag_pts), Circle(hole[0], hole[1], 2.0))
    c.shadow(tag)
    c.fill(tag, linear(4, 28, rgb('#ffd866'), 28, 4, YELLOW_DARK))
    c.fill(Outline(Polygon(tag_pts), 1.0), rgb('#a8740f'))
    c.fill(Ring(hole[0], hole[1], 2.2, 0.8), rgb('#a8740f'))
    # A block "A" on the tag.
    a = rotated([(6, 20.5), (10.5, 11.5), (15, 20.5)], 16, 16, -40)
    bar = rotated([(8, 17.5), (13, 17.5)], 16, 16, -40)
    c.fill(Union(polyline(a, 2.0), Line(bar[0][0], bar[0][1], bar[1][0], bar[1][1], 1.8)), INK)
    return c


def draw_marking():
    c = Canvas(32, 32)
    sheet = Rect(2, 2, 30, 30, 3)
    c.shadow(sheet)
    c.fill(sheet, PAPER)
    c.fill(Outline(Rect(2.5, 2.5, 29.5, 29.5, 2.5), 1.0), PAPER_EDGE)
    red = bezier((5, 23), (11, 10), (17, 28), (27, 8), 24)
    blue = bezier((5, 10), (12, 24), (19, 4), (27, 22), 24)
    c.fill(polyline(blue, 2.6), BLUE)
    c.fill(polyline(red, 2.6), RED)
    for (x, y), col in (((5, 23), RED_DARK), ((27, 8), RED_DARK),
                        ((5, 10), BLUE_DARK), ((27, 22), BLUE_DARK)):
        c.fill(Circle(x, y, 2.5), col)
    return c


def media_paint():
    return vgrad(5, 27, rgb('#5c7185'), rgb('#22303d'))


def draw_stop():
    c = Canvas(32, 32)
    square = Rect(7, 7, 25, 25, 2.5)
    c.shadow(square)
    c.fill(square, media_paint())
    c.fill(Outline(Rect(7.5, 7.5, 24.5, 24.5, 2), 1.0), rgb('#ffffff', 0.25))
    return c


def double_triangle(pointing_left):
    if pointing_left:
        tris = [[(15.5, 7), (15.5, 25), (3, 16)], [(29, 7), (29, 25), (16.5, 16)]]
    else:
        tris = [[(3, 7), (3, 25), (15.5, 16)], [(16.5, 7), (16.5, 25), (29, 16)]]
    return Union(*[Polygon(t) for t in tris])


def draw_media_skip(pointing_left):
    c = Canvas(32, 32)
    shape = double_triangle(pointing_left)
    c.shadow(shape)
    c.fill(shape, media_paint())
    return c


def draw_letter(ch, ox, oy, w, h, s):
    """A rounded geometric block letter; returns a shape or None for a space."""
    m = s / 2.0
    L, R, T, B = ox + m, ox + w - m, oy + m, oy + h - m
    cxl = ox + w / 2.0
    mid = oy + h / 2.0
    r = (B - T) / 4.0
    if ch == 'T':
        return Union(Line(L, T, R, T, s), Line(cxl, T, cxl, B, s))
    if ch == 'A':
        y = oy + h * 0.64
        f = (y - T) / (B - T)
        return Union(polyline([(L, B), (cxl, T), (R, B)], s),
                     Line(cxl + (L - cxl) * f, y, cxl + (R - cxl) * f, y, s))
    if ch == 'N':
        return polyline([(L, B), (L, T), (R, B), (R, T)], s)
    if ch == 'D':
        rr = (B - T) / 2.0
        rr = min(rr, R - L)
        pts = ([(L, T)] + arc_points(R - rr, T + rr, rr, -90, 0, 10)
               + arc_points(R - rr, B - rr, rr, 0, 90, 10) + [(L, B), (L, T)])
        return polyline(pts, s)
    if ch == 'R':
        xb = R - r
        pts = [(L, B), (L, T), (xb, T)] + arc_points(xb, T + r, r, -90, 90, 16) + [(L, mid)]
        return Union(polyline(pts, s), Line(cxl, mid, R, B, s))
    if ch == 'E':
        return Union(polyline([(R, T), (L, T), (L, B), (R, B)], s),
                     Line(L, mid, R - s * 0.5, mid, s))
    if ch == 'V':
        return polyline([(L, T), (cxl, B), (R, T)], s)
    if ch == 'O':
        return Outline(Rect(L, T, R, B, (R - L) / 2.0), s)
    return None


def draw_logo():
    c = Canvas(256, 159)
    cx, cy, rad = 128.0, 56.0, 46.0
    disc = Circle(cx, cy, rad)
    c.shadow(disc, 1.2, 1.8, 0.3)
    c.fill(disc, radial(cx - 14, cy - 16, rad * 1.5, rgb('#2a5686'), rgb('#0e1f33')))
    for r, a in ((12, 0.22), (22, 0.13), (32, 0.08)):
        c.fill(Ring(cx + 10, cy, r, 1.6), rgb('#ffd166', a))
    colours = (rgb('#ff6b5e'), rgb('#5ec8ff'), rgb('#6ee07f'), rgb('#c792ff'),
               rgb('#ffb347'), rgb('#4fd1c5'))
    target = (cx + 10, cy)
    for k, col in enumerate(colours):
        ang = math.radians(95 + k * 34)
        sx = cx + (rad - 8) * math.cos(ang)
        sy = cy + (rad - 8) * math.sin(ang)
        # Bend each track across its straight line so it wanders.
        dx, dy = target[0] - sx, target[1] - sy
        ll = math.hypot(dx, dy)
        nx, ny = -dy / ll, dx / ll
        sign = 1 if k % 2 == 0 else -1
        p1 = (sx + dx * 0.33 + nx * sign * 9, sy + dy * 0.33 + ny * sign * 9)
        p2 = (sx + dx * 0.66 - nx * sign * 7, sy + dy * 0.66 - ny * sign * 7)
        pts = bezier((sx, sy), p1, p2, target, 28)
        c.fill(polyline(pts, 3.2), col)
        c.fill(Circle(sx, sy, 3.6), col)
        c.fill(Circle(sx, sy, 1.5), rgb('#0e1f33'))
    c.fill(Circle(target[0], target[1], 10), rgb('#ffd166', 0.22))
    c.fill(Circle(target[0], target[1], 6.5),
           radial(target[0] - 2, target[1] - 2, 8, rgb('#fff6cf'), rgb('#ffb703')))
    c.fill(Ring(cx, cy, rad - 1.2, 2.4), rgb('#ffffff', 0.85))

    word = 'TANDREVO'
    lw, lh, stroke, gap = 22.0, 30.0, 5.0, 6.0
    total = len(word) * lw + (len(word) - 1) * gap
    x = (256 - total) / 2.0
    top = 116.0
    letters = []
    for ch in word:
        shape = draw_letter(ch, x, top, lw, lh, stroke)
        if shape is not None:
            letters.append(shape)
        x += lw + gap
    text = Union(*letters)
    c.shadow(text, 0.8, 1.2, 0.25)
    c.fill(text, vgrad(top, top + lh, rgb('#2f557f'), rgb('#15273b')))
    return c


PICTURES = (
    ('app.png', draw_app),
    ('open.png', draw_open),
    ('closeAll.png', draw_close_all),
    ('plot.png', draw_plot),
    ('plotSector.png', draw_plot_sector),
    ('delete.png', draw_delete),
    ('diagram.png', draw_diagram),
    ('information.png', draw_information),
    ('stat.png', draw_stat),
    ('plotoptions.png', draw_plot_options),
    ('new.png', draw_new),
    ('save.png', draw_save),
    ('animate.png', draw_animate),
    ('scale.png', draw_scale),
    ('label.png', draw_label),
    ('marking.png', draw_marking),
    ('stop.png', draw_stop),
    ('backward.png', lambda: draw_media_skip(True)),
    ('forward.png', lambda: draw_media_skip(False)),
    ('logo.png', draw_logo),
    # The program's icon for a desktop's menu, beside the 64-pixel one.
    ('app-256.png', lambda: draw_app(256)),
)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.normpath(
        os.path.join(here, '..', 'resources', 'images'))
    os.makedirs(out, exist_ok=True)
    for name, draw in PICTURES:
        canvas = draw()
        canvas.save(os.path.join(out, name))
        print('%s %dx%d' % (name, canvas.w, canvas.h))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
