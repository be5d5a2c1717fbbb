"""The six chapters' places (1280x720 backgrounds) and the default tycoon background.

Each place is a calm back wall where the customers stand, the serving counter in the chapter's key colour
and a worktop below it with soft mats under every station, read from the chapter's scene layout so the
mats stay lined up with the stations.
"""
from __future__ import annotations

import math

import cairo

from groups import tycoon_common as tc
from kit import paint
from kit import palette as pal
from kit import shapes as sh

W, H = 1280, 720
KEY = pal.CHAPTER


def _tiles(ctx, y0, y1, size, colour, grout, alpha=1.0):
    for j, y in enumerate(range(int(y0), int(y1), size)):
        for i, x in enumerate(range(-size // 2 * (j % 2), W, size)):
            t = sh.rrect(x + 2, y + 2, size - 4, min(size, y1 - y) - 4, 6)
            paint.fill(ctx, t, pal.lighten(colour, 0.08 if (i + j) % 3 else 0.0), alpha)
    tc.line(ctx, [(0, y0), (W, y0)], 3, grout, 0.6)


def _stripes(ctx, y0, y1, width, a, b):
    for i, x in enumerate(range(0, W, width)):
        ctx.rectangle(x, y0, width, y1 - y0)
        ctx.set_source_rgb(*(a if i % 2 == 0 else b))
        ctx.fill()


def _awning(ctx, y, depth, a, b, scallop=64, lw=3):
    for i, x in enumerate(range(-scallop // 2, W + scallop, scallop)):
        s = sh.polygon([(x, y), (x + scallop, y), (x + scallop, y + depth)], 0)
        c = a if i % 2 == 0 else b
        ctx.rectangle(x, y, scallop, depth)
        ctx.set_source_rgb(*c)
        ctx.fill()
        ctx.arc(x + scallop / 2, y + depth, scallop / 2, 0, math.pi)
        ctx.set_source_rgb(*c)
        ctx.fill()
        del s
    for x in range(-scallop // 2, W + scallop, scallop):
        ctx.arc(x + scallop / 2, y + depth, scallop / 2, 0, math.pi)
        ctx.set_line_width(lw)
        ctx.set_source_rgb(*tc.INK)
        ctx.stroke()
    tc.line(ctx, [(0, y), (W, y)], lw)


def _plant(ctx, x, y, s, leaf, pot, lw=3):
    paint.floor_shadow(ctx, x, y + s * 0.02, s * 0.5, s * 0.08)
    for a in (-60, -30, 0, 30, 60):
        r = math.radians(a - 90)
        cx, cy = x + math.cos(r) * s * 0.45, y - s * 0.55 + math.sin(r) * s * 0.45
        e = sh.ellipse(cx, cy, s * 0.16, s * 0.3)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(math.radians(a))
        ctx.translate(-cx, -cy)
        paint.shaded(ctx, e, leaf, lw, shine="spot")
        ctx.restore()
    p = sh.polygon([(x - s * 0.32, y - s * 0.45), (x + s * 0.32, y - s * 0.45), (x + s * 0.24, y),
                    (x - s * 0.24, y)], 6)
    paint.shaded(ctx, p, pot, lw)


def _bush(ctx, x, y, r, colour, lw=3, phase=0.0):
    b = sh.blob(x, y, r, r * 0.7, wobble=0.1, lobes=6, phase=phase)
    paint.shaded(ctx, b, colour, lw, shine="spot")


def _common_front(ctx, key, worktop_colour, places, planks=0, check=None):
    tc.worktop(ctx, W, H, worktop_colour, planks=planks, check=check)
    tc.place_mats(ctx, places, worktop_colour)
    tc.counter(ctx, W, key)
    tc.vignette(ctx, W, H)


def draw_cook(ctx, w, h, places=()):
    key = KEY["CookGame"]
    tc.wall_gradient(ctx, W, pal.hexrgb("#FFF1DC"), pal.hexrgb("#FFE2C0"))
    _tiles(ctx, 236, tc.COUNTER_TOP, 52, pal.hexrgb("#FFD6AE"), pal.darken(key, 0.2))
    for x in (120, 930):
        tc.window(ctx, x, 96, 230, 150, pal.hexrgb("#F7A35B"), pal.hexrgb("#BFE6FA"), pal.hexrgb("#EAF7FF"))
    tc.shelf(ctx, 520, 150, 240, pal.WOOD)
    for i, (c, lid) in enumerate(((pal.PEACH, pal.CORAL), (pal.BUTTER, key), (pal.MINT, pal.WOOD),
                                  (pal.CORAL, pal.BUTTER))):
        tc.jar(ctx, 540 + i * 56, 112, 36, 38, c, lid)
    _common_front(ctx, key, pal.hexrgb("#E7B57E"), places, planks=4)


def draw_plants(ctx, w, h, places=()):
    key = KEY["PlantsGame"]
    tc.wall_gradient(ctx, W, pal.hexrgb("#E6F7DA"), pal.hexrgb("#CDEBB6"))
    # Greenhouse panes: a light frame grid over a soft garden.
    for i, x in enumerate(range(-40, W + 80, 150)):
        _bush(ctx, x + 40, 350, 80, pal.lighten(key, 0.3 + 0.1 * (i % 2)), 2, phase=i)
    ctx.rectangle(0, 0, W, tc.COUNTER_TOP)
    ctx.set_source_rgba(1, 1, 1, 0.2)
    ctx.fill()
    frame = pal.hexrgb("#F5FBEF")
    for x in range(0, W + 1, 160):
        paint.fill(ctx, sh.rrect(x - 6, 0, 12, tc.COUNTER_TOP, 4), frame)
        tc.line(ctx, [(x - 6, 0), (x - 6, tc.COUNTER_TOP)], 2, pal.darken(key, 0.3), 0.4)
    for y in (60, 220):
        paint.fill(ctx, sh.rrect(0, y - 5, W, 10, 4), frame)
    for x in (150, 1130):
        _plant(ctx, x, 250, 90, key, pal.hexrgb("#E58D5B"))
    hanging = [(400, 120), (880, 120)]
    for x, y in hanging:
        tc.line(ctx, [(x, 0), (x, y - 30)], 2, pal.WOOD_DARK)
        _bush(ctx, x, y, 34, key, 3, phase=x)
    _common_front(ctx, key, pal.hexrgb("#C9A57A"), places, planks=3)


def draw_fix(ctx, w, h, places=()):
    key = KEY["FixGame"]
    tc.wall_gradient(ctx, W, pal.hexrgb("#E3EAF0"), pal.hexrgb("#C9D5DF"))
    # Wooden wainscot below, a pegboard with tool outlines above.
    for i, x in enumerate(range(0, W, 80)):
        p = sh.rrect(x + 2, 270, 76, tc.COUNTER_TOP - 270, 4)
        paint.fill(ctx, p, pal.lighten(pal.WOOD, 0.3 + 0.05 * (i % 2)))
        tc.line(ctx, [(x + 2, 276), (x + 2, tc.COUNTER_TOP)], 2, pal.WOOD_DARK, 0.25)
    tc.line(ctx, [(0, 270), (W, 270)], 3, tc.INK, 0.5)
    for bx in (110, 900):
        ctx.save()
        ctx.translate(0, 44)
        board = sh.rrect(bx, 70, 270, 150, 16)
        paint.shaded(ctx, board, pal.hexrgb("#D9C3A0"), 3, shine="spot")
        for gx in range(bx + 20, bx + 260, 24):
            for gy in range(90, 210, 24):
                tc.dot(ctx, gx, gy, 2.6, pal.darken(pal.WOOD, 0.3), 0.5)
        # Hammer and wrench hanging.
        ham = sh.rrect(bx + 50, 100, 12, 90, 5)
        paint.shaded(ctx, ham, pal.WOOD, 3)
        paint.shaded(ctx, sh.rrect(bx + 28, 90, 56, 24, 7), pal.STEEL, 3)
        wr = sh.rrect(bx + 150, 100, 16, 90, 7)
        paint.shaded(ctx, wr, pal.STEEL, 3)
        paint.shaded(ctx, sh.circle(bx + 158, 100, 18), pal.STEEL, 3)
        paint.fill(ctx, sh.circle(bx + 158, 92, 8), pal.hexrgb("#D9C3A0"))
        paint.shaded(ctx, sh.rrect(bx + 200, 110, 40, 60, 10), key, 3)
        ctx.restore()
    _common_front(ctx, key, pal.hexrgb("#C79A66"), places, planks=4)


def draw_dessert(ctx, w, h, places=()):
    key = KEY["DessertGame"]
    tc.wall_gradient(ctx, W, pal.hexrgb("#FFF0F5"), pal.hexrgb("#FFE0EB"))
    _stripes(ctx, 0, 250, 40, pal.hexrgb("#FFEAF2"), pal.hexrgb("#FFF6F9"))
    paint.fill(ctx, sh.rrect(0, 246, W, 10, 0), pal.lighten(key, 0.2))
    tc.line(ctx, [(0, 246), (W, 246)], 3, tc.INK, 0.6)
    ctx.rectangle(0, 256, W, tc.COUNTER_TOP - 256)
    ctx.set_source_rgb(*pal.hexrgb("#F8CADB"))
    ctx.fill()
    for x in range(0, W, 64):
        tc.line(ctx, [(x, 262), (x, tc.COUNTER_TOP)], 2, pal.darken(key, 0.2), 0.25)
    _awning(ctx, 0, 40, pal.lighten(key, 0.1), pal.CREAM)
    for x in (170, 1010):
        tc.window(ctx, x, 90, 200, 130, pal.hexrgb("#F7B8CF"), pal.hexrgb("#CBEAFB"), pal.hexrgb("#F4FBFF"))
    # A cake stand in the middle.
    tc.shelf(ctx, 540, 190, 200, pal.hexrgb("#F2D7C3"))
    for i, c in enumerate((pal.PINK, pal.BUTTER, pal.MINT)):
        cup = sh.rrect(560 + i * 62, 160, 40, 30, 8)
        paint.shaded(ctx, cup, pal.hexrgb("#E4A874"), 3)
        paint.shaded(ctx, sh.blob(580 + i * 62, 154, 24, 14, phase=i), c, 3)
    _common_front(ctx, key, pal.hexrgb("#F6EEF0"), places)


def draw_seafood(ctx, w, h, places=()):
    key = KEY["SeafoodGame"]
    # Sky, sea and a sandy beach seen past the stall's awning.
    g = cairo.LinearGradient(0, 0, 0, 250)
    g.add_color_stop_rgb(0, *pal.hexrgb("#BDE9FA"))
    g.add_color_stop_rgb(1, *pal.hexrgb("#E9F8FF"))
    ctx.rectangle(0, 0, W, 260)
    ctx.set_source(g)
    ctx.fill()
    sea = cairo.LinearGradient(0, 230, 0, 320)
    sea.add_color_stop_rgb(0, *pal.lighten(key, 0.35))
    sea.add_color_stop_rgb(1, *pal.lighten(key, 0.6))
    ctx.rectangle(0, 230, W, 90)
    ctx.set_source(sea)
    ctx.fill()
    for x in range(20, W, 140):
        tc.curve(ctx, (x, 262), (x + 15, 254), (x + 30, 254), (x + 45, 262), 3, pal.WHITE, 0.7)
    ctx.rectangle(0, 310, W, tc.COUNTER_TOP - 300)
    ctx.set_source_rgb(*pal.hexrgb("#F6E3B8"))
    ctx.fill()
    tc.line(ctx, [(0, 310), (W, 310)], 3, pal.darken(key, 0.2), 0.4)
    tc.dot(ctx, 1120, 110, 46, pal.hexrgb("#FFE9A0"))
    for x in (70, 1210):
        paint.fill(ctx, sh.rrect(x - 10, 40, 20, tc.COUNTER_TOP, 6), pal.WOOD)
        paint.stroke(ctx, sh.rrect(x - 10, 40, 20, tc.COUNTER_TOP, 6), 3)
    _awning(ctx, 0, 46, key, pal.WHITE)
    _common_front(ctx, key, pal.hexrgb("#D9B588"), places, planks=5)


def draw_gardenparty(ctx, w, h, places=()):
    key = KEY["GardenPartyGame"]
    g = cairo.LinearGradient(0, 0, 0, 300)
    g.add_color_stop_rgb(0, *pal.hexrgb("#C8ECFB"))
    g.add_color_stop_rgb(1, *pal.hexrgb("#F3FBE6"))
    ctx.rectangle(0, 0, W, tc.COUNTER_TOP)
    ctx.set_source(g)
    ctx.fill()
    for i, x in enumerate(range(-60, W + 120, 130)):
        _bush(ctx, x, 290, 95, pal.lighten(key, 0.05 + 0.08 * (i % 2)), 3, phase=i * 1.3)
    lawn = sh.rrect(-20, 300, W + 40, tc.COUNTER_TOP - 290, 0)
    paint.fill(ctx, lawn, pal.lighten(key, 0.25))
    # Bunting across the top.
    flags = [pal.CORAL, pal.BUTTER, pal.SKY, pal.PINK, pal.MINT]
    tc.curve(ctx, (0, 36), (400, 90), (880, 90), (W, 36), 3, pal.WOOD_DARK)
    for i, x in enumerate(range(40, W, 80)):
        t = x / W
        y = 36 + (1 - (2 * t - 1) ** 2) * 40
        tri = sh.polygon([(x - 18, y), (x + 18, y), (x, y + 34)], 5)
        paint.shaded(ctx, tri, flags[i % len(flags)], 2.5, shine="spot")
    _common_front(ctx, key, pal.hexrgb("#FFF6DA"), places, check=pal.lighten(key, 0.2))


def draw_default(ctx, w, h, places=()):
    """The tycoon screens' own background (start, lists, upgrades): a soft warm room with a gentle
    pattern, no counter."""
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *pal.hexrgb("#FFF3D9"))
    g.add_color_stop_rgb(1, *pal.hexrgb("#FFD9A8"))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()
    for j, y in enumerate(range(0, h + 60, 60)):
        for i, x in enumerate(range(0, w + 60, 60)):
            if (i + j) % 2 == 0:
                tc.dot(ctx, x + 30 * (j % 2), y, 6, pal.WHITE, 0.4)
    tc.vignette(ctx, w, h, 0.18)


CHAPTERS = [
    ("cook_background", draw_cook, "CookGame.json"),
    ("plants_background", draw_plants, "PlantsGame.json"),
    ("repair_background", draw_fix, "FixGame.json"),
    ("dessert_background", draw_dessert, "DessertGame.json"),
    ("seafood_background", draw_seafood, "SeafoodGame.json"),
    ("gardenparty_background", draw_gardenparty, "GardenPartyGame.json"),
]


def pictures():
    out = [tc.pic(name, (W, H), draw, places=tc.station_places(scene)) for name, draw, scene in CHAPTERS]
    out.append(tc.pic("tycoon_background", (W, H), draw_default))
    return out
