"""The style kit shared by every group module: the Picture job and its surface helpers (picture.py),
the palette, shapes, buttons and panels beside it."""
from .picture import MAX_SIDE, Picture, new_surface, png_bytes, render, sha256  # noqa: F401
