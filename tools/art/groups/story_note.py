"""The note book and its story page: the quest icons, the quest cards, the book, its tabs in both states,
the dictionary's frames, the mission popup, and the dialogue's bars.

A quest icon is drawn from that quest's own row in resources/TextAssets/QuestData (icon k shows quest
k + 1): a chapter opened or cleared, a pet to adopt, a piece of furniture revealed, a pet looked after, a
visitor's face, else a gift. Each sheet of 40 icons has its own background colour.
"""
from __future__ import annotations

import json
from pathlib import Path

from kit import glyphs, nine, paint, symbols, widgets
from kit import palette as P
from kit.picture import Picture
from kit.shapes import circle, rrect

from groups.story_people import CAST, draw_person

GROUP = "story"
QUEST_DATA = Path(__file__).resolve().parents[3] / "resources" / "TextAssets" / "QuestData"
ICON_COUNT = 200
ICONS_PER_SHEET = 40
SHEET_COLOURS = [P.BUTTER, P.MINT, P.SKY, P.PINK, P.LILAC]

# Row fields and step types as the quest reader knows them.
F_PET, F_STEPS, F_OPEN, F_CLEAR = 8, 10, 12, 13
STEP_TALK, STEP_PET, STEP_REVEAL = 0, 2, 3
FREE = 4  # a pet step's care action: just walking about
FURNITURE_COLOURS = [P.CORAL, P.SKY, P.MINT, P.LILAC, P.BUTTER, P.PEACH]


def quest_subject(row: list[str]) -> dict:
    """What a quest is about, as the params of its icon."""
    def number(i, empty=0):
        try:
            return int(row[i])
        except (IndexError, ValueError):
            return empty

    steps = []
    try:
        for entry in json.loads(row[F_STEPS])["data_list"]:
            steps.append(json.loads(entry["data"]))
    except (IndexError, ValueError, KeyError, TypeError):
        pass
    types = {s.get("type") for s in steps}
    quest = number(0)
    if number(F_OPEN):
        return dict(kind="chapter")
    if number(F_CLEAR):
        return dict(kind="clear")
    if number(F_PET, -1) >= 0:
        return dict(kind="adopt")
    if STEP_REVEAL in types:
        return dict(kind="furniture", tint=quest % len(FURNITURE_COLOURS))
    pets = [st for st in steps if st.get("type") == STEP_PET]
    # A pet cared for says most; a pet walking about less than who came to visit.
    for st in pets:
        if st.get("actionType", FREE) != FREE:
            return dict(kind="pet", tint=int(st.get("species", 0)), action=int(st["actionType"]))
    for st in steps:
        c = st.get("character")
        if st.get("type") == STEP_TALK and c not in (None, 0, 5):
            return dict(kind="visit", person=CAST[5 if c == 6 else c])
    if pets:
        return dict(kind="pet", tint=int(pets[0].get("species", 0)))
    return dict(kind="gift")


def quest_subjects() -> dict[int, dict]:
    out = {}
    for path in sorted(QUEST_DATA.glob("*.txt")):
        row = path.read_text(encoding="utf-8").strip().split("|")
        try:
            out[int(row[0])] = quest_subject(row)
        except (IndexError, ValueError):
            continue
    return out


# A pet step's care action as the small mark beside the paw: eat, wash, play, stroke.
ACTION_MARKS = {0: ("candy", {}), 1: ("sparkle", {"colour": P.SKY}), 2: ("star", {}), 3: ("heart", {})}
PAW_COLOURS = [P.WOOD_LIGHT, P.PEACH, P.SILVER, P.hexrgb("#E8C07A"), P.hexrgb("#C9A68A")]


def draw_quest_icon(ctx, w, h, sheet=0, kind="gift", tint=0, person="hana", action=-1):
    back = SHEET_COLOURS[sheet % len(SHEET_COLOURS)]
    s = rrect(3, 3, w - 6, h - 6, w * 0.2)
    paint.shaded(ctx, s, P.lighten(back, 0.35), lw=2.5, light=0.35, shade=0.12, shine="none")
    paint.fill(ctx, circle(w / 2, h / 2, w * 0.36), P.lighten(back, 0.7), 0.8)
    cx, cy, size = w / 2, h / 2, w * 0.62
    if kind == "chapter":
        symbols.draw("house", ctx, cx, cy + h * 0.04, size)
        symbols.draw("flag", ctx, w * 0.74, h * 0.28, w * 0.34)
    elif kind == "clear":
        symbols.draw("trophy", ctx, cx, cy, size)
    elif kind == "adopt":
        # A new pet coming home: the paw at a little house.
        symbols.draw("house", ctx, w * 0.68, h * 0.34, w * 0.42)
        symbols.draw("paw", ctx, w * 0.4, h * 0.6, w * 0.5)
    elif kind == "furniture":
        symbols.draw("sofa", ctx, cx, cy + h * 0.03, size, colour=FURNITURE_COLOURS[tint % len(FURNITURE_COLOURS)])
        symbols.draw("sparkle", ctx, w * 0.76, h * 0.26, w * 0.24, colour=P.WHITE)
    elif kind == "pet":
        mark = ACTION_MARKS.get(action)
        at = (cx - w * 0.05, cy + h * 0.04) if mark else (cx, cy)
        symbols.draw("paw", ctx, *at, size, colour=PAW_COLOURS[tint % len(PAW_COLOURS)])
        if mark:
            symbols.draw(mark[0], ctx, w * 0.74, h * 0.28, w * 0.3, **mark[1])
    elif kind == "visit":
        ctx.save()
        ctx.new_path()
        ctx.arc(cx, cy, w * 0.36, 0, 6.2832)
        ctx.clip()
        ctx.translate(cx - w * 0.36, cy - h * 0.36)
        draw_person(ctx, w * 0.72, h * 0.72, person=person, face="happy", head=0.32)
        ctx.restore()
        paint.stroke(ctx, circle(cx, cy, w * 0.36), 2.5)
    else:
        symbols.draw("gift", ctx, cx, cy, size)


def draw_quest_card(ctx, w, h, end=False):
    """A note pinned to the story page; the end card is a round stamp with a tick."""
    if end:
        widgets.badge(ctx, w / 2, h / 2, w / 2 - 3, "go", lw=3.0)
        glyphs.check(ctx, w / 2, h / 2, w * 0.6, colour=P.WHITE)
        return
    paint.drop_shadow(ctx, rrect(6, 8, w - 12, h - 12, 18), dy=4)
    s = rrect(6, 6, w - 12, h - 14, 18)
    paint.shaded(ctx, s, P.CREAM, lw=3.0, light=0.3, shade=0.1, shine="none")
    for i in range(6):
        y = h * 0.66 + i * 9
        if y > h - 24:
            break
        ctx.new_path()
        ctx.move_to(22, y)
        ctx.line_to(w - 22, y)
        paint.set_colour(ctx, P.CREAM_DARK)
        ctx.set_line_width(1.5)
        ctx.stroke()
    paint.shaded(ctx, rrect(w / 2 - 34, 0, 68, 22, 5), P.mix(P.BUTTER, P.WHITE, 0.3), lw=2.0, shine="none", outline=True)


def draw_book(ctx, w, h):
    """The note book open flat: a leather cover, two cream pages and rings down the middle."""
    cover = P.hexrgb("#C86A4E")
    paint.drop_shadow(ctx, rrect(4, 8, w - 8, h - 12, 34), dy=6)
    paint.shaded(ctx, rrect(4, 4, w - 8, h - 12, 34), cover, lw=4.0, light=0.2, shade=0.2, shine="none")
    paint.stroke(ctx, rrect(14, 14, w - 28, h - 32, 26), 2.0, P.lighten(cover, 0.35))
    mid = w / 2
    for side in (-1, 1):
        x = 30 if side < 0 else mid + 8
        page = rrect(x, 28, mid - 38, h - 60, 20)
        paint.shaded(ctx, page, P.CREAM, lw=3.0, light=0.25, shade=0.06, shine="none")
        for i in range(1, 12):
            y = 28 + i * (h - 60) / 12
            ctx.new_path()
            ctx.move_to(x + 24, y)
            ctx.line_to(x + mid - 62, y)
            paint.set_colour(ctx, P.CREAM_DARK, 0.7)
            ctx.set_line_width(1.5)
            ctx.stroke()
    for i in range(9):
        y = 60 + i * (h - 130) / 8
        paint.shaded(ctx, rrect(mid - 20, y - 7, 40, 14, 7), P.SILVER, lw=2.5, light=0.5, shade=0.2)


def draw_tab(ctx, w, h, on=True, glyph="book", colour=P.BUTTER, side="left", glyph_at=0.42):
    """A tab sticking out of the book's edge (`side`), or out of a page's top, with its symbol."""
    if side == "left":
        ctx.save()
        ctx.translate(0, h)
        ctx.rotate(-1.5708)
        widgets.tab(ctx, 0, 0, h, w, on=on, colour=colour)
        ctx.restore()
        cx, cy = w * (0.45 if on else 0.52), h * glyph_at
    else:
        widgets.tab(ctx, 0, 0, w, h, on=on, colour=colour)
        cx, cy = h * 0.55, h * (0.5 if on else 0.56)
    size = min(w, h) * (0.5 if side == "left" else 0.6) * (1.0 if on else 0.85)
    symbols.draw(glyph, ctx, cx, cy, size)


def draw_frame_panel(ctx, w, h, accent=P.SKY):
    """A cream panel with a wooden frame and a coloured band at the top (dictionary, missions)."""
    inside = widgets.panel(ctx, 0, 0, w, h, radius=30)
    x, y, iw, ih = inside
    paint.fill(ctx, rrect(x + 6, y + 6, iw - 12, 60, 18), P.lighten(accent, 0.45))


def draw_row(ctx, w, h):
    s = rrect(3, 3, w - 6, h - 8, 18)
    paint.drop_shadow(ctx, s, dy=3)
    paint.shaded(ctx, s, P.WHITE, lw=2.5, light=0.2, shade=0.08, shine="none")
    paint.fill(ctx, rrect(10, 10, 8, h - 22, 4), P.BUTTER)


def draw_slot(ctx, w, h):
    s = rrect(4, 4, w - 8, h - 10, 18)
    paint.drop_shadow(ctx, s, dy=4)
    paint.shaded(ctx, s, P.WHITE, lw=3.0, light=0.2, shade=0.08, shine="none")
    paint.fill(ctx, rrect(14, 14, w - 28, w - 28, 14), P.lighten(P.SKY, 0.7))


def draw_bar(ctx, w, h):
    # The dialogue's bars are tinted (black bands, a white text bar): white, soft corners, no ink.
    paint.fill(ctx, rrect(0, 0, w, h, 24), P.WHITE)


def draw_clear(ctx, w, h):
    paint.fill(ctx, rrect(0, 0, w, h, 2), P.WHITE, 0.0)


def draw_symbol(ctx, w, h, glyph="gift", scale=0.9):
    symbols.draw(glyph, ctx, w / 2, h / 2, min(w, h) * scale)


def pictures():
    out = []
    subjects = quest_subjects()
    for k in range(ICON_COUNT):
        params = dict(subjects.get(k + 1, dict(kind="gift")))
        params["sheet"] = k // ICONS_PER_SHEET
        out.append(Picture(f"icon_quest_{k}", GROUP, (120, 120), draw_quest_icon, params=params))
    out.append(Picture("card_quest_back", GROUP, (220, 300), draw_quest_card))
    out.append(Picture("card_quest_end", GROUP, (160, 160), draw_quest_card, params=dict(end=True)))
    out.append(Picture("popup_masternote", GROUP, (1180, 660), draw_book))
    note_tabs = {"story": ("book", P.CORAL), "dictionary": ("clipboard", P.SKY), "adopt": ("paw", P.MINT),
                 "decoration": ("sparkle", P.LILAC)}
    for tab, (glyph, colour) in note_tabs.items():
        for state in ("on", "off"):
            aliases = [f"tab_note_{tab}"] if state == "off" else []
            out.append(Picture(f"tab_note_{tab}_{state}", GROUP, (130, 110), draw_tab,
                               params=dict(on=state == "on", glyph=glyph, colour=colour), aliases=aliases))
    for tab, glyph in (("pet", "paw"), ("character", "person")):
        for state in ("on", "off"):
            aliases = [f"tab_dic_{tab}"] if state == "off" else []
            out.append(Picture(f"tab_dic_{tab}_{state}", GROUP, (200, 70), draw_tab,
                               params=dict(on=state == "on", glyph=glyph, colour=P.CREAM, side="top"),
                               aliases=aliases))
    out.append(Picture("tab_mission_daily", GROUP, (200, 60), draw_tab,
                       params=dict(on=True, glyph="clock", colour=P.BUTTER, side="top")))
    out.append(Picture("tab_mission_weekly", GROUP, (200, 60), draw_tab,
                       params=dict(on=True, glyph="star", colour=P.PEACH, side="top")))
    out.append(Picture("popup_mission", GROUP, (960, 620), draw_frame_panel, params=dict(accent=P.BUTTER)))
    out.append(Picture("popup_dictionary", GROUP, (900, 560), draw_frame_panel, params=dict(accent=P.SKY)))
    out.append(Picture("mission_row", GROUP, (880, 100), draw_row, border=(28, 30, 28, 28)))
    out.append(Picture("slot_dictionary", GROUP, (150, 190), draw_slot))
    out.append(Picture("icon_story_giftbox", GROUP, (70, 70), draw_symbol, params=dict(glyph="gift")))
    out.append(Picture("icon_story_pet", GROUP, (70, 70), draw_symbol, params=dict(glyph="paw")))
    out.append(Picture("talk_bar", GROUP, (64, 64), draw_bar, border=(28, 28, 28, 28)))
    out.append(Picture("talk_touch", GROUP, (16, 16), draw_clear, border=(4, 4, 4, 4)))
    out.append(Picture("talk_arrow", GROUP, (40, 30), draw_arrow))
    return out


def draw_arrow(ctx, w, h):
    glyphs.chevron(ctx, w / 2, h / 2, min(w, h) * 1.1, colour=P.CORAL, direction="down")
