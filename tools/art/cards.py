"""The card layers: a picture for every card number on its stage group's backdrop, the owner backgrounds, the
rarity frame (white, tinted by the card view), the arrows, the value panel and the card back.

Every card layer is a 256x256 square so the card view can stack them. The picture fills a rounded window inset by
WINDOW_INSET, which leaves a rim where the owner colour (blue, red, violet) shows and the arrows sit.
"""
import math
import random

import cairo

from backdrops import draw_backdrop
from paint import (diagonal_lattice, new_surface, rounded_rect, linear, radial, hex_rgb, shadow_of, tinted, glow_of, paste, noise_texture,
                   star_path)

SIZE = 256
WINDOW_INSET = 26
WINDOW_RADIUS = 22

# Gradients for silhouettes (top colour, bottom colour).
GREEN_SKIN = [(0, "#9ed05a"), (1, "#3f7a24")]
OLIVE_SKIN = [(0, "#b8c060"), (1, "#5a6a24")]
BONE = [(0, "#fbf4e2"), (1, "#b9a784")]
STEEL = [(0, "#e4ecf4"), (1, "#66768a")]
DARK_STEEL = [(0, "#6a6f80"), (1, "#1a1c26")]
STONE = [(0, "#c9c2b4"), (1, "#6d665c")]
MUD = [(0, "#a8804e"), (1, "#4e3418")]
GOLD = [(0, "#fff0a0"), (1, "#c07a10")]
BRONZE = [(0, "#e8a860"), (1, "#7a3a14")]
SPECTRAL = [(0, "#f0fcff"), (1, "#7aa8e0")]
CRIMSON = [(0, "#ff7050"), (1, "#6a0810")]
PURPLE = [(0, "#d8a0ff"), (1, "#4a1a7a")]
CYAN = [(0, "#e0ffff"), (1, "#40a0d0")]
STRAW = [(0, "#ffe08a"), (1, "#a86a1a")]
WOOD = [(0, "#c08a50"), (1, "#5a3414")]
NIGHT = [(0, "#4a4070"), (1, "#0a0814")]
HYDRA_GREEN = [(0, "#70e0a0"), (1, "#1a6040")]

SKIN = "medium-light"


def e(name, **kw):
    return dict(kind="emoji", name=name, **kw)


def g(name, gradient, **kw):
    return dict(kind="game", name=name, gradient=gradient, **kw)


def x(part, cx, cy, size, behind=False, **kw):
    """An extra icon placed at (cx, cy) in card units (0..1) at `size` (fraction of the card)."""
    part = dict(part)
    part.update(cx=cx, cy=cy, size=size, behind=behind, **kw)
    return part


# One entry per card number: the main figure and its extras. `tint` recolours (colour, strength); `glow` adds a
# coloured halo; `dark` multiplies with a colour (black horses, shadows); `alpha` makes spirits see-through.
CARDS = {
    0: [e("brick", size=0.62)],
    # farm
    1: [e(f"boy-{SKIN}", size=0.56), x(e("sheaf-of-rice"), 0.24, 0.72, 0.3), x(e("basket"), 0.76, 0.76, 0.24)],
    2: [g("scarecrow", STRAW), x(e("blackbird"), 0.73, 0.33, 0.22)],
    3: [e("dog"), x(e("ewe"), 0.3, 0.7, 0.28, behind=True)],
    4: [e("rooster"), x(e("anger-symbol"), 0.76, 0.28, 0.2)],
    5: [e(f"man-farmer-{SKIN}"), x(e("anger-symbol"), 0.76, 0.28, 0.18)],
    6: [e(f"woman-with-headscarf-{SKIN}"), x(e("glass-of-milk"), 0.74, 0.72, 0.26)],
    7: [e("mouse", size=0.5), x(e("ear-of-corn"), 0.7, 0.5, 0.42, behind=True), x(e("cheese-wedge"), 0.28, 0.74, 0.2)],
    8: [e("goat")],
    9: [e("horse"), x(e("seedling"), 0.24, 0.78, 0.2)],
    10: [e(f"person-with-veil-{SKIN}"), x(e("honeybee"), 0.24, 0.34, 0.18), x(e("honeybee"), 0.78, 0.4, 0.14),
         x(e("honey-pot"), 0.74, 0.74, 0.26)],
    11: [e(f"old-man-{SKIN}", size=0.58, cx=0.56), x(g("windmill", WOOD), 0.27, 0.5, 0.5, behind=True),
         x(e("bread"), 0.76, 0.76, 0.24)],
    12: [e("ox"), x(e("rosette"), 0.76, 0.28, 0.22)],
    13: [e(f"woman-mage-{SKIN}"), x(e("herb"), 0.26, 0.72, 0.26), x(e("mushroom"), 0.76, 0.76, 0.2)],
    14: [e(f"older-person-{SKIN}"), x(e("scroll"), 0.75, 0.74, 0.26)],
    # beasts
    15: [e("wolf")],
    16: [e("boar")],
    17: [e("fox")],
    18: [e("badger")],
    19: [e("deer")],
    20: [e("leopard", tint=("#c89a5a", 0.55)), x(e("leaf-fluttering-in-wind"), 0.25, 0.3, 0.18)],
    21: [e("bear")],
    22: [e("owl"), x(e("crescent-moon"), 0.78, 0.26, 0.18, behind=True)],
    23: [e("bat", size=0.5), x(e("bat"), 0.27, 0.33, 0.28), x(e("bat"), 0.76, 0.3, 0.24), x(e("bat"), 0.74, 0.74, 0.22)],
    24: [e("wolf", size=0.6), x(e("wolf", tint=("#6a6a70", 0.6)), 0.24, 0.44, 0.3, behind=True),
         x(e("wolf", tint=("#6a6a70", 0.6)), 0.78, 0.44, 0.3, behind=True), x(e("crown"), 0.5, 0.22, 0.2)],
    25: [g("saber-toothed-cat-head", [(0, "#ffd090"), (1, "#b0601a")])],
    26: [e("moose")],
    27: [e(f"person-beard-{SKIN}"), x(e("wolf"), 0.76, 0.72, 0.3), x(e("paw-prints"), 0.24, 0.76, 0.2)],
    # swamp
    28: [e("frog")],
    29: [e("worm", tint=("#7a2a2a", 0.8)), x(e("drop-of-blood"), 0.76, 0.3, 0.18)],
    30: [e("snake")],
    31: [dict(kind="orb", colour="#d8ff80", size=0.34, cy=0.48, glow="#c8ff70"), x(e("sparkles"), 0.68, 0.36, 0.2),
         x(dict(kind="orb", colour="#a0ff90", glow="#a0ff90"), 0.26, 0.64, 0.1),
         x(dict(kind="orb", colour="#f0ffa0", glow="#f0ffa0"), 0.74, 0.7, 0.08)],
    32: [e("troll", tint=("#6a8a40", 0.5))],
    33: [g("rock-golem", MUD)],
    34: [e("crocodile")],
    35: [e("woman-mage-medium-dark", tint=("#7ab050", 0.35)), x(e("leaf-fluttering-in-wind"), 0.25, 0.32, 0.2)],
    36: [e("frog", size=0.72, tint=("#8a7a3a", 0.7))],
    37: [e("mosquito", size=0.4), x(e("mosquito"), 0.28, 0.34, 0.26), x(e("mosquito"), 0.76, 0.36, 0.24),
         x(e("mosquito"), 0.7, 0.74, 0.2)],
    38: [g("mummy-head", OLIVE_SKIN)],
    39: [g("hydra", HYDRA_GREEN)],
    40: [e(f"princess-{SKIN}", tint=("#60b070", 0.45)), x(e("lotus"), 0.26, 0.76, 0.22)],
    # orcs
    41: [g("goblin-head", GREEN_SKIN, size=0.56), x(e("telescope"), 0.76, 0.74, 0.26)],
    42: [g("orc-head", GREEN_SKIN), x(e("axe"), 0.78, 0.66, 0.3)],
    43: [g("orc-head", OLIVE_SKIN), x(e("bow-and-arrow"), 0.76, 0.66, 0.32)],
    44: [g("orc-head", GREEN_SKIN, cy=0.44, size=0.52), x(e("shield"), 0.5, 0.72, 0.42)],
    45: [g("goblin-head", OLIVE_SKIN, size=0.56), x(e("bomb"), 0.76, 0.72, 0.28)],
    46: [e("wolf", tint=("#4a4a52", 0.8), dark="#8a8a90", cy=0.58), x(g("orc-head", GREEN_SKIN), 0.68, 0.3, 0.3)],
    47: [g("orc-head", [(0, "#b0d070"), (1, "#4a6a2a")]), x(e("magic-wand"), 0.78, 0.64, 0.3),
         x(e("skull"), 0.22, 0.72, 0.2)],
    48: [g("orc-head", GREEN_SKIN, cy=0.42, size=0.5), x(e("long-drum"), 0.5, 0.74, 0.36)],
    49: [e("ogre", tint=("#5a9a30", 0.8)), x(e("axe"), 0.2, 0.7, 0.3), x(e("axe"), 0.8, 0.7, 0.3, flip=True),
         x(e("anger-symbol"), 0.76, 0.26, 0.2)],
    50: [e("troll", tint=("#9a6a40", 0.65), flip=True, size=0.7), x(e("rock"), 0.22, 0.78, 0.26)],
    51: [e("boar", dark="#b0a090"), x(e("crossed-swords"), 0.76, 0.28, 0.24)],
    52: [g("warlord-helmet", [(0, "#c0c8a0"), (1, "#3a4a2a")]), x(e("crossed-swords"), 0.5, 0.78, 0.28, behind=True)],
    53: [e("ogre"), x(e("crown"), 0.5, 0.22, 0.26)],
    # ghosts
    54: [dict(kind="orb", colour="#c8f0ff", size=0.36, cy=0.46, glow="#a0e0ff"), x(e("candle"), 0.5, 0.74, 0.3),
         x(e("sparkles"), 0.74, 0.3, 0.2)],
    55: [e("ghost", size=0.55), x(e("teapot"), 0.24, 0.32, 0.2), x(e("chair"), 0.78, 0.7, 0.22),
         x(e("fork-and-knife"), 0.76, 0.28, 0.18)],
    56: [e("woman-with-veil-light", tint=("#9ac0ff", 0.75), alpha=0.85, glow="#b0d8ff"),
         x(e("droplet"), 0.74, 0.4, 0.16)],
    57: [g("spectre", NIGHT, glow="#9040ff")],
    58: [g("black-knight-helm", STEEL, glow="#80c0ff"), x(e("ghost"), 0.76, 0.3, 0.2)],
    59: [e("face-screaming-in-fear", tint=("#a0d0ff", 0.85), glow="#c0e8ff", alpha=0.9)],
    60: [e("mirror", size=0.62), x(e("ghost", alpha=0.8), 0.5, 0.44, 0.24)],
    61: [e("dog", tint=("#70e0ff", 0.9), alpha=0.85, glow="#80f0ff")],
    62: [g("mounted-knight", SPECTRAL, glow="#a0d0ff")],
    63: [e("old-man-light", tint=("#a0c8ff", 0.6), alpha=0.9, cx=0.44),
         x(g("old-lantern", GOLD, glow="#ffd070"), 0.76, 0.64, 0.3)],
    64: [g("floating-ghost", [(0, "#eef2ff"), (1, "#5a64a8")], glow="#8090ff")],
    65: [e("ghost", size=0.56), x(g("ship-wheel", WOOD), 0.5, 0.55, 0.66, behind=True), x(e("pirate-flag"), 0.78, 0.26, 0.2)],
    66: [e("ghost", size=0.6, cy=0.58, glow="#c0e0ff"), x(e("crown"), 0.5, 0.26, 0.26)],
    # graveyard
    67: [g("skeleton", BONE)],
    68: [e("man-zombie")],
    69: [e(f"man-bald-{SKIN}", cx=0.44), x(e("headstone"), 0.78, 0.7, 0.26), x(e("pick"), 0.24, 0.72, 0.22)],
    70: [e("rat", tint=("#8a9a7a", 0.5)), x(e("bone"), 0.26, 0.76, 0.2)],
    71: [e("woman-zombie", tint=("#a0a8a0", 0.6))],
    72: [g("skeleton", BONE, cx=0.44), x(e("bow-and-arrow"), 0.76, 0.6, 0.34)],
    73: [e("bat", tint=("#c03040", 0.6)), x(e("drop-of-blood"), 0.76, 0.74, 0.2)],
    74: [g("rock-golem", BONE), x(e("bone"), 0.24, 0.76, 0.22)],
    75: [e("man-mage-dark", tint=("#8a50c0", 0.55)), x(e("skull"), 0.76, 0.72, 0.24, glow="#a0ff90")],
    76: [e(f"man-guard-{SKIN}", tint=("#90a090", 0.7)), x(e("coffin"), 0.76, 0.72, 0.28)],
    77: [e("man-vampire-light")],
    78: [g("crowned-skull", [(0, "#e8ffd0"), (1, "#5a8a40")], glow="#80ff80")],
    79: [g("black-knight-helm", DARK_STEEL, glow="#ff3030"), x(e("crossed-swords"), 0.5, 0.8, 0.26)],
    # mountain
    80: [e("ram", tint=("#b08a5a", 0.6))],
    81: [e(f"person-beard-{SKIN}"), x(e("pick"), 0.76, 0.68, 0.28), x(e("gem-stone"), 0.24, 0.76, 0.18)],
    82: [e("troll", tint=("#8a94a0", 0.85))],
    83: [e(f"man-beard-{SKIN}", cx=0.46), x(e("hammer"), 0.78, 0.62, 0.28), x(g("anvil", STEEL), 0.26, 0.78, 0.26)],
    84: [g("harpy", [(0, "#e0b0ff"), (1, "#6a3a4a")])],
    85: [e("gorilla", tint=("#e8f0ff", 0.85), operator="saturation"), x(e("snowflake"), 0.78, 0.28, 0.18)],
    86: [g("griffin-symbol", GOLD)],
    87: [e("moai", size=0.66)],
    88: [e("wind-face", tint=("#c0e8ff", 0.6), glow="#ffffff"), x(e("snowflake"), 0.24, 0.3, 0.18),
         x(e("snowflake"), 0.78, 0.74, 0.16)],
    89: [g("rock-golem", CYAN, glow="#a0f0ff"), x(e("gem-stone"), 0.76, 0.74, 0.2)],
    90: [e("eagle", tint=("#6a70ff", 0.7)), x(e("high-voltage"), 0.76, 0.28, 0.24)],
    91: [e(f"man-beard-{SKIN}", cy=0.6, size=0.58), x(e("crown"), 0.5, 0.26, 0.26)],
    92: [g("giant", STONE, glow="#ffffff"), x(e("snow-capped-mountain"), 0.5, 0.56, 0.74, behind=True, alpha=0.9)],
    # dragon lands
    93: [e("lizard", tint=("#e08030", 0.6)), x(e("dagger"), 0.76, 0.7, 0.24)],
    94: [e("egg", size=0.5, tint=("#d05020", 0.6), glow="#ffb040"), x(e("fire"), 0.5, 0.82, 0.26, behind=True),
         x(e("sparkles"), 0.72, 0.3, 0.2)],
    95: [e("lizard", tint=("#ff3010", 0.8)), x(e("fire"), 0.76, 0.28, 0.22)],
    96: [g("wyvern", BRONZE)],
    97: [e("man-mage-medium", tint=("#d04020", 0.5)), x(e("dragon-face"), 0.76, 0.72, 0.24)],
    98: [e("dragon", tint=("#e0b020", 0.7), cy=0.5), x(e("coin"), 0.26, 0.8, 0.2), x(e("gem-stone"), 0.5, 0.84, 0.16),
         x(e("money-bag"), 0.76, 0.8, 0.2)],
    99: [g("black-knight-helm", [(0, "#ffb080"), (1, "#6a1a10")], cx=0.46), x(e("dragon-face"), 0.76, 0.7, 0.26)],
    100: [e("t-rex", tint=("#e06a20", 0.55), size=0.6)],
    101: [e("dragon", tint=("#70c0ff", 0.85), glow="#c0f0ff"), x(e("snowflake"), 0.78, 0.26, 0.18)],
    102: [e("dragon", tint=("#ff3020", 0.8), glow="#ff9030"), x(e("fire"), 0.78, 0.26, 0.2)],
    103: [e("dragon", tint=("#8050ff", 0.8), glow="#a0a0ff"), x(e("high-voltage"), 0.78, 0.26, 0.2)],
    104: [e("dragon", cy=0.5), x(e("egg"), 0.3, 0.8, 0.16), x(e("egg"), 0.5, 0.83, 0.16), x(e("egg"), 0.7, 0.8, 0.16)],
    105: [e("dragon-face", tint=("#e0a040", 0.65), glow="#ffe080", size=0.66)],
    # demon realm
    106: [e("smiling-face-with-horns", size=0.56)],
    107: [e("dog", tint=("#b02010", 0.85), dark="#c09090"), x(e("fire"), 0.76, 0.28, 0.24)],
    108: [g("cultist", CRIMSON), x(e("candle"), 0.76, 0.72, 0.22, glow="#ffb060")],
    109: [e("woman-vampire-light", tint=("#ff60a0", 0.45)), x(g("bat-wing", CRIMSON), 0.5, 0.5, 0.8, behind=True)],
    110: [e("angry-face-with-horns", size=0.55, cy=0.58), x(e("fire"), 0.5, 0.4, 0.62, behind=True)],
    111: [g("gargoyle", STONE)],
    112: [g("daemon-skull", PURPLE, glow="#c060ff"), x(e("ghost", alpha=0.8), 0.76, 0.3, 0.2)],
    113: [g("warlord-helmet", [(0, "#ff6080"), (1, "#2a0410")], glow="#ff30ff")],
    114: [e("ogre", tint=("#801010", 0.6), dark="#d0a0a0"), x(e("fire"), 0.5, 0.38, 0.6, behind=True)],
    115: [e("man-mage-dark", tint=("#ff3040", 0.55)), x(e("crystal-ball"), 0.76, 0.74, 0.24, glow="#ff6060")],
    116: [e("horse", tint=("#302030", 0.7), dark="#606060"), x(e("fire"), 0.3, 0.3, 0.3, behind=True)],
    117: [g("horned-skull", CRIMSON, glow="#ff8020")],
    118: [e("woman-elf-light", tint=("#a090b0", 0.6)), x(g("angel-wings", NIGHT), 0.5, 0.5, 0.86, behind=True)],
    119: [e("angry-face-with-horns", size=0.54, cy=0.6, glow="#ff4020"), x(e("crown"), 0.5, 0.26, 0.28)],
}

WALL_BACKDROP = ("#8a8478", "#5a544a")


def icon_surface(icons, part, px):
    """Renders one icon with its tint, darkening and see-through setting at px x px."""
    px = max(8, int(px))
    if part["kind"] == "orb":
        surf = new_surface(px, px)
        c = cairo.Context(surf)
        c.set_source(radial(px * 0.42, px * 0.4, 0, px / 2, [(0, "#ffffff"), (0.35, part["colour"]),
                                                             (1, hex_rgb(part["colour"], 0))]))
        c.paint()
    elif part["kind"] == "emoji":
        surf = icons.surface("emoji", part["name"], px)
    else:
        surf = icons.surface("game", part["name"], px, gradient=part["gradient"], stroke="#1c140e", stroke_width=22)
    if "tint" in part:
        colour, strength = part["tint"]
        op = cairo.OPERATOR_HSL_SATURATION if part.get("operator") == "saturation" else cairo.OPERATOR_HSL_COLOR
        surf = tinted(surf, colour, strength, op)
        if part.get("operator") == "saturation":
            surf = tinted(surf, "#c8d0dc", 0.7, cairo.OPERATOR_SCREEN)
    if "dark" in part:
        surf = tinted(surf, part["dark"], 1.0, cairo.OPERATOR_MULTIPLY)
    return surf


def draw_part(ctx, icons, part, default_size=0.66, default_cx=0.5, default_cy=0.54):
    size = part.get("size", default_size) * SIZE
    cx = part.get("cx", default_cx) * SIZE
    cy = part.get("cy", default_cy) * SIZE
    flip = part.get("flip", False)
    surf = icon_surface(icons, part, size)
    pad = int(size * 0.25)
    holder = new_surface(surf.get_width() + 2 * pad, surf.get_height() + 2 * pad)
    paste(cairo.Context(holder), surf, pad, pad)
    x0, y0 = cx - size / 2 - pad, cy - size / 2 - pad
    if part.get("glow"):
        glow = glow_of(holder, hex_rgb(part["glow"], 0.95), radius=size * 0.09)
        paste(ctx, glow, x0, y0)
        paste(ctx, glow, x0, y0, alpha=0.6)
    shadow = shadow_of(holder, (0, 0, 0, 0.55), radius=size * 0.035)
    paste(ctx, shadow, x0 + size * 0.02, y0 + size * 0.035)
    ctx.save()
    if flip:
        ctx.translate(2 * cx, 0)
        ctx.scale(-1, 1)
    paste(ctx, holder, x0, y0, alpha=part.get("alpha", 1.0))
    ctx.restore()


def window_path(ctx):
    rounded_rect(ctx, WINDOW_INSET, WINDOW_INSET, SIZE - 2 * WINDOW_INSET, SIZE - 2 * WINDOW_INSET, WINDOW_RADIUS)


def draw_group_window(ctx, group, seed):
    """The group's landscape inside the card window, with an inner shadow; outside the window stays clear."""
    inner = SIZE - 2 * WINDOW_INSET
    land = new_surface(inner, inner)
    draw_backdrop(cairo.Context(land), group, inner, inner, seed)
    ctx.save()
    window_path(ctx)
    ctx.clip()
    paste(ctx, land, WINDOW_INSET, WINDOW_INSET)
    ctx.restore()


def draw_wall_window(ctx):
    ctx.save()
    window_path(ctx)
    ctx.clip()
    ctx.set_source(linear(0, 0, 0, SIZE, [(0, WALL_BACKDROP[0]), (1, WALL_BACKDROP[1])]))
    ctx.paint()
    rnd = random.Random(7)
    brick_w, brick_h = 44, 22
    for row in range(12):
        for col in range(8):
            bx = col * brick_w - (brick_w / 2 if row % 2 else 0)
            by = row * brick_h
            shade = rnd.uniform(-0.06, 0.06)
            ctx.set_source_rgba(0.52 + shade, 0.48 + shade, 0.42 + shade, 1)
            rounded_rect(ctx, bx + 2, by + 2, brick_w - 4, brick_h - 4, 3)
            ctx.fill()
    paste(ctx, noise_texture(SIZE, SIZE, 3, 0.2), 0, 0)
    ctx.restore()


def window_finish(ctx):
    """Inner shadow and a fine dark edge, so every picture sits in the frame the same way."""
    ctx.save()
    window_path(ctx)
    ctx.clip()
    inner = SIZE - 2 * WINDOW_INSET
    ctx.set_source(radial(SIZE / 2, SIZE / 2, inner * 0.42, inner * 0.78, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 0.35))]))
    ctx.paint()
    ctx.restore()
    window_path(ctx)
    ctx.set_source_rgba(0, 0, 0, 0.55)
    ctx.set_line_width(2)
    ctx.stroke()


def card_picture(icons, number, group):
    surf = new_surface(SIZE, SIZE)
    ctx = cairo.Context(surf)
    parts = CARDS[number]
    if group is None:
        draw_wall_window(ctx)
    else:
        draw_group_window(ctx, group, number)
    ctx.save()
    window_path(ctx)
    ctx.clip()
    for part in parts[1:]:
        if part.get("behind"):
            draw_part(ctx, icons, part)
    draw_part(ctx, icons, parts[0])
    for part in parts[1:]:
        if not part.get("behind"):
            draw_part(ctx, icons, part)
    ctx.restore()
    window_finish(ctx)
    return surf


def group_background(group):
    surf = new_surface(SIZE, SIZE)
    ctx = cairo.Context(surf)
    draw_group_window(ctx, group, 0)
    window_finish(ctx)
    return surf


# --- the card layers around the picture -------------------------------------------------------------------------

OWNER_COLOURS = {
    "blue": ("#5ab0ff", "#1a4a9a", "#0c2458"),
    "red": ("#ff7a6a", "#b02020", "#580c10"),
    "violet": ("#c89aff", "#6a3aa8", "#2e1650"),
    "green": ("#8ae07a", "#2a8a3a", "#0e4418"),
}


def owner_background(colour):
    light, mid, dark = OWNER_COLOURS[colour]
    surf = new_surface(SIZE, SIZE)
    ctx = cairo.Context(surf)
    rounded_rect(ctx, 2, 2, SIZE - 4, SIZE - 4, 30)
    ctx.set_source(radial(SIZE * 0.4, SIZE * 0.3, 10, SIZE * 0.85, [(0, light), (0.55, mid), (1, dark)]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    ctx.set_line_width(1)
    for i in range(-SIZE, SIZE * 2, 12):
        ctx.move_to(i, 0)
        ctx.line_to(i + SIZE, SIZE)
    ctx.set_source_rgba(1, 1, 1, 0.06)
    ctx.stroke()
    ctx.restore()
    rounded_rect(ctx, 2, 2, SIZE - 4, SIZE - 4, 30)
    ctx.set_source_rgba(0, 0, 0, 0.6)
    ctx.set_line_width(3)
    ctx.stroke()
    return surf


def card_frame():
    """White and light grey, so that tinting with the rarity colour keeps the relief."""
    surf = new_surface(SIZE, SIZE)
    ctx = cairo.Context(surf)
    outer, inner = 17, WINDOW_INSET - 2
    rounded_rect(ctx, outer, outer, SIZE - 2 * outer, SIZE - 2 * outer, WINDOW_RADIUS + 7)
    rounded_rect(ctx, inner, inner, SIZE - 2 * inner, SIZE - 2 * inner, WINDOW_RADIUS + 1)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source(linear(0, 0, SIZE, SIZE, [(0, "#ffffff"), (0.5, "#c8c8c8"), (1, "#f0f0f0")]))
    ctx.fill()
    ctx.set_line_width(1.5)
    ctx.set_source_rgba(0.25, 0.25, 0.25, 0.9)
    rounded_rect(ctx, outer, outer, SIZE - 2 * outer, SIZE - 2 * outer, WINDOW_RADIUS + 7)
    ctx.stroke()
    rounded_rect(ctx, inner, inner, SIZE - 2 * inner, SIZE - 2 * inner, WINDOW_RADIUS + 1)
    ctx.stroke()
    for cx, cy in ((outer + 7, outer + 7), (SIZE - outer - 7, outer + 7), (outer + 7, SIZE - outer - 7),
                   (SIZE - outer - 7, SIZE - outer - 7)):
        ctx.set_source(radial(cx - 2, cy - 2, 0, 7, [(0, "#ffffff"), (1, "#9a9a9a")]))
        ctx.arc(cx, cy, 5.5, 0, 2 * math.pi)
        ctx.fill_preserve()
        ctx.set_source_rgba(0.2, 0.2, 0.2, 0.9)
        ctx.set_line_width(1.2)
        ctx.stroke()
    return surf


DIRECTIONS = ["n", "ne", "e", "se", "s", "sw", "w", "nw"]


def arrow_shape(ctx, size):
    """A blunt triangle pointing up (north), centred on the origin."""
    ctx.move_to(0, -size * 0.5)
    ctx.line_to(size * 0.55, size * 0.35)
    ctx.line_to(0, size * 0.18)
    ctx.line_to(-size * 0.55, size * 0.35)
    ctx.close_path()


def draw_arrow(ctx, cx, cy, angle, size):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    arrow_shape(ctx, size)
    ctx.set_source(linear(0, -size / 2, 0, size / 2, [(0, "#fff6c0"), (0.6, "#f0b020"), (1, "#b06a00")]))
    ctx.fill_preserve()
    ctx.set_line_width(2.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(0.15, 0.08, 0, 1)
    ctx.stroke()
    ctx.restore()


def card_arrow(direction):
    """One arrow on the card's rim, in place: the card view stacks the arrow layers over the card."""
    index = DIRECTIONS.index(direction)
    angle = index * math.pi / 4
    surf = new_surface(SIZE, SIZE)
    ctx = cairo.Context(surf)
    # Tips stay inside the rounded card, bases overlap the picture's edge a little.
    radius = 108 if index % 2 == 0 else 140
    cx = SIZE / 2 + math.sin(angle) * radius
    cy = SIZE / 2 - math.cos(angle) * radius
    draw_arrow(ctx, cx, cy, angle, 34)
    return surf


def single_arrow(px=64):
    surf = new_surface(px, px)
    draw_arrow(cairo.Context(surf), px / 2, px / 2, 0, px * 0.85)
    return surf


def value_panel():
    w, h = 200, 56
    surf = new_surface(w, h)
    ctx = cairo.Context(surf)
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    ctx.set_source(linear(0, 0, 0, h, [(0, (0.1, 0.08, 0.06, 0.88)), (1, (0.02, 0.02, 0.02, 0.92))]))
    ctx.fill_preserve()
    ctx.set_source(linear(0, 0, 0, h, [(0, "#f8d878"), (1, "#9a6a18")]))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for k in (1, 2, 3):
        ctx.move_to(w * k / 4, 12)
        ctx.line_to(w * k / 4, h - 12)
    ctx.set_source_rgba(1, 0.85, 0.5, 0.25)
    ctx.set_line_width(1)
    ctx.stroke()
    return surf


def card_back(icons):
    surf = new_surface(SIZE, SIZE)
    ctx = cairo.Context(surf)
    rounded_rect(ctx, 2, 2, SIZE - 4, SIZE - 4, 30)
    ctx.set_source(radial(SIZE / 2, SIZE / 2, 10, SIZE * 0.75, [(0, "#4a2a8a"), (0.6, "#22124a"), (1, "#0c0620")]))
    ctx.fill()
    ctx.save()
    rounded_rect(ctx, 2, 2, SIZE - 4, SIZE - 4, 30)
    ctx.clip()
    ctx.set_source_rgba(1, 0.85, 0.4, 0.12)
    ctx.set_line_width(1.2)
    diagonal_lattice(ctx, SIZE, 16)
    ctx.stroke()
    ctx.restore()
    for inset, width in ((12, 3), (20, 1.5)):
        rounded_rect(ctx, inset, inset, SIZE - 2 * inset, SIZE - 2 * inset, 30 - inset / 2)
        ctx.set_source(linear(0, 0, SIZE, SIZE, [(0, "#ffe89a"), (0.5, "#c0882a"), (1, "#ffe0a0")]))
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.set_source(radial(SIZE / 2, SIZE / 2, 0, 80, [(0, (1, 0.85, 0.4, 0.45)), (1, (1, 0.8, 0.3, 0))]))
    ctx.arc(SIZE / 2, SIZE / 2, 80, 0, 2 * math.pi)
    ctx.fill()
    emblem = icons.surface("game", "crossed-swords", 120, gradient=GOLD, stroke="#2a1600", stroke_width=20)
    paste(ctx, shadow_of(emblem, (0, 0, 0, 0.7), 5), SIZE / 2 - 58, SIZE / 2 - 56)
    paste(ctx, emblem, SIZE / 2 - 60, SIZE / 2 - 60)
    ctx.set_source(linear(0, 0, 0, SIZE, [(0, "#ffe89a"), (1, "#b07a20")]))
    for cx, cy in ((SIZE / 2, 42), (SIZE / 2, SIZE - 42), (42, SIZE / 2), (SIZE - 42, SIZE / 2)):
        star_path(ctx, cx, cy, 9, 4, 4)
        ctx.fill()
    rounded_rect(ctx, 2, 2, SIZE - 4, SIZE - 4, 30)
    ctx.set_source_rgba(0, 0, 0, 0.7)
    ctx.set_line_width(3)
    ctx.stroke()
    return surf
