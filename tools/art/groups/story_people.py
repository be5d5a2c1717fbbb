"""The story's people: the dialogue faces, the dictionary portraits and their unknown silhouettes, the
profile pictures and the heroine on the mission, tutorial and photo screens.

One drawing, `draw_person`, makes everybody: a person is a look (skin, hair, clothes, what they wear on
the head) from `PEOPLE`, and a face is one of `FACES`. The same look goes into every picture of that
person, so Hana in the dialogue, in the note book and on the mission popup is one girl.
"""
from __future__ import annotations

import math

from kit import paint, symbols
from kit import palette as P
from kit.picture import Picture
from kit.shapes import circle, ellipse, rrect, smooth

GROUP = "story"

# The cast in the story's order (character 0 is the heroine; a talk line's speaker 6 is character 5).
CAST = ["hana", "tobi", "luna", "bristle", "dottie", "reed"]

PEOPLE = {
    # An animal lover in a coral jumper, a brown bob with a side ponytail.
    "hana": dict(skin=P.hexrgb("#FFE0C8"), hair=P.hexrgb("#8A5632"), shirt=P.CORAL, collar=P.CREAM,
                 hairdo="bob", hat=None, extra="ponytail"),
    # The boy next door: ginger spikes, a blue cap worn backwards, overalls.
    "tobi": dict(skin=P.hexrgb("#FFD9BC"), hair=P.hexrgb("#E0813A"), shirt=P.hexrgb("#5C8FD6"),
                 collar=P.BUTTER, hairdo="spikes", hat="cap", extra="freckles"),
    # The town vet: long dark hair, round glasses, a white coat over mint.
    "luna": dict(skin=P.hexrgb("#F6D2B4"), hair=P.hexrgb("#3E3250"), shirt=P.WHITE, collar=P.MINT,
                 hairdo="long", hat=None, extra="glasses"),
    # The old carpenter: grey beard, bushy brows, a wood-brown apron.
    "bristle": dict(skin=P.hexrgb("#F2C9A6"), hair=P.hexrgb("#C9C4BE"), shirt=P.WOOD, collar=P.hexrgb("#7FA36B"),
                    hairdo="bald", hat=None, extra="beard"),
    # The postwoman: red curls under a sky-blue post cap, a letter bag strap.
    "dottie": dict(skin=P.hexrgb("#FFE3CF"), hair=P.hexrgb("#C8493A"), shirt=P.SKY, collar=P.BUTTER,
                   hairdo="curls", hat="post", extra="strap"),
    # The gardener: a straw hat with a leaf, a moustache, a green shirt.
    "reed": dict(skin=P.hexrgb("#E8B890"), hair=P.hexrgb("#5A4632"), shirt=P.LEAF, collar=P.BUTTER,
                 hairdo="short", hat="straw", extra="moustache"),
}

# The faces the dialogue plays by number (a talk line's "face").
FACES = ["happy", "surprised", "sad", "thinking", "angry", "excited"]

SILHOUETTE = P.mix(P.INK_SOFT, P.CREAM_DARK, 0.35)


def _path_fill(ctx, build, colour, lw, ink=P.INK, alpha=1.0):
    ctx.new_path()
    build(ctx)
    ctx.close_path()
    paint.set_colour(ctx, colour, alpha)
    if lw > 0:
        ctx.fill_preserve()
        paint.set_colour(ctx, ink)
        ctx.set_line_width(lw)
        ctx.set_line_join(1)
        ctx.stroke()
    else:
        ctx.fill()


def _line(ctx, pts, lw, colour=P.INK, curve=None):
    ctx.new_path()
    ctx.move_to(*pts[0])
    if curve:
        ctx.curve_to(*curve[0], *curve[1], *pts[1])
    else:
        for p in pts[1:]:
            ctx.line_to(*p)
    paint.set_colour(ctx, colour)
    ctx.set_line_width(lw)
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    ctx.stroke()


def _body(ctx, look, cx, top, R, h, lw, flat):
    """Shoulders and chest down to the bottom edge, the collar in the person's second colour."""
    half = R * 1.18

    def torso(c):
        c.move_to(cx - half * 0.55, top)
        c.curve_to(cx - half * 1.05, top + R * 0.1, cx - half * 1.15, top + R * 0.5, cx - half * 1.18, h + lw)
        c.line_to(cx + half * 1.18, h + lw)
        c.curve_to(cx + half * 1.15, top + R * 0.5, cx + half * 1.05, top + R * 0.1, cx + half * 0.55, top)

    if flat:
        _path_fill(ctx, torso, SILHOUETTE, 0)
        return
    _path_fill(ctx, torso, look["shirt"], lw)
    # Collar: a soft V in the second colour.
    _path_fill(ctx, lambda c: (c.move_to(cx - R * 0.5, top - R * 0.02), c.line_to(cx, top + R * 0.45),
                               c.line_to(cx + R * 0.5, top - R * 0.02),
                               c.curve_to(cx + R * 0.2, top + R * 0.12, cx - R * 0.2, top + R * 0.12,
                                          cx - R * 0.5, top - R * 0.02)), look["collar"], lw * 0.7)
    if look["extra"] == "strap":
        _line(ctx, [(cx - half * 0.8, top + R * 0.05), (cx + half * 0.9, h)], R * 0.16, P.WOOD_DARK)
    if look["shirt"] == P.WOOD:  # the carpenter's apron bib and pocket
        paint.fill(ctx, rrect(cx - R * 0.55, top + R * 0.55, R * 1.1, h - top, R * 0.12), P.WOOD_LIGHT)
        paint.stroke(ctx, rrect(cx - R * 0.3, top + R * 0.8, R * 0.6, R * 0.4, R * 0.08), lw * 0.6, P.INK_SOFT)
    if look["shirt"] == P.WHITE:  # the vet's coat edges
        _line(ctx, [(cx - R * 0.12, top + R * 0.45), (cx - R * 0.12, h)], lw * 0.6, P.INK_SOFT)


def _hair_back(ctx, look, cx, cy, R, lw, colour):
    kind = look["hairdo"]
    if kind == "long":
        paint.fill(ctx, rrect(cx - R * 1.12, cy - R * 0.6, R * 2.24, R * 2.3, R * 0.7), colour)
        paint.stroke(ctx, rrect(cx - R * 1.12, cy - R * 0.6, R * 2.24, R * 2.3, R * 0.7), lw)
    elif kind == "curls":
        for i in range(7):
            a = math.pi * (0.95 + i * 0.183)
            s = circle(cx + math.cos(a) * R * 1.0, cy + R * 0.15 - math.sin(a) * R * 0.55, R * 0.32)
            paint.shaded(ctx, s, colour, lw=lw, light=0.2, shade=0.1, shine="none")
    elif kind == "bob":
        s = rrect(cx - R * 1.1, cy - R * 0.95, R * 2.2, R * 1.9, (R * 1.0, R * 1.0, R * 0.35, R * 0.35))
        paint.shaded(ctx, s, colour, lw=lw, light=0.2, shade=0.15, shine="none")
    if look["extra"] == "ponytail":
        s = ellipse(cx + R * 1.15, cy - R * 0.45, R * 0.32, R * 0.55)
        paint.shaded(ctx, s, colour, lw=lw, light=0.2, shade=0.15, shine="none")
        paint.shaded(ctx, circle(cx + R * 0.95, cy - R * 0.75, R * 0.14), P.BUTTER, lw=lw * 0.7, shine="none")


def _hair_front(ctx, look, cx, cy, R, lw, colour):
    kind = look["hairdo"]
    if kind in ("bob", "long", "short", "curls"):
        # A fringe: a cap over the top of the head with a soft wavy lower edge.
        depth = {"bob": 0.25, "long": 0.35, "short": 0.45, "curls": 0.4}[kind]

        def fringe(c):
            c.move_to(cx - R * 1.02, cy - R * 0.05)
            c.curve_to(cx - R * 1.05, cy - R * 1.3, cx + R * 1.05, cy - R * 1.3, cx + R * 1.02, cy - R * 0.05)
            c.curve_to(cx + R * 0.7, cy - R * depth, cx + R * 0.35, cy - R * (depth + 0.25), cx + R * 0.05,
                       cy - R * depth)
            c.curve_to(cx - R * 0.3, cy - R * (depth + 0.3), cx - R * 0.75, cy - R * (depth - 0.05),
                       cx - R * 1.02, cy - R * 0.05)

        _path_fill(ctx, fringe, colour, lw)
        ctx.new_path()
        ctx.arc(cx - R * 0.35, cy - R * 0.75, R * 0.22, math.pi * 1.1, math.pi * 1.6)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.set_line_width(R * 0.07)
        ctx.stroke()
    elif kind == "spikes":
        pts = []
        for i in range(9):
            a = math.pi * (1.0 + i / 8)
            r = R * (1.28 if i % 2 else 0.95)
            pts.append((cx + math.cos(a) * r, cy - R * 0.1 + math.sin(a) * r * 0.95))
        pts.append((cx + R * 0.6, cy - R * 0.45))
        pts.append((cx - R * 0.6, cy - R * 0.45))

        def spikes(c):
            c.move_to(*pts[0])
            for p in pts[1:]:
                c.line_to(*p)

        _path_fill(ctx, spikes, colour, lw)
    elif kind == "bald":
        # Grey tufts over the ears, a shine on the crown.
        for side in (-1, 1):
            paint.shaded(ctx, ellipse(cx + side * R * 0.92, cy - R * 0.15, R * 0.25, R * 0.35), colour,
                         lw=lw, shine="none")
        ctx.new_path()
        ctx.arc(cx - R * 0.3, cy - R * 0.6, R * 0.25, math.pi * 1.1, math.pi * 1.5)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.set_line_width(R * 0.08)
        ctx.stroke()


def _hat(ctx, look, cx, cy, R, lw):
    hat = look["hat"]
    if hat == "cap":
        s = rrect(cx - R * 0.95, cy - R * 1.22, R * 1.9, R * 0.75, (R * 0.9, R * 0.9, R * 0.1, R * 0.1))
        paint.shaded(ctx, s, P.hexrgb("#4C7FD0"), lw=lw, light=0.3, shade=0.15)
        paint.shaded(ctx, rrect(cx + R * 0.5, cy - R * 0.62, R * 0.75, R * 0.2, R * 0.1), P.hexrgb("#3A66AE"), lw=lw,
                     shine="none")
    elif hat == "post":
        s = rrect(cx - R * 0.85, cy - R * 1.3, R * 1.7, R * 0.62, R * 0.2)
        paint.shaded(ctx, s, P.hexrgb("#4C8FD0"), lw=lw, light=0.3, shade=0.15)
        paint.shaded(ctx, ellipse(cx, cy - R * 0.66, R * 1.0, R * 0.14), P.hexrgb("#2F5E96"), lw=lw, shine="none")
        symbols.draw("envelope", ctx, cx, cy - R * 1.0, R * 0.42, lw=max(1.0, lw * 0.5))
    elif hat == "straw":
        paint.shaded(ctx, ellipse(cx, cy - R * 0.62, R * 1.45, R * 0.3), P.hexrgb("#F2CF72"), lw=lw, shine="none")
        s = rrect(cx - R * 0.72, cy - R * 1.35, R * 1.44, R * 0.75, (R * 0.6, R * 0.6, R * 0.05, R * 0.05))
        paint.shaded(ctx, s, P.hexrgb("#F6D985"), lw=lw, light=0.3, shade=0.12)
        paint.fill(ctx, rrect(cx - R * 0.72, cy - R * 0.86, R * 1.44, R * 0.18, 2), P.hexrgb("#5FA84A"))
        paint.shaded(ctx, ellipse(cx + R * 0.5, cy - R * 0.98, R * 0.22, R * 0.12), P.LEAF, lw=lw * 0.7,
                     shine="none")


def _eye(ctx, x, y, R, lw, face, side):
    ink = P.INK
    if face == "happy":
        _line(ctx, [(x - R * 0.14, y + R * 0.03), (x + R * 0.14, y + R * 0.03)], lw * 1.1, ink,
              curve=[(x - R * 0.1, y - R * 0.15), (x + R * 0.1, y - R * 0.15)])
        return
    if face == "angry":
        ry = R * 0.13
    elif face == "surprised":
        ry = R * 0.2
    elif face == "sad":
        ry = R * 0.15
    else:
        ry = R * 0.17
    rx = ry * 0.8
    paint.fill(ctx, ellipse(x, y, rx, ry), P.hexrgb("#4A2E22"))
    paint.fill(ctx, circle(x - rx * 0.3, y - ry * 0.4, rx * 0.38), P.WHITE)
    paint.fill(ctx, circle(x + rx * 0.35, y + ry * 0.35, rx * 0.18), P.WHITE)
    if face == "excited":
        symbols.draw("sparkle", ctx, x, y - ry * 0.1, ry * 1.3, colour=P.BUTTER)
    if face == "surprised":
        paint.fill(ctx, circle(x, y + ry * 0.1, rx * 0.35), P.hexrgb("#4A2E22"))


def _brows(ctx, x, y, R, lw, face, side, thick):
    w = R * 0.2
    if face == "angry":
        # Inner ends down and in: a frown.
        pts = [(x - side * w * 1.1, y + R * 0.06), (x + side * w * 0.9, y - R * 0.16)]
        _line(ctx, pts, lw * thick * 2.0, P.INK)
        return
    elif face == "sad":
        # Inner ends raised: worried.
        pts = [(x - side * w, y - R * 0.1), (x + side * w, y + R * 0.02)]
    elif face == "surprised":
        pts = [(x - w, y - R * 0.1), (x + w, y - R * 0.1)]
        _line(ctx, pts, lw * thick, P.INK, curve=[(x - w * 0.5, y - R * 0.2), (x + w * 0.5, y - R * 0.2)])
        return
    elif face == "thinking":
        lift = R * (0.1 if side > 0 else 0.0)
        pts = [(x - w, y - lift), (x + w, y - R * 0.05 - lift)]
    else:
        pts = [(x - w, y - R * 0.02), (x + w, y - R * 0.02)]
        _line(ctx, pts, lw * thick, P.INK, curve=[(x - w * 0.5, y - R * 0.1), (x + w * 0.5, y - R * 0.1)])
        return
    _line(ctx, pts, lw * thick, P.INK)


def _mouth(ctx, cx, y, R, lw, face):
    red = P.hexrgb("#D9534F")
    if face == "happy":
        _path_fill(ctx, lambda c: (c.move_to(cx - R * 0.22, y), c.curve_to(cx - R * 0.15, y + R * 0.28,
                                   cx + R * 0.15, y + R * 0.28, cx + R * 0.22, y),
                                   c.curve_to(cx + R * 0.1, y + R * 0.05, cx - R * 0.1, y + R * 0.05,
                                              cx - R * 0.22, y)), red, lw * 0.8)
    elif face == "excited":
        _path_fill(ctx, lambda c: (c.move_to(cx - R * 0.3, y - R * 0.03), c.curve_to(cx - R * 0.25, y + R * 0.42,
                                   cx + R * 0.25, y + R * 0.42, cx + R * 0.3, y - R * 0.03)), red, lw * 0.8)
        paint.fill(ctx, ellipse(cx, y + R * 0.2, R * 0.12, R * 0.07), P.hexrgb("#FF9C9C"))
    elif face == "surprised":
        paint.shaded(ctx, ellipse(cx, y + R * 0.1, R * 0.1, R * 0.14), red, lw=lw * 0.8, shine="none")
    elif face == "sad":
        _line(ctx, [(cx - R * 0.16, y + R * 0.14), (cx + R * 0.16, y + R * 0.14)], lw, P.INK,
              curve=[(cx - R * 0.08, y - R * 0.02), (cx + R * 0.08, y - R * 0.02)])
    elif face == "thinking":
        _line(ctx, [(cx - R * 0.05, y + R * 0.1), (cx + R * 0.18, y + R * 0.05)], lw, P.INK)
    elif face == "angry":
        _line(ctx, [(cx - R * 0.24, y + R * 0.16), (cx + R * 0.24, y + R * 0.16)], lw * 1.4, P.INK,
              curve=[(cx - R * 0.12, y - R * 0.04), (cx + R * 0.12, y - R * 0.04)])


def _face_marks(ctx, cx, cy, R, lw, face):
    """The small signs comics use: a tear, a thought hand, an anger mark, excitement sparkles."""
    if face == "sad":
        paint.shaded(ctx, ellipse(cx - R * 0.42, cy + R * 0.38, R * 0.06, R * 0.1), P.SKY, lw=lw * 0.5, shine="none")
    elif face == "thinking":
        paint.shaded(ctx, circle(cx + R * 0.25, cy + R * 0.78, R * 0.17), P.hexrgb("#FFE0C8"), lw=lw * 0.8,
                     shine="none")
        for i, r in enumerate((0.08, 0.11, 0.15)):
            paint.shaded(ctx, circle(cx + R * (1.05 + i * 0.2), cy - R * (0.7 + i * 0.28), R * r), P.WHITE,
                         lw=lw * 0.6, shine="none")
    elif face == "angry":
        x, y = cx - R * 0.72, cy - R * 0.62
        for a in range(4):
            ang = a * math.pi / 2 + math.pi / 4
            _line(ctx, [(x + math.cos(ang) * R * 0.06, y + math.sin(ang) * R * 0.06),
                        (x + math.cos(ang) * R * 0.17, y + math.sin(ang) * R * 0.17)], lw * 1.1, P.CORAL)
    elif face == "excited":
        symbols.draw("sparkle", ctx, cx - R * 1.2, cy - R * 0.9, R * 0.5, colour=P.BUTTER)
        symbols.draw("sparkle", ctx, cx + R * 1.25, cy - R * 0.55, R * 0.4, colour=P.BUTTER)
    elif face == "surprised":
        symbols.draw("exclaim", ctx, cx + R * 1.2, cy - R * 0.85, R * 0.45, colour=P.CORAL)


def draw_person(ctx, w, h, person="hana", face="happy", unknown=False, head=0.30):
    """Head and shoulders of one of the cast filling the picture; `unknown` paints the same outline as a
    flat silhouette with a question mark (a character not met yet)."""
    look = PEOPLE[person]
    R = min(w * head, h * 0.22)
    cx = w / 2
    cy = h * 0.05 + R * 1.35
    lw = max(2.0, paint.outline_width(min(w, h)) * (0.8 if R < 60 else 1.0))
    lw = min(lw, R * 0.06 + 1.5)
    ctx.save()
    if unknown:
        ctx.push_group()
    hair = look["hair"]
    _hair_back(ctx, look, cx, cy, R, lw, hair)
    neck_top = cy + R * 0.75
    paint.shaded(ctx, rrect(cx - R * 0.28, neck_top - R * 0.1, R * 0.56, R * 0.45, R * 0.1), P.darken(look["skin"], 0.12),
                 lw=lw, shine="none")
    _body(ctx, look, cx, cy + R * 0.95, R, h, lw, False)
    # Ears, then the face.
    for side in (-1, 1):
        paint.shaded(ctx, ellipse(cx + side * R * 0.95, cy + R * 0.1, R * 0.17, R * 0.22), look["skin"], lw=lw,
                     shine="none")
    face_shape = ellipse(cx, cy, R * 0.98, R * 0.92)
    paint.shaded(ctx, face_shape, look["skin"], lw=lw, light=0.15, shade=0.08, shine="none")
    _hair_front(ctx, look, cx, cy, R, lw, hair)
    if look["extra"] == "beard":
        _path_fill(ctx, lambda c: (c.move_to(cx - R * 0.9, cy + R * 0.1), c.curve_to(cx - R * 0.8, cy + R * 1.25,
                                   cx + R * 0.8, cy + R * 1.25, cx + R * 0.9, cy + R * 0.1),
                                   c.curve_to(cx + R * 0.5, cy + R * 0.45, cx - R * 0.5, cy + R * 0.45,
                                              cx - R * 0.9, cy + R * 0.1)), hair, lw)
    _hat(ctx, look, cx, cy, R, lw)
    if not unknown:
        ex, ey = R * 0.38, cy + R * 0.05
        for side in (-1, 1):
            _eye(ctx, cx + side * ex, ey, R, lw, face, side)
            _brows(ctx, cx + side * ex, ey - R * 0.28, R, lw, face, side,
                   1.7 if look["extra"] == "beard" else 1.0)
        blush = P.CORAL if face == "angry" else P.PINK
        for side in (-1, 1):
            paint.fill(ctx, ellipse(cx + side * R * 0.62, cy + R * 0.35, R * 0.14, R * 0.08), blush, 0.55)
        if look["extra"] == "freckles":
            for side in (-1, 1):
                for i in range(3):
                    paint.fill(ctx, circle(cx + side * R * (0.5 + i * 0.08), cy + R * (0.28 + (i % 2) * 0.06),
                                           R * 0.025), P.hexrgb("#C97A4A"))
        if look["extra"] == "glasses":
            for side in (-1, 1):
                paint.stroke(ctx, circle(cx + side * ex, ey, R * 0.25), lw * 0.8, P.INK)
            _line(ctx, [(cx - ex + R * 0.25, ey), (cx + ex - R * 0.25, ey)], lw * 0.8)
        ctx.new_path()
        ctx.arc(cx, cy + R * 0.28, R * 0.05, 0.2, math.pi - 0.2)
        paint.set_colour(ctx, P.INK_SOFT)
        ctx.set_line_width(lw * 0.6)
        ctx.stroke()
        mouth_y = cy + R * 0.48
        if look["extra"] == "moustache":
            for side in (-1, 1):
                paint.shaded(ctx, ellipse(cx + side * R * 0.14, cy + R * 0.4, R * 0.16, R * 0.07), hair,
                             lw=lw * 0.7, shine="none")
            mouth_y += R * 0.06
        if look["extra"] == "beard":
            mouth_y += R * 0.04
        _mouth(ctx, cx, mouth_y, R, lw, face)
        _face_marks(ctx, cx, cy, R, lw, face)
    if unknown:
        pattern = ctx.pop_group()
        paint.set_colour(ctx, SILHOUETTE)
        ctx.mask(pattern)
        symbols.draw("question", ctx, cx, cy + R * 0.05, R * 1.0, colour=P.WHITE)
    ctx.restore()


def _name(index: int) -> str:
    return CAST[index]


def pictures():
    out = []
    for n, face in enumerate(FACES):
        out.append(Picture(f"talk_jane_{n}", GROUP, (420, 560), draw_person, params=dict(person="hana", face=face),
                           pivot=(0.5, 0.5)))
    # Dialogue portraits of the others, each with the face their lines read best with.
    others = {1: ("tobi", "happy"), 2: ("luna", "happy"), 3: ("bristle", "thinking"), 4: ("dottie", "excited"),
              6: ("reed", "happy")}
    for number, (person, face) in others.items():
        out.append(Picture(f"talk_character_{number}", GROUP, (420, 560), draw_person,
                           params=dict(person=person, face=face)))
    for i, person in enumerate(CAST):
        aliases = [f"profile_human_{i}"] if i < 5 else []
        out.append(Picture(f"dic_character_{i}", GROUP, (160, 160), draw_person,
                           params=dict(person=person, face="happy"), aliases=aliases))
        out.append(Picture(f"dic_character_{i}_unknown", GROUP, (160, 160), draw_person,
                           params=dict(person=person, face="happy", unknown=True)))
    out.append(Picture("tutorial_character", GROUP, (180, 220), draw_person, params=dict(person="hana", face="excited")))
    out.append(Picture("character_jane", GROUP, (300, 520), draw_person, params=dict(person="hana", face="happy")))
    out.append(Picture("jane_mission", GROUP, (360, 620), draw_person, params=dict(person="hana", face="excited")))
    return out
