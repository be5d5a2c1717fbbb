#!/usr/bin/python3
"""The art check: the names the game asked for at run time against the pictures drawn.

    /usr/bin/python3 tools/art/check.py --art BUILD/art --names NAMES.tsv

NAMES.tsv is what the name collector wrote (kind, name, where). It fails when
- a name of a strict group has no picture (the other groups' missing names are counted, not failed);
- a picture of a strict group is asked for by nothing and is not in kept.tsv with why;
- a picture is bigger than 2048 a side, or its PNG is not the size the manifest gives, or its bytes are
  not the manifest's hash.
A name's group is its picture's group, else the group names.tsv gives it, else the first prefix rule
that matches.
"""
from __future__ import annotations

import argparse
import hashlib
import json
import struct
import sys
from collections import defaultdict
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The groups whose pictures are all drawn: a missing one fails the check. Each group joins when its
# art is whole.
STRICT_GROUPS = {"ui", "icons", "effects", "house", "tycoon", "story"}

MAX_SIDE = 2048

# For names neither the manifest nor names.tsv knows (made at run time from a pattern).
PREFIX_GROUPS = [
    ("btn_", "ui"), ("popup_", "ui"), ("bar_", "ui"), ("tab_", "ui"), ("bubble_", "ui"),
    ("icon_fskin_", "house"), ("icon_", "icons"), ("effect_", "effects"), ("fade_", "effects"), ("capture_", "effects"),
    ("furniture_", "house"), ("floor_", "house"), ("wall_", "house"), ("house_", "house"),
    ("pet_", "pets"), ("dic_pet_", "pets"), ("acc_", "pets"),
    ("quest_", "story"), ("story_", "story"), ("talk_", "story"), ("shop_", "shop"), ("store_", "shop"),
    ("tycoon_", "tycoon"), ("cook_", "tycoon"), ("plant_", "tycoon"), ("fix_", "tycoon"),
    ("dessert_", "tycoon"), ("seafood_", "tycoon"), ("garden_", "tycoon"), ("station_", "tycoon"),
]


def read_tsv(path: Path, columns: int) -> list[list[str]]:
    rows = []
    if not path.exists():
        return rows
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        cells = line.split("\t")
        rows.append((cells + [""] * columns)[:columns])
    return rows


def png_size(data: bytes) -> tuple[int, int] | None:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


class Groups:
    def __init__(self, manifest: dict, static_rows: list[list[str]]):
        self.manifest = {p["name"]: p["group"] for p in manifest["pictures"]}
        self.aliases = manifest.get("aliases", {})
        self.static = {name: group for group, name, _ in static_rows if group != "anim"}

    def of(self, name: str) -> str:
        target = self.aliases.get(name, name)
        if target in self.manifest:
            return self.manifest[target]
        if name in self.static:
            return self.static[name]
        for prefix, group in PREFIX_GROUPS:
            if name.startswith(prefix):
                return group
        return "other"


def check(art: Path, names_file: Path, static_file: Path, kept_file: Path, out=sys.stdout) -> int:
    failures: list[str] = []
    manifest = json.loads((art / "manifest.json").read_text(encoding="utf-8"))
    pictures = {p["name"]: p for p in manifest["pictures"]}
    aliases = manifest.get("aliases", {})
    groups = Groups(manifest, read_tsv(static_file, 3))
    kept = {name: why for name, why in read_tsv(kept_file, 2)}
    for name, why in kept.items():
        if not why.strip():
            failures.append(f"kept.tsv: {name} is kept without a why")

    collected = read_tsv(names_file, 3)
    sprites = {name: where for kind, name, where in collected if kind == "sprite"}
    clips = {name for kind, name, _ in collected if kind == "clip"}
    if not sprites:
        failures.append(f"{names_file}: no names collected")

    # Every name asked for has a picture.
    missing: dict[str, list[tuple[str, str]]] = defaultdict(list)
    asked: set[str] = set()
    for name, where in sorted(sprites.items()):
        target = aliases.get(name, name)
        if target in pictures:
            asked.add(target)
        else:
            missing[groups.of(name)].append((name, where))
    print(f"art: {len(sprites)} picture names and {len(clips)} clips asked for; "
          f"{len(pictures)} pictures and {len(aliases)} aliases drawn", file=out)
    for group in sorted(missing):
        strict = group in STRICT_GROUPS
        names = missing[group]
        print(f"art: {group}: {len(names)} names without a picture{' (strict)' if strict else ''}", file=out)
        if strict:
            failures += [f"{group}: no picture for {name} (asked for at {where or 'an unnamed step'})"
                         for name, where in names]

    # Every picture drawn is asked for, or kept with why.
    unasked: dict[str, list[str]] = defaultdict(list)
    for name, picture in sorted(pictures.items()):
        if name not in asked and name not in kept:
            unasked[picture["group"]].append(name)
    for group in sorted(unasked):
        strict = group in STRICT_GROUPS
        print(f"art: {group}: {len(unasked[group])} pictures asked for by nothing"
              f"{' (strict)' if strict else ''}", file=out)
        if strict:
            failures += [f"{group}: {name} is asked for by nothing; kept.tsv lists it with why if it stays"
                         for name in unasked[group]]
    for name in sorted(kept):
        if name in asked:
            print(f"art: kept.tsv: {name} is asked for now and needs no keeping", file=out)

    # Sizes, files and hashes.
    seen: dict[str, tuple[str, tuple[int, int] | None]] = {}
    for name, picture in sorted(pictures.items()):
        w, h = picture["size"]
        if not (0 < w <= MAX_SIDE and 0 < h <= MAX_SIDE):
            failures.append(f"{name}: size {w}x{h} is over {MAX_SIDE} a side")
        file = picture["file"]
        if file not in seen:
            path = art / file
            data = path.read_bytes() if path.exists() else b""
            seen[file] = (hashlib.sha256(data).hexdigest(), png_size(data))
        digest, size = seen[file]
        if size is None:
            failures.append(f"{name}: {file} is not a PNG")
            continue
        if digest != picture["hash"]:
            failures.append(f"{name}: {file} is not the bytes the manifest's hash names")
        rect = picture.get("rect")
        if rect:
            x, y, rw, rh = rect
            if x < 0 or y < 0 or x + rw > size[0] or y + rh > size[1] or [rw, rh] != [w, h]:
                failures.append(f"{name}: rect {rect} is not a {w}x{h} part of {file} ({size[0]}x{size[1]})")
        elif list(size) != [w, h]:
            failures.append(f"{name}: {file} is {size[0]}x{size[1]}, the manifest says {w}x{h}")
    for alias, target in sorted(aliases.items()):
        if target not in pictures:
            failures.append(f"alias {alias} names {target}, which is no picture")

    for failure in failures:
        print(f"art check: {failure}", file=out)
    print(f"art check: {len(failures)} failures", file=out)
    return 1 if failures else 0


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--art", required=True, type=Path, help="the built folder with manifest.json")
    parser.add_argument("--names", required=True, type=Path, help="the collector's names")
    parser.add_argument("--static", type=Path, default=HERE / "names.tsv")
    parser.add_argument("--kept", type=Path, default=HERE / "kept.tsv")
    args = parser.parse_args(argv)
    return check(args.art, args.names, args.static, args.kept)


if __name__ == "__main__":
    sys.exit(main())
