"""The shared screen parts: buttons in their states, panels and popup frames, tabs, toggles, check boxes,
bars, bubbles, slots and cards, the tutorial hands, the lobby's round buttons, the logos and the title.

Pictures the game writes a text over carry no words, only their shape and colour; the game's white
outlined texts read on every coloured face and its brown texts on the cream ones. Parts drawn at many
sizes are drawn once, small, with 9-slice borders.
"""
from __future__ import annotations

import math

from kit import glyphs, lettering, nine, paint, symbols, widgets
from kit import palette as P
from kit.picture import Picture
from kit.shapes import circle, ellipse, pill, polygon, rrect

GROUP = "ui"


# ---- drawings (module level, so jobs pickle into the build's pool) ----

def draw_fill(ctx, w, h, colour=(1.0, 1.0, 1.0), alpha=1.0):
    """A plain fill the game tints and stretches (fades, backdrops, touch catchers)."""
    if alpha <= 0:
        return
    ctx.set_source_rgba(*colour, alpha)
    ctx.paint()


def draw_button(ctx, w, h, role="go", shape="round", state="normal", radius=None, glyph=None, glyph_kw=None,
                glyph_scale=0.62, glyph_dx=0.0, badge_glyph=None, shine="band"):
    """A button face in its role's colour, optionally carrying a symbol (buttons without a text)."""
    face = widgets.button(ctx, 0, 0, w, h, role=role, shape=shape, state=state, radius=radius, shine=shine)
    if glyph:
        fx, fy, fw, fh = face
        size = min(fw, fh) * glyph_scale
        kw = dict(glyph_kw or {})
        symbols.draw(glyph, ctx, fx + fw / 2 + glyph_dx * fw, fy + fh / 2, size, **kw)
        if badge_glyph:
            symbols.draw(badge_glyph, ctx, fx + fw * 0.22, fy + fh * 0.78, size * 0.55)


def draw_round_button(ctx, w, h, colour="neutral", glyph="gear", glyph_kw=None, glyph_scale=0.6, corner=None):
    """A lobby button: a round face with a cream inner disc and its symbol; `corner` adds a small symbol
    at the bottom right."""
    face = widgets.button(ctx, 0, 0, w, h, role=colour, shape="circle", shine="none")
    fx, fy, fw, fh = face
    cx, cy = fx + fw / 2, fy + fh / 2
    r = min(fw, fh) / 2
    paint.fill(ctx, circle(cx, cy, r * 0.78), P.lighten(P.role(colour), 0.75))
    paint.stroke(ctx, circle(cx, cy, r * 0.78), 1.5, P.darken(P.role(colour), 0.3), 0.8)
    paint.fill(ctx, ellipse(cx - r * 0.35, cy - r * 0.72, r * 0.3, r * 0.1), P.WHITE, 0.6)
    symbols.draw(glyph, ctx, cx, cy, r * 2 * glyph_scale, **dict(glyph_kw or {}))
    if corner:
        symbols.draw(corner, ctx, fx + fw * 0.8, fy + fh * 0.8, r * 0.7)


def draw_panel(ctx, w, h, fill=P.CREAM, frame=P.WOOD, radius=28, frame_width=None, shadow=True):
    widgets.panel(ctx, 0, 0, w, h, fill=fill, frame=frame, radius=radius, frame_width=frame_width, shadow=shadow)


def draw_card(ctx, w, h, fill=P.CREAM, radius=18, edge=P.WOOD_LIGHT, lw=3.0, state="normal"):
    """A cream card on a slightly darker lip (list rows, slots, skin buttons); 'selected' adds a butter
    ring, 'locked' greys it."""
    if state == "locked":
        fill, edge = P.mix(fill, P.SILVER, 0.6), P.STEEL
    x, y, cw, ch = paint.inset(0, 0, w, h, lw / 2)
    lip = max(3.0, ch * 0.05)
    outer = rrect(x, y, cw, ch, radius)
    paint.fill(ctx, outer, P.darken(edge, 0.15))
    face = rrect(x, y, cw, ch - lip, radius)
    paint.shaded(ctx, face, fill, lw=0, light=0.5, shade=0.06, rim=max(2.0, ch * 0.05), outline=False, shine="none")
    paint.stroke(ctx, face, 1.5, edge, 0.9)
    if state == "selected":
        paint.stroke(ctx, rrect(x + lw * 1.5, y + lw * 1.5, cw - lw * 3, ch - lip - lw * 3, max(2, radius - lw)), lw * 1.6,
                     P.BUTTER)
        paint.stroke(ctx, rrect(x + lw * 0.6, y + lw * 0.6, cw - lw * 1.2, ch - lip - lw * 1.2, max(2, radius - 1)), 1.5,
                     P.ROLE["buy"])
    paint.stroke(ctx, outer, lw)
    if state == "locked":
        glyphs.lock(ctx, x + cw / 2, y + (ch - lip) / 2, min(cw, ch) * 0.4)


def draw_well(ctx, w, h, colour=P.CREAM_DARK, radius=None, lw=2.0):
    """A sunk area (input fields, counters, tracks)."""
    widgets.slot(ctx, 0, 0, w, h, colour=colour, radius=radius, lw=lw)


def draw_tab(ctx, w, h, on=True, colour=P.CREAM, off_colour=None):
    widgets.tab(ctx, 0, 0, w, h, on=on, colour=colour, off_colour=off_colour)


def draw_toggle(ctx, w, h, on=True):
    widgets.toggle(ctx, 0, 0, w, h, on=on)


def draw_checkbox(ctx, w, h):
    widgets.checkbox(ctx, w * 0.08, h * 0.08, w * 0.84, h * 0.84)


def draw_symbol(ctx, w, h, glyph="star", scale=0.92, glyph_kw=None, dy=0.0):
    """One symbol alone, centred (star_on, list_arrow, tutorial hands ...)."""
    symbols.draw(glyph, ctx, w / 2, h / 2 + dy * h, min(w, h) * scale, **dict(glyph_kw or {}))


def draw_hand(ctx, w, h, angle=-0.6, tip=(0.15, 0.12)):
    """The tutorial's pointing hand, leaning so its finger tip is at `tip` (a share of the picture from
    its top left): the finger's place on the target is then that corner, or the pivot set there."""
    size = min(w, h) * 0.9
    r = size / 2 - glyphs._lw(size, None)
    ctx.save()
    ctx.translate(tip[0] * w, tip[1] * h)
    ctx.rotate(angle)
    symbols.hand(ctx, 0, r, size)
    ctx.restore()


def draw_bar_back(ctx, w, h, colour=None):
    widgets.bar_track(ctx, 0, 0, w, h, colour=colour)


def draw_bar_fill(ctx, w, h, colour="go", stripes=False):
    widgets.bar_fill(ctx, 0, 0, w, h, colour=colour, stripes=stripes)
    paint.stroke(ctx, pill(1, 1, w - 2, h - 2), 2.0, P.darken(P.role(colour), 0.45), 0.8)


def draw_plate(ctx, w, h, colour=None, alpha=0.78):
    """A dark rounded plate a white count or timer sits on."""
    colour = P.darken(P.WOOD, 0.35) if colour is None else colour
    s = pill(1.5, 1.5, w - 3, h - 3)
    paint.fill(ctx, s, colour, alpha)
    paint.stroke(ctx, s, 2.5, P.INK, 0.9)
    paint.fill(ctx, pill(h * 0.3, h * 0.14, w - h * 0.6, h * 0.16), P.WHITE, 0.18)


def draw_bubble(ctx, w, h, fill=P.WHITE, tail="bottom", tail_at=0.5, glyph=None, glyph_scale=0.5):
    widgets.bubble(ctx, 0, 0, w, h, fill=fill, tail=tail, tail_at=tail_at)
    if glyph:
        ts = min(w, h) * 0.22
        bh = h - ts if tail == "bottom" else h
        symbols.draw(glyph, ctx, w / 2, bh / 2, min(w, bh) * glyph_scale)


def draw_ring(ctx, w, h, colour=P.BUTTER, lw=6.0, radius=22):
    """A selection ring: a glowing butter frame with a clear middle."""
    x, y, fw, fh = paint.inset(0, 0, w, h, lw)
    s = rrect(x, y, fw, fh, radius)
    paint.stroke(ctx, s, lw + 6, P.INK)
    paint.stroke(ctx, s, lw + 2, P.ROLE["buy"])
    paint.stroke(ctx, s, lw - 1, colour)
    for fx, fy in ((x + 6, y + 6), (x + fw - 6, y + fh - 6)):
        symbols.sparkle(ctx, fx, fy, 18)


def draw_gauge(ctx, w, h, on=True):
    """One segment of a small gauge."""
    colour = P.ROLE["buy"] if on else P.darken(P.CREAM_DARK, 0.1)
    s = pill(1.5, 1.5, w - 3, h - 3)
    paint.shaded(ctx, s, colour, lw=2.0, light=0.35, shade=0.2, rim=h * 0.2, shine="band" if on else "none")


def draw_stamp(ctx, w, h, colour=P.ROLE["close"]):
    """A round 'done' stamp, tilted, with a check in its middle."""
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-0.2)
    paint.stroke(ctx, ellipse(0, 0, r * 1.3, r * 0.92), 3.5, colour, 0.9)
    paint.stroke(ctx, ellipse(0, 0, r * 1.12, r * 0.76), 1.8, colour, 0.9)
    ctx.restore()
    glyphs.check(ctx, cx, cy, r * 1.3, colour)


def draw_arrow_pointer(ctx, w, h, colour=P.BUTTER, direction="right"):
    """A small solid triangle pointer (list and tab arrows)."""
    lw = 2.0
    if direction == "right":
        pts = [(lw, lw), (w - lw, h / 2), (lw, h - lw)]
    elif direction == "down":
        pts = [(lw, lw), (w - lw, lw), (w / 2, h - lw)]
    else:
        pts = [(w - lw, lw), (lw, h / 2), (w - lw, h - lw)]
    s = polygon(pts, min(w, h) * 0.15)
    paint.shaded(ctx, s, colour, lw=lw, light=0.35, shade=0.2, shine="none")


def draw_double_touch(ctx, w, h):
    """'Touch twice': two ripples side by side with a dot each."""
    for k in (-1, 1):
        cx = w / 2 + k * w * 0.2
        for rr, a in ((h * 0.45, 0.5), (h * 0.3, 0.8)):
            paint.stroke(ctx, circle(cx, h / 2, rr), 3.0, P.WHITE, a)
        paint.shaded(ctx, circle(cx, h / 2, h * 0.16), P.BUTTER, lw=2.0, shine="none")


def draw_title_logo(ctx, w, h, tilt=-0.04):
    """The game's logo: 'Quillbit' over 'House' in chunky lettering on a butter cloud, a roof and a heart."""
    cx, cy = w / 2, h / 2
    cloud = [ellipse(cx, cy + h * 0.05, w * 0.44, h * 0.34)] + [
        circle(cx + dx * w, cy + dy * h, rr * h) for dx, dy, rr in
        ((-0.3, -0.06, 0.24), (-0.1, -0.18, 0.27), (0.14, -0.17, 0.26), (0.32, -0.02, 0.22), (-0.36, 0.14, 0.2),
         (0.36, 0.16, 0.2), (0.0, 0.2, 0.24))]
    for s in cloud:
        paint.stroke(ctx, s, 10, P.INK)
    for s in cloud:
        paint.fill(ctx, s, P.CREAM)
    ctx.save()
    for s in cloud:
        s(ctx)
    ctx.clip()
    paint.fill(ctx, ellipse(cx, cy + h * 0.42, w * 0.6, h * 0.22), P.CREAM_DARK)
    ctx.restore()
    # a little roof over the first word
    paint.outlined_stroke(ctx, lambda c: (c.move_to(cx - w * 0.09, cy - h * 0.3), c.line_to(cx, cy - h * 0.4),
                                          c.line_to(cx + w * 0.09, cy - h * 0.3)), h * 0.04, P.CORAL, 3.0, shine=False)
    lettering.word(ctx, "Quillbit", cx, cy - h * 0.04, h * 0.27, fill=P.ROLE["buy"], bottom=P.darken(P.CORAL, 0.1),
                   lw=h * 0.035, max_width=w * 0.8, rotation=tilt)
    lettering.word(ctx, "House", cx + w * 0.04, cy + h * 0.26, h * 0.22, fill=P.MINT, bottom=P.darken(P.MINT, 0.2),
                   lw=h * 0.03, max_width=w * 0.5, rotation=tilt)
    glyphs.heart(ctx, cx + w * 0.3, cy + h * 0.24, h * 0.16)
    glyphs.star(ctx, cx - w * 0.34, cy - h * 0.2, h * 0.14)
    symbols.sparkle(ctx, cx + w * 0.3, cy - h * 0.12, h * 0.1, P.BUTTER)


def draw_company_logo(ctx, w, h, kind="developer"):
    """The two opening logos in the game's look: a round emblem (a quill for the developer, a little
    house for the publisher) beside the game's name or a row of hearts. No other company's mark."""
    cx, cy = w / 2, h / 2
    r = h * 0.34
    ex = cx - w * 0.3
    if kind == "developer":
        paint.shaded(ctx, circle(ex, cy, r), P.SKY, lw=4, light=0.3, shade=0.2, shine="spot")
        # a quill
        feather = polygon([(ex + r * 0.55, cy - r * 0.7), (ex + r * 0.2, cy + r * 0.1), (ex - r * 0.45, cy + r * 0.6),
                           (ex - r * 0.05, cy - r * 0.05)], r * 0.2)
        paint.shaded(ctx, feather, P.CREAM, lw=3, shine="none")
        paint.outlined_stroke(ctx, lambda c: (c.move_to(ex - r * 0.55, cy + r * 0.7), c.line_to(ex + r * 0.35, cy - r * 0.4)),
                              r * 0.06, P.WOOD, 2, shine=False)
        lettering.word(ctx, "Quillbit", cx + w * 0.14, cy - h * 0.04, h * 0.26, fill=P.ROLE["neutral"], lw=h * 0.025,
                       max_width=w * 0.55)
        for k in range(3):
            glyphs.star(ctx, cx + w * (0.02 + 0.12 * k), cy + h * 0.24, h * 0.14)
    else:
        paint.shaded(ctx, circle(ex, cy, r), P.ROLE["buy"], lw=4, light=0.3, shade=0.2, shine="spot")
        symbols.house(ctx, ex, cy + r * 0.05, r * 1.2, P.CREAM, P.CORAL)
        for k, c in enumerate((P.CORAL, P.BUTTER, P.MINT, P.SKY)):
            glyphs.heart(ctx, cx - w * 0.04 + w * 0.14 * k, cy - h * 0.04 + (k % 2) * h * 0.1, h * 0.3, colour=c)


def draw_background(ctx, w, h, top=P.SKY, bottom=P.LILAC, dots=P.WHITE, pattern="dots"):
    """A soft full-screen backdrop: a vertical gradient with a light pattern of dots or stars."""
    ctx.set_source(paint.vertical_gradient(0, h, P.lighten(top, 0.25), bottom))
    ctx.paint()
    step = max(48, int(min(w, h) / 9))
    ctx.set_source_rgba(*dots, 0.22)
    row = 0
    for y in range(step // 2, int(h) + step, step):
        off = (step / 2) if row % 2 else 0
        for x in range(int(off), int(w) + step, step):
            if pattern == "stars":
                from kit.shapes import star
                star(x, y, step * 0.16)(ctx)
            else:
                ctx.new_sub_path()
                ctx.arc(x, y, step * 0.12, 0, 2 * math.pi)
        row += 1
    ctx.fill()


def draw_loading_room(ctx, w, h, wall=P.PEACH):
    """The loading screen's back: a cosy wall with a soft wallpaper, a window of sky, a wooden floor and a
    round rug in the middle where the pet stands; the bar and the tip sit on the floor below."""
    floor_y = h * 0.56
    ctx.set_source(paint.vertical_gradient(0, floor_y, P.lighten(wall, 0.45), P.lighten(wall, 0.15)))
    ctx.rectangle(0, 0, w, floor_y)
    ctx.fill()
    # wallpaper: soft vertical bands and little hearts
    for i in range(0, int(w) + 80, 80):
        ctx.rectangle(i, 0, 34, floor_y)
    ctx.set_source_rgba(*P.WHITE, 0.18)
    ctx.fill()
    from kit.shapes import heart
    for row, y in enumerate(range(60, int(floor_y) - 40, 110)):
        for i in range(57 + (row % 2) * 40, int(w), 160):
            heart(i, y, 18)(ctx)
    ctx.set_source_rgba(*P.darken(wall, 0.15), 0.25)
    ctx.fill()
    # two windows of sky either side
    for wx in (w * 0.1, w * 0.78):
        frame = rrect(wx, h * 0.08, w * 0.12, h * 0.3, 16)
        paint.shaded(ctx, frame, P.WOOD_LIGHT, lw=4, shine="none")
        pane = rrect(wx + 12, h * 0.08 + 12, w * 0.12 - 24, h * 0.3 - 24, 8)
        paint.fill(ctx, pane, P.lighten(P.SKY, 0.35))
        paint.fill(ctx, ellipse(wx + w * 0.045, h * 0.19, w * 0.025, h * 0.025), P.WHITE, 0.9)
        ctx.set_line_width(5)
        paint.set_colour(ctx, P.WOOD_LIGHT)
        ctx.move_to(wx + w * 0.06, h * 0.08 + 12)
        ctx.line_to(wx + w * 0.06, h * 0.38 - 12)
        ctx.stroke()
        paint.stroke(ctx, pane, 3)
    # skirting board and floor
    ctx.set_source(paint.vertical_gradient(floor_y, h, P.WOOD_LIGHT, P.WOOD))
    ctx.rectangle(0, floor_y, w, h - floor_y)
    ctx.fill()
    paint.set_colour(ctx, P.darken(P.WOOD, 0.15), 0.5)
    ctx.set_line_width(2)
    for k, y in enumerate(range(int(floor_y) + 40, int(h), 46)):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
        for x in range((k % 2) * 120, int(w), 240):
            ctx.move_to(x, y)
            ctx.line_to(x, y + 46)
    ctx.stroke()
    ctx.rectangle(0, floor_y - 10, w, 18)
    paint.set_colour(ctx, P.CREAM)
    ctx.fill_preserve()
    paint.set_colour(ctx, P.INK)
    ctx.set_line_width(3)
    ctx.stroke()
    rug = ellipse(w / 2, floor_y + 34, w * 0.2, h * 0.055)
    paint.shaded(ctx, rug, P.lighten(wall, 0.2), lw=4, light=0.3, shade=0.15, shine="none")
    paint.stroke(ctx, rug.scaled(0.82), 3, P.WHITE, 0.7)


def draw_board(ctx, w, h):
    """The live event's board: a wooden board with a cream paper pinned on it."""
    widgets.panel(ctx, 0, 0, w, h, fill=P.CREAM, frame=P.WOOD_LIGHT, radius=36, frame_width=22)
    for x, y in ((34, 34), (w - 34, 34), (34, h - 40), (w - 34, h - 40)):
        paint.shaded(ctx, circle(x, y, 8), P.CORAL, lw=2, shine="spot")


def draw_day(ctx, w, h, state="normal"):
    """A live event day card: cream (to come), butter with a glow (today), a gift ribbon (the last day)."""
    fill = {"normal": P.CREAM, "current": P.BUTTER, "last": P.PEACH}[state]
    edge = {"normal": P.WOOD_LIGHT, "current": P.ROLE["buy"], "last": P.CORAL}[state]
    draw_card(ctx, w, h, fill=fill, edge=edge, radius=16, state="normal")
    if state == "last":
        paint.fill(ctx, rrect(w * 0.44, 3, w * 0.12, h - 10, 0), P.CORAL, 0.7)
    if state == "current":
        symbols.sparkle(ctx, w * 0.18, h * 0.14, 16)
        symbols.sparkle(ctx, w * 0.84, h * 0.8, 12)


def draw_spot(ctx, w, h):
    """A stepping stone on the event's path."""
    paint.floor_shadow(ctx, w / 2, h * 0.62, w * 0.46, h * 0.32, 0.3)
    paint.shaded(ctx, ellipse(w / 2, h * 0.45, w * 0.44, h * 0.36), P.CREAM_DARK, lw=3, light=0.4, shade=0.2, shine="spot")


def draw_loading_back(ctx, w, h):
    widgets.bar_track(ctx, 0, 0, w, h, colour=P.darken(P.WOOD, 0.3))


def draw_list_card(ctx, w, h, kind="entry"):
    """Chapter list cards: an entry's cream back, the next/previous page cards (an arrow) and 'coming
    soon' (a dim card with a padlock and dots)."""
    if kind == "entry":
        draw_card(ctx, w, h, fill=P.CREAM, radius=20)
        return
    if kind == "soon":
        draw_card(ctx, w, h, fill=P.mix(P.CREAM, P.SILVER, 0.5), edge=P.STEEL, radius=20)
        glyphs.lock(ctx, w / 2, h * 0.45, h * 0.5, colour=P.SILVER)
        return
    draw_card(ctx, w, h, fill=P.mix(P.CREAM, P.SKY, 0.35), edge=P.ROLE["neutral"], radius=20)
    glyphs.arrow(ctx, w / 2, h * 0.46, h * 0.55, P.WHITE, direction="right" if kind == "next" else "left")


def draw_need_update(ctx, w, h):
    """'A new version brings this chapter': a sky card with a download arrow and sparkles."""
    draw_card(ctx, w, h, fill=P.lighten(P.SKY, 0.55), edge=P.ROLE["neutral"], radius=26)
    symbols.download(ctx, w / 2, h * 0.46, h * 0.55, P.WHITE)
    for fx, fy, s in ((0.25, 0.3, 0.14), (0.76, 0.26, 0.1), (0.7, 0.7, 0.12)):
        symbols.sparkle(ctx, w * fx, h * fy, h * s, P.WHITE)


# ---- the table ----

def _rounded_border(radius, lw=3.0, lip=0.0, shadow=0.0):
    return nine.border(radius, lw, 2.0, lip, shadow)


def _btn(name, size, role, shape="round", state="normal", nine_slice=False, radius=None, **kw):
    w, h = size
    params = dict(role=role, shape=shape, state=state, radius=radius, **kw)
    border = None
    if nine_slice:
        r = radius if radius is not None else h / 4
        border = _rounded_border(r, 3.0, widgets.lip_depth(h))
    return Picture(name, GROUP, size, draw_button, params=params, border=border)


def _round(name, colour, glyph, size=(90, 90), **kw):
    return Picture(name, GROUP, size, draw_round_button, params=dict(colour=colour, glyph=glyph, **kw))


def _icon_btn(name, size, role, glyph, **kw):
    return Picture(name, GROUP, size, draw_button, params=dict(role=role, shape="circle", glyph=glyph, **kw))


def _fill(name, colour=(1.0, 1.0, 1.0), alpha=1.0, size=(16, 16)):
    return Picture(name, GROUP, size, draw_fill, params=dict(colour=colour, alpha=alpha), border=(4, 4, 4, 4))


def _panel(name, size, radius=28, **kw):
    fw = kw.get("frame_width") or max(4.0, radius * 0.32)
    return Picture(name, GROUP, size, draw_panel, params=dict(radius=radius, **kw),
                   border=nine.border(radius, 3.0, fw * 0.5 + 2, 0, 5))


def _card(name, size, radius=18, **kw):
    return Picture(name, GROUP, size, draw_card, params=dict(radius=radius, **kw),
                   border=nine.border(radius, 3.0, 3, 5))


def _bubble(name, size, **kw):
    # The tail stays in the bottom border; the body's middle stretches.
    w, h = size
    r = int(math.ceil((h - min(w, h) * 0.22) * 0.3)) + 4
    return Picture(name, GROUP, size, draw_bubble, params=kw, border=(r, r + int(min(w, h) * 0.22), r, r))


def _tab_border(h):
    side = int(math.ceil(h * 0.35)) + 5
    return (side, 4, side, side)


# Texted buttons are drawn at one base size and stretched by their borders to every size the game asks.
TEXT_BUTTON = (180, 72)
TEXT_RADIUS = 18

# Texted buttons: name, role, state.
TEXT_BUTTONS = [
    ("btn_common", "go", "normal"), ("btn_go", "go", "normal"), ("btn_go_off", "go", "disabled"),
    ("btn_play", "go", "normal"), ("btn_next", "go", "normal"), ("btn_capture_save", "go", "normal"),
    ("btn_receive", "special", "normal"), ("btn_receive_all", "special", "normal"),
    ("btn_receive_all_off", "special", "disabled"), ("btn_video", "special", "normal"),
    ("btn_cash", "buy", "normal"), ("btn_price", "buy", "normal"), ("btn_buy_candy", "pink", "normal"),
    ("btn_capture_retry", "neutral", "normal"), ("btn_skip", "neutral", "normal"), ("btn_tab", "neutral", "normal"),
    ("btn_google", "cream", "normal"), ("btn_apple", P.darken(P.INK, 0.1), "normal"),
    ("btn_facebook", P.hexrgb("#4E73C9"), "normal"), ("btn_language_normal", "cream", "normal"),
    ("btn_language_selected", "special", "selected"), ("toggle_on", "go", "normal"),
    ("toggle_off", "disabled", "normal"), ("cheat_exposure", "go", "normal"), ("cheat_hide", "close", "normal"),
]

PICTURES = [_btn(name, TEXT_BUTTON, role, state=state, nine_slice=True, radius=TEXT_RADIUS)
            for name, role, state in TEXT_BUTTONS] + [
    _btn("dev_button", (96, 96), "lilac", nine_slice=True, radius=20),
    _btn("btn_storetab_off", (220, 90), P.WOOD_LIGHT, nine_slice=True, radius=24, shine="none"),
    _btn("btn_storetab_on", (220, 90), "buy", state="selected", nine_slice=True, radius=24),
    # -- buttons that are only a symbol --
    _icon_btn("btn_close", (80, 80), "close", "cross", glyph_kw=dict(colour=P.WHITE)),
    _icon_btn("btn_exit", (80, 80), "close", "cross", glyph_kw=dict(colour=P.WHITE)),
    _icon_btn("btn_back", (80, 80), "neutral", "arrow", glyph_kw=dict(direction="left")),
    _icon_btn("btn_check", (100, 100), "go", "check", glyph_kw=dict(colour=P.WHITE)),
    _icon_btn("btn_arrow_left", (60, 60), "neutral", "chevron", glyph_kw=dict(direction="left")),
    _icon_btn("btn_arrow_right", (60, 60), "neutral", "chevron", glyph_kw=dict(direction="right")),
    _icon_btn("btn_dictionary_go", (44, 44), "go", "arrow", glyph_kw=dict(direction="right")),
    _icon_btn("btn_edit", (80, 80), "neutral", "pencil"),
    _icon_btn("btn_rename", (60, 60), "neutral", "pencil"),
    _icon_btn("btn_name_change", (48, 48), "neutral", "pencil"),
    _icon_btn("btn_guide", (80, 80), "special", "question"),
    _icon_btn("btn_info", (60, 60), "neutral", "info"),
    _icon_btn("btn_home", (80, 80), "neutral", "house", glyph_kw=dict(roof=P.CORAL)),
    _icon_btn("btn_section", (80, 80), "neutral", "lines"),
    _icon_btn("btn_plus", (48, 48), "go", "plus", glyph_kw=dict(colour=P.WHITE)),
    _icon_btn("btn_round", (100, 100), "neutral", None),
    _icon_btn("btn_masternote", (100, 100), "buy", "book", glyph_scale=0.6),
    _icon_btn("btn_capture_frame", (110, 110), "neutral", "frame", glyph_scale=0.6),
    _icon_btn("btn_capture_logo", (110, 110), "neutral", "house", glyph_scale=0.6),
    Picture("btn_treat", GROUP, (110, 110), draw_button,
            params=dict(role="cream", shape="circle", glyph=None)),
    # -- the lobby's round buttons --
    _round("btn_option", "neutral", "gear"),
    _round("btn_mail", "neutral", "envelope"),
    _round("btn_mission", "go", "clipboard"),
    _round("btn_roulette", "lilac", "wheel"),
    _round("btn_capture", "close", "camera"),
    _round("btn_store", "buy", "bag"),
    _round("btn_note", "buy", "book"),
    _round("btn_visit", "go", "house"),
    _round("btn_dispenser", "pink", "gumball"),
    _round("btn_free_video", "special", "video"),
    _round("btn_social_login", "neutral", "person", glyph_kw=dict(colour=P.SKY), corner="plus"),
    _round("btn_liveops", "pink", "flag"),
    _round("btn_chat", "neutral", "chat"),
    _round("btn_furniture", "buy", "sofa", size=(100, 100)),
    Picture("btn_special_sale", GROUP, (140, 100), draw_button,
            params=dict(role="close", shape="round", radius=26, glyph="tag", glyph_kw=dict(colour=P.BUTTER),
                        glyph_scale=0.66)),
    Picture("btn_package_fox", GROUP, (140, 100), draw_button,
            params=dict(role="buy", shape="round", radius=26, glyph="gift", glyph_kw=dict(colour=P.ROLE["buy"],
                        ribbon=P.CREAM), glyph_scale=0.7, badge_glyph="paw")),
    Picture("btn_package_reindeer", GROUP, (140, 100), draw_button,
            params=dict(role="go", shape="round", radius=26, glyph="gift", glyph_kw=dict(colour=P.CORAL,
                        ribbon=P.MINT), glyph_scale=0.7, badge_glyph="paw")),
    Picture("btn_package_ostrich", GROUP, (140, 100), draw_button,
            params=dict(role="lilac", shape="round", radius=26, glyph="gift", glyph_kw=dict(colour=P.SKY,
                        ribbon=P.PINK), glyph_scale=0.7, badge_glyph="paw")),
    # -- skin and store cards --
    _card("btn_skin_back", (160, 160), radius=24),
    _card("btn_skin_back_selected", (160, 160), radius=24, fill=P.lighten(P.BUTTER, 0.5), state="selected"),
    _card("store_slot", (330, 330), radius=30),
    _card("store_slot_package", (330, 700), radius=30, fill=P.lighten(P.PEACH, 0.55)),
    Picture("btn_store_more", GROUP, (300, 300), draw_card,
            params=dict(fill=P.mix(P.CREAM, P.SKY, 0.3), edge=P.ROLE["neutral"], radius=30),
            border=nine.border(30, 3.0, 3, 5)),
    _card("list_entry_back", (170, 110), radius=20),
    Picture("list_next", GROUP, (150, 90), draw_list_card, params=dict(kind="next")),
    Picture("list_previous", GROUP, (150, 90), draw_list_card, params=dict(kind="previous")),
    Picture("list_comingsoon", GROUP, (150, 90), draw_list_card, params=dict(kind="soon")),
    Picture("need_update", GROUP, (420, 240), draw_need_update),
    _card("section_row_back", (680, 110), radius=22),
    _card("mail_row", (180, 100), radius=20),
    _card("cheat_row", (180, 100), radius=20, fill=P.lighten(P.LILAC, 0.6)),
    _card("block_back", (150, 90), radius=18, fill=P.lighten(P.CREAM_DARK, 0.3)),
    _card("slot_back", (120, 120), radius=22),
    _card("slot_back_equipped", (120, 120), radius=22, fill=P.lighten(P.MINT, 0.45), state="selected"),
    _card("slot_back_locked", (120, 120), radius=22, state="locked"),
    _card("track_back", (300, 90), radius=30, fill=P.lighten(P.CREAM_DARK, 0.2)),
    _card("track_slot", (70, 70), radius=16),
    Picture("frame_selected", GROUP, (150, 150), draw_ring, border=(34, 34, 34, 34)),
    # -- panels and popup frames --
    _panel("popup_panel", (200, 200), radius=36),
    _panel("popup_back", (200, 200), radius=36, fill=P.lighten(P.PEACH, 0.6)),
    _panel("chat_panel", (200, 200), radius=36, fill=P.lighten(P.SKY, 0.7), frame=P.ROLE["neutral"]),
    Picture("liveops_board", GROUP, (560, 600), draw_board),
    # -- shades and touch catchers the game tints --
    _fill("popup_backblack", (0.08, 0.05, 0.04)),
    _fill("clear", alpha=0.0),
    _fill("transparent", alpha=0.0),
    _fill("title_touch", alpha=0.0),
    _fill("tutorial_block", alpha=0.0),
    _fill("store_blocked", alpha=0.0),
    # -- tabs --
    Picture("tab", GROUP, (180, 60), draw_tab, params=dict(on=False), border=_tab_border(60)),
    Picture("tab_on", GROUP, (180, 60), draw_tab, params=dict(on=True), border=_tab_border(60)),
    Picture("tab_off", GROUP, (180, 60), draw_tab, params=dict(on=False), border=_tab_border(60)),
    Picture("tab_normal", GROUP, (200, 64), draw_tab, params=dict(on=False), border=_tab_border(64)),
    Picture("tab_selected", GROUP, (200, 64), draw_tab, params=dict(on=True), border=_tab_border(64)),
    Picture("tab_back", GROUP, (180, 70), draw_tab, params=dict(on=False), border=_tab_border(70)),
    Picture("tab_back_on", GROUP, (180, 70), draw_tab, params=dict(on=True), border=_tab_border(70)),
    Picture("tab_back_off", GROUP, (180, 70), draw_tab, params=dict(on=False), border=_tab_border(70)),
    Picture("tab_arrow", GROUP, (30, 20), draw_arrow_pointer, params=dict(direction="down")),
    Picture("list_arrow", GROUP, (30, 40), draw_arrow_pointer, params=dict(direction="right")),
    # -- check boxes --
    Picture("checkbox", GROUP, (60, 60), draw_checkbox),
    Picture("checkbox_tick", GROUP, (60, 60), draw_symbol, params=dict(glyph="check", scale=0.95, dy=-0.04)),
    # -- fields, bars and gauges --
    Picture("input_field", GROUP, (120, 60), draw_well, params=dict(colour=P.WHITE, radius=16),
            border=(22, 22, 22, 22)),
    Picture("chat_input", GROUP, (120, 60), draw_well, params=dict(colour=P.WHITE, radius=16),
            border=(22, 22, 22, 22)),
    Picture("bar_back", GROUP, (200, 50), draw_plate),
    Picture("bar_skin_price", GROUP, (180, 36), draw_plate),
    Picture("timer_back", GROUP, (200, 40), draw_plate),
    Picture("store_countback_none", GROUP, (60, 40), draw_plate, params=dict(colour=P.ROLE["disabled"])),
    Picture("store_countback_some", GROUP, (60, 40), draw_plate, params=dict(colour=P.ROLE["close"], alpha=1.0)),
    Picture("loading_bar_back", GROUP, (620, 36), draw_loading_back, border=(20, 18, 20, 18)),
    # Bars keep their round ends and stretch in between and in height (the game draws them 10 to 36 high).
    Picture("loading_bar", GROUP, (600, 24), draw_bar_fill, params=dict(colour="special", stripes=True),
            border=(12, 0, 12, 0)),
    Picture("progress_bar", GROUP, (200, 24), draw_bar_fill, params=dict(colour="go"), border=(12, 0, 12, 0)),
    Picture("gage_on", GROUP, (100, 16), draw_gauge, params=dict(on=True)),
    Picture("gage_off", GROUP, (100, 16), draw_gauge, params=dict(on=False)),
    Picture("star_on", GROUP, (44, 44), draw_symbol, params=dict(glyph="star")),
    Picture("star_off", GROUP, (44, 44), draw_symbol,
            params=dict(glyph="star", glyph_kw=dict(colour=P.mix(P.CREAM_DARK, P.STEEL, 0.4), shine=False))),
    Picture("stamp_received", GROUP, (160, 70), draw_stamp),
    # -- bubbles --
    _bubble("bubble_info", (300, 110), fill=P.WHITE, tail="bottom", tail_at=0.5),
    _bubble("bubble_skin_info", (220, 100), fill=P.WHITE, tail="bottom", tail_at=0.5),
    _bubble("bubble_event_timer", (180, 60), fill=P.CREAM, tail="bottom", tail_at=0.5),
    _bubble("bubble_timer", (160, 80), fill=P.CREAM, tail="bottom", tail_at=0.5),
    _bubble("bubble_complete", (100, 100), fill=P.MINT, tail="bottom", tail_at=0.5, glyph="check"),
    Picture("tutorial_talkbox", GROUP, (280, 120), draw_bubble, params=dict(fill=P.WHITE, tail=None),
            border=(40, 40, 40, 40)),
    # -- the tutorial's hands --
    # The finger sits 40 px right of and below its target, so its tip is the picture's top left corner (nearly); the
    # others stand on the target itself, so their pivot is the tip.
    Picture("tutorial_finger", GROUP, (80, 80), draw_hand),
] + [
    Picture(name, GROUP, (90, 90), draw_hand, pivot=(0.15, 0.88)) for name in ("guide_hand", "indicator_hand", "tuto_pointer")
] + [
    Picture("indicator_touch", GROUP, (120, 120), draw_double_touch),
    Picture("tutorial_doubletouch", GROUP, (120, 40), draw_double_touch),
    # -- screens' backgrounds --
    Picture("store_background", GROUP, (900, 500), draw_background,
            params=dict(top=P.PEACH, bottom=P.lighten(P.CORAL, 0.3), pattern="dots")),
    Picture("liveops_back", GROUP, (1280, 720), draw_background,
            params=dict(top=P.MINT, bottom=P.lighten(P.SKY, 0.2), pattern="stars")),
] + [
    Picture(f"loading_back_{i}", GROUP, (1280, 720), draw_loading_room, params=dict(wall=wall))
    for i, wall in enumerate((P.PEACH, P.MINT, P.SKY, P.LILAC))
] + [
    Picture("liveops_day", GROUP, (100, 130), draw_day, params=dict(state="normal")),
    Picture("liveops_day_current", GROUP, (100, 130), draw_day, params=dict(state="current")),
    Picture("liveops_day_last", GROUP, (100, 130), draw_day, params=dict(state="last")),
    Picture("liveops_spot", GROUP, (120, 60), draw_spot),
    # -- logos and the title --
    Picture("title_logo", GROUP, (640, 320), draw_title_logo),
    Picture("logo_developer", GROUP, (400, 200), draw_company_logo, params=dict(kind="developer")),
    Picture("logo_publisher", GROUP, (400, 200), draw_company_logo, params=dict(kind="publisher")),
]


def pictures():
    return list(PICTURES)
