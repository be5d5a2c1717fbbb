"""What pets wear and are cared with: the 63 accessories (hats, necklaces, glasses) with their skin icons
as aliases, the accessory tabs, the care buttons' icons and bubbles, the stroking hand and guide, the
summon tiers, the food bowl and the soap. Sizes come from the model metadata's accessory list.
"""
from __future__ import annotations

import json
import math
import os

import cairo

from kit import glyphs, paint, symbols, widgets
from kit import palette as pal
from kit import shapes as sh
from kit.picture import Picture

GROUP = "pets"
INK = pal.INK
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
ASSETS = os.path.join(ROOT, "resources", "Meta", "Skeletons", "PetSkinAssets.json")
H = pal.hexrgb
COLOURS = [pal.CORAL, pal.SKY, pal.MINT, pal.BUTTER, pal.LILAC, pal.PINK, pal.PEACH, H("#6C8CD5"),
           H("#E05A5A"), H("#5BBE9A"), pal.WOOD_LIGHT]
TRIM = [pal.BUTTER, pal.WHITE, pal.CORAL, pal.SKY, pal.MINT]


def _ink(w, h):
    return 2.0 if min(w, h) < 100 else 3.0


# --------------------------------------------------------------------------------------------- hats

HAT_STYLES = ["party", "crown", "beanie", "tophat", "beret", "cap", "straw", "flowers", "bow", "witch",
              "chef", "bunny"]


def draw_hat(ctx, w, h, style="party", colour=pal.CORAL, trim=pal.BUTTER):
    lw = _ink(w, h)
    cx, base = w / 2, h * 0.86
    if style == "party":
        cone = sh.polygon([(cx - w * 0.26, base), (cx, h * 0.1), (cx + w * 0.26, base)], 8)
        paint.shaded(ctx, cone, colour, lw=lw)
        for i in range(3):
            y = h * (0.35 + i * 0.17)
            paint.fill(ctx, sh.circle(cx - w * 0.04 + i * w * 0.04, y, w * 0.03), trim)
        paint.shaded(ctx, sh.circle(cx, h * 0.1, w * 0.06), trim, lw=lw)
    elif style == "crown":
        pts = [(cx - w * 0.3, base), (cx - w * 0.34, h * 0.3), (cx - w * 0.15, h * 0.5), (cx, h * 0.18),
               (cx + w * 0.15, h * 0.5), (cx + w * 0.34, h * 0.3), (cx + w * 0.3, base)]
        paint.shaded(ctx, sh.polygon(pts, 6), pal.GOLD, lw=lw)
        for dx, c in ((-0.16, colour), (0, trim), (0.16, colour)):
            paint.shaded(ctx, sh.circle(cx + w * dx, h * 0.7, w * 0.045), c, lw=lw * 0.7, shine="spot")
    elif style in ("beanie", "bunny"):
        dome = sh.ellipse(cx, base, w * 0.33, h * 0.55)
        ctx.save()
        ctx.rectangle(0, 0, w, base)
        ctx.clip()
        paint.shaded(ctx, dome, colour, lw=lw)
        ctx.restore()
        paint.shaded(ctx, sh.rrect(cx - w * 0.36, base - h * 0.16, w * 0.72, h * 0.16, h * 0.07), trim, lw=lw)
        if style == "beanie":
            paint.shaded(ctx, sh.blob(cx, h * 0.24, w * 0.08, w * 0.08, 0.12, 7), trim, lw=lw)
        else:
            for side in (-1, 1):
                ear = sh.ellipse(cx + side * w * 0.14, h * 0.22, w * 0.07, h * 0.2)
                paint.shaded(ctx, ear, colour, lw=lw)
                paint.fill(ctx, sh.ellipse(cx + side * w * 0.14, h * 0.24, w * 0.035, h * 0.13), pal.PINK)
    elif style in ("tophat", "witch", "chef"):
        if style == "tophat":
            crown = sh.rrect(cx - w * 0.2, h * 0.12, w * 0.4, base - h * 0.16, 8)
        elif style == "witch":
            crown = sh.polygon([(cx - w * 0.22, base - 4), (cx + w * 0.1, h * 0.04), (cx + w * 0.22, base - 4)], 8)
        else:
            crown = sh.smooth([(cx - w * 0.2, base - 4), (cx - w * 0.22, h * 0.42), (cx - w * 0.3, h * 0.26),
                               (cx - w * 0.14, h * 0.12), (cx, h * 0.16), (cx + w * 0.14, h * 0.1),
                               (cx + w * 0.3, h * 0.24), (cx + w * 0.22, h * 0.42), (cx + w * 0.2, base - 4)])
        brim = sh.rrect(cx - w * 0.36, base - h * 0.1, w * 0.72, h * 0.12, h * 0.06)
        c = pal.WHITE if style == "chef" else colour
        paint.shaded(ctx, crown, c, lw=lw)
        if style != "chef":
            paint.fill(ctx, sh.rrect(cx - w * 0.2, base - h * 0.26, w * 0.4, h * 0.1, 2), trim)
        paint.shaded(ctx, brim, c, lw=lw)
    elif style == "beret":
        paint.shaded(ctx, sh.ellipse(cx - w * 0.03, base - h * 0.24, w * 0.36, h * 0.26), colour, lw=lw)
        paint.shaded(ctx, sh.rrect(cx - w * 0.04, h * 0.14, w * 0.08, h * 0.14, 4), colour, lw=lw)
    elif style == "cap":
        paint.shaded(ctx, sh.ellipse(cx + w * 0.2, base - h * 0.04, w * 0.26, h * 0.09), trim, lw=lw)
        dome = sh.ellipse(cx - w * 0.03, base, w * 0.3, h * 0.6)
        ctx.save()
        ctx.rectangle(0, 0, w, base)
        ctx.clip()
        paint.shaded(ctx, dome, colour, lw=lw)
        ctx.restore()
        paint.stroke(ctx, sh.rrect(cx - w * 0.33, base - 1, w * 0.6, 2, 1), lw)
        paint.shaded(ctx, sh.circle(cx - w * 0.03, base - h * 0.58, w * 0.04), trim, lw=lw * 0.8)
    elif style == "straw":
        paint.shaded(ctx, sh.ellipse(cx, base - h * 0.08, w * 0.45, h * 0.13), H("#F2D38A"), lw=lw)
        paint.shaded(ctx, sh.rrect(cx - w * 0.2, h * 0.3, w * 0.4, base - h * 0.38, 18), H("#F2D38A"), lw=lw)
        paint.fill(ctx, sh.rrect(cx - w * 0.2, base - h * 0.26, w * 0.4, h * 0.09, 2), colour)
    elif style == "flowers":
        for i in range(5):
            x = cx + (i - 2) * w * 0.15
            y = base - h * 0.22 - (2 - abs(i - 2)) * h * 0.07
            c = COLOURS[(COLOURS.index(colour) + i) % len(COLOURS)] if colour in COLOURS else colour
            for k in range(5):
                a = k * 2 * math.pi / 5
                paint.shaded(ctx, sh.circle(x + math.cos(a) * w * 0.045, y + math.sin(a) * w * 0.045, w * 0.045), c,
                             lw=lw * 0.7, shine="none")
            paint.fill(ctx, sh.circle(x, y, w * 0.03), pal.BUTTER)
    elif style == "bow":
        y = base - h * 0.3
        for side in (-1, 1):
            wing = sh.polygon([(cx, y), (cx + side * w * 0.3, y - h * 0.28), (cx + side * w * 0.3, y + h * 0.24)], 12)
            paint.shaded(ctx, wing, colour, lw=lw)
        paint.shaded(ctx, sh.rrect(cx - w * 0.06, y - h * 0.12, w * 0.12, h * 0.24, 6), trim, lw=lw)


# ----------------------------------------------------------------------------------------- necklaces

NECK_STYLES = ["collar", "bowtie", "scarf", "pearls", "bell", "bandana", "flowers", "ribbon"]


def draw_necklace(ctx, w, h, style="collar", colour=pal.CORAL, trim=pal.BUTTER):
    lw = _ink(w, h)
    cx = w / 2
    band_y = h * 0.3
    if style in ("collar", "bell"):
        band = sh.smooth([(w * 0.08, band_y), (cx, band_y + h * 0.16), (w * 0.92, band_y), (w * 0.9, band_y + h * 0.18),
                          (cx, band_y + h * 0.34), (w * 0.1, band_y + h * 0.18)])
        paint.shaded(ctx, band, colour, lw=lw)
        if style == "collar":
            paint.shaded(ctx, sh.circle(cx, h * 0.72, h * 0.16), pal.GOLD, lw=lw, shine="spot")
            glyphs.heart(ctx, cx, h * 0.73, h * 0.16, colour=colour)
        else:
            bell = sh.circle(cx, h * 0.72, h * 0.2)
            paint.shaded(ctx, bell, pal.GOLD, lw=lw, shine="spot")
            ctx.set_source_rgb(*INK)
            ctx.set_line_width(lw * 0.8)
            ctx.move_to(cx - h * 0.12, h * 0.74)
            ctx.line_to(cx + h * 0.12, h * 0.74)
            ctx.stroke()
    elif style == "bowtie":
        y = h * 0.5
        for side in (-1, 1):
            paint.shaded(ctx, sh.polygon([(cx, y), (cx + side * w * 0.3, y - h * 0.36), (cx + side * w * 0.3, y + h * 0.36)],
                                         10), colour, lw=lw)
        paint.shaded(ctx, sh.rrect(cx - w * 0.06, y - h * 0.2, w * 0.12, h * 0.4, 6), trim, lw=lw)
    elif style in ("scarf", "bandana"):
        band = sh.smooth([(w * 0.06, band_y - h * 0.06), (cx, band_y + h * 0.1), (w * 0.94, band_y - h * 0.06),
                          (w * 0.9, band_y + h * 0.22), (cx, band_y + h * 0.36), (w * 0.1, band_y + h * 0.22)])
        if style == "bandana":
            tri = sh.polygon([(w * 0.22, band_y + h * 0.1), (w * 0.78, band_y + h * 0.1), (cx, h * 0.94)], 10)
            paint.shaded(ctx, tri, colour, lw=lw)
            for i in range(3):
                paint.fill(ctx, sh.circle(cx + (i - 1) * w * 0.09, h * 0.55 + (i % 2) * h * 0.1, h * 0.05), trim)
        else:
            tail = sh.rrect(w * 0.62, band_y + h * 0.1, w * 0.14, h * 0.56, 8)
            paint.shaded(ctx, tail, colour, lw=lw)
            for i in range(3):
                paint.fill(ctx, sh.rrect(w * 0.62, band_y + h * (0.25 + i * 0.14), w * 0.14, h * 0.05, 1), trim)
        paint.shaded(ctx, band, colour, lw=lw)
    elif style == "pearls":
        for i in range(11):
            t = i / 10
            x = w * (0.1 + 0.8 * t)
            y = band_y + math.sin(t * math.pi) * h * 0.4
            paint.shaded(ctx, sh.circle(x, y, h * 0.09), pal.WHITE if i != 5 else colour, lw=lw * 0.7, shine="spot")
    elif style == "flowers":
        for i in range(7):
            t = i / 6
            x = w * (0.12 + 0.76 * t)
            y = band_y + math.sin(t * math.pi) * h * 0.36
            c = colour if i % 2 == 0 else trim
            for k in range(5):
                a = k * 2 * math.pi / 5
                paint.shaded(ctx, sh.circle(x + math.cos(a) * h * 0.08, y + math.sin(a) * h * 0.08, h * 0.08), c,
                             lw=lw * 0.6, shine="none")
            paint.fill(ctx, sh.circle(x, y, h * 0.05), pal.BUTTER)
    elif style == "ribbon":
        band = sh.smooth([(w * 0.08, band_y), (cx, band_y + h * 0.14), (w * 0.92, band_y), (w * 0.9, band_y + h * 0.14),
                          (cx, band_y + h * 0.28), (w * 0.1, band_y + h * 0.14)])
        paint.shaded(ctx, band, colour, lw=lw)
        y = h * 0.62
        for side in (-1, 1):
            paint.shaded(ctx, sh.polygon([(cx, y), (cx + side * w * 0.16, y - h * 0.22), (cx + side * w * 0.16, y + h * 0.22)],
                                         8), trim, lw=lw)
        paint.shaded(ctx, sh.circle(cx, y, h * 0.09), trim, lw=lw)


# ----------------------------------------------------------------------------------------- glasses

GLASS_STYLES = ["round", "heart", "star", "sun", "square", "monocle", "goggles", "cat", "party"]


def draw_glasses(ctx, w, h, style="round", colour=pal.CORAL):
    lw = _ink(w, h)
    cx, cy = w / 2, h * 0.52
    r = min(h * 0.36, w * 0.17)
    lens = (pal.SKY, 0.45)
    for side in (-1, 1):
        x = cx + side * w * 0.22
        if style == "monocle" and side < 0:
            continue
        if style == "heart":
            shape = sh.heart(x, cy, r * 2.2)
        elif style == "star":
            shape = sh.star(x, cy, r * 1.2)
        elif style == "square":
            shape = sh.rrect(x - r * 1.2, cy - r * 0.9, r * 2.4, r * 1.8, r * 0.4)
        elif style == "cat":
            shape = sh.polygon([(x - side * r * 1.0, cy - r * 0.7), (x + side * r * 1.4, cy - r * 1.2),
                                (x + side * r * 1.0, cy + r * 0.7), (x - side * r * 0.9, cy + r * 0.7)], r * 0.5)
        elif style == "goggles":
            shape = sh.ellipse(x, cy, r * 1.2, r)
        else:
            shape = sh.circle(x, cy, r)
        dark = style in ("sun", "goggles")
        paint.fill(ctx, shape, H("#3A3A4A") if dark else lens[0], 0.9 if dark else lens[1])
        ctx.save()
        shape(ctx)
        ctx.set_line_width(lw * (2.2 if style != "round" else 1.6))
        ctx.set_source_rgb(*INK)
        ctx.stroke_preserve()
        ctx.set_line_width(lw * (1.2 if style != "round" else 0.8))
        ctx.set_source_rgb(*colour)
        ctx.stroke()
        ctx.restore()
        paint.fill(ctx, sh.ellipse(x - r * 0.35, cy - r * 0.35, r * 0.28, r * 0.16), pal.WHITE, 0.8)
    if style != "monocle":
        ctx.move_to(cx - w * 0.08, cy - r * 0.3)
        ctx.curve_to(cx - w * 0.03, cy - r * 0.7, cx + w * 0.03, cy - r * 0.7, cx + w * 0.08, cy - r * 0.3)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(lw * 1.8)
        ctx.set_source_rgb(*INK)
        ctx.stroke_preserve()
        ctx.set_line_width(lw * 0.8)
        ctx.set_source_rgb(*colour)
        ctx.stroke()
    else:
        ctx.move_to(cx + w * 0.22, cy + r)
        ctx.curve_to(cx + w * 0.24, cy + r * 1.6, cx + w * 0.3, h * 0.95, cx + w * 0.34, h * 0.95)
        ctx.set_line_width(lw * 0.8)
        ctx.set_source_rgb(*pal.GOLD)
        ctx.stroke()


def draw_template(ctx, w, h):
    """A hook's empty template attachment: nothing is worn."""


# ------------------------------------------------------------------------------------------ care

def draw_care_icon(ctx, w, h, care="food"):
    s = min(w, h)
    cx, cy = w / 2, h / 2
    lw = _ink(w, h)
    if care == "food":
        _bowl(ctx, cx, cy + s * 0.1, s * 0.8, lw)
    elif care == "wash":
        _soap(ctx, cx, cy + s * 0.08, s * 0.78, lw)
    elif care == "play_dog":
        ball = sh.circle(cx, cy, s * 0.32)
        paint.shaded(ctx, ball, pal.hexrgb("#D8E86A"), lw=lw, shine="spot")
        ctx.save()
        ball(ctx)
        ctx.clip()
        for side in (-1, 1):
            ctx.new_sub_path()
            ctx.arc(cx + side * s * 0.44, cy, s * 0.3, 0, 2 * math.pi)
            ctx.set_source_rgb(*pal.WHITE)
            ctx.set_line_width(lw * 1.3)
            ctx.stroke()
        ctx.restore()
        paint.stroke(ctx, ball, lw)
    elif care == "play_cat":
        yarn = sh.circle(cx - s * 0.06, cy + s * 0.06, s * 0.3)
        paint.shaded(ctx, yarn, pal.PINK, lw=lw)
        for i in range(4):
            ctx.arc(cx - s * 0.06, cy + s * 0.06, s * (0.08 + i * 0.055), 3.6 + i * 0.4, 5.6 + i * 0.4)
            ctx.set_source_rgba(*pal.rgba(pal.darken(pal.PINK, 0.25)))
            ctx.set_line_width(lw * 0.6)
            ctx.stroke()
        ctx.move_to(cx + s * 0.2, cy + s * 0.26)
        ctx.curve_to(cx + s * 0.38, cy + s * 0.36, cx + s * 0.42, cy + s * 0.1, cx + s * 0.36, cy - s * 0.05)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(lw * 0.8)
        ctx.stroke()
    elif care == "stroke":
        symbols.hand(ctx, cx - s * 0.04, cy + s * 0.08, s * 0.7)
        glyphs.heart(ctx, cx + s * 0.26, cy - s * 0.26, s * 0.3, colour=pal.HEART)
    elif care == "hand":
        symbols.hand(ctx, cx, cy, s * 0.86)


def _bowl(ctx, cx, cy, s, lw, food=True):
    if food:
        for i, (dx, dy) in enumerate([(-0.22, -0.08), (-0.08, -0.14), (0.08, -0.13), (0.22, -0.07), (0, -0.04),
                                      (-0.14, -0.02), (0.14, -0.02)]):
            paint.shaded(ctx, sh.blob(cx + dx * s, cy + dy * s, s * 0.08, s * 0.065, 0.1, 3, i), pal.WOOD,
                         lw=lw * 0.6, shine="none")
    bowl = sh.smooth([(cx - s * 0.42, cy - s * 0.02), (cx + s * 0.42, cy - s * 0.02), (cx + s * 0.3, cy + s * 0.26),
                      (cx - s * 0.3, cy + s * 0.26)])
    paint.shaded(ctx, bowl, pal.CORAL, lw=lw)
    symbols.paw(ctx, cx, cy + s * 0.12, s * 0.16, colour=pal.WHITE)


def _soap(ctx, cx, cy, s, lw):
    bar = sh.rrect(cx - s * 0.36, cy - s * 0.1, s * 0.72, s * 0.36, s * 0.12)
    paint.shaded(ctx, bar, pal.PINK, lw=lw)
    for dx, dy, r in ((-0.2, -0.25, 0.12), (0.05, -0.32, 0.09), (0.26, -0.22, 0.07)):
        b = sh.circle(cx + dx * s, cy + dy * s, r * s)
        paint.fill(ctx, b, pal.SKY, 0.35)
        paint.stroke(ctx, b, lw * 0.7, pal.INK_SOFT)
        paint.fill(ctx, sh.circle(cx + dx * s - r * s * 0.35, cy + dy * s - r * s * 0.35, r * s * 0.25), pal.WHITE, 0.9)


def draw_food_bowl(ctx, w, h):
    paint.floor_shadow(ctx, w / 2, h * 0.86, w * 0.4, h * 0.06)
    _bowl(ctx, w / 2, h * 0.6, w * 0.9, 4.0)


def draw_soap(ctx, w, h):
    _soap(ctx, w / 2, h * 0.6, w * 0.8, 4.0)


def draw_care_bubble(ctx, w, h, care="food"):
    lw = _ink(w, h)
    widgets.bubble(ctx, lw, lw, w - 2 * lw, h * 0.86 - lw, tail="bottom", lw=lw)
    ctx.save()
    ctx.translate(w * 0.2, h * 0.1)
    ctx.scale(0.6, 0.6)
    draw_care_icon(ctx, w, h, care="stroke" if care == "touch" else "wash" if care == "shower" else care)
    ctx.restore()


def draw_stroke_guide(ctx, w, h):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(w * 0.12, h * 0.6)
    ctx.curve_to(w * 0.35, h * 0.2, w * 0.65, h * 0.2, w * 0.86, h * 0.55)
    ctx.set_dash([1, 16])
    ctx.set_line_width(12)
    ctx.set_source_rgba(*pal.rgba(pal.WHITE, 0.9))
    ctx.stroke()
    ctx.set_dash([])
    glyphs.arrow(ctx, w * 0.86, h * 0.6, h * 0.3, colour=pal.WHITE)


def draw_round_button(ctx, w, h, symbol="arrow", role="neutral"):
    widgets.button(ctx, 4, 4, w - 8, h - 8, role=role, shape="circle")
    symbols.draw(symbol, ctx, w / 2, h * 0.46, min(w, h) * 0.46, colour=pal.WHITE, direction="left")


def draw_slot(ctx, w, h):
    widgets.slot(ctx, 3, 3, w - 6, h - 6)


def draw_tab(ctx, w, h, item="hat", on=True):
    widgets.tab(ctx, 2, 2, w - 4, h - 4, on=on)
    ctx.save()
    size = h * 0.8
    ctx.translate(w / 2 - size / 2, h / 2 - size * 0.42)
    if item == "hat":
        draw_hat(ctx, size, size * 0.78, style="party")
    elif item == "necklace":
        draw_necklace(ctx, size, size * 0.6, style="bowtie")
    else:
        ctx.translate(-size * 0.15, size * 0.1)
        draw_glasses(ctx, size * 1.3, size * 0.5)
    ctx.restore()


def draw_summon_tier(ctx, w, h, tier=0):
    colour = [pal.WOOD_LIGHT, pal.SILVER, pal.GOLD][tier]
    cx, cy = w / 2, h * 0.55
    if tier:
        paint.rays(ctx, cx, cy, w * 0.48, n=12, colour=pal.lighten(colour, 0.4), alpha=0.35 + 0.2 * tier)
    egg = sh.ellipse(cx, cy, w * 0.28, h * 0.34)
    paint.shaded(ctx, egg, colour, lw=3.0, shine="spot")
    for i in range(tier + 1):
        glyphs.star(ctx, cx + (i - tier / 2) * w * 0.16, cy + h * 0.02, w * 0.14, colour=pal.WHITE)
    symbols.paw(ctx, cx, cy - h * 0.16, w * 0.14, colour=pal.lighten(colour, 0.5))


# ------------------------------------------------------------------------------------------ jobs

def _assets():
    with open(ASSETS, encoding="utf-8") as f:
        return json.load(f)["assets"]


def _accessory(asset):
    kind, index = asset["skinType"], asset["index"]
    colour = COLOURS[(index * 5 + kind * 3) % len(COLOURS)]
    trim = TRIM[(index // 3 + kind) % len(TRIM)]
    if kind == 0:
        draw, params = draw_hat, dict(style=HAT_STYLES[index % len(HAT_STYLES)], colour=colour, trim=trim)
    elif kind == 1:
        draw, params = draw_necklace, dict(style=NECK_STYLES[index % len(NECK_STYLES)], colour=colour, trim=trim)
    else:
        draw, params = draw_glasses, dict(style=GLASS_STYLES[index % len(GLASS_STYLES)], colour=colour)
    return Picture(asset["sprite"], GROUP, (asset["width"], asset["height"]), draw, params=params,
                   aliases=[f"pet_skin_{kind:02d}{index + 1:02d}"])


def pictures():
    jobs = [_accessory(a) for a in _assets()]
    for hook, size in (("hat", (200, 100)), ("necklace", (200, 100)), ("glasses", (200, 100))):
        jobs.append(Picture(f"template_{hook}", GROUP, (8, 8), draw_template))
        for state, on in (("", True), ("_on", True), ("_off", False)):
            jobs.append(Picture(f"tab_{hook}{state}", GROUP, (120, 60), draw_tab, params=dict(item=hook, on=on)))
    for care in ("food", "wash", "play_dog", "play_cat", "stroke"):
        jobs.append(Picture(f"icon_care_{care}", GROUP, (96, 96), draw_care_icon, params=dict(care=care)))
    for care in ("food", "shower", "play_cat", "play_dog", "touch"):
        jobs.append(Picture(f"care_bubble_{care}", GROUP, (160, 160), draw_care_bubble, params=dict(care=care)))
    jobs += [
        Picture("care_hand", GROUP, (120, 120), draw_care_icon, params=dict(care="hand")),
        Picture("care_stroke_guide", GROUP, (240, 160), draw_stroke_guide),
        Picture("btn_care_back", GROUP, (150, 150), draw_round_button, params=dict(symbol="arrow")),
        Picture("slot_pet", GROUP, (140, 140), draw_slot),
        Picture("slot_skin", GROUP, (130, 130), draw_slot),
        Picture("dog_food_01", GROUP, (240, 240), draw_food_bowl),
        Picture("soap_01", GROUP, (320, 320), draw_soap),
    ]
    jobs += [Picture(f"summon_tier_{t}", GROUP, (200, 200), draw_summon_tier, params=dict(tier=t)) for t in range(3)]
    return jobs
