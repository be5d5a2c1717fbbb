"""9-slice helpers. A stretched picture keeps its four corners as drawn and stretches the edges and the
middle; so draw corners with their detail, keep the middle row and column plain (vertical gradients and
horizontal bands stretch cleanly), and give the manifest borders that cover the corners.
"""
from __future__ import annotations

import math


def border(radius: float, lw: float = 3.0, extra: float = 2.0, lip: float = 0.0, shadow: float = 0.0):
    """Manifest borders (left, bottom, right, top) for a rounded part of corner `radius`: the corner, its
    outline, `extra` pixels of slack; the bottom also holds a button's lip and a drop shadow."""
    side = int(math.ceil(radius + lw + extra))
    return side, int(math.ceil(side + lip + shadow)), side, side


def fits(size, b) -> bool:
    """Whether a picture of size (w, h) has room for borders b and at least one middle pixel."""
    w, h = size
    left, bottom, right, top = b
    return left + right < w and bottom + top < h
