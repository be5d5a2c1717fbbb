"""The 39 pet kinds as looks of the six body plans: each kind's colours, markings, ear and tail shapes and
proportions, so that one drawing (pets_parts.draw_pet) tells every kind apart and a kind named for a
breed looks like it. The kind's index and category come from tools/pets/pet_texts.json.
"""
from __future__ import annotations

import json
import os

from kit import palette as pal

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
KINDS_FILE = os.path.join(ROOT, "tools", "pets", "pet_texts.json")

H = pal.hexrgb

# What a body plan gives every kind of it before the kind's own changes (units of a 100-unit canvas):
# body half-width and half-height, leg length and width, head radius, muzzle style, nose style.
PLANS = {
    "BigDog": dict(body_w=25, body_h=15, leg=17, leg_w=10, head=25, muzzle="dog", nose="dog", fluff=0.0),
    "SmallDog": dict(body_w=21, body_h=13, leg=12, leg_w=9, head=27, muzzle="dog", nose="dog", fluff=0.0),
    "ShortFurCat": dict(body_w=20, body_h=13, leg=13, leg_w=8, head=26, muzzle="cat", nose="cat", fluff=0.0),
    "LongFurCat": dict(body_w=23, body_h=15, leg=11, leg_w=9, head=27, muzzle="cat", nose="cat", fluff=0.06),
    "OthersBig": dict(body_w=24, body_h=15, leg=19, leg_w=8, head=23, muzzle="deer", nose="deer", fluff=0.0),
    "OthersSmall": dict(body_w=20, body_h=12, leg=12, leg_w=8, head=26, muzzle="fox", nose="dog", fluff=0.0),
}

# Per kind: fur, second colour (markings), light colour (muzzle, chest, belly), eyes; ears, tail, marks.
# ears: flop, long_flop, prick, big_prick, cat, fold, bat, tip, puff, deer, none
# tail: straight, plume, curl, stub, cat, pom, none, feather, brush
# marks: a list of saddle, spots, mask_husky, points, tabby, rosettes, tricolour, blaze, cheeks, wrinkles,
#        curls, eye_patch, socks, ticked, ruff, tux
LOOKS = [
    dict(fur=H("#FFFBF4"), second=H("#F2E6D8"), light=H("#FFFFFF"), ears="long_flop", tail="plume",
         marks=["curls"], fluff=0.05, bow=True),                                                      # Maltese
    dict(fur=H("#D9914E"), second=H("#5E4536"), light=H("#FFF8EE"), ears="long_flop", tail="straight",
         marks=["saddle", "blaze"]),                                                                  # Beagle
    dict(fur=H("#E9B87E"), second=H("#C98F57"), light=H("#FFF1DC"), ears="big_prick", tail="straight",
         marks=["cheeks"], head_add=2, body_add=-3, leg_add=-1),                                      # Chihuahua
    dict(fur=H("#F0C99A"), second=H("#DDAE7A"), light=H("#FFF6E8"), ears="prick", tail="curl",
         marks=["cheeks"]),                                                                           # Jindo
    dict(fur=H("#A65E34"), second=H("#7E4424"), light=H("#D99A6C"), ears="long_flop", tail="straight",
         marks=[], body_add=9, leg_add=-5),                                                           # Dachshund
    dict(fur=H("#EE9F4E"), second=H("#D3843A"), light=H("#FFFFFF"), ears="big_prick", tail="stub",
         marks=["blaze", "socks"], body_add=4, leg_add=-5),                                           # Welsh Corgi
    dict(fur=H("#8E9CB2"), second=H("#7A889F"), light=H("#A8B4C6"), eyes=H("#6FC27A"), ears="cat",
         tail="cat", marks=[]),                                                                       # Russian Blue
    dict(fur=H("#C9824A"), second=H("#99572C"), light=H("#F3CBA2"), eyes=H("#D8A33A"), ears="cat",
         tail="cat", marks=["ticked"], ear_add=2),                                                    # Abyssinian
    dict(fur=H("#F6E9D2"), second=H("#6B4E3E"), light=H("#FFF8EC"), eyes=H("#5EA8E8"), ears="cat",
         tail="cat", marks=["points"]),                                                               # Siamese
    dict(fur=H("#C7C4BE"), second=H("#6E6A66"), light=H("#F4F1EA"), eyes=H("#8CB84C"), ears="cat",
         tail="cat", marks=["tabby"]),                                                                # American Shorthair
    dict(fur=H("#F3C890"), second=H("#DE9E5C"), light=H("#FFF4E2"), eyes=H("#D8A33A"), ears="cat",
         tail="cat", marks=["tabby"], leg_add=-6),                                                    # Munchkin
    dict(fur=H("#D8D3CC"), second=H("#A9A39B"), light=H("#FFFFFF"), eyes=H("#E0A23A"), ears="fold",
         tail="cat", marks=["blaze"], head_add=1),                                                    # Scottish Fold
    dict(fur=H("#F0B45E"), second=H("#D9943C"), light=H("#FFE2AE"), ears="flop", tail="plume",
         marks=[]),                                                                                   # Golden Retriever
    dict(fur=H("#FFFFFF"), second=H("#3E3330"), light=H("#FFFFFF"), ears="flop", tail="straight",
         marks=["spots"]),                                                                            # Dalmatian
    dict(fur=H("#C98A5E"), second=H("#B0734A"), light=H("#E3AE84"), ears="puff", tail="pom",
         marks=["curls"], fluff=0.07),                                                                # Poodle
    dict(fur=H("#7D8794"), second=H("#5D6674"), light=H("#FFFFFF"), eyes=H("#6FB6F0"), ears="prick",
         tail="curl", marks=["mask_husky"]),                                                          # Siberian Husky
    dict(fur=H("#FFF1E4"), second=H("#EBD6C3"), light=H("#FFFFFF"), eyes=H("#D98A3A"), ears="cat",
         tail="brush", marks=["ruff"], ear_add=-4, nose_flat=True),                                   # Persian
    dict(fur=H("#9B8066"), second=H("#5E4A3A"), light=H("#F4E9DA"), eyes=H("#8CB84C"), ears="cat",
         tail="brush", marks=["tabby", "ruff"], ear_add=3),                                           # Norwegian Forest Cat
    dict(fur=H("#F4F2F0"), second=H("#BFC3C9"), light=H("#FFFFFF"), eyes=H("#4DB38A"), ears="cat",
         tail="brush", marks=["ruff"], ear_add=-2),                                                   # Chinchilla
    dict(fur=H("#FBF3E6"), second=H("#8E7768"), light=H("#FFFFFF"), eyes=H("#4E9DEA"), ears="cat",
         tail="brush", marks=["points", "ruff"]),                                                     # Ragdoll
    dict(fur=H("#FFFFFF"), second=H("#C79A6C"), light=H("#FFFFFF"), ears="long_flop", tail="plume",
         marks=["eye_patch", "curls"], fluff=0.05, bow=True),                                         # Shih Tzu
    dict(fur=H("#F5A54A"), second=H("#E08A2E"), light=H("#FFD9A2"), ears="prick", tail="pom",
         marks=["ruff"], fluff=0.1, ear_add=-4, leg_add=-2),                                          # Pomeranian
    dict(fur=H("#3B302E"), second=H("#B66A3A"), light=H("#FFFFFF"), ears="flop", tail="plume",
         marks=["tricolour"]),                                                                        # Bernese Mountain Dog
    dict(fur=H("#3A3436"), second=H("#2A2528"), light=H("#4B4447"), eyes=H("#E8B53A"), ears="cat",
         tail="cat", marks=[]),                                                                       # Bombay
    dict(fur=H("#8A5E3E"), second=H("#6A4530"), light=H("#A87650"), eyes=H("#E8B53A"), ears="cat",
         tail="cat", marks=[]),                                                                       # Burmese
    dict(fur=H("#F2B25F"), second=H("#D88D3A"), light=H("#FFF4E2"), eyes=H("#8CB84C"), ears="cat",
         tail="brush", marks=["tabby"]),                                                              # Korean Shorthair
    dict(fur=H("#E5CDB0"), second=H("#4E403A"), light=H("#F6E8D6"), ears="bat", tail="stub",
         marks=["eye_patch"], nose_flat=True, body_add=1),                                            # French Bulldog
    dict(fur=H("#E6B06A"), second=H("#5A4032"), light=H("#FFF1D8"), eyes=H("#7BB24C"), ears="cat",
         tail="cat", marks=["rosettes"]),                                                             # Bengal
    dict(fur=H("#A97A52"), second=H("#6D4C34"), light=H("#F5E8D6"), ears="deer", tail="stub",
         marks=["ruff"], species="deer"),                                                             # Reindeer
    dict(fur=H("#E89A4E"), second=H("#CC7E36"), light=H("#FFFFFF"), ears="prick", tail="curl",
         marks=["cheeks"]),                                                                           # Shiba Inu
    dict(fur=H("#FFFFFF"), second=H("#2F2A2A"), light=H("#FFFFFF"), eyes=H("#D8A33A"), ears="cat",
         tail="pom", marks=["calico"]),                                                               # Japanese Bobtail
    dict(fur=H("#F08A3C"), second=H("#4A3830"), light=H("#FFFFFF"), eyes=H("#D8A33A"), ears="big_prick",
         tail="brush", marks=["cheeks", "socks"], fox=True),                                          # Fox
    dict(fur=H("#FFFFFF"), second=H("#F0EAE2"), light=H("#FFFFFF"), ears="prick", tail="curl",
         marks=["ruff"], fluff=0.08, ear_add=-2),                                                     # Samoyed
    dict(fur=H("#2F2A2B"), second=H("#262122"), light=H("#FFFFFF"), ears="tip", tail="plume",
         marks=["blaze", "socks"]),                                                                   # Border Collie
    dict(fur=H("#A87A52"), second=H("#6A4A32"), light=H("#EADBC6"), eyes=H("#8CB84C"), ears="cat",
         tail="brush", marks=["tabby", "ruff"], ear_add=5, body_add=2),                               # Maine Coon
    dict(fur=H("#5E6A80"), second=H("#C28A52"), light=H("#D9B08A"), ears="prick", tail="straight",
         marks=["cheeks"], ear_add=-2, fluff=0.05, bow=True),                                         # Yorkshire Terrier
    dict(fur=H("#EDE3D4"), second=H("#B5835A"), light=H("#FFFFFF"), eyes=H("#E0A23A"), ears="cat",
         tail="none", marks=["tabby"]),                                                               # Manx
    dict(fur=H("#F2C6B8"), second=H("#E3A695"), light=H("#F8D8CE"), eyes=H("#79B86A"), ears="cat",
         tail="cat", marks=["wrinkles"], ear_add=4),                                                  # Donskoy
    dict(fur=H("#3A3234"), second=H("#FFFFFF"), light=H("#F2B6A8"), ears="none", tail="feather",
         marks=[], species="bird", head_fur=H("#D9C2BC"), head_add=-3, body_lift=9),  # Ostrich
]


def categories():
    with open(KINDS_FILE, encoding="utf-8") as f:
        return [entry["category"] for entry in json.load(f)["kinds"]]


def look(kind: int) -> dict:
    """Everything the drawing needs of one kind: its plan's proportions with the kind's changes."""
    category = categories()[kind]
    base = dict(PLANS[category])
    own = LOOKS[kind]
    base.update({k: v for k, v in own.items() if not k.endswith("_add")})
    base["body_w"] += own.get("body_add", 0)
    base["leg"] += own.get("leg_add", 0)
    base["head"] += own.get("head_add", 0)
    base["ear_size"] = 15 + own.get("ear_add", 0)
    base.setdefault("eyes", H("#4A2E22"))
    base.setdefault("species", "cat" if "Cat" in category else "dog")
    base["category"] = category
    base["kind"] = kind
    return base


KIND_COUNT = len(LOOKS)


def pictures():
    return []  # the parts are drawn inside the pets group's pictures


# --------------------------------------------------------------------------------------------- the rig

GROUND = 92.0
HEAD_Y = 38.0


def rig(lk: dict) -> dict:
    """Where the parts and their bones are on the 100-unit canvas (y down), shared by the part pictures
    and the model generator (tools/pet_models.py): part -> (box x, y, w, h), and bone -> (parent, x, y).
    The body is drawn lifted by body_lift (the ostrich stands on long legs)."""
    r, bw, bh = lk["head"], lk["body_w"], lk["body_h"]
    lift = lk.get("body_lift", 0)
    leg = lk["leg"]
    tail_x = 50 + bw * 0.72
    body_top = min(70 - bh - 4 - lift, HEAD_Y + 8 if lk["species"] == "bird" else 100)
    wide = bw < 27
    front = [50 + dx * bw * (1.0 if wide else 0.8) for dx in (-0.3, 0.3)]
    back = [50 + dx * bw for dx in (-0.62, 0.62)]
    leg_w = lk["leg_w"]
    boxes = {
        "tail": (tail_x - 9, 30 - lift, 34, 46),
        "body": (50 - bw - 5, body_top, 2 * bw + 10, 70 + bh + 5 - lift - body_top),
        "head": (50 - r - 24, HEAD_Y - r - 28, 2 * r + 48, 2 * r + 38),
        "eyes": (28, HEAD_Y - 8, 44, 20),
        "mouth": (44, HEAD_Y + 7, 12, 13),
        "leg_front": (-leg_w, -1.5, 2 * leg_w, leg + 3),   # about the leg's own top centre
        "leg_back": (-leg_w, -1.5, 2 * leg_w, leg + 3),
    }
    bones = {
        "root": (None, 50, 50),
        "body": ("root", 50, 70 - lift),
        "head": ("body", 50, HEAD_Y + r * 0.7),
        "tail": ("body", tail_x, 64 - lift),
        "leg_bl": ("root", back[0], GROUND - leg + 3), "leg_br": ("root", back[1], GROUND - leg + 3),
        "leg_fl": ("root", front[0], GROUND - leg), "leg_fr": ("root", front[1], GROUND - leg),
    }
    return {"boxes": boxes, "bones": bones}
