"""The shared screen parts in the game's look: buttons with a lip, cream panels with a title ribbon,
tabs, toggles, check boxes, bars, badges and speech bubbles.

Every function draws into the box it is given (x, y, w, h in surface pixels) and keeps its outline inside
it. Parts that the game stretches are drawn 9-slice friendly: corners hold the detail, the middle row and
column are plain vertical gradients, so nine.border() of the same radius gives their manifest borders.
"""
from __future__ import annotations

import math

from . import palette as P
from . import paint
from .shapes import rrect, pill, circle, polygon, Shape


def lip_depth(h: float) -> float:
    """How tall the darker lip under a button's face is."""
    return max(3.0, round(h * 0.12))


def button(ctx, x, y, w, h, role="go", shape="pill", state="normal", radius=None, lw=None,
           shine="band", lip=None):
    """A button: a face in the role's colour over a darker lip at the bottom, with an ink outline.

    role: 'go', 'buy', 'special', 'neutral', 'close', 'disabled', 'cream' ... or a colour tuple.
    shape: 'pill' or 'round' (rounded rectangle, radius default h/4) or 'circle'.
    state: 'normal', 'pressed' (face pushed down onto the lip), 'disabled' (grey, flat), 'selected'
    (a butter ring inside the outline).
    Returns the face's box (x, y, w, h) so callers can put a glyph on it.
    """
    colour = P.role("disabled" if state == "disabled" else role)
    lw = paint.outline_width(min(w, h) * 1.6) if lw is None else lw
    x, y, w, h = paint.inset(x, y, w, h, lw / 2)
    lip = lip_depth(h) if lip is None else lip
    if shape == "pill":
        r = h / 2
    elif shape == "circle":
        r = min(w, h) / 2
    else:
        r = h / 4 if radius is None else radius
    outer = rrect(x, y, w, h, r)
    push = lip * 0.6 if state == "pressed" else 0.0
    face = rrect(x, y + push, w, h - lip, min(r, (h - lip) / 2) if shape != "round" else r)
    # lip
    paint.fill(ctx, outer, P.darken(colour, 0.38))
    # face
    paint.shaded(ctx, face, colour, lw=0, light=0.32 if state != "disabled" else 0.15,
                 shade=0.16, rim=max(1.5, (h - lip) * 0.1), outline=False,
                 shine=shine if state != "disabled" else "none")
    paint.stroke(ctx, face, max(1.0, lw * 0.5), P.darken(colour, 0.45), 0.6)
    if state == "selected":
        paint.stroke(ctx, face.scaled((w - lw * 3) / w, (h - lip - lw * 3) / (h - lip)), lw, P.BUTTER)
    paint.stroke(ctx, outer, lw)
    return x, y + push, w, h - lip


def panel(ctx, x, y, w, h, fill=P.CREAM, frame=P.WOOD, radius=28, frame_width=None, lw=None,
          inner_line=True, shadow=True):
    """A cream panel with a brown frame: the frame's band, a cream inside with a faint top-lit gradient,
    a thin inner line, and a flat shadow under it. Returns the inside box."""
    lw = paint.outline_width(min(w, h)) if lw is None else lw
    fw = max(4.0, radius * 0.32) if frame_width is None else frame_width
    sh = 5 if shadow else 0
    bx, by, bw, bh = paint.inset(x, y, w, h - sh, lw / 2)
    outer = rrect(bx, by, bw, bh, radius)
    if shadow:
        paint.drop_shadow(ctx, outer, sh, 0.22)
    paint.shaded(ctx, outer, frame, lw=0, light=0.25, shade=0.25, rim=fw * 0.45, outline=False, shine="none")
    ix, iy, iw, ih = paint.inset(bx, by, bw, bh, fw)
    inner = rrect(ix, iy, iw, ih, max(4.0, radius - fw))
    paint.fill(ctx, inner, P.darken(fill, 0.12))
    body = rrect(ix, iy + 2, iw, ih - 2, max(4.0, radius - fw))
    ctx.save()
    inner(ctx)
    ctx.clip()
    body(ctx)
    ctx.set_source(paint.vertical_gradient(iy, iy + ih, P.lighten(fill, 0.5), P.mix(fill, P.CREAM_DARK, 0.35)))
    ctx.fill()
    ctx.restore()
    if inner_line:
        paint.stroke(ctx, inner, max(1.0, lw * 0.5), P.INK_SOFT, 0.8)
    paint.stroke(ctx, outer, lw)
    return ix, iy, iw, ih


def ribbon(ctx, x, y, w, h, colour=P.CORAL, lw=3.0, tails=True):
    """A title ribbon inside (x, y, w, h): a band across the top with a notched tail tucked behind each
    end, a little lower. The band's middle stretches cleanly in a 9-slice; each tail takes h*0.9."""
    colour = P.role(colour)
    x, y, w, h = paint.inset(x, y, w, h, lw / 2)
    if not tails:
        paint.shaded(ctx, rrect(x, y, w, h, h * 0.22), colour, lw=lw, light=0.3, shade=0.2, rim=h * 0.14)
        return
    t = h * 0.9
    bh = h * 0.78
    dark = P.darken(colour, 0.28)
    for side in (-1, 1):
        outer = x if side < 0 else x + w
        inner = outer - side * t * 1.5
        ty, tb = y + h - bh, y + h
        notch = outer - side * t * 0.45
        pts = [(outer, ty), (inner, ty), (inner, tb), (outer, tb), (notch, (ty + tb) / 2)]
        paint.shaded(ctx, polygon(pts, 1.5), dark, lw=lw, light=0.12, shade=0.12, rim=bh * 0.1, shine="none")
        fold_x = outer - side * t
        paint.fill(ctx, polygon([(fold_x, y + bh), (fold_x, tb), (fold_x - side * t * 0.7, y + bh)]),
                   P.darken(colour, 0.55))
    band = rrect(x + t, y, w - 2 * t, bh, bh * 0.18)
    paint.shaded(ctx, band, colour, lw=lw, light=0.3, shade=0.2, rim=bh * 0.14)


def tab(ctx, x, y, w, h, on=True, colour=P.CREAM, off_colour=None, lw=3.0, radius=None):
    """A folder tab: rounded top corners, square bottom (it sits on a panel). Off tabs are darker and
    lower."""
    off_colour = P.mix(P.role(colour), P.WOOD_LIGHT, 0.55) if off_colour is None else off_colour
    r = h * 0.35 if radius is None else radius
    x, y, w, h = paint.inset(x, y, w, h, lw / 2)
    if on:
        s = rrect(x, y, w, h + lw, (r, r, 0, 0))
        paint.shaded(ctx, s, colour, lw=lw, light=0.4, shade=0.08, rim=0.0)
    else:
        drop = h * 0.12
        s = rrect(x, y + drop, w, h - drop + lw, (r, r, 0, 0))
        paint.shaded(ctx, s, off_colour, lw=lw, light=0.15, shade=0.12, rim=h * 0.1, shine="none")


def toggle(ctx, x, y, w, h, on=True, on_colour="go", off_colour=P.SILVER, lw=3.0):
    """A sliding switch: a pill track (green when on) with a cream knob at the end it points to."""
    x, y, w, h = paint.inset(x, y, w, h, lw / 2)
    track = pill(x, y, w, h)
    colour = P.role(on_colour) if on else off_colour
    paint.fill(ctx, track, P.darken(colour, 0.25))
    paint.shaded(ctx, rrect(x, y + h * 0.12, w, h * 0.88, h / 2), colour, lw=0, light=0.1, shade=0.1,
                 shine="none", outline=False)
    paint.stroke(ctx, track, lw)
    r = h * 0.42
    cx = x + w - h / 2 if on else x + h / 2
    knob = circle(cx, y + h / 2 - 1, r)
    paint.shaded(ctx, knob, P.CREAM, lw=lw, light=0.6, shade=0.18, shine="spot")


def checkbox(ctx, x, y, w, h, lw=3.0, colour=P.CREAM):
    """An empty check box: a rounded cream square sunk into the panel."""
    x, y, w, h = paint.inset(x, y, w, h, lw / 2)
    s = rrect(x, y, w, h, min(w, h) * 0.22)
    paint.fill(ctx, s, P.darken(colour, 0.2))
    paint.fill(ctx, rrect(x, y + h * 0.14, w, h * 0.86, min(w, h) * 0.22), colour)
    paint.stroke(ctx, s, lw)


def bar_track(ctx, x, y, w, h, colour=None, lw=3.0):
    """The sunk back of a bar or gauge (a dark pill with an inner shadow at the top)."""
    colour = P.darken(P.WOOD, 0.25) if colour is None else colour
    x, y, w, h = paint.inset(x, y, w, h, lw / 2)
    s = pill(x, y, w, h)
    paint.fill(ctx, s, colour)
    ctx.save()
    s(ctx)
    ctx.clip()
    paint.fill(ctx, pill(x, y + h * 0.25, w, h * 1.2), P.lighten(colour, 0.12))
    ctx.restore()
    paint.stroke(ctx, s, lw)


def bar_fill(ctx, x, y, w, h, colour="go", lw=0.0, stripes=False):
    """The coloured filling of a bar: a bright pill with a band highlight (drawn without outline by
    default; the track's outline frames it)."""
    colour = P.role(colour)
    s = pill(x, y, w, h)
    paint.shaded(ctx, s, colour, lw=lw, light=0.35, shade=0.22, rim=h * 0.2, shine="band", shine_alpha=0.6,
                 outline=lw > 0)
    if stripes:
        ctx.save()
        s(ctx)
        ctx.clip()
        step = h * 1.1
        i = x - h
        while i < x + w + h:
            ctx.move_to(i, y + h)
            ctx.line_to(i + h * 0.55, y + h)
            ctx.line_to(i + h * 1.05, y)
            ctx.line_to(i + h * 0.5, y)
            ctx.close_path()
            i += step
        paint.set_colour(ctx, P.WHITE, 0.18)
        ctx.fill()
        ctx.restore()


def badge(ctx, cx, cy, r, colour="close", lw=2.0, ring=True):
    """A round badge (counts, alerts): a coloured disc with a white ring inside the ink outline."""
    colour = P.role(colour)
    r -= lw / 2
    disc = circle(cx, cy, r)
    if ring:
        paint.fill(ctx, disc, P.WHITE)
        paint.shaded(ctx, circle(cx, cy, r * 0.8), colour, lw=0, light=0.3, shade=0.2, shine="spot",
                     outline=False)
        paint.stroke(ctx, disc, lw)
    else:
        paint.shaded(ctx, disc, colour, lw=lw, shine="spot")


def bubble(ctx, x, y, w, h, fill=P.WHITE, tail="bottom", tail_at=0.5, tail_size=None, lw=3.0, radius=None):
    """A speech bubble: a rounded box with a tail on one side ('bottom', 'top', 'left', 'right', or None);
    tail_at is where along that side (0..1). The box is (x, y, w, h) less the tail."""
    ts = min(w, h) * 0.22 if tail_size is None else tail_size
    x, y, w, h = paint.inset(x, y, w, h, lw / 2)
    bx, by, bw, bh = x, y, w, h
    if tail == "bottom":
        bh -= ts
    elif tail == "top":
        by += ts
        bh -= ts
    elif tail == "left":
        bx += ts
        bw -= ts
    elif tail == "right":
        bw -= ts
    r = min(bw, bh) * 0.3 if radius is None else radius
    body = rrect(bx, by, bw, bh, r)
    pieces = [body]
    if tail:
        half = ts * 0.7
        if tail in ("bottom", "top"):
            tx = bx + r + (bw - 2 * r) * tail_at
            base = by + bh - 2 if tail == "bottom" else by + 2
            tip = y + h if tail == "bottom" else y
            pts = [(tx - half, base), (tx + half, base), (tx - half * 0.3, tip)]
        else:
            ty = by + r + (bh - 2 * r) * tail_at
            base = bx + bw - 2 if tail == "right" else bx + 2
            tip = x + w if tail == "right" else x
            pts = [(base, ty - half), (base, ty + half), (tip, ty + half * 0.3)]
        pieces.append(polygon(pts, 2))
    # outline first as one thick stroke of every piece, then the fills on top, so the pieces join.
    for s in pieces:
        paint.stroke(ctx, s, lw * 2)
    for s in pieces:
        paint.fill(ctx, s, fill)
    ctx.save()
    body(ctx)
    ctx.clip()
    paint.fill(ctx, rrect(bx - 2, by + bh * 0.86, bw + 4, bh, 0), P.darken(P.role(fill), 0.05))
    ctx.restore()
    if tail:
        paint.fill(ctx, pieces[1], fill)


def slot(ctx, x, y, w, h, colour=P.CREAM_DARK, radius=None, lw=2.0):
    """A sunk rounded slot (item frames, list wells): darker rim at the top, as if pressed into the panel."""
    r = min(w, h) * 0.2 if radius is None else radius
    x, y, w, h = paint.inset(x, y, w, h, lw / 2)
    s = rrect(x, y, w, h, r)
    paint.fill(ctx, s, P.darken(colour, 0.18))
    ctx.save()
    s(ctx)
    ctx.clip()
    paint.fill(ctx, rrect(x, y + max(3, h * 0.07), w, h, r), colour)
    ctx.restore()
    paint.stroke(ctx, s, lw, P.INK_SOFT)
