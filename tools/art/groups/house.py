"""The house group: every furniture spot's picture in every skin (furniture_TT_SS), the broken floors and
walls, the skin icons (icon_fskin_T_S) and the live event's skin icons (skin_<type>_S) as aliases of the
same drawings, the animated spots' shared attachments, quest furniture, season decorations, the signs
over locked areas, the furniture bubble and the garden ground."""
from __future__ import annotations

import json
from pathlib import Path

from groups import house_pieces, house_rooms
from kit.picture import Picture

GROUP = "house"
ROOT = Path(__file__).resolve().parents[3]
FURNITURE = 192  # a furniture spot is 3 world units; about 190 px when the camera is zoomed in
TEXTURE = 256
# The drawing of each furniture type, 1 to 36 (tools/house/furniture.json names them): a piece, or a
# texture for the "texture" spots.
TYPE_LOOKS = {
    1: "sofa", 2: "tex:bricks", 3: "tex:planks", 4: "tex:tiles", 5: "carpet", 6: "cattower", 7: "cushion",
    8: "toy", 9: "round_cushion", 10: "sink", 11: "cabinet", 12: "tex:checker", 13: "refrigerator",
    14: "cattower_low", 15: "tex:wallpaper", 16: "table", 17: "cushion", 18: "stand_cabinet",
    19: "soft_cushion", 20: "mailbox", 21: "garden", 22: "hedge", 23: "doghouse", 24: "swing",
    25: "fountain_edge", 26: "fountain_top", 27: "cattower_wide", 28: "birdhouse", 29: "cattower_tall",
    30: "cattower_tree", 31: "bench", 32: "long_bench", 33: "tex:woven", 34: "cattower_low", 35: "cushion",
    36: "cattower_grand",
}
# The live event names six skins of every type; types with fewer show their nearest skin, the last.
LIVE_SKINS = 6
QUEST_BOXES = {"QF_Quest001": "#BBA4EA", "QF_Quest005": "#84DDA8", "QF_Quest006": "#7CC8F2",
               "QF_Quest023": "#FFB98C", "QF_Quest078": "#FF9CC4", "QF_Quest161": "#FFD95C"}


def _layout():
    return json.loads((ROOT / "resources" / "Scenes" / "House.json").read_text(encoding="utf-8"))


def _two(n):
    return f"{n:02d}"


def draw_furniture(ctx, w, h, look, skin=0, broken=False):
    if look.startswith("tex:"):
        house_rooms.draw_texture(ctx, w, h, look[4:], skin, broken)
    else:
        house_pieces.draw(ctx, w, h, look, skin)


def live_skin(skin, count):
    """The skin a live-event name shows: itself, or the nearest one the type has."""
    return min(skin, count - 1)


def furniture_pictures(layout):
    jobs = []
    for spot in layout["spots"]:
        t, name, count = spot["type"], spot["name"], spot["skinCount"]
        look = TYPE_LOOKS[t]
        size = (TEXTURE, TEXTURE) if look.startswith("tex:") else (FURNITURE, FURNITURE)
        for s in range(count):
            # The reward effect's icon list names six skins of every type too.
            aliases = [f"icon_fskin_{t}_{k}" for k in range(LIVE_SKINS) if live_skin(k, count) == s]
            aliases += [f"skin_{name}_{k}" for k in range(LIVE_SKINS) if live_skin(k, count) == s]
            jobs.append(Picture(f"furniture_{_two(t)}_{_two(s)}", GROUP, size, draw_furniture,
                                dict(look=look, skin=s), aliases=aliases))
        if look.startswith("tex:"):
            jobs.append(Picture(f"furniture_{_two(t)}_broken", GROUP, size, draw_furniture,
                                dict(look=look, skin=0, broken=True)))
        jobs.append(Picture(f"quest_QF_{name}", GROUP, (FURNITURE, FURNITURE), draw_furniture,
                            dict(look=look if not look.startswith("tex:") else "carpet", skin=-1)))
    return jobs


def animated_pictures():
    # The shared furniture model's skins: one attachment per skin, worn by the toy, the swing chair and
    # the fountain top alike, so it is the toy's ball in that skin's style.
    return [Picture(f"furniture_skin_{s}", GROUP, (FURNITURE, FURNITURE), draw_furniture, dict(look="toy", skin=s))
            for s in range(6)]


def room_pictures(layout):
    jobs = [Picture("house_ground", GROUP, (512, 512), house_rooms.draw_ground),
            Picture("bubble_furniture", GROUP, (96, 96), house_rooms.draw_bubble),
            Picture("furniture_open", GROUP, (FURNITURE, FURNITURE), draw_furniture, dict(look="door"))]
    for block in layout["mapBlocks"]:
        area = int(block["picture"].rsplit("_", 1)[1])
        jobs.append(Picture(block["picture"], GROUP, (384, 384), house_rooms.draw_mapblock, dict(area=area)))
    for quest, colour in QUEST_BOXES.items():
        jobs.append(Picture(f"quest_{quest}", GROUP, (FURNITURE, FURNITURE), house_rooms.draw_quest_box,
                            dict(colour=tuple(int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)))))
    for entries in layout["seasons"].values():
        for entry in entries:
            deco = entry["name"][3:]
            jobs.append(Picture(f"season_{entry['name']}", GROUP, (FURNITURE, FURNITURE), house_rooms.draw_season,
                                dict(deco=deco)))
    for group in layout["summerVariants"]:
        deco = group["name"][3:]
        for variant in group["objects"]:
            part = variant.rsplit("_", 1)[1]
            jobs.append(Picture(f"season_{variant}", GROUP, (FURNITURE, FURNITURE), house_rooms.draw_season,
                                dict(deco=deco, part=part)))
    return jobs


def pictures():
    layout = _layout()
    return furniture_pictures(layout) + animated_pictures() + room_pictures(layout)
