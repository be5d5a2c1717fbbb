"""The dessert chapter: waffles and pancakes cooked raw -> done -> burnt, their decorations and plates,
ice cream and coffee, the waffle iron, the griddle and the tray, and the upgrade screen's pictures.

One drawing per item; the look (level) and the state are parameters. The upgrade screen has five looks
of some stations where the café has three; the two highest share the best look's drawing.
"""
from __future__ import annotations

import math

from groups import tycoon_common as tc
from groups.tycoon_cook import draw_bowl, draw_dispenser, smoke
from kit import paint
from kit import palette as pal
from kit import shapes as sh

LEVELS = range(3)
BATTER = {"raw": pal.hexrgb("#FFF0C8"), "done": pal.hexrgb("#F1B25A"), "burnt": pal.hexrgb("#4D3729")}
TOPPING = [pal.hexrgb("#FF5A6E"), pal.hexrgb("#6D7CE0"), pal.hexrgb("#FFD65C")]  # strawberry, blueberry, banana


def draw_pancake(ctx, w, h, level=0, state="raw"):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 75) as f:
        L = f.lw(lw)
        n = (1, 2, 3)[level] if state != "raw" else 1
        for i in range(n):
            y = 52 - i * 10
            cake = sh.ellipse(50, y, 40, 13)
            paint.shaded(ctx, cake, BATTER[state], L, shine="none")
            top = sh.ellipse(50, y - 3, 34, 8)
            paint.fill(ctx, top, pal.lighten(BATTER[state], 0.25 if state != "burnt" else 0.05))
        if state == "raw":
            for bx, by in ((40, 48), (58, 50), (50, 45)):
                tc.dot(ctx, bx, by, 2, pal.darken(BATTER["raw"], 0.2))
        if state == "done" and level >= 1:
            syrup = sh.blob(50, 52 - (n - 1) * 10 - 4, 20, 6, wobble=0.15)
            paint.fill(ctx, syrup, pal.hexrgb("#C7772A"), 0.9)
            paint.shaded(ctx, sh.rrect(44, 52 - (n - 1) * 10 - 14, 12, 8, 2), pal.BUTTER, L * 0.6, shine="spot")
        if state == "burnt":
            smoke(ctx, 72, 22, 60, L)


def draw_waffle(ctx, w, h, level=0, state="raw"):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 75) as f:
        L = f.lw(lw)
        shape = (sh.rrect(18, 12, 64, 54, 12), sh.circle(50, 40, 30), sh.heart(50, 40, 64))[level]
        paint.shaded(ctx, shape, BATTER[state], L, shine="spot" if state != "burnt" else "none")
        ctx.save()
        shape(ctx)
        ctx.clip()
        grid = pal.darken(BATTER[state], 0.3)
        for i in range(-3, 4):
            tc.line(ctx, [(50 + i * 12, 0), (50 + i * 12, 80)], L * 0.9, grid, 0.8)
            tc.line(ctx, [(0, 40 + i * 12), (100, 40 + i * 12)], L * 0.9, grid, 0.8)
        ctx.restore()
        if state == "burnt":
            smoke(ctx, 72, 16, 60, L)


def draw_source(ctx, w, h, item="pancake", level=0):
    """A bowl of batter with a whisk (the raw source)."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 90, 40, 7)
        bowl = sh.smooth([(8, 44), (92, 44), (80, 80), (50, 90), (20, 80)])
        paint.shaded(ctx, bowl, (pal.hexrgb("#F7C6D9"), pal.hexrgb("#C7E8F8"), pal.hexrgb("#FFE29A"))[level], L,
                     shine="spot")
        top = sh.ellipse(50, 44, 42, 12)
        paint.shaded(ctx, top, BATTER["raw"], L * 0.8, shine="none")
        tc.line(ctx, [(62, 40), (82, 8)], L * 1.6, pal.STEEL)
        for dx in (-4, 0, 4):
            tc.curve(ctx, (54 + dx, 44), (52 + dx, 30), (64 + dx, 24), (66, 34), L * 0.7, pal.STEEL)
        if item == "waffle":
            tile = sh.rrect(14, 8, 30, 26, 6)
            paint.shaded(ctx, tile, BATTER["done"], L * 0.7, shine="none")
            for i in (1, 2):
                tc.line(ctx, [(14 + i * 10, 8), (14 + i * 10, 34)], L * 0.5, pal.darken(BATTER["done"], 0.3))
                tc.line(ctx, [(14, 8 + i * 9), (44, 8 + i * 9)], L * 0.5, pal.darken(BATTER["done"], 0.3))


def draw_deco(ctx, w, h, item="pancake", level=0):
    """A topping: fruit on pancakes (strawberry, blueberries, banana), cream on waffles."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 80) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 72, 32, 6)
        if item == "pancake":
            if level == 0:
                berry = sh.smooth([(50, 70), (28, 40), (34, 22), (50, 18), (66, 22), (72, 40)])
                paint.shaded(ctx, berry, TOPPING[0], L, shine="spot")
                for sx, sy in ((42, 34), (56, 32), (50, 46), (40, 48), (60, 46)):
                    tc.dot(ctx, sx, sy, 1.8, pal.BUTTER)
                for a in (-40, 0, 40):
                    leaf = sh.ellipse(50 + a * 0.25, 16, 7, 4)
                    paint.shaded(ctx, leaf, pal.LEAF, L * 0.6, shine="none")
            elif level == 1:
                for bx, by in ((36, 50), (62, 50), (50, 32)):
                    b = sh.circle(bx, by, 15)
                    paint.shaded(ctx, b, TOPPING[1], L, shine="spot")
                    tc.dot(ctx, bx, by - 10, 3, pal.darken(TOPPING[1], 0.4))
            else:
                for i in range(3):
                    s = sh.ellipse(30 + i * 20, 48 - (i % 2) * 8, 14, 12)
                    paint.shaded(ctx, s, TOPPING[2], L, shine="spot")
                    tc.dot(ctx, 30 + i * 20, 48 - (i % 2) * 8, 3, pal.darken(TOPPING[2], 0.4))
        else:
            cream = (pal.WHITE, pal.hexrgb("#8A5A3C"), pal.PINK)[level]
            swirl = sh.smooth([(20, 66), (80, 66), (74, 50), (62, 42), (58, 26), (50, 12), (42, 26), (38, 42),
                               (26, 50)])
            paint.shaded(ctx, swirl, cream, L, shine="spot")
            tc.curve(ctx, (30, 56), (44, 50), (58, 50), (70, 56), L * 0.6, pal.darken(cream, 0.25))
            tc.curve(ctx, (40, 40), (48, 36), (54, 36), (60, 40), L * 0.6, pal.darken(cream, 0.25))
            if level == 2:
                tc.dot(ctx, 50, 12, 8, pal.hexrgb("#E8344B"))


ICE = [pal.hexrgb("#FFF3D6"), pal.hexrgb("#FFB4CF"), pal.hexrgb("#9BE3C0")]  # vanilla, strawberry, mint


def draw_ice(ctx, w, h, level=0):
    lw = tc.ink_width(w, h, 3, 2)
    with tc.Fit(ctx, w, h, 80, 100) as f:
        L = f.lw(lw)
        cone = sh.polygon([(18, 48), (62, 48), (40, 96)], 6)
        paint.shaded(ctx, cone, pal.hexrgb("#E7AE63"), L, shine="none")
        for i in range(3):
            tc.line(ctx, [(24 + i * 10, 50), (40 + i * 6, 86)], L * 0.6, pal.darken(pal.hexrgb("#E7AE63"), 0.3))
        for i in range(level + 1):
            scoop = sh.blob(40, 46 - i * 14, 22 - i * 3, 15 - i, wobble=0.06, lobes=7, phase=i)
            paint.shaded(ctx, scoop, ICE[(level - i) % 3], L, shine="spot")
        tc.dot(ctx, 40, 46 - level * 14 - 15, 5, pal.hexrgb("#E8344B"))


COFFEE = [pal.hexrgb("#7A4A2E"), pal.hexrgb("#C89263"), pal.hexrgb("#E9C8A8")]


def draw_coffee(ctx, w, h, level=0):
    lw = tc.ink_width(w, h, 3, 2)
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 48, 90, 36, 6)
        saucer = sh.ellipse(48, 84, 38, 8)
        paint.shaded(ctx, saucer, pal.WHITE, L, shine="none")
        handle = sh.circle(80, 58, 11)
        paint.stroke(ctx, handle, L * 3.2, tc.INK)
        paint.stroke(ctx, handle, L * 1.4, (pal.WHITE, pal.SKY, pal.PINK)[level])
        cup = sh.rrect(20, 40, 56, 44, 16)
        paint.shaded(ctx, cup, (pal.WHITE, pal.SKY, pal.PINK)[level], L, shine="spot")
        top = sh.ellipse(48, 42, 28, 7)
        paint.fill(ctx, top, COFFEE[level])
        paint.stroke(ctx, top, L * 0.7)
        if level >= 1:
            paint.fill(ctx, sh.heart(48, 42, 12), pal.CREAM)
        for dx in (-8, 6):
            tc.curve(ctx, (48 + dx, 32), (42 + dx, 24), (54 + dx, 18), (48 + dx, 10), L * 0.9, pal.WHITE, 0.8)


def draw_griddle(ctx, w, h, level=0):
    """The pancake griddle: a flat round pan."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 72) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 54, 62, 40, 8)
        handle = sh.rrect(0, 36, 28, 9, 4)
        paint.shaded(ctx, handle, pal.hexrgb("#E58FB0"), L, shine="none")
        pan = sh.ellipse(58, 42, 40, 20)
        paint.shaded(ctx, pan, pal.hexrgb("#6A6470"), L, shine="spot")
        inner = sh.ellipse(58, 40, 34, 14)
        paint.fill(ctx, inner, pal.hexrgb("#4A454F"))


def draw_iron(ctx, w, h, level=0):
    """The waffle iron, open, its grid plate showing."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 72) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 66, 42, 6)
        base = sh.rrect(8, 30, 84, 36, 14)
        paint.shaded(ctx, base, pal.hexrgb("#F590B6"), L, shine="band")
        plate = sh.rrect(18, 26, 64, 22, 8)
        paint.fill(ctx, plate, pal.hexrgb("#4A454F"))
        for i in range(1, 5):
            tc.line(ctx, [(18 + i * 12.8, 27), (18 + i * 12.8, 47)], L * 0.5, pal.hexrgb("#77707D"))
        paint.stroke(ctx, plate, L * 0.7)
        for x in (14, 86):
            paint.shaded(ctx, sh.circle(x, 48, 4), pal.BUTTER, L * 0.6, shine="none")


def draw_effect(ctx, w, h):
    """Warm steam hearts over a working iron or griddle."""
    lw = tc.ink_width(w, h, 2.5, 2)
    with tc.Fit(ctx, w, h, 100, 57) as f:
        for cx, cy, r in ((30, 34, 20), (52, 20, 24), (72, 34, 18)):
            hs = sh.heart(cx, cy, r)
            paint.fill(ctx, hs, pal.WHITE, 0.85)
            paint.stroke(ctx, hs, f.lw(lw) * 0.6, pal.hexrgb("#F2B9CF"), 0.9)


def draw_machine(ctx, w, h, kind="ice", level=0):
    """An ice cream or coffee machine (the creators' upgrade pictures)."""
    if kind == "ice":
        draw_dispenser(ctx, w, h, level, drink=ICE[level])
    else:
        draw_dispenser(ctx, w, h, level, drink=COFFEE[level])


def pictures():
    out = []
    up = {}
    for lv in LEVELS:
        for kind, draw in (("pancake", draw_pancake), ("waffle", draw_waffle)):
            for state in ("raw", "done", "burnt"):
                out.append(tc.pic(f"dessert_{kind}_{lv}_{state}", (64, 48), draw, level=lv, state=state))
            out.append(tc.pic(f"dessert_{kind}_{lv}", (84, 84), draw_source, item=kind, level=lv))
            out.append(tc.pic(f"dessert_{kind}_bowl_{lv}", (84, 52), draw_bowl, level=lv, deep=False))
            out.append(tc.pic(f"dessert_{kind}deco_{lv}", (84, 84), draw_deco, item=kind, level=lv))
        out.append(tc.pic(f"dessert_ice_{lv}", (48, 56), draw_ice, level=lv))
        out.append(tc.pic(f"dessert_coffee_{lv}", (48, 48), draw_coffee, level=lv))
        out.append(tc.pic(f"upgrade_DESSERT_ICECreator_{lv}", (96, 96), draw_machine, kind="ice", level=lv))
        out.append(tc.pic(f"upgrade_DESSERT_coffeeCreator_{lv}", (96, 96), draw_machine, kind="coffee", level=lv))
        out.append(tc.pic(f"upgrade_DESSERT_pancake_bowl_place_{lv}", (96, 72), tc.draw_tray_level, level=lv))
        for kind in ("waffle_bowl_place", "coffee_place"):
            up[f"upgrade_DESSERT_{kind}_{lv}"] = f"upgrade_DESSERT_pancake_bowl_place_{lv}"
        for kind in ("pancake", "waffle"):
            up[f"upgrade_DESSERT_{kind}Creator_{lv}"] = f"dessert_{kind}_{lv}"
    for lv in range(5):
        look = min(lv, 2)
        for kind in ("pancake", "waffle"):
            up[f"upgrade_DESSERT_{kind}_{lv}"] = f"dessert_{kind}_{look}_done"
            up[f"upgrade_DESSERT_{kind}_bowl_{lv}"] = f"dessert_{kind}_bowl_{look}"
            up[f"upgrade_DESSERT_{kind}deco_{lv}"] = f"dessert_{kind}deco_{look}"
        up[f"upgrade_DESSERT_ICE_{lv}"] = f"dessert_ice_{look}"
        up[f"upgrade_DESSERT_coffee_{lv}"] = f"dessert_coffee_{look}"
    out.append(tc.pic("dessert_griddle", (84, 60), draw_griddle))
    out.append(tc.pic("dessert_iron", (84, 60), draw_iron))
    out.append(tc.pic("dessert_tray", (84, 64), tc.draw_tray, colour="#FCE9F1", rim="#F2B9CF"))
    out.append(tc.pic("dessert_cook_effect", (70, 40), draw_effect))
    return tc.alias_map(out, up)
