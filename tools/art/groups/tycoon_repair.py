"""The repair chapter: planks broken -> being worked -> mended on the benches, the baskets an order is
packed in, nails, screws, rope, the paint pots in six colours and the paint mixer, and the upgrade
screen's pictures of them at their levels.
"""
from __future__ import annotations

import math

from groups import tycoon_common as tc
from kit import paint
from kit import palette as pal
from kit import shapes as sh

LEVELS = range(3)
WOOD = [pal.hexrgb("#E3B57A"), pal.hexrgb("#C7864A"), pal.hexrgb("#A65A3A")]  # pine, oak, cherry
PAINT = {"red": pal.hexrgb("#F0524A"), "yellow": pal.hexrgb("#FFD23C"), "blue": pal.hexrgb("#3F8FE0"),
         "orange": pal.hexrgb("#FF9530"), "green": pal.hexrgb("#55C04E"), "purple": pal.hexrgb("#9C63D6")}
ROPE = [pal.hexrgb("#D9B98A"), pal.hexrgb("#E87A5A"), pal.hexrgb("#5FA8D8")]


def _plank(ctx, x, y, w, h, colour, L):
    p = sh.rrect(x, y, w, h, h * 0.3)
    paint.shaded(ctx, p, colour, L, shine="band")
    for i in (0.3, 0.62):
        tc.curve(ctx, (x + w * 0.08, y + h * i), (x + w * 0.35, y + h * (i - 0.12)), (x + w * 0.6, y + h * (i + 0.1)),
                 (x + w * 0.92, y + h * i), L * 0.5, pal.darken(colour, 0.35), 0.6)
    return p


def draw_wood(ctx, w, h, level=0, state="broken"):
    lw = tc.ink_width(w, h)
    c = WOOD[level]
    with tc.Fit(ctx, w, h, 100, 56) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 50, 44, 5)
        if state == "broken":
            for side, rot in ((-1, -10), (1, 12)):
                ctx.save()
                ctx.translate(50 + side * 22, 30)
                ctx.rotate(math.radians(rot))
                half = sh.polygon([(-24, -9), (20, -9), (26 * side if side > 0 else 20, 0), (20, 9), (-24, 9)], 3) \
                    if side > 0 else sh.polygon([(-20, -9), (24, -9), (18, 0), (24, 9), (-20, 9)], 3)
                paint.shaded(ctx, half, pal.darken(c, 0.1), L, shine="none")
                ctx.restore()
            tc.line(ctx, [(46, 14), (52, 22), (48, 28)], L * 0.8, tc.INK, 0.7)
        else:
            _plank(ctx, 6, 18, 88, 22, c, L)
            if state == "work":
                for x in (30, 70):
                    paint.shaded(ctx, sh.rrect(x - 3, 8, 6, 14, 2), pal.SILVER, L * 0.6, shine="none")
                    paint.shaded(ctx, sh.ellipse(x, 8, 6, 3), pal.SILVER, L * 0.6, shine="none")
                for a in (-30, 0, 30):
                    r = math.radians(a - 90)
                    tc.line(ctx, [(50 + math.cos(r) * 8, 16 + math.sin(r) * 8),
                                  (50 + math.cos(r) * 14, 16 + math.sin(r) * 14)], L * 0.8, pal.BUTTER)
            else:
                paint.highlight(ctx, sh.rrect(6, 18, 88, 22, 7), "band", 0.7)
                tc.sparkle(ctx, 84, 12, 8, pal.WHITE)
                tc.sparkle(ctx, 16, 46, 5, pal.BUTTER)


def draw_wood_box(ctx, w, h, level=0):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 80) as f:
        L = f.lw(lw)
        for i, dy in enumerate((0, 10)):
            ctx.save()
            ctx.translate(0, -dy)
            _plank(ctx, 14 + i * 6, 18 - i * 4, 70, 14, WOOD[level], L)
            ctx.restore()
        tc.crate(ctx, 8, 22, 84, 54, pal.WOOD, L, level)


def draw_bench(ctx, w, h):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 110, 60) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 55, 56, 50, 4)
        for x in (14, 88):
            paint.shaded(ctx, sh.rrect(x, 24, 8, 32, 3), pal.WOOD_DARK, L, shine="none")
        top = sh.rrect(4, 14, 102, 16, 6)
        paint.shaded(ctx, top, pal.hexrgb("#8FA3B5"), L, shine="band")
        paint.shaded(ctx, sh.rrect(90, 6, 14, 12, 3), pal.STEEL, L * 0.8, shine="none")


def draw_sawdust(ctx, w, h):
    with tc.Fit(ctx, w, h, 80, 30) as f:
        for i, (x, y, r) in enumerate(((14, 20, 4), (26, 12, 3), (40, 18, 5), (54, 10, 3), (66, 20, 4), (34, 26, 2),
                                       (60, 26, 2.5))):
            paint.fill(ctx, sh.circle(x, y, r), pal.hexrgb("#F1D29A"), 0.9)
            paint.stroke(ctx, sh.circle(x, y, r), f.lw(1.2), pal.WOOD, 0.8)


def draw_basket(ctx, w, h, level=0, order=False):
    lw = tc.ink_width(w, h)
    c = (pal.hexrgb("#D8A75E"), pal.hexrgb("#E67C5B"), pal.hexrgb("#6EA9D8"))[level]
    with tc.Fit(ctx, w, h, 90, 70) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 45, 64, 38, 5)
        tc.curve(ctx, (16, 34), (18, 0), (72, 0), (74, 34), L * 2.6, tc.INK)
        tc.curve(ctx, (16, 34), (18, 0), (72, 0), (74, 34), L * 1.2, pal.darken(c, 0.1))
        b = sh.polygon([(6, 30), (84, 30), (74, 64), (16, 64)], 8)
        paint.shaded(ctx, b, c, L, shine="band")
        ctx.save()
        b(ctx)
        ctx.clip()
        for i in range(8):
            tc.line(ctx, [(8 + i * 11, 30), (12 + i * 10, 64)], L * 0.6, pal.darken(c, 0.3), 0.6)
        tc.line(ctx, [(0, 46), (90, 46)], L * 0.6, pal.darken(c, 0.3), 0.6)
        ctx.restore()


def draw_board(ctx, w, h, level=0):
    lw = tc.ink_width(w, h, 3, 2)
    with tc.Fit(ctx, w, h, 76, 26) as f:
        _plank(ctx, 3, 4, 70, 18, WOOD[level], f.lw(lw))


def draw_nail(ctx, w, h, level=0, screw=False):
    lw = tc.ink_width(w, h, 2, 1.5)
    metal = (pal.SILVER, pal.GOLD, pal.hexrgb("#9FD6F2"))[level]
    with tc.Fit(ctx, w, h, 24, 24) as f:
        L = f.lw(lw)
        ctx.save()
        ctx.translate(12, 12)
        ctx.rotate(math.radians(-35))
        shaft = sh.polygon([(-2.2, -6), (2.2, -6), (1.2, 9), (0, 11), (-1.2, 9)], 0.8)
        paint.shaded(ctx, shaft, metal, L, shine="none")
        if screw:
            for y in (-2, 2, 6):
                tc.line(ctx, [(-2, y), (2, y - 1.5)], L * 0.8, pal.darken(metal, 0.4))
        head = sh.ellipse(0, -7, 6, 2.8) if not screw else sh.circle(0, -7.5, 4.5)
        paint.shaded(ctx, head, metal, L, shine="none")
        if screw:
            tc.line(ctx, [(-2.6, -7.5), (2.6, -7.5)], L, pal.darken(metal, 0.5))
        ctx.restore()


def draw_small_box(ctx, w, h, level=0, screw=False):
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 70, 60) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 35, 56, 30, 4)
        box = sh.rrect(6, 22, 58, 34, 8)
        paint.shaded(ctx, box, (pal.hexrgb("#F2C14E"), pal.hexrgb("#7F95AA"), pal.hexrgb("#E67C5B"))[level], L)
        for i, (x, y) in enumerate(((18, 20), (30, 16), (42, 20), (52, 17))):
            ctx.save()
            ctx.translate(x - 8, y - 12)
            ctx.scale(0.7, 0.7)
            draw_nail(ctx, 24, 24, level, screw)
            ctx.restore()
        label = sh.rrect(20, 32, 30, 14, 4)
        paint.fill(ctx, label, pal.CREAM)
        ctx.save()
        ctx.translate(26, 30)
        ctx.scale(0.75, 0.75)
        draw_nail(ctx, 24, 24, level, screw)
        ctx.restore()


def draw_rope(ctx, w, h, level=0):
    lw = tc.ink_width(w, h)
    c = ROPE[level]
    with tc.Fit(ctx, w, h, 56, 56) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 28, 50, 22, 4)
        coil = sh.ellipse(28, 30, 22, 18)
        paint.shaded(ctx, coil, c, L, shine="spot")
        for r in (14, 8):
            paint.stroke(ctx, sh.ellipse(28, 30, r * 1.2, r), L * 0.7, pal.darken(c, 0.35))
        paint.fill(ctx, sh.ellipse(28, 30, 4, 3), pal.darken(c, 0.5))
        tc.curve(ctx, (46, 38), (52, 44), (50, 50), (42, 52), L * 3, tc.INK)
        tc.curve(ctx, (46, 38), (52, 44), (50, 50), (42, 52), L * 1.5, c)


def draw_paint(ctx, w, h, level=0, colour="red"):
    """A paint pot: a tin at the first look, a bucket, then a glossy jar; the colour spills over the rim."""
    lw = tc.ink_width(w, h)
    c = PAINT[colour]
    with tc.Fit(ctx, w, h, 60, 60) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 30, 56, 22, 3.5)
        metal = (pal.SILVER, pal.hexrgb("#F6E7D2"), pal.hexrgb("#FFE7A8"))[level]
        if level == 1:
            tc.curve(ctx, (12, 24), (14, 2), (46, 2), (48, 24), L * 1.2, tc.INK)
        can = sh.rrect(10, 20, 40, 36, 8) if level != 1 else sh.polygon([(8, 20), (52, 20), (46, 56), (14, 56)], 6)
        paint.shaded(ctx, can, metal, L, shine="band")
        band = sh.rrect(10, 32, 40, 14, 3)
        ctx.save()
        can(ctx)
        ctx.clip()
        paint.fill(ctx, band, c)
        ctx.restore()
        top = sh.ellipse(30, 20, 21, 6)
        paint.shaded(ctx, top, c, L, shine="spot")
        drip = sh.smooth([(20, 22), (24, 22), (24, 32), (22, 34), (20, 32)])
        paint.fill(ctx, drip, c)
        paint.stroke(ctx, drip, L * 0.6)


def draw_mixer(ctx, w, h, colour=None, level=0):
    """The paint mixer: a machine with a glass bowl whose paint shows the colour being mixed."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 130, 110) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 65, 104, 54, 6)
        base = sh.rrect(16, 70, 98, 34, 12)
        paint.shaded(ctx, base, pal.CHAPTER["FixGame"], L)
        arm = sh.rrect(88, 10, 20, 66, 8)
        paint.shaded(ctx, arm, pal.lighten(pal.CHAPTER["FixGame"], 0.2), L)
        head = sh.rrect(50, 6, 58, 20, 8)
        paint.shaded(ctx, head, pal.lighten(pal.CHAPTER["FixGame"], 0.2), L)
        tc.line(ctx, [(64, 26), (64, 50)], L * 1.6, pal.STEEL)
        bowl = sh.smooth([(30, 40), (98, 40), (90, 66), (64, 76), (38, 66)])
        paint.fill(ctx, bowl, pal.lighten(pal.SKY, 0.7), 0.8)
        if colour:
            paint.shaded(ctx, sh.smooth([(34, 50), (94, 50), (88, 66), (64, 74), (40, 66)]), PAINT[colour], 0,
                         shine="none")
            tc.curve(ctx, (48, 56), (58, 52), (70, 62), (82, 56), L, pal.lighten(PAINT[colour], 0.5))
        paint.highlight(ctx, bowl, "spot", 0.6)
        paint.stroke(ctx, bowl, L)
        for i in range(3):
            tc.dot(ctx, 34 + i * 14, 88, 4, (pal.hexrgb("#F0524A"), pal.hexrgb("#FFD23C"), pal.hexrgb("#3F8FE0"))[i])
        tc.level_star(ctx, 96, 88, 5, level, L)


def draw_mix_guide(ctx, w, h):
    """The mixing guide card: red + yellow = orange, yellow + blue = green, red + blue = purple."""
    lw = tc.ink_width(w, h, 3, 2)
    with tc.Fit(ctx, w, h, 150, 110) as f:
        L = f.lw(lw)
        card = sh.rrect(3, 3, 144, 104, 14)
        paint.shaded(ctx, card, pal.CREAM, L, shine="none")
        rows = (("red", "yellow", "orange"), ("yellow", "blue", "green"), ("red", "blue", "purple"))
        for i, (a, b, c) in enumerate(rows):
            y = 22 + i * 33
            for j, col in enumerate((a, b, c)):
                x = 26 + j * 48
                paint.shaded(ctx, sh.circle(x, y, 12), PAINT[col], L * 0.8, shine="spot")
            tc.line(ctx, [(44, y), (56, y)], L, tc.INK)
            tc.line(ctx, [(50, y - 6), (50, y + 6)], L, tc.INK)
            tc.line(ctx, [(92, y - 3), (104, y - 3)], L, tc.INK)
            tc.line(ctx, [(92, y + 3), (104, y + 3)], L, tc.INK)


def draw_rope_maker(ctx, w, h, level=0):
    """The rope creator: a spool on a stand winding rope."""
    lw = tc.ink_width(w, h)
    with tc.Fit(ctx, w, h, 100, 100) as f:
        L = f.lw(lw)
        paint.floor_shadow(ctx, 50, 94, 40, 5)
        stand = sh.rrect(14, 70, 72, 22, 8)
        paint.shaded(ctx, stand, pal.WOOD, L)
        for x in (22, 70):
            paint.shaded(ctx, sh.rrect(x, 24, 8, 50, 3), pal.WOOD_DARK, L, shine="none")
        spool = sh.rrect(26, 30, 48, 36, 8)
        paint.shaded(ctx, spool, ROPE[level], L, shine="spot")
        for i in range(5):
            tc.line(ctx, [(30, 36 + i * 6), (70, 34 + i * 6)], L * 0.6, pal.darken(ROPE[level], 0.35))
        tc.level_star(ctx, 50, 82, 4, level, L)


def pictures():
    out = []
    up = {}
    for lv in LEVELS:
        for state in ("broken", "work", "done"):
            out.append(tc.pic(f"repair_wood{lv}_{state}", (90, 50), draw_wood, level=lv, state=state))
        out.append(tc.pic(f"repair_wood_box{lv}", (100, 80), draw_wood_box, level=lv))
        out.append(tc.pic(f"repair_board{lv}", (76, 26), draw_board, level=lv))
        out.append(tc.pic(f"repair_nail{lv}", (24, 24), draw_nail, level=lv))
        out.append(tc.pic(f"repair_screw{lv}", (24, 24), draw_nail, level=lv, screw=True))
        out.append(tc.pic(f"repair_nail_box{lv}", (70, 60), draw_small_box, level=lv))
        out.append(tc.pic(f"repair_screw_box{lv}", (70, 60), draw_small_box, level=lv, screw=True))
        out.append(tc.pic(f"repair_rope{lv}", (56, 56), draw_rope, level=lv))
        for colour in PAINT:
            out.append(tc.pic(f"repair_paint{lv}_{colour}", (60, 60), draw_paint, level=lv, colour=colour))
        for colour in ("red", "yellow", "blue"):
            up[f"repair_paint_can{lv}_{colour}"] = f"repair_paint{lv}_{colour}"
        out.append(tc.pic(f"upgrade_REPAIR_basket_{lv}", (90, 70), draw_basket, level=lv))
        out.append(tc.pic(f"upgrade_REPAIR_mixer_{lv}", (130, 110), draw_mixer, colour="orange", level=lv))
        out.append(tc.pic(f"upgrade_REPAIR_ropeCreator_{lv}", (96, 96), draw_rope_maker, level=lv))
        up.update({f"upgrade_REPAIR_wood_{lv}": f"repair_wood{lv}_done",
                   f"upgrade_REPAIR_woodCreator_{lv}": f"repair_wood_box{lv}",
                   f"upgrade_REPAIR_nail_{lv}": f"repair_nail_box{lv}",
                   f"upgrade_REPAIR_screw_{lv}": f"repair_screw_box{lv}",
                   f"upgrade_REPAIR_rope_{lv}": f"repair_rope{lv}",
                   f"upgrade_REPAIR_paint_{lv}": f"repair_paint{lv}_orange"})
    for colour in PAINT:
        out.append(tc.pic(f"repair_mixer_{colour}", (130, 110), draw_mixer, colour=colour))
    out += [
        tc.pic("repair_bench", (110, 60), draw_bench),
        tc.pic("repair_bench_block", (100, 70), tc.draw_block),
        tc.pic("repair_bench_sawdust", (80, 30), draw_sawdust),
        tc.pic("repair_basket", (90, 70), draw_basket),
        tc.pic("repair_basket_block", (90, 70), tc.draw_block),
        tc.pic("repair_order_basket", (64, 48), draw_basket),
        tc.pic("repair_mix_guide", (150, 110), draw_mix_guide),
    ]
    up.update({"repair_board": "repair_board0", "repair_nail": "repair_nail0", "repair_screw": "repair_screw0",
               "repair_rope": "repair_rope0", "repair_paint": "repair_paint0_red"})
    return tc.alias_map(out, up)
