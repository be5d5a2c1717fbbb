"""The seafood chapter: a dish is put together in layers on the work plate (dish, a main, a sauce, a
garnish), rice bowls with their topping and drinks on the side; the sources the player taps; the upgrade
screen's pictures at each of the five looks.
"""
from __future__ import annotations

import math

from groups import tycoon_common as tc
from groups.tycoon_cook import draw_dispenser
from kit import paint
from kit import palette as pal
from kit import shapes as sh

LOOKS = range(5)
DISH = [pal.hexrgb("#FFFDF6"), pal.hexrgb("#BFE7F0"), pal.hexrgb("#FFE7A8"), pal.hexrgb("#D5F0D9"),
        pal.hexrgb("#F8D5E3")]
SAUCE = [pal.hexrgb("#FFF0B8"), pal.hexrgb("#E8453C")]  # tartar, chili
DRINK = [pal.hexrgb("#9FD8F5"), pal.hexrgb("#FFE680"), pal.hexrgb("#FF9C5B"), pal.hexrgb("#B9E48A"),
         pal.hexrgb("#FF9CC4")]


def _trim(ctx, x, y, look, L):
    """Looks above the third carry small stars, so five looks tell apart."""
    if look >= 3:
        tc.level_star(ctx, x, y, 4, look - 2, L)


def draw_dish(ctx, w, h, level=0):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 150, 110) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 75, 96, 66, 10)
        rim = sh.ellipse(75, 60, 70, 40)
        paint.shaded(ctx, rim, pal.darken(DISH[level], 0.12), L, shine="none")
        inner = sh.ellipse(75, 58, 54, 28)
        paint.shaded(ctx, inner, DISH[level], L * 0.6, shine="spot")
        if level >= 1:
            for a in range(0, 360, 30):
                r = math.radians(a)
                tc.dot(ctx, 75 + math.cos(r) * 62, 60 + math.sin(r) * 34, 2.5, pal.darken(DISH[level], 0.35))
        _trim(ctx, 75, 92, level, L)


def draw_main(ctx, w, h, level=0, kind=0):
    """The dish's main: a grilled fish, a crab, or a salmon steak."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 120, 60) as f:
        L = f.lw(lw)
        if kind == 0:
            body = sh.smooth([(14, 30), (40, 12), (80, 14), (96, 30), (80, 46), (40, 48)])
            c = (pal.hexrgb("#9FC3DA"), pal.hexrgb("#F1B25A"), pal.hexrgb("#F29A7A"), pal.hexrgb("#C9A0E0"),
                 pal.hexrgb("#FFD36B"))[level]
            tail = sh.polygon([(94, 30), (114, 14), (110, 30), (114, 46)], 4)
            paint.shaded(ctx, tail, c, L, shine="none")
            paint.shaded(ctx, body, c, L, shine="spot")
            tc.dot(ctx, 30, 26, 4, tc.INK)
            tc.dot(ctx, 29, 25, 1.3, pal.WHITE)
            for x in (50, 62, 74):
                tc.line(ctx, [(x, 18), (x - 6, 42)], L * 1.2, pal.darken(c, 0.4), 0.7)
        elif kind == 1:
            c = (pal.hexrgb("#F0524A"), pal.hexrgb("#FF7A3D"), pal.hexrgb("#E84A7A"), pal.hexrgb("#C0503A"),
                 pal.hexrgb("#FF5A6E"))[level]
            for side in (-1, 1):
                for k in range(3):
                    tc.line(ctx, [(60 + side * 20, 36 + k * 5), (60 + side * 40, 44 + k * 6)], L * 2.2, c)
                claw = sh.circle(60 + side * 42, 18, 10)
                paint.shaded(ctx, claw, c, L, shine="spot")
            shell = sh.ellipse(60, 34, 30, 18)
            paint.shaded(ctx, shell, c, L, shine="spot")
            for dx in (-8, 8):
                tc.dot(ctx, 60 + dx, 20, 4, pal.WHITE)
                tc.dot(ctx, 60 + dx, 20, 2, tc.INK)
        else:
            c = (pal.hexrgb("#FF9E7A"), pal.hexrgb("#FF8A65"), pal.hexrgb("#F7A66B"), pal.hexrgb("#FFB08A"),
                 pal.hexrgb("#FF7F6B"))[level]
            steak = sh.smooth([(24, 14), (96, 14), (104, 34), (80, 50), (30, 48), (16, 30)])
            paint.shaded(ctx, steak, c, L, shine="spot")
            for x in (38, 56, 74, 90):
                tc.curve(ctx, (x, 16), (x - 8, 26), (x + 4, 36), (x - 4, 46), L * 0.9, pal.WHITE, 0.8)
        _trim(ctx, 60, 8, level, L)


def draw_garnish(ctx, w, h, level=0, kind=0):
    """A garnish: a lemon slice, a parsley sprig, a cherry tomato."""
    lw = tc.ink_width(w, h, 2.5, 1.5)
    with tc.Fit(ctx, w, h, 40, 40) as f:
        L = f.lw(lw)
        if kind == 0:
            s = sh.circle(20, 21, 15)
            paint.shaded(ctx, s, pal.hexrgb("#FFD84A"), L, shine="none")
            paint.fill(ctx, sh.circle(20, 21, 11), pal.hexrgb("#FFF3A8"))
            for a in range(0, 360, 60):
                r = math.radians(a)
                tc.line(ctx, [(20, 21), (20 + math.cos(r) * 10, 21 + math.sin(r) * 10)], L * 0.7, pal.hexrgb("#FFD84A"))
        elif kind == 1:
            for a in (-50, -10, 30, 70):
                r = math.radians(a - 90)
                leaf = sh.blob(20 + math.cos(r) * 9, 22 + math.sin(r) * 9, 8, 7, wobble=0.15, lobes=5)
                paint.shaded(ctx, leaf, pal.hexrgb("#4FAE48"), L * 0.8, shine="none")
            tc.line(ctx, [(20, 22), (20, 36)], L * 1.2, pal.hexrgb("#3B8C38"))
        else:
            t = sh.circle(20, 23, 13)
            paint.shaded(ctx, t, pal.hexrgb("#F0453C"), L, shine="spot")
            paint.fill(ctx, sh.star(20, 11, 7, 3), pal.hexrgb("#4FAE48"))
        if level >= 1:
            tc.sparkle(ctx, 34, 6, 2 + level, pal.BUTTER)


def draw_sauce(ctx, w, h, level=0, kind=0):
    """A zigzag drizzle of sauce across the dish."""
    lw = tc.ink_width(w, h)
    c = SAUCE[kind]
    with tc.Fit(ctx, w, h, 150, 50) as f:
        L = f.lw(lw)
        pts = [(10 + i * 16, 16 if i % 2 == 0 else 36) for i in range(9)]
        tc.line(ctx, pts, L * 5, tc.INK)
        tc.line(ctx, pts, L * 3, c)
        for i in range(level):
            tc.dot(ctx, 30 + i * 26, 26, 3, pal.lighten(c, 0.5) if kind else pal.LEAF)


def draw_sauce_bottle(ctx, w, h, level=0, kind=0):
    """The sauce source: a squeeze bottle of the sauce, its cap in the look's trim."""
    lw = tc.ink_width(w, h)
    c = SAUCE[kind]
    with tc.Fit(ctx, w, h, 80, 80) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 40, 76, 20, 3)
        tip = sh.polygon([(36, 4), (44, 4), (48, 18), (32, 18)], 2)
        paint.shaded(ctx, tip, tc.LEVEL_TRIM[min(level, 2)], L * 0.8, shine="none")
        body = sh.rrect(24, 16, 32, 60, 12)
        paint.shaded(ctx, body, c, L, shine="spot")
        label = sh.rrect(28, 38, 24, 18, 5)
        paint.fill(ctx, label, pal.CREAM)
        pts = [(31, 50), (35, 44), (39, 50), (43, 44), (47, 50)]
        tc.line(ctx, pts, L * 0.9, pal.darken(c, 0.3))
        _trim(ctx, 40, 66, level, L)


def draw_rice(ctx, w, h, level=0):
    lw = tc.ink_width(w, h, 3, 2)
    c = (pal.hexrgb("#F25F5C"), pal.hexrgb("#3E6FB0"), pal.hexrgb("#2F2A2A"), pal.hexrgb("#4FAE48"),
         pal.hexrgb("#F2B83A"))[level]
    with tc.Fit(ctx, w, h, 50, 44) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 25, 40, 18, 3)
        rice = sh.blob(25, 18, 16, 10, wobble=0.08, lobes=6)
        paint.shaded(ctx, rice, pal.WHITE, L, shine="none")
        bowl = sh.smooth([(4, 20), (46, 20), (38, 38), (25, 42), (12, 38)])
        paint.shaded(ctx, bowl, c, L, shine="spot")


def draw_ricedeco(ctx, w, h, level=0):
    """A rice topping: a strip of seaweed with sesame."""
    lw = tc.ink_width(w, h, 2.5, 1.5)
    with tc.Fit(ctx, w, h, 50, 28) as f:
        L = f.lw(lw)
        strip = sh.rrect(6, 6, 38, 16, 4)
        paint.shaded(ctx, strip, (pal.hexrgb("#2F4A3A"), pal.hexrgb("#F0524A"), pal.hexrgb("#FFB03A"),
                                  pal.hexrgb("#6CC657"), pal.hexrgb("#8A7BE8"))[level], L, shine="none")
        for x in (14, 24, 34):
            tc.dot(ctx, x, 14, 1.6, pal.CREAM)


def draw_drink(ctx, w, h, level=0):
    lw = tc.ink_width(w, h, 3, 2)
    with tc.Fit(ctx, w, h, 80, 100) as f:
        tc.glass(ctx, 14, 22, 52, 70, DRINK[level], f.lw(lw), level,
                 fruit=(None, pal.hexrgb("#FFD84A"), pal.hexrgb("#FF8A3D"), pal.LEAF, pal.PINK)[level],
                 straw=(None, pal.CORAL, pal.SKY, pal.BUTTER, pal.MINT)[level])


def draw_rice_cooker(ctx, w, h, level=0):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 92, 40, 5)
        pot = sh.rrect(14, 34, 72, 56, 22)
        paint.shaded(ctx, pot, (pal.WHITE, pal.hexrgb("#BFE7F0"), pal.hexrgb("#FFE7A8"))[level], L)
        lid = sh.ellipse(50, 34, 38, 14)
        paint.shaded(ctx, lid, pal.lighten(pal.CHAPTER["SeafoodGame"], 0.3), L, shine="spot")
        paint.shaded(ctx, sh.rrect(42, 16, 16, 10, 5), pal.CHAPTER["SeafoodGame"], L * 0.8, shine="none")
        paint.shaded(ctx, sh.rrect(36, 58, 28, 12, 4), pal.CHAPTER["SeafoodGame"], L * 0.8, shine="none")
        tc.level_star(ctx, 50, 80, 4, level, L)
        for dx in (-10, 10):
            tc.curve(ctx, (50 + dx, 14), (44 + dx, 8), (56 + dx, 2), (50 + dx, -4), L, pal.WHITE, 0.8)


def draw_drink_maker(ctx, w, h, level=0):
    draw_dispenser(ctx, w, h, min(level, 2), drink=DRINK[level])


def draw_work_plate(ctx, w, h):
    """The wooden board where a dish is put together."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 160, 120) as f:
        L = f.lw(lw)
        board = sh.rrect(6, 30, 148, 84, 22)
        paint.shaded(ctx, board, pal.WOOD_LIGHT, L, shine="band")
        for y in (56, 82):
            tc.line(ctx, [(20, y), (140, y)], L * 0.6, pal.darken(pal.WOOD_LIGHT, 0.3), 0.6)


def pictures():
    out = []
    up = {}
    src = dict(module="tycoon_seafood")
    for lv in LOOKS:
        out.append(tc.pic(f"seafood_dish_{lv}", (150, 110), draw_dish, level=lv))
        out.append(tc.pic(f"seafood_dish_source_{lv}", (80, 80), tc.draw_source_of, item="dish", level=lv,
                          item_w=150, item_h=110, **src))
        out.append(tc.pic(f"seafood_rice_{lv}", (50, 44), draw_rice, level=lv))
        out.append(tc.pic(f"seafood_rice_creator_{lv}", (100, 100), draw_rice_cooker, level=min(lv, 2)))
        out.append(tc.pic(f"seafood_ricedeco_{lv}", (50, 28), draw_ricedeco, level=lv))
        out.append(tc.pic(f"seafood_ricedeco_source_{lv}", (80, 80), tc.draw_source_of, item="ricedeco", level=lv,
                          item_w=50, item_h=28, **src))
        out.append(tc.pic(f"seafood_drink_{lv}", (50, 60), draw_drink, level=lv))
        out.append(tc.pic(f"seafood_drink_creator_{lv}", (100, 100), draw_drink_maker, level=lv))
        for n in (1, 2, 3):
            out.append(tc.pic(f"seafood_main{n}_{lv}", (120, 60), draw_main, level=lv, kind=n - 1))
            out.append(tc.pic(f"seafood_main{n}_source_{lv}", (80, 80), tc.draw_source_of, item="main", level=lv,
                              kind=n - 1, item_w=120, item_h=60, crate_colour=pal.lighten(pal.SKY, 0.3), **src))
            out.append(tc.pic(f"seafood_garnish{n}_{lv}", (40, 40), draw_garnish, level=lv, kind=n - 1))
            out.append(tc.pic(f"seafood_garnish{n}_source_{lv}", (80, 80), tc.draw_source_of, item="garnish",
                              level=lv, kind=n - 1, item_w=40, item_h=40, **src))
            up[f"upgrade_SEAFOOD_main{n}_{lv}"] = f"seafood_main{n}_source_{lv}"
            up[f"upgrade_SEAFOOD_garnish{n}_{lv}"] = f"seafood_garnish{n}_source_{lv}"
        for n in (1, 2):
            out.append(tc.pic(f"seafood_sauce{n}_{lv}", (150, 50), draw_sauce, level=lv, kind=n - 1))
            out.append(tc.pic(f"seafood_sauce{n}_source_{lv}", (80, 80), draw_sauce_bottle, level=lv, kind=n - 1))
            up[f"upgrade_SEAFOOD_sauce{n}_{lv}"] = f"seafood_sauce{n}_source_{lv}"
        up.update({f"upgrade_SEAFOOD_dish_{lv}": f"seafood_dish_source_{lv}",
                   f"upgrade_SEAFOOD_rice_{lv}": f"seafood_rice_{lv}",
                   f"upgrade_SEAFOOD_ricedeco_{lv}": f"seafood_ricedeco_source_{lv}",
                   f"upgrade_SEAFOOD_drink_{lv}": f"seafood_drink_{lv}"})
    for lv in range(3):
        up[f"upgrade_SEAFOOD_riceCreator_{lv}"] = f"seafood_rice_creator_{lv}"
        up[f"upgrade_SEAFOOD_drinkCreator_{lv}"] = f"seafood_drink_creator_{lv}"
    out.append(tc.pic("seafood_work_plate", (160, 120), draw_work_plate))
    return tc.alias_map(out, up)
