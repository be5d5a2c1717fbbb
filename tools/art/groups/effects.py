"""The shared effects: fades and flashes the game tints, the back light and the new pet's backdrop, the
roulette, the chapter clear banner, and the photo mode's frames, shutter and watermark.
"""
from __future__ import annotations

import math

from kit import glyphs, lettering, paint, symbols, widgets
from kit import palette as P
from kit.picture import Picture
from kit.shapes import circle, ellipse, polygon, rrect

GROUP = "effects"

DARK = (0.08, 0.05, 0.04)  # fades: a warm near black (the game tints it; black stays black under any tint)


def draw_fill(ctx, w, h, colour=(1.0, 1.0, 1.0)):
    ctx.set_source_rgb(*colour)
    ctx.paint()


def draw_shade(ctx, w, h, colour=DARK, alpha=0.6, radius=18):
    """A see-through dark shade with round corners: laid over a card it dims what is not open yet; stretched
    over the screen it darkens the scene behind an effect."""
    rrect(0, 0, w, h, radius)(ctx)
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()


def draw_soft_fill(ctx, w, h, colour=(1.0, 1.0, 1.0), feather=8):
    """A fill whose edge fades out over `feather` pixels: the game stretches it into full-screen covers
    (edges off screen) and also lays it as a glow behind buttons, cards and icons, where a hard edge
    would read as a box."""
    for i in range(feather, -1, -1):
        a = 1.0 - i / (feather + 1)
        rrect(feather - i, feather - i, w - 2 * (feather - i), h - 2 * (feather - i), i + 4)(ctx)
        ctx.set_source_rgba(*colour, a * a * 0.35 if i else 1.0)
        ctx.fill()


def draw_backlight(ctx, w, h, colour=P.BUTTER):
    """A glowing burst of soft rays behind something new."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    paint.rays(ctx, cx, cy, r, 16, colour, 0.7, 0.5)
    paint.rays(ctx, cx, cy, r * 0.8, 16, P.WHITE, 0.45, 0.25, math.pi / 16)
    paint.glow(ctx, cx, cy, r * 0.65, P.WHITE, 0.9)


def draw_createpet_back(ctx, w, h, first=False):
    """The new pet's backdrop: a lilac (a first pet: warm peach) sky with wide rays and scattered sparkles."""
    top, bottom = (P.PEACH, P.BUTTER) if first else (P.LILAC, P.SKY)
    ctx.set_source(paint.vertical_gradient(0, h, P.lighten(top, 0.2), P.lighten(bottom, 0.1)))
    ctx.paint()
    cx, cy = w / 2, h * 0.48
    paint.rays(ctx, cx, cy, max(w, h) * 0.75, 18, P.WHITE, 0.35, 0.5)
    paint.glow(ctx, cx, cy, h * 0.45, P.WHITE, 0.7)
    spots = [(0.1, 0.2, 30), (0.22, 0.75, 22), (0.85, 0.18, 34), (0.78, 0.8, 24), (0.5, 0.1, 18), (0.36, 0.35, 14),
             (0.66, 0.62, 16), (0.94, 0.5, 20), (0.05, 0.55, 18)]
    for fx, fy, s in spots:
        symbols.sparkle(ctx, w * fx, h * fy, s * 1.4, P.WHITE)
    for fx, fy, c in ((0.15, 0.4, P.PINK), (0.88, 0.35, P.MINT), (0.3, 0.9, P.BUTTER), (0.7, 0.08, P.PINK)):
        glyphs.heart(ctx, w * fx, h * fy, 34, colour=c)


def draw_wheel(ctx, w, h):
    """The roulette's wheel: twelve wedges in the warm palette, a cream rim with dots, a hub."""
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 3
    colours = (P.CORAL, P.BUTTER, P.MINT, P.SKY, P.LILAC, P.PEACH)
    n = 12
    for i in range(n):
        a0 = -math.pi / 2 - math.pi / n + 2 * math.pi * i / n
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r * 0.86, a0, a0 + 2 * math.pi / n)
        ctx.close_path()
        paint.set_colour(ctx, colours[i % len(colours)] if i % 2 == 0 else P.lighten(colours[i % len(colours)], 0.45))
        ctx.fill()
    ctx.set_line_width(2)
    paint.set_colour(ctx, P.WHITE, 0.8)
    for i in range(n):
        a = -math.pi / 2 - math.pi / n + 2 * math.pi * i / n
        ctx.move_to(cx, cy)
        ctx.line_to(cx + r * 0.86 * math.cos(a), cy + r * 0.86 * math.sin(a))
    ctx.stroke()
    ring = circle(cx, cy, r * 0.93)
    ctx.set_line_width(r * 0.13)
    paint.set_colour(ctx, P.CREAM)
    ring(ctx)
    ctx.stroke()
    paint.stroke(ctx, circle(cx, cy, r), 3.5)
    paint.stroke(ctx, circle(cx, cy, r * 0.86), 2.5)
    for i in range(n):
        a = -math.pi / 2 + 2 * math.pi * i / n
        paint.fill(ctx, circle(cx + r * 0.93 * math.cos(a), cy + r * 0.93 * math.sin(a), r * 0.025), P.WOOD)
    paint.shaded(ctx, circle(cx, cy, r * 0.16), P.CREAM, lw=3, shine="spot")
    glyphs.star(ctx, cx, cy, r * 0.22)


def draw_needle(ctx, w, h):
    """The roulette's pointer: a red drop pointing down with a gold cap."""
    cx = w / 2
    r = w / 2 - 3
    s = polygon([(cx - r, r), (cx + r, r), (cx, h - 3)], r * 0.3)
    paint.shaded(ctx, s, P.ROLE["close"], lw=3, light=0.35, shade=0.25)
    paint.shaded(ctx, circle(cx, r + 2, r * 0.85), P.ROLE["close"], lw=3, light=0.35, shade=0.2, shine="spot")
    paint.shaded(ctx, circle(cx, r + 2, r * 0.38), P.GOLD, lw=2, shine="none")


def draw_roulette_frame(ctx, w, h):
    """The ring around the wheel: a wooden rim with a row of glowing bulbs, the middle left clear."""
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2 - 4
    inner = R * 0.85
    ctx.save()
    ctx.new_path()
    ctx.arc(cx, cy, R, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, inner, 2 * math.pi, 0)
    ctx.set_fill_rule(0)
    ctx.set_source(paint.vertical_gradient(cy - R, cy + R, P.lighten(P.WOOD_LIGHT, 0.2), P.WOOD))
    ctx.fill()
    ctx.restore()
    paint.stroke(ctx, circle(cx, cy, R), 4)
    paint.stroke(ctx, circle(cx, cy, inner), 4)
    n = 16
    for i in range(n):
        a = -math.pi / 2 + 2 * math.pi * i / n
        bx, by = cx + (R + inner) / 2 * math.cos(a), cy + (R + inner) / 2 * math.sin(a)
        paint.glow(ctx, bx, by, (R - inner) * 0.5, P.BUTTER, 0.6)
        paint.shaded(ctx, circle(bx, by, (R - inner) * 0.22), P.BUTTER if i % 2 == 0 else P.WHITE, lw=2, shine="spot")


# The Korean banner's word ("clear") as strokes in a unit box per syllable: the build machine has no Hangul
# face, and three syllables drawn as thick rounded strokes read well at banner size.
HANGUL_CLEAR = [
    [[(0.15, 0.08), (0.8, 0.08), (0.74, 0.34)], [(0.2, 0.21), (0.77, 0.21)], [(0.05, 0.47), (0.95, 0.47)],
     [(0.2, 0.6), (0.8, 0.6), (0.8, 0.76), (0.2, 0.76), (0.2, 0.93), (0.82, 0.93)]],
    [[(0.1, 0.15), (0.58, 0.15), (0.58, 0.5), (0.1, 0.5), (0.1, 0.86), (0.64, 0.86)], [(0.84, 0.05), (0.84, 0.95)]],
    [[("ring", 0.32, 0.5, 0.23)], [(0.84, 0.05), (0.84, 0.95)], [(0.6, 0.48), (0.84, 0.48)]],
]


def _stroke_word(ctx, syllables, cx, cy, size, fill=P.WHITE, gap=0.18):
    """Draws syllables of strokes centred on (cx, cy), each size x size: an ink rim, a soft shadow, a fill."""
    width = size * (len(syllables) + gap * (len(syllables) - 1))
    x0, y0 = cx - width / 2, cy - size / 2
    line = size * 0.17

    def path(c):
        for i, strokes in enumerate(syllables):
            ox = x0 + i * size * (1 + gap)
            for stroke in strokes:
                if stroke[0][0] == "ring":
                    _, rx, ry, rr = stroke[0]
                    c.new_sub_path()
                    c.arc(ox + rx * size, y0 + ry * size, rr * size, 0, 2 * math.pi)
                    continue
                c.move_to(ox + stroke[0][0] * size, y0 + stroke[0][1] * size)
                for px, py in stroke[1:]:
                    c.line_to(ox + px * size, y0 + py * size)
    ctx.save()
    ctx.translate(0, line * 0.4)
    paint.outlined_stroke(ctx, path, line + size * 0.06, P.darken(P.INK, 0.3), 0, shine=False)
    ctx.restore()
    paint.outlined_stroke(ctx, path, line, fill, size * 0.05, shine=False)
    return x0 + width


def draw_chapter_clear(ctx, w, h, words="Chapter Clear!"):
    """The chapter clear banner: a coral ribbon with stars, and the words in big lettering (a list of
    stroke syllables for the Korean one)."""
    widgets.ribbon(ctx, 10, h * 0.3, w - 20, h * 0.56, colour=P.CORAL, lw=4)
    for fx, fy, s in ((0.5, 0.16, 0.3), (0.36, 0.2, 0.2), (0.64, 0.2, 0.2)):
        glyphs.star(ctx, w * fx, h * fy, h * s)
    if isinstance(words, str):
        lettering.word(ctx, words, w / 2, h * 0.56, h * 0.26, fill=P.WHITE, bottom=P.CREAM, lw=h * 0.03,
                       max_width=w * 0.62)
    else:
        end = _stroke_word(ctx, words, w / 2 - h * 0.06, h * 0.57, h * 0.3)
        symbols.exclaim(ctx, end + h * 0.1, h * 0.57, h * 0.34)


def draw_photo_frame(ctx, w, h, colour=P.CREAM, window=(0.08, 0.08, 0.84, 0.74), ornaments=False):
    """A photo's frame: a cream border with a soft shadow and a clear window for the picture; the
    chapter clear frame adds ribbons and stars."""
    wx, wy, ww, wh = window[0] * w, window[1] * h, window[2] * w, window[3] * h
    outer = rrect(4, 4, w - 8, h - 10, 18)
    paint.drop_shadow(ctx, outer, 5, 0.25)
    ctx.save()
    outer(ctx)
    rrect(wx, wy, ww, wh, 6)(ctx)
    ctx.set_fill_rule(1)  # even-odd: the window stays clear
    ctx.set_source(paint.vertical_gradient(0, h, P.lighten(colour, 0.5), P.mix(colour, P.CREAM_DARK, 0.4)))
    ctx.fill()
    ctx.restore()
    paint.stroke(ctx, outer, 4)
    paint.stroke(ctx, rrect(wx, wy, ww, wh, 6), 3)
    if ornaments:
        for fx in (0.12, 0.88):
            glyphs.star(ctx, w * fx, h * 0.9, h * 0.1)
        glyphs.heart(ctx, w * 0.5, h * 0.9, h * 0.1)
        widgets.ribbon(ctx, w * 0.3, 0, w * 0.4, h * 0.09, colour=P.CORAL, lw=3)


def draw_photo(ctx, w, h):
    """Stands in for the photo until the game has taken one: a soft sky over a green floor and a house."""
    ctx.set_source(paint.vertical_gradient(0, h, P.lighten(P.SKY, 0.3), P.SKY))
    ctx.paint()
    paint.fill(ctx, ellipse(w / 2, h * 1.05, w * 0.8, h * 0.35), P.MINT)
    symbols.house(ctx, w / 2, h * 0.55, h * 0.5)


def draw_watermark(ctx, w, h):
    """The photo's watermark: the game's name in small lettering with a heart."""
    lettering.word(ctx, "Quillbit House", w * 0.46, h / 2, h * 0.36, fill=P.WHITE, lw=h * 0.05, max_width=w * 0.8)
    glyphs.heart(ctx, w * 0.92, h * 0.32, h * 0.34)


def _fill(name, colour):
    return Picture(name, GROUP, (16, 16), draw_fill, params=dict(colour=colour), border=(4, 4, 4, 4))


PICTURES = [
    _fill("black", DARK),
    Picture("white", GROUP, (64, 64), draw_soft_fill, params=dict(feather=20), border=(24, 24, 24, 24)),
    _fill("fade_black", DARK),
    Picture("fade_back", GROUP, (64, 64), draw_shade, border=(24, 24, 24, 24)),
    _fill("capture_black", DARK),
    _fill("capture_block", DARK),
    _fill("capture_flash", (1.0, 1.0, 1.0)),
    Picture("effect_backlight", GROUP, (400, 400), draw_backlight),
    Picture("effect_createpet_back", GROUP, (1280, 720), draw_createpet_back, params=dict(first=False)),
    Picture("effect_createpet_back_first", GROUP, (1280, 720), draw_createpet_back, params=dict(first=True)),
    Picture("roulette_wheel", GROUP, (440, 440), draw_wheel),
    Picture("roulette_needle", GROUP, (60, 80), draw_needle),
    Picture("roulette_frame", GROUP, (520, 520), draw_roulette_frame),
    Picture("chapterclear_text_eng", GROUP, (640, 200), draw_chapter_clear),
    Picture("chapterclear_text_kor", GROUP, (640, 200), draw_chapter_clear, params=dict(words=HANGUL_CLEAR)),
    Picture("capture_frame", GROUP, (700, 480), draw_photo_frame),
    Picture("capture_chapter_clear", GROUP, (845, 576), draw_photo_frame,
            params=dict(window=(0.08, 0.12, 0.84, 0.68), ornaments=True)),
    Picture("capture_photo", GROUP, (640, 360), draw_photo),
    Picture("capture_watermark", GROUP, (220, 72), draw_watermark),
]


def pictures():
    return list(PICTURES)
