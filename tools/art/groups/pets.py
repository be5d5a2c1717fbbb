"""The pets: every kind's drawn body (its model's attachment), one portrait a kind serving the five
portrait families by alias, and the dictionary's silhouette of a kind not met yet. The drawing is
pets_parts.draw_pet with the kind's look; the accessories and care pictures are in pets_items.py.
"""
from __future__ import annotations

from kit import palette as pal
from kit.picture import Picture

from groups import pets_kinds
from groups import pets_parts

GROUP = "pets"
BODY = 400        # the whole pet standing (sheets and close-ups)
PART_PX = 4       # part pictures: pixels per unit of the 100-unit canvas (a pet 400 px tall)
PORTRAIT = 240    # the largest size a portrait is shown at (the pet information popup)
STORE_PETS = (1, 2, 3, 4, 5, 6)  # the special store packages show the portrait of the same number
SILHOUETTE = pal.mix(pal.INK, pal.CREAM_DARK, 0.35)


def draw_body(ctx, w, h, kind=0, eyes="open", mouth="closed"):
    pets_parts.draw_pet(ctx, pets_kinds.look(kind), 0, 0, min(w, h), eyes=eyes, mouth=mouth)


def draw_portrait(ctx, w, h, kind=0, unknown=False):
    # Head and chest fill the picture; the feet fall below its edge.
    size = w * 1.12
    pets_parts.draw_pet(ctx, pets_kinds.look(kind), (w - size) / 2, 0.03 * h, size, shadow=False,
                        silhouette=SILHOUETTE if unknown else None)


def draw_part(ctx, w, h, kind=0, part="body", state=None, box=(0, 0, 100, 100)):
    ctx.scale(w / box[2], h / box[3])
    ctx.translate(-box[0], -box[1])
    pets_parts.draw_part(ctx, pets_kinds.look(kind), part, state)


def part_name(kind, part, state=None):
    """The picture of one part of a kind; the mouth is the same for every kind."""
    if part == "mouth":
        return f"pet_mouth_{state}"
    return f"pet_{kind:02d}_{part}" + (f"_{state}" if state else "")


PARTS = [("tail", None), ("leg_back", None), ("body", None), ("leg_front", None), ("head", None),
         ("eyes", "open"), ("eyes", "closed"), ("eyes", "happy")]
MOUTHS = ("closed", "open", "tongue")


def _part(kind, part, state, box):
    size = (max(8, round(box[2] * PART_PX)), max(8, round(box[3] * PART_PX)))
    return Picture(part_name(kind, part, state), GROUP, size, draw_part,
                   params=dict(kind=kind, part=part, state=state, box=tuple(box)))


def pictures():
    jobs = []
    cat = pets_kinds.look(6)
    for state in MOUTHS:
        jobs.append(_part(6, "mouth", state, pets_kinds.rig(cat)["boxes"]["mouth"]))
    for kind in range(pets_kinds.KIND_COUNT):
        lk = pets_kinds.look(kind)
        boxes = pets_kinds.rig(lk)["boxes"]
        for part, state in PARTS:
            jobs.append(_part(kind, part, state, boxes[part]))
        jobs.append(Picture(f"pet_{kind:02d}_whole", GROUP, (BODY, BODY), draw_body, params=dict(kind=kind)))
        aliases = [f"pet_icon_{kind}", f"dic_pet_{kind}", f"profile_pet_{kind}"]
        if kind in STORE_PETS:
            aliases.append(f"store_pet_{kind}")
        jobs.append(Picture(f"pet_{kind}", GROUP, (PORTRAIT, PORTRAIT), draw_portrait, params=dict(kind=kind),
                            aliases=aliases))
        jobs.append(Picture(f"dic_pet_{kind}_unknown", GROUP, (PORTRAIT, PORTRAIT), draw_portrait,
                            params=dict(kind=kind, unknown=True)))
    return jobs
