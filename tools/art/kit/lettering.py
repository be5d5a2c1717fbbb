"""Big display lettering (logos, the title) in the kit's look: a rounded bold face, a white or coloured
fill with a top-lit gradient and a thick ink outline. Only for pictures that carry words as art; texts the
game writes itself stay out of pictures.
"""
from __future__ import annotations

import cairo

from . import palette as P

FACE = "DejaVu Sans"


def extents(ctx, text, size, bold=True, face=FACE):
    ctx.select_font_face(face, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    return ctx.text_extents(text)


def fit_size(ctx, text, size, max_width, bold=True, face=FACE):
    """The largest font size up to `size` at which text is at most max_width wide."""
    e = extents(ctx, text, size, bold, face)
    return size if e.width <= max_width else size * max_width / e.width


def word(ctx, text, cx, cy, size, fill=P.WHITE, bottom=None, lw=None, ink=P.INK, bold=True, face=FACE,
         max_width=None, shadow=True, spacing=0.0, rotation=0.0):
    """Draws text centred on (cx, cy): an ink outline (lw, default size/7), a drop shadow, and a fill that
    runs from `fill` at the top to `bottom` (default a little darker). spacing adds pixels between letters;
    rotation tilts the whole word (radians)."""
    if max_width:
        size = fit_size(ctx, text, size, max_width, bold, face)
    lw = size / 7 if lw is None else lw
    bottom = P.darken(fill, 0.12) if bottom is None else bottom
    e = extents(ctx, text, size, bold, face)
    total = e.x_advance + spacing * (len(text) - 1)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(rotation)
    x0 = -total / 2
    y0 = -(e.y_bearing + e.height / 2)

    def path():
        ctx.new_path()
        x = x0
        for ch in text:
            ctx.move_to(x, y0)
            ctx.text_path(ch)
            x += ctx.text_extents(ch).x_advance + spacing

    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if shadow:
        ctx.save()
        ctx.translate(0, lw * 0.8)
        path()
        ctx.set_line_width(lw * 2)
        ctx.set_source_rgba(*P.darken(P.INK, 0.3), 0.35)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
    path()
    ctx.set_line_width(lw * 2)
    ctx.set_source_rgb(*ink)
    ctx.stroke_preserve()
    top_y = y0 + e.y_bearing
    g = cairo.LinearGradient(0, top_y, 0, y0)
    g.add_color_stop_rgb(0, *P.lighten(fill, 0.35))
    g.add_color_stop_rgb(0.55, *fill)
    g.add_color_stop_rgb(1, *bottom)
    ctx.set_source(g)
    ctx.fill()
    ctx.restore()
