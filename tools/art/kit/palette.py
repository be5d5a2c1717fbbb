"""The game's colours. Every colour is an (r, g, b) tuple of floats in 0..1; helpers mix and shade them.

Ink is a warm deep brown, never black. Each tycoon chapter has a key colour so a player knows where they
are; button roles map a meaning (go, buy, neutral, close, disabled) to one colour.
"""
from __future__ import annotations


def hexrgb(value: str) -> tuple[float, float, float]:
    """'#RRGGBB' -> (r, g, b) floats."""
    value = value.lstrip("#")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t: float):
    """a blended towards b by t (0 = a, 1 = b)."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighten(c, t: float):
    """c blended towards white by t."""
    return mix(c, (1.0, 1.0, 1.0), t)


def darken(c, t: float):
    """c blended towards a warm dark brown (not black) by t, so shadows stay warm."""
    return mix(c, (0.20, 0.11, 0.08), t)


def rgba(c, alpha: float = 1.0):
    """c with an alpha, for ctx.set_source_rgba(*rgba(c, a))."""
    return (c[0], c[1], c[2], alpha)


INK = hexrgb("#5A3A2A")          # every outline
INK_SOFT = hexrgb("#8C6450")     # inner lines, lighter and thinner than the outline
WHITE = (1.0, 1.0, 1.0)

CREAM = hexrgb("#FFF5DE")
CREAM_DARK = hexrgb("#F1DDB6")
BUTTER = hexrgb("#FFD95C")
PEACH = hexrgb("#FFB98C")
CORAL = hexrgb("#FF7C6B")
MINT = hexrgb("#84DDA8")
SKY = hexrgb("#7CC8F2")
LILAC = hexrgb("#BBA4EA")
PINK = hexrgb("#FF9CC4")

WOOD_LIGHT = hexrgb("#DDA86C")
WOOD = hexrgb("#B47B46")
WOOD_DARK = hexrgb("#7E5232")

GOLD = hexrgb("#FFC73A")
SILVER = hexrgb("#C9D3DD")
JEWEL = hexrgb("#56C6F5")
CANDY = hexrgb("#FF8FBD")
ENERGY = hexrgb("#FFD53D")
HEART = hexrgb("#FF6B7F")
LEAF = hexrgb("#6CC657")
STEEL = hexrgb("#97A9BC")

# Chapter key colours, by the chapter's type name.
CHAPTER = {
    "CookGame": hexrgb("#F58B2C"),          # warm orange
    "PlantsGame": hexrgb("#5DBB4C"),        # green
    "FixGame": hexrgb("#7F95AA"),           # blue-grey (with WOOD beside it)
    "DessertGame": hexrgb("#F590B6"),       # pink
    "SeafoodGame": hexrgb("#25B2A6"),       # teal
    "GardenPartyGame": hexrgb("#AACB48"),   # yellow-green
}
CHAPTER_SECOND = {  # the chapter's companion colour (a repair shop is blue-grey with wood)
    "CookGame": BUTTER,
    "PlantsGame": hexrgb("#B9E48A"),
    "FixGame": WOOD,
    "DessertGame": CREAM,
    "SeafoodGame": SKY,
    "GardenPartyGame": BUTTER,
}

# Button roles: the colour a button's meaning is painted in.
ROLE = {
    "go": hexrgb("#5DC95A"),        # go / confirm
    "buy": hexrgb("#FFA331"),       # buy
    "special": hexrgb("#FFC933"),   # special offers
    "neutral": hexrgb("#4FA9E9"),   # neutral
    "close": hexrgb("#F2584B"),     # close / danger
    "disabled": hexrgb("#B8AFA8"),  # disabled
    "cream": CREAM,                 # quiet buttons on coloured screens
    "lilac": LILAC,
    "pink": CANDY,
}


def role(name_or_colour):
    """A role name ('go', 'buy' ...) or a colour tuple -> colour tuple."""
    if isinstance(name_or_colour, str):
        if name_or_colour.startswith("#"):
            return hexrgb(name_or_colour)
        return ROLE[name_or_colour]
    return tuple(name_or_colour)
