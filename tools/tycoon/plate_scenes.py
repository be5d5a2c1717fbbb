"""Writes the stations, order pictures, guide spots and tutorial references of the two plate chapters
(cooking and dessert) into their scene descriptions, resources/Scenes/Tycoon/CookGame.json and
DessertGame.json; the other parts of those files are kept as they are.

    python3 tools/tycoon/plate_scenes.py            # rewrites the two files
    python3 tools/tycoon/plate_scenes.py --check    # fails when a file differs from what it would write

Both chapters share one layout: the first side (meat, waffle) on the left, the second (potato,
pancake) mirrored on the right, the two creators in the middle. There are as many cookers and serving
places per side as the largest Amount ships (3 and 4), each cooker with an item per look level.
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCENES = ROOT / "resources" / "Scenes" / "Tycoon"
LOOKS = 3  # station levels of chapters 2 and 4
COOKERS = 3
PLACES = 4

CHAPTERS = {
    "CookGame": {
        "prefix": "cook",
        "sides": [
            {"name": "Meat", "source": "COOK_meat", "cooker": "COOK_meatCreator", "bowl": "COOK_meat_bowl",
             "deco": "COOK_brocolli", "decoName": "Brocolli"},
            {"name": "Potato", "source": "COOK_potato", "cooker": "COOK_potatoCreator", "bowl": "COOK_potato_bowl",
             "deco": "COOK_carrot", "decoName": "Carrot"},
        ],
        "cookerClass": "FoodGame_RawmaterialProcessor", "itemClass": "FoodGame_Rawmaterial",
        "placeClass": "FoodGame_SettingPlace", "plateClass": "FoodGame_SettingPlaceItem",
        "drink": {"name": "WaterCreator", "isAuto": True, "type": "COOK_waterCreator", "childType": "COOK_water",
                  "completeType": 6, "look": "COOK_water"},
        "extra": {"name": "CookieCreator", "type": "COOK_oven", "amountType": "COOK_cookie_place",
                  "childType": "COOK_cookie", "completeType": 9, "look": "COOK_cookie"},
        "groups": ["Go_Meat", "Go_Potato", "Go_Cookie"],
        "bubble": "ReceiverQuestionUI_Food", "mover": "ReceiverQuestMover_Food",
        "guideOnCookers": True,
        "tutorial": "FoodGameTutorialManager",
    },
    "DessertGame": {
        "prefix": "dessert",
        "sides": [
            {"name": "Waffle", "source": "DESSERT_waffle", "cooker": "DESSERT_waffleCreator",
             "bowl": "DESSERT_waffle_bowl", "deco": "DESSERT_waffledeco", "decoName": "WaffleDeco"},
            {"name": "Pancake", "source": "DESSERT_pancake", "cooker": "DESSERT_pancakeCreator",
             "bowl": "DESSERT_pancake_bowl", "deco": "DESSERT_pancakedeco", "decoName": "PancakeDeco"},
        ],
        "cookerClass": "DessertGame_RawmaterialProcessor", "itemClass": "DessertGame_Rawmaterial",
        "placeClass": "DessertGame_SettingPlace", "plateClass": "DessertGame_SettingPlaceItem",
        "drink": {"name": "IceCreator", "isAuto": True, "type": "DESSERT_ICECreator", "childType": "DESSERT_ICE",
                  "completeType": 21, "look": "DESSERT_ICE"},
        "extra": {"name": "CoffeeCreator", "type": "DESSERT_coffeeCreator", "amountType": "DESSERT_coffee_place",
                  "childType": "DESSERT_coffee", "completeType": 24, "look": "DESSERT_coffee"},
        "groups": ["Go_Waffle", "Go_Pancake", "Go_Coffee"],
        "bubble": "ReceiverQuestionUI_Dessert", "mover": "ReceiverQuestMover_Dessert",
        "guideOnCookers": True,
        "tutorial": "DessertGameTutorialManager",
    },
}


def looks(station):
    return [f"{station.lower()}_{level}" for level in range(LOOKS)]


def at(x, y, z=0):
    return [x, y, z]


def mirror(side, x):
    return x if side == 0 else -x


def cookers(chapter):
    made = []
    for side, info in enumerate(chapter["sides"]):
        for i in range(COOKERS):
            x = mirror(side, -440 + 90 * i)
            cooker = {
                "name": f"{info['name']}Cooker{i}", "class": chapter["cookerClass"],
                "itemClass": chapter["itemClass"], "firstSide": side == 0,
                "position": at(x, -120), "size": [84, 70], 
                "readyBar": {"position": at(0, 50, -3), "size": [44, 44]},
                "trashBar": {"position": at(0, 50, -3), "size": [44, 44], "sprite": "station_ring_burn"},
                "completeEffect": {"position": at(0, 0, -4), "sprite": "station_done", "size": [84, 84]},
                "effect": {"position": at(0, 20, -2), "sprite": f"{chapter['prefix']}_cook_effect", "size": [70, 40],
                           "animator": "TycoonCookEffect"},
                "items": [{"frames": [f"{info['source'].lower()}_{look}_{state}" for state in ("raw", "done", "burnt")],
                           "position": at(0, 0, -1), "size": [64, 48], "warningAnimator": "TycoonBurnWarning"}
                          for look in range(LOOKS)],
            }
            if chapter["cookerClass"].startswith("Food"):
                cooker["frypan"] = {"position": at(0, -4, 1), "sprite": "cook_pan" if side == 0 else "cook_pot",
                                    "size": [84, 60]}
            else:
                cooker["cooker"] = {"position": at(0, -4, 1), "sprite": "dessert_iron" if side == 0 else "dessert_griddle",
                                    "size": [84, 60], "animator": "DessertCooker"}
            made.append(cooker)
    return made


def places(chapter):
    made = []
    for side, info in enumerate(chapter["sides"]):
        for i in range(PLACES):
            x = mirror(side, -440 + 90 * i)
            made.append({
                "name": f"{info['name']}Place{i}", "class": chapter["placeClass"], "itemClass": chapter["plateClass"],
                "firstSide": side == 0, "position": at(x, -265), "size": [84, 64],
                "item": {"position": at(0, 0, -1), "size": [84, 64], "sprite": f"{chapter['prefix']}_tray"},
                "block": {"position": at(0, 0, -5), "sprite": "station_block", "size": [84, 64]},
                "bowl": {"position": at(0, 0, -1), "size": [72, 44], "looks": looks(info["bowl"])},
                "main": {"position": at(0, 6, -2), "size": [52, 36], "looks": [f"{s}_done" for s in looks(info["source"])]},
                "sideDish": {"position": at(22, 12, -3), "size": [30, 24], "looks": looks(info["deco"])},
            })
    return made


def sources(chapter):
    made = []
    for side, info in enumerate(chapter["sides"]):
        x = mirror(side, -545)
        for name, station, y in ((info["name"] + "Source", info["source"], -120),
                                 (info["decoName"] + "Source", info["deco"], -215),
                                 (info["name"] + "BowlSource", info["bowl"], -310)):
            made.append({"name": name, "type": station, "position": at(x, y), "size": [84, 84],
                         "frames": looks(station)})
    return made


def creators(chapter):
    made = []
    for kind, y, count in (("drink", -95, 3), ("extra", -240, 4)):
        info = dict(chapter[kind])
        look = info.pop("look")
        creator = {"name": info.pop("name")}
        creator.update(info)
        creator.update({
            "position": at(0, y), "size": [170, 60], "readyBar": {"position": at(0, 40, -3), "size": [40, 40]},
            "slots": [at(-60 * (count - 1) / 2 + 60 * s, -58, -1) for s in range(count)],
            "item": {"size": [48, 48], "frames": looks(look)},
        })
        creator["slots"] = [[int(v) if float(v).is_integer() else v for v in slot] for slot in creator["slots"]]
        made.append(creator)
    return made


def pictures(chapter):
    first, second = chapter["sides"]
    group = lambda name, info, x: {
        "name": name, "position": at(x, 0, -1),
        "bowl": {"position": at(0, 0, 0), "size": [56, 34], "looks": looks(info["bowl"])},
        "main": {"position": at(0, 6, -1), "size": [40, 28], "looks": [f"{s}_done" for s in looks(info["source"])]},
        "sideDish": {"position": at(16, 10, -2), "size": [24, 20], "looks": looks(info["deco"])},
    }
    return {
        "drink": {"position": at(0, 0, -1), "size": [40, 48], "looks": looks(chapter["drink"]["look"])},
        "plates": [group(chapter["groups"][0], first, 0), group(chapter["groups"][1], second, 0)],
        "extra": {"name": chapter["groups"][2], "position": at(0, 0, -1),
                  "picture": {"position": at(0, 0, 0), "size": [44, 44], "looks": looks(chapter["extra"]["look"])}},
    }


def guide(chapter, description):
    targets = []
    for side, info in enumerate(chapter["sides"]):
        for i in range(COOKERS):
            targets.append({"type": info["source"], "index": i, "position": at(mirror(side, -440 + 90 * i), -120)})
    for side, info in enumerate(chapter["sides"]):
        targets.append({"type": info["cooker"], "index": 0, "position": at(mirror(side, -545), -120)})
    for side, info in enumerate(chapter["sides"]):
        targets.append({"type": info["bowl"], "index": 0, "position": at(mirror(side, -545), -310)})
    description["guide"]["targets"] = targets


def refs(chapter):
    first, second = (s["name"] for s in chapter["sides"])
    deco = [s["decoName"] for s in chapter["sides"]]
    if chapter["tutorial"] == "FoodGameTutorialManager":
        return {
            "Tf_GoalIcon": "UIRoot/GoalPanel/Tf_Pivot/Ps_ClearIcon",
            "Tf_StageEndIcon": "UIRoot/GoalPanel/Tf_Pivot/Text_ClockOrCustomer",
            "Tf_FailIcon": "UIRoot/Tf_CanvasScreen/Go_FailIcon",
            "Tf_Combo": "UIRoot/Combo",
            "Tf_OneCureItem": "UIRoot/Tf_CanvasScreen/Go_ItemOne",
            "Tf_AllCureItem": "UIRoot/Tf_CanvasScreen/Go_ItemAll",
            "Tf_MeatClick": f"{first}Source", "Tf_PotatoClick": f"{second}Source",
            "Tf_MeatBowl": f"{first}BowlSource", "Tf_PotatoBowl": f"{second}BowlSource",
            "Meat": f"{first}Cooker0/Item0", "Potato": f"{second}Cooker0/Item0",
            "TutoMeatItem": f"{first}Place0/Item", "TutoMeatItem1": f"{first}Place1/Item",
            "TutoPotatoItem": f"{second}Place0/Item",
            "TutoWaterItem": "WaterCreator/Item0",
            "Tf_SideForMeat": f"{deco[0]}Source", "Tf_SideForPotato": f"{deco[1]}Source",
            "cookieCreator": "CookieCreator", "tutoCookie": "CookieCreator/Item0",
            "TutoMeatFrypan": f"{first}Cooker0", "TutoMeatFrypanMaterial": f"{first}Cooker0/Item0",
        }
    return {
        "Tf_WaffleClick": f"{first}Source", "Tf_PanCakeClick": f"{second}Source",
        "Tf_WaffleBowl": f"{first}BowlSource", "Tf_PanCakeBowl": f"{second}BowlSource",
        "Waffle": f"{first}Cooker0/Item0", "PanCake": f"{second}Cooker0/Item0",
        "TutoWaffleItem": f"{first}Place0/Item", "TutoPanCakeItem": f"{second}Place0/Item",
        "TutoIcecreamItem": "IceCreator/Item0",
        "Tf_SideForWaffle": f"{deco[0]}Source", "Tf_SideForPanCake": f"{deco[1]}Source",
        "coffeeCreator": "CoffeeCreator", "tutoCoffee": "CoffeeCreator/Item0",
    }


def build(name, description):
    chapter = CHAPTERS[name]
    # The backdrop and the customers stand behind the stations (z 100); the camera must reach them.
    description["mainCamera"]["far"] = 2000
    description["controller"].pop("stations", None)
    slots = description["customerSlots"]
    slots["bubble"] = chapter["bubble"]
    slots["mover"] = chapter["mover"]
    slots["pictures"] = pictures(chapter)
    guide(chapter, description)
    screen = description["screen"]
    # The treat buttons stand clear of the stations at the bottom corners.
    screen["itemOne"]["position"] = at(590, 40, -1)
    screen["itemAll"]["position"] = at(590, -75, -1)
    # Failure spotlights: the first side's cookers, the second side's, the middle.
    screen["spots"] = {"Tf_1": at(0, -170), "Tf_2": at(350, -120), "Tf_3": at(-350, -120)}
    description["creators"] = creators(chapter)
    description["cookers"] = cookers(chapter)
    description["settingPlaces"] = places(chapter)
    description["touchSources"] = sources(chapter)
    description["tutorialManager"] = {
        "class": chapter["tutorial"],
        "warning": {"position": at(0, 200, 0), "size": [1280, 720], "fontSize": 32},
        "refs": refs(chapter),
    }
    return json.dumps(description, indent=1, ensure_ascii=False) + "\n"


def main(argv):
    check = "--check" in argv
    failed = False
    for name in CHAPTERS:
        path = SCENES / f"{name}.json"
        current = path.read_text(encoding="utf-8")
        text = build(name, json.loads(current))
        if check:
            if text != current:
                print(f"{path} is not what tools/tycoon/plate_scenes.py writes", file=sys.stderr)
                failed = True
        elif text != current:
            path.write_text(text, encoding="utf-8")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
