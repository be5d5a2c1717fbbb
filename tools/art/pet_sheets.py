#!/usr/bin/python3
"""Contact sheets of the pets as their models put them together from the drawn parts:

  /usr/bin/python3 tools/art/pet_sheets.py ART_DIR OUT_DIR

writes OUT_DIR/pets_kinds.png (the 39 kinds side by side in idle stand) and OUT_DIR/pets_poses.png (one
kind of each body plan in the key poses of eight clips), reading the build's manifest and the models in
resources/Meta/Skeletons. A pose is the clip's bone keys at that time, linear between keys, each slot's
picture on its bone's chain (position, turn, scale), for looking at the art, not a second renderer.
"""
from __future__ import annotations

import json
import math
import sys
from pathlib import Path

import cairo

ROOT = Path(__file__).resolve().parent.parent.parent
MODELS = ROOT / "resources" / "Meta" / "Skeletons"
PLAN_KINDS = (12, 0, 6, 16, 28, 31)  # a big dog, small dog, short-fur cat, long-fur cat, other big, other small
POSES = ("idle_stand@0", "walk@0.25", "run@0.12", "sleep@0.5", "eat@0.3", "jump_success@0.4", "bark@0.35",
         "lovely@0.3")
CELL = 180
BACK = (0.97, 0.93, 0.86)


def _pair(value):
    return list(value) if isinstance(value, list) else [value, value]


def _local(bone, key=None):
    src = key or bone
    sx, sy = _pair(src.get("scale", 1))
    return src["position"][0], src["position"][1], src.get("rotation", bone.get("rotation", 0)), sx, sy


def _at(keys, t):
    before = [k for k in keys if k["time"] <= t] or keys[:1]
    after = [k for k in keys if k["time"] >= t] or keys[-1:]
    a, b = before[-1], after[0]
    u = 0.0 if b["time"] == a["time"] else (t - a["time"]) / (b["time"] - a["time"])
    pa, pb = _pair(a.get("scale", 1)), _pair(b.get("scale", 1))
    mix = lambda x, y: x + (y - x) * u  # noqa: E731
    return {"position": [mix(a["position"][0], b["position"][0]), mix(a["position"][1], b["position"][1])],
            "rotation": mix(a.get("rotation", 0), b.get("rotation", 0)), "scale": [mix(pa[0], pb[0]), mix(pa[1], pb[1])]}


def _pose(model, clip, t):
    bones = {b["name"]: b for b in model["bones"]}
    markers = model["animations"][clip].get("markers", {}) if clip else {}
    world = {}

    def matrix(name):
        if name not in world:
            bone = bones[name]
            x, y, turn, sx, sy = _local(bone, _at(markers[name], t) if name in markers else None)
            c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
            m = cairo.Matrix(c * sx, s * sx, -s * sy, c * sy, x, y)
            if bone.get("parent"):
                m = m.multiply(matrix(bone["parent"]))
            world[name] = m
        return world[name]
    return matrix


def draw_model(ctx, art, pictures, model, clip, t, cx, cy, k):
    matrix = _pose(model, clip, t)
    shown = {}
    for slot, keys in (model["animations"][clip].get("slots", {}) if clip else {}).items():
        passed = [key for key in keys if key["time"] <= t]
        if passed:
            shown[slot] = passed[-1]["attachment"]
    skin = model["skins"]["default"]
    for slot in model["slots"]:
        name = shown.get(slot["name"], slot.get("attachment"))
        attachment = next((a for a in skin.get(slot["name"], []) if a["name"] == name), None)
        if attachment is None or attachment["sprite"] not in pictures:
            continue
        image = cairo.ImageSurface.create_from_png(str(art / pictures[attachment["sprite"]]["file"]))
        w, h = image.get_width(), image.get_height()
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(k, -k)
        ctx.transform(matrix(slot["bone"]) if slot.get("bone") else cairo.Matrix())
        ctx.translate(attachment.get("x", 0), attachment.get("y", 0))
        ctx.rotate(math.radians(attachment.get("rotation", 0)))
        ctx.scale(attachment["width"] / w, -attachment["height"] / h)
        ctx.translate(-w / 2, -h / 2)
        ctx.set_source_surface(image)
        ctx.paint()
        ctx.restore()


def sheet(art, pictures, cells, cols, path):
    rows = (len(cells) + cols - 1) // cols
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, cols * CELL, rows * CELL)
    ctx = cairo.Context(out)
    ctx.set_source_rgb(*BACK)
    ctx.paint()
    for i, (kind, clip, share) in enumerate(cells):
        model = json.loads((MODELS / f"Pet_{kind:02d}.json").read_text(encoding="utf-8"))
        t = model["animations"][clip]["duration"] * share
        draw_model(ctx, art, pictures, model, clip, t, (i % cols + 0.5) * CELL, (i // cols + 0.5) * CELL,
                   CELL / model["size"][0])
    out.write_to_png(str(path))


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    art, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    pictures = {p["name"]: p for p in json.loads((art / "manifest.json").read_text(encoding="utf-8"))["pictures"]}
    kinds = len(list(MODELS.glob("Pet_*.json")))
    sheet(art, pictures, [(k, "idle_stand", 0.0) for k in range(kinds)], 8, out / "pets_kinds.png")
    poses = [(kind, *(lambda c, s: (c, float(s)))(*pose.split("@"))) for kind in PLAN_KINDS for pose in POSES]
    sheet(art, pictures, poses, len(POSES), out / "pets_poses.png")
    print(f"{out / 'pets_kinds.png'}, {out / 'pets_poses.png'}")


if __name__ == "__main__":
    main()
