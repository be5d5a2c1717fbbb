"""The stage's HUD and effects, shared by the six chapters: the goal panel and its icons, the clock and
customer counters, the combo ring, the fail conditions and the failure display, the customers' waiting
bars, likes and order bubble back, the pause button and popup, the booster icons.

Pictures drawn at many sizes carry 9-slice borders; no text is baked in (the game writes its own).
"""
from __future__ import annotations

import math

from groups import tycoon_common as tc
from kit import glyphs, nine, paint, widgets
from kit import palette as pal
from kit import shapes as sh

GOLD_PANEL = pal.hexrgb("#FFE08A")


def draw_round_button(ctx, w, h, role="neutral", glyph="pause"):
    fx, fy, fw, fh = widgets.button(ctx, 0, 0, w, h, role=role, shape="circle")
    cx, cy, s = fx + fw / 2, fy + fh / 2, min(fw, fh)
    lw = paint.outline_width(s)
    if glyph == "pause":
        for dx in (-0.14, 0.14):
            bar = sh.rrect(cx + dx * s - s * 0.07, cy - s * 0.22, s * 0.14, s * 0.44, s * 0.05)
            paint.fill(ctx, bar, pal.WHITE)
            paint.stroke(ctx, bar, lw * 0.8)
    elif glyph == "retry":
        ctx.arc(cx, cy, s * 0.24, math.radians(-60), math.radians(230))
        ctx.set_line_width(s * 0.1 + 2 * lw)
        paint.set_colour(ctx, tc.INK)
        ctx.stroke()
        ctx.arc(cx, cy, s * 0.24, math.radians(-60), math.radians(230))
        ctx.set_line_width(s * 0.1)
        paint.set_colour(ctx, pal.WHITE)
        ctx.stroke()
        glyphs.arrow(ctx, cx + s * 0.14, cy - s * 0.2, s * 0.26, pal.WHITE, lw=lw, direction="up")


def draw_pill_button(ctx, w, h, role="go", glyph=None):
    fx, fy, fw, fh = widgets.button(ctx, 0, 0, w, h, role=role, shape="pill")
    lw = paint.outline_width(fh)
    if glyph == "play":
        glyphs.arrow(ctx, fx + fh * 0.6, fy + fh / 2, fh * 0.5, pal.WHITE, lw=lw, direction="right")
    elif glyph == "exit":
        glyphs.cross(ctx, fx + fh * 0.6, fy + fh / 2, fh * 0.42, pal.WHITE, lw=lw)


def draw_goal_back(ctx, w, h, bonus=False):
    lw = 3.0
    back = sh.pill(lw, lw, w - 2 * lw, h - 2 * lw - 4)
    paint.drop_shadow(ctx, back, 4)
    paint.shaded(ctx, back, GOLD_PANEL if bonus else pal.CREAM, lw, light=0.2, shade=0.12, shine="band")
    inner = sh.pill(lw + 7, lw + 7, w - 2 * lw - 14, h - 2 * lw - 18)
    paint.stroke(ctx, inner, 2, pal.darken(GOLD_PANEL if bonus else pal.CREAM_DARK, 0.2), 0.8)


def draw_bar(ctx, w, h, role="go"):
    widgets.bar_fill(ctx, 0, 0, w, h, colour=role, lw=2.0)


def draw_goal_icon(ctx, w, h, kind="score"):
    s = min(w, h)
    cx, cy = w / 2, h / 2
    if kind == "score":
        glyphs.coin(ctx, cx, cy, s * 0.9)
    elif kind == "like":
        glyphs.heart(ctx, cx, cy, s * 0.9)
    else:  # relay: customers served one after another
        for i, dx in enumerate((-0.2, 0.2)):
            customer(ctx, cx + dx * s, cy + 0.04 * s, s * 0.62, (pal.PEACH, pal.SKY)[i])


def customer(ctx, cx, cy, s, colour=pal.PEACH):
    """A round pet face: the customer icon."""
    lw = paint.outline_width(s)
    for side in (-1, 1):
        ear = sh.ellipse(cx + side * s * 0.3, cy - s * 0.3, s * 0.14, s * 0.18)
        paint.shaded(ctx, ear, colour, lw, shine="none")
    head = sh.circle(cx, cy, s * 0.4)
    paint.shaded(ctx, head, colour, lw, shine="spot")
    for side in (-1, 1):
        tc.dot(ctx, cx + side * s * 0.14, cy - s * 0.02, s * 0.06, tc.INK)
        tc.dot(ctx, cx + side * s * 0.2, cy + s * 0.12, s * 0.06, pal.CORAL, 0.5)
    tc.curve(ctx, (cx - s * 0.06, cy + s * 0.12), (cx - s * 0.02, cy + s * 0.17), (cx + s * 0.02, cy + s * 0.17),
             (cx + s * 0.06, cy + s * 0.12), max(1.0, lw * 0.6))


def draw_customer_icon(ctx, w, h):
    customer(ctx, w / 2, h / 2 + h * 0.04, min(w, h) * 0.95)


def draw_clock(ctx, w, h):
    glyphs.clock(ctx, w / 2, h / 2, min(w, h))


def draw_combo_ring(ctx, w, h):
    tc.draw_ring(ctx, w, h, colour=pal.hexrgb("#FF8A3D"))


def draw_combo_mark(ctx, w, h):
    glyphs.star(ctx, w / 2, h / 2, min(w, h))


def draw_combo_effect_ring(ctx, w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    paint.glow(ctx, cx, cy, r, pal.hexrgb("#FFE27A"), 0.5, inner=0.6)
    paint.stroke(ctx, sh.circle(cx, cy, r * 0.8), r * 0.08, pal.WHITE, 0.9)
    for i in range(8):
        a = i * math.pi / 4
        tc.sparkle(ctx, cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8, r * 0.1)


def draw_fail_icon(ctx, w, h, kind="none"):
    """A fail condition's sign: a red round sign with what must not happen."""
    s = min(w, h)
    cx, cy = w / 2, h / 2
    lw = paint.outline_width(s)
    sign = sh.circle(cx, cy, s / 2 - lw)
    paint.shaded(ctx, sign, pal.CREAM, lw, shine="none")
    inner = s * 0.7
    if kind == "leave":  # a customer walking off
        customer(ctx, cx - s * 0.06, cy, inner * 0.8, pal.PEACH)
        glyphs.arrow(ctx, cx + s * 0.24, cy + s * 0.18, s * 0.26, pal.CORAL, lw=lw * 0.7, direction="right")
    elif kind == "drop":  # a dropped, falling plate
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(math.radians(-25))
        tc.plate(ctx, 0, 0, inner * 0.42, inner * 0.24, 0, lw * 0.8)
        ctx.restore()
        for dx in (-0.2, 0.0, 0.2):
            tc.line(ctx, [(cx + dx * s, cy + s * 0.2), (cx + dx * s, cy + s * 0.3)], lw, pal.CORAL)
    elif kind == "broken":  # a burnt, smoking item
        burnt = sh.blob(cx, cy + s * 0.05, inner * 0.36, inner * 0.24, lobes=3)
        paint.shaded(ctx, burnt, pal.hexrgb("#4A3128"), lw, shine="none")
        for dx, dy, r in ((0.1, -0.18, 0.08), (0.16, -0.3, 0.06)):
            paint.fill(ctx, sh.circle(cx + dx * s, cy + dy * s, r * s), pal.hexrgb("#B9B2AE"))
    else:
        glyphs.cross(ctx, cx, cy, inner * 0.6, lw=lw)
    ring = sh.circle(cx, cy, s / 2 - lw * 1.5)
    paint.stroke(ctx, ring, s * 0.07, pal.ROLE["close"])
    paint.stroke(ctx, sh.circle(cx, cy, s / 2 - lw * 0.5), lw)


def draw_backdrop(ctx, w, h):
    ctx.set_source_rgba(*pal.darken(tc.INK, 0.4), 0.6)
    ctx.paint()


def draw_fail_circle(ctx, w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    paint.glow(ctx, cx, cy, r, pal.WHITE, 1.0, inner=0.75)
    paint.fill(ctx, sh.circle(cx, cy, r * 0.8), pal.WHITE, 0.95)


def draw_fail_message(ctx, w, h):
    widgets.ribbon(ctx, 6, 10, w - 12, h - 24, colour=pal.ROLE["close"])


def draw_like(ctx, w, h, kind="normal"):
    s = min(w, h)
    if kind == "broken":
        ctx.save()
        ctx.translate(-s * 0.06, 0)
        ctx.rectangle(0, 0, w / 2, h)
        ctx.clip()
        glyphs.heart(ctx, w / 2, h / 2, s * 0.88, pal.hexrgb("#B8AFA8"))
        ctx.restore()
        ctx.save()
        ctx.translate(s * 0.06, s * 0.04)
        ctx.rectangle(w / 2, 0, w / 2, h)
        ctx.clip()
        glyphs.heart(ctx, w / 2, h / 2, s * 0.88, pal.hexrgb("#B8AFA8"))
        ctx.restore()
        return
    if kind == "bonus":
        paint.glow(ctx, w / 2, h / 2, s / 2, pal.BUTTER, 0.8)
    glyphs.heart(ctx, w / 2, h / 2, s * 0.86, pal.GOLD if kind == "bonus" else pal.HEART)


def draw_quest_back(ctx, w, h, bonus=False):
    widgets.bubble(ctx, 3, 3, w - 6, h - 6, fill=GOLD_PANEL if bonus else pal.WHITE, tail="bottom", lw=3.0,
                   radius=26)


def draw_bag(ctx, w, h):
    lw = paint.outline_width(min(w, h))
    with tc.Fit(ctx, w, h, 40, 40) as f:
        L = f.lw(lw)
        tc.curve(ctx, (14, 14), (14, 4), (26, 4), (26, 14), L * 1.2, tc.INK)
        bag = sh.polygon([(8, 12), (32, 12), (34, 37), (6, 37)], 3)
        paint.shaded(ctx, bag, pal.hexrgb("#E2B57A"), L, shine="band")
        paint.fill(ctx, sh.heart(20, 25, 10), pal.CORAL)


def draw_pause_back(ctx, w, h):
    widgets.panel(ctx, 0, 0, w, h)


def draw_booster(ctx, w, h, kind="notbreak"):
    """The boosters a player brings into a stage."""
    s = min(w, h)
    cx, cy = w / 2, h / 2
    lw = paint.outline_width(s)
    disc = sh.circle(cx, cy, s / 2 - lw)
    paint.shaded(ctx, disc, pal.lighten(pal.SKY, 0.55), lw, shine="none")
    g = s * 0.62
    if kind == "notbreak":  # a shield over a plate
        shield = sh.smooth([(cx - g * 0.4, cy - g * 0.36), (cx, cy - g * 0.48), (cx + g * 0.4, cy - g * 0.36),
                            (cx + g * 0.34, cy + g * 0.1), (cx, cy + g * 0.5), (cx - g * 0.34, cy + g * 0.1)])
        paint.shaded(ctx, shield, pal.ROLE["go"], lw, shine="spot")
        glyphs.check(ctx, cx, cy, g * 0.5, pal.WHITE, lw=lw * 0.7)
    elif kind == "doublecoin":
        glyphs.coin(ctx, cx - g * 0.14, cy + g * 0.1, g * 0.8)
        glyphs.coin(ctx, cx + g * 0.14, cy - g * 0.12, g * 0.8)
    elif kind == "immcreate":
        glyphs.lightning(ctx, cx, cy, g)
    elif kind == "addpet":
        customer(ctx, cx - g * 0.08, cy + g * 0.04, g * 0.9)
        glyphs.plus(ctx, cx + g * 0.34, cy - g * 0.3, g * 0.4, lw=lw * 0.7)
    elif kind == "addtime":
        glyphs.clock(ctx, cx - g * 0.06, cy + g * 0.04, g * 0.9)
        glyphs.plus(ctx, cx + g * 0.34, cy - g * 0.3, g * 0.4, lw=lw * 0.7)
    elif kind in ("cureall", "cureone"):
        if kind == "cureall":
            for dx in (-0.22, 0.22):
                glyphs.heart(ctx, cx + dx * g, cy + g * 0.14, g * 0.5)
            glyphs.heart(ctx, cx, cy - g * 0.14, g * 0.62)
        else:
            glyphs.heart(ctx, cx, cy, g * 0.8)
        tc.sparkle(ctx, cx + g * 0.42, cy - g * 0.4, g * 0.14)


BOOSTERS = ["notbreak", "doublecoin", "immcreate", "addpet", "addtime", "cureall", "cureone"]


def pictures():
    b_goal = nine.border(40, 3, 2, shadow=4)
    b_bubble = nine.border(26, 3, 2)
    out = [
        tc.pic("btn_pause", (80, 80), draw_round_button, role="neutral", glyph="pause"),
        tc.pic("btn_pause_return", (240, 90), draw_pill_button, role="go", glyph="play", border=nine.border(40, 3, 2, lip=11)),
        tc.pic("btn_pause_out", (240, 90), draw_pill_button, role="close", glyph="exit", border=nine.border(40, 3, 2, lip=11)),
        tc.pic("pause_back", (520, 560), draw_pause_back, border=(48, 48, 48, 48)),
        tc.pic("goal_back", (360, 90), draw_goal_back, border=b_goal),
        tc.pic("goal_back_bonus", (360, 90), draw_goal_back, bonus=True, border=b_goal),
        tc.pic("goal_bar", (160, 16), draw_bar, role="go", border=(8, 8, 8, 8)),
        tc.pic("wait_bar_full", (120, 14), draw_bar, role="go", border=(7, 7, 7, 7)),
        tc.pic("wait_bar_half", (120, 14), draw_bar, role="special", border=(7, 7, 7, 7)),
        tc.pic("wait_bar_low", (120, 14), draw_bar, role="close", border=(7, 7, 7, 7)),
        tc.pic("icon_goal_score", (64, 64), draw_goal_icon, kind="score", aliases=["goal_score"]),
        tc.pic("icon_goal_relay", (64, 64), draw_goal_icon, kind="relay", aliases=["goal_relay"]),
        tc.pic("icon_goal_like", (64, 64), draw_goal_icon, kind="like", aliases=["goal_like"]),
        tc.pic("icon_clock", (48, 48), draw_clock, aliases=["icon_limit_time", "icon_timer", "icon_retry_clock"]),
        tc.pic("icon_customer", (48, 48), draw_customer_icon, aliases=["icon_limit_customer", "icon_retry_customer"]),
        tc.pic("combo_ring", (80, 80), draw_combo_ring),
        tc.pic("combo_mark", (20, 20), draw_combo_mark),
        tc.pic("combo_effect_ring", (160, 160), draw_combo_effect_ring),
        tc.pic("fail_condition", (72, 72), draw_fail_icon, kind="none", aliases=["icon_retry_penalty"]),
        tc.pic("fail_backdrop", (1280, 720), draw_backdrop),
        tc.pic("fail_circle", (320, 320), draw_fail_circle),
        tc.pic("fail_message", (720, 120), draw_fail_message, border=(70, 20, 70, 20)),
        tc.pic("like_icon", (48, 48), draw_like),
        tc.pic("like_icon_bonus", (48, 48), draw_like, kind="bonus"),
        tc.pic("like_broken", (48, 48), draw_like, kind="broken"),
        tc.pic("quest_back", (140, 300), draw_quest_back, border=b_bubble),
        tc.pic("quest_back_bonus", (140, 300), draw_quest_back, bonus=True, border=b_bubble),
        tc.pic("take_out_bag", (40, 40), draw_bag),
    ]
    for i, kind in enumerate(("leave", "drop", "broken")):
        out.append(tc.pic(f"fail_condition_{kind}", (72, 72), draw_fail_icon, kind=kind,
                          aliases=[f"fail_condition_{i}", f"icon_fail_{kind}", f"icon_penalty_{kind}"]))
    for i, kind in enumerate(BOOSTERS):
        out.append(tc.pic(f"icon_item_{kind}", (96, 96), draw_booster, kind=kind, aliases=[f"icon_booster_{i}"]))
    extra = {"icon_item_double": "icon_item_doublecoin", "icon_item_create": "icon_item_immcreate",
             "icon_item_customer": "icon_item_addpet"}
    return tc.alias_map(out, extra)
