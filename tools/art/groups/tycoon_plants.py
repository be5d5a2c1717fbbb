"""The plants chapter: a pot is filled in layers on the work plate (pot, a bed of moss in one of three
colours, a flower, a wrapping), small potted sprouts and water on the side; the sources the player taps;
and the upgrade screen's pictures at each look.
"""
from __future__ import annotations

import math

from groups import tycoon_common as tc
from kit import paint
from kit import palette as pal
from kit import shapes as sh

LEVELS = range(3)
POT = [pal.hexrgb("#E58D5B"), pal.hexrgb("#7FB7E0"), pal.hexrgb("#F2C14E")]  # terracotta, glazed blue, gold
MOSS = [pal.hexrgb("#6CC657"), pal.hexrgb("#3FAE8E"), pal.hexrgb("#B6D94C")]  # the three bed colours
FLOWER = [pal.hexrgb("#FF6B7F"), pal.hexrgb("#FFFFFF"), pal.hexrgb("#8A7BE8")]  # tulip, daisy, bluebell
WRAP = [pal.hexrgb("#FF9CC4"), pal.hexrgb("#FFE8A8")]


def draw_flowerpot(ctx, w, h, level=0):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 150, 110) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 75, 104, 56, 6)
        pot = sh.polygon([(20, 30), (130, 30), (114, 104), (36, 104)], 14)
        paint.shaded(ctx, pot, POT[level], L)
        rim = sh.rrect(12, 22, 126, 24, 10)
        paint.shaded(ctx, rim, pal.lighten(POT[level], 0.1), L, shine="band")
        if level >= 1:
            for x in range(40, 120, 20):
                tc.dot(ctx, x, 72, 4, pal.lighten(POT[level], 0.45))
        tc.level_star(ctx, 75, 88, 6, level, L)


def draw_small_flowerpot(ctx, w, h, level=0):
    lw = tc.ink_width(w, h, 3, 2)
    with tc.Fit(ctx, w, h, 56, 30) as f:
        L = f.lw(lw)
        pot = sh.polygon([(6, 4), (50, 4), (44, 28), (12, 28)], 5)
        paint.shaded(ctx, pot, POT[level], L)
        paint.shaded(ctx, sh.rrect(3, 2, 50, 8, 3), pal.lighten(POT[level], 0.1), L * 0.8, shine="none")


def draw_plain_pot(ctx, w, h, level=0):
    draw_small_flowerpot(ctx, w, h, 0)


def draw_grass(ctx, w, h, level=0, colour=0):
    """A bed of moss in one of the three colours, tufted more at higher looks."""
    lw = tc.ink_width(w, h)
    c = MOSS[colour]
    with tc.Fit(ctx, w, h, 120, 60) as f:
        L = f.lw(lw)
        bed = sh.smooth([(6, 44), (20, 24), (60, 16), (100, 24), (114, 44), (60, 54)])
        paint.shaded(ctx, bed, c, L, shine="spot")
        tufts = 4 + level * 3
        for i in range(tufts):
            x = 16 + i * (88 / max(1, tufts - 1))
            y = 30 + (i % 2) * 8
            tc.line(ctx, [(x - 4, y + 4), (x, y - 6 - level), (x + 4, y + 4)], L * 0.8, pal.darken(c, 0.35))
        if level == 2:
            for x in (30, 60, 90):
                tc.dot(ctx, x, 38, 3, pal.WHITE)


def draw_flower(ctx, w, h, level=0, kind=0):
    lw = tc.ink_width(w, h, 2.5, 1.5)
    c = FLOWER[kind]
    with tc.Fit(ctx, w, h, 40, 40) as f:
        L = f.lw(lw)
        tc.line(ctx, [(20, 38), (20, 22)], L * 1.8, pal.hexrgb("#4FAE48"))
        if kind == 0:  # a tulip
            cup = sh.smooth([(12, 8), (16, 14), (20, 6), (24, 14), (28, 8), (28, 20), (20, 26), (12, 20)])
            paint.shaded(ctx, cup, c, L, shine="spot")
        elif kind == 1:  # a daisy
            for i in range(8):
                a = math.radians(i * 45)
                petal = sh.ellipse(20 + math.cos(a) * 8, 16 + math.sin(a) * 8, 5, 5)
                paint.shaded(ctx, petal, c, L * 0.8, shine="none")
            paint.shaded(ctx, sh.circle(20, 16, 5.5), pal.BUTTER, L * 0.8, shine="spot")
        else:  # bluebells
            for dx, dy in ((-6, 10), (5, 6), (0, 18)):
                bell = sh.smooth([(20 + dx - 6, 14 + dy), (20 + dx, 2 + dy), (20 + dx + 6, 14 + dy), (20 + dx, 12 + dy)])
                paint.shaded(ctx, bell, c, L * 0.8, shine="none")
        for i in range(level):
            tc.sparkle(ctx, 33 - i * 26, 6 + i * 4, 4, pal.BUTTER)


def draw_wrapping(ctx, w, h, level=0, kind=0):
    """A band around the pot: a ribbon with a bow, or a lace band."""
    lw = tc.ink_width(w, h)
    c = WRAP[kind]
    with tc.Fit(ctx, w, h, 150, 50) as f:
        L = f.lw(lw)
        band = sh.rrect(6, 16, 138, 20, 8)
        paint.shaded(ctx, band, c, L, shine="band")
        if kind == 1:
            for x in range(14, 140, 14):
                tc.dot(ctx, x, 38, 4, pal.WHITE)
                paint.stroke(ctx, sh.circle(x, 38, 4), L * 0.5)
        if kind == 0 or level >= 1:
            bow_c = c if kind == 0 else pal.CORAL
            for side in (-1, 1):
                loop = sh.ellipse(75 + side * 14, 24, 13, 10)
                paint.shaded(ctx, loop, bow_c, L, shine="none")
            paint.shaded(ctx, sh.circle(75, 25, 7), pal.darken(bow_c, 0.1), L, shine="spot")
        if level == 2:
            tc.sparkle(ctx, 120, 14, 7, pal.BUTTER)
            tc.sparkle(ctx, 30, 14, 5, pal.BUTTER)


def draw_ribbon_roll(ctx, w, h, level=0, kind=0):
    """The wrapping's source: a roll of the ribbon or lace with its loose end."""
    lw = tc.ink_width(w, h)
    c = WRAP[kind]
    with tc.Fit(ctx, w, h, 80, 80) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 40, 74, 28, 4)
        end = sh.polygon([(44, 50), (74, 58), (70, 72), (40, 66)], 4)
        paint.shaded(ctx, end, c, L, shine="none")
        roll = sh.ellipse(36, 42, 26, 26)
        paint.shaded(ctx, roll, c, L, shine="spot")
        for r in (18, 11):
            paint.stroke(ctx, sh.circle(36, 42, r), L * 0.6, pal.darken(c, 0.2))
        paint.shaded(ctx, sh.circle(36, 42, 6), pal.WOOD_LIGHT, L * 0.8, shine="none")
        if kind == 1:
            for a in range(0, 360, 40):
                r = math.radians(a)
                tc.dot(ctx, 36 + math.cos(r) * 22, 42 + math.sin(r) * 22, 2.2, pal.WHITE)
        tc.level_star(ctx, 60, 18, 5, level, L)


def draw_small_plant(ctx, w, h, level=0):
    """A sprout in its little pot."""
    lw = tc.ink_width(w, h, 2.5, 2)
    with tc.Fit(ctx, w, h, 50, 50) as f:
        L = f.lw(lw)
        tc.line(ctx, [(25, 34), (25, 16)], L * 1.6, pal.hexrgb("#4FAE48"))
        for side in (-1, 1):
            leaf = sh.ellipse(25 + side * 8, 16 - (side + 1) * 2, 8, 5)
            paint.shaded(ctx, leaf, pal.LEAF, L * 0.8, shine="spot")
        if level >= 1:
            paint.shaded(ctx, sh.circle(25, 9, 4), FLOWER[2 if level == 2 else 0], L * 0.7, shine="none")
        ctx.save()
        ctx.translate(9, 32)
        ctx.scale(32 / 56, 16 / 30)
        draw_small_flowerpot(ctx, 56, 30, level)
        ctx.restore()


def draw_water(ctx, w, h, level=0):
    """A watering can."""
    lw = tc.ink_width(w, h, 2.5, 2)
    c = (pal.hexrgb("#7CC8F2"), pal.hexrgb("#84DDA8"), pal.hexrgb("#F2C14E"))[level]
    with tc.Fit(ctx, w, h, 50, 60) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 25, 54, 20, 3)
        tc.line(ctx, [(34, 38), (47, 22)], L * 3.4, tc.INK)
        tc.line(ctx, [(34, 38), (47, 22)], L * 1.8, c)
        tc.curve(ctx, (12, 30), (12, 12), (30, 12), (30, 30), L * 2.6, tc.INK)
        tc.curve(ctx, (12, 30), (12, 12), (30, 12), (30, 30), L * 1.2, pal.darken(c, 0.1))
        can = sh.rrect(6, 26, 30, 28, 8)
        paint.shaded(ctx, can, c, L, shine="spot")
        for i in range(3):
            tc.dot(ctx, 48 + i * 0.5, 16 + i * 5, 1.8, pal.SKY)


def draw_water_creator(ctx, w, h, level=0):
    """A rain barrel with a tap (the water creator)."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 94, 36, 5)
        barrel = sh.rrect(20, 14, 60, 78, 18)
        paint.shaded(ctx, barrel, (pal.WOOD, pal.hexrgb("#7FB7E0"), pal.hexrgb("#F2C14E"))[level], L)
        for y in (32, 72):
            tc.line(ctx, [(22, y), (78, y)], L * 1.6, pal.STEEL)
        paint.shaded(ctx, sh.rrect(74, 50, 18, 10, 4), pal.STEEL, L * 0.8, shine="none")
        tc.dot(ctx, 88, 66, 3, pal.SKY)
        paint.fill(ctx, sh.ellipse(50, 16, 26, 6), pal.hexrgb("#8FD0F0"))
        tc.level_star(ctx, 50, 52, 5, level, L)


def draw_sprout_tray(ctx, w, h, level=0):
    """A seed tray of sprouts (the small plants' creator)."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 92, 44, 5)
        for i in range(3):
            ctx.save()
            ctx.translate(8 + i * 28, 36)
            ctx.scale(0.58, 0.58)
            draw_small_plant(ctx, 50, 50, level)
            ctx.restore()
        tray = sh.rrect(6, 62, 88, 28, 8)
        paint.shaded(ctx, tray, (pal.hexrgb("#8C6450"), pal.hexrgb("#5FA8D8"), pal.GOLD)[level], L)
        tc.level_star(ctx, 50, 76, 4, level, L)


def draw_work_plate(ctx, w, h):
    """The potting mat where a pot is put together."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 160, 120) as f:
        L = f.lw(lw)
        mat = sh.rrect(6, 30, 148, 84, 22)
        paint.shaded(ctx, mat, pal.hexrgb("#A8D98A"), L, shine="none")
        inner = sh.rrect(18, 40, 124, 64, 16)
        paint.stroke(ctx, inner, L * 0.7, pal.darken(pal.hexrgb("#A8D98A"), 0.3), 0.7)


def pictures():
    out = []
    up = {}
    src = dict(module="tycoon_plants")
    for lv in LEVELS:
        out.append(tc.pic(f"plant_flowerpot_{lv}", (150, 110), draw_flowerpot, level=lv))
        out.append(tc.pic(f"plant_flowerpot_source_{lv}", (80, 80), tc.draw_source_of, item="flowerpot", level=lv,
                          item_w=150, item_h=110, **src))
        out.append(tc.pic(f"plant_small_flowerpot_{lv}", (56, 30), draw_small_flowerpot, level=lv))
        out.append(tc.pic(f"plant_small_flowerpot_source_{lv}", (80, 80), tc.draw_source_of, item="small_flowerpot",
                          level=lv, item_w=56, item_h=30, **src))
        out.append(tc.pic(f"plant_small_plant_{lv}", (50, 50), draw_small_plant, level=lv))
        out.append(tc.pic(f"plant_small_plants_creator_{lv}", (100, 100), draw_sprout_tray, level=lv))
        out.append(tc.pic(f"plant_water_{lv}", (50, 60), draw_water, level=lv))
        out.append(tc.pic(f"plant_water_creator_{lv}", (100, 100), draw_water_creator, level=lv))
        for n in (1, 2, 3):
            out.append(tc.pic(f"plant_grass{n}_{lv}", (120, 60), draw_grass, level=lv, colour=n - 1))
            out.append(tc.pic(f"plant_grass{n}_source_{lv}", (80, 80), tc.draw_source_of, item="grass", level=lv,
                              colour=n - 1, item_w=120, item_h=60, **src))
            out.append(tc.pic(f"plant_flower{n}_{lv}", (40, 40), draw_flower, level=lv, kind=n - 1))
            out.append(tc.pic(f"plant_flower{n}_source_{lv}", (80, 80), tc.draw_source_of, item="flower", level=lv,
                              kind=n - 1, item_w=40, item_h=40, **src))
            up[f"upgrade_PLANT_color{n}_{lv}"] = f"plant_grass{n}_source_{lv}"
            up[f"upgrade_PLANT_main_material{n}_{lv}"] = f"plant_flower{n}_source_{lv}"
        for n in (1, 2):
            out.append(tc.pic(f"plant_wrapping{n}_{lv}", (150, 50), draw_wrapping, level=lv, kind=n - 1))
            out.append(tc.pic(f"plant_wrapping{n}_source_{lv}", (80, 80), draw_ribbon_roll, level=lv, kind=n - 1))
            up[f"upgrade_PLANT_sub_material{n}_{lv}"] = f"plant_wrapping{n}_source_{lv}"
        up.update({f"upgrade_PLANT_flowerpot_{lv}": f"plant_flowerpot_source_{lv}",
                   f"upgrade_PLANT_small_flowerpot_{lv}": f"plant_small_flowerpot_source_{lv}",
                   f"upgrade_PLANT_small_plants_{lv}": f"plant_small_plant_{lv}",
                   f"upgrade_PLANT_small_plants_creator_{lv}": f"plant_small_plants_creator_{lv}",
                   f"upgrade_PLANT_water_creator_{lv}": f"plant_water_creator_{lv}",
                   f"upgrade_PLANT_water_aperture_{lv}": f"plant_water_{lv}"})
    out.append(tc.pic("plant_work_plate", (160, 120), draw_work_plate))
    out.append(tc.pic("plant_plain_pot", (44, 24), draw_plain_pot))
    return tc.alias_map(out, up)
