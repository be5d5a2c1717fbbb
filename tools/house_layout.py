#!/usr/bin/env python3
"""Writes the house layout resources/Scenes/House.json from its compact sources, the furniture
skeleton resources/Meta/Skeletons/Furniture.json, and the furniture skin names and map block signs
into the four language files (between two marker lines, as tools/pet_texts.py does for the pets).

The floor source, tools/house/floor.txt, draws the house floor one character per grid node, the top line
being the far row (the largest y): '.' floor, '#' an obstacle, 'x' floor that is never a walk's
destination, '~' a rug (floor that costs more to cross). Each kind becomes a list of node rectangles
[x0, y0, x1, y1] (inclusive), which the house scene turns into colliders.

The furniture source, tools/house/furniture.json, names the four areas, the 36 furniture spots with
their renderer kinds, the map blocks, the seasonal decorations, the always-open furniture and the
quest furniture, each placed on a grid node.

  python3 tools/house_layout.py          rewrite the layout, the skeleton and the language blocks
  python3 tools/house_layout.py --check  fail when a committed file is not what the sources give
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import house_furniture  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "house" / "floor.txt"
POINTS = ROOT / "tools" / "house" / "interaction_points.json"
# Start nodes are stored in grid steps from the middle of the floor.
START_OFFSET = 23
DOG_CATEGORIES = {0, 1}
OUTPUT = ROOT / "resources" / "Scenes" / "House.json"

SIZE = 46
# Nodes the story needs walkable: the bathroom, its door and where the tutorial pet stands.
REQUIRED_WALKABLE = [(34, 22), (34, 25), (34, 28)]
RUG_PENALTY = 5
KINDS = {"#": "obstacles", "x": "notDestinations", "~": "rugs"}


def read_floor(path):
    lines = [line.rstrip("\n") for line in path.read_text(encoding="utf-8").splitlines() if line.strip()]
    if len(lines) != SIZE or any(len(line) != SIZE for line in lines):
        raise SystemExit(f"{path}: the floor must be {SIZE} lines of {SIZE} characters")
    floor = {}
    for row, line in enumerate(lines):
        y = SIZE - 1 - row
        for x, char in enumerate(line):
            if char not in ".#x~":
                raise SystemExit(f"{path}: unknown character {char!r} at node ({x}, {y})")
            floor[(x, y)] = char
    return floor


def rectangles(floor, char):
    """Runs along x, merged upwards while the next row has the same run."""
    runs = []
    for y in range(SIZE):
        x = 0
        while x < SIZE:
            if floor[(x, y)] != char:
                x += 1
                continue
            start = x
            while x < SIZE and floor[(x, y)] == char:
                x += 1
            runs.append((start, y, x - 1))
    open_rects = {}
    done = []
    for x0, y, x1 in runs:
        key = (x0, x1)
        rect = open_rects.get(key)
        if rect and rect[3] == y - 1:
            rect[3] = y
        else:
            if rect:
                done.append(rect)
            open_rects[key] = [x0, y, x1, y]
    done.extend(open_rects.values())
    return sorted(done, key=lambda r: (r[1], r[0], r[3], r[2]))


def check_floor(floor):
    for node in REQUIRED_WALKABLE:
        if floor[node] != ".":
            raise SystemExit(f"node {node} must be plain floor, is {floor[node]!r}")
    open_nodes = {node for node, char in floor.items() if char != "#"}
    start = next(iter(sorted(open_nodes)))
    seen = {start}
    todo = [start]
    while todo:
        x, y = todo.pop()
        for step in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            other = (x + step[0], y + step[1])
            if other in open_nodes and other not in seen:
                seen.add(other)
                todo.append(other)
    if seen != open_nodes:
        lost = sorted(open_nodes - seen)[:5]
        raise SystemExit(f"the floor is not one region; cut off, for example: {lost}")


def interaction_points(floor):
    """The furniture points: each start node on plain floor, each kind with the pets it may take."""
    points = []
    for point in json.loads(POINTS.read_text(encoding="utf-8"))["points"]:
        start = tuple(point["start"])
        if floor.get(start) != ".":
            raise SystemExit(f"{point['name']}: start node {start} must be plain floor")
        categories = set(point["categories"])
        if point["type"] == 1 and not categories <= DOG_CATEGORIES:
            raise SystemExit(f"{point['name']}: a toy takes dogs only")
        if point["type"] == 2 and categories & DOG_CATEGORIES:
            raise SystemExit(f"{point['name']}: a cat tower takes no dogs")
        entry = {key: point[key] for key in ("type", "quest", "position", "layer", "flipLeft", "flipRight", "categories")}
        entry["start"] = [start[0] - START_OFFSET, start[1] - START_OFFSET]
        entry["toy"] = bool(point.get("toy", False))
        points.append(entry)
    return points


def layout_text():
    floor = read_floor(SOURCE)
    check_floor(floor)
    kinds = {name: rectangles(floor, char) for char, name in KINDS.items()}
    layout = {
        "about": "Written by tools/house_layout.py from tools/house/floor.txt, interaction_points.json and furniture.json; change those, not this file.",
        "floor": {
            "gridWorldSize": [SIZE, SIZE],
            "nodeRadius": 0.5,
            "obstacleProximityPenalty": 10,
            "ground": {"layer": "Ground", "penalty": 0},
            "obstacles": {"layer": "Obstacle", "nodes": kinds["obstacles"]},
            "notDestinations": {"layer": "NotDestination", "nodes": kinds["notDestinations"]},
            "penaltyRegions": [{"layer": "Rug", "penalty": RUG_PENALTY, "nodes": kinds["rugs"]}],
        },
        "interactionPoints": interaction_points(floor),
    }
    layout.update(house_furniture.sections(floor))
    text = json.dumps(layout, indent=1)
    # One rectangle a line keeps the file short and its diffs readable.
    text = text.replace("[\n     ", "[").replace(",\n     ", ", ").replace("\n    ]", "]")
    return text + "\n"


def outputs():
    files = {OUTPUT: layout_text()}
    files.update(house_furniture.other_files(ROOT))
    return files


def main():
    files = outputs()
    if "--check" in sys.argv[1:]:
        for path, text in files.items():
            current = path.read_text(encoding="utf-8") if path.exists() else ""
            if current != text:
                raise SystemExit(f"{path.relative_to(ROOT)} is not what tools/house_layout.py writes; run it")
        return
    for path, text in files.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
