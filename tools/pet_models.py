#!/usr/bin/env python3
"""Writes the skeleton metadata of the pets under resources/Meta/Skeletons/ from tools/pets/pet_models.json
(clips, points, slots, accessories) and tools/pets/pet_texts.json (each kind's category):

  Pet_00.json .. Pet_38.json   one model per pet kind: bones (root, body, head, tail, four legs, and
                               the game's four points), part slots with the drawn parts
                               (tools/pets/pet_rig.py), skins "default", "normal" and "template" (one
                               template attachment per accessory slot on the head), every clip the game
                               plays as bone timelines and face keys, the "bark" event inside "bark"
  PetActionIcon.json           the care bubble: one skin per care, clip "on"
  PetFoodBowl.json, PetWash.json  the feeding bowl and the soap of the care activities
  PetSelectArrow.json          the selection arrow: clips "on" (the summoning window) and "off"
  PetSkinAssets.json           the accessory art (type, index, sprite, size) and the equip hooks

  python3 tools/pet_models.py          rewrite the files
  python3 tools/pet_models.py --check  fail when a committed file is not what the sources give
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "pets"))
import pet_rig  # noqa: E402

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
    durations = {}
    for name in source["loopingClips"]:
        durations[name] = tenths(source["loopingBase"][name] + shift + wobble, 1.0, 2.0)
    for name in source["singleClips"]:
        durations[name] = tenths(source["singleBase"][name] + shift + wobble, 0.5, 1.5)
    size = source["size"]
    rig = pet_rig.Rig(kind, size)
    animations = {}
    for name, duration in durations.items():
        markers, face = pet_rig.timelines(rig, name, duration, source["barkAt"])
        animations[name] = {"duration": duration, "markers": markers, "slots": face}
    animations["bark"]["events"] = [{"name": "bark", "time": source["barkAt"]}]
    parts = pet_rig.part_skin(rig)
    return {
        "about": ABOUT,
        "scale": source["scale"],
        "size": [size, size],
        "bones": pet_rig.bones(rig, source["points"]),
        # An accessory slot shows the attachment named after its hook's template: nothing until the
        # worn skin holds one.
        "slots": pet_rig.slots(rig, source["hooks"]),
        "skins": {"default": parts, "normal": parts, "template": pet_rig.template_skin(rig, source["hooks"])},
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
    return {name: dumps(data) + "\n" for name, data in files.items()}


def dumps(value, depth=0):
    """JSON indented by one space a level, with every key, attachment and bone on one line (the clips'
    timelines stay readable and short)."""
    flat = isinstance(value, dict) and ("time" in value or "sprite" in value or "position" in value)
    if flat or not isinstance(value, (dict, list)) or not value:
        return json.dumps(value, ensure_ascii=False)
    pad = " " * (depth + 1)
    if isinstance(value, list):
        items = [pad + dumps(v, depth + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * depth + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dumps(v, depth + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * depth + "}"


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
