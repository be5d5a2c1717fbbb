"""The garden party chapter: shrimp fried raw -> cooked -> burnt, a chicken roasted in the ovens with four
vegetables, the chopping board, plates, cakes and drinks, the order bubbles' pictures of them and the
upgrade screen's pictures.
"""
from __future__ import annotations

import math

from groups import tycoon_common as tc
from groups.tycoon_cook import draw_dispenser, draw_pan, smoke
from kit import paint
from kit import palette as pal
from kit import shapes as sh

LEVELS = range(3)
SHRIMP = {"raw": pal.hexrgb("#B9C7D6"), "cooked": pal.hexrgb("#FF8A5C"), "burnt": pal.hexrgb("#4A3128")}
ROAST = {"raw": pal.hexrgb("#F7D2B0"), "baked": pal.hexrgb("#D98A38"), "burnt": pal.hexrgb("#4A3128")}
VEG = [pal.hexrgb("#EBD39A"), pal.hexrgb("#FF9138"), pal.hexrgb("#F2F0E0"), pal.hexrgb("#55C04E")]  # potato, carrot, onion, pepper
SHRIMP_GARNISH = [pal.hexrgb("#FFD84A"), pal.hexrgb("#4FAE48")]  # lemon, herbs
CAKE = [pal.hexrgb("#FFB4CF"), pal.hexrgb("#8A5A3C"), pal.hexrgb("#FFF3D6")]
DRINK = [pal.hexrgb("#FFE680"), pal.hexrgb("#FF9CC4"), pal.hexrgb("#9BE3C0")]


def _shrimp(ctx, c, L, shine):
    """One curled shrimp around (0, 0): a plump C of shell, thick at the head and tapering to a fan tail,
    its segment lines, an eye and feelers."""
    a0, a1 = math.radians(190), math.radians(-40)
    steps = 10

    def at(t, rx, ry):
        ang = a0 + (a1 - a0) * t / steps
        return math.cos(ang) * rx, math.sin(ang) * ry

    outer = [at(t, 26, 21) for t in range(steps + 1)]
    inner = [at(t, 6 + t * 1.4, 4 + t * 1.1) for t in range(steps, -1, -1)]
    tx, ty = outer[-1]
    ix, iy = inner[0]
    mx, my = (tx + ix) / 2, (ty + iy) / 2
    for d in (-35, 35):
        ctx.save()
        ctx.translate(mx, my)
        ctx.rotate(math.radians(-60 + d))
        paint.shaded(ctx, sh.ellipse(0, -9, 5, 10), pal.darken(c, 0.12), L * 0.8, shine="none")
        ctx.restore()
    body = sh.smooth(outer + inner)
    paint.shaded(ctx, body, c, L, shine=shine)
    ctx.save()
    body(ctx)
    ctx.clip()
    for t in range(3, steps, 2):
        tc.line(ctx, [at(t, 4, 3), at(t, 30, 25)], L * 0.6, pal.darken(c, 0.3), 0.7)
    ctx.restore()
    hx, hy = outer[0]
    tc.dot(ctx, hx + 8, hy - 3, 2.2, tc.INK)
    for k in (0, 1):
        tc.curve(ctx, (hx + 2, hy - 2), (hx - 8, hy - 4 - k * 5), (hx - 10, hy - 12 - k * 3), (hx - 4, hy - 18 - k * 2),
                 L * 0.6, pal.darken(c, 0.35))


def draw_shrimp(ctx, w, h, level=0, state="raw"):
    lw = tc.ink_width(w, h)
    c = SHRIMP[state]
    with tc.Fit(ctx, w, h, 90, 60) as f:
        L = f.lw(lw)
        n = 1 + level
        for i in range(n):
            ctx.save()
            k = 0.82 - 0.14 * (n - 1)
            ctx.translate(47 + (i - (n - 1) / 2) * 46 * k, 36 - (i % 2) * 4)
            ctx.scale(k, k)
            _shrimp(ctx, c, L, "spot" if state != "burnt" else "none")
            ctx.restore()
        if state == "burnt":
            smoke(ctx, 66, 12, 50, L)


def draw_garnish(ctx, w, h, level=0, kind=0):
    lw = tc.ink_width(w, h, 2, 1.5)
    with tc.Fit(ctx, w, h, 22, 22) as f:
        L = f.lw(lw)
        if kind == 0:
            s = sh.polygon([(3, 17), (19, 17), (11, 5)], 3)
            paint.shaded(ctx, s, SHRIMP_GARNISH[0], L, shine="none")
            tc.dot(ctx, 11, 13, 3, pal.hexrgb("#FFF3A8"))
        else:
            for dx in (-4, 0, 4):
                leaf = sh.ellipse(11 + dx, 10 + abs(dx) * 0.5, 3, 6)
                paint.shaded(ctx, leaf, SHRIMP_GARNISH[1], L * 0.8, shine="none")
        if level:
            tc.sparkle(ctx, 18, 4, 1.5 + level, pal.BUTTER)


def draw_veg(ctx, w, h, kind=0, state="raw"):
    """The roast's four vegetables, browning as they bake."""
    lw = tc.ink_width(w, h, 2, 1.5)
    c = VEG[kind] if state == "raw" else (pal.mix(VEG[kind], ROAST["baked"], 0.35) if state == "baked"
                                          else ROAST["burnt"])
    with tc.Fit(ctx, w, h, 22, 22) as f:
        L = f.lw(lw)
        if kind == 0:
            s = sh.blob(11, 12, 8, 6, wobble=0.08, lobes=3)
        elif kind == 1:
            s = sh.circle(11, 12, 7)
        elif kind == 2:
            s = sh.smooth([(11, 3), (18, 12), (11, 19), (4, 12)])
        else:
            s = sh.rrect(4, 6, 14, 12, 5)
        paint.shaded(ctx, s, c, L, shine="spot" if state != "burnt" else "none")
        if kind == 1 and state != "burnt":
            paint.stroke(ctx, sh.circle(11, 12, 3.5), L * 0.6, pal.darken(c, 0.3))


def draw_chicken(ctx, w, h, state="raw"):
    lw = tc.ink_width(w, h)
    c = ROAST[state]
    with tc.Fit(ctx, w, h, 100, 66) as f:
        L = f.lw(lw)
        for side in (-1, 1):
            leg = sh.ellipse(50 + side * 30, 44, 14, 10)
            paint.shaded(ctx, leg, c, L, shine="none")
            bone = sh.union(sh.rrect(50 + side * 38 - 3, 44, 6, 14, 3), sh.circle(50 + side * 38, 58, 4))
            paint.shaded(ctx, bone, pal.hexrgb("#FFF6E6") if state != "burnt" else pal.hexrgb("#8A7B6E"), L * 0.7,
                         shine="none")
        body = sh.blob(50, 34, 32, 22, wobble=0.05, lobes=4)
        paint.shaded(ctx, body, c, L, shine="spot" if state != "burnt" else "none")
        if state == "baked":
            tc.curve(ctx, (34, 28), (44, 22), (56, 22), (66, 28), L * 0.8, pal.darken(c, 0.3), 0.7)
        if state == "burnt":
            smoke(ctx, 72, 12, 50, L)


def draw_board(ctx, w, h):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 120, 70) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 60, 64, 54, 5)
        board = sh.rrect(6, 14, 100, 50, 12)
        paint.shaded(ctx, board, pal.WOOD_LIGHT, L, shine="band")
        paint.shaded(ctx, sh.rrect(102, 30, 16, 16, 8), pal.WOOD_LIGHT, L, shine="none")
        tc.line(ctx, [(70, 10), (96, 30)], L * 2.4, pal.SILVER)
        tc.line(ctx, [(60, 4), (70, 10)], L * 3, pal.WOOD_DARK)


def draw_piece(ctx, w, h):
    lw = tc.ink_width(w, h, 2, 1.5)
    with tc.Fit(ctx, w, h, 22, 22) as f:
        s = sh.rrect(4, 5, 14, 12, 4)
        paint.shaded(ctx, s, pal.hexrgb("#55C04E"), f.lw(lw), shine="spot")


def draw_plate(ctx, w, h, level=0):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 70) as f:
        tc.plate(ctx, 50, 36, 46, 28, level, f.lw(lw))


def draw_oven(ctx, w, h):
    """The garden oven: a round-topped brick oven with its fire glowing."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 104, 104) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 52, 98, 46, 6)
        dome = sh.smooth([(8, 96), (8, 50), (28, 16), (52, 8), (76, 16), (96, 50), (96, 96)])
        paint.shaded(ctx, dome, pal.hexrgb("#E08A5B"), L, shine="spot")
        for y in (40, 62, 84):
            tc.line(ctx, [(14, y), (90, y)], L * 0.6, pal.darken(pal.hexrgb("#E08A5B"), 0.3), 0.6)
        mouth = sh.smooth([(24, 92), (24, 60), (52, 44), (80, 60), (80, 92)])
        paint.fill(ctx, mouth, pal.hexrgb("#3E2A22"))
        paint.glow(ctx, 52, 84, 26, pal.hexrgb("#FFB04A"), 0.8)
        paint.stroke(ctx, mouth, L)


def draw_oven_effect(ctx, w, h):
    with tc.Fit(ctx, w, h, 90, 30) as f:
        for i, x in enumerate((20, 45, 70)):
            tc.flame(ctx, x, 16, 9 - (i % 2) * 2, f.lw(1.5))


def draw_fry_effect(ctx, w, h):
    """Oil spatters over the frying pan."""
    with tc.Fit(ctx, w, h, 90, 40) as f:
        for x, y, r in ((16, 26, 3), (30, 12, 4), (48, 20, 3), (62, 8, 4), (76, 24, 3), (40, 32, 2)):
            paint.fill(ctx, sh.circle(x, y, r), pal.hexrgb("#FFE680"))
            paint.stroke(ctx, sh.circle(x, y, r), f.lw(1.2), pal.hexrgb("#E0A93A"))
        for x in (22, 56):
            tc.line(ctx, [(x, 36), (x + 6, 28)], f.lw(2), pal.WHITE, 0.9)


def draw_cake(ctx, w, h, level=0):
    lw = tc.ink_width(w, h, 2.5, 2)
    with tc.Fit(ctx, w, h, 40, 40) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 20, 36, 15, 2.5)
        slice_ = sh.polygon([(4, 34), (36, 34), (36, 16), (4, 22)], 3)
        paint.shaded(ctx, slice_, pal.hexrgb("#F7D59C"), L, shine="none")
        icing = sh.polygon([(4, 22), (36, 16), (36, 20), (4, 26)], 2)
        paint.fill(ctx, icing, CAKE[level])
        top = sh.polygon([(4, 22), (20, 8), (36, 16)], 3)
        paint.shaded(ctx, top, CAKE[level], L, shine="spot")
        tc.dot(ctx, 21, 8, 3.5, pal.hexrgb("#E8344B"))


def draw_gp_drink(ctx, w, h, level=0):
    lw = tc.ink_width(w, h, 2.5, 2)
    with tc.Fit(ctx, w, h, 80, 100) as f:
        tc.glass(ctx, 14, 22, 52, 70, DRINK[level], f.lw(lw), level, fruit=pal.hexrgb("#FFD84A") if level else None,
                 straw=(pal.CORAL, pal.SKY, pal.BUTTER)[level])


def draw_cake_stand(ctx, w, h):
    """The cake creator: a glass dome over a cake."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 110, 80) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 55, 76, 40, 4)
        paint.shaded(ctx, sh.rrect(20, 62, 70, 10, 5), pal.WHITE, L, shine="none")
        tc.line(ctx, [(55, 72), (55, 78)], L * 3, tc.INK)
        ctx.save()
        ctx.translate(30, 18)
        ctx.scale(1.25, 1.1)
        draw_cake(ctx, 40, 40, 0)
        ctx.restore()
        dome = sh.smooth([(22, 64), (26, 24), (55, 8), (84, 24), (88, 64)])
        paint.fill(ctx, dome, pal.lighten(pal.SKY, 0.7), 0.35)
        paint.highlight(ctx, dome, "spot", 0.6)
        paint.stroke(ctx, dome, L)


def draw_drink_stand(ctx, w, h):
    draw_dispenser(ctx, w, h, 1, drink=DRINK[0])


def draw_source_basket(ctx, w, h, kind="shrimp", level=0):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        tc.crate(ctx, 10, 48, 80, 44, pal.lighten(pal.SKY, 0.35) if kind == "shrimp" else pal.WOOD_LIGHT, L, level)
        ctx.save()
        if kind == "shrimp":
            ctx.translate(14, 14)
            ctx.scale(0.8, 0.8)
            draw_shrimp(ctx, 90, 60, level=level, state="raw")
        else:
            ctx.translate(16, 10)
            ctx.scale(0.68, 0.68)
            draw_chicken(ctx, 100, 66, "raw")
        ctx.restore()


def draw_veg_source(ctx, w, h, kind=0):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 64, 64) as f:
        L = f.lw(lw)
        bowl = sh.smooth([(4, 30), (60, 30), (52, 54), (32, 60), (12, 54)])
        for i, (x, y) in enumerate(((14, 16), (30, 12), (44, 18), (22, 24), (38, 24))):
            ctx.save()
            ctx.translate(x - 6, y - 6)
            ctx.scale(0.75, 0.75)
            draw_veg(ctx, 22, 22, kind, "raw")
            ctx.restore()
        paint.shaded(ctx, bowl, pal.CHAPTER["GardenPartyGame"], L, shine="spot")


def pictures():
    out = []
    up = {}
    for lv in LEVELS:
        for state in ("raw", "cooked", "burnt"):
            out.append(tc.pic(f"gp_shrimp{lv}_{state}", (60, 40), draw_shrimp, level=lv, state=state))
        out.append(tc.pic(f"gp_shrimp_source_{lv}", (80, 80), draw_source_basket, kind="shrimp", level=lv))
        out.append(tc.pic(f"gp_cake_{lv}", (40, 40), draw_cake, level=lv))
        out.append(tc.pic(f"gp_drink_{lv}", (40, 48), draw_gp_drink, level=lv))
        for n in (1, 2):
            out.append(tc.pic(f"gp_plate_garnish{n}_{lv}", (22, 22), draw_garnish, level=lv, kind=n - 1))
            out.append(tc.pic(f"gp_garnish{n}_source_{lv}", (70, 70), tc.draw_source_of, module="tycoon_gardenparty",
                              item="garnish", level=lv, kind=n - 1, item_w=22, item_h=22))
            up[f"gp_order_shrimp_garnish{n}_{lv}"] = f"gp_plate_garnish{n}_{lv}"
        up.update({f"gp_plate_shrimp_{lv}": f"gp_shrimp{lv}_cooked", f"gp_order_shrimp_{lv}": f"gp_shrimp{lv}_cooked",
                   f"gp_order_cake_{lv}": f"gp_cake_{lv}", f"gp_order_drink_{lv}": f"gp_drink_{lv}",
                   f"upgrade_GARDENPARTY_shrimpCreator_{lv}": f"gp_shrimp_source_{lv}",
                   f"upgrade_GARDENPARTY_chickenCreator_{lv}": "gp_chicken_source",
                   f"upgrade_GARDENPARTY_drinkCreator_{lv}": "gp_drink_creator",
                   f"upgrade_GARDENPARTY_shrimp_bowl_place_{lv}": "gp_shrimp_plate"})
    for state in ("raw", "baked", "burnt"):
        out.append(tc.pic(f"gp_oven_chicken_{state}", (70, 46), draw_chicken, state=state))
        for n in (1, 2, 3, 4):
            out.append(tc.pic(f"gp_oven_garnish{n}_{state}", (22, 22), draw_veg, kind=n - 1, state=state))
    for n in (1, 2, 3, 4):
        out.append(tc.pic(f"gp_chicken_garnish{n}_source", (64, 64), draw_veg_source, kind=n - 1))
        up[f"gp_plate_chicken_garnish{n}"] = f"gp_oven_garnish{n}_baked"
        up[f"gp_order_chicken_garnish{n}"] = f"gp_oven_garnish{n}_baked"
    for lv in range(5):
        look = min(lv, 2)
        up.update({f"upgrade_GARDENPARTY_cake_{lv}": f"gp_cake_{look}",
                   f"upgrade_GARDENPARTY_cakeCreator_{lv}": "gp_cake_creator",
                   f"upgrade_GARDENPARTY_chickenDish_{lv}": "gp_chicken_plate",
                   f"upgrade_GARDENPARTY_chicken_{lv}": "gp_oven_chicken_baked",
                   f"upgrade_GARDENPARTY_drink_{lv}": f"gp_drink_{look}",
                   f"upgrade_GARDENPARTY_shrimp_{lv}": f"gp_shrimp{look}_cooked"})
        for n in (1, 2):
            up[f"upgrade_GARDENPARTY_garnish{n}_{lv}"] = f"gp_garnish{n}_source_{look}"
    up.update({"gp_plate_chicken": "gp_oven_chicken_baked", "gp_order_chicken": "gp_oven_chicken_baked",
               "gp_order_cake": "gp_cake_0", "gp_order_drink": "gp_drink_0", "gp_order_shrimp": "gp_shrimp0_cooked",
               "gp_order_shrimp_garnish1": "gp_plate_garnish1_0", "gp_order_shrimp_garnish2": "gp_plate_garnish2_0"})
    out += [
        tc.pic("gp_chicken_source", (80, 80), draw_source_basket, kind="chicken"),
        tc.pic("gp_frypan", (100, 80), draw_pan),
        tc.pic("gp_pan_block", (100, 90), tc.draw_block),
        tc.pic("gp_fry_effect", (90, 40), draw_fry_effect),
        tc.pic("gp_shrimp_plate", (84, 64), draw_plate),
        tc.pic("gp_chicken_plate", (120, 84), draw_plate, level=2),
        tc.pic("gp_plate_block", (120, 84), tc.draw_block),
        tc.pic("gp_oven", (104, 104), draw_oven),
        tc.pic("gp_oven_block", (104, 104), tc.draw_block),
        tc.pic("gp_oven_effect", (90, 30), draw_oven_effect),
        tc.pic("gp_board", (120, 70), draw_board),
        tc.pic("gp_board_piece", (22, 22), draw_piece),
        tc.pic("gp_cake_creator", (110, 80), draw_cake_stand),
        tc.pic("gp_drink_creator", (110, 80), draw_drink_stand),
    ]
    return tc.alias_map(out, up)
