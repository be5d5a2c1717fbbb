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
BODY = 400        # the model's body attachment (stretched to the model's size on screen)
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


def pictures():
    jobs = []
    for kind in range(pets_kinds.KIND_COUNT):
        jobs.append(Picture(f"pet_{kind:02d}_body", GROUP, (BODY, BODY), draw_body, params=dict(kind=kind)))
        aliases = [f"pet_icon_{kind}", f"dic_pet_{kind}", f"profile_pet_{kind}"]
        if kind in STORE_PETS:
            aliases.append(f"store_pet_{kind}")
        jobs.append(Picture(f"pet_{kind}", GROUP, (PORTRAIT, PORTRAIT), draw_portrait, params=dict(kind=kind),
                            aliases=aliases))
        jobs.append(Picture(f"dic_pet_{kind}_unknown", GROUP, (PORTRAIT, PORTRAIT), draw_portrait,
                            params=dict(kind=kind, unknown=True)))
    return jobs
