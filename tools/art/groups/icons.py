"""Currency and item icons, boosters, badges, event icons and the store's packs.

One drawing per meaning: a currency's top-bar icon, its flying effect and its goal icon are aliases of one
picture. Icons read at 48 px: a chunky silhouette in the currency's own colour, a dark outline, one shine.
"""
from __future__ import annotations

import math

from kit import glyphs, paint, symbols, widgets
from kit import palette as P
from kit.picture import Picture
from kit.shapes import circle, ellipse, pill, polygon, rrect

GROUP = "icons"


def draw_icon(ctx, w, h, glyph="star", scale=0.9, glyph_kw=None, corner=None, corner_kw=None, corner_scale=0.45):
    """A symbol filling the picture, with an optional small second symbol at its bottom right."""
    size = min(w, h) * scale
    cx, cy = w / 2, h / 2
    if corner:
        cx, cy = w * 0.45, h * 0.45
        size *= 0.9
    symbols.draw(glyph, ctx, cx, cy, size, **dict(glyph_kw or {}))
    if corner:
        at = min(0.74, 0.98 - corner_scale / 2)
        symbols.draw(corner, ctx, w * at, h * at, min(w, h) * corner_scale, **dict(corner_kw or {}))


def draw_disc(ctx, w, h, colour="close", glyph=None, glyph_kw=None, glyph_scale=0.62, ring=True):
    """A round badge with a symbol on it (alerts, equipped, plus)."""
    r = min(w, h) / 2
    widgets.badge(ctx, w / 2, h / 2, r, colour, lw=2.0 if r < 40 else 3.0, ring=ring)
    if glyph:
        symbols.draw(glyph, ctx, w / 2, h / 2, r * 2 * glyph_scale, **dict(glyph_kw or {}))


def draw_pill_badge(ctx, w, h, colour="go", glyph=None, glyph_kw=None):
    """A pill badge a count or a short word sits on; or, with a glyph, a pill carrying that symbol."""
    s = pill(1.5, 1.5, w - 3, h - 3)
    paint.shaded(ctx, s, P.role(colour), lw=2.0, light=0.35, shade=0.2, rim=h * 0.12)
    if glyph:
        symbols.draw(glyph, ctx, w / 2, h / 2 - 1, h * 0.8, **dict(glyph_kw or {}))


def draw_tag_badge(ctx, w, h, colour="close"):
    """A ribbon tag a discount text sits on: a red band with notched ends."""
    c = P.role(colour)
    n = h * 0.32
    pts = [(2, 2), (w - 2, 2), (w - 2 - n, h / 2), (w - 2, h - 2), (2, h - 2), (2 + n, h / 2)]
    s = polygon(pts, 2.5)
    paint.shaded(ctx, s, c, lw=2.5, light=0.3, shade=0.2, rim=h * 0.12)


def draw_event(ctx, w, h, colour="lilac", glyph="candy", glyph_kw=None, corner="tag"):
    """A lobby event icon: a round face in the event's colour with its subject and a small corner mark."""
    face = widgets.button(ctx, 0, 0, w, h, role=colour, shape="circle", shine="none")
    fx, fy, fw, fh = face
    cx, cy = fx + fw / 2, fy + fh / 2
    r = min(fw, fh) / 2
    paint.fill(ctx, circle(cx, cy, r * 0.8), P.lighten(P.role(colour), 0.7))
    symbols.draw(glyph, ctx, cx - r * 0.08, cy - r * 0.05, r * 1.3, **dict(glyph_kw or {}))
    if corner:
        symbols.draw(corner, ctx, cx + r * 0.55, cy + r * 0.5, r * 0.8)


def draw_pile(ctx, w, h, kind="gem", count=3, free=False):
    """A store pack: a pile of jewels or candies that grows with the pack (count 1 .. 9)."""
    rng = [(0.5, 0.62, 1.0), (0.32, 0.68, 0.9), (0.68, 0.68, 0.9), (0.42, 0.45, 0.85), (0.6, 0.45, 0.85),
           (0.2, 0.72, 0.75), (0.8, 0.72, 0.75), (0.5, 0.3, 0.8), (0.28, 0.5, 0.7)]
    base = min(w, h) * (0.62 if count <= 2 else 0.5)
    paint.floor_shadow(ctx, w / 2, h * 0.86, w * 0.38, h * 0.08, 0.25)
    if count >= 5:
        heap = ellipse(w / 2, h * 0.78, w * 0.36, h * 0.14)
        paint.shaded(ctx, heap, P.JEWEL if kind == "gem" else P.PINK, lw=2.5, light=0.3, shade=0.2, shine="none")
    chosen = sorted(rng[:count], key=lambda p: p[1])
    for i, (fx, fy, k) in enumerate(chosen):
        size = base * k
        x, y = w * fx, h * fy
        if kind == "gem":
            colours = (P.JEWEL, P.lighten(P.LILAC, 0.1), P.hexrgb("#5FD6B0"), P.PINK)
            glyphs.gem(ctx, x, y, size, colours[i % len(colours)] if count > 3 else P.JEWEL)
        else:
            colours = (P.CANDY, P.BUTTER, P.MINT, P.SKY, P.LILAC)
            glyphs.candy(ctx, x, y, size, colours[i % len(colours)])
    if count >= 7:
        symbols.sparkle(ctx, w * 0.85, h * 0.2, h * 0.22)
        symbols.sparkle(ctx, w * 0.14, h * 0.3, h * 0.15)
    if free:
        symbols.video(ctx, w * 0.8, h * 0.26, h * 0.42)


def draw_gems(ctx, w, h):
    """A handful of jewels (many jewels at once)."""
    s = min(w, h)
    for fx, fy, k, c in ((0.3, 0.62, 0.56, P.lighten(P.LILAC, 0.1)), (0.7, 0.62, 0.56, P.hexrgb("#5FD6B0")),
                         (0.5, 0.42, 0.64, P.JEWEL)):
        glyphs.gem(ctx, w * fx, h * fy, s * k, c)


def draw_package(ctx, w, h, colour=P.CORAL, ribbon=P.BUTTER, extra="gem"):
    """A store bundle: a big gift box with a jewel, a candy or a star peeking beside it."""
    paint.floor_shadow(ctx, w / 2, h * 0.9, w * 0.4, h * 0.07, 0.25)
    paint.rays(ctx, w / 2, h * 0.5, min(w, h) * 0.55, 10, P.BUTTER, 0.45, 0.5)
    symbols.gift(ctx, w * 0.46, h * 0.52, min(w, h) * 0.78, colour, ribbon)
    size = min(w, h) * 0.38
    symbols.draw(extra, ctx, w * 0.78, h * 0.7, size)
    symbols.sparkle(ctx, w * 0.2, h * 0.2, h * 0.16)


def draw_treat(ctx, w, h, many=False):
    """A treat: a heart cookie (one), or three on a plate (all)."""
    s = min(w, h)
    if many:
        paint.shaded(ctx, ellipse(w / 2, h * 0.7, s * 0.44, s * 0.16), P.CREAM, lw=2.5, light=0.4, shade=0.15, shine="none")
        for dx, dy, k in ((-0.18, 0.52, 0.46), (0.18, 0.52, 0.46), (0.0, 0.36, 0.5)):
            _cookie(ctx, w / 2 + dx * s, h * dy, s * k)
    else:
        _cookie(ctx, w / 2, h / 2, s * 0.86)


def _cookie(ctx, cx, cy, size):
    from kit.shapes import heart
    lw = 2.0 if size < 60 else 2.5
    body = heart(cx, cy, size - 2 * lw)
    paint.shaded(ctx, body, P.WOOD_LIGHT, lw=lw, light=0.35, shade=0.25, rim=size * 0.08, shine="none")
    icing = heart(cx, cy - size * 0.04, size * 0.62)
    paint.fill(ctx, icing, P.PINK)
    for dx, dy, c in ((-0.12, -0.1, P.WHITE), (0.1, -0.02, P.BUTTER), (0.0, 0.12, P.MINT)):
        paint.fill(ctx, ellipse(cx + dx * size, cy + dy * size, size * 0.05, size * 0.03), c)
    paint.fill(ctx, ellipse(cx - size * 0.2, cy - size * 0.2, size * 0.08, size * 0.05), P.WHITE, 0.7)


def draw_double(ctx, w, h):
    """Double gold: two coins, one behind the other, and an up arrow."""
    s = min(w, h)
    glyphs.coin(ctx, w * 0.38, h * 0.4, s * 0.6)
    glyphs.coin(ctx, w * 0.56, h * 0.56, s * 0.62)
    glyphs.arrow(ctx, w * 0.8, h * 0.3, s * 0.42, P.ROLE["go"], direction="up")


def draw_quick(ctx, w, h):
    """Make at once: a stopwatch with a lightning bolt."""
    s = min(w, h)
    glyphs.clock(ctx, w * 0.44, h * 0.54, s * 0.76, rim=P.CORAL)
    glyphs.lightning(ctx, w * 0.74, h * 0.34, s * 0.5)


def draw_treat_dispenser(ctx, w, h):
    """The treat dispenser machine: a big glass globe of treats on a red stand with a coin slot and a chute."""
    paint.floor_shadow(ctx, w / 2, h * 0.95, w * 0.4, h * 0.04, 0.3)
    symbols.gumball(ctx, w / 2, h * 0.5, min(w, h * 0.9) * 1.0)


def draw_cloud_account(ctx, w, h):
    """A cloud with a person: the player's account on another platform."""
    s = min(w, h)
    cx, cy = w / 2, h / 2
    parts = [ellipse(cx, cy + s * 0.08, s * 0.42, s * 0.24), circle(cx - s * 0.18, cy - s * 0.02, s * 0.2),
             circle(cx + s * 0.12, cy - s * 0.1, s * 0.26)]
    for p in parts:
        paint.stroke(ctx, p, 5)
    for p in parts:
        paint.fill(ctx, p, P.lighten(P.SKY, 0.55))
    symbols.person(ctx, cx, cy + s * 0.02, s * 0.44, P.ROLE["neutral"])


def draw_fskin(ctx, w, h):
    """A new furniture look: a sofa with a paint drop and sparkles."""
    s = min(w, h)
    symbols.sofa(ctx, w * 0.46, h * 0.55, s * 0.8)
    symbols.sparkle(ctx, w * 0.82, h * 0.22, s * 0.22, P.BUTTER)
    symbols.sparkle(ctx, w * 0.16, h * 0.2, s * 0.14, P.BUTTER)


def draw_balloon(ctx, w, h, colour=P.CORAL):
    """A party balloon on a string (a stage that was just opened)."""
    from kit.shapes import Shape
    cx, r = w / 2, w / 2 - 2.5

    def string(c):
        c.move_to(cx, r * 2.3)
        c.curve_to(cx - 4, h * 0.75, cx + 4, h * 0.85, cx - 1, h - 2)
    ctx.set_line_width(1.5)
    paint.set_colour(ctx, P.INK)
    string(ctx)
    ctx.stroke()
    body = ellipse(cx, r * 1.12 + 2, r, r * 1.1)
    paint.shaded(ctx, body, colour, lw=2.0, light=0.35, shade=0.2, rim=r * 0.2, shine="spot")
    paint.shaded(ctx, polygon([(cx - 3, r * 2.28), (cx + 3, r * 2.28), (cx, r * 2.1)], 1), colour, lw=1.5, shine="none")
    del Shape


def _icon(name, size, glyph, aliases=(), **kw):
    return Picture(name, GROUP, size, draw_icon, params=dict(glyph=glyph, **kw), aliases=list(aliases))


CURRENCY = (80, 80)

PICTURES = [
    # -- currencies: one drawing each, aliased by every name that shows it --
    _icon("UpgradeCurrency", CURRENCY, "coin", aliases=["icon_gold", "goal_icon_coin"]),
    _icon("CashCurrency", CURRENCY, "gem", aliases=["icon_cash", "goal_icon_cash"]),
    _icon("GamePlayCurrency", CURRENCY, "lightning", aliases=["icon_energy"]),
    _icon("PetActionCurrency", CURRENCY, "heart", aliases=["icon_heart", "goal_icon_like"]),
    _icon("DecorationCurrency", CURRENCY, "candy", aliases=["icon_candy"]),
    _icon("StoryCurrency", CURRENCY, "star", aliases=["icon_star"]),
    _icon("KeyCurrency", CURRENCY, "key", aliases=["icon_key"]),
    _icon("GamePlayCurrencyInfinity", CURRENCY, "lightning", corner="infinity", corner_scale=0.55,
          aliases=["icon_energy_infinity"]),
    Picture("CashCurrencies", GROUP, CURRENCY, draw_gems),
    _icon("RankCurrency", CURRENCY, "trophy"),
    _icon("goal_icon_check", CURRENCY, "check"),
    _icon("icon_infinity", (40, 40), "infinity", scale=1.0),
    # -- boosters --
    Picture("CureOne", GROUP, CURRENCY, draw_treat, params=dict(many=False), aliases=["item_icon_cureone"]),
    Picture("CureAll", GROUP, CURRENCY, draw_treat, params=dict(many=True), aliases=["item_icon_cureall"]),
    Picture("DoubleUpgradeCurrency", GROUP, CURRENCY, draw_double, aliases=["item_icon_doublemoney"]),
    Picture("ImmediatelyCreate", GROUP, CURRENCY, draw_quick, aliases=["item_icon_immediatelycreate"]),
    _icon("NotBreak", CURRENCY, "shield", aliases=["item_icon_notbreak"]),
    _icon("AddCustomer", CURRENCY, "customer", corner="plus"),
    _icon("AddTime", CURRENCY, "clock", glyph_kw=dict(rim=P.SKY), corner="plus"),
    # -- marks and small icons --
    _icon("icon_check", (96, 96), "check"),
    Picture("icon_equip", GROUP, (48, 48), draw_disc, params=dict(colour="go", glyph="check", glyph_kw=dict(colour=P.WHITE))),
    Picture("icon_plus", GROUP, (48, 48), draw_disc, params=dict(colour="go", glyph="plus", glyph_kw=dict(colour=P.WHITE))),
    Picture("icon_alert", GROUP, (36, 36), draw_disc, params=dict(colour="close", glyph="exclaim", ring=False)),
    Picture("badge_alert", GROUP, (36, 36), draw_disc, params=dict(colour="close", glyph="exclaim", ring=False)),
    Picture("badge_warning", GROUP, (36, 36), draw_disc, params=dict(colour="buy", glyph="exclaim", ring=False)),
    Picture("icon_reward_badge", GROUP, (36, 36), draw_disc, params=dict(colour="special", glyph="gem", glyph_scale=0.7)),
    _icon("icon_lock", (60, 60), "lock"),
    _icon("icon_new", (48, 48), "burst"),
    _icon("icon_gender", (48, 48), "gender"),
    _icon("icon_video", (90, 90), "video"),
    _icon("icon_skip", (60, 60), "skip", glyph_kw=dict(colour=P.WHITE)),
    _icon("icon_music_on", (90, 90), "note", scale=0.62),
    _icon("icon_music_off", (90, 90), "note", scale=0.62, glyph_kw=dict(on=False)),
    _icon("icon_sound_on", (90, 90), "speaker", scale=0.62),
    _icon("icon_sound_off", (90, 90), "speaker", scale=0.62, glyph_kw=dict(on=False)),
    _icon("icon_giftbox", (72, 72), "gift"),
    _icon("icon_candy_box", (64, 64), "gift", glyph_kw=dict(colour=P.CANDY, ribbon=P.CREAM), corner="candy",
          corner_scale=0.5),
    _icon("icon_open_box", (48, 48), "chest", glyph_kw=dict(open_=True)),
    _icon("icon_find_key", (48, 48), "key", corner="question", corner_scale=0.55),
    _icon("icon_event", (72, 72), "burst", glyph_kw=dict(colour=P.PINK)),
    Picture("icon_platform", GROUP, (100, 100), draw_cloud_account),
    Picture("icon_fskin", GROUP, (240, 240), draw_fskin),
    Picture("icon_discount", GROUP, (70, 44), draw_tag_badge),
    Picture("badge_discount", GROUP, (90, 50), draw_tag_badge),
    Picture("store_discount", GROUP, (110, 70), draw_tag_badge),
    Picture("badge_count", GROUP, (56, 44), draw_pill_badge, params=dict(colour=P.darken(P.WOOD, 0.2))),
    Picture("badge_count_on", GROUP, (44, 34), draw_pill_badge, params=dict(colour="go")),
    Picture("badge_upgrade_recommand", GROUP, (70, 40), draw_pill_badge,
            params=dict(colour="go", glyph="arrow", glyph_kw=dict(direction="up", colour=P.WHITE))),
    Picture("badge_upgrade_warning", GROUP, (70, 40), draw_pill_badge,
            params=dict(colour="buy", glyph="exclaim")),
    Picture("balloon", GROUP, (36, 48), draw_balloon),
    # -- the lobby's price events, by kind --
    Picture("icon_event_0", GROUP, (80, 80), draw_event, params=dict(colour="pink", glyph="candy", corner="arrow",
                                                                     )),
    Picture("icon_event_1", GROUP, (80, 80), draw_event, params=dict(colour="buy", glyph="sofa")),
    Picture("icon_event_2", GROUP, (80, 80), draw_event, params=dict(colour="go", glyph="paw")),
    Picture("icon_event_3", GROUP, (80, 80), draw_event, params=dict(colour="neutral", glyph="book")),
    Picture("icon_event_4", GROUP, (80, 80), draw_event, params=dict(colour="special", glyph="gift")),
    Picture("icon_event_5", GROUP, (80, 80), draw_event, params=dict(colour="lilac", glyph="lightning",
                                                                     corner="infinity")),
    Picture("icon_event_6", GROUP, (80, 80), draw_event, params=dict(colour="close", glyph="star")),
    # -- the store's packs --
    Picture("treat_dispenser", GROUP, (260, 300), draw_treat_dispenser),
    Picture("store_candy_free", GROUP, (160, 120), draw_pile, params=dict(kind="candy", count=2, free=True)),
    Picture("store_cash_free", GROUP, (160, 120), draw_pile, params=dict(kind="gem", count=2, free=True)),
] + [
    Picture(f"store_candy_{i}", GROUP, (160, 120), draw_pile, params=dict(kind="candy", count=(1, 3, 5, 7, 9)[i]))
    for i in range(5)
] + [
    Picture(f"store_cash_{i}", GROUP, (160, 120), draw_pile, params=dict(kind="gem", count=(1, 3, 5, 7, 9)[i]))
    for i in range(5)
] + [
    Picture(f"store_package_{i}", GROUP, (240, 180), draw_package, params=dict(colour=c, ribbon=r, extra=e))
    for i, (c, r, e) in enumerate(((P.CORAL, P.BUTTER, "gem"), (P.SKY, P.PINK, "candy"), (P.MINT, P.CORAL, "star"),
                                   (P.LILAC, P.BUTTER, "coin"), (P.ROLE["buy"], P.CREAM, "lightning"),
                                   (P.PINK, P.MINT, "heart")), start=1)
]


def pictures():
    return list(PICTURES)
