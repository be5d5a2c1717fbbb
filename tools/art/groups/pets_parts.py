"""The parts a pet is made of (body, head, ears, muzzle, eyes, mouth, legs, tail, markings) and the whole
pet put together from them. Every part is one drawing with the kind's look (pets_kinds.look) as its
params; a kind is never a copy.

Coordinates: a 100 x 100 unit canvas, y down, the pet standing on y = 92 and facing the viewer a little
turned to its right. `draw_pet` scales that canvas into the picture.
"""
from __future__ import annotations

import math

import cairo

from kit import paint
from kit import palette as pal
from kit import shapes as sh

INK = pal.INK
GROUND = 92.0
HEAD_Y = 38.0
LW = 1.1  # outline in canvas units: 3.3 px on a 300 px pet


def _line(ctx, pts, width, colour=INK, alpha=1.0):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*pal.rgba(colour, alpha))
    ctx.stroke()


def _curve(ctx, p0, c1, c2, p1, width, colour=INK, alpha=1.0):
    ctx.move_to(*p0)
    ctx.curve_to(*c1, *c2, *p1)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(*pal.rgba(colour, alpha))
    ctx.stroke()


def _fur_shape(cx, cy, rx, ry, fluff, phase=0.0):
    if fluff > 0:
        return sh.blob(cx, cy, rx, ry, wobble=fluff, lobes=9, phase=phase, points=36)
    return sh.ellipse(cx, cy, rx, ry)


def _shaded(ctx, shape, colour, lw=LW, shine="band", alpha=0.35):
    paint.shaded(ctx, shape, colour, lw=lw, light=0.18, shade=0.12, rim=shape.bounds[3] * 0.14,
                 shine=shine, shine_alpha=alpha)


def _clipped(ctx, shape, paint_fn):
    ctx.save()
    shape(ctx)
    ctx.clip()
    paint_fn()
    ctx.restore()


# ------------------------------------------------------------------------------------------------ parts

def body_shape(lk):
    return _fur_shape(50, 70, lk["body_w"], lk["body_h"], lk["fluff"], 0.7)


def draw_body(ctx, lk):
    shape = body_shape(lk)
    _shaded(ctx, shape, lk["fur"])
    marks = lk["marks"]

    def inner():
        if "spots" in marks:
            for i, (x, y, r) in enumerate([(36, 64, 3), (62, 62, 2.5), (55, 76, 3.2), (42, 77, 2), (68, 72, 2.6),
                                           (30, 71, 2.2), (50, 60, 1.8)]):
                paint.fill(ctx, sh.blob(x, y, r, r * 0.9, 0.12, 3, i), lk["second"])
        if "saddle" in marks:
            paint.fill(ctx, sh.ellipse(50, 60, lk["body_w"] * 0.95, 8), lk["second"])
        if "tabby" in marks or "ticked" in marks:
            for i in range(-3, 4):
                x = 50 + i * 6.5
                _curve(ctx, (x - 1, 56), (x + 1.5, 60), (x - 1.5, 64), (x + 0.5, 67), 1.6, lk["second"], 0.75)
        if "rosettes" in marks:
            for i, (x, y) in enumerate([(36, 66), (47, 61), (60, 64), (66, 74), (40, 76), (53, 72)]):
                ctx.arc(x, y, 2.6, 0, 2 * math.pi)
                ctx.set_source_rgba(*pal.rgba(pal.darken(lk["fur"], 0.18)))
                ctx.fill()
                ctx.arc(x, y, 2.6, 0.3, 5.0)
                ctx.set_line_width(1.2)
                ctx.set_source_rgba(*pal.rgba(lk["second"]))
                ctx.stroke()
        if "calico" in marks:
            paint.fill(ctx, sh.blob(38, 62, 9, 6, 0.1, 3, 1), H_ORANGE)
            paint.fill(ctx, sh.blob(63, 70, 7, 6, 0.1, 3, 2), lk["second"])
        belly = lk["light"] if lk["species"] != "bird" else lk["fur"]
        paint.fill(ctx, sh.ellipse(50, 74, lk["body_w"] * 0.5, lk["body_h"] * 0.62), belly,
                   0.0 if belly == lk["fur"] else 0.9)
        if lk["species"] == "bird":
            for i in range(5):
                x = 30 + i * 10
                _curve(ctx, (x, 62), (x + 3, 70), (x + 1, 76), (x + 5, 82), 1.2, pal.lighten(lk["fur"], 0.25), 0.8)
    _clipped(ctx, shape, inner)
    paint.stroke(ctx, shape, LW)


H_ORANGE = pal.hexrgb("#F0A04E")


def leg_shape(x, top, length, width):
    return sh.rrect(x - width / 2, top, width, length, width * 0.48)


def draw_leg(ctx, lk, x, front=True):
    """One leg with its paw; the back legs peek out behind the body, darker."""
    length = lk["leg"] + (0 if front else -3)
    width = lk["leg_w"] * (1 if front else 0.95)
    top = GROUND - length
    colour = lk["fur"] if front else pal.darken(lk["fur"], 0.1)
    if lk["species"] == "bird":
        colour = lk["light"] if front else pal.darken(lk["light"], 0.1)
        width *= 0.5
    shape = leg_shape(x, top, length, width)
    _shaded(ctx, shape, colour, shine="none")
    marks = lk["marks"]
    paw = None
    if "socks" in marks or "points" in marks:
        paw = lk["light"] if "socks" in marks else lk["second"]
    if lk.get("fox"):
        paw = lk["second"]
    if lk["species"] == "deer":
        paw = pal.darken(lk["second"], 0.2)
    if paw is not None:
        _clipped(ctx, shape, lambda: paint.fill(ctx, sh.rrect(x - width, GROUND - length * 0.38, width * 2,
                                                             length, 1), paw))
        paint.stroke(ctx, shape, LW)
    if front and lk["species"] in ("cat", "dog"):
        for dx in (-width * 0.17, width * 0.17):
            _line(ctx, [(x + dx, GROUND - 2.4), (x + dx, GROUND - 0.6)], 0.6, pal.INK_SOFT)


def tail_path(lk):
    """The tail's centre line from its root at the body's right back (points for a stroked tail)."""
    kind = lk["tail"]
    x0, y0 = 50 + lk["body_w"] * 0.72, 64
    if kind == "curl":
        return [(x0, y0), (x0 + 8, y0 - 4), (x0 + 9, y0 - 13), (x0 + 3, y0 - 15), (x0 + 1, y0 - 9)]
    if kind == "straight":
        return [(x0, y0), (x0 + 7, y0 - 6), (x0 + 12, y0 - 15), (x0 + 14, y0 - 22)]
    if kind == "cat":
        return [(x0, y0 + 4), (x0 + 10, y0 + 2), (x0 + 13, y0 - 10), (x0 + 9, y0 - 20), (x0 + 13, y0 - 24)]
    return []


def draw_tail(ctx, lk):
    kind = lk["tail"]
    x0, y0 = 50 + lk["body_w"] * 0.72, 64
    if kind == "none":
        return
    if kind in ("curl", "straight", "cat"):
        pts = tail_path(lk)
        width = {"curl": 7.0, "straight": 5.0, "cat": 4.6}[kind] * (1.3 if lk["fluff"] else 1.0)
        ctx.move_to(*pts[0])
        for i in range(1, len(pts) - 1):
            a, b = pts[i], pts[i + 1]
            ctx.curve_to(a[0], a[1], a[0], a[1], (a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        ctx.line_to(*pts[-1])
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        trace = ctx.copy_path()
        ctx.set_line_width(width + 2 * LW)
        ctx.set_source_rgb(*INK)
        ctx.stroke()
        ctx.append_path(trace)
        ctx.set_line_width(width)
        ctx.set_source_rgb(*lk["fur"])
        ctx.stroke()
        tip = lk["light"] if kind == "curl" or lk.get("fox") else (lk["second"] if "points" in lk["marks"] else None)
        if kind == "straight" and "saddle" in lk["marks"]:
            tip = lk["light"]
        if tip is not None:
            ex, ey = pts[-1]
            paint.fill(ctx, sh.circle(ex, ey, width * 0.48), tip)
        return
    if kind in ("plume", "brush"):
        big = 1.25 if kind == "brush" else 1.0
        pts = [(x0 - 2, y0 + 4), (x0 + 8, y0 - 2), (x0 + 16 * big, y0 - 14 * big), (x0 + 13 * big, y0 - 22 * big),
               (x0 + 6, y0 - 16), (x0 + 2, y0 - 4)]
        shape = sh.smooth(pts)
        _shaded(ctx, shape, lk["fur"], shine="none")
        if lk.get("fox") or "points" in lk["marks"]:
            tipc = lk["light"] if lk.get("fox") else lk["second"]
            _clipped(ctx, shape, lambda: paint.fill(ctx, sh.circle(x0 + 14 * big, y0 - 21 * big, 6 * big), tipc))
            paint.stroke(ctx, shape, LW)
        if "tabby" in lk["marks"]:
            _clipped(ctx, shape, lambda: [_line(ctx, [(x0 + 4 + i * 3.5, y0 - 3 - i * 4),
                                                      (x0 + 10 + i * 3.5, y0 - 1 - i * 4)], 1.4, lk["second"], 0.7)
                                          for i in range(4)])
        return
    if kind in ("pom", "stub"):
        r = 5.5 if kind == "pom" else 4.0
        shape = _fur_shape(x0 + 2, y0 - 3, r, r, 0.12 if kind == "pom" else 0.0, 1.0)
        _shaded(ctx, shape, lk["light"] if lk["species"] == "deer" else lk["fur"], shine="none")
        return
    if kind == "feather":
        for i, (dx, dy, c) in enumerate([(4, -8, lk["second"]), (8, -2, lk["second"]), (1, -12, pal.lighten(lk["second"], 0.0))]):
            shape = sh.blob(x0 + dx, y0 + dy, 7, 4.5, 0.1, 4, i)
            _shaded(ctx, shape, c, shine="none")


def head_shape(lk):
    r = lk["head"]
    wide = 1.08 if lk["species"] == "cat" else 1.0
    return _fur_shape(50, HEAD_Y, r * wide, r * 0.92, lk["fluff"] * 0.8, 0.3)


def ear_shapes(lk, side):
    """The outer ear and its inner part for one side (-1 left, +1 right) of the head."""
    kind = lk["ears"]
    r = lk["head"]
    s = lk["ear_size"]
    cx = 50 + side * r * 0.62
    top = HEAD_Y - r * 0.72
    if kind in ("cat", "prick", "big_prick", "tip"):
        k = {"cat": 1.0, "prick": 0.95, "big_prick": 1.3, "tip": 0.85}[kind] * s / 15
        base_in, base_out = cx - side * 7 * k, cx + side * 7.5 * k
        tipx, tipy = cx + side * 4 * k, top - 13 * k
        outer = sh.polygon([(base_in, top + 4), (tipx, tipy), (base_out + side * 1.5, top + 8)], 3.2 * k)
        inner = sh.polygon([(base_in + side * 3 * k, top + 3), (tipx - side * 0.3, tipy + 4.5 * k),
                            (base_out - side * 2 * k, top + 6)], 2 * k)
        if kind == "tip":
            # semi-folded tips: the top third drops forward
            outer = sh.polygon([(base_in, top + 4), (tipx - side * 1.5, tipy + 3), (tipx + side * 4, tipy + 7),
                                (base_out + side * 1.5, top + 8)], 3 * k)
            inner = None
        return outer, inner
    if kind in ("flop", "long_flop"):
        length = 22 if kind == "flop" else 30
        x = 50 + side * r * 0.86
        outer = sh.smooth([(x - side * 6, HEAD_Y - r * 0.55), (x + side * 4, HEAD_Y - r * 0.62),
                           (x + side * 7, HEAD_Y - r * 0.2 + length * 0.5), (x + side * 2, HEAD_Y - r * 0.3 + length),
                           (x - side * 5, HEAD_Y - r * 0.35 + length * 0.8), (x - side * 5, HEAD_Y - r * 0.2)])
        return outer, None
    if kind == "fold":
        x = 50 + side * r * 0.5
        outer = sh.smooth([(x - side * 7, top + 5), (x + side * 1, top - 2), (x + side * 8, top + 2),
                           (x + side * 6, top + 6)])
        return outer, None
    if kind == "bat":
        x = 50 + side * r * 0.6
        outer = sh.smooth([(x - side * 7, top + 6), (x - side * 3, top - 12), (x + side * 7, top - 14),
                           (x + side * 10, top - 2), (x + side * 6, top + 8)])
        inner = sh.smooth([(x - side * 3, top + 4), (x - side * 0.5, top - 8), (x + side * 6, top - 10),
                           (x + side * 7, top - 1), (x + side * 4, top + 5)])
        return outer, inner
    if kind == "puff":
        x = 50 + side * r * 0.95
        return sh.blob(x, HEAD_Y + 4, 8.5, 13, 0.1, 7, side), None
    if kind == "deer":
        x = 50 + side * r * 0.95
        outer = sh.smooth([(x - side * 4, HEAD_Y - r * 0.45), (x + side * 12, HEAD_Y - r * 0.55),
                           (x + side * 4, HEAD_Y - r * 0.3)])
        return outer, None
    return None, None


def draw_ears(ctx, lk, behind: bool):
    """Flop, puff and deer ears hang in front of the head's sides; pointed ears stand behind it."""
    front_kinds = ("flop", "long_flop", "puff", "fold", "deer")
    if (lk["ears"] in front_kinds) == behind:
        return
    for side in (-1, 1):
        outer, inner = ear_shapes(lk, side)
        if outer is None:
            continue
        colour = lk["fur"]
        if "points" in lk["marks"] or "saddle" in lk["marks"] or "tricolour" in lk["marks"] or lk.get("fox"):
            colour = lk["second"]
        if lk["ears"] == "long_flop" and "curls" in lk["marks"]:
            colour = lk["second"] if lk["second"] != lk["fur"] else lk["fur"]
        _shaded(ctx, outer, colour, shine="none")
        if inner is not None:
            paint.fill(ctx, inner, pal.mix(pal.PINK, colour, 0.45), 0.9)


def draw_antlers(ctx, lk):
    colour = pal.hexrgb("#C99A62")
    for side in (-1, 1):
        x = 50 + side * 9
        y = HEAD_Y - lk["head"] * 0.82
        pts = [(x, y + 4), (x + side * 3, y - 8), (x + side * 10, y - 16)]
        branch = [(x + side * 3, y - 6), (x + side * 11, y - 6)]
        branch2 = [(x + side * 5, y - 11), (x + side * 1, y - 18)]
        for p, wdt in ((pts, 3.2), (branch, 2.6), (branch2, 2.4)):
            _line(ctx, p, wdt + 2 * LW)
        for p, wdt in ((pts, 3.2), (branch, 2.6), (branch2, 2.4)):
            _line(ctx, p, wdt, colour)


def draw_head(ctx, lk):
    shape = head_shape(lk)
    _shaded(ctx, shape, lk.get("head_fur", lk["fur"]), shine="spot", alpha=0.3)
    marks = lk["marks"]
    r = lk["head"]

    def inner():
        if "mask_husky" in marks:
            # the dark cap with a white mask around the eyes and muzzle
            paint.fill(ctx, sh.smooth([(50, HEAD_Y - 9), (60, HEAD_Y - 6), (68, HEAD_Y + 2), (62, HEAD_Y + 16),
                                       (50, HEAD_Y + 18), (38, HEAD_Y + 16), (32, HEAD_Y + 2), (40, HEAD_Y - 6)]),
                       lk["light"])
            paint.fill(ctx, sh.polygon([(47, HEAD_Y - 26), (53, HEAD_Y - 26), (51, HEAD_Y - 8), (49, HEAD_Y - 8)], 2),
                       lk["second"])
        if "blaze" in marks:
            paint.fill(ctx, sh.smooth([(48, HEAD_Y - 24), (52, HEAD_Y - 24), (56, HEAD_Y + 6), (50, HEAD_Y + 20),
                                       (44, HEAD_Y + 6)]), lk["light"])
        if "tricolour" in marks:
            paint.fill(ctx, sh.smooth([(48.5, HEAD_Y - 22), (51.5, HEAD_Y - 22), (55, HEAD_Y + 6), (50, HEAD_Y + 20),
                                       (45, HEAD_Y + 6)]), lk["light"])
            for side in (-1, 1):
                paint.fill(ctx, sh.ellipse(50 + side * 12, HEAD_Y + 9, 6, 4), lk["second"])
                paint.fill(ctx, sh.circle(50 + side * 9, HEAD_Y - 8, 1.8), lk["second"])
        if "saddle" in marks:
            paint.fill(ctx, sh.smooth([(50, HEAD_Y - 26), (47, HEAD_Y - 8), (53, HEAD_Y - 8)]), lk["light"])
        if "cheeks" in marks:
            for side in (-1, 1):
                paint.fill(ctx, sh.ellipse(50 + side * 14, HEAD_Y + 12, 9, 7), lk["light"])
        if "points" in marks:
            paint.fill(ctx, sh.ellipse(50, HEAD_Y + 8, r * 0.55, r * 0.5), lk["second"], 0.85)
        if "eye_patch" in marks:
            paint.fill(ctx, sh.blob(50 - 11, HEAD_Y - 1, 8, 7, 0.08, 3, 0.5), lk["second"])
            if lk["ears"] == "long_flop":
                paint.fill(ctx, sh.blob(50 + 11, HEAD_Y - 1, 7, 6.5, 0.08, 3, 1.5), lk["second"])
        if "tabby" in marks or "ticked" in marks:
            for dx in (-5, 0, 5):
                _line(ctx, [(50 + dx, HEAD_Y - r * 0.85), (50 + dx * 0.7, HEAD_Y - r * 0.55)], 1.7, lk["second"], 0.8)
            for side in (-1, 1):
                for dy in (0, 4):
                    _line(ctx, [(50 + side * r * 0.98, HEAD_Y + dy), (50 + side * r * 0.72, HEAD_Y + dy + 1)], 1.5,
                          lk["second"], 0.75)
        if "rosettes" in marks:
            for x, y in [(41, HEAD_Y - 15), (59, HEAD_Y - 15), (50, HEAD_Y - 19)]:
                paint.fill(ctx, sh.circle(x, y, 1.8), lk["second"])
        if "calico" in marks:
            paint.fill(ctx, sh.blob(38, HEAD_Y - 14, 10, 9, 0.1, 3, 0.4), H_ORANGE)
            paint.fill(ctx, sh.blob(63, HEAD_Y - 16, 8, 8, 0.1, 3, 0.9), lk["second"])
        if "wrinkles" in marks:
            for i in range(3):
                y = HEAD_Y - 18 + i * 3
                _curve(ctx, (43, y), (47, y - 1.5), (53, y - 1.5), (57, y), 0.7, pal.darken(lk["fur"], 0.25), 0.8)
        if "curls" in marks:
            for i in range(7):
                a = math.pi * (1.1 + 0.8 * i / 6)
                x, y = 50 + math.cos(a) * r * 0.75, HEAD_Y + math.sin(a) * r * 0.72
                _curve(ctx, (x - 2, y), (x - 1, y - 2), (x + 1, y - 2), (x + 2, y), 0.7, pal.darken(lk["fur"], 0.12), 0.8)
    _clipped(ctx, shape, inner)
    paint.stroke(ctx, shape, LW)
    if "ruff" in marks:
        # a fluffy collar of fur under the chin
        ruff = sh.blob(50, HEAD_Y + r * 0.82, r * 0.75, 6.5, 0.14, 9, 0.2, 30)
        _shaded(ctx, ruff, lk["light"] if lk["light"] != lk["fur"] else pal.lighten(lk["fur"], 0.1), shine="none")


def draw_muzzle(ctx, lk):
    style = lk["muzzle"]
    y = HEAD_Y + 9
    colour = lk["light"]
    if "points" in lk["marks"]:
        colour = pal.darken(lk["second"], 0.1)
    if "mask_husky" in lk["marks"] or "blaze" in lk["marks"]:
        colour = lk["light"]
    if style in ("dog", "fox", "deer"):
        rx, ry = (11, 7.5) if style == "dog" else (9, 6.5)
        if lk.get("nose_flat"):
            rx, ry = 12, 6.5
        if style == "deer":
            rx, ry = 10, 7.5
        shape = sh.ellipse(50, y, rx, ry)
        paint.fill(ctx, shape, colour, 1.0 if colour != lk["fur"] else 0.0)
        paint.stroke(ctx, shape, LW * 0.6, pal.INK_SOFT, 0.7)
    else:
        for side in (-1, 1):
            pad = sh.ellipse(50 + side * 3.6, y, 4.6, 3.6)
            paint.fill(ctx, pad, pal.mix(colour, pal.WHITE, 0.3))
        for side in (-1, 1):
            for k, dy in enumerate((-1.2, 1.0)):
                _line(ctx, [(50 + side * 9, y + dy), (50 + side * 18, y + dy * 2.2 - 0.5)], 0.55, pal.INK_SOFT, 0.8)
    # the nose
    if style == "cat":
        paint.fill(ctx, sh.polygon([(47.6, y - 3.8), (52.4, y - 3.8), (50, y - 1.4)], 1.0),
                   pal.hexrgb("#F08A9A") if lk["fur"] != pal.hexrgb("#3A3436") else pal.hexrgb("#4A3A3A"))
    elif lk["species"] == "bird":
        beak = sh.polygon([(44, y - 3), (56, y - 3), (50, y + 4)], 2.0)
        paint.shaded(ctx, beak, pal.hexrgb("#F6B06A"), lw=LW * 0.8, shine="none")
    else:
        nose = sh.polygon([(45.5, y - 5), (54.5, y - 5), (50, y - 0.8)], 2.4)
        paint.fill(ctx, nose, pal.hexrgb("#4A3430"))
        paint.fill(ctx, sh.ellipse(48.4, y - 4, 1.4, 0.8), pal.WHITE, 0.7)


def draw_eyes(ctx, lk, state="open"):
    """open: big glossy eyes with two highlights; closed: soft downward arcs; happy: upward arcs."""
    y = HEAD_Y - 1
    gap = 10.5 if lk["species"] != "bird" else 8.5
    for side in (-1, 1):
        x = 50 + side * gap
        if state == "open":
            r = 5.0
            if lk["species"] == "cat":
                ctx.save()
                ctx.translate(x, y)
                ctx.scale(1.0, 1.08)
                ctx.arc(0, 0, r, 0, 2 * math.pi)
                ctx.restore()
                ctx.set_source_rgb(*lk["eyes"])
                ctx.fill()
                paint.fill(ctx, sh.ellipse(x, y + 0.3, 2.0, 4.2), pal.hexrgb("#2E1E18"))
            else:
                paint.fill(ctx, sh.circle(x, y, r), pal.hexrgb("#3A241C"))
                if lk["eyes"] != pal.hexrgb("#4A2E22"):
                    paint.fill(ctx, sh.circle(x, y + 0.8, 3.3), lk["eyes"], 0.9)
                    paint.fill(ctx, sh.circle(x, y + 0.8, 1.8), pal.hexrgb("#2E1E18"))
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.set_line_width(0.7)
            ctx.set_source_rgb(*INK)
            ctx.stroke()
            paint.fill(ctx, sh.circle(x - 1.6, y - 1.8, 1.7), pal.WHITE)
            paint.fill(ctx, sh.circle(x + 1.7, y + 1.7, 0.8), pal.WHITE, 0.9)
        elif state == "closed":
            _curve(ctx, (x - 4, y), (x - 2, y + 2.6), (x + 2, y + 2.6), (x + 4, y), 1.2)
        else:
            _curve(ctx, (x - 4, y + 1), (x - 2, y - 2.6), (x + 2, y - 2.6), (x + 4, y + 1), 1.2)
    # blush
    for side in (-1, 1):
        paint.fill(ctx, sh.ellipse(50 + side * 16.5, HEAD_Y + 8, 3.6, 2.2), pal.hexrgb("#FF8FA0"), 0.45)


def draw_mouth(ctx, lk, state="closed"):
    """closed: a small w; open: a round open mouth; tongue: open with the tongue out."""
    y = HEAD_Y + 10.5
    if lk["species"] == "bird":
        return
    if state == "closed":
        _curve(ctx, (46.5, y), (47.5, y + 2), (49.5, y + 2), (50, y), 0.8)
        _curve(ctx, (50, y), (50.5, y + 2), (52.5, y + 2), (53.5, y), 0.8)
        _line(ctx, [(50, y - 1.6), (50, y)], 0.8)
        return
    shape = sh.smooth([(46.5, y), (53.5, y), (52.5, y + 4.5), (50, y + 5.5), (47.5, y + 4.5)])
    paint.fill(ctx, shape, pal.hexrgb("#A8434A"))
    if state == "tongue":
        tongue = sh.rrect(47.6, y + 2.5, 4.8, 6, 2.4)
        paint.fill(ctx, tongue, pal.hexrgb("#FF8A96"))
        paint.stroke(ctx, tongue, 0.6)
        _line(ctx, [(50, y + 4), (50, y + 6.8)], 0.4, pal.darken(pal.hexrgb("#FF8A96"), 0.3))
    paint.stroke(ctx, shape, 0.7)


def draw_neck(ctx, lk):
    """The ostrich's long neck, between body and head."""
    if lk["species"] != "bird":
        return
    shape = sh.rrect(45, HEAD_Y + 10, 10, 30, 5)
    _shaded(ctx, shape, lk["light"], shine="none")


def draw_bow(ctx, lk):
    """The top-knot bow of the long-haired small dogs."""
    x, y = 50, HEAD_Y - lk["head"] * 0.86
    colour = pal.PINK
    for side in (-1, 1):
        wing = sh.polygon([(x, y), (x + side * 6, y - 3.5), (x + side * 6, y + 3.5)], 1.5)
        paint.shaded(ctx, wing, colour, lw=LW * 0.8, shine="none")
    paint.shaded(ctx, sh.circle(x, y, 1.8), colour, lw=LW * 0.8, shine="none")


# ------------------------------------------------------------------------------------------------ hooks

# Where the accessories sit on the 100-unit canvas: hat on the crown, necklace at the neck, glasses on
# the eyes. The model's hook bones are these points.
def hooks(lk):
    return {"hat": (50, HEAD_Y - lk["head"] * 0.8), "necklace": (50, HEAD_Y + lk["head"] * 0.86),
            "glasses": (50, HEAD_Y - 1)}


# ------------------------------------------------------------------------------------------------ whole

def draw_part(ctx, lk, part, state=None):
    """One part alone on the 100-unit canvas, where the whole pet has it (legs: their top centre at the
    origin); the rig's boxes say which piece of the canvas each part's picture holds."""
    lift = lk.get("body_lift", 0)
    if part == "tail":
        ctx.translate(0, -lift)
        draw_tail(ctx, lk)
    elif part == "body":
        if lk["species"] == "bird":
            draw_neck(ctx, lk)
        ctx.translate(0, -lift)
        draw_body(ctx, lk)
    elif part in ("leg_front", "leg_back"):
        front = part == "leg_front"
        ctx.translate(-50, -(GROUND - lk["leg"] + (0 if front else 3)))
        draw_leg(ctx, lk, 50, front=front)
    elif part == "head":
        if lk["species"] == "deer":
            draw_antlers(ctx, lk)
        draw_ears(ctx, lk, behind=True)
        draw_head(ctx, lk)
        draw_ears(ctx, lk, behind=False)
        draw_muzzle(ctx, lk)
        if lk.get("bow"):
            draw_bow(ctx, lk)
    elif part == "eyes":
        draw_eyes(ctx, lk, state)
    elif part == "mouth":
        draw_mouth(ctx, lk, state)


def draw_pet(ctx, lk, x, y, size, eyes="open", mouth="closed", shadow=True, silhouette=None,
             crop_head=False):
    """The pet put together from its parts, its 100-unit canvas mapped to a size x size square whose
    top-left is (x, y). silhouette: one flat colour for the whole pet (the dictionary's unknown kinds)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size / 100.0, size / 100.0)
    if silhouette is not None:
        ctx.push_group()
    if shadow:
        paint.floor_shadow(ctx, 50, GROUND, lk["body_w"] + 8, 4.5)
    if not crop_head:
        lift = lk.get("body_lift", 0)
        ctx.translate(0, -lift)
        draw_tail(ctx, lk)
        ctx.translate(0, lift)
        for dx in (-0.62, 0.62):
            draw_leg(ctx, lk, 50 + dx * lk["body_w"], front=False)
        bird = lk["species"] == "bird"  # a bird's legs come out from under its feathers
        front_x = [50 + dx * lk["body_w"] * (1.0 if lk["body_w"] < 27 else 0.8) for dx in (-0.3, 0.3)]
        for x_leg in front_x if bird else ():
            draw_leg(ctx, lk, x_leg, front=True)
        ctx.translate(0, -lift)
        draw_body(ctx, lk)
        ctx.translate(0, lift)
        for x_leg in () if bird else front_x:
            draw_leg(ctx, lk, x_leg, front=True)
        draw_neck(ctx, lk)
    if lk["species"] == "deer":
        draw_antlers(ctx, lk)
    draw_ears(ctx, lk, behind=True)
    draw_head(ctx, lk)
    draw_ears(ctx, lk, behind=False)
    draw_muzzle(ctx, lk)
    draw_eyes(ctx, lk, eyes)
    draw_mouth(ctx, lk, mouth)
    if lk.get("bow"):
        draw_bow(ctx, lk)
    if silhouette is not None:
        pattern = ctx.pop_group()
        ctx.set_source_rgba(*pal.rgba(silhouette))
        ctx.mask(pattern)
    ctx.restore()


def pictures():
    return []  # the parts are drawn inside the pets group's pictures
