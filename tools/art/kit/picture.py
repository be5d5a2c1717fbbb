"""The picture job every group module hands to the build, and the surface/PNG helpers it renders with."""
from __future__ import annotations

import hashlib
import io
from dataclasses import dataclass, field
from typing import Callable

import cairo

MAX_SIDE = 2048


@dataclass
class Picture:
    """One picture name the game asks for, and how to draw it.

    draw(ctx, w, h, **params) paints on a cleared ARGB32 surface of `size`; it must be a module-level
    function so the job pickles into the build's process pool; it draws the whole file. A job with
    draw=None draws nothing: it names `rect` of the `file` another job draws (crops and atlases share one
    PNG), and its size is the rect's.
    """
    name: str
    group: str
    size: tuple[int, int]
    draw: Callable | None = None
    params: dict = field(default_factory=dict)
    pivot: tuple[float, float] = (0.5, 0.5)
    border: tuple[int, int, int, int] | None = None  # 9-slice: left, bottom, right, top
    aliases: list[str] = field(default_factory=list)
    file: str | None = None  # relative to the output folder; default <group>/<name>.png
    rect: tuple[int, int, int, int] | None = None  # x, y from the top-left, w, h, inside `file`

    @property
    def path(self) -> str:
        return self.file or f"{self.group}/{self.name}.png"


def new_surface(w: int, h: int) -> tuple[cairo.ImageSurface, cairo.Context]:
    """A cleared (fully transparent) ARGB32 surface and a context on it."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    return surface, ctx


def png_bytes(surface: cairo.ImageSurface) -> bytes:
    """The surface as PNG bytes. cairo writes no time or text chunks, so the same pixels give the same
    bytes on one machine's libpng/zlib."""
    surface.flush()
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()


def render(job: Picture) -> bytes:
    """Draws one job and returns its PNG bytes."""
    w, h = job.size
    surface, ctx = new_surface(w, h)
    job.draw(ctx, w, h, **job.params)
    return png_bytes(surface)


def sha256(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()
