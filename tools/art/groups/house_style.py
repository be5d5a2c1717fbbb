"""The house's six furniture styles and the small painting helpers its pieces share.

A style is the colours, the pattern and the roundness of one skin; every piece of furniture is drawn
once with the style as a parameter, so skin N of every piece belongs to one set (the "Forest" sofa
and the "Forest" fridge look like they came from the same shop).
"""
from __future__ import annotations

import math

from kit import paint
from kit import palette as pal
from kit import shapes as sh

H = pal.hexrgb

# main: the body; second: fabric, doors, cushions; trim: knobs, legs, edges; pattern: painted on the
# second colour; round: how round the corners are (1 = the house's usual).
STYLES = [
    dict(name="Original", main=pal.WOOD, second=H("#F3DDB0"), trim=pal.WOOD_DARK, pattern="none", round=1.0),
    dict(name="Cosy", main=H("#F29B7A"), second=H("#FFE3C8"), trim=H("#C2614A"), pattern="checks", round=1.2),
    dict(name="Forest", main=H("#8A6038"), second=H("#8CC46E"), trim=H("#4E7F3A"), pattern="leaves", round=0.8),
    dict(name="Marine", main=H("#4F7FC0"), second=H("#F4F8FF"), trim=H("#E9C27A"), pattern="stripes", round=0.7),
    dict(name="Candy", main=H("#FF9CC4"), second=H("#C9B3F2"), trim=H("#8FE0C0"), pattern="dots", round=1.6),
    dict(name="Starlight", main=H("#4D4C93"), second=H("#7D78C8"), trim=pal.GOLD, pattern="stars", round=1.0),
]
# The pale look of a piece the player has not opened yet (quest furniture): a sketch of it.
SKETCH = dict(name="Sketch", main=H("#BFE3F7"), second=H("#E6F4FC"), trim=H("#8EC3E3"), pattern="none", round=1.0)
WORN = H("#9C8B78")


def style(index):
    return SKETCH if index < 0 else STYLES[index % len(STYLES)]


def worn(colour, t=0.45):
    """A colour faded towards dusty grey-brown (the broken looks)."""
    return pal.mix(colour, WORN, t)


def pattern(ctx, shape, st, scale=1.0, alpha=0.55):
    """The style's pattern painted inside `shape` (clipped), in a colour that reads on its second colour."""
    kind = st["pattern"]
    if kind == "none":
        return
    x, y, w, h = shape.bounds
    ctx.save()
    shape(ctx)
    ctx.clip()
    ink = pal.darken(st["second"], 0.3) if kind != "stars" else st["trim"]
    step = 9 * scale
    if kind == "stripes":
        paint.set_colour(ctx, st["main"], alpha)
        i = 0
        while y + i * step * 2 < y + h:
            ctx.rectangle(x, y + i * step * 2 + step * 0.5, w, step * 0.8)
            i += 1
        ctx.fill()
    elif kind == "checks":
        paint.set_colour(ctx, st["main"], alpha * 0.6)
        gx = x
        while gx < x + w:
            ctx.rectangle(gx, y, step * 0.7, h)
            gx += step * 2
        gy = y
        while gy < y + h:
            ctx.rectangle(x, gy, w, step * 0.7)
            gy += step * 2
        ctx.fill()
    elif kind == "dots":
        paint.set_colour(ctx, pal.WHITE, 0.8)
        row = 0
        gy = y + step * 0.6
        while gy < y + h + step:
            gx = x + step * 0.6 + (step if row % 2 else 0)
            while gx < x + w + step:
                ctx.arc(gx, gy, step * 0.28, 0, 2 * math.pi)
                ctx.new_sub_path()
                gx += step * 2
            gy += step * 1.1
            row += 1
        ctx.fill()
    elif kind == "leaves":
        paint.set_colour(ctx, ink, alpha)
        row = 0
        gy = y + step * 0.7
        while gy < y + h + step:
            gx = x + step * 0.7 + (step * 1.1 if row % 2 else 0)
            while gx < x + w + step:
                _leaf(ctx, gx, gy, step * 0.55, 0.6 if row % 2 else -0.6)
                gx += step * 2.2
            gy += step * 1.5
            row += 1
        ctx.fill()
    elif kind == "stars":
        row = 0
        gy = y + step * 0.7
        while gy < y + h + step:
            gx = x + step * 0.8 + (step * 1.2 if row % 2 else 0)
            while gx < x + w + step:
                sh.star(gx, gy, step * 0.42, step * 0.18)(ctx)
                gx += step * 2.4
            gy += step * 1.6
            row += 1
        paint.set_colour(ctx, ink, 0.95)
        ctx.fill()
    ctx.restore()


def _leaf(ctx, cx, cy, r, tilt):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(tilt)
    ctx.move_to(-r, 0)
    ctx.curve_to(-r * 0.4, -r * 0.7, r * 0.4, -r * 0.7, r, 0)
    ctx.curve_to(r * 0.4, r * 0.7, -r * 0.4, r * 0.7, -r, 0)
    ctx.close_path()
    ctx.restore()
    ctx.new_sub_path()


def body(ctx, shape, colour, lw, st=None, patterned=False, scale=1.0, shine="band"):
    """A painted part: the kit's shaded shape, with the style's pattern on it when asked."""
    paint.shaded(ctx, shape, colour, lw, outline=False, shine="none")
    if patterned and st is not None:
        pattern(ctx, shape, st, scale)
    paint.highlight(ctx, shape, shine, 0.45)
    paint.stroke(ctx, shape, lw)


def box(x, y, w, h, r, st):
    """A rounded box whose corner radius follows the style's roundness."""
    return sh.rrect(x, y, w, h, max(1.0, r * st["round"]))


def inner_line(ctx, pts, lw, colour=pal.INK_SOFT, alpha=0.9):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.set_line_width(lw)
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    paint.set_colour(ctx, colour, alpha)
    ctx.stroke()


def cracks(ctx, x, y, w, h, lw, seed=1):
    """A few zig-zag cracks and chipped marks over a box: the broken look of a piece or a tile."""
    rnd = _Rand(seed)
    for _ in range(3):
        px, py = x + w * rnd.between(0.15, 0.85), y + h * rnd.between(0.1, 0.4)
        pts = [(px, py)]
        for _ in range(4):
            px += w * rnd.between(-0.12, 0.12)
            py += h * rnd.between(0.08, 0.16)
            pts.append((px, py))
        inner_line(ctx, pts, lw, pal.INK, 0.85)
    for _ in range(4):
        paint.set_colour(ctx, WORN, 0.45)
        ctx.arc(x + w * rnd.between(0.1, 0.9), y + h * rnd.between(0.1, 0.9), min(w, h) * rnd.between(0.03, 0.07),
                0, 2 * math.pi)
        ctx.fill()


class _Rand:
    """A tiny fixed random sequence so a drawing gives the same bytes every build."""

    def __init__(self, seed):
        self.v = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        self.v ^= (self.v << 13) & 0xFFFFFFFF
        self.v ^= self.v >> 17
        self.v ^= (self.v << 5) & 0xFFFFFFFF
        return self.v / 0xFFFFFFFF

    def between(self, a, b):
        return a + (b - a) * self.next()


def rand(seed):
    return _Rand(seed)


def pictures():
    return []
