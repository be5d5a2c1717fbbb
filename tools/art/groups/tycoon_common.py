"""What the six tycoon chapters share: the painting helpers their drawings use, the chapter places'
scaffold (wall, counter, worktop with the stations' places read from the chapter's scene layout), the
stations' common parts (rings, the done glow, blocks, trays) and the naming helpers that turn one drawing
with looks into many picture names.

Coordinates in the drawings are pixels from the top-left; the scene layouts are UI units from the screen's
centre with y up, so `scene_to_px` turns one into the other on a 1280x720 background.
"""
from __future__ import annotations

import json
import math
import os

import cairo

from kit import glyphs, paint
from kit import palette as pal
from kit import shapes as sh
from kit.picture import Picture

GROUP = "tycoon"
INK = pal.INK
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
SCENES = os.path.join(ROOT, "resources", "Scenes", "Tycoon")


# ---------------------------------------------------------------------------------------------- painting

def ink_width(w, h, big=3.5, small=2.0):
    """The outline width for a picture of this size: 2 px for icons, up to 3-4 px for large pictures."""
    side = min(w, h)
    return max(small, min(big, side / 26.0))























def line(ctx, pts, width, colour=INK, alpha=1.0, close=False):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*pal.rgba(colour, alpha))
    ctx.stroke()


def curve(ctx, p0, c1, c2, p1, width, colour=INK, alpha=1.0):
    ctx.move_to(*p0)
    ctx.curve_to(*c1, *c2, *p1)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(*pal.rgba(colour, alpha))
    ctx.stroke()


def dot(ctx, x, y, r, colour, alpha=1.0):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*pal.rgba(colour, alpha))
    ctx.fill()





def sparkle(ctx, cx, cy, r, colour=pal.WHITE, alpha=1.0):
    """A four-pointed twinkle."""
    s = sh.polygon([(cx, cy - r), (cx + r * 0.25, cy - r * 0.25), (cx + r, cy), (cx + r * 0.25, cy + r * 0.25),
                    (cx, cy + r), (cx - r * 0.25, cy + r * 0.25), (cx - r, cy), (cx - r * 0.25, cy - r * 0.25)],
                   r * 0.08)
    paint.fill(ctx, s, colour, alpha)


class Fit:
    """Draws a design made in a `dw` x `dh` box into the picture, uniformly scaled and centred, so one
    drawing serves every size it is asked at. Use as a context manager around the drawing."""

    def __init__(self, ctx, w, h, dw=100.0, dh=100.0):
        self.ctx = ctx
        self.s = min(w / dw, h / dh)
        self.ox = (w - dw * self.s) / 2
        self.oy = (h - dh * self.s) / 2

    def __enter__(self):
        self.ctx.save()
        self.ctx.translate(self.ox, self.oy)
        self.ctx.scale(self.s, self.s)
        return self

    def __exit__(self, *exc):
        self.ctx.restore()

    def lw(self, px):
        """A line width of `px` picture pixels inside the scaled design."""
        return px / self.s


# ------------------------------------------------------------------------------------------------- looks

# The three looks (levels) of a station or item: plain, better, best. Each level adds trim in its colour.
LEVEL_TRIM = [pal.hexrgb("#C9B7A2"), pal.hexrgb("#F2C14E"), pal.hexrgb("#8FD0F0")]


def level_star(ctx, x, y, r, level, width):
    """Small stars on a station telling its level apart (none on the first)."""
    for i in range(level):
        s = sh.star(x + (i - (level - 1) / 2) * r * 2.1, y, r)
        paint.fill(ctx, s, pal.GOLD)
        paint.stroke(ctx, s, width * 0.7)


# ------------------------------------------------------------------------------------------------ scenes

def scene(chapter_file):
    with open(os.path.join(SCENES, chapter_file), encoding="utf-8") as f:
        return json.load(f)


def scene_to_px(x, y, w=1280, h=720):
    return w / 2 + x, h / 2 - y


def station_places(chapter_file):
    """Where the chapter's stations stand, as (x, y, w, h) rectangles in background pixels, read from the
    scene layout so the places drawn under them always line up."""
    data = scene(chapter_file)
    out = []

    def add(item, ox=0.0, oy=0.0):
        if not isinstance(item, dict) or not isinstance(item.get("position"), list):
            return
        px, py = item["position"][0] + ox, item["position"][1] + oy
        size = item.get("size")
        if not isinstance(size, list):
            block = item.get("block") or item.get("main") or {}
            size = block.get("size") if isinstance(block, dict) else None
        if not isinstance(size, list):
            size = [90, 70]
        cx, cy = scene_to_px(px, py)
        out.append((round(cx - size[0] / 2), round(cy - size[1] / 2), int(size[0]), int(size[1])))

    for key in ("creators", "cookers", "settingPlaces", "touchSources"):
        for item in data.get(key, []) or []:
            add(item)
    mixer = data.get("paintMixer")
    if isinstance(mixer, dict):
        add(mixer)
    party = data.get("gardenParty")
    if isinstance(party, dict):
        for key in ("pans", "shrimpPlates", "ovens", "sources"):
            for item in party.get(key, []) or []:
                if key == "sources" and item.get("position") == [0, 0, 0]:
                    continue  # the board's touch follows the board
                add(item)
        for key in ("board", "chickenPlate"):
            add(party.get(key))
    return sorted(out)


# ------------------------------------------------------------------------------------------- backgrounds

COUNTER_TOP = 392      # the serving counter's top edge, just below where the customers stand
WORKTOP_TOP = 424      # the worktop the stations stand on starts here


def place_mats(ctx, places, colour, alpha=0.35, pad=6):
    """Soft mats under each station's place, so a station stands somewhere and not in the air."""
    for x, y, w, h in places:
        r = sh.rrect(x - pad, y + h * 0.3, w + 2 * pad, h * 0.7 + pad, min(18, h / 3))
        paint.fill(ctx, r, pal.lighten(colour, 0.3), alpha)
        paint.stroke(ctx, r, 2, pal.darken(colour, 0.3), alpha * 0.6)


def counter(ctx, w, colour, top=COUNTER_TOP, depth=36, lip=12):
    """The serving counter's front: a lip with a highlight and a darker face."""
    face = sh.rrect(-20, top, w + 40, depth, 6)
    paint.shaded(ctx, face, pal.darken(colour, 0.05), lw=0, light=0.1, shade=0.2, shine="none")
    lip_shape = sh.rrect(-20, top - lip, w + 40, lip + 4, 5)
    paint.shaded(ctx, lip_shape, pal.lighten(colour, 0.25), lw=0, light=0.3, shade=0.05, shine="band")
    line(ctx, [(-10, top - lip), (w + 10, top - lip)], 3, INK, 0.8)
    line(ctx, [(-10, top + depth), (w + 10, top + depth)], 3, INK, 0.55)


def worktop(ctx, w, h, colour, top=WORKTOP_TOP, planks=0, check=None):
    """The worktop the stations stand on, seen a little from above: lighter at the back, with planks or a
    check pattern when the place has them."""
    rect = sh.rrect(-10, top, w + 20, h - top + 10, 0)
    g = cairo.LinearGradient(0, top, 0, h)
    g.add_color_stop_rgb(0, *pal.lighten(colour, 0.18))
    g.add_color_stop_rgb(1, *pal.darken(colour, 0.08))
    rect(ctx)
    ctx.set_source(g)
    ctx.fill()
    if planks:
        step = (h - top) / planks
        for i in range(1, planks):
            y = top + i * step
            line(ctx, [(0, y), (w, y)], 2, pal.darken(colour, 0.35), 0.35)
            for j in range(6):
                x = ((j * 233 + i * 97) % w)
                line(ctx, [(x, y), (x, y + step)], 2, pal.darken(colour, 0.35), 0.22)
    if check:
        size = 64
        ctx.save()
        rect(ctx)
        ctx.clip()
        for i in range(0, w // size + 2):
            for j in range(0, (h - top) // size + 2):
                if (i + j) % 2 == 0:
                    ctx.rectangle(i * size - 32, top + j * size, size, size)
        ctx.set_source_rgba(*pal.rgba(check, 0.35))
        ctx.fill()
        for i in range(0, w // size + 2):
            ctx.rectangle(i * size - 32, top, size, h - top)
            if i % 2 == 0:
                pass
        ctx.restore()


def wall_gradient(ctx, w, top_colour, bottom_colour, bottom=COUNTER_TOP):
    g = cairo.LinearGradient(0, 0, 0, bottom)
    g.add_color_stop_rgb(0, *top_colour)
    g.add_color_stop_rgb(1, *bottom_colour)
    ctx.rectangle(0, 0, w, bottom + 10)
    ctx.set_source(g)
    ctx.fill()


def window(ctx, x, y, w, h, frame, sky_top, sky_bottom, panes=2, width=4):
    """A window with rounded corners, sky behind, a sill below."""
    outer = sh.rrect(x, y, w, h, 22)
    paint.shaded(ctx, outer, frame, width, shine="spot")
    inner = sh.rrect(x + 12, y + 12, w - 24, h - 24, 14)
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *sky_top)
    g.add_color_stop_rgb(1, *sky_bottom)
    inner(ctx)
    ctx.set_source(g)
    ctx.fill()
    # Clouds, soft.
    ctx.save()
    inner(ctx)
    ctx.clip()
    for cx, cy, r in ((x + w * 0.3, y + h * 0.35, h * 0.12), (x + w * 0.72, y + h * 0.55, h * 0.09)):
        for dx, dy, k in ((-1.0, 0.2, 0.8), (0, 0, 1.0), (1.0, 0.25, 0.75)):
            dot(ctx, cx + dx * r * 1.1, cy + dy * r, r * k, pal.WHITE, 0.8)
    ctx.restore()
    for i in range(1, panes):
        px = x + 12 + (w - 24) * i / panes
        paint.fill(ctx, sh.rrect(px - 4, y + 12, 8, h - 24, 3), frame)
    paint.stroke(ctx, inner, width * 0.6, INK, 0.7)
    sill = sh.rrect(x - 10, y + h - 6, w + 20, 16, 6)
    paint.shaded(ctx, sill, pal.lighten(frame, 0.1), width * 0.8, shine="spot")


def shelf(ctx, x, y, w, colour, width=3):
    board = sh.rrect(x, y, w, 12, 5)
    paint.shaded(ctx, board, colour, width, shine="spot")
    for bx in (x + 16, x + w - 24):
        paint.fill(ctx, sh.rrect(bx, y + 12, 8, 16, 3), pal.darken(colour, 0.2))


def jar(ctx, x, y, w, h, colour, lid, width=3):
    b = sh.rrect(x, y, w, h, min(w, h) * 0.3)
    paint.shaded(ctx, b, pal.lighten(colour, 0.35), width, shine="spot")
    paint.fill(ctx, sh.rrect(x + w * 0.15, y + h * 0.35, w * 0.7, h * 0.55, w * 0.2), colour, 0.8)
    l = sh.rrect(x - 2, y - h * 0.16, w + 4, h * 0.22, 4)
    paint.shaded(ctx, l, lid, width * 0.8, shine="spot")


def vignette(ctx, w, h, alpha=0.12):
    g = cairo.RadialGradient(w / 2, h * 0.55, h * 0.35, w / 2, h * 0.55, w * 0.75)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, *pal.rgba(pal.darken(INK, 0.2), alpha))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()


# ------------------------------------------------------------------------------------- station parts

def draw_ring(ctx, w, h, colour=None, track=None, glyph=None):
    """A station's progress ring (drawn whole; the renderer's radial fill shows the part done): a thick
    coloured ring on a cream disc with its outline."""
    colour = pal.hexrgb(colour) if isinstance(colour, str) else (colour or pal.ROLE["go"])
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 2
    lw = ink_width(w, h, 3, 2)
    disc = sh.circle(cx, cy, r)
    paint.fill(ctx, disc, pal.CREAM, 0.92)
    ring_w = r * 0.42
    ctx.arc(cx, cy, r - ring_w / 2 - lw / 2, 0, 2 * math.pi)
    ctx.set_line_width(ring_w)
    ctx.set_source_rgb(*colour)
    ctx.stroke()
    ctx.arc(cx, cy - ring_w * 0.15, r - ring_w / 2 - lw / 2, math.pi * 1.1, math.pi * 1.7)
    ctx.set_line_width(ring_w * 0.3)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.stroke()
    paint.stroke(ctx, disc, lw)
    paint.stroke(ctx, sh.circle(cx, cy, r - ring_w - lw / 2), lw * 0.7, INK, 0.8)
    if glyph == "flame":
        flame(ctx, cx, cy + r * 0.05, r * 0.38, lw * 0.7)
    elif glyph == "warn":
        paint.fill(ctx, sh.rrect(cx - r * 0.08, cy - r * 0.32, r * 0.16, r * 0.38, r * 0.08), pal.ROLE["close"])
        dot(ctx, cx, cy + r * 0.24, r * 0.09, pal.ROLE["close"])


def flame(ctx, cx, cy, r, width):
    outer = sh.smooth([(cx, cy - r * 1.1), (cx + r * 0.55, cy - r * 0.2), (cx + r * 0.75, cy + r * 0.45),
                       (cx, cy + r), (cx - r * 0.75, cy + r * 0.45), (cx - r * 0.55, cy - r * 0.2)])
    paint.shaded(ctx, outer, pal.hexrgb("#FF7A3D"), width, shine="spot")
    inner = outer.scaled(0.5).moved(0, r * 0.25)
    paint.fill(ctx, inner, pal.BUTTER)


def draw_done(ctx, w, h):
    """The glow behind a finished item: warm gold light and two twinkles, so done reads at a glance."""
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(w / min(w, h), h / min(w, h))
    paint.glow(ctx, 0, 0, r, pal.hexrgb("#FFE680"), 0.85)
    ctx.restore()
    sparkle(ctx, cx + r * 0.62, cy - r * 0.55, r * 0.2)
    sparkle(ctx, cx - r * 0.66, cy + r * 0.32, r * 0.14)


def draw_block(ctx, w, h):
    """A closed station place: a grey dimmed rounded plate with a padlock."""
    lw = ink_width(w, h, 3, 2)
    plate = sh.rrect(lw, lw, w - 2 * lw, h - 2 * lw, min(w, h) * 0.22)
    paint.fill(ctx, plate, pal.hexrgb("#6F625A"), 0.55)
    paint.stroke(ctx, plate, lw, INK, 0.6)
    glyphs.lock(ctx, w / 2, h / 2, min(w, h) * 0.55, lw=lw * 0.8)


def draw_tray(ctx, w, h, colour="#E9DCC8", rim=None):
    """A serving tray seen a little from above."""
    colour = pal.hexrgb(colour)
    rim = pal.hexrgb(rim) if rim else pal.darken(colour, 0.15)
    lw = ink_width(w, h)
    paint.floor_shadow(ctx, w / 2, h * 0.82, w * 0.46, h * 0.14)
    t = sh.rrect(lw + 1, h * 0.18, w - 2 * lw - 2, h * 0.68, h * 0.22)
    paint.shaded(ctx, t, rim, lw, shine="spot")
    inner = sh.rrect(lw + 7, h * 0.18 + 6, w - 2 * lw - 14, h * 0.68 - 14, h * 0.16)
    paint.shaded(ctx, inner, colour, lw=0, shine="none")
    paint.stroke(ctx, inner, lw * 0.5, INK, 0.5)


def draw_trash(ctx, w, h):
    """The trash can: a round pedal bin with a lid."""
    lw = ink_width(w, h)
    with Fit(ctx, w, h, 100, 100) as f:
        paint.floor_shadow(ctx, 50, 92, 36, 7)
        binb = sh.polygon([(22, 30), (78, 30), (72, 90), (28, 90)], 10)
        paint.shaded(ctx, binb, pal.STEEL, f.lw(lw))
        for x in (38, 50, 62):
            line(ctx, [(x, 40), (x - (x - 50) * 0.1, 82)], f.lw(lw * 0.7), INK, 0.45)
        lid = sh.rrect(16, 18, 68, 14, 7)
        paint.shaded(ctx, lid, pal.lighten(pal.STEEL, 0.2), f.lw(lw))
        knob = sh.rrect(42, 10, 16, 10, 5)
        paint.shaded(ctx, knob, pal.darken(pal.STEEL, 0.2), f.lw(lw * 0.8))


# ------------------------------------------------------------------------------------------- naming

def pic(name, size, draw, pivot=(0.5, 0.5), aliases=None, border=None, **params):
    return Picture(name=name, group=GROUP, size=(int(size[0]), int(size[1])), draw=draw, params=params,
                   pivot=pivot, border=border, aliases=sorted(aliases or []))


def alias_map(pictures, extra):
    """Adds `extra` {alias: picture name} to the pictures' alias lists (one level, as the manifest wants)."""
    by_name = {p.name: p for p in pictures}
    for alias, target in sorted(extra.items()):
        p = by_name[target]
        if alias not in p.aliases and alias != p.name:
            p.aliases = sorted(p.aliases + [alias])
    return pictures


# ------------------------------------------------------------------------------ shared item holders

PLATE_LOOKS = [  # plain, blue rim, gold rim
    (pal.hexrgb("#FFFDF6"), pal.hexrgb("#D9CFC2")),
    (pal.hexrgb("#FFFDF6"), pal.hexrgb("#6FB6E6")),
    (pal.hexrgb("#FFF9EA"), pal.hexrgb("#F2B83A")),
]


def plate(ctx, cx, cy, rx, ry, level, lw, deep=False):
    """A plate (or a bowl when deep) seen a little from above, its rim in the level's colour."""
    face, rim = PLATE_LOOKS[min(level, 2)]
    paint.floor_shadow(ctx, cx, cy + ry * 0.75, rx * 0.95, ry * 0.35)
    if deep:
        bowl_body = sh.smooth([(cx - rx, cy - ry * 0.1), (cx + rx, cy - ry * 0.1), (cx + rx * 0.7, cy + ry * 0.8),
                               (cx, cy + ry * 1.05), (cx - rx * 0.7, cy + ry * 0.8)])
        paint.shaded(ctx, bowl_body, rim, lw, shine="spot")
    top = sh.ellipse(cx, cy - (ry * 0.1 if deep else 0), rx, ry * (0.55 if deep else 0.75))
    paint.shaded(ctx, top, rim, lw, shine="spot")
    inner = top.scaled(0.78)
    paint.shaded(ctx, inner, face, lw=0, shine="none")
    paint.stroke(ctx, inner, lw * 0.5, INK, 0.35)
    if level >= 2:
        for a in range(0, 360, 45):
            r = math.radians(a)
            dot(ctx, cx + math.cos(r) * rx * 0.89, cy - (ry * 0.1 if deep else 0) + math.sin(r) * ry *
                (0.49 if deep else 0.67), lw * 0.45, pal.WHITE, 0.9)


def glass(ctx, x, y, w, h, drink, lw, level=0, fruit=None, straw=None):
    """A tumbler with a drink, a straw and fruit as the level rises."""
    paint.floor_shadow(ctx, x + w / 2, y + h, w * 0.5, h * 0.06)
    cup = sh.polygon([(x, y), (x + w, y), (x + w * 0.86, y + h), (x + w * 0.14, y + h)], w * 0.12)
    paint.fill(ctx, cup, pal.lighten(pal.SKY, 0.7), 0.7)
    liquid = sh.polygon([(x + w * 0.05, y + h * 0.28), (x + w * 0.95, y + h * 0.28), (x + w * 0.85, y + h * 0.97),
                         (x + w * 0.15, y + h * 0.97)], w * 0.1)
    paint.shaded(ctx, liquid, drink, lw=0, shine="none")
    paint.fill(ctx, sh.ellipse(x + w / 2, y + h * 0.28, w * 0.44, h * 0.05), pal.lighten(drink, 0.35))
    for bx, by in ((0.35, 0.6), (0.6, 0.75), (0.5, 0.45)):
        dot(ctx, x + w * bx, y + h * by, w * 0.05, pal.WHITE, 0.6)
    paint.fill(ctx, sh.rrect(x + w * 0.14, y + h * 0.12, w * 0.1, h * 0.7, w * 0.05), pal.WHITE, 0.55)
    paint.stroke(ctx, cup, lw)
    if straw:
        line(ctx, [(x + w * 0.62, y + h * 0.5), (x + w * 0.72, y - h * 0.12), (x + w * 0.92, y - h * 0.2)], lw * 2.4)
        line(ctx, [(x + w * 0.62, y + h * 0.5), (x + w * 0.72, y - h * 0.12), (x + w * 0.92, y - h * 0.2)], lw * 1.2,
             straw)
    if fruit:
        f = sh.circle(x + w * 0.18, y + h * 0.06, w * 0.2)
        paint.shaded(ctx, f, fruit, lw * 0.8, shine="spot")
        for a in range(0, 360, 60):
            r = math.radians(a)
            line(ctx, [(x + w * 0.18, y + h * 0.06),
                       (x + w * 0.18 + math.cos(r) * w * 0.14, y + h * 0.06 + math.sin(r) * w * 0.14)],
                 lw * 0.5, pal.lighten(fruit, 0.6))


def crate(ctx, x, y, w, h, colour, lw, level=0):
    """The wooden crate a raw ingredient is taken from; trimmed in the level's colour."""
    paint.floor_shadow(ctx, x + w / 2, y + h, w * 0.52, h * 0.08)
    front = sh.rrect(x, y + h * 0.3, w, h * 0.7, w * 0.1)
    paint.shaded(ctx, front, colour, lw, shine="spot")
    for i in (1, 2):
        line(ctx, [(x + w * 0.05, y + h * 0.3 + h * 0.7 * i / 3), (x + w * 0.95, y + h * 0.3 + h * 0.7 * i / 3)],
             lw * 0.6, pal.darken(colour, 0.4), 0.7)
    if level:
        band = sh.rrect(x - lw * 0.3, y + h * 0.3, w + lw * 0.6, h * 0.14, w * 0.05)
        paint.shaded(ctx, band, LEVEL_TRIM[level], lw * 0.8, shine="spot")


TRAY_LOOKS = [("#E9DCC8", None), ("#FFE7A8", "#E0A93A"), ("#D7F0FA", "#5BA9D6")]


def draw_tray_level(ctx, w, h, level=0):
    """A serving place at its level (the upgrade screen's picture of it)."""
    colour, rim = TRAY_LOOKS[level]
    draw_tray(ctx, w, h, colour, rim)
    level_star(ctx, w / 2, h * 0.52, min(w, h) * 0.08, level, ink_width(w, h))


def draw_fallback(ctx, w, h, kind="item"):
    """What a station part shows when its scene line names no picture: a plain plate or crate, so a gap
    still reads as a place and not as a broken picture."""
    lw = ink_width(w, h)
    if kind == "source":
        crate(ctx, w * 0.1, h * 0.15, w * 0.8, h * 0.75, pal.WOOD_LIGHT, lw)
    elif kind == "plate":
        draw_tray(ctx, w, h)
    else:
        plate(ctx, w / 2, h / 2, w * 0.42, h * 0.3, 0, lw)


def pictures():
    ring_go = pal.ROLE["go"]
    out = [
        pic("station_ring", (44, 44), draw_ring, colour=ring_go),
        pic("station_ring_warn", (44, 44), draw_ring, colour=pal.hexrgb("#FFB02E"), glyph="warn"),
        pic("station_ring_burn", (44, 44), draw_ring, colour=pal.ROLE["close"], glyph="flame"),
        pic("station_done", (84, 84), draw_done),
        pic("station_block", (84, 64), draw_block),
        pic("station_item", (60, 60), draw_fallback, kind="item"),
        pic("station_raw", (80, 80), draw_fallback, kind="item"),
        pic("station_part", (40, 40), draw_fallback, kind="item"),
        pic("station_plate", (100, 80), draw_fallback, kind="plate"),
        pic("station_source", (80, 80), draw_fallback, kind="source"),
        pic("station_creator", (100, 100), draw_fallback, kind="source"),
    ]
    return out


def draw_source_of(ctx, w, h, module="", item="", level=0, item_w=100, item_h=75, crate_colour=None, **params):
    """A tap source: a crate with the item it gives lying on top. `module` and `item` name the item's
    drawing (a module-level draw_<item> function in groups.<module>) so the job stays picklable."""
    import importlib

    draw = getattr(importlib.import_module(f"groups.{module}"), f"draw_{item}")
    lw = ink_width(w, h)
    with Fit(ctx, w, h, 100, 100) as f:
        crate(ctx, 10, 44, 80, 48, crate_colour or pal.WOOD_LIGHT, f.lw(lw), min(level, 2))
        k = min(80 / item_w, 54 / item_h)
        ctx.save()
        ctx.translate(50 - item_w * k / 2, 50 - item_h * k * 0.85)
        ctx.scale(k, k)
        draw(ctx, item_w, item_h, level=level, **params)
        ctx.restore()
