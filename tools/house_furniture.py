"""The furniture sections of the house layout, for tools/house_layout.py: areas, camera frame,
furniture spots and their bubbles, map blocks, seasonal decorations, always-open and quest furniture,
from tools/house/furniture.json; and the files beside the layout (the furniture skeleton and the
language blocks of the skin names and block signs)."""
import json
import pathlib

from language_block import with_block

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE / "house" / "furniture.json"
LANGUAGES = ("English", "Korean", "Chinese_S", "Chinese_T")
BEGIN = "// Furniture: written by tools/house_layout.py from tools/house/furniture.json"
END = "// End of the furniture"

# The bubble handler of each furniture type, 1 to 36.
HANDLERS = [
    "Open_C1_Furniture", "Open_C1_Stovewall", "Open_C1_Floor", "Open_C1_BathroomFloor", "Open_C1_Carpet2",
    "Open_C1_CatTower", "Open_C1_Cushion1", "Open_C1_Toy", "Open_C1_Cushion2", "Open_C2_Sink", "Open_C2_Cabinet",
    "Open_C2_Floor", "Open_C2_Refrigerator", "Open_C2_Cattower", "Open_C2_Wall", "Open_C2_Table", "Open_C2_Cushion1",
    "Open_C2_StandCabinet", "Open_C2_Cushion2", "Open_C3_Mailbox", "Open_C3_Maingarden", "Open_C3_Mainleftgarden",
    "Open_C3_Doghouse", "Open_C3_Swingchair", "Open_C3_Fountainaround", "Open_C3_Fountainupper", "Open_C3_Cattower1",
    "Open_C3_Birdhouse", "Open_C3_Cattower2", "Open_C3_Cattower3", "Open_C3_Bench1", "Open_C3_Bench2", "Open_C3_Rug",
    "Open_C3_Cattower4", "Open_C3_Cushion1", "Open_C3_Cattower5",
]
TYPE_NAMES = [
    "c1_furnitures", "c1_stovewall", "c1_floor", "c1_bathroomfloor", "c1_carpet2", "c1_cattower", "c1_cushion1",
    "c1_toy", "c1_cushion2", "c2_sink", "c2_cabinet", "c2_floor", "c2_refrigerator", "c2_cattower", "c2_wall",
    "c2_table", "c2_cushion1", "c2_standcabinet", "c2_cushion2", "c3_mailbox", "c3_maingarden", "c3_mainleftgarden",
    "c3_doghouse", "c3_swingchair", "c3_fountainaround", "c3_fountainupper", "c3_cattower1", "c3_birdhouse",
    "c3_cattower2", "c3_cattower3", "c3_bench1", "c3_bench2", "c3_rug", "c3_cattower4", "c3_cushion1", "c3_cattower5",
]
# The quest that opens each furniture type's skins (and reveals its quest furniture).
UNLOCK_QUESTS = [3, 7, 8, 13, 16, 20, 10, 17, 21, 28, 30, 31, 39, 41, 44, 50, 52, 55, 72, 84, 85, 90, 92, 101,
                 117, 115, 120, 127, 128, 133, 138, 139, 140, 143, 114, 159]
KINDS = ("single", "several", "texture", "skeleton", "objects")
# c1_ furniture has six skins (index 5 came with a later version), the rest four.
SKIN_COUNTS = {"c1": 6, "c2": 4, "c3": 4}
SIZE = 46


def load():
    source = json.loads(SOURCE.read_text(encoding="utf-8"))
    if [t[0] for t in source["types"]] != list(range(1, 37)):
        raise SystemExit(f"{SOURCE}: types must be 1 to 36 in order")
    for t in source["types"]:
        if t[1] not in KINDS:
            raise SystemExit(f"{SOURCE}: type {t[0]} has unknown kind {t[1]!r}")
    if {t[1] for t in source["types"]} != set(KINDS):
        raise SystemExit(f"{SOURCE}: every renderer kind must be used")
    return source


def in_rects(node, rects):
    return any(r[0] <= node[0] <= r[2] and r[1] <= node[1] <= r[3] for r in rects)


def area_of(node, areas):
    for area in areas:
        if in_rects(node, area["nodes"]):
            return area["chapter"]
    return 0


def spot_nodes(floor, rects, count, taken):
    """`count` nodes spread over the area's open floor, each with open floor all round."""
    def open_round(x, y):
        return all(floor.get((x + dx, y + dy)) in (".", "~") for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)))
    candidates = sorted((x, y) for (x, y) in floor if in_rects((x, y), rects) and open_round(x, y)
                        and (x, y) not in taken and x % 2 == 1 and y % 2 == 1)
    if len(candidates) < count:
        raise SystemExit(f"only {len(candidates)} places for {count} furniture in {rects}")
    return [candidates[(2 * i + 1) * len(candidates) // (2 * count)] for i in range(count)]


def sections(floor):
    source = load()
    areas = source["areas"]
    required = {(34, 22), (34, 25), (34, 28)}
    for node in required:
        if area_of(node, areas) != 1:
            raise SystemExit(f"node {node} must be in the first chapter's area")
    taken = set(required) | {(q[1], q[2]) for q in source["extraQuestFurniture"]}
    spots, bubbles = [], []
    by_chapter = {}
    for t in source["types"]:
        by_chapter.setdefault(int(TYPE_NAMES[t[0] - 1][1]), []).append(t)
    nodes = {}
    for chapter, types in by_chapter.items():
        area = next(a for a in areas if a["chapter"] == chapter)
        for t, node in zip(types, spot_nodes(floor, area["nodes"], len(types), taken)):
            nodes[t[0]] = node
    for t in source["types"]:
        name = TYPE_NAMES[t[0] - 1]
        node = list(nodes[t[0]])
        spots.append({"type": t[0], "name": name, "area": int(name[1]), "node": node, "renderer": t[1],
                      "skinCount": SKIN_COUNTS[name[:2]]})
        bubbles.append({"type": t[0], "handler": HANDLERS[t[0] - 1], "node": node})
    blocks = []
    for area, sign in zip(areas[1:], range(len(areas) - 1)):
        quest = area["openQuestNumber"]
        blocks.append({"openQuestNumber": quest, "picture": f"mapblock_{area['chapter']}", "nodes": area["nodes"],
                       "signTexts": [f"UI_MapBlock_{quest:03d}"]})
    seasons = {key: [{"name": n, "node": [x, y]} for n, x, y in objects] for key, objects in source["seasons"].items()}
    variants = [{"name": name, "objects": [f"{name}_A", f"{name}_B", f"{name}_Extra"]}
                for name in source["summerVariants"]]
    forced = [{"name": n, "node": [x, y]} for n, x, y in source["forcedOpen"]]
    shared = {q: name for name, quests in source["sharedAnimators"].items() for q in quests}
    quest_furniture = []
    for t in source["types"]:
        quest_furniture.append({"questNumber": UNLOCK_QUESTS[t[0] - 1], "name": f"QF_{TYPE_NAMES[t[0] - 1]}",
                                "node": list(nodes[t[0]]), "parts": [0.5, 0] if t[0] % 2 else [0],
                                "animName": "done", "IsContinutyQuest": False, "IsSound": True})
    for quest, x, y in source["extraQuestFurniture"]:
        entry = {"questNumber": quest, "name": f"QF_Quest{quest:03d}", "node": [x, y], "animName": "done",
                 "IsContinutyQuest": quest == 1, "IsSound": True}
        if quest in shared:
            entry["animator"] = shared[quest]
        else:
            entry["parts"] = [0]
        quest_furniture.append(entry)
    return {
        "camera": {"ground": {"layer": "Ground", "size": [120, 120]}, "clampLeft": [0, 0, 35], "clampRight": [0, 0, -35]},
        "areas": areas,
        "spots": spots,
        "bubbles": bubbles,
        "mapBlocks": blocks,
        "seasons": seasons,
        "summerVariants": variants,
        "forcedOpen": forced,
        "questFurniture": quest_furniture,
    }


def language_lines(source, language):
    styles, lines = source["styles"], [BEGIN]
    for t in source["types"]:
        name = t[2 + language]
        for index in range(SKIN_COUNTS[TYPE_NAMES[t[0] - 1][:2]]):
            style = styles[index][language]
            text = f"{style}{name}" if language >= 2 else f"{style} {name}"
            lines.append(f"UI_fSkinName_{t[0]:02d}{index + 1:02d} = {text}")
    for area, sign in zip(source["areas"][1:], source["signs"]):
        lines.append(f"UI_MapBlock_{area['openQuestNumber']:03d} = {sign[language]}")
    lines.append(END)
    return lines


def skeleton_text():
    skins = {"default": {"body": ["body"]}}
    for index in range(max(SKIN_COUNTS.values())):
        skins[str(index)] = {"body": [{"name": "body", "sprite": f"furniture_skin_{index}", "width": 160, "height": 160}]}
    model = {"size": [160, 160], "bones": [], "slots": [{"name": "body", "attachment": "body"}], "skins": skins,
             "animations": {"idle": {"duration": 1.0}}}
    return json.dumps(model, indent=1) + "\n"


def other_files(root):
    source = load()
    files = {root / "resources" / "Meta" / "Skeletons" / "Furniture.json": skeleton_text()}
    folder = root / "resources" / "TextAssets" / "Languages"
    for language, name in enumerate(LANGUAGES):
        path = folder / f"{name}.txt"
        files[path] = with_block(path.read_text(encoding="utf-8"), language_lines(source, language))
    return files
