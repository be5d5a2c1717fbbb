"""The house's furniture pieces, each one drawing in a 100 x 100 design box seen from the front and a
little from above (the house camera's three-quarter view: a top face, then the front), standing on the
floor near the box's bottom. Every drawing takes the skin's style (house_style.STYLES)."""
from __future__ import annotations

import math

from groups import house_style as hs
from kit import paint
from kit import palette as pal
from kit import shapes as sh

FLOOR = 92


def _shadow(ctx, cx, rx, ry=6):
    paint.floor_shadow(ctx, cx, FLOOR - 2, rx, ry)


def _top_and_front(ctx, x, y, w, h, depth, st, L, colour=None, patterned=False, r=6):
    """A box in three-quarter view: the lit top face (depth px tall) above its front."""
    colour = st["main"] if colour is None else colour
    front = hs.box(x, y + depth, w, h - depth, r, st)
    top = hs.box(x + 2, y, w - 4, depth * 2, r, st)
    hs.body(ctx, top, pal.lighten(colour, 0.25), L, shine="none")
    hs.body(ctx, front, colour, L, st, patterned)
    return front


def sofa(ctx, st, L):
    _shadow(ctx, 50, 46)
    back = hs.box(12, 26, 76, 38, 14, st)
    hs.body(ctx, back, st["main"], L, st, True)
    seat = hs.box(14, 54, 72, 22, 10, st)
    hs.body(ctx, seat, st["second"], L, st, True)
    for x in (6, 78):
        arm = hs.box(x, 44, 16, 36, 8, st)
        hs.body(ctx, arm, st["main"], L)
    for x in (18, 76):
        hs.body(ctx, hs.box(x, 78, 7, 12, 2, st), st["trim"], L * 0.8)
    hs.inner_line(ctx, [(50, 58), (50, 74)], L * 0.6)


def carpet(ctx, st, L):
    rug = sh.ellipse(50, 70, 46, 20)
    hs.body(ctx, rug, st["second"], L, st, True, shine="none")
    paint.stroke(ctx, sh.ellipse(50, 70, 36, 14), L * 0.7, st["main"])
    paint.fill(ctx, sh.ellipse(50, 70, 16, 6), st["main"], 0.8)


def cushion(ctx, st, L, round_=False, soft=False):
    _shadow(ctx, 50, 34)
    if round_:
        c = sh.ellipse(50, 66, 34, 20)
    elif soft:
        c = sh.blob(50, 62, 36, 26, wobble=0.07, lobes=4)
    else:
        c = hs.box(16, 44, 68, 40, 16, st)
    hs.body(ctx, c, st["second"] if not soft else st["main"], L, st, True)
    cx, cy = c.centre
    paint.fill(ctx, sh.circle(cx, cy, 4), st["trim"])
    paint.stroke(ctx, sh.circle(cx, cy, 4), L * 0.6)
    if not round_ and not soft:
        for tx, ty in ((18, 46), (82, 46), (18, 82), (82, 82)):
            paint.fill(ctx, sh.circle(tx, ty, 3.2), st["trim"])


def toy(ctx, st, L):
    _shadow(ctx, 50, 26)
    ball = sh.circle(50, 62, 26)
    hs.body(ctx, ball, st["main"], L, st, True, shine="spot")
    ctx.save()
    ball(ctx)
    ctx.clip()
    paint.set_colour(ctx, st["second"])
    ctx.rectangle(20, 56, 60, 10)
    ctx.fill()
    ctx.restore()
    paint.stroke(ctx, ball, L)
    # A bell on a ribbon.
    bell = sh.circle(50, 33, 6)
    hs.body(ctx, bell, st["trim"], L * 0.8, shine="spot")


def sink(ctx, st, L):
    _shadow(ctx, 50, 44)
    _top_and_front(ctx, 8, 40, 84, 50, 12, st, L)
    paint.fill(ctx, sh.ellipse(50, 47, 22, 5), pal.darken(pal.SILVER, 0.15))
    paint.stroke(ctx, sh.ellipse(50, 47, 22, 5), L * 0.7)
    for x in (14, 52):
        door = hs.box(x, 60, 34, 26, 4, st)
        hs.body(ctx, door, st["second"], L * 0.8, st, True)
        paint.fill(ctx, sh.circle(x + (28 if x < 50 else 6), 72, 2.6), st["trim"])
    # The tap.
    hs.inner_line(ctx, [(50, 40), (50, 28), (60, 28), (60, 34)], L * 2.2, pal.INK, 1)
    hs.inner_line(ctx, [(50, 40), (50, 28), (60, 28), (60, 34)], L * 1.1, pal.SILVER, 1)


def cabinet(ctx, st, L, tall=False):
    _shadow(ctx, 50, 38)
    top = 14 if tall else 34
    _top_and_front(ctx, 14, top, 72, FLOOR - top - 4, 8, st, L)
    shelves = 3 if tall else 2
    span = (FLOOR - top - 20) / shelves
    for i in range(shelves):
        y = top + 12 + i * span
        pane = hs.box(20, y, 60, span - 4, 4, st)
        hs.body(ctx, pane, st["second"], L * 0.8, st, True, shine="band")
        if tall:
            # Things on the shelves.
            paint.fill(ctx, sh.rrect(26, y + span - 14, 8, 10, 2), st["trim"])
            paint.fill(ctx, sh.circle(46, y + span - 10, 5), pal.lighten(st["main"], 0.3))
        paint.fill(ctx, sh.circle(50, y + span / 2, 2.4), st["trim"])
    for x in (18, 76):
        hs.body(ctx, hs.box(x, FLOOR - 8, 6, 6, 2, st), st["trim"], L * 0.6)


def refrigerator(ctx, st, L):
    _shadow(ctx, 50, 30)
    _top_and_front(ctx, 22, 6, 56, 84, 8, st, L, colour=st["second"])
    hs.body(ctx, hs.box(24, 16, 52, 28, 6, st), st["second"], L * 0.8, st, True)
    hs.body(ctx, hs.box(24, 46, 52, 42, 6, st), st["second"], L * 0.8, st, True)
    for y in (24, 54):
        paint.fill(ctx, sh.rrect(66, y, 5, 14, 2.5), st["main"])
        paint.stroke(ctx, sh.rrect(66, y, 5, 14, 2.5), L * 0.5)
    # A magnet note.
    paint.fill(ctx, sh.rrect(32, 52, 14, 12, 2), pal.BUTTER)
    paint.fill(ctx, sh.circle(39, 53, 2), st["trim"])


def table(ctx, st, L):
    _shadow(ctx, 50, 44)
    for x in (16, 78):
        hs.body(ctx, hs.box(x, 52, 7, 38, 3, st), pal.darken(st["main"], 0.1), L * 0.8)
    top = sh.ellipse(50, 46, 44, 14)
    hs.body(ctx, sh.ellipse(50, 50, 44, 14), pal.darken(st["main"], 0.15), L, shine="none")
    hs.body(ctx, top, st["main"], L, shine="none")
    cloth = sh.ellipse(50, 45, 30, 9)
    hs.body(ctx, cloth, st["second"], L * 0.7, st, True, shine="none")
    # A vase with a flower.
    hs.body(ctx, hs.box(45, 30, 10, 14, 4, st), st["trim"], L * 0.7)
    paint.fill(ctx, sh.circle(50, 26, 5), pal.CORAL)
    paint.stroke(ctx, sh.circle(50, 26, 5), L * 0.6)


def mailbox(ctx, st, L):
    _shadow(ctx, 50, 20)
    hs.body(ctx, hs.box(45, 50, 10, 42, 3, st), st["trim"], L)
    box_ = hs.box(22, 22, 56, 34, 16, st)
    hs.body(ctx, box_, st["main"], L, st, True)
    paint.fill(ctx, sh.rrect(30, 40, 30, 5, 2.5), pal.darken(st["main"], 0.4))
    # The flag.
    hs.inner_line(ctx, [(74, 44), (84, 44), (84, 18)], L * 1.3, pal.INK, 1)
    flag = sh.rrect(78, 16, 14, 10, 2)
    hs.body(ctx, flag, pal.CORAL, L * 0.7, shine="none")
    paint.fill(ctx, sh.rrect(36, 30, 20, 6, 3), pal.CREAM)


def garden(ctx, st, L, hedge=False):
    _shadow(ctx, 50, 46)
    bed = hs.box(6, 64, 88, 26, 10, st)
    hs.body(ctx, bed, st["main"], L, st, True)
    soil = sh.ellipse(50, 66, 40, 6)
    paint.fill(ctx, soil, pal.hexrgb("#7A5236"))
    if hedge:
        for i, x in enumerate((24, 50, 76)):
            b = sh.blob(x, 46 - (6 if i == 1 else 0), 18, 20, wobble=0.1, lobes=6, phase=i)
            hs.body(ctx, b, pal.LEAF if st["name"] != "Sketch" else st["second"], L, shine="spot")
            for k in range(3):
                paint.fill(ctx, sh.circle(x - 8 + k * 8, 40 + (k % 2) * 10, 3), st["trim"])
    else:
        for i, x in enumerate((20, 38, 56, 74)):
            hs.inner_line(ctx, [(x + 2, 66), (x, 40)], L * 1.2, hs.H("#4E9A3E"), 1)
            paint.fill(ctx, sh.ellipse(x + 5, 52, 5, 3), pal.LEAF)
            flower = sh.star(x, 38, 9, 5, n=5 + i % 2, round_=0.5)
            colours = [st["second"], st["trim"], pal.lighten(st["main"], 0.3), pal.BUTTER]
            hs.body(ctx, flower, colours[i % 4], L * 0.7, shine="none")
            paint.fill(ctx, sh.circle(x, 38, 3), pal.BUTTER if i % 4 != 3 else pal.CORAL)


def doghouse(ctx, st, L):
    _shadow(ctx, 50, 44)
    walls = hs.box(16, 40, 68, 50, 6, st)
    hs.body(ctx, walls, st["second"], L, st, True)
    roof = sh.polygon([(50, 10), (94, 46), (6, 46)], r=6 * st["round"])
    hs.body(ctx, roof, st["main"], L)
    door = sh.union(sh.circle(50, 64, 14), sh.rrect(36, 64, 28, 26, 2))
    paint.fill(ctx, door, pal.darken(st["main"], 0.55))
    paint.stroke(ctx, door, L * 0.8)
    plate = hs.box(40, 40, 20, 9, 4, st)
    hs.body(ctx, plate, st["trim"], L * 0.6, shine="none")
    paint.fill(ctx, sh.circle(50, 44.5, 2.4), pal.INK)


def swing(ctx, st, L):
    _shadow(ctx, 50, 40)
    for x0, x1 in ((10, 22), (90, 78)):
        hs.inner_line(ctx, [(x0, FLOOR), (50 + (x1 - 50) * 0.5, 10)], L * 2.6, pal.INK, 1)
        hs.inner_line(ctx, [(x0, FLOOR), (50 + (x1 - 50) * 0.5, 10)], L * 1.4, st["trim"], 1)
    hs.body(ctx, hs.box(26, 6, 48, 8, 4, st), st["trim"], L * 0.8)
    for x in (34, 66):
        hs.inner_line(ctx, [(x, 12), (x, 50)], L * 0.9, pal.INK, 1)
    seat = hs.box(26, 46, 48, 22, 10, st)
    hs.body(ctx, seat, st["main"], L, st, True)
    hs.body(ctx, hs.box(30, 58, 40, 14, 7, st), st["second"], L * 0.8, st, True)


def fountain_edge(ctx, st, L):
    _shadow(ctx, 50, 48, 8)
    hs.body(ctx, sh.ellipse(50, 72, 46, 18), st["main"], L, st, True, shine="none")
    water = sh.ellipse(50, 66, 36, 11)
    hs.body(ctx, water, pal.SKY, L * 0.7, shine="none")
    for dx in (-18, 4, 20):
        hs.inner_line(ctx, [(50 + dx - 5, 66), (50 + dx + 5, 66)], L * 0.6, pal.WHITE, 0.8)


def fountain_top(ctx, st, L):
    _shadow(ctx, 50, 22)
    hs.body(ctx, hs.box(42, 50, 16, 40, 5, st), st["main"], L, st, True)
    bowl = sh.ellipse(50, 48, 30, 9)
    hs.body(ctx, bowl, st["main"], L, shine="none")
    paint.fill(ctx, sh.ellipse(50, 46, 24, 5), pal.SKY)
    hs.body(ctx, sh.circle(50, 34, 8), st["trim"], L * 0.8, shine="spot")
    for side in (-1, 1):
        ctx.move_to(50, 26)
        ctx.curve_to(50 + side * 10, 6, 50 + side * 24, 18, 50 + side * 26, 44)
        ctx.set_line_width(L * 1.6)
        paint.set_colour(ctx, pal.lighten(pal.SKY, 0.4), 0.95)
        ctx.stroke()


def birdhouse(ctx, st, L):
    _shadow(ctx, 50, 16)
    hs.body(ctx, hs.box(46, 56, 8, 36, 3, st), pal.darken(st["main"], 0.2), L)
    walls = hs.box(30, 28, 40, 32, 5, st)
    hs.body(ctx, walls, st["second"], L, st, True)
    roof = sh.polygon([(50, 6), (78, 32), (22, 32)], r=4 * st["round"])
    hs.body(ctx, roof, st["main"], L)
    paint.fill(ctx, sh.circle(50, 42, 6), pal.darken(st["main"], 0.55))
    paint.stroke(ctx, sh.circle(50, 42, 6), L * 0.7)
    hs.inner_line(ctx, [(50, 52), (50, 56)], L * 1.2, st["trim"], 1)


def bench(ctx, st, L, long_=False):
    _shadow(ctx, 50, 46 if long_ else 38)
    x0, x1 = (6, 94) if long_ else (14, 86)
    legs = (x0 + 6, x1 - 12) if not long_ else (x0 + 6, 47, x1 - 12)
    for x in legs:
        hs.body(ctx, hs.box(x, 62, 6, 28, 2, st), st["trim"], L * 0.8)
    for i in range(2 if long_ else 3):
        y = 30 + i * 10
        hs.body(ctx, hs.box(x0 + 2, y, x1 - x0 - 4, 8, 3, st), st["main"], L * 0.8, st, True, scale=0.6)
    seat = hs.box(x0, 58, x1 - x0, 10, 4, st)
    hs.body(ctx, seat, pal.lighten(st["main"], 0.1), L, st, True, scale=0.6)
    if long_:
        hs.body(ctx, hs.box(20, 48, 26, 12, 6, st), st["second"], L * 0.7, st, True, scale=0.6)


def cattower(ctx, st, L, levels=2, tree=False, wide=False):
    """A cat tower: carpeted posts holding round platforms, a little house on the lowest one."""
    _shadow(ctx, 50, 44 if wide else 34)
    base = hs.box(14 if wide else 22, 80, 72 if wide else 56, 12, 5, st)
    hs.body(ctx, base, st["main"], L, st, True)
    top_y = 12 if levels >= 3 else 26 if levels == 2 else 44
    post = "#C8A57A" if st["name"] != "Sketch" else None
    post = pal.hexrgb(post) if post else st["second"]
    if tree:
        trunk = sh.polygon([(42, 84), (58, 84), (54, top_y + 10), (46, top_y + 10)], r=3)
        hs.body(ctx, trunk, pal.darken(st["main"], 0.1), L)
        crown = sh.blob(50, top_y + 6, 30, 20, wobble=0.1, lobes=6)
        hs.body(ctx, crown, pal.LEAF if st["name"] != "Sketch" else st["second"], L, shine="spot")
        hs.pattern(ctx, crown, st, 0.7)
        paint.stroke(ctx, crown, L)
    else:
        hs.body(ctx, hs.box(46, top_y + 4, 10, 80 - top_y, 3, st), post, L)
        for k in range(int((80 - top_y) / 7)):
            hs.inner_line(ctx, [(47, top_y + 10 + k * 7), (55, top_y + 13 + k * 7)], L * 0.5)
    ys = [top_y + (80 - top_y) * i / levels for i in range(levels)]
    for i, y in enumerate(ys):
        side = -1 if i % 2 else 1
        cx = 50 + side * (14 if wide else 8) * (i > 0)
        hs.body(ctx, sh.ellipse(cx, y + 6, 24 if wide else 20, 6), pal.darken(st["main"], 0.1), L, shine="none")
        hs.body(ctx, sh.ellipse(cx, y + 3, 24 if wide else 20, 6), st["second"], L * 0.8, st, True, 0.5,
                shine="none")
    # The little house on the lowest platform.
    hut = hs.box(24 if wide else 28, 58, 30, 22, 9, st)
    hs.body(ctx, hut, st["main"], L, st, True)
    paint.fill(ctx, sh.circle(39 if wide else 43, 70, 6), pal.darken(st["main"], 0.55))
    # A toy mouse hanging on a string from the top platform.
    hs.inner_line(ctx, [(70, ys[0] + 6), (70, ys[0] + 22)], L * 0.5, pal.INK, 1)
    hs.body(ctx, sh.circle(70, ys[0] + 25, 4), st["trim"], L * 0.6, shine="spot")


def door(ctx, st, L):
    """The always-open furniture (the front door, the clock): a wooden door with a round clock above it."""
    _shadow(ctx, 50, 26)
    frame = hs.box(26, 30, 48, 62, 8, st)
    hs.body(ctx, frame, st["trim"], L)
    leaf = hs.box(31, 35, 38, 57, 6, st)
    hs.body(ctx, leaf, st["main"], L)
    for y in (40, 64):
        paint.stroke(ctx, hs.box(36, y, 28, 20, 3, st), L * 0.6, pal.INK_SOFT)
    hs.body(ctx, sh.circle(62, 64, 3), pal.GOLD, L * 0.6, shine="spot")
    face = sh.circle(50, 16, 12)
    hs.body(ctx, face, pal.CREAM, L, shine="spot")
    hs.inner_line(ctx, [(50, 9), (50, 16), (56, 19)], L * 0.8, pal.INK, 1)


PIECES = {"door": door, 
    "sofa": sofa, "carpet": carpet, "cushion": cushion, "round_cushion": lambda c, s, L: cushion(c, s, L, round_=True),
    "soft_cushion": lambda c, s, L: cushion(c, s, L, soft=True), "toy": toy, "sink": sink, "cabinet": cabinet,
    "stand_cabinet": lambda c, s, L: cabinet(c, s, L, tall=True), "refrigerator": refrigerator, "table": table,
    "mailbox": mailbox, "garden": garden, "hedge": lambda c, s, L: garden(c, s, L, hedge=True),
    "doghouse": doghouse, "swing": swing, "fountain_edge": fountain_edge, "fountain_top": fountain_top,
    "birdhouse": birdhouse, "bench": bench, "long_bench": lambda c, s, L: bench(c, s, L, long_=True),
    "cattower": cattower, "cattower_low": lambda c, s, L: cattower(c, s, L, levels=1),
    "cattower_tall": lambda c, s, L: cattower(c, s, L, levels=3),
    "cattower_tree": lambda c, s, L: cattower(c, s, L, levels=2, tree=True),
    "cattower_grand": lambda c, s, L: cattower(c, s, L, levels=3, wide=True),
    "cattower_wide": lambda c, s, L: cattower(c, s, L, levels=2, wide=True),
}


def draw(ctx, w, h, piece, skin=0):
    """One piece in one skin (skin -1: the sketch of a piece not opened yet), scaled into the picture."""
    st = hs.style(skin)
    s = min(w, h) / 100.0
    ctx.save()
    ctx.translate((w - 100 * s) / 2, (h - 100 * s) / 2)
    ctx.scale(s, s)
    L = max(2.0, min(3.5, min(w, h) / 40.0)) / s
    if skin < 0:
        ctx.push_group()
    PIECES[piece](ctx, st, L)
    if skin < 0:
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.85)
    ctx.restore()


def pictures():
    return []
