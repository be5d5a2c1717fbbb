"""The tycoon's progression screens: the stage list's plates, the start and result panels with their
titles, medals and reward strip, the frenzy banners, the upgrade screen's rows, buttons and icons, and
the chapter images (each chapter's place with its signature item).
"""
from __future__ import annotations

from groups import tycoon_common as tc
from groups import tycoon_cook, tycoon_dessert, tycoon_gardenparty, tycoon_places, tycoon_plants, tycoon_repair
from groups import tycoon_seafood
from kit import glyphs, nine, paint, widgets
from kit import palette as pal
from kit import shapes as sh

MODE = {"normal": pal.hexrgb("#7CC8F2"), "hard": pal.hexrgb("#F2584B"), "bonus": pal.hexrgb("#FFC933")}


def draw_back(ctx, w, h, mode="normal"):
    """The start/result panel: cream with a frame in the stage mode's colour."""
    widgets.panel(ctx, 0, 0, w, h, frame=pal.mix(pal.WOOD, MODE[mode], 0.45))


def draw_title_back(ctx, w, h, mode="normal"):
    widgets.ribbon(ctx, 4, 6, w - 8, h - 16, colour=MODE[mode])


def draw_title(ctx, w, h, mode="normal"):
    """The big title plate of the continue offer."""
    plate = sh.pill(4, 6, w - 8, h - 16)
    paint.drop_shadow(ctx, plate, 5)
    paint.shaded(ctx, plate, MODE[mode], 3.0, shine="band")
    for x in (h * 0.6, w - h * 0.6):
        glyphs.star(ctx, x, h / 2 - 4, h * 0.42)


def draw_medal(ctx, w, h, kind="normal"):
    s = min(w, h)
    cx, cy = w / 2, h * 0.56
    lw = paint.outline_width(s)
    for side in (-1, 1):
        tail = sh.polygon([(cx + side * s * 0.05, cy), (cx + side * s * 0.34, cy - s * 0.5),
                           (cx + side * s * 0.14, cy - s * 0.5)], 2)
        paint.shaded(ctx, tail, pal.CORAL if kind != "bonus" else pal.LILAC, lw, shine="none")
    disc = sh.circle(cx, cy, s * 0.36)
    paint.shaded(ctx, disc, pal.GOLD if kind != "bonus" else pal.hexrgb("#FFB0D0"), lw, shine="spot")
    glyphs.star(ctx, cx, cy, s * 0.42, pal.WHITE if kind == "bonus" else pal.hexrgb("#FFE9A0"), lw=lw * 0.7)


def draw_circle_back(ctx, w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    paint.rays(ctx, cx, cy, r, n=12, colour=pal.BUTTER, alpha=0.7)
    paint.glow(ctx, cx, cy, r * 0.7, pal.WHITE, 0.9)


def draw_reward_back(ctx, w, h):
    widgets.slot(ctx, 3, 3, w - 6, h - 6, colour=pal.CREAM_DARK, radius=24)


def draw_stage_plate(ctx, w, h, kind="normal"):
    lw = 3.0
    if kind == "current":
        ring = sh.rrect(lw, lw, w - 2 * lw, h - 2 * lw, 22)
        paint.glow(ctx, w / 2, h / 2, max(w, h) * 0.6, pal.BUTTER, 0.5)
        paint.stroke(ctx, ring, 6, pal.GOLD)
        paint.stroke(ctx, ring, 2, tc.INK)
        return
    colour = {"normal": pal.CREAM, "close": pal.hexrgb("#CFC6BE"), "frenzy": pal.hexrgb("#FFD95C")}[kind]
    plate = sh.rrect(lw, lw, w - 2 * lw, h - 2 * lw - 4, 20)
    paint.drop_shadow(ctx, plate, 4)
    paint.shaded(ctx, plate, colour, lw, shine="band")
    if kind == "close":
        glyphs.lock(ctx, w / 2, h / 2 - 2, min(w, h) * 0.5)
    elif kind == "frenzy":
        glyphs.lightning(ctx, w - 26, 24, 28)


def draw_limit_frame(ctx, w, h):
    widgets.slot(ctx, 3, 3, w - 6, h - 6, colour=pal.lighten(pal.CORAL, 0.7), radius=26)


def draw_bonus(ctx, w, h, kind="mode"):
    """The frenzy banner: a golden ribbon with lightning at both ends."""
    widgets.ribbon(ctx, 6, h * 0.2, w - 12, h * 0.55, colour=pal.hexrgb("#FFB02E"))
    for x in (h * 0.45, w - h * 0.45):
        glyphs.lightning(ctx, x, h * 0.45, h * 0.5)


def draw_row_back(ctx, w, h):
    widgets.panel(ctx, 0, 0, w, h, radius=24)


def draw_row_blocker(ctx, w, h):
    box = sh.rrect(3, 3, w - 6, h - 6, 22)
    paint.fill(ctx, box, pal.darken(tc.INK, 0.3), 0.55)
    glyphs.lock(ctx, w / 2, h / 2, min(w, h) * 0.3)


def draw_title_plate(ctx, w, h):
    widgets.ribbon(ctx, 4, 6, w - 8, h - 16, colour=pal.CHAPTER["CookGame"])


def draw_button(ctx, w, h, role="go", glyph=None):
    fx, fy, fw, fh = widgets.button(ctx, 0, 0, w, h, role=role, shape="pill")
    lw = paint.outline_width(fh)
    cy = fy + fh / 2
    if glyph == "up":
        glyphs.arrow(ctx, fx + fh * 0.55, cy, fh * 0.5, pal.WHITE, lw=lw, direction="up")
    elif glyph == "warn":
        glyphs.arrow(ctx, fx + fh * 0.55, cy, fh * 0.5, pal.WHITE, lw=lw, direction="up")
        widgets.badge(ctx, fx + fw - fh * 0.25, fy + fh * 0.2, fh * 0.22)
    elif glyph == "retry":
        glyphs.arrow(ctx, fx + fh * 0.55, cy, fh * 0.5, pal.WHITE, lw=lw, direction="left")
    elif glyph == "play":
        glyphs.arrow(ctx, fx + fh * 0.55, cy, fh * 0.5, pal.WHITE, lw=lw, direction="right")
    elif glyph == "max":
        glyphs.star(ctx, fx + fh * 0.55, cy, fh * 0.6)


def draw_upgrade_icon(ctx, w, h, kind="gold"):
    s = min(w, h)
    cx, cy = w / 2, h / 2
    if kind == "gold":
        glyphs.coin(ctx, cx, cy, s * 0.9)
    elif kind == "time":
        glyphs.clock(ctx, cx, cy, s * 0.9)
    elif kind == "amount":
        for i in range(3):
            paint.shaded(ctx, sh.rrect(cx - s * 0.34, cy + s * 0.18 - i * s * 0.2, s * 0.68, s * 0.18, s * 0.06),
                         (pal.PEACH, pal.MINT, pal.SKY)[i], paint.outline_width(s), shine="none")
    elif kind == "lock":
        glyphs.lock(ctx, cx, cy, s * 0.9)
    elif kind == "arrow":
        glyphs.arrow(ctx, cx, cy, s * 0.95, pal.ROLE["go"], direction="right")
    elif kind == "pass":
        glyphs.check(ctx, cx, cy, s * 0.9)
    elif kind == "fail":
        glyphs.cross(ctx, cx, cy, s * 0.9)
    elif kind == "retry":
        widgets.button(ctx, 0, 0, w, h, role="go", shape="circle")
        glyphs.arrow(ctx, cx, cy - s * 0.04, s * 0.5, pal.WHITE, direction="left")


CHAPTER_IMAGES = [  # the chapter order of the game's chapter enum: repair, cooking, plants, dessert, seafood, party
    ("draw_fix", "tycoon_repair", "draw_wood", dict(level=1, state="done"), (90, 50)),
    ("draw_cook", "tycoon_cook", "draw_meat", dict(level=2, state="done"), (64, 48)),
    ("draw_plants", "tycoon_plants", "draw_flower", dict(level=2, kind=0), (40, 40)),
    ("draw_dessert", "tycoon_dessert", "draw_waffle", dict(level=2, state="done"), (64, 48)),
    ("draw_seafood", "tycoon_seafood", "draw_main", dict(level=0, kind=1), (120, 60)),
    ("draw_gardenparty", "tycoon_gardenparty", "draw_cake", dict(level=0), (40, 40)),
]
_MODULES = {"tycoon_repair": tycoon_repair, "tycoon_cook": tycoon_cook, "tycoon_plants": tycoon_plants,
            "tycoon_dessert": tycoon_dessert, "tycoon_seafood": tycoon_seafood,
            "tycoon_gardenparty": tycoon_gardenparty}


def draw_chapter_image(ctx, w, h, index=0):
    """A chapter's card: its place, cropped around the counter, with its signature item in front."""
    place, module, item, params, size = CHAPTER_IMAGES[index]
    card = sh.rrect(2, 2, w - 4, h - 4, 24)
    ctx.save()
    card(ctx)
    ctx.clip()
    k = w / 640
    ctx.save()
    ctx.scale(k, k)
    ctx.translate(-320, -180)
    getattr(tycoon_places, place)(ctx, 1280, 720)
    ctx.restore()
    iw, ih = size
    s = min(w * 0.46 / iw, h * 0.62 / ih)
    ctx.translate(w / 2 - iw * s / 2, h * 0.62 - ih * s / 2)
    ctx.scale(s, s)
    paint.glow(ctx, iw / 2, ih / 2, max(iw, ih) * 0.8, pal.WHITE, 0.6)
    getattr(_MODULES[module], item)(ctx, iw, ih, **params)
    ctx.restore()
    paint.stroke(ctx, card, 4, pal.CHAPTER[["FixGame", "CookGame", "PlantsGame", "DessertGame", "SeafoodGame",
                                            "GardenPartyGame"][index]])
    paint.stroke(ctx, card, 2, tc.INK)


def pictures():
    b_panel = (56, 56, 56, 56)
    b_pill = nine.border(40, 3, 2, lip=11)
    out = [tc.pic(f"back_{m}", (760, 560), draw_back, mode=m, border=b_panel) for m in MODE]
    out += [tc.pic(f"title_back_{m}", (460, 84), draw_title_back, mode=m, border=(60, 20, 60, 20)) for m in MODE]
    out += [tc.pic(f"title_{m}", (520, 90), draw_title, mode=m, border=(70, 20, 70, 20)) for m in ("normal", "hard")]
    out += [tc.pic(f"stage_plate_{k}", (170, 110) if k == "current" else (160, 100), draw_stage_plate, kind=k,
                   border=(28, 28, 28, 28)) for k in ("normal", "close", "frenzy", "current")]
    out += [tc.pic(f"chapter_image_{i}", (420, 200), draw_chapter_image, index=i) for i in range(6)]
    out += [
        tc.pic("medal_normal", (90, 90), draw_medal, aliases=["medal_small"]),
        tc.pic("medal_bonus", (90, 90), draw_medal, kind="bonus"),
        tc.pic("result_circle_back", (180, 180), draw_circle_back),
        tc.pic("result_reward_back", (680, 140), draw_reward_back, border=(32, 32, 32, 32)),
        tc.pic("limit_frame", (600, 100), draw_limit_frame, border=(32, 32, 32, 32)),
        tc.pic("bonus_mode", (500, 200), draw_bonus),
        tc.pic("bonus_frenzy", (600, 120), draw_bonus, kind="frenzy"),
        tc.pic("upgrade_row_back", (290, 490), draw_row_back, border=(40, 40, 40, 40)),
        tc.pic("upgrade_row_blocker", (290, 280), draw_row_blocker, border=(30, 30, 30, 30)),
        tc.pic("upgrade_title_back", (520, 90), draw_title_plate, border=(60, 20, 60, 20)),
        tc.pic("btn_upgrade", (220, 90), draw_button, role="buy", glyph="up", border=b_pill),
        tc.pic("btn_upgrade_warning", (220, 90), draw_button, role="buy", glyph="warn", border=b_pill),
        tc.pic("btn_upgrade_buy", (220, 80), draw_button, role="go", glyph="up", border=b_pill),
        tc.pic("btn_upgrade_max", (220, 80), draw_button, role="disabled", glyph="max", border=b_pill),
        tc.pic("btn_retry", (240, 90), draw_button, role="go", glyph="retry", border=b_pill),
        tc.pic("btn_tycoon_start", (220, 110), draw_button, role="go", glyph="play", border=b_pill),
        tc.pic("icon_upgrade_gold", (40, 40), draw_upgrade_icon, kind="gold"),
        tc.pic("icon_upgrade_time", (40, 40), draw_upgrade_icon, kind="time"),
        tc.pic("icon_upgrade_amount", (40, 40), draw_upgrade_icon, kind="amount"),
        tc.pic("icon_upgrade_lock", (44, 44), draw_upgrade_icon, kind="lock"),
        tc.pic("icon_upgrade_arrow", (30, 24), draw_upgrade_icon, kind="arrow"),
        tc.pic("icon_check_pass", (48, 48), draw_upgrade_icon, kind="pass"),
        tc.pic("icon_check_fail", (48, 48), draw_upgrade_icon, kind="fail"),
        tc.pic("icon_retry", (110, 110), draw_upgrade_icon, kind="retry"),
    ]
    return out
