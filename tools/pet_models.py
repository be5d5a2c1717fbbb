#!/usr/bin/env python3
"""Writes the skeleton metadata of the pets under resources/Meta/Skeletons/ from tools/pets/pet_models.json
(clips, points, slots, accessories) and tools/pets/pet_texts.json (each kind's category):

  Pet_00.json .. Pet_38.json   one model per pet kind: skins "default", "normal" and "template" (one
                               template attachment per accessory slot), the four points as bones,
                               every clip the game plays, the "bark" event inside "bark"
  PetActionIcon.json           the care bubble: one skin per care, clip "on"
  PetFoodBowl.json, PetWash.json  the feeding bowl and the soap of the care activities
  PetSelectArrow.json          the selection arrow: clips "on" (the summoning window) and "off"
  PetSkinAssets.json           the accessory art (type, index, sprite, size) and the equip hooks

An optional "bodyPlan" in the source gives the pets bones under parents ("bones", "pointParents"), the
bones the slots ride ("bodyBone", "hookBones") and clips' bone and slot keys ("timelines": {clip:
{"bones": {bone: [keys]}, "slots": {slot: [[time, attachment]]}}}), written through tools/skeleton_meta.py.

  python3 tools/pet_models.py          rewrite the files
  python3 tools/pet_models.py --check  fail when a committed file is not what the sources give
"""
import json
import pathlib
import sys

from skeleton_meta import bone, bone_timeline, slot, slot_keys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "pets" / "pet_models.json"
KINDS = ROOT / "tools" / "pets" / "pet_texts.json"
OUTPUT = ROOT / "resources" / "Meta" / "Skeletons"
ABOUT = "Written by tools/pet_models.py from tools/pets/pet_models.json; change that, not this file."
KIND_COUNT = 39


def tenths(value, low, high):
    return round(min(max(value, low), high), 1)


def pet_model(source, kind, category):
    shift = source["categoryShift"][category]
    # Each kind of a category moves a little differently: a tenth more or less by kind.
    wobble = ((kind * 7) % 3 - 1) * 0.1
    animations = {}
    for name in source["loopingClips"]:
        animations[name] = {"duration": tenths(source["loopingBase"][name] + shift + wobble, 1.0, 2.0)}
    for name in source["singleClips"]:
        animations[name] = {"duration": tenths(source["singleBase"][name] + shift + wobble, 0.5, 1.5)}
    animations["bark"]["events"] = [{"name": "bark", "time": source["barkAt"]}]
    size = source["size"]
    # An optional body plan: bones under parents, the slots they carry, and clips' bone and slot keys.
    plan = source.get("bodyPlan", {})
    bones = [bone(b["name"], b.get("position", (0, 0)), b.get("parent"), b.get("rotation", 0), b.get("scale", 1))
             for b in plan.get("bones", [])]
    bones += [bone(name, position, plan.get("pointParents", {}).get(name)) for name, position in source["points"].items()]
    for clip, timelines in plan.get("timelines", {}).items():
        for bone_name, keys in timelines.get("bones", {}).items():
            bone_timeline(animations, clip, bone_name, keys)
        for slot_name, changes in timelines.get("slots", {}).items():
            slot_keys(animations, clip, slot_name, [tuple(change) for change in changes])
    return {
        "about": ABOUT,
        "scale": source["scale"],
        "size": [size, size],
        "bones": bones,
        # An accessory slot shows the attachment named after its hook's template: nothing until the
        # worn skin holds one.
        "slots": [slot("body", "body", plan.get("bodyBone"))] +
                 [slot(hook["slot"], hook["templateAttachment"], plan.get("hookBones", {}).get(hook["slot"]))
                  for hook in source["hooks"]],
        "skins": {
            "default": {"body": [{"name": "body", "sprite": f"pet_{kind:02d}_body", "width": size, "height": size}]},
            "normal": {"body": [{"name": "body", "sprite": f"pet_{kind:02d}_body", "width": size, "height": size}]},
            "template": {hook["slot"]: [{"name": hook["templateAttachment"], "sprite": f"template_{hook['slot']}",
                                         "width": 200, "height": 100}] for hook in source["hooks"]},
        },
        "animations": dict(sorted(animations.items())),
    }


def care_bubble(source):
    bubble = source["careBubble"]
    size = bubble["size"]
    return {
        "about": ABOUT,
        "scale": 0.005,
        "size": [size, size],
        "slots": [{"name": "icon", "attachment": "icon"}],
        "skins": {"default": {}, **{skin: {"icon": [{"name": "icon", "sprite": f"care_bubble_{skin}",
                                                     "width": size, "height": size}]} for skin in bubble["skins"]}},
        "animations": {"on": {"duration": bubble["on"]}},
    }


def select_arrow(source):
    arrow = source["selectArrow"]
    return {
        "about": ABOUT,
        "scale": 0.005,
        "size": [arrow["size"], arrow["size"]],
        "animations": {"off": {"duration": arrow["off"]}, "on": {"duration": arrow["on"]}},
    }


def care_game_model(game, slot, animations):
    """One picture in one slot, in the game's skin, with the given clips."""
    size = game["size"]
    skin = game["skin"]
    return {
        "about": ABOUT,
        "scale": 0.004,
        "size": [size, size],
        "slots": [{"name": slot, "attachment": slot}],
        "skins": {"default": {}, skin: {slot: [{"name": slot, "sprite": skin, "width": size, "height": size}]}},
        "animations": animations,
    }


def food_bowl(source):
    bowl = source["careGames"]["foodBowl"]
    # The feeding starts on the one event of "pet_bowl".
    return care_game_model(bowl, "bowl", {"idle": {"duration": bowl["idle"]},
                                          "pet_bowl": {"duration": bowl["bowl"],
                                                       "events": [{"name": "eat", "time": bowl["eatAt"]}]}})


def wash(source):
    shower = source["careGames"]["wash"]
    return care_game_model(shower, "soap", {"pet_shower": {"duration": shower["shower"]}})


def skin_assets(source):
    assets = []
    for group in source["accessories"]:
        width, height = group["size"]
        for index in range(group["count"]):
            # Sizes vary a little, as drawn art does.
            step = (index % 4) * 10
            assets.append({"index": index, "skinType": group["type"], "sprite": f"{group['prefix']}{index:02d}",
                           "width": width + step, "height": height + step // 2})
    return {"about": ABOUT, "assets": assets, "hooks": source["hooks"]}


def outputs():
    source = json.loads(SOURCE.read_text(encoding="utf-8"))
    kinds = json.loads(KINDS.read_text(encoding="utf-8"))["kinds"]
    if len(kinds) != KIND_COUNT:
        raise SystemExit(f"{KINDS}: {len(kinds)} kinds, expected {KIND_COUNT}")
    files = {f"Pet_{kind:02d}.json": pet_model(source, kind, entry["category"]) for kind, entry in enumerate(kinds)}
    files["PetActionIcon.json"] = care_bubble(source)
    files["PetSelectArrow.json"] = select_arrow(source)
    files["PetSkinAssets.json"] = skin_assets(source)
    games = source["careGames"]
    files[games["foodBowl"]["model"] + ".json"] = food_bowl(source)
    files[games["wash"]["model"] + ".json"] = wash(source)
    return {name: json.dumps(data, indent=1, ensure_ascii=False) + "\n" for name, data in files.items()}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, text in outputs().items():
        path = OUTPUT / name
        current = path.read_text(encoding="utf-8") if path.exists() else None
        if current == text:
            continue
        if check:
            stale.append(name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        raise SystemExit("out of date (run tools/pet_models.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
