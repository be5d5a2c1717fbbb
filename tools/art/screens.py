#!/usr/bin/python3
"""The screen gallery: every screen a player meets that an unattended run reaches, at 1280x720.

    /usr/bin/python3 tools/art/screens.py [BUILD]     (scripts/screens calls it; BUILD defaults to build)

Runs the developer build's program once per screen (--screenshot with --screen-report), and the tests'
tycoon road with its shots, into BUILD/screens/: one PNG and one JSON report per screen, a contact
sheet (contact_sheet.png) and report.txt, which is printed too: per screen the sprites drawn without a
picture, the UI parts outside the screen and the texts wider than their boxes; then the decoded bytes
of every picture the gallery draws, and the time to draw the whole picture set.
"""
from __future__ import annotations

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import cairo

sys.path.insert(0, str(Path(__file__).resolve().parent))
from check import STRICT_GROUPS, Groups, read_tsv  # noqa: E402

HERE = Path(__file__).resolve().parent
SCREEN_W, SCREEN_H = 1280, 720

RETURNING = ["--accept-terms", "--returning-player", "--tap-title"]

# name, the program's arguments, a run first on the same data folder (or None). The order is the
# gallery's: start-up, the lobby and its popups, the note book and the store, a stage of each chapter.
SCREENS: list[tuple[str, list[str], list[str] | None]] = [
    ("logo", ["--at", "1"], None),
    ("consent", ["--at", "8"], None),
    ("cartoon", ["--at", "12", "--accept-terms"], None),
    ("loading", ["--at", "4.5", "--accept-terms"], ["--headless", "--seconds", "20", "--accept-terms"]),
    ("title", ["--at", "16", "--accept-terms", "--returning-player"], None),
    ("lobby", ["--at", "30", "--open", "lobby"] + RETURNING, None),
    ("message", ["--at", "30", "--open", "message"] + RETURNING, None),
    ("settings", ["--at", "30", "--open", "settings"] + RETURNING, None),
    ("language", ["--at", "30", "--open", "language"] + RETURNING, None),
    ("mail", ["--at", "30", "--open", "mail"] + RETURNING, None),
    ("mission", ["--at", "30", "--open", "mission"] + RETURNING, None),
    ("energy", ["--at", "30", "--open", "energy"] + RETURNING, None),
    ("daily-reward", ["--at", "30", "--open", "daily-reward"] + RETURNING, None),
    ("roulette", ["--at", "30", "--open", "roulette"] + RETURNING, None),
    ("ladder", ["--at", "30", "--open", "ladder"] + RETURNING, None),
    ("dispenser", ["--at", "30", "--open", "dispenser"] + RETURNING, None),
    ("notebook", ["--at", "30", "--open", "notebook"] + RETURNING, None),
    ("store", ["--at", "40", "--open", "store"] + RETURNING, None),
    ("sale", ["--at", "30", "--open", "sale"] + RETURNING, None),
    ("liveops", ["--at", "40", "--open", "liveops"] + RETURNING, None),
    # A stage of each chapter in play (stages 1-20 cook, 21-40 plants, 41-60 repair, 121-140 dessert,
    # 141-160 seafood, 161-180 garden party).
    ("stage-cook", ["--at", "30", "--stage", "10-1"], ["--headless", "--seconds", "20", "--accept-terms"]),
    ("stage-plants", ["--at", "30", "--stage", "25-1"], ["--headless", "--seconds", "20", "--accept-terms"]),
    ("stage-repair", ["--at", "30", "--stage", "45-1"], ["--headless", "--seconds", "20", "--accept-terms"]),
    ("stage-dessert", ["--at", "30", "--stage", "125-1"], ["--headless", "--seconds", "20", "--accept-terms"]),
    ("stage-seafood", ["--at", "30", "--stage", "145-1"], ["--headless", "--seconds", "20", "--accept-terms"]),
    ("stage-gardenparty", ["--at", "30", "--stage", "165-1"], ["--headless", "--seconds", "20", "--accept-terms"]),
]

# The tests' tycoon road writes these shots (QUILLBIT_SHOTS_DIR) with their reports beside them.
ROAD_SHOTS = [("01-lobby", None), ("02-start", "tycoon-start"), ("03-booster", "tycoon-booster"),
              ("04-banner", "tycoon-banner"), ("05-stage", "tycoon-stage"), ("06-result", "tycoon-result"),
              ("07-upgrade", "tycoon-upgrade")]


def run_screen(program: Path, out: Path, index: int, name: str, args: list[str], first: list[str] | None) -> str:
    data = out / "data" / name
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir(parents=True)
    base = f"{index:02d}-{name}"
    log = (out / "logs" / f"{base}.txt").open("w")
    if first:
        subprocess.run([str(program), *first, "--data-dir", str(data)], stdout=log, stderr=subprocess.STDOUT,
                       timeout=300)
    result = subprocess.run([str(program), "--screenshot", str(out / f"{base}.png"), *args, "--data-dir", str(data),
                             "--screen-report", str(out / f"{base}.json")], stdout=log, stderr=subprocess.STDOUT,
                            timeout=300)
    return base if result.returncode == 0 else f"{base}: the program exited {result.returncode}"


def run_road(build: Path, out: Path, start: int) -> list[str]:
    program = build / "tests" / "test_tycoon_screens"
    if not program.exists():
        return ["tycoon road: no tests/test_tycoon_screens in this build"]
    shots = out / "data" / "road-shots"
    shutil.rmtree(shots, ignore_errors=True)
    env = dict(os.environ, QUILLBIT_SHOTS_DIR=str(shots))
    with (out / "logs" / "tycoon-road.txt").open("w") as log:
        subprocess.run([str(program), "--gtest_filter=TycoonScreensRoad.*"], env=env, stdout=log,
                       stderr=subprocess.STDOUT, timeout=600)
    bases = []
    for offset, (shot, name) in enumerate((s for s in ROAD_SHOTS if s[1])):
        base = f"{start + offset:02d}-{name}"
        if not (shots / f"{shot}.png").exists():
            bases.append(f"{base}: the road wrote no {shot}.png")
            continue
        shutil.copyfile(shots / f"{shot}.png", out / f"{base}.png")
        if (shots / f"{shot}.json").exists():
            shutil.copyfile(shots / f"{shot}.json", out / f"{base}.json")
        bases.append(base)
    return bases


class Pictures:
    """The manifest's names, and the decoded bytes of the pictures the screens draw."""

    def __init__(self, art: Path):
        self.art = art
        manifest_path = art / "manifest.json"
        manifest = json.loads(manifest_path.read_text()) if manifest_path.exists() else {"pictures": []}
        self.pictures = {p["name"]: p for p in manifest["pictures"]}
        self.aliases = manifest.get("aliases", {})
        self.groups = Groups(manifest, read_tsv(HERE / "names.tsv", 3))
        self.files: dict[str, int] = {}

    def find(self, name: str) -> dict | None:
        return self.pictures.get(self.aliases.get(name, name))

    def drawn(self, name: str) -> bool:
        picture = self.find(name)
        if picture is None:
            return False
        # A file is decoded whole, once, whichever of its names asks for it.
        if picture["file"] not in self.files:
            with (self.art / picture["file"]).open("rb") as png:
                head = png.read(24)
            w, h = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
            self.files[picture["file"]] = w * h * 4
        return True


def screen_findings(report: dict, pictures: Pictures):
    """Sprites without a picture (name -> count, by group), skeletons drawn, UI parts outside the screen,
    texts wider than their boxes."""
    missing: dict[str, dict[str, int]] = {}
    skeletons: dict[str, int] = {}
    outside: list[str] = []
    overflow: list[str] = []
    for item in report.get("drawn", []):
        x, y, w, h = item["rect"]
        if item["kind"] == "sprite":
            name = item.get("name", "")
            if not pictures.drawn(name):
                group = missing.setdefault(pictures.groups.of(name), {})
                group[name] = group.get(name, 0) + 1
        elif item["kind"] == "skeleton":
            skeletons[item["name"]] = skeletons.get(item["name"], 0) + 1
        if item["camera"] == "Main Camera" or item.get("masked") or w <= 0 or h <= 0:
            continue  # the house and the stages are bigger than the screen by design; lists clip their rows
        covers = w >= SCREEN_W - 1 and h >= SCREEN_H - 1
        # Wholly off the screen is a part parked out of sight; one across an edge is cut off.
        seen = x < SCREEN_W and y < SCREEN_H and x + w > 0 and y + h > 0
        if seen and not covers and (x < -2 or y < -2 or x + w > SCREEN_W + 2 or y + h > SCREEN_H + 2):
            label = item.get("name") or repr(item.get("text", ""))[:40]
            outside.append(f"{item['object']} ({label}) at {x:.0f},{y:.0f} {w:.0f}x{h:.0f}")
        if item["kind"] == "text" and item["width"] > item["box"][0] + 1 and item.get("text", "").strip():
            overflow.append(f"{item['object']}: {item['text'][:40]!r} is {item['width']:.0f} px in a "
                            f"{item['box'][0]:.0f} px box")
    return missing, skeletons, outside, overflow


def counted(names: dict[str, int]) -> str:
    return ", ".join(f"{name} x{count}" if count > 1 else name for name, count in sorted(names.items()))


def contact_sheet(out: Path, bases: list[str]) -> Path:
    columns, tile_w, tile_h, label_h, gap = 4, 320, 180, 22, 8
    rows = max(1, math.ceil(len(bases) / columns))
    width = columns * (tile_w + gap) + gap
    height = rows * (tile_h + label_h + gap) + gap
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(0.96, 0.93, 0.87)
    ctx.paint()
    for i, base in enumerate(bases):
        x = gap + (i % columns) * (tile_w + gap)
        y = gap + (i // columns) * (tile_h + label_h + gap)
        shot = cairo.ImageSurface.create_from_png(str(out / f"{base}.png"))
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(tile_w / shot.get_width(), tile_h / shot.get_height())
        ctx.set_source_surface(shot, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0.35, 0.23, 0.16)
        ctx.set_line_width(1)
        ctx.rectangle(x + 0.5, y + 0.5, tile_w - 1, tile_h - 1)
        ctx.stroke()
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(14)
        ctx.move_to(x + 2, y + tile_h + 16)
        ctx.show_text(base)
    path = out / "contact_sheet.png"
    sheet.write_to_png(str(path))
    return path


def picture_set_seconds(jobs: int) -> float:
    with tempfile.TemporaryDirectory() as folder:
        start = time.monotonic()
        subprocess.run([sys.executable, str(HERE / "build.py"), "--out", folder, "--jobs", str(jobs)], check=True,
                       stdout=subprocess.DEVNULL, env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        return time.monotonic() - start


def main(argv: list[str]) -> int:
    build = Path(argv[1] if len(argv) > 1 else "build").resolve()
    program = build / "app" / "quillbit"
    if not program.exists():
        print(f"screens: no {program}; build the developer build first (scripts/test builds one)", file=sys.stderr)
        return 2
    out = build / "screens"
    for old in out.glob("*.png"):
        old.unlink()
    for old in out.glob("*.json"):
        old.unlink()
    (out / "logs").mkdir(parents=True, exist_ok=True)

    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        runs = [pool.submit(run_screen, program, out, i + 1, name, args, first)
                for i, (name, args, first) in enumerate(SCREENS)]
        road = pool.submit(run_road, build, out, len(SCREENS) + 1)
        results = [run.result() for run in runs] + road.result()
    bases = [r for r in results if ":" not in r]
    failed = [r for r in results if ":" in r]

    pictures = Pictures(build / "art")
    lines = [f"screens: {len(bases)} screens in {out}" + (f", {len(failed)} not written" if failed else "")]
    lines += [f"  not written: {f}" for f in failed]
    total_missing = {"strict": 0, "other": 0}
    for base in bases:
        report_path = out / f"{base}.json"
        if not report_path.exists():
            lines.append(f"{base}: no screen report")
            continue
        missing, skeletons, outside, overflow = screen_findings(json.loads(report_path.read_text()), pictures)
        strict = sum(len(names) for group, names in missing.items() if group in STRICT_GROUPS)
        other = sum(len(names) for group, names in missing.items() if group not in STRICT_GROUPS)
        total_missing["strict"] += strict
        total_missing["other"] += other
        lines.append(f"{base}: {strict + other} sprites without a picture ({strict} of the strict groups), "
                     f"{len(outside)} UI parts across the screen's edge, {len(overflow)} texts overflowing")
        for group in sorted(missing):
            lines.append(f"  without a picture ({group}): {counted(missing[group])}")
        if skeletons:
            lines.append(f"  skeletons: {counted(skeletons)}")
        lines += [f"  outside: {o}" for o in outside]
        lines += [f"  overflow: {o}" for o in overflow]
    cache = sum(pictures.files.values())
    lines.append(f"pictures the gallery draws: {len(pictures.files)} files, {cache / 2**20:.1f} MB decoded "
                 f"(RGBA, each file once; the bound is 256 MB)")
    lines.append(f"sprite names without a picture, summed over the screens: {total_missing['strict']} of ui, icons, "
                 f"effects; {total_missing['other']} of the other groups")
    lines.append(f"the whole picture set drawn in {picture_set_seconds(8):.1f} s with 8 processes")
    sheet = contact_sheet(out, bases)
    lines.append(f"contact sheet: {sheet}")
    text = "\n".join(lines) + "\n"
    (out / "report.txt").write_text(text)
    print(text, end="")
    return 0 if not failed else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
