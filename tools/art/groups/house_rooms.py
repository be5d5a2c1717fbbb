"""The house's rooms: floor and wall textures (tileable: what leaves one edge comes back on the other),
their broken looks, the garden ground around the house, the signs over locked areas, the season
decorations, the quest boxes and the furniture bubble."""
from __future__ import annotations

import math

from groups import house_style as hs
from kit import glyphs
from kit import paint
from kit import palette as pal
from kit import shapes as sh


def _wrap(ctx, w, h, fn):
    """Draws fn(ctx, dx, dy) at the nine wrapped offsets, so a motif crossing an edge tiles cleanly."""
    for dx in (-w, 0, w):
        for dy in (-h, 0, h):
            ctx.save()
            ctx.translate(dx, dy)
            fn(ctx)
            ctx.restore()


def _planks(ctx, w, h, st, lw):
    base = st["main"] if st["name"] != "Candy" else pal.lighten(st["main"], 0.3)
    rows = 4
    ph = h / rows
    rnd = hs.rand(3)
    for r in range(rows):
        shift = (r % 2) * w / 2
        colour = pal.mix(base, pal.lighten(base, 0.2), rnd.next())
        paint.set_colour(ctx, colour)
        ctx.rectangle(0, r * ph, w, ph)
        ctx.fill()
        paint.set_colour(ctx, pal.lighten(colour, 0.25), 0.5)
        ctx.rectangle(0, r * ph + 2, w, ph * 0.18)
        ctx.fill()
        paint.set_colour(ctx, pal.darken(base, 0.45))
        ctx.rectangle(0, r * ph, w, lw)
        ctx.fill()
        for x in (shift, shift + w / 2):
            ctx.rectangle(x % w - lw / 2, r * ph, lw, ph)
        ctx.fill()
        # Grain.
        for g in range(2):
            gy = r * ph + ph * (0.45 + 0.25 * g)
            ctx.move_to(0, gy)
            ctx.curve_to(w * 0.3, gy - 3, w * 0.6, gy + 3, w, gy)
        ctx.set_line_width(lw * 0.5)
        paint.set_colour(ctx, pal.darken(colour, 0.2), 0.5)
        ctx.stroke()


def _tiles(ctx, w, h, st, lw, n=4, checker=False):
    t = w / n
    a, b = st["second"], st["main"] if checker else pal.lighten(st["second"], 0.1)
    for i in range(n):
        for j in range(n):
            c = b if checker and (i + j) % 2 else a
            paint.set_colour(ctx, c)
            ctx.rectangle(i * t, j * t, t, t)
            ctx.fill()
            paint.set_colour(ctx, pal.WHITE, 0.35)
            ctx.rectangle(i * t + lw * 2, j * t + lw * 2, t * 0.5, t * 0.12)
            ctx.fill()
    grout = pal.darken(st["second"], 0.25) if not checker else pal.darken(st["main"], 0.35)
    paint.set_colour(ctx, grout)
    for i in range(n):
        ctx.rectangle(i * t - lw / 2, 0, lw, h)
        ctx.rectangle(0, i * t - lw / 2, w, lw)
    ctx.rectangle(w - lw / 2, 0, lw / 2, h)
    ctx.rectangle(0, h - lw / 2, w, lw / 2)
    ctx.fill()
    if not checker and st["pattern"] != "none":
        # A motif in the middle of every other tile.
        motif = sh.rrect(0, 0, w, h, 0)
        ctx.save()
        for i in range(n):
            for j in range(n):
                if (i + j) % 2 == 0:
                    small = sh.rrect(i * t + t * 0.2, j * t + t * 0.2, t * 0.6, t * 0.6, t * 0.15)
                    hs.pattern(ctx, small, st, t / 40.0, 0.7)
        ctx.restore()
        del motif


def _wallpaper(ctx, w, h, st, lw):
    paint.set_colour(ctx, st["second"])
    ctx.paint()
    # Upright stripes in the main colour, and the style's pattern between them.
    paint.set_colour(ctx, st["main"], 0.35)
    for i in range(4):
        ctx.rectangle(i * w / 4, 0, w / 16, h)
    ctx.fill()
    for i in range(4):
        hs.pattern(ctx, sh.rrect(i * w / 4 + w / 12, 0, w / 7, h, 0), st, w / 200.0, 0.6)
    # A wainscot rail at the bottom quarter, wood below it.
    y = h * 0.72
    paint.set_colour(ctx, pal.darken(st["main"], 0.1))
    ctx.rectangle(0, y, w, h - y)
    ctx.fill()
    paint.set_colour(ctx, pal.lighten(st["main"], 0.2))
    ctx.rectangle(0, y, w, h * 0.05)
    ctx.fill()
    paint.set_colour(ctx, pal.INK, 0.8)
    ctx.rectangle(0, y - lw / 2, w, lw)
    ctx.rectangle(0, y + h * 0.05, w, lw * 0.6)
    for i in range(4):
        ctx.rectangle(i * w / 4 + w / 8, y + h * 0.05, lw * 0.6, h - y)
    ctx.fill()


def _bricks(ctx, w, h, st, lw):
    """The stove wall: rounded bricks in the style's main colour (a chimney breast wall)."""
    paint.set_colour(ctx, pal.darken(st["second"], 0.15))
    ctx.paint()
    rows, cols = 6, 3
    bh, bw = h / rows, w / cols
    rnd = hs.rand(5)
    for r in range(rows):
        shift = (r % 2) * bw / 2
        for c in range(cols + 1):
            colour = pal.mix(st["main"], pal.lighten(st["main"], 0.25), rnd.next())

            def one(ctx, x=c * bw - shift, y=r * bh, colour=colour):
                b = sh.rrect(x + lw, y + lw, bw - lw * 2, bh - lw * 2, bh * 0.22)
                paint.shaded(ctx, b, colour, lw * 0.8, shine="none", light=0.2, shade=0.18)
            _wrap(ctx, w, h, one)


def _woven(ctx, w, h, st, lw):
    """The garden rug: a woven mat in two colours with a border band across it."""
    n = 8
    t = w / n
    for i in range(n):
        for j in range(n):
            c = st["main"] if (i + j) % 2 else st["second"]
            paint.set_colour(ctx, c)
            ctx.rectangle(i * t, j * t, t, t)
            ctx.fill()
            paint.set_colour(ctx, pal.darken(c, 0.2), 0.6)
            if (i + j) % 2:
                ctx.rectangle(i * t, j * t + t * 0.4, t, t * 0.2)
            else:
                ctx.rectangle(i * t + t * 0.4, j * t, t * 0.2, t)
            ctx.fill()
    paint.set_colour(ctx, st["trim"], 0.85)
    ctx.rectangle(0, h * 0.45, w, h * 0.1)
    ctx.fill()


TEXTURES = {"planks": _planks, "tiles": _tiles, "checker": lambda c, w, h, st, lw: _tiles(c, w, h, st, lw, 4, True),
            "wallpaper": _wallpaper, "bricks": _bricks, "woven": _woven}


def draw_texture(ctx, w, h, kind="planks", skin=0, broken=False):
    st = hs.style(skin)
    if broken:
        st = dict(st, main=hs.worn(st["main"]), second=hs.worn(st["second"], 0.5), trim=hs.worn(st["trim"]))
    lw = max(2.0, w / 96.0)
    TEXTURES[kind](ctx, w, h, st, lw)
    if broken:
        # Cracks and stains that wrap over the edges too.
        _wrap(ctx, w, h, lambda c: hs.cracks(c, 0, 0, w, h, lw, seed=7))
        paint.set_colour(ctx, hs.WORN, 0.18)
        ctx.paint()


def _tuft(ctx, x, y, s, colour):
    for k in (-1, 0, 1):
        ctx.move_to(x + k * s * 0.5, y)
        ctx.line_to(x + k * s * 0.9, y - s * (1.2 if k == 0 else 0.9))
    ctx.set_line_width(max(1.5, s * 0.25))
    ctx.set_line_cap(1)
    paint.set_colour(ctx, colour, 0.8)
    ctx.stroke()


def draw_ground(ctx, w, h):
    """The garden around the house: light so the ground's warm tint leaves it a soft sunny green."""
    paint.set_colour(ctx, pal.hexrgb("#D8F2B0"))
    ctx.paint()
    rnd = hs.rand(11)
    for _ in range(60):
        x, y = rnd.between(0, w), rnd.between(0, h)
        r = rnd.between(w * 0.03, w * 0.08)
        paint.fill(ctx, sh.blob(x, y, r, r * 0.6, wobble=0.12, lobes=5, phase=rnd.next() * 6), pal.hexrgb("#C4E898"),
                   0.6)
    for _ in range(140):
        _tuft(ctx, rnd.between(0, w), rnd.between(0, h), rnd.between(5, 9), pal.hexrgb("#8CC46E"))
    for _ in range(30):
        x, y = rnd.between(0, w), rnd.between(0, h)
        c = [pal.WHITE, pal.BUTTER, pal.PINK][int(rnd.next() * 3) % 3]
        for a in range(5):
            ang = a * 2 * math.pi / 5
            ctx.arc(x + 3.2 * math.cos(ang), y + 3.2 * math.sin(ang), 2.4, 0, 2 * math.pi)
            ctx.new_sub_path()
        paint.set_colour(ctx, c)
        ctx.fill()
        paint.fill(ctx, sh.circle(x, y, 1.8), pal.GOLD)


def draw_mapblock(ctx, w, h, area=2):
    """A locked area: a soft fog of clouds over it with a wooden sign and a padlock in the middle."""
    paint.set_colour(ctx, pal.hexrgb("#EDE6F4"), 0.82)
    ctx.paint()
    rnd = hs.rand(area * 13)
    for _ in range(14):
        x, y = rnd.between(0, w), rnd.between(0, h)
        r = rnd.between(min(w, h) * 0.12, min(w, h) * 0.25)
        paint.fill(ctx, sh.blob(x, y, r, r * 0.7, wobble=0.1, lobes=6, phase=rnd.next() * 6), pal.WHITE, 0.55)
    s = min(w, h)
    lw = max(3.0, s / 70)
    cx, cy = w / 2, h / 2
    for x in (cx - s * 0.18, cx + s * 0.18):
        paint.shaded(ctx, sh.rrect(x - s * 0.025, cy, s * 0.05, s * 0.3, s * 0.02), pal.WOOD_DARK, lw, shine="none")
    board = sh.rrect(cx - s * 0.3, cy - s * 0.16, s * 0.6, s * 0.28, s * 0.06)
    paint.shaded(ctx, board, pal.WOOD_LIGHT, lw)
    for k in (0.33, 0.66):
        y = cy - s * 0.16 + s * 0.28 * k
        hs.inner_line(ctx, [(cx - s * 0.27, y), (cx + s * 0.27, y)], lw * 0.5, pal.WOOD_DARK, 0.6)
    glyphs.lock(ctx, cx, cy - s * 0.02, s * 0.16)


def draw_bubble(ctx, w, h):
    """The bubble over a furniture spot: a round cream speech bubble with a paint brush."""
    lw = max(2.0, w / 36)
    body = sh.circle(w / 2, h * 0.44, w * 0.4)
    tail = sh.polygon([(w * 0.42, h * 0.76), (w * 0.58, h * 0.76), (w * 0.5, h * 0.95)], r=2)
    shape = sh.union(body, tail)
    paint.shaded(ctx, shape, pal.CREAM, lw, light=0.1, shade=0.1, shine="spot")
    # A sofa: this spot's furniture can change.
    from kit import symbols
    symbols.draw("sofa", ctx, w / 2, h * 0.44, w * 0.46, colour=pal.CORAL)


def draw_quest_box(ctx, w, h, colour=None):
    """A wrapped box with a question tag: a quest's surprise waiting at its spot."""
    colour = pal.LILAC if colour is None else colour
    s = min(w, h) / 100.0
    ctx.save()
    ctx.scale(s, s)
    L = 3.2 / s if s < 1 else 3.2
    paint.floor_shadow(ctx, 50, 88, 36, 6)
    paint.shaded(ctx, sh.rrect(18, 46, 64, 42, 6), colour, L)
    paint.shaded(ctx, sh.rrect(12, 36, 76, 16, 6), pal.lighten(colour, 0.15), L)
    paint.shaded(ctx, sh.rrect(44, 36, 12, 52, 2), pal.BUTTER, L * 0.8, shine="none")
    for side in (-1, 1):
        loop = sh.ellipse(50 + side * 12, 28, 12, 8)
        paint.shaded(ctx, loop, pal.BUTTER, L * 0.8, shine="none")
    paint.shaded(ctx, sh.circle(50, 32, 6), pal.GOLD, L * 0.8, shine="spot")
    tag = sh.circle(78, 30, 12)
    paint.shaded(ctx, tag, pal.CREAM, L * 0.8, shine="none")
    from kit import symbols
    symbols.draw("question", ctx, 78, 30, 16, colour=pal.CORAL)
    ctx.restore()


# ------------------------------------------------------------------------------------------ seasons

def _in_box(ctx, w, h):
    s = min(w, h) / 100.0
    ctx.translate((w - 100 * s) / 2, (h - 100 * s) / 2)
    ctx.scale(s, s)
    return max(2.0, min(3.5, min(w, h) / 40.0)) / s


def _blossom(ctx, L):
    paint.floor_shadow(ctx, 50, 90, 30, 5)
    trunk = sh.polygon([(44, 90), (56, 90), (53, 50), (47, 50)], r=3)
    paint.shaded(ctx, trunk, pal.WOOD, L)
    for i, (x, y, r) in enumerate(((50, 34, 26), (30, 46, 16), (70, 46, 16))):
        paint.shaded(ctx, sh.blob(x, y, r, r * 0.8, wobble=0.1, lobes=6, phase=i), pal.PINK, L, shine="spot")
    for x, y in ((40, 30), (58, 26), (30, 48), (68, 44), (52, 42)):
        paint.fill(ctx, sh.star(x, y, 4, 2, n=5), pal.WHITE)


def _flowers(ctx, L):
    paint.floor_shadow(ctx, 50, 90, 34, 5)
    paint.shaded(ctx, sh.rrect(22, 64, 56, 26, 8), pal.CORAL, L)
    for i, x in enumerate((32, 50, 68)):
        hs.inner_line(ctx, [(x, 66), (x, 40 - (8 if i == 1 else 0))], L * 1.2, pal.hexrgb("#4E9A3E"), 1)
        col = [pal.BUTTER, pal.PINK, pal.SKY][i]
        paint.shaded(ctx, sh.star(x, 38 - (8 if i == 1 else 0), 11, 6, n=6, round_=0.5), col, L * 0.8, shine="none")
        paint.fill(ctx, sh.circle(x, 38 - (8 if i == 1 else 0), 3.5), pal.GOLD)


def _garland(ctx, L, colours=None, bulbs=False):
    colours = colours or [pal.PINK, pal.BUTTER, pal.MINT, pal.SKY, pal.LILAC]
    ctx.move_to(6, 30)
    ctx.curve_to(30, 62, 70, 62, 94, 30)
    ctx.set_line_width(L)
    paint.set_colour(ctx, pal.INK)
    ctx.stroke()
    for i in range(7):
        t = (i + 0.5) / 7
        x = 6 + 88 * t
        y = 30 + 32 * 4 * t * (1 - t) * 0.75 + 6
        if bulbs:
            b = sh.ellipse(x, y + 6, 5, 7)
            paint.glow(ctx, x, y + 6, 12, colours[i % len(colours)], 0.5)
            paint.shaded(ctx, b, colours[i % len(colours)], L * 0.7, shine="spot")
        else:
            flag = sh.polygon([(x - 7, y - 2), (x + 7, y - 2), (x, y + 14)], r=2)
            paint.shaded(ctx, flag, colours[i % len(colours)], L * 0.7, shine="none")


def _snowman(ctx, L):
    paint.floor_shadow(ctx, 50, 90, 28, 5)
    paint.shaded(ctx, sh.circle(50, 68, 22), pal.WHITE, L, shine="spot")
    paint.shaded(ctx, sh.circle(50, 36, 15), pal.WHITE, L, shine="spot")
    paint.shaded(ctx, sh.rrect(36, 47, 28, 7, 3.5), pal.CORAL, L * 0.8, shine="none")
    paint.shaded(ctx, sh.rrect(38, 12, 24, 12, 3), pal.INK_SOFT, L * 0.8, shine="none")
    paint.shaded(ctx, sh.rrect(34, 22, 32, 4, 2), pal.INK_SOFT, L * 0.8, shine="none")
    for x in (44, 56):
        paint.fill(ctx, sh.circle(x, 34, 2.2), pal.INK)
    paint.fill(ctx, sh.polygon([(50, 38), (60, 40), (50, 42)], r=1), pal.hexrgb("#FF9A3C"))
    for y in (62, 72):
        paint.fill(ctx, sh.circle(50, y, 2.4), pal.INK)


def _tree(ctx, L):
    paint.floor_shadow(ctx, 50, 90, 28, 5)
    paint.shaded(ctx, sh.rrect(44, 76, 12, 14, 2), pal.WOOD, L)
    for i, (y, r) in enumerate(((62, 32), (42, 25), (24, 18))):
        tier = sh.polygon([(50, y - r * 0.9), (50 + r, y + 14), (50 - r, y + 14)], r=5)
        paint.shaded(ctx, tier, pal.hexrgb("#4FA86A"), L, shine="none")
    for x, y, c in ((40, 68, pal.CORAL), (60, 62, pal.SKY), (46, 48, pal.BUTTER), (56, 40, pal.PINK)):
        paint.shaded(ctx, sh.circle(x, y, 3.6), c, L * 0.6, shine="spot")
    paint.shaded(ctx, sh.star(50, 10, 8, 4), pal.GOLD, L * 0.7, shine="none")


def _pool(ctx, L):
    paint.floor_shadow(ctx, 50, 86, 46, 8)
    ring = sh.ellipse(50, 66, 46, 20)
    paint.shaded(ctx, ring, pal.SKY, L, shine="none")
    ctx.save()
    ring(ctx)
    ctx.clip()
    paint.set_colour(ctx, pal.WHITE)
    for k in range(6):
        ang = k * math.pi / 3
        ctx.move_to(50, 66)
        ctx.arc(50, 66, 50, ang, ang + math.pi / 6)
        ctx.close_path()
    ctx.fill()
    ctx.restore()
    paint.stroke(ctx, ring, L)
    paint.shaded(ctx, sh.ellipse(50, 62, 34, 12), pal.lighten(pal.JEWEL, 0.2), L * 0.8, shine="none")
    paint.fill(ctx, sh.ellipse(40, 58, 12, 3), pal.WHITE, 0.6)
    # A duck float.
    paint.shaded(ctx, sh.ellipse(60, 60, 9, 6), pal.BUTTER, L * 0.7, shine="spot")
    paint.shaded(ctx, sh.circle(66, 52, 5), pal.BUTTER, L * 0.7, shine="spot")


def _parasol(ctx, L, part="whole"):
    paint.floor_shadow(ctx, 50, 90, 30, 5)
    hs.inner_line(ctx, [(50, 88), (50, 30)], L * 2.4, pal.INK, 1)
    hs.inner_line(ctx, [(50, 88), (50, 30)], L * 1.2, pal.WHITE, 1)
    canopy = sh.polygon([(50, 10), (92, 40), (8, 40)], r=6)
    cols = {"A": (pal.CORAL, pal.WHITE), "B": (pal.SKY, pal.WHITE), "Extra": (pal.MINT, pal.BUTTER)}
    a, b = cols.get(part, (pal.CORAL, pal.BUTTER))
    paint.shaded(ctx, canopy, a, L, shine="none", outline=False)
    ctx.save()
    canopy(ctx)
    ctx.clip()
    paint.set_colour(ctx, b)
    for k in range(3):
        ctx.move_to(50, 10)
        ctx.line_to(8 + k * 28, 42)
        ctx.line_to(22 + k * 28, 42)
        ctx.close_path()
    ctx.fill()
    ctx.restore()
    paint.stroke(ctx, canopy, L)


def _fan(ctx, L, part="whole"):
    cols = {"A": pal.SKY, "B": pal.MINT, "Extra": pal.LILAC}
    c = cols.get(part, pal.SKY)
    paint.floor_shadow(ctx, 50, 90, 22, 4)
    hs.inner_line(ctx, [(50, 88), (50, 52)], L * 2.4, pal.INK, 1)
    hs.inner_line(ctx, [(50, 88), (50, 52)], L * 1.2, pal.SILVER, 1)
    paint.shaded(ctx, sh.ellipse(50, 88, 16, 4), pal.SILVER, L * 0.8, shine="none")
    paint.shaded(ctx, sh.circle(50, 40, 26), pal.lighten(c, 0.5), L)
    for k in range(4):
        ang = k * math.pi / 2 + 0.4
        blade = sh.ellipse(50 + 13 * math.cos(ang), 40 + 13 * math.sin(ang), 10, 6)
        paint.shaded(ctx, blade, c, L * 0.6, shine="none")
    paint.shaded(ctx, sh.circle(50, 40, 5), pal.WHITE, L * 0.6, shine="spot")


def _kite(ctx, L, part="whole"):
    cols = {"A": (pal.CORAL, pal.BUTTER), "B": (pal.SKY, pal.WHITE), "Extra": (pal.MINT, pal.PINK)}
    a, b = cols.get(part, (pal.LILAC, pal.BUTTER))
    kite = sh.polygon([(50, 6), (76, 32), (50, 70), (24, 32)], r=4)
    paint.shaded(ctx, kite, a, L, shine="none", outline=False)
    ctx.save()
    kite(ctx)
    ctx.clip()
    paint.set_colour(ctx, b)
    ctx.rectangle(50, 0, 30, 32)
    ctx.rectangle(20, 32, 30, 40)
    ctx.fill()
    ctx.restore()
    paint.stroke(ctx, kite, L)
    ctx.move_to(50, 70)
    ctx.curve_to(40, 80, 60, 86, 48, 96)
    ctx.set_line_width(L * 0.7)
    paint.set_colour(ctx, pal.INK)
    ctx.stroke()
    for y, x in ((80, 46), (90, 54)):
        paint.fill(ctx, sh.polygon([(x - 4, y - 3), (x + 4, y + 3), (x + 4, y - 3), (x - 4, y + 3)], r=1), a)


SEASONS = {"SpringBlossom": _blossom, "SpringFlowers": _flowers, "SpringGarland": _garland,
           "WinterLights": lambda c, L: _garland(c, L, [pal.GOLD, pal.CORAL, pal.MINT, pal.SKY], bulbs=True),
           "WinterSnowman": _snowman, "WinterTree": _tree, "SummerPool": _pool, "SummerParasol": _parasol,
           "SummerFan": _fan, "SummerKite": _kite}


def draw_season(ctx, w, h, deco="SpringBlossom", part="whole"):
    ctx.save()
    L = _in_box(ctx, w, h)
    fn = SEASONS[deco]
    if part != "whole":
        fn(ctx, L, part)
    else:
        fn(ctx, L)
    ctx.restore()


def pictures():
    return []
