"""Rounded shapes as path builders. A Shape knows its bounds and appends its closed path to a context, so
the paint helpers can fill, clip, offset and stroke the same outline several times.

Everything is rounded: rectangles with corner radii, pills, circles, ellipses, soft blobs, and polygons
and stars whose corners are rounded.
"""
from __future__ import annotations

import math


class Shape:
    """A closed path with its bounding box (x, y, w, h) in surface pixels."""

    def __init__(self, build, bounds):
        self._build = build
        self.bounds = tuple(float(v) for v in bounds)

    def __call__(self, ctx):
        """Appends the path to ctx (after a new_sub_path)."""
        ctx.new_sub_path()
        self._build(ctx)
        ctx.close_path()

    def moved(self, dx: float, dy: float) -> "Shape":
        """The same shape shifted by (dx, dy)."""
        x, y, w, h = self.bounds

        def build(ctx):
            ctx.save()
            ctx.translate(dx, dy)
            self._build(ctx)
            ctx.restore()
        return Shape(build, (x + dx, y + dy, w, h))

    def scaled(self, sx: float, sy: float | None = None) -> "Shape":
        """The same shape scaled about its centre."""
        sy = sx if sy is None else sy
        x, y, w, h = self.bounds
        cx, cy = x + w / 2, y + h / 2

        def build(ctx):
            ctx.save()
            ctx.translate(cx, cy)
            ctx.scale(sx, sy)
            ctx.translate(-cx, -cy)
            self._build(ctx)
            ctx.restore()
        return Shape(build, (cx - w * sx / 2, cy - h * sy / 2, w * sx, h * sy))

    @property
    def centre(self):
        x, y, w, h = self.bounds
        return x + w / 2, y + h / 2


def rrect(x, y, w, h, r) -> Shape:
    """A rectangle with round corners; r is one radius or (top-left, top-right, bottom-right, bottom-left)."""
    radii = (r, r, r, r) if isinstance(r, (int, float)) else tuple(r)
    limit = min(w, h) / 2
    tl, tr, br, bl = (max(0.0, min(v, limit)) for v in radii)

    def build(ctx):
        ctx.move_to(x + tl, y)
        ctx.line_to(x + w - tr, y)
        if tr:
            ctx.arc(x + w - tr, y + tr, tr, -math.pi / 2, 0)
        ctx.line_to(x + w, y + h - br)
        if br:
            ctx.arc(x + w - br, y + h - br, br, 0, math.pi / 2)
        ctx.line_to(x + bl, y + h)
        if bl:
            ctx.arc(x + bl, y + h - bl, bl, math.pi / 2, math.pi)
        ctx.line_to(x, y + tl)
        if tl:
            ctx.arc(x + tl, y + tl, tl, math.pi, 3 * math.pi / 2)
    return Shape(build, (x, y, w, h))


def pill(x, y, w, h) -> Shape:
    """A rectangle whose short sides are half circles."""
    return rrect(x, y, w, h, min(w, h) / 2)


def ellipse(cx, cy, rx, ry) -> Shape:
    def build(ctx):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(rx, ry)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
    return Shape(build, (cx - rx, cy - ry, 2 * rx, 2 * ry))


def circle(cx, cy, r) -> Shape:
    return ellipse(cx, cy, r, r)


def _smooth_closed(ctx, pts, tension=1.0):
    """A closed Catmull-Rom curve through pts, as cubic Béziers."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        ctx.curve_to(*c1, *c2, *p2)


def smooth(points) -> Shape:
    """A soft closed curve through the given points."""
    pts = [tuple(p) for p in points]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return Shape(lambda ctx: _smooth_closed(ctx, pts), (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)))


def blob(cx, cy, rx, ry, wobble=0.08, lobes=5, phase=0.0, points=12) -> Shape:
    """A soft hand-drawn-looking round shape: an ellipse whose radius swells in `lobes` gentle waves.
    Deterministic: the same arguments give the same outline."""
    pts = []
    for i in range(points):
        a = 2 * math.pi * i / points
        k = 1.0 + wobble * math.sin(lobes * a + phase) + wobble * 0.5 * math.sin((lobes + 2) * a + 2 * phase)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    s = smooth(pts)
    s.bounds = (cx - rx * (1 + wobble), cy - ry * (1 + wobble), 2 * rx * (1 + wobble), 2 * ry * (1 + wobble))
    return s


def polygon(points, r=0.0) -> Shape:
    """A polygon whose corners are rounded with radius r (0 = sharp)."""
    pts = [tuple(p) for p in points]
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]

    def build(ctx):
        n = len(pts)
        if r <= 0:
            ctx.move_to(*pts[0])
            for p in pts[1:]:
                ctx.line_to(*p)
            return
        for i in range(n):
            p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
            d1 = math.hypot(p0[0] - p1[0], p0[1] - p1[1]) or 1
            d2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1]) or 1
            rr = min(r, d1 / 2, d2 / 2)
            a = (p1[0] + (p0[0] - p1[0]) * rr / d1, p1[1] + (p0[1] - p1[1]) * rr / d1)
            b = (p1[0] + (p2[0] - p1[0]) * rr / d2, p1[1] + (p2[1] - p1[1]) * rr / d2)
            if i == 0:
                ctx.move_to(*a)
            else:
                ctx.line_to(*a)
            ctx.curve_to(p1[0], p1[1], p1[0], p1[1], *b)
    return Shape(build, (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)))


def star_points(cx, cy, r_out, r_in=None, n=5, rotation=-math.pi / 2):
    r_in = r_out * 0.48 if r_in is None else r_in
    pts = []
    for i in range(2 * n):
        rad = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / n
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts


def star(cx, cy, r_out, r_in=None, n=5, round_=None) -> Shape:
    """A chunky star with rounded points."""
    round_ = r_out * 0.16 if round_ is None else round_
    return polygon(star_points(cx, cy, r_out, r_in, n), round_)


def heart(cx, cy, size) -> Shape:
    """A plump heart filling a size x size box centred on (cx, cy)."""
    s = size / 2

    def build(ctx):
        ctx.move_to(cx, cy + s * 0.92)
        ctx.curve_to(cx - s * 0.35, cy + s * 0.62, cx - s * 1.0, cy + s * 0.22, cx - s * 0.98, cy - s * 0.32)
        ctx.curve_to(cx - s * 0.96, cy - s * 0.85, cx - s * 0.3, cy - s * 1.02, cx, cy - s * 0.52)
        ctx.curve_to(cx + s * 0.3, cy - s * 1.02, cx + s * 0.96, cy - s * 0.85, cx + s * 0.98, cy - s * 0.32)
        ctx.curve_to(cx + s * 1.0, cy + s * 0.22, cx + s * 0.35, cy + s * 0.62, cx, cy + s * 0.92)
    return Shape(build, (cx - s, cy - s * 0.8, 2 * s, s * 1.72))


def union(*shapes) -> Shape:
    """Several shapes as one path (filled with the winding rule, they read as one outline when stroked
    after filling; use paint.shaded_group to outline only the outside)."""
    xs = [s.bounds[0] for s in shapes]
    ys = [s.bounds[1] for s in shapes]
    x2 = [s.bounds[0] + s.bounds[2] for s in shapes]
    y2 = [s.bounds[1] + s.bounds[3] for s in shapes]

    def build(ctx):
        for i, s in enumerate(shapes):
            if i:
                ctx.close_path()
                ctx.new_sub_path()
            s._build(ctx)
    return Shape(build, (min(xs), min(ys), max(x2) - min(xs), max(y2) - min(ys)))
