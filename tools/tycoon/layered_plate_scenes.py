"""Writes the stations, order views, guide spots and tutorial script of the two layered-plate chapters
(flower pots and seafood) into their scene descriptions, resources/Scenes/Tycoon/PlantsGame.json and
SeafoodGame.json; the other parts of those files are kept as they are.

    python3 tools/tycoon/layered_plate_scenes.py            # rewrites the two files
    python3 tools/tycoon/layered_plate_scenes.py --check    # fails when a file differs from what it would write

Both chapters share one layout: the three first-layer stations top left, the three optional-layer
stations top right, the two sub-layer stations between them; below, the base station left of the plate
and the dressing station right of it, the processing creator bottom left and the automatic creator
bottom right. The plate item, every order bubble and every mover hold a look object per layer, with a
sprite frame per look level (three for the flower pots, five for seafood).
"""
import json
import sys
from collections import OrderedDict as O
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCENES = ROOT / "resources" / "Scenes" / "Tycoon"
OUTPUT = {}

def frames(prefix, n):
    return [f"{prefix}_{i}" for i in range(n)]

def layer(prefix, n, size, z=-1, pos=(0, 0)):
    return O([("position", [pos[0], pos[1], z]), ("size", size), ("frames", frames(prefix, n)), ("active", False)])

def scene(name, c):
    path = SCENES / f"{name}.json"
    d = json.loads(path.read_text(), object_pairs_hook=O)
    # The stations see the backdrop and the customers behind them.
    d["mainCamera"]["far"] = 3000
    d["controller"]["class"] = c["controller"]
    d["customerSlots"]["bubble"] = c["bubble"]
    d["customerSlots"]["mover"] = c["mover"]
    d["customerSlots"]["view"] = c["view"]
    d["guide"]["targets"] = c["guides"]
    d["screen"]["spots"] = c["spots"]
    d["creators"] = c["creators"]
    d["settingPlaces"] = c["settingPlaces"]
    d["touchSources"] = c["touchSources"]
    d["tutorialManager"] = O([("class", c["tutorial"]),
                              ("warning", O([("position", [0, 200, 0]), ("size", [1280, 720]), ("fontSize", 32)]))])
    OUTPUT[path] = json.dumps(d, indent=1) + "\n"

def chapter(p, looks, names, types):
    """The plate item's looks and the order views' looks of one chapter."""
    # names: base, firsts, optionals, subs, processed, autoGroup, autoItem, plainPot, dressed
    base, firsts, optionals, subs, processed, autoGroup, autoItem, plainPot, dressed = names
    t = types
    plate_looks = O()
    plate_looks[base] = layer(f"{p}_{t['base']}", looks, [150, 110], -1)
    for i, nm in enumerate(firsts):
        plate_looks[nm] = layer(f"{p}_{t['firsts'][i]}", looks, [120, 60], -2, (0, 20))
    for i, nm in enumerate(optionals):
        plate_looks[nm] = layer(f"{p}_{t['optionals'][i]}", looks, [40, 40], -3, (-40 + 40 * i, 45))
    for i, nm in enumerate(subs):
        plate_looks[nm] = layer(f"{p}_{t['subs'][i]}", looks, [150, 50], -4, (0, -35))

    def view_layer(prefix, size, z, pos=(0, 0)):
        return O([("position", [pos[0], pos[1], z]), ("size", size), ("frames", frames(prefix, looks)), ("active", False)])
    plate_group = O()
    plate_group[base] = O([("position", [0, 0, -1]), ("size", [70, 50]), ("frames", frames(f"{p}_{t['base']}", looks))])
    for i, nm in enumerate(firsts):
        plate_group[nm] = view_layer(f"{p}_{t['firsts'][i]}", [56, 28], -2, (0, 10))
    for i, nm in enumerate(optionals):
        plate_group[nm] = view_layer(f"{p}_{t['optionals'][i]}", [18, 18], -3, (-20 + 20 * i, 22))
    for i, nm in enumerate(subs):
        plate_group[nm] = view_layer(f"{p}_{t['subs'][i]}", [70, 22], -4, (0, -16))
    view = O()
    view["Go_SettingPlaceItem"] = O([("active", False), ("children", plate_group)])
    view[processed] = view_layer(f"{p}_{t['processed']}", [50, 60], -1)
    auto_children = O()
    auto_children[autoItem] = O([("position", [0, 8, -2]), ("size", [44, 44]), ("frames", frames(f"{p}_{t['autoItem']}", looks))])
    if plainPot:
        auto_children[plainPot] = O([("position", [0, -16, -1]), ("size", [44, 24]), ("image", f"{p}_plain_pot")])
    auto_children[dressed] = view_layer(f"{p}_{t['dressed']}", [50, 28], -3, (0, -16))
    view[autoGroup] = O([("active", False), ("children", auto_children)])
    return plate_looks, view

def station(name, typ, x, y, sprite, size=(80, 80), looks=3):
    return O([("name", name), ("type", typ), ("position", [x, y, 0]), ("size", list(size)),
              ("frames", frames(sprite, looks))])

# ---- The flower pots.
PL = 3
plate_looks, view = chapter("plant", PL,
    ("Flowerpot", ["Color1", "Color2", "Color3"], ["MainMaterial1", "MainMaterial2", "MainMaterial3"],
     ["SubMaterial1", "SubMaterial2"], "Water", "Go_SmallPlants", "SmallPlants", "Go_DefaultPot", "SmallPlants_flowerpot"),
    dict(base="flowerpot", firsts=["grass1", "grass2", "grass3"], optionals=["flower1", "flower2", "flower3"],
         subs=["wrapping1", "wrapping2"], processed="water", autoItem="small_plant", dressed="small_flowerpot"))
sources = [
    station("Flowerpot", "PLANT_flowerpot", -300, -230, "plant_flowerpot_source"),
    station("Color1", "PLANT_color1", -580, -80, "plant_grass1_source"),
    station("Color2", "PLANT_color2", -470, -80, "plant_grass2_source"),
    station("Color3", "PLANT_color3", -360, -80, "plant_grass3_source"),
    station("MainMaterial1", "PLANT_main_material1", 360, -80, "plant_flower1_source"),
    station("MainMaterial2", "PLANT_main_material2", 470, -80, "plant_flower2_source"),
    station("MainMaterial3", "PLANT_main_material3", 580, -80, "plant_flower3_source"),
    station("SubMaterial1", "PLANT_sub_material1", -200, -80, "plant_wrapping1_source"),
    station("SubMaterial2", "PLANT_sub_material2", 200, -80, "plant_wrapping2_source"),
    station("SmallFlowerpot", "PLANT_small_flowerpot", 300, -230, "plant_small_flowerpot_source"),
]
slots = [[-60, -85, -1], [0, -85, -1], [60, -85, -1]]
plants = dict(
    controller="PlantsItemController", bubble="ReceiverQuestionUI_Plants", mover="ReceiverQuestMover_Plants", view=view,
    tutorial="PlantsGameTutorialManager", looks=PL,
    guides=[O([("type", "PLANT_flowerpot"), ("index", 0), ("position", [-300, -170, 0])]),
            O([("type", "PLANT_small_flowerpot"), ("index", 0), ("position", [300, -170, 0])])],
    spots=O([("Tf_1", [0, -230, 0]), ("Tf_2", [520, -250, 0]), ("Tf_3", [-520, -250, 0])]),
    creators=[
        O([("name", "WaterCreator"), ("processing", True), ("type", "PLANT_water_creator"),
           ("childType", "PLANT_water_aperture"), ("completeType", 19), ("animator", "PlantsWaterCreator"),
           ("position", [-520, -250, 0]), ("size", [100, 100]), ("frames", frames("plant_water_creator", PL)),
           ("readyBar", O([("position", [0, 70, -1])])), ("trashBar", O([("position", [0, 70, -1])])),
           ("item", O([("size", [50, 60]), ("frames", frames("plant_water", PL))])), ("slots", slots)]),
        O([("name", "SmallPlantsCreator"), ("isAuto", True), ("type", "PLANT_small_plants_creator"),
           ("childType", "PLANT_small_plants"), ("completeType", 20), ("animator", "PlantsSmallPlantsCreator"),
           ("position", [520, -250, 0]), ("size", [100, 100]), ("frames", frames("plant_small_plants_creator", PL)),
           ("itemClass", "PlantsGame_SmallPlantsObject"),
           ("readyBar", O([("position", [0, 70, -1])])),
           ("item", O([("size", [50, 50]),
                       ("frames", frames("plant_small_plant", PL)),
                       ("looks", O([("Go_DefaultPot", O([("position", [0, -18, -1]), ("size", [50, 26]), ("image", "plant_plain_pot")])),
                                    ("FlowerPot", O([("position", [0, -18, -2]), ("size", [56, 30]),
                                                     ("frames", frames("plant_small_flowerpot", PL)), ("active", False)]))]))])),
           ("slots", slots)]),
    ],
    settingPlaces=[O([("name", "SettingPlace"), ("class", "PlantsGame_SettingPlace"),
                      ("itemClass", "PlantsGame_SettingPlaceItem"), ("position", [0, -230, 0]), ("size", [180, 140]),
                      ("item", O([("position", [0, 0, -1]), ("size", [160, 120]),
                                  ("sprite", "plant_work_plate"), ("looks", plate_looks)]))])],
    touchSources=sources,
)
scene("PlantsGame", plants)

# ---- The seafood dishes.
SL = 5
plate_looks, view = chapter("seafood", SL,
    ("Dish", ["Main1", "Main2", "Main3"], ["Garnish1", "Garnish2", "Garnish3"], ["Source1", "Source2"],
     "Drink", "Go_Rice", "Rice", "", "Ricedeco"),
    dict(base="dish", firsts=["main1", "main2", "main3"], optionals=["garnish1", "garnish2", "garnish3"],
         subs=["sauce1", "sauce2"], processed="drink", autoItem="rice", dressed="ricedeco"))
sources = [
    station("Dish", "SEAFOOD_dish", -300, -230, "seafood_dish_source", looks=SL),
    station("Main1", "SEAFOOD_main1", -580, -80, "seafood_main1_source", looks=SL),
    station("Main2", "SEAFOOD_main2", -470, -80, "seafood_main2_source", looks=SL),
    station("Main3", "SEAFOOD_main3", -360, -80, "seafood_main3_source", looks=SL),
    station("Garnish1", "SEAFOOD_garnish1", 360, -80, "seafood_garnish1_source", looks=SL),
    station("Garnish2", "SEAFOOD_garnish2", 470, -80, "seafood_garnish2_source", looks=SL),
    station("Garnish3", "SEAFOOD_garnish3", 580, -80, "seafood_garnish3_source", looks=SL),
    station("Source1", "SEAFOOD_sauce1", -200, -80, "seafood_sauce1_source", looks=SL),
    station("Source2", "SEAFOOD_sauce2", 200, -80, "seafood_sauce2_source", looks=SL),
    station("Ricedeco", "SEAFOOD_ricedeco", 300, -230, "seafood_ricedeco_source", looks=SL),
]
seafood = dict(
    controller="SeafoodItemController", bubble="ReceiverQuestionUI_Seafood", mover="ReceiverQuestMover_Seafood", view=view,
    tutorial="SeafoodGameTutorialManager", looks=SL,
    guides=[],
    spots=O([("Tf_1", [0, -230, 0]), ("Tf_2", [520, -250, 0]), ("Tf_3", [-520, -250, 0])]),
    creators=[
        O([("name", "DrinkCreator"), ("processing", True), ("type", "SEAFOOD_drinkCreator"),
           ("childType", "SEAFOOD_drink"), ("completeType", 34), ("animator", "SeafoodDrinkCreator"),
           ("position", [-520, -250, 0]), ("size", [100, 100]), ("frames", frames("seafood_drink_creator", SL)),
           ("readyBar", O([("position", [0, 70, -1])])), ("trashBar", O([("position", [0, 70, -1])])),
           ("item", O([("size", [50, 60]), ("frames", frames("seafood_drink", SL))])), ("slots", slots)]),
        O([("name", "RiceCreator"), ("isAuto", True), ("type", "SEAFOOD_riceCreator"),
           ("childType", "SEAFOOD_rice"), ("completeType", 35), ("animator", "SeafoodRiceCreator"),
           ("position", [520, -250, 0]), ("size", [100, 100]), ("frames", frames("seafood_rice_creator", SL)),
           ("itemClass", "SeafoodGame_RiceObject"),
           ("readyBar", O([("position", [0, 70, -1])])),
           ("item", O([("size", [50, 40]), ("frames", frames("seafood_rice", SL)),
                       ("looks", O([("Deco", O([("position", [0, 12, -1]), ("size", [40, 20]),
                                                ("frames", frames("seafood_ricedeco", SL)), ("active", False)]))]))])),
           ("slots", slots)]),
    ],
    settingPlaces=[O([("name", "SettingPlace"), ("class", "SeafoodGame_SettingPlace"),
                      ("itemClass", "SeafoodGame_SettingPlaceItem"), ("position", [0, -230, 0]), ("size", [180, 140]),
                      ("item", O([("position", [0, 0, -1]), ("size", [160, 120]),
                                  ("sprite", "seafood_work_plate"), ("looks", plate_looks)]))])],
    touchSources=sources,
)
scene("SeafoodGame", seafood)


def main():
    check = "--check" in sys.argv[1:]
    stale = [path for path, text in OUTPUT.items() if path.read_text() != text]
    if check:
        for path in stale:
            print(f"{path.relative_to(ROOT)} differs from what tools/tycoon/layered_plate_scenes.py writes")
        return 1 if stale else 0
    for path in stale:
        path.write_text(OUTPUT[path])
    return 0


if __name__ == "__main__":
    sys.exit(main())
