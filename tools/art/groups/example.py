"""The smallest group: one picture, kept as the pattern a new group module follows."""
import math

from kit.picture import Picture

INK = (0x5A / 255, 0x3A / 255, 0x2A / 255)


def draw_dot(ctx, w, h, fill=(1.0, 0.85, 0.45)):
    # A filled round with the house ink around it, lit from the top left.
    r = min(w, h) / 2 - 3
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*fill)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.arc(w / 2 - r * 0.35, h / 2 - r * 0.35, r * 0.22, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()


def pictures():
    return [Picture("example_dot", "example", (48, 48), draw_dot, aliases=["example_dot_alias"])]
