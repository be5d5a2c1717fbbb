#!/usr/bin/python3
"""A contact sheet of drawn pictures, for looking at them:

    /usr/bin/python3 tools/art/kit/sheet.py ART_DIR OUT.png [GROUP ...]

Reads ART_DIR/manifest.json and lays every picture of the groups (all when none are named) in a grid,
each scaled to fit its cell over a checker board, with its name and size under it.
"""
from __future__ import annotations

import json
import math
import sys
from pathlib import Path

import cairo

CELL = 150
LABEL = 28
COLUMNS = 10


def sheet(art_dir: Path, out: Path, groups: list[str]) -> int:
    manifest = json.loads((art_dir / "manifest.json").read_text())
    items = [p for p in manifest["pictures"] if not groups or p["group"] in groups]
    rows = max(1, math.ceil(len(items) / COLUMNS))
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, COLUMNS * CELL, rows * (CELL + LABEL))
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.93, 0.93, 0.93)
    ctx.paint()
    cache: dict[str, cairo.ImageSurface] = {}
    for i, item in enumerate(items):
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * (CELL + LABEL)
        for cy in range(0, CELL, 10):
            for cx in range(0, CELL, 10):
                if (cx + cy) // 10 % 2:
                    ctx.rectangle(x + cx, y + cy, 10, 10)
        ctx.set_source_rgb(0.82, 0.82, 0.85)
        ctx.fill()
        file = item["file"]
        if file not in cache:
            cache[file] = cairo.ImageSurface.create_from_png(str(art_dir / file))
        image = cache[file]
        rx, ry, rw, rh = item.get("rect", [0, 0, image.get_width(), image.get_height()])
        scale = min((CELL - 8) / rw, (CELL - 8) / rh, 1.0 if max(rw, rh) < CELL else 10)
        ctx.save()
        ctx.translate(x + (CELL - rw * scale) / 2, y + (CELL - rh * scale) / 2)
        ctx.scale(scale, scale)
        ctx.rectangle(0, 0, rw, rh)
        ctx.clip()
        ctx.set_source_surface(image, -rx, -ry)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0.1, 0.1, 0.1)
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        ctx.set_font_size(10)
        ctx.move_to(x + 3, y + CELL + 11)
        ctx.show_text(item["name"][:26])
        w, h = item["size"]
        ctx.move_to(x + 3, y + CELL + 23)
        ctx.show_text(f"{w}x{h}" + (" 9s" if "border" in item else ""))
    surface.write_to_png(str(out))
    return len(items)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    n = sheet(Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3:])
    print(f"{sys.argv[2]}: {n} pictures")
