"""How a shape is painted in the game's look: a dark warm outline, a flat fill with one soft gradient
(lighter at the top, light comes from the top left), one shadow tone along the bottom, one highlight, and
a soft ellipse shadow under things that stand on a floor.
"""
from __future__ import annotations

import math

import cairo

from . import palette as P
from .shapes import Shape, pill, ellipse


def outline_width(size: float) -> float:
    """The ink width for a picture of this size: 2 px for icons, 3-4 px for large pictures."""
    if size <= 80:
        return 2.0
    if size <= 200:
        return 3.0
    return 4.0


def inset(x, y, w, h, d):
    """The box (x, y, w, h) shrunk by d on every side (keeps a stroke of width 2d inside the box)."""
    return x + d, y + d, w - 2 * d, h - 2 * d


def set_colour(ctx, colour, alpha: float = 1.0):
    if len(colour) == 4:
        ctx.set_source_rgba(*colour)
    else:
        ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)


def vertical_gradient(y0, y1, top, bottom, mid=None):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    if mid is not None:
        g.add_color_stop_rgb(0.5, *mid)
    g.add_color_stop_rgb(1, *bottom)
    return g


def fill(ctx, shape: Shape, colour, alpha: float = 1.0):
    """A flat fill."""
    shape(ctx)
    set_colour(ctx, colour, alpha)
    ctx.fill()


def stroke(ctx, shape: Shape, lw: float, colour=P.INK, alpha: float = 1.0):
    """An outline centred on the shape's edge, round joins."""
    shape(ctx)
    ctx.set_line_width(lw)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    set_colour(ctx, colour, alpha)
    ctx.stroke()


def highlight(ctx, shape: Shape, kind: str = "band", alpha: float = 0.55):
    """The one highlight, clipped to the shape: 'band' is a soft pill along the top (stretches well in a
    9-slice), 'spot' an oval at the top left plus a small dot (round things), 'none' nothing."""
    if kind == "none" or not kind:
        return
    x, y, w, h = shape.bounds
    ctx.save()
    shape(ctx)
    ctx.clip()
    if kind == "band":
        bh = max(2.0, h * 0.16)
        pad = min(w, h) * 0.14 + 3
        fill(ctx, pill(x + pad, y + h * 0.08 + 1, w - 2 * pad, bh), P.WHITE, alpha)
    elif kind == "spot":
        fill(ctx, ellipse(x + w * 0.33, y + h * 0.27, w * 0.16, h * 0.1), P.WHITE, alpha)
        fill(ctx, ellipse(x + w * 0.2, y + h * 0.42, w * 0.045, h * 0.045), P.WHITE, alpha * 0.9)
    ctx.restore()


def shaded(ctx, shape: Shape, colour, lw: float = 3.0, ink=P.INK, light: float = 0.3, shade: float = 0.22,
           rim: float | None = None, shine: str = "band", shine_alpha: float = 0.55, outline: bool = True):
    """The game's standard painted shape.

    colour: the flat colour; light: how much lighter the top of the gradient is; shade: how much darker the
    shadow tone is; rim: the depth in pixels of the shadow tone along the bottom (default 12% of the height);
    shine: 'band', 'spot' or 'none'; outline: stroke with ink at width lw.
    """
    colour = P.role(colour)
    x, y, w, h = shape.bounds
    rim = max(1.5, h * 0.12) if rim is None else rim
    ctx.save()
    shape(ctx)
    ctx.clip()
    set_colour(ctx, P.darken(colour, shade))
    ctx.paint()
    shape.moved(0, -rim)(ctx)
    ctx.set_source(vertical_gradient(y, y + h - rim, P.lighten(colour, light), colour))
    ctx.fill()
    ctx.restore()
    highlight(ctx, shape, shine, shine_alpha)
    if outline and lw > 0:
        stroke(ctx, shape, lw, ink)


def floor_shadow(ctx, cx, cy, rx, ry, alpha: float = 0.28, colour=None):
    """The soft ellipse shadow under something standing on a floor, darkest in the middle."""
    colour = P.darken(P.INK, 0.2) if colour is None else colour
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, *colour, alpha)
    g.add_color_stop_rgba(0.6, *colour, alpha * 0.7)
    g.add_color_stop_rgba(1, *colour, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def drop_shadow(ctx, shape: Shape, dy: float = 4, alpha: float = 0.25, colour=None):
    """A flat shadow of the shape a little below it (panels and buttons lifted off the screen)."""
    colour = P.darken(P.INK, 0.3) if colour is None else colour
    fill(ctx, shape.moved(0, dy), colour, alpha)


def glow(ctx, cx, cy, r, colour=P.WHITE, alpha: float = 0.8, inner: float = 0.0):
    """A soft round glow fading out to r (effects, backlights, selected things)."""
    g = cairo.RadialGradient(cx, cy, r * inner, cx, cy, r)
    g.add_color_stop_rgba(0, *colour, alpha)
    g.add_color_stop_rgba(0.5, *colour, alpha * 0.45)
    g.add_color_stop_rgba(1, *colour, 0)
    ctx.set_source(g)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def rays(ctx, cx, cy, r, n=12, colour=P.WHITE, alpha: float = 0.5, width: float = 0.5, phase: float = 0.0):
    """Sun rays: n soft wedges fanning out from (cx, cy), fading towards r; width is the wedge's share."""
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *colour, alpha)
    g.add_color_stop_rgba(1, *colour, 0)
    ctx.save()
    for i in range(n):
        a0 = phase + 2 * math.pi * i / n
        a1 = a0 + 2 * math.pi / n * width
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a0, a1)
        ctx.close_path()
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()


def outlined_stroke(ctx, path, width: float, colour, lw: float = 2.0, ink=P.INK, shine: bool = True):
    """A thick stroked line (check marks, crosses, plus signs, shackles) with an ink outline: path(ctx)
    appends an open or closed path; the line is width wide plus lw of ink each side."""
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.new_path()
    path(ctx)
    ctx.set_line_width(width + 2 * lw)
    set_colour(ctx, ink)
    ctx.stroke()
    ctx.new_path()
    path(ctx)
    ctx.set_line_width(width)
    set_colour(ctx, colour)
    ctx.stroke()
    if shine:
        ctx.new_path()
        ctx.translate(-width * 0.12, -width * 0.16)
        path(ctx)
        ctx.set_line_width(width * 0.28)
        set_colour(ctx, P.WHITE, 0.45)
        ctx.stroke()
    ctx.restore()
