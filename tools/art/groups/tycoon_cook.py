"""The cooking chapter: meat and potatoes cooked raw -> done -> burnt, their plates, the sides, water and
cookies, the pan, the pot and the tray, and the upgrade screen's pictures of them at their levels.

One drawing per item; the look (level 0..2) and the state (raw, done, burnt) are parameters.
"""
from __future__ import annotations

import math

from groups import tycoon_common as tc
from kit import paint
from kit import palette as pal
from kit import shapes as sh

LEVELS = range(3)

# Cooking states read by colour first: raw is pink/pale, done golden brown, burnt near black.
MEAT = {"raw": pal.hexrgb("#F2838A"), "done": pal.hexrgb("#B8682F"), "burnt": pal.hexrgb("#4A3128")}
POTATO = {"raw": pal.hexrgb("#EBD39A"), "done": pal.hexrgb("#F4B13C"), "burnt": pal.hexrgb("#4D3A2C")}


def _state_marks(ctx, shape, state, lw, cx, cy, w):
    """Grill marks on done food; cracks and smoke on burnt food."""
    x, y, bw, bh = shape.bounds
    ctx.save()
    shape(ctx)
    ctx.clip()
    if state == "done":
        for i in (-1, 0, 1):
            tc.line(ctx, [(cx + i * w * 0.22 - w * 0.12, y + bh * 0.2), (cx + i * w * 0.22 + w * 0.12, y + bh * 0.85)],
                    lw * 1.4, pal.darken(MEAT["done"], 0.5), 0.75)
    elif state == "burnt":
        tc.line(ctx, [(cx - w * 0.3, y + bh * 0.45), (cx - w * 0.1, y + bh * 0.35), (cx + w * 0.05, y + bh * 0.55),
                      (cx + w * 0.28, y + bh * 0.42)], lw * 0.8, pal.hexrgb("#2A1A14"), 0.9)
        for ex, ey in ((-0.18, 0.65), (0.16, 0.7)):
            tc.dot(ctx, cx + ex * w, y + bh * ey, w * 0.035, pal.hexrgb("#C2521E"), 0.8)
    ctx.restore()


def smoke(ctx, x, y, s, lw):
    for i, (dx, dy, r) in enumerate(((0, 0, 0.12), (0.1, -0.16, 0.1), (-0.02, -0.3, 0.08))):
        c = sh.circle(x + dx * s, y + dy * s, r * s)
        paint.fill(ctx, c, pal.hexrgb("#B9B2AE"), 0.85)
        paint.stroke(ctx, c, lw * 0.6, pal.hexrgb("#7D7470"), 0.8)


def draw_meat(ctx, w, h, level=0, state="raw"):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 75) as f:
        L = f.lw(lw)
        steak = sh.smooth([(16, 30), (38, 14), (70, 12), (88, 28), (86, 50), (62, 62), (30, 62), (12, 48)])
        paint.shaded(ctx, steak, MEAT[state], L, shine="spot" if state != "burnt" else 0.1)
        if state == "raw":
            for pts in (((30, 34), (45, 30), (58, 38)), ((52, 50), (66, 44), (76, 46))):
                tc.line(ctx, list(pts), L * 1.1, pal.hexrgb("#FFE4E1"), 0.9)
        if level >= 1:  # a bone through it
            bone = sh.union(sh.rrect(56, 26, 26, 8, 4), sh.circle(82, 26, 5), sh.circle(82, 34, 5))
            paint.shaded(ctx, bone, pal.hexrgb("#FFF6E6") if state != "burnt" else pal.hexrgb("#8A7B6E"), L * 0.7)
        _state_marks(ctx, steak, state, L, 50, 38, 76)
        if level >= 2 and state != "burnt":  # a herb sprig
            for a in (-30, 10, 45):
                r = math.radians(a)
                leaf = sh.ellipse(30 + math.cos(r) * 8, 24 + math.sin(r) * 8, 7, 4)
                paint.shaded(ctx, leaf, pal.LEAF, L * 0.6, shine="spot")
        if state == "burnt":
            smoke(ctx, 70, 14, 60, L)


def draw_potato(ctx, w, h, level=0, state="raw"):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 75) as f:
        L = f.lw(lw)
        count = 1 + level if state != "raw" else 1
        if state == "raw" or level == 0:
            spud = sh.blob(50, 40, 34, 22, wobble=0.06, lobes=3, phase=0.4)
            paint.shaded(ctx, spud, POTATO[state], L, shine="spot" if state != "burnt" else 0.1)
            if state == "raw":
                for ex, ey in ((36, 34), (58, 30), (64, 48), (44, 50)):
                    tc.dot(ctx, ex, ey, 2.2, pal.darken(POTATO["raw"], 0.4))
            else:
                _state_marks(ctx, spud, state, L, 50, 40, 60)
        else:  # wedges, more of them at higher looks
            for i in range(count + 1):
                ox = 22 + i * (56 / max(1, count))
                wedge = sh.smooth([(ox - 13, 57), (ox + 13, 57), (ox + 11, 40), (ox + 3, 24), (ox - 7, 26), (ox - 13, 40)])
                paint.shaded(ctx, wedge, POTATO[state], L * 0.9, shine="spot" if state != "burnt" else 0.05)
                tc.line(ctx, [(ox - 9, 56), (ox + 11, 56)], L * 1.2, pal.darken(POTATO[state], 0.3), 0.7)
        if level >= 2 and state == "done":
            butter = sh.rrect(56, 20, 18, 12, 3)
            paint.shaded(ctx, butter, pal.BUTTER, L * 0.7, shine="spot")
        if state == "burnt":
            smoke(ctx, 70, 16, 60, L)


def draw_source(ctx, w, h, item="meat", level=0):
    """The crate a raw ingredient is tapped from, with the raw item on top."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        tc.crate(ctx, 10, 30, 80, 62, pal.WOOD_LIGHT, L, level)
        ctx.save()
        ctx.translate(12, 8)
        ctx.scale(0.76, 0.76)
        (draw_meat if item == "meat" else draw_potato)(ctx, 100, 75, level=level, state="raw")
        ctx.restore()


def draw_brocolli(ctx, w, h, level=0):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 80) as f:
        L = f.lw(lw)
        heads = [(50, 34, 18)] + ([(34, 40, 14)] if level >= 1 else []) + ([(66, 40, 14)] if level >= 2 else [])
        paint.floor_shadow(ctx, 50, 74, 30, 6)
        stem = sh.polygon([(42, 44), (58, 44), (56, 74), (44, 74)], 5)
        paint.shaded(ctx, stem, pal.hexrgb("#A8D98A"), L)
        for cx, cy, r in heads:
            b = sh.blob(cx, cy, r, r * 0.9, wobble=0.12, lobes=6)
            paint.shaded(ctx, b, pal.hexrgb("#4FAE48"), L, shine="spot")
            for dx, dy in ((-0.4, -0.2), (0.3, -0.35), (0.1, 0.25)):
                tc.dot(ctx, cx + dx * r, cy + dy * r, r * 0.14, pal.darken(pal.hexrgb("#4FAE48"), 0.3), 0.6)


def draw_carrot(ctx, w, h, level=0):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 80) as f:
        L = f.lw(lw)
        n = 1 + level
        for i in range(n):
            ox = 50 + (i - (n - 1) / 2) * 18
            ctx.save()
            ctx.translate(ox, 44)
            ctx.rotate(math.radians(-25 + i * 18))
            body = sh.polygon([(-12, -22), (12, -22), (2, 32), (-2, 32)], 6)
            paint.shaded(ctx, body, pal.hexrgb("#FF9138"), L)
            for y in (-8, 6):
                tc.line(ctx, [(-6, y), (2, y)], L * 0.6, pal.darken(pal.hexrgb("#FF9138"), 0.35))
            for a in (-25, 0, 25):
                leaf = sh.ellipse(math.sin(math.radians(a)) * 10, -30, 4, 10)
                paint.shaded(ctx, leaf, pal.LEAF, L * 0.7, shine="spot")
            ctx.restore()


def draw_bowl(ctx, w, h, level=0, deep=False):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 62) as f:
        tc.plate(ctx, 50, 30, 46, 24, level, f.lw(lw), deep=deep)


WATER = [pal.hexrgb("#9FD8F5"), pal.hexrgb("#FFE680"), pal.hexrgb("#FF9C5B")]


def draw_water(ctx, w, h, level=0):
    lw = tc.ink_width(w, h, 3, 2)
    with tc.Fit(ctx, w, h, 80, 100) as f:
        tc.glass(ctx, 14, 22, 52, 70, WATER[level], f.lw(lw), level,
                 fruit=(None, pal.hexrgb("#FFD84A"), pal.hexrgb("#FF8A3D"))[level],
                 straw=(None, pal.CORAL, pal.SKY)[level])


def draw_cookie(ctx, w, h, level=0):
    lw = tc.ink_width(w, h, 3, 2)
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 88, 34, 6)
        if level == 0:
            c = sh.blob(50, 50, 36, 34, wobble=0.05, lobes=7)
        elif level == 1:
            c = sh.heart(50, 52, 76)
        else:
            c = sh.star(50, 52, 42, 24)
        paint.shaded(ctx, c, pal.hexrgb("#E2A25A"), L, shine="spot")
        if level == 0:
            for cx, cy in ((36, 40), (58, 34), (62, 58), (40, 62), (50, 50)):
                tc.dot(ctx, cx, cy, 4, pal.hexrgb("#5E3A24"))
        else:
            icing = c.scaled(0.72)
            paint.fill(ctx, icing, pal.PINK if level == 1 else pal.hexrgb("#FFF2B8"))
            for i, (cx, cy) in enumerate(((42, 44), (56, 40), (52, 58), (44, 56), (60, 50))):
                paint.fill(ctx, sh.rrect(cx - 3, cy - 1.5, 6, 3, 1.5), (pal.SKY, pal.MINT, pal.CORAL)[i % 3])


def draw_pan(ctx, w, h, level=0):
    """The frying pan, from the front a little from above, its handle to the left."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 72) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 54, 62, 40, 8)
        handle = sh.rrect(0, 34, 30, 10, 5)
        paint.shaded(ctx, handle, pal.WOOD_DARK, L)
        pan = sh.ellipse(58, 40, 40, 22)
        paint.shaded(ctx, pan, pal.hexrgb("#5D6670"), L, shine="spot")
        inner = sh.ellipse(58, 37, 32, 15)
        paint.shaded(ctx, inner, pal.hexrgb("#3E454D"), lw=0, light=0.15, shade=0.1, shine="none")
        paint.stroke(ctx, inner, L * 0.5, tc.INK, 0.5)


def draw_pot(ctx, w, h, level=0):
    """The boiling pot for potatoes: a round pot with two handles and water inside."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 72) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 66, 40, 7)
        for x in (6, 82):
            paint.shaded(ctx, sh.rrect(x, 30, 12, 8, 4), pal.darken(pal.CORAL, 0.2), L * 0.8)
        pot = sh.rrect(14, 24, 72, 42, 14)
        paint.shaded(ctx, pot, pal.CORAL, L, shine="spot")
        top = sh.ellipse(50, 26, 36, 10)
        paint.shaded(ctx, top, pal.darken(pal.CORAL, 0.2), L * 0.8, shine="none")
        paint.fill(ctx, sh.ellipse(50, 27, 30, 7), pal.hexrgb("#BDE4F7"))


def draw_effect(ctx, w, h):
    """Steam puffs over a working pan."""
    lw = tc.ink_width(w, h, 2.5, 2)
    with tc.Fit(ctx, w, h, 100, 57) as f:
        for cx, cy, r in ((28, 34, 12), (50, 22, 15), (72, 32, 11)):
            c = sh.circle(cx, cy, r)
            paint.fill(ctx, c, pal.WHITE, 0.85)
            paint.stroke(ctx, c, f.lw(lw) * 0.6, pal.hexrgb("#C9C1BC"), 0.8)


def draw_oven(ctx, w, h, level=0):
    """The cookie oven (upgrade picture and the creator's look)."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 94, 42, 6)
        box = sh.rrect(8, 16, 84, 76, 14)
        paint.shaded(ctx, box, (pal.hexrgb("#F6E7D2"), pal.BUTTER, pal.hexrgb("#F58B2C"))[level], L)
        door = sh.rrect(18, 40, 64, 42, 10)
        paint.shaded(ctx, door, pal.hexrgb("#4B3A35"), L * 0.8, shine="spot")
        paint.glow(ctx, 50, 62, 26, pal.hexrgb("#FFB04A"), 0.7)
        for i in range(3):
            paint.shaded(ctx, sh.circle(28 + i * 22, 28, 5), pal.SILVER, L * 0.6)
        tc.level_star(ctx, 50, 10, 5, level, L)


def draw_dispenser(ctx, w, h, level=0, drink=None):
    """A drinks dispenser (the water creator's upgrade picture)."""
    lw = tc.ink_width(w, h)
    drink = drink or WATER[level]
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 94, 36, 6)
        tank = sh.rrect(22, 6, 56, 52, 16)
        paint.fill(ctx, tank, pal.lighten(pal.SKY, 0.7), 0.8)
        paint.shaded(ctx, sh.rrect(26, 20, 48, 34, 12), drink, lw=0, shine="none")
        paint.highlight(ctx, tank, "spot", 0.5)
        paint.stroke(ctx, tank, L)
        base = sh.rrect(16, 56, 68, 36, 10)
        paint.shaded(ctx, base, tc.LEVEL_TRIM[level] if level else pal.hexrgb("#E6DCD0"), L)
        paint.shaded(ctx, sh.rrect(44, 62, 12, 14, 4), pal.STEEL, L * 0.8)
        tc.level_star(ctx, 50, 84, 4, level, L)


def pictures():
    out = []
    upgrades = {}
    for lv in LEVELS:
        for kind, draw in (("meat", draw_meat), ("potato", draw_potato)):
            for state in ("raw", "done", "burnt"):
                out.append(tc.pic(f"cook_{kind}_{lv}_{state}", (64, 48), draw, level=lv, state=state))
            out.append(tc.pic(f"cook_{kind}_{lv}", (84, 84), draw_source, item=kind, level=lv))
            out.append(tc.pic(f"cook_{kind}_bowl_{lv}", (84, 52), draw_bowl, level=lv, deep=kind == "potato"))
            upgrades[f"upgrade_COOK_{kind}_{lv}"] = f"cook_{kind}_{lv}_done"
            upgrades[f"upgrade_COOK_{kind}Creator_{lv}"] = f"cook_{kind}_{lv}"
            upgrades[f"upgrade_COOK_{kind}_bowl_{lv}"] = f"cook_{kind}_bowl_{lv}"
        out.append(tc.pic(f"cook_brocolli_{lv}", (84, 84), draw_brocolli, level=lv))
        out.append(tc.pic(f"cook_carrot_{lv}", (84, 84), draw_carrot, level=lv))
        out.append(tc.pic(f"cook_water_{lv}", (48, 56), draw_water, level=lv))
        out.append(tc.pic(f"cook_cookie_{lv}", (48, 48), draw_cookie, level=lv))
        out.append(tc.pic(f"upgrade_COOK_oven_{lv}", (96, 96), draw_oven, level=lv))
        out.append(tc.pic(f"upgrade_COOK_waterCreator_{lv}", (96, 96), draw_dispenser, level=lv))
        out.append(tc.pic(f"upgrade_COOK_meat_bowl_place_{lv}", (96, 72), tc.draw_tray_level, level=lv))
        upgrades[f"upgrade_COOK_potato_bowl_place_{lv}"] = f"upgrade_COOK_meat_bowl_place_{lv}"
        for kind in ("brocolli", "carrot", "water", "cookie"):
            upgrades[f"upgrade_COOK_{kind}_{lv}"] = f"cook_{kind}_{lv}"
        upgrades[f"upgrade_COOK_cookie_place_{lv}"] = f"upgrade_COOK_meat_bowl_place_{lv}"
    out.append(tc.pic("cook_pan", (84, 60), draw_pan))
    out.append(tc.pic("cook_pot", (84, 60), draw_pot))
    out.append(tc.pic("cook_tray", (84, 64), tc.draw_tray))
    out.append(tc.pic("cook_cook_effect", (70, 40), draw_effect))
    return tc.alias_map(out, upgrades)
