"""Simple text-free glyphs in the game's look, each centred on (cx, cy) inside a size x size box:
star, heart, coin, gem, lightning, key, check, cross, arrow, gear, lock, plus (and a few the currencies
need: candy, infinity, clock). Each takes an optional colour and outline width (default by size: 2 px for
icons). They read at 48 px: chunky silhouettes, one highlight, no fine detail.
"""
from __future__ import annotations

import math

from . import palette as P
from . import paint
from .shapes import star as star_shape, heart as heart_shape, circle, ellipse, polygon, rrect, pill, Shape


def _lw(size, lw):
    return (2.0 if size <= 72 else 2.5 if size <= 128 else 3.5) if lw is None else lw


def star(ctx, cx, cy, size, colour=P.GOLD, lw=None, shine=True):
    lw = _lw(size, lw)
    r = size / 2 - lw
    s = star_shape(cx, cy + r * 0.06, r, r * 0.5)
    paint.shaded(ctx, s, colour, lw=lw, light=0.4, shade=0.22, rim=r * 0.16, shine="none")
    if shine:
        paint.fill(ctx, ellipse(cx - r * 0.22, cy - r * 0.12, r * 0.14, r * 0.09), P.WHITE, 0.7)


def heart(ctx, cx, cy, size, colour=P.HEART, lw=None):
    lw = _lw(size, lw)
    s = heart_shape(cx, cy + size * 0.04, size - 2 * lw)
    paint.shaded(ctx, s, colour, lw=lw, light=0.35, shade=0.22, rim=size * 0.08, shine="none")
    paint.fill(ctx, ellipse(cx - size * 0.2, cy - size * 0.15, size * 0.1, size * 0.07), P.WHITE, 0.75)


def coin(ctx, cx, cy, size, colour=P.GOLD, lw=None, mark="star"):
    """A gold coin seen a little from above: rim, face, and an embossed mark ('star', 'heart' or None)."""
    lw = _lw(size, lw)
    r = size / 2 - lw / 2
    edge = ellipse(cx, cy + r * 0.06, r, r * 0.94)
    paint.fill(ctx, edge, P.darken(colour, 0.3))
    face = ellipse(cx, cy - r * 0.02, r * 0.98, r * 0.9)
    paint.shaded(ctx, face, colour, lw=0, light=0.35, shade=0.12, rim=r * 0.08, shine="none", outline=False)
    inner = ellipse(cx, cy - r * 0.02, r * 0.7, r * 0.64)
    paint.stroke(ctx, inner, max(1.5, lw * 0.8), P.darken(colour, 0.22))
    if mark == "star":
        paint.fill(ctx, star_shape(cx, cy + r * 0.01, r * 0.42, r * 0.2), P.darken(colour, 0.18))
        paint.fill(ctx, star_shape(cx - r * 0.03, cy - r * 0.03, r * 0.4, r * 0.19), P.lighten(colour, 0.3))
    elif mark == "heart":
        paint.fill(ctx, heart_shape(cx, cy, r * 0.7), P.darken(colour, 0.18))
    paint.fill(ctx, ellipse(cx - r * 0.45, cy - r * 0.45, r * 0.16, r * 0.1), P.WHITE, 0.7)
    paint.stroke(ctx, edge, lw)


def gem(ctx, cx, cy, size, colour=P.JEWEL, lw=None):
    """A cut jewel: a flat top crown over a pointed pavilion, with light facets."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    top, mid, bot = cy - r * 0.7, cy - r * 0.2, cy + r * 0.85
    outline = polygon([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, bot), (cx - r, mid)],
                      r * 0.08)
    paint.shaded(ctx, outline, colour, lw=0, light=0.3, shade=0.25, rim=r * 0.3, shine="none", outline=False)
    ctx.save()
    outline(ctx)
    ctx.clip()
    paint.fill(ctx, polygon([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r * 0.3, mid), (cx - r * 0.3, mid)]),
               P.lighten(colour, 0.45))
    paint.fill(ctx, polygon([(cx - r, mid), (cx - r * 0.3, mid), (cx, bot)]), P.lighten(colour, 0.2))
    paint.fill(ctx, polygon([(cx + r, mid), (cx + r * 0.3, mid), (cx, bot)]), P.darken(colour, 0.15))
    ctx.restore()
    ctx.set_line_width(max(1.0, lw * 0.55))
    paint.set_colour(ctx, P.darken(colour, 0.35), 0.7)
    for a, b in (((cx - r, mid), (cx + r, mid)), ((cx - r * 0.3, mid), (cx, bot)), ((cx + r * 0.3, mid), (cx, bot)),
                 ((cx - r * 0.55, top), (cx - r * 0.3, mid)), ((cx + r * 0.55, top), (cx + r * 0.3, mid))):
        ctx.move_to(*a)
        ctx.line_to(*b)
    ctx.stroke()
    paint.fill(ctx, polygon([(cx - r * 0.45, top + r * 0.1), (cx - r * 0.15, top + r * 0.1), (cx - r * 0.3, mid - r * 0.08)], 1),
               P.WHITE, 0.75)
    paint.stroke(ctx, outline, lw)


def lightning(ctx, cx, cy, size, colour=P.ENERGY, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    pts = [(cx - r * 0.05, cy - r), (cx - r * 0.78, cy + r * 0.2), (cx - r * 0.1, cy + r * 0.2),
           (cx - r * 0.38, cy + r), (cx + r * 0.8, cy - r * 0.26), (cx + r * 0.12, cy - r * 0.26),
           (cx + r * 0.55, cy - r)]
    s = polygon(pts, r * 0.08)
    paint.shaded(ctx, s, colour, lw=lw, light=0.45, shade=0.25, rim=r * 0.12, shine="none")
    paint.fill(ctx, polygon([(cx - r * 0.02, cy - r * 0.82), (cx - r * 0.5, cy + r * 0.04), (cx - r * 0.26, cy + r * 0.04),
                             (cx + r * 0.2, cy - r * 0.82)], 1), P.WHITE, 0.55)


def key(ctx, cx, cy, size, colour=P.GOLD, lw=None, angle=-math.pi / 4):
    """A chunky old key, tilted by angle (default 45 degrees, bow at the bottom left)."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    bow_r = r * 0.5
    bx = -r * 1.2 + bow_r
    end = r * 1.22
    t = r * 0.34
    shaft = rrect(bx, -t / 2, end - bx, t, t * 0.3)
    teeth = [rrect(end - t * 0.95, 0, t * 0.8, r * 0.46, t * 0.2), rrect(end - t * 2.2, 0, t * 0.7, r * 0.34, t * 0.2)]
    bow = circle(bx, 0, bow_r)
    for s in [shaft] + teeth + [bow]:
        paint.stroke(ctx, s, lw * 2)
    for s in teeth + [shaft]:
        paint.shaded(ctx, s, colour, lw=0, light=0.3, shade=0.2, shine="none", outline=False)
    paint.shaded(ctx, bow, colour, lw=0, light=0.4, shade=0.2, shine="none", outline=False)
    hole = circle(bx, 0, bow_r * 0.4)
    paint.fill(ctx, hole, P.darken(colour, 0.45))
    paint.stroke(ctx, hole, lw * 0.8)
    paint.fill(ctx, ellipse(bx - bow_r * 0.42, -bow_r * 0.5, bow_r * 0.22, bow_r * 0.14), P.WHITE, 0.7)
    ctx.restore()


def check(ctx, cx, cy, size, colour=P.ROLE["go"], lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw

    def path(c):
        c.move_to(cx - r * 0.62, cy + r * 0.02)
        c.line_to(cx - r * 0.16, cy + r * 0.5)
        c.line_to(cx + r * 0.66, cy - r * 0.5)
    paint.outlined_stroke(ctx, path, r * 0.36, colour, lw)


def cross(ctx, cx, cy, size, colour=P.ROLE["close"], lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    k = r * 0.52

    def path(c):
        c.move_to(cx - k, cy - k)
        c.line_to(cx + k, cy + k)
        c.move_to(cx + k, cy - k)
        c.line_to(cx - k, cy + k)
    paint.outlined_stroke(ctx, path, r * 0.34, colour, lw, shine=False)


def plus(ctx, cx, cy, size, colour=P.ROLE["go"], lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    k = r * 0.6

    def path(c):
        c.move_to(cx - k, cy)
        c.line_to(cx + k, cy)
        c.move_to(cx, cy - k)
        c.line_to(cx, cy + k)
    paint.outlined_stroke(ctx, path, r * 0.38, colour, lw, shine=False)


def arrow(ctx, cx, cy, size, colour=P.WHITE, lw=None, direction="right"):
    """A chunky rounded arrow pointing 'right', 'left', 'up' or 'down'."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    angle = {"right": 0, "down": math.pi / 2, "left": math.pi, "up": -math.pi / 2}[direction]
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    s = polygon([(-r * 0.85, -r * 0.28), (r * 0.05, -r * 0.28), (r * 0.05, -r * 0.75), (r * 0.9, 0),
                 (r * 0.05, r * 0.75), (r * 0.05, r * 0.28), (-r * 0.85, r * 0.28)], r * 0.12)
    paint.shaded(ctx, s, colour, lw=lw, light=0.3, shade=0.15, rim=r * 0.12, shine="none")
    ctx.restore()


def chevron(ctx, cx, cy, size, colour=P.WHITE, lw=None, direction="right"):
    """A thick open chevron (list arrows, paging)."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    angle = {"right": 0, "down": math.pi / 2, "left": math.pi, "up": -math.pi / 2}[direction]

    def path(c):
        c.save()
        c.translate(cx, cy)
        c.rotate(angle)
        c.move_to(-r * 0.3, -r * 0.62)
        c.line_to(r * 0.32, 0)
        c.line_to(-r * 0.3, r * 0.62)
        c.restore()
    paint.outlined_stroke(ctx, path, r * 0.34, colour, lw, shine=False)


def gear(ctx, cx, cy, size, colour=P.STEEL, lw=None, teeth=8):
    lw = _lw(size, lw)
    r = size / 2 - lw
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        w = math.pi / teeth * 0.55
        for da, rad in ((-w * 1.25, r * 0.74), (-w * 0.7, r), (w * 0.7, r), (w * 1.25, r * 0.74)):
            pts.append((cx + rad * math.cos(a + da), cy + rad * math.sin(a + da)))
    s = polygon(pts, r * 0.06)
    paint.shaded(ctx, s, colour, lw=lw, light=0.35, shade=0.2, rim=r * 0.12, shine="none")
    hole = circle(cx, cy, r * 0.3)
    paint.fill(ctx, hole, P.darken(colour, 0.4))
    paint.stroke(ctx, hole, lw)
    paint.fill(ctx, ellipse(cx - r * 0.42, cy - r * 0.45, r * 0.16, r * 0.1), P.WHITE, 0.6)


def lock(ctx, cx, cy, size, colour=P.GOLD, lw=None, open_=False):
    lw = _lw(size, lw)
    r = size / 2 - lw
    sw = r * 0.24
    top = cy - r * 0.88 + sw / 2

    def shackle(c):
        lift = r * 0.28 if open_ else 0
        c.move_to(cx - r * 0.45, cy - r * 0.05 - lift)
        c.line_to(cx - r * 0.45, top + r * 0.4 - lift)
        c.arc(cx, top + r * 0.4 - lift, r * 0.45, math.pi, 0)
        c.line_to(cx + r * 0.45, cy - (r * 0.05 if not open_ else r * 0.3))
    paint.outlined_stroke(ctx, shackle, sw, P.SILVER, lw, shine=False)
    body = rrect(cx - r * 0.78, cy - r * 0.15, r * 1.56, r * 1.05, r * 0.22)
    paint.shaded(ctx, body, colour, lw=lw, light=0.35, shade=0.22, rim=r * 0.12)
    hole = polygon([(cx - r * 0.1, cy + r * 0.32), (cx + r * 0.1, cy + r * 0.32), (cx + r * 0.16, cy + r * 0.62),
                    (cx - r * 0.16, cy + r * 0.62)], r * 0.04)
    paint.fill(ctx, circle(cx, cy + r * 0.27, r * 0.16), P.darken(colour, 0.5))
    paint.fill(ctx, hole, P.darken(colour, 0.5))


def candy(ctx, cx, cy, size, colour=P.CANDY, lw=None):
    """A wrapped sweet: a round middle with a twisted wrapper each side."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    body_r = r * 0.5
    wings = []
    for side in (-1, 1):
        bx = cx + side * body_r * 0.8
        wings.append(polygon([(bx, cy - body_r * 0.3), (cx + side * r, cy - r * 0.55), (cx + side * r * 0.86, cy),
                              (cx + side * r, cy + r * 0.55), (bx, cy + body_r * 0.3)], r * 0.1))
    for s in wings:
        paint.shaded(ctx, s, P.lighten(colour, 0.3), lw=lw, light=0.3, shade=0.2, shine="none")
    body = circle(cx, cy, body_r)
    paint.shaded(ctx, body, colour, lw=lw, light=0.35, shade=0.25, rim=body_r * 0.18, shine="none")
    ctx.save()
    body(ctx)
    ctx.clip()
    ctx.set_line_width(body_r * 0.28)
    paint.set_colour(ctx, P.WHITE, 0.75)
    for k in (-0.8, 0.0, 0.8):
        ctx.move_to(cx + body_r * (k - 0.6), cy + body_r)
        ctx.line_to(cx + body_r * (k + 0.6), cy - body_r)
    ctx.stroke()
    ctx.restore()
    paint.stroke(ctx, body, lw)
    paint.fill(ctx, ellipse(cx - body_r * 0.4, cy - body_r * 0.45, body_r * 0.2, body_r * 0.12), P.WHITE, 0.8)


def infinity(ctx, cx, cy, size, colour=P.ROLE["neutral"], lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    w = r * 0.46

    def path(c):
        c.move_to(cx, cy)
        c.curve_to(cx + w * 0.6, cy - w * 1.1, cx + r * 0.86, cy - w * 1.0, cx + r * 0.78, cy)
        c.curve_to(cx + r * 0.86, cy + w * 1.0, cx + w * 0.6, cy + w * 1.1, cx, cy)
        c.curve_to(cx - w * 0.6, cy - w * 1.1, cx - r * 0.86, cy - w * 1.0, cx - r * 0.78, cy)
        c.curve_to(cx - r * 0.86, cy + w * 1.0, cx - w * 0.6, cy + w * 1.1, cx, cy)
    paint.outlined_stroke(ctx, path, r * 0.26, colour, lw, shine=False)


def clock(ctx, cx, cy, size, colour=P.CREAM, rim=P.SKY, lw=None, hand_angle=math.pi / 3):
    lw = _lw(size, lw)
    r = size / 2 - lw
    outer = circle(cx, cy, r)
    paint.shaded(ctx, outer, rim, lw=lw, light=0.3, shade=0.2, shine="none")
    face = circle(cx, cy, r * 0.74)
    paint.fill(ctx, face, colour)
    paint.stroke(ctx, face, max(1.0, lw * 0.6), P.INK_SOFT)
    ctx.set_line_cap(1)
    paint.set_colour(ctx, P.INK)
    ctx.set_line_width(max(2.0, r * 0.14))
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - r * 0.5)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.42 * math.sin(hand_angle), cy - r * 0.42 * math.cos(hand_angle))
    ctx.stroke()
    paint.fill(ctx, circle(cx, cy, r * 0.1), P.INK)
