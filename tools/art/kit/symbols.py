"""More text-free symbols for buttons and icons, in the glyphs' style and calling convention
(ctx, cx, cy, size, colour=..., lw=None): envelope, camera, bag, book, house, pencil, question, info,
lines, video, speaker, note, chat, wheel, person, shield, trophy, gift, clipboard, door, sofa, hand,
frame, flag, paw, gumball, customer, tag, gender, play, skip, sparkle, refresh, download, chest.

draw(name, ctx, cx, cy, size, **kw) finds any glyph or symbol by its name, so a picture's params can
name the symbol it carries.
"""
from __future__ import annotations

import math

from . import glyphs
from . import palette as P
from . import paint
from .shapes import circle, ellipse, polygon, rrect, pill, star as star_shape, heart as heart_shape

_lw = glyphs._lw


def envelope(ctx, cx, cy, size, colour=P.CREAM, lw=None, seal=P.HEART):
    lw = _lw(size, lw)
    r = size / 2 - lw
    w, h = r * 1.9, r * 1.35
    x, y = cx - w / 2, cy - h / 2
    body = rrect(x, y, w, h, r * 0.16)
    paint.shaded(ctx, body, colour, lw=lw, light=0.3, shade=0.15, rim=h * 0.08, shine="none")
    ctx.save()
    body(ctx)
    ctx.clip()
    paint.fill(ctx, polygon([(x, y + h), (cx, y + h * 0.45), (x + w, y + h)], 1), P.darken(colour, 0.06))
    ctx.restore()
    flap = polygon([(x + lw * 0.5, y + lw * 0.5), (x + w - lw * 0.5, y + lw * 0.5), (cx, y + h * 0.6)], r * 0.1)
    paint.shaded(ctx, flap, P.lighten(colour, 0.4), lw=lw * 0.8, light=0.2, shade=0.05, shine="none")
    if seal:
        paint.shaded(ctx, heart_shape(cx, y + h * 0.58, r * 0.5), seal, lw=lw * 0.8, shine="none")


def camera(ctx, cx, cy, size, colour=P.SKY, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    w, h = r * 1.9, r * 1.3
    x, y = cx - w / 2, cy - h / 2 + r * 0.15
    paint.shaded(ctx, rrect(cx - r * 0.45, y - r * 0.3, r * 0.9, r * 0.5, r * 0.12), P.darken(colour, 0.2), lw=lw, shine="none")
    paint.shaded(ctx, rrect(x, y, w, h, r * 0.25), colour, lw=lw, light=0.3, shade=0.2)
    lens = circle(cx, y + h / 2, r * 0.5)
    paint.shaded(ctx, lens, P.CREAM, lw=lw, light=0.2, shade=0.2, shine="none")
    paint.shaded(ctx, circle(cx, y + h / 2, r * 0.32), P.darken(P.SKY, 0.45), lw=0, outline=False, shine="spot", shine_alpha=0.8)
    paint.fill(ctx, circle(x + w - r * 0.35, y + r * 0.3, r * 0.12), P.BUTTER)


def bag(ctx, cx, cy, size, colour=P.ROLE["buy"], lw=None):
    """A shopping bag."""
    lw = _lw(size, lw)
    r = size / 2 - lw

    def handle(c):
        c.arc(cx, cy - r * 0.35, r * 0.42, math.pi, 0)
    paint.outlined_stroke(ctx, handle, r * 0.14, P.darken(colour, 0.35), lw, shine=False)
    body = polygon([(cx - r * 0.82, cy - r * 0.35), (cx + r * 0.82, cy - r * 0.35), (cx + r * 0.95, cy + r * 0.95),
                    (cx - r * 0.95, cy + r * 0.95)], r * 0.18)
    paint.shaded(ctx, body, colour, lw=lw, light=0.35, shade=0.22, rim=r * 0.14)
    paint.shaded(ctx, heart_shape(cx, cy + r * 0.28, r * 0.72), P.CREAM, lw=lw * 0.8, light=0.2, shine="none")


def book(ctx, cx, cy, size, colour=P.CORAL, lw=None, pages=P.CREAM):
    lw = _lw(size, lw)
    r = size / 2 - lw
    w, h = r * 1.5, r * 1.9
    x, y = cx - w / 2, cy - h / 2
    paint.shaded(ctx, rrect(x + r * 0.1, y + r * 0.12, w, h, r * 0.14), pages, lw=lw, shine="none")
    cover = rrect(x - r * 0.05, y, w, h - r * 0.16, r * 0.16)
    paint.shaded(ctx, cover, colour, lw=lw, light=0.3, shade=0.2, rim=r * 0.1)
    paint.fill(ctx, rrect(x - r * 0.05, y, r * 0.3, h - r * 0.16, (r * 0.16, 0, 0, r * 0.16)), P.darken(colour, 0.25))
    paint.stroke(ctx, cover, lw)
    paint.shaded(ctx, star_shape(cx + r * 0.12, cy - r * 0.1, r * 0.42), P.BUTTER, lw=lw * 0.8, shine="none")


def house(ctx, cx, cy, size, colour=P.CREAM, roof=P.CORAL, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    body = rrect(cx - r * 0.68, cy - r * 0.1, r * 1.36, r * 1.05, r * 0.14)
    paint.shaded(ctx, body, colour, lw=lw, light=0.3, shade=0.15)
    paint.shaded(ctx, rrect(cx - r * 0.2, cy + r * 0.3, r * 0.4, r * 0.65, (r * 0.18, r * 0.18, 0, 0)), P.WOOD, lw=lw * 0.8, shine="none")
    rf = polygon([(cx, cy - r * 0.95), (cx + r * 0.98, cy + r * 0.02), (cx - r * 0.98, cy + r * 0.02)], r * 0.15)
    paint.shaded(ctx, rf, roof, lw=lw, light=0.3, shade=0.2, rim=r * 0.12)


def pencil(ctx, cx, cy, size, colour=P.BUTTER, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-math.pi / 4)
    t = r * 0.42
    paint.shaded(ctx, rrect(-r * 0.6, -t / 2, r * 1.5, t, t * 0.2), colour, lw=lw, light=0.3, shade=0.2, shine="none")
    paint.shaded(ctx, rrect(r * 0.62, -t / 2, r * 0.32, t, t * 0.25), P.PINK, lw=lw, shine="none")
    tip = polygon([(-r * 0.6, -t / 2), (-r * 0.6, t / 2), (-r * 1.02, 0)], 1.5)
    paint.shaded(ctx, tip, P.WOOD_LIGHT, lw=lw, shine="none")
    paint.fill(ctx, polygon([(-r * 0.86, -t * 0.18), (-r * 0.86, t * 0.18), (-r * 1.0, 0)]), P.INK)
    ctx.restore()


def _letter(ctx, ch, cx, cy, size, colour, lw):
    from . import lettering
    lettering.word(ctx, ch, cx, cy, size, fill=colour, lw=lw, shadow=False)


def question(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    _letter(ctx, "?", cx, cy, size * 0.8, colour, max(2.0, size * 0.06))


def info(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    _letter(ctx, "i", cx, cy, size * 0.8, colour, max(2.0, size * 0.06))


def lines(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    """A list: three rows with dots."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    for k in (-1, 0, 1):
        y = cy + k * r * 0.6

        def row(c, y=y):
            c.move_to(cx - r * 0.3, y)
            c.line_to(cx + r * 0.8, y)
        paint.outlined_stroke(ctx, row, r * 0.26, colour, lw, shine=False)
        paint.shaded(ctx, circle(cx - r * 0.72, y, r * 0.18), colour, lw=lw, shine="none")


def play(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    s = polygon([(cx - r * 0.5, cy - r * 0.8), (cx + r * 0.85, cy), (cx - r * 0.5, cy + r * 0.8)], r * 0.2)
    paint.shaded(ctx, s, colour, lw=lw, light=0.2, shade=0.12, shine="none")


def skip(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    """Fast forward: two triangles and a bar."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    for dx in (-r * 0.55, r * 0.15):
        s = polygon([(cx + dx - r * 0.35, cy - r * 0.6), (cx + dx + r * 0.4, cy), (cx + dx - r * 0.35, cy + r * 0.6)], r * 0.12)
        paint.shaded(ctx, s, colour, lw=lw, light=0.2, shade=0.12, shine="none")
    paint.shaded(ctx, rrect(cx + r * 0.62, cy - r * 0.6, r * 0.22, r * 1.2, r * 0.08), colour, lw=lw, shine="none")


def video(ctx, cx, cy, size, colour=P.CORAL, lw=None):
    """A film camera with a play mark: watch a video."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    body = rrect(cx - r * 0.95, cy - r * 0.55, r * 1.4, r * 1.1, r * 0.22)
    lens = polygon([(cx + r * 0.42, cy - r * 0.1), (cx + r * 0.95, cy - r * 0.45), (cx + r * 0.95, cy + r * 0.45),
                    (cx + r * 0.42, cy + r * 0.1)], r * 0.08)
    paint.shaded(ctx, lens, P.darken(colour, 0.15), lw=lw, shine="none")
    paint.shaded(ctx, body, colour, lw=lw, light=0.35, shade=0.2)
    play(ctx, cx - r * 0.22, cy, r * 0.9, P.WHITE, lw * 0.8)


def speaker(ctx, cx, cy, size, colour=P.WHITE, lw=None, on=True):
    lw = _lw(size, lw)
    r = size / 2 - lw
    s = polygon([(cx - r * 0.85, cy - r * 0.3), (cx - r * 0.45, cy - r * 0.3), (cx, cy - r * 0.75), (cx, cy + r * 0.75),
                 (cx - r * 0.45, cy + r * 0.3), (cx - r * 0.85, cy + r * 0.3)], r * 0.1)
    paint.shaded(ctx, s, colour, lw=lw, light=0.2, shade=0.12, shine="none")
    if on:
        for k, rad in enumerate((r * 0.4, r * 0.75)):
            def wave(c, rad=rad):
                c.arc(cx + r * 0.05, cy, rad, -math.pi / 4, math.pi / 4)
            paint.outlined_stroke(ctx, wave, r * 0.14, colour, lw * 0.8, shine=False)
    else:
        glyphs.cross(ctx, cx + r * 0.55, cy, r * 0.95, P.ROLE["close"], lw * 0.8)


def note(ctx, cx, cy, size, colour=P.WHITE, lw=None, on=True):
    """A music note (two joined quavers); off adds a red cross."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    hx1, hx2, hy = cx - r * 0.55, cx + r * 0.45, cy + r * 0.55

    def stems(c):
        c.move_to(hx1 + r * 0.22, hy)
        c.line_to(hx1 + r * 0.22, cy - r * 0.65)
        c.line_to(hx2 + r * 0.22, cy - r * 0.85)
        c.line_to(hx2 + r * 0.22, hy - r * 0.2)
    paint.outlined_stroke(ctx, stems, r * 0.16, colour, lw, shine=False)
    for hx, dy in ((hx1, 0), (hx2, -r * 0.2)):
        paint.shaded(ctx, ellipse(hx, hy + dy, r * 0.3, r * 0.24), colour, lw=lw, shine="none")
    if not on:
        glyphs.cross(ctx, cx + r * 0.5, cy + r * 0.45, r * 0.9, P.ROLE["close"], lw * 0.8)


def chat(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    body = ellipse(cx, cy - r * 0.1, r * 0.95, r * 0.72)
    tail = polygon([(cx - r * 0.5, cy + r * 0.3), (cx - r * 0.1, cy + r * 0.5), (cx - r * 0.75, cy + r * 0.95)], r * 0.08)
    for s in (body, tail):
        paint.stroke(ctx, s, lw * 2)
    for s in (body, tail):
        paint.fill(ctx, s, colour)
    for k in (-1, 0, 1):
        paint.fill(ctx, circle(cx + k * r * 0.42, cy - r * 0.1, r * 0.13), P.INK_SOFT)


def wheel(ctx, cx, cy, size, lw=None, colours=(P.CORAL, P.BUTTER, P.MINT, P.SKY, P.LILAC, P.PEACH)):
    """A prize wheel with coloured wedges and a pointer at the top."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    n = len(colours)
    R = r * 0.9
    ccy = cy + r * 0.08
    for i, c in enumerate(colours):
        a0 = -math.pi / 2 + 2 * math.pi * i / n
        ctx.move_to(cx, ccy)
        ctx.arc(cx, ccy, R, a0, a0 + 2 * math.pi / n)
        ctx.close_path()
        paint.set_colour(ctx, c)
        ctx.fill()
    paint.stroke(ctx, circle(cx, ccy, R), lw * 1.5)
    paint.shaded(ctx, circle(cx, ccy, R * 0.22), P.CREAM, lw=lw, shine="none")
    pin = polygon([(cx - r * 0.25, cy - r * 0.98), (cx + r * 0.25, cy - r * 0.98), (cx, cy - r * 0.55)], r * 0.06)
    paint.shaded(ctx, pin, P.ROLE["close"], lw=lw, shine="none")


def person(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    paint.shaded(ctx, rrect(cx - r * 0.75, cy + r * 0.1, r * 1.5, r * 0.9, (r * 0.7, r * 0.7, r * 0.2, r * 0.2)), colour, lw=lw, shine="none")
    paint.shaded(ctx, circle(cx, cy - r * 0.4, r * 0.48), colour, lw=lw, shine="spot")


def shield(ctx, cx, cy, size, colour=P.SKY, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw

    def build(c):
        c.move_to(cx, cy - r * 0.95)
        c.curve_to(cx + r * 0.4, cy - r * 0.7, cx + r * 0.75, cy - r * 0.72, cx + r * 0.85, cy - r * 0.7)
        c.curve_to(cx + r * 0.9, cy + r * 0.1, cx + r * 0.5, cy + r * 0.7, cx, cy + r * 0.97)
        c.curve_to(cx - r * 0.5, cy + r * 0.7, cx - r * 0.9, cy + r * 0.1, cx - r * 0.85, cy - r * 0.7)
        c.curve_to(cx - r * 0.75, cy - r * 0.72, cx - r * 0.4, cy - r * 0.7, cx, cy - r * 0.95)
    from .shapes import Shape
    s = Shape(build, (cx - r, cy - r, 2 * r, 2 * r))
    paint.shaded(ctx, s, colour, lw=lw, light=0.35, shade=0.2, rim=r * 0.14, shine="spot")
    paint.stroke(ctx, s.scaled(0.7), lw * 0.7, P.WHITE, 0.7)


def trophy(ctx, cx, cy, size, colour=P.GOLD, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    for side in (-1, 1):
        def ear(c, side=side):
            c.arc(cx + side * r * 0.62, cy - r * 0.35, r * 0.28, 0, 2 * math.pi)
        paint.outlined_stroke(ctx, ear, r * 0.14, colour, lw, shine=False)
    paint.shaded(ctx, rrect(cx - r * 0.55, cy + r * 0.62, r * 1.1, r * 0.34, r * 0.1), P.WOOD, lw=lw, shine="none")
    paint.shaded(ctx, rrect(cx - r * 0.14, cy + r * 0.25, r * 0.28, r * 0.45, 2), colour, lw=lw, shine="none")
    cup = rrect(cx - r * 0.6, cy - r * 0.85, r * 1.2, r * 1.15, (r * 0.1, r * 0.1, r * 0.6, r * 0.6))
    paint.shaded(ctx, cup, colour, lw=lw, light=0.4, shade=0.22, shine="spot")
    paint.fill(ctx, star_shape(cx, cy - r * 0.3, r * 0.3), P.lighten(colour, 0.5))


def gift(ctx, cx, cy, size, colour=P.CORAL, ribbon=P.BUTTER, lw=None, open_=False):
    lw = _lw(size, lw)
    r = size / 2 - lw
    box = rrect(cx - r * 0.78, cy - r * 0.2, r * 1.56, r * 1.15, r * 0.14)
    paint.shaded(ctx, box, colour, lw=lw, light=0.3, shade=0.22)
    paint.fill(ctx, rrect(cx - r * 0.17, cy - r * 0.2 + lw / 2, r * 0.34, r * 1.15 - lw, 0), ribbon)
    paint.stroke(ctx, box, lw)
    lift = r * 0.35 if open_ else 0
    lid = rrect(cx - r * 0.92, cy - r * 0.52 - lift, r * 1.84, r * 0.42, r * 0.12)
    if open_:
        paint.rays(ctx, cx, cy - r * 0.2, r * 1.1, 9, P.BUTTER, 0.7, 0.45, -math.pi)
    for side in (-1, 1):
        loop = ellipse(cx + side * r * 0.3, cy - r * 0.7 - lift, r * 0.3, r * 0.2)
        paint.shaded(ctx, loop, ribbon, lw=lw, shine="none")
    paint.shaded(ctx, lid, colour, lw=lw, light=0.35, shade=0.18, shine="none")
    paint.fill(ctx, rrect(cx - r * 0.17, cy - r * 0.52 - lift + lw / 2, r * 0.34, r * 0.42 - lw, 0), ribbon)
    paint.stroke(ctx, lid, lw)


def clipboard(ctx, cx, cy, size, colour=P.WOOD_LIGHT, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    paint.shaded(ctx, rrect(cx - r * 0.75, cy - r * 0.85, r * 1.5, r * 1.85, r * 0.16), colour, lw=lw, shine="none")
    paint.fill(ctx, rrect(cx - r * 0.55, cy - r * 0.6, r * 1.1, r * 1.45, r * 0.08), P.WHITE)
    paint.stroke(ctx, rrect(cx - r * 0.55, cy - r * 0.6, r * 1.1, r * 1.45, r * 0.08), lw * 0.7, P.INK_SOFT)
    paint.shaded(ctx, rrect(cx - r * 0.35, cy - r * 0.98, r * 0.7, r * 0.34, r * 0.1), P.STEEL, lw=lw, shine="none")
    for k in range(3):
        y = cy - r * 0.25 + k * r * 0.42
        glyphs.check(ctx, cx - r * 0.28, y, r * 0.42, P.ROLE["go"], lw * 0.6)
        ctx.set_line_width(max(1.5, r * 0.08))
        paint.set_colour(ctx, P.INK_SOFT)
        ctx.move_to(cx - r * 0.02, y)
        ctx.line_to(cx + r * 0.38, y)
        ctx.stroke()


def door(ctx, cx, cy, size, colour=P.WOOD, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    paint.shaded(ctx, rrect(cx - r * 0.6, cy - r * 0.95, r * 1.2, r * 1.9, (r * 0.55, r * 0.55, r * 0.08, r * 0.08)), colour, lw=lw)
    paint.fill(ctx, circle(cx + r * 0.32, cy + r * 0.1, r * 0.1), P.GOLD)


def sofa(ctx, cx, cy, size, colour=P.CORAL, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    paint.shaded(ctx, rrect(cx - r * 0.7, cy - r * 0.6, r * 1.4, r * 0.9, r * 0.25), colour, lw=lw, shine="none")
    paint.shaded(ctx, rrect(cx - r * 0.75, cy + r * 0.05, r * 1.5, r * 0.5, r * 0.18), P.lighten(colour, 0.15), lw=lw, shine="none")
    for side in (-1, 1):
        paint.shaded(ctx, rrect(cx + side * r * 0.78 - r * 0.2, cy - r * 0.2, r * 0.4, r * 0.85, r * 0.18), colour, lw=lw, shine="none")
    for side in (-1, 1):
        paint.fill(ctx, rrect(cx + side * r * 0.55 - r * 0.08, cy + r * 0.62, r * 0.16, r * 0.3, 2), P.WOOD_DARK)


def hand(ctx, cx, cy, size, colour=P.WHITE, lw=None, cuff=P.SKY):
    """A pointing hand, index finger up, its tip at the top centre of the box (cx, cy - size/2 + lw):
    the other fingers folded into a round fist, the thumb across its front, a cuff below."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    fw = r * 0.4
    fx = cx - r * 0.22
    tip = cy - r
    finger = rrect(fx - fw / 2, tip, fw, r * 1.15, fw / 2)
    fist = rrect(fx - fw * 0.55, cy - r * 0.22, r * 1.05, r * 0.98, r * 0.34)
    folds = [rrect(fx + fw * 0.35, cy - r * 0.24 + i * r * 0.3, r * 0.62, r * 0.32, r * 0.16) for i in range(3)]
    thumb = rrect(fx - fw * 0.9, cy + r * 0.1, r * 0.78, r * 0.3, r * 0.15)
    sleeve = rrect(fx - fw * 0.4, cy + r * 0.72, r * 0.92, r * 0.28, r * 0.08)
    pieces = [finger, fist] + folds + [thumb]
    for s in pieces + [sleeve]:
        paint.stroke(ctx, s, lw * 2)
    for s in [finger, fist] + folds:
        paint.fill(ctx, s, colour)
    for s in folds:
        paint.stroke(ctx, s, max(1.0, lw * 0.6), P.INK_SOFT, 0.8)
    paint.fill(ctx, thumb, colour)
    paint.stroke(ctx, thumb, max(1.0, lw * 0.7), P.INK_SOFT)
    paint.shaded(ctx, sleeve, cuff, lw=0, outline=False, shine="none")
    paint.fill(ctx, ellipse(fx - fw * 0.12, tip + r * 0.3, fw * 0.14, r * 0.16), P.WHITE, 0.9)
    paint.fill(ctx, rrect(fx - fw * 0.28, tip + fw * 0.12, fw * 0.56, fw * 0.42, fw * 0.2), P.PINK, 0.5)


def frame(ctx, cx, cy, size, colour=P.WOOD_LIGHT, lw=None, picture=P.SKY):
    lw = _lw(size, lw)
    r = size / 2 - lw
    outer = rrect(cx - r * 0.9, cy - r * 0.75, r * 1.8, r * 1.5, r * 0.16)
    paint.shaded(ctx, outer, colour, lw=lw)
    inner = rrect(cx - r * 0.62, cy - r * 0.48, r * 1.24, r * 0.96, r * 0.06)
    paint.fill(ctx, inner, picture)
    ctx.save()
    inner(ctx)
    ctx.clip()
    paint.fill(ctx, ellipse(cx - r * 0.2, cy + r * 0.6, r * 0.8, r * 0.45), P.MINT)
    paint.fill(ctx, ellipse(cx + r * 0.45, cy + r * 0.55, r * 0.6, r * 0.35), P.LEAF)
    paint.fill(ctx, circle(cx + r * 0.3, cy - r * 0.2, r * 0.14), P.BUTTER)
    ctx.restore()
    paint.stroke(ctx, inner, lw * 0.8)


def flag(ctx, cx, cy, size, colour=P.CORAL, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw

    def pole(c):
        c.move_to(cx - r * 0.6, cy + r * 0.95)
        c.line_to(cx - r * 0.6, cy - r * 0.85)
    paint.outlined_stroke(ctx, pole, r * 0.12, P.WOOD, lw, shine=False)
    from .shapes import smooth
    cloth = smooth([(cx - r * 0.55, cy - r * 0.85), (cx + r * 0.1, cy - r * 0.95), (cx + r * 0.9, cy - r * 0.7),
                    (cx + r * 0.85, cy - r * 0.05), (cx + r * 0.1, cy - r * 0.2), (cx - r * 0.55, cy - r * 0.1)])
    paint.shaded(ctx, cloth, colour, lw=lw, light=0.3, shade=0.2, shine="none")
    paint.fill(ctx, star_shape(cx + r * 0.15, cy - r * 0.5, r * 0.26), P.BUTTER)


def paw(ctx, cx, cy, size, colour=P.WOOD_LIGHT, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw
    paint.shaded(ctx, ellipse(cx, cy + r * 0.3, r * 0.55, r * 0.45), colour, lw=lw, shine="none")
    for dx, dy, s in ((-0.62, -0.15, 0.22), (-0.25, -0.62, 0.24), (0.25, -0.62, 0.24), (0.62, -0.15, 0.22)):
        paint.shaded(ctx, ellipse(cx + dx * r, cy + dy * r, s * r, s * r * 1.2), colour, lw=lw, shine="none")


def gumball(ctx, cx, cy, size, colour=P.CORAL, lw=None):
    """A treat dispenser: a glass globe of treats on a red stand."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    paint.shaded(ctx, rrect(cx - r * 0.55, cy + r * 0.2, r * 1.1, r * 0.78, r * 0.18), colour, lw=lw)
    paint.fill(ctx, rrect(cx - r * 0.15, cy + r * 0.45, r * 0.3, r * 0.3, r * 0.06), P.darken(colour, 0.4))
    globe = circle(cx, cy - r * 0.3, r * 0.68)
    paint.fill(ctx, globe, P.lighten(P.SKY, 0.6))
    ctx.save()
    globe(ctx)
    ctx.clip()
    for i, (dx, dy, c) in enumerate(((-0.3, 0.0, P.BUTTER), (0.15, 0.1, P.MINT), (0.4, -0.15, P.PINK), (-0.1, -0.3, P.SKY),
                                     (0.25, -0.45, P.BUTTER), (-0.45, -0.35, P.CORAL), (-0.2, 0.25, P.LILAC), (0.4, 0.25, P.CORAL))):
        paint.shaded(ctx, circle(cx + dx * r, cy - r * 0.3 + dy * r + r * 0.1, r * 0.2), c, lw=max(1.0, lw * 0.5), shine="none")
    ctx.restore()
    paint.fill(ctx, ellipse(cx - r * 0.28, cy - r * 0.62, r * 0.16, r * 0.1), P.WHITE, 0.85)
    paint.stroke(ctx, globe, lw)
    paint.shaded(ctx, rrect(cx - r * 0.2, cy - r * 1.0, r * 0.4, r * 0.16, r * 0.06), colour, lw=lw * 0.8, shine="none")


def customer(ctx, cx, cy, size, colour=P.PEACH, lw=None):
    """A smiling customer's head and shoulders (add customer)."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    paint.shaded(ctx, rrect(cx - r * 0.75, cy + r * 0.25, r * 1.5, r * 0.75, (r * 0.6, r * 0.6, r * 0.15, r * 0.15)), P.SKY, lw=lw, shine="none")
    head = circle(cx, cy - r * 0.28, r * 0.55)
    paint.shaded(ctx, head, colour, lw=lw, light=0.3, shade=0.15, shine="none")
    paint.fill(ctx, circle(cx - r * 0.2, cy - r * 0.32, r * 0.07), P.INK)
    paint.fill(ctx, circle(cx + r * 0.2, cy - r * 0.32, r * 0.07), P.INK)
    ctx.set_line_width(max(1.5, r * 0.07))
    paint.set_colour(ctx, P.INK)
    ctx.arc(cx, cy - r * 0.2, r * 0.2, 0.2 * math.pi, 0.8 * math.pi)
    ctx.stroke()
    paint.fill(ctx, circle(cx - r * 0.34, cy - r * 0.14, r * 0.09), P.PINK, 0.8)
    paint.fill(ctx, circle(cx + r * 0.34, cy - r * 0.14, r * 0.09), P.PINK, 0.8)


def tag(ctx, cx, cy, size, colour=P.ROLE["close"], lw=None):
    """A price tag with a percent mark drawn as two rings and a slash (discounts)."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    s = polygon([(cx - r * 0.95, cy), (cx - r * 0.45, cy - r * 0.7), (cx + r * 0.95, cy - r * 0.7),
                 (cx + r * 0.95, cy + r * 0.7), (cx - r * 0.45, cy + r * 0.7)], r * 0.16)
    paint.shaded(ctx, s, colour, lw=lw, light=0.35, shade=0.2)
    paint.fill(ctx, circle(cx - r * 0.48, cy, r * 0.12), P.CREAM)
    paint.stroke(ctx, circle(cx - r * 0.48, cy, r * 0.12), lw * 0.7)
    ctx.set_line_width(max(1.5, r * 0.12))
    ctx.set_line_cap(1)
    paint.set_colour(ctx, P.WHITE)
    ctx.arc(cx + r * 0.05, cy - r * 0.28, r * 0.15, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(cx + r * 0.55, cy + r * 0.28, r * 0.15, 0, 2 * math.pi)
    ctx.stroke()
    ctx.move_to(cx + r * 0.6, cy - r * 0.42)
    ctx.line_to(cx, cy + r * 0.42)
    ctx.stroke()


def gender(ctx, cx, cy, size, colour=P.SKY, lw=None, female=False):
    """The male (arrow) or female (cross) sign, as thick rounded strokes."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    ring_c = (cx - r * 0.15, cy + r * 0.15) if not female else (cx, cy - r * 0.2)

    def sign(c):
        c.arc(ring_c[0], ring_c[1], r * 0.45, 0, 2 * math.pi)
        if female:
            c.move_to(cx, cy + r * 0.25)
            c.line_to(cx, cy + r * 0.95)
            c.move_to(cx - r * 0.3, cy + r * 0.62)
            c.line_to(cx + r * 0.3, cy + r * 0.62)
        else:
            c.move_to(cx + r * 0.18, cy - r * 0.18)
            c.line_to(cx + r * 0.8, cy - r * 0.8)
            c.move_to(cx + r * 0.35, cy - r * 0.82)
            c.line_to(cx + r * 0.82, cy - r * 0.82)
            c.line_to(cx + r * 0.82, cy - r * 0.35)
    paint.outlined_stroke(ctx, sign, r * 0.2, P.PINK if female else colour, lw, shine=False)


def sparkle(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    """A four-pointed twinkle."""
    r = size / 2
    pts = []
    for i in range(8):
        a = -math.pi / 2 + math.pi * i / 4
        rad = r if i % 2 == 0 else r * 0.22
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    paint.fill(ctx, polygon(pts, r * 0.05), colour)


def refresh(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    lw = _lw(size, lw)
    r = size / 2 - lw

    def arcpath(c):
        c.arc(cx, cy, r * 0.6, math.pi * 0.15, math.pi * 1.55)
    paint.outlined_stroke(ctx, arcpath, r * 0.26, colour, lw, shine=False)
    a = math.pi * 1.55
    tx, ty = cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a)
    head = polygon([(tx - r * 0.1, ty - r * 0.42), (tx + r * 0.48, ty + r * 0.02), (tx - r * 0.1, ty + r * 0.42)], r * 0.08)
    paint.shaded(ctx, head, colour, lw=lw, shine="none")


def download(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    """An arrow down into a tray (save)."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    glyphs.arrow(ctx, cx, cy - r * 0.2, r * 1.4, colour, lw, "down")

    def tray(c):
        c.move_to(cx - r * 0.8, cy + r * 0.3)
        c.line_to(cx - r * 0.8, cy + r * 0.8)
        c.line_to(cx + r * 0.8, cy + r * 0.8)
        c.line_to(cx + r * 0.8, cy + r * 0.3)
    paint.outlined_stroke(ctx, tray, r * 0.2, colour, lw, shine=False)


def chest(ctx, cx, cy, size, colour=P.WOOD, lw=None, open_=False):
    """A treasure chest with gold bands."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    body = rrect(cx - r * 0.9, cy - r * 0.1, r * 1.8, r * 0.95, r * 0.14)
    if open_:
        paint.rays(ctx, cx, cy - r * 0.1, r, 9, P.BUTTER, 0.8, 0.45, -math.pi)
        paint.shaded(ctx, rrect(cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 0.55, (r * 0.5, r * 0.5, r * 0.05, r * 0.05)), colour, lw=lw, shine="none")
        paint.fill(ctx, ellipse(cx, cy - r * 0.12, r * 0.8, r * 0.2), P.GOLD)
    else:
        paint.shaded(ctx, rrect(cx - r * 0.9, cy - r * 0.72, r * 1.8, r * 0.7, (r * 0.6, r * 0.6, r * 0.05, r * 0.05)), colour, lw=lw, shine="band")
    paint.shaded(ctx, body, colour, lw=lw, light=0.3, shade=0.25, shine="none")
    for dx in (-0.55, 0.55):
        paint.fill(ctx, rrect(cx + dx * r - r * 0.1, cy - r * 0.1 + lw / 2, r * 0.2, r * 0.95 - lw, 0), P.GOLD)
    paint.stroke(ctx, body, lw)
    paint.shaded(ctx, rrect(cx - r * 0.16, cy - r * 0.22, r * 0.32, r * 0.36, r * 0.08), P.GOLD, lw=lw * 0.8, shine="none")


_ALL = None


def draw(name, ctx, cx, cy, size, **kw):
    """Draws the glyph or symbol called `name` (any function of glyphs or of this module)."""
    global _ALL
    if _ALL is None:
        import inspect
        import sys
        _ALL = {}
        for module in (glyphs, sys.modules[__name__]):
            for n, f in vars(module).items():
                if inspect.isfunction(f) and not n.startswith("_") and f.__module__ == module.__name__ and n != "draw":
                    _ALL[n] = f
    _ALL[name](ctx, cx, cy, size, **kw)


def exclaim(ctx, cx, cy, size, colour=P.WHITE, lw=None):
    """An exclamation mark as a rounded bar and a dot (alerts, warnings)."""
    lw = _lw(size, lw)
    r = size / 2 - lw

    def bar(c):
        c.move_to(cx, cy - r * 0.7)
        c.line_to(cx, cy + r * 0.2)
    paint.outlined_stroke(ctx, bar, r * 0.34, colour, lw, shine=False)
    dot = circle(cx, cy + r * 0.68, r * 0.2)
    paint.shaded(ctx, dot, colour, lw=lw, shine="none")


def burst(ctx, cx, cy, size, colour=P.BUTTER, lw=None, points=12):
    """A round starburst (new things, sales)."""
    lw = _lw(size, lw)
    r = size / 2 - lw
    from .shapes import star as star_shape_
    s = star_shape_(cx, cy, r, r * 0.78, points, r * 0.06)
    paint.shaded(ctx, s, colour, lw=lw, light=0.35, shade=0.2, rim=r * 0.1, shine="none")
    sparkle(ctx, cx, cy, r * 0.9, P.WHITE)
