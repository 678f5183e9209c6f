"""The interface kit: buttons, tabs, panels, badges and icons, the book and its parchment, the screens'
backgrounds, the story map, speakers, quest and shop pictures, effects and the credits icons.

Each maker returns a cairo surface; PICTURES at the end maps every picture name to its maker.
"""
import math
import random

import cairo

from backdrops import draw_backdrop, hills, peaks, pine
from cards import icon_surface, SIZE as CARD_SIZE
from paint import (new_surface, rounded_rect, linear, radial, hex_rgb, mix, shadow_of, glow_of, paste,
                   noise_texture, star_path)

TITLE_FONT = "DejaVu Serif"


# --- building blocks ---------------------------------------------------------------------------------------------

def with_shadow(surf, radius=6, offset=(3, 5), alpha=0.55):
    w, h = surf.get_width(), surf.get_height()
    out = new_surface(w, h)
    c = cairo.Context(out)
    paste(c, shadow_of(surf, (0, 0, 0, alpha), radius), offset[0], offset[1])
    paste(c, surf)
    return out


def icon(icons, kind, name, px, gradient=None, glow=None, shadow=True, **extra):
    """An icon centred in a px square with room for its shadow."""
    inner = int(px * 0.84)
    part = dict(kind=kind, name=name, gradient=gradient, **extra)
    surf = icon_surface(icons, part, inner)
    out = new_surface(px, px)
    c = cairo.Context(out)
    off = (px - inner) / 2
    if glow:
        holder = new_surface(px, px)
        paste(cairo.Context(holder), surf, off, off)
        paste(c, glow_of(holder, hex_rgb(glow, 0.9), px * 0.06))
    paste(c, surf, off, off)
    return with_shadow(out, px * 0.03, (px * 0.015, px * 0.03)) if shadow else out


def badge(icons, kind, name, px, colours, gradient=None):
    """A round, bevelled button face with an icon."""
    light, dark = colours
    out = new_surface(px, px)
    c = cairo.Context(out)
    r = px * 0.44
    c.arc(px / 2, px / 2, r, 0, 2 * math.pi)
    c.set_source(radial(px * 0.4, px * 0.35, 0, r * 1.2, [(0, light), (1, dark)]))
    c.fill_preserve()
    c.set_source_rgba(0, 0, 0, 0.6)
    c.set_line_width(px * 0.03)
    c.stroke()
    c.arc(px / 2, px / 2, r * 0.9, math.pi * 1.1, math.pi * 1.9)
    c.set_source_rgba(1, 1, 1, 0.35)
    c.set_line_width(px * 0.025)
    c.stroke()
    inner = int(px * 0.56)
    part = dict(kind=kind, name=name, gradient=gradient or [(0, "#ffffff"), (1, "#e0e0e0")])
    surf = icon_surface(icons, part, inner)
    paste(c, shadow_of(surf, (0, 0, 0, 0.5), 3), (px - inner) / 2 + 1, (px - inner) / 2 + 3)
    paste(c, surf, (px - inner) / 2, (px - inner) / 2)
    return with_shadow(out, px * 0.03, (0, px * 0.03))


def strip(w, h, colours, radius=None, gloss=True):
    """A rounded, glossy button or tab body."""
    light, mid, dark = colours
    out = new_surface(w, h)
    c = cairo.Context(out)
    r = h * 0.32 if radius is None else radius
    rounded_rect(c, 3, 3, w - 6, h - 8, r)
    c.set_source(linear(0, 0, 0, h, [(0, light), (0.5, mid), (1, dark)]))
    c.fill_preserve()
    c.set_source_rgba(0, 0, 0, 0.7)
    c.set_line_width(3)
    c.stroke()
    if gloss:
        rounded_rect(c, 10, 7, w - 20, h * 0.36, r * 0.6)
        c.set_source(linear(0, 7, 0, h * 0.45, [(0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0.05))]))
        c.fill()
    return with_shadow(out, 4, (0, 4), 0.45)


GREEN = ("#a8f078", "#3aa83a", "#1a5a1e")
BLUE = ("#90d0ff", "#2a78d0", "#123a78")
RED = ("#ffa090", "#d03a2a", "#701410")
GREY = ("#e0e0e0", "#8a8a8a", "#404040")
VIOLET = ("#d8b0ff", "#7a4ac0", "#341a60")
AMBER = ("#ffe090", "#e0a020", "#7a4a08")


def parchment(w, h, seed=1, edge=True):
    rnd = random.Random(seed)
    out = new_surface(w, h)
    c = cairo.Context(out)
    c.set_source(radial(w / 2, h / 2, min(w, h) * 0.2, max(w, h) * 0.75,
                        [(0, "#f8ecc8"), (0.7, "#ead6a4"), (1, "#c8a870")]))
    c.paint()
    for _ in range(int(w * h / 9000)):
        x, y, r = rnd.random() * w, rnd.random() * h, rnd.uniform(10, 60)
        c.set_source(radial(x, y, 0, r, [(0, (0.6, 0.45, 0.2, rnd.uniform(0.02, 0.07))), (1, (0.6, 0.45, 0.2, 0))]))
        c.arc(x, y, r, 0, 2 * math.pi)
        c.fill()
    paste(c, noise_texture(w, h, seed, 0.1, 2))
    if edge:
        c.set_source(radial(w / 2, h / 2, min(w, h) * 0.42, max(w, h) * 0.72,
                            [(0, (0.4, 0.25, 0.05, 0)), (1, (0.4, 0.25, 0.05, 0.45))]))
        c.paint()
    return out


def panel(w, h, seed=2):
    """A parchment dialog panel with a gold-lined wooden border."""
    out = new_surface(w, h)
    c = cairo.Context(out)
    rounded_rect(c, 4, 4, w - 8, h - 8, 28)
    c.set_source(linear(0, 0, 0, h, [(0, "#8a5a2a"), (1, "#4a2a10")]))
    c.fill()
    inner = parchment(w - 40, h - 40, seed)
    c.save()
    rounded_rect(c, 20, 20, w - 40, h - 40, 16)
    c.clip()
    paste(c, inner, 20, 20)
    c.restore()
    rounded_rect(c, 20, 20, w - 40, h - 40, 16)
    c.set_source(linear(0, 0, w, h, [(0, "#ffe8a0"), (0.5, "#b07a20"), (1, "#ffe8a0")]))
    c.set_line_width(3)
    c.stroke()
    rounded_rect(c, 4, 4, w - 8, h - 8, 28)
    c.set_source_rgba(0, 0, 0, 0.8)
    c.set_line_width(3)
    c.stroke()
    return with_shadow(out, 10, (0, 8), 0.5)


def title_text(c, text, x, y, size, fill_stops, outline="#2a1200", outline_width=None):
    c.select_font_face(TITLE_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(size)
    ext = c.text_extents(text)
    tx, ty = x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing
    c.move_to(tx, ty)
    c.text_path(text)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_source_rgba(*hex_rgb(outline))
    c.set_line_width(outline_width or size * 0.12)
    c.stroke_preserve()
    c.set_source(linear(0, ty + ext.y_bearing, 0, ty, fill_stops))
    c.fill()


# --- effects -----------------------------------------------------------------------------------------------------

def slash(mirror):
    w = h = 192
    out = new_surface(w, h)
    c = cairo.Context(out)
    if mirror:
        c.translate(w, 0)
        c.scale(-1, 1)
    c.move_to(w * 0.12, h * 0.9)
    c.curve_to(w * 0.35, h * 0.55, w * 0.6, h * 0.3, w * 0.92, h * 0.08)
    c.curve_to(w * 0.62, h * 0.4, w * 0.42, h * 0.62, w * 0.12, h * 0.9)
    c.close_path()
    c.set_source(linear(w * 0.1, h * 0.9, w * 0.9, h * 0.1, [(0, (1, 1, 1, 0)), (0.5, (1, 1, 1, 1)),
                                                            (1, (0.8, 0.95, 1, 0.9))]))
    c.fill()
    glow = glow_of(out, (0.6, 0.85, 1, 1), 8)
    final = new_surface(w, h)
    fc = cairo.Context(final)
    paste(fc, glow)
    paste(fc, out)
    return final


def shield(icons):
    return icon(icons, "game", "checked-shield", 192, gradient=[(0, "#d8f0ff"), (1, "#3a6ab0")], glow="#a0d8ff")


def spark():
    px = 64
    out = new_surface(px, px)
    c = cairo.Context(out)
    c.set_source(radial(px / 2, px / 2, 0, px / 2, [(0, (1, 1, 0.9, 1)), (0.25, (1, 0.8, 0.3, 0.9)),
                                                    (1, (1, 0.5, 0, 0))]))
    c.paint()
    star_path(c, px / 2, px / 2, px * 0.48, px * 0.08, 4)
    c.set_source_rgba(1, 1, 0.9, 0.95)
    c.fill()
    return out


def reveal_glow():
    px = 512
    out = new_surface(px, px)
    c = cairo.Context(out)
    c.set_source(radial(px / 2, px / 2, 0, px / 2, [(0, (1, 0.95, 0.6, 0.95)), (0.35, (1, 0.8, 0.3, 0.5)),
                                                    (1, (1, 0.7, 0.2, 0))]))
    c.paint()
    c.translate(px / 2, px / 2)
    for k in range(16):
        c.save()
        c.rotate(k * math.pi / 8)
        c.move_to(0, 0)
        c.line_to(-px * 0.03, -px * 0.48)
        c.line_to(px * 0.03, -px * 0.48)
        c.close_path()
        c.set_source(linear(0, 0, 0, -px * 0.48, [(0, (1, 1, 0.8, 0.6)), (1, (1, 0.9, 0.5, 0))]))
        c.fill()
        c.restore()
    return out


# --- coins, stars, lock and friends' icons ----------------------------------------------------------------------

def coin(px=128):
    out = new_surface(px, px)
    c = cairo.Context(out)
    r = px * 0.42
    c.arc(px / 2, px / 2 + px * 0.03, r, 0, 2 * math.pi)
    c.set_source_rgba(*hex_rgb("#8a5a00"))
    c.fill()
    c.arc(px / 2, px / 2, r, 0, 2 * math.pi)
    c.set_source(radial(px * 0.4, px * 0.35, 0, r * 1.3, [(0, "#fff6b0"), (0.5, "#ffc830"), (1, "#b07800")]))
    c.fill_preserve()
    c.set_source_rgba(0.45, 0.25, 0, 1)
    c.set_line_width(px * 0.025)
    c.stroke()
    c.arc(px / 2, px / 2, r * 0.74, 0, 2 * math.pi)
    c.set_source_rgba(0.6, 0.38, 0, 0.8)
    c.set_line_width(px * 0.02)
    c.stroke()
    star_path(c, px / 2, px / 2, r * 0.5, r * 0.22)
    c.set_source(linear(0, px * 0.3, 0, px * 0.7, [(0, "#fff8d0"), (1, "#e0a000")]))
    c.fill_preserve()
    c.set_source_rgba(0.55, 0.32, 0, 1)
    c.set_line_width(px * 0.015)
    c.stroke()
    c.arc(px / 2, px / 2, r * 0.92, math.pi * 1.1, math.pi * 1.6)
    c.set_source_rgba(1, 1, 1, 0.6)
    c.set_line_width(px * 0.03)
    c.stroke()
    return with_shadow(out, 3, (1, 3), 0.4)


def star(filled, px=96):
    out = new_surface(px, px)
    c = cairo.Context(out)
    star_path(c, px / 2, px * 0.53, px * 0.44, px * 0.2)
    if filled:
        c.set_source(linear(0, 0, 0, px, [(0, "#fff6a0"), (0.5, "#ffc820"), (1, "#c07000")]))
    else:
        c.set_source(linear(0, 0, 0, px, [(0, "#8a8a8a"), (1, "#3a3a3a")]))
    c.fill_preserve()
    c.set_source_rgba(0.2, 0.1, 0, 0.9)
    c.set_line_width(px * 0.04)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke()
    return with_shadow(out, 3, (1, 3), 0.45)


def pointer_arrow(px=128):
    out = new_surface(px, px)
    c = cairo.Context(out)
    c.translate(px / 2, px / 2)
    c.rotate(math.pi * 0.75)
    c.move_to(0, -px * 0.45)
    c.line_to(px * 0.3, -px * 0.1)
    c.line_to(px * 0.11, -px * 0.1)
    c.line_to(px * 0.11, px * 0.4)
    c.line_to(-px * 0.11, px * 0.4)
    c.line_to(-px * 0.11, -px * 0.1)
    c.line_to(-px * 0.3, -px * 0.1)
    c.close_path()
    c.set_source(linear(0, -px * 0.45, 0, px * 0.4, [(0, "#fff4a0"), (1, "#e07a10")]))
    c.fill_preserve()
    c.set_source_rgba(0.25, 0.1, 0, 1)
    c.set_line_width(px * 0.04)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke()
    return with_shadow(out, 4, (2, 4))


def new_badge(w=200, h=88):
    """The marker of a card the player did not own before: a crimson pill with a gold rim, its gloss and a spark on
    its upper left, nine-sliced by the game (a border of 40) to fit the word written on it."""
    out = new_surface(w, h)
    c = cairo.Context(out)
    top, bottom = 8, h - 12
    r = (bottom - top) / 2
    rounded_rect(c, 8, top, w - 16, bottom - top, r)
    c.set_source(linear(0, top, 0, bottom, [(0, "#ff8a64"), (0.45, "#d42430"), (1, "#5e0812")]))
    c.fill_preserve()
    c.set_source(linear(0, top, 0, bottom, [(0, "#fff4b0"), (0.5, "#e8b030"), (1, "#8a5208")]))
    c.set_line_width(5)
    c.stroke()
    rounded_rect(c, 20, top + 6, w - 40, (bottom - top) * 0.36, r * 0.6)
    c.set_source(linear(0, top + 6, 0, top + (bottom - top) * 0.45, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0.05))]))
    c.fill()
    spark = new_surface(40, 40)
    sc = cairo.Context(spark)
    star_path(sc, 20, 20, 17, 5, 4, 0)
    sc.set_source(radial(20, 20, 0, 17, [(0, "#ffffff"), (0.5, "#fff0a0"), (1, "#f0b020")]))
    sc.fill()
    paste(c, glow_of(spark, hex_rgb("#fff0a0", 0.9), 4), 2, -2)
    paste(c, spark, 2, -2)
    return with_shadow(out, 4, (0, 4), 0.5)


def description_box():
    w, h = 640, 220
    out = new_surface(w, h)
    c = cairo.Context(out)
    rounded_rect(c, 6, 6, w - 12, h - 12, 24)
    c.set_source(linear(0, 0, 0, h, [(0, (0.12, 0.1, 0.16, 0.94)), (1, (0.05, 0.04, 0.08, 0.96))]))
    c.fill_preserve()
    c.set_source(linear(0, 0, w, 0, [(0, "#f0c860"), (0.5, "#fff0b0"), (1, "#f0c860")]))
    c.set_line_width(4)
    c.stroke()
    rounded_rect(c, 16, 16, w - 32, h - 32, 16)
    c.set_source_rgba(1, 0.9, 0.6, 0.25)
    c.set_line_width(1.5)
    c.stroke()
    return with_shadow(out, 8, (0, 6))


def friend_row(variant):
    w, h = 960, 120
    colours = [("#3a5a8a", "#1e2e50"), ("#4a3a7a", "#241a40"), ("#2a5a5a", "#123030")][variant]
    out = new_surface(w, h)
    c = cairo.Context(out)
    rounded_rect(c, 4, 4, w - 8, h - 12, 22)
    c.set_source(linear(0, 0, 0, h, [(0, colours[0]), (1, colours[1])]))
    c.fill_preserve()
    c.set_source_rgba(1, 1, 1, 0.25)
    c.set_line_width(2)
    c.stroke()
    rnd = random.Random(variant)
    c.save()
    rounded_rect(c, 4, 4, w - 8, h - 12, 22)
    c.clip()
    for _ in range(18):
        c.set_source_rgba(1, 1, 1, rnd.uniform(0.03, 0.07))
        c.arc(rnd.random() * w, rnd.random() * h, rnd.uniform(10, 50), 0, 2 * math.pi)
        c.fill()
    c.restore()
    return with_shadow(out, 4, (0, 4))


def card_unknown(icons):
    """A card not seen yet (dictionary): a dark window with a question mark, on the same 256x256 layer."""
    px = CARD_SIZE
    out = new_surface(px, px)
    c = cairo.Context(out)
    rounded_rect(c, 26, 26, px - 52, px - 52, 22)
    c.set_source(radial(px / 2, px * 0.45, 10, px * 0.6, [(0, "#3a3450"), (1, "#0e0c16")]))
    c.fill()
    mark = icon_surface(icons, dict(kind="game", name="uncertainty", gradient=[(0, "#d8d0f0"), (1, "#6a6088")]), 130)
    paste(c, shadow_of(mark, (0, 0, 0, 0.7), 5), 65, 68)
    paste(c, mark, 63, 63)
    rounded_rect(c, 26, 26, px - 52, px - 52, 22)
    c.set_source_rgba(0, 0, 0, 0.6)
    c.set_line_width(2)
    c.stroke()
    return out


def card_slot():
    """An empty deck or bag slot: a dashed outline where a card goes."""
    px = CARD_SIZE
    out = new_surface(px, px)
    c = cairo.Context(out)
    rounded_rect(c, 6, 6, px - 12, px - 12, 28)
    c.set_source_rgba(0, 0, 0, 0.25)
    c.fill_preserve()
    c.set_source_rgba(1, 0.92, 0.7, 0.7)
    c.set_line_width(5)
    c.set_dash([18, 12])
    c.stroke()
    c.set_dash([])
    c.set_source_rgba(1, 0.92, 0.7, 0.45)
    c.set_line_width(8)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for x0, y0, x1, y1 in ((px / 2, px * 0.38, px / 2, px * 0.62), (px * 0.38, px / 2, px * 0.62, px / 2)):
        c.move_to(x0, y0)
        c.line_to(x1, y1)
    c.stroke()
    return out


def slider_part(part):
    """Slider track (dark groove), fill (gold) and knob."""
    if part == "knob":
        px = 64
        out = new_surface(px, px)
        c = cairo.Context(out)
        c.arc(px / 2, px / 2, px * 0.4, 0, 2 * math.pi)
        c.set_source(radial(px * 0.4, px * 0.35, 0, px * 0.5, [(0, "#fff8d0"), (0.6, "#f0b830"), (1, "#8a5a08")]))
        c.fill_preserve()
        c.set_source_rgba(0.25, 0.12, 0, 1)
        c.set_line_width(3)
        c.stroke()
        return with_shadow(out, 3, (0, 3))
    w, h = 480, 32
    out = new_surface(w, h)
    c = cairo.Context(out)
    rounded_rect(c, 2, 2, w - 4, h - 4, h / 2 - 2)
    if part == "track":
        c.set_source(linear(0, 0, 0, h, [(0, "#1a140e"), (1, "#4a3a2a")]))
    else:
        c.set_source(linear(0, 0, 0, h, [(0, "#fff0a0"), (0.5, "#f0b830"), (1, "#a06a10")]))
    c.fill_preserve()
    c.set_source_rgba(0, 0, 0, 0.7)
    c.set_line_width(2)
    c.stroke()
    return out


def checkbox():
    px = 72
    out = new_surface(px, px)
    c = cairo.Context(out)
    rounded_rect(c, 6, 6, px - 12, px - 12, 12)
    c.set_source(linear(0, 0, 0, px, [(0, "#2a2418"), (1, "#4a4030")]))
    c.fill_preserve()
    c.set_source(linear(0, 0, px, px, [(0, "#ffe8a0"), (1, "#a0701a")]))
    c.set_line_width(4)
    c.stroke()
    return out


# --- book, backgrounds and screens -----------------------------------------------------------------------------

def book_page(right):
    w, h = 900, 1000
    out = new_surface(w, h)
    c = cairo.Context(out)
    page = parchment(w, h, 11 if right else 12, edge=False)
    c.save()
    rounded_rect(c, 0, 0, w, h, 18)
    c.clip()
    paste(c, page)
    spine_x = 0 if right else w
    c.set_source(linear(spine_x, 0, w - spine_x if right else 0, 0,
                        [(0, (0.3, 0.18, 0.05, 0.45)), (0.12, (0.3, 0.18, 0.05, 0.12)), (0.3, (0.3, 0.18, 0.05, 0)),
                         (1, (0.3, 0.18, 0.05, 0.12))]))
    c.paint()
    for k in range(1, 4):
        c.set_source_rgba(0.55, 0.4, 0.2, 0.35)
        edge = w - 4 * k if right else 4 * k
        c.move_to(edge, 14)
        c.line_to(edge, h - 14)
        c.set_line_width(1)
        c.stroke()
    c.restore()
    m = 46
    c.set_source_rgba(0.55, 0.35, 0.1, 0.55)
    c.set_line_width(2)
    rounded_rect(c, m, m, w - 2 * m, h - 2 * m, 10)
    c.stroke()
    for cx, cy in ((m, m), (w - m, m), (m, h - m), (w - m, h - m)):
        c.save()
        c.translate(cx, cy)
        c.rotate(math.pi / 4)
        c.rectangle(-7, -7, 14, 14)
        c.restore()
        c.set_source_rgba(0.6, 0.38, 0.1, 0.7)
        c.fill()
    return out


def book_cover():
    w, h = 1840, 1040
    out = new_surface(w, h)
    c = cairo.Context(out)
    rounded_rect(c, 0, 0, w, h, 36)
    c.set_source(linear(0, 0, 0, h, [(0, "#7a2a18"), (1, "#3a0e06")]))
    c.fill()
    paste(c, noise_texture(w, h, 5, 0.14, 3))
    rounded_rect(c, 18, 18, w - 36, h - 36, 26)
    c.set_source(linear(0, 0, w, h, [(0, "#ffe8a0"), (0.5, "#a0701a"), (1, "#ffe8a0")]))
    c.set_line_width(5)
    c.stroke()
    c.rectangle(w / 2 - 24, 0, 48, h)
    c.set_source(linear(w / 2 - 24, 0, w / 2 + 24, 0, [(0, "#2a0a04"), (0.5, "#6a2410"), (1, "#2a0a04")]))
    c.fill()
    return with_shadow(out, 16, (0, 12), 0.6)


def wood_table(w=1920, h=1080):
    rnd = random.Random(21)
    out = new_surface(w, h)
    c = cairo.Context(out)
    c.set_source(linear(0, 0, 0, h, [(0, "#5a3418"), (1, "#3a1e0c")]))
    c.paint()
    plank = h / 6
    for k in range(7):
        y = k * plank
        c.set_source_rgba(0, 0, 0, 0.35)
        c.rectangle(0, y - 2, w, 4)
        c.fill()
        for _ in range(40):
            gy = y + rnd.uniform(8, plank - 8)
            c.move_to(0, gy)
            c.curve_to(w * 0.3, gy + rnd.uniform(-6, 6), w * 0.6, gy + rnd.uniform(-6, 6), w, gy + rnd.uniform(-4, 4))
            c.set_source_rgba(0.2, 0.1, 0.03, rnd.uniform(0.05, 0.18))
            c.set_line_width(rnd.uniform(0.8, 2.5))
            c.stroke()
    c.set_source(radial(w / 2, h / 2, h * 0.3, w * 0.7, [(0, (1, 0.85, 0.5, 0.12)), (1, (0, 0, 0, 0.55))]))
    c.paint()
    return out


def fight_background(w=1920, h=1080):
    out = new_surface(w, h)
    c = cairo.Context(out)
    c.set_source(radial(w / 2, h / 2, 50, w * 0.7, [(0, "#3a4a6a"), (0.6, "#1a2238"), (1, "#0a0e18")]))
    c.paint()
    rnd = random.Random(4)
    for _ in range(90):
        x, y, r = rnd.random() * w, rnd.random() * h, rnd.uniform(30, 140)
        c.set_source(radial(x, y, 0, r, [(0, (0.5, 0.6, 0.9, rnd.uniform(0.02, 0.06))), (1, (0.5, 0.6, 0.9, 0))]))
        c.arc(x, y, r, 0, 2 * math.pi)
        c.fill()
    c.set_source_rgba(0.9, 0.8, 0.5, 0.08)
    c.set_line_width(2)
    for k in range(-20, 40):
        c.move_to(k * 80, 0)
        c.line_to(k * 80 + h * 0.6, h)
        c.move_to(k * 80 + h * 0.6, 0)
        c.line_to(k * 80, h)
    c.stroke()
    paste(c, noise_texture(w, h, 9, 0.06, 3))
    return out


def board_field():
    px = 200
    out = new_surface(px, px)
    c = cairo.Context(out)
    rounded_rect(c, 2, 2, px - 4, px - 4, 18)
    c.set_source(radial(px / 2, px / 2, 10, px * 0.7, [(0, (1, 1, 1, 0.16)), (1, (1, 1, 1, 0.04))]))
    c.fill_preserve()
    c.set_source_rgba(1, 0.9, 0.6, 0.35)
    c.set_line_width(2)
    c.stroke()
    return out


def splash(icons):
    """Start screen: a castle on a hill at sunset, a dragon in the sky, a hero and a wolf on the road."""
    w, h = 1920, 1080
    rnd = random.Random(30)
    out = new_surface(w, h)
    c = cairo.Context(out)
    c.set_source(linear(0, 0, 0, h, [(0, "#1e1440"), (0.45, "#8a3a6a"), (0.7, "#f08a4a"), (0.85, "#ffd08a")]))
    c.paint()
    c.set_source(radial(w * 0.62, h * 0.72, 0, w * 0.45, [(0, (1, 0.9, 0.6, 0.8)), (1, (1, 0.6, 0.3, 0))]))
    c.paint()
    c.set_source_rgba(1, 1, 1, 0.8)
    for _ in range(120):
        c.arc(rnd.random() * w, rnd.random() * h * 0.4, rnd.uniform(0.6, 2.0), 0, 2 * math.pi)
        c.fill()
    peaks(c, w, h, h * 0.78, h * 0.32, "#5a2a5a", rnd, 9)
    peaks(c, w, h, h * 0.84, h * 0.2, "#3a1a40", rnd, 8)
    hills(c, w, h, h * 0.8, h * 0.05, "#2a1230", rnd, 2)
    cx, base = w * 0.7, h * 0.74
    c.set_source_rgba(*hex_rgb("#1a0a1e"))
    for dx, tw, th in ((-150, 70, 230), (-60, 110, 160), (60, 80, 280), (150, 70, 200)):
        c.rectangle(cx + dx - tw / 2, base - th, tw, th + 40)
        c.fill()
        c.move_to(cx + dx - tw / 2 - 12, base - th)
        c.line_to(cx + dx, base - th - tw * 0.9)
        c.line_to(cx + dx + tw / 2 + 12, base - th)
        c.close_path()
        c.fill()
    c.set_source_rgba(1, 0.85, 0.4, 0.9)
    for dx, dy in ((-150, 150), (60, 200), (60, 120), (150, 130), (-60, 90)):
        c.rectangle(cx + dx - 7, base - dy, 14, 22)
        c.fill()
    hills(c, w, h, h * 0.86, h * 0.03, "#140818", rnd, 3)
    for k in range(14):
        pine(c, k * 150 + rnd.uniform(-30, 30), h * 0.95, rnd.uniform(120, 200), "#0c0410")
    c.set_source(linear(0, h * 0.85, 0, h, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 0.6))]))
    c.paint()
    figures = [("dragon", 0.83, 0.3, 360, False), (f"prince-medium-light", 0.2, 0.72, 300, False),
               ("wolf", 0.33, 0.8, 220, False)]
    for name, fx, fy, size, _ in figures:
        surf = icon_surface(icons, dict(kind="emoji", name=name), size)
        rim = glow_of(surf, (1, 0.8, 0.5, 0.9), size * 0.03)
        paste(c, rim, fx * w - size / 2, fy * h - size / 2)
        paste(c, shadow_of(surf, (0, 0, 0, 0.6), 12), fx * w - size / 2 + 10, fy * h - size / 2 + 16)
        paste(c, surf, fx * w - size / 2, fy * h - size / 2)
    c.set_source(radial(w / 2, h / 2, h * 0.4, w * 0.7, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 0.5))]))
    c.paint()
    return out


def logo():
    w, h = 900, 300
    out = new_surface(w, h)
    c = cairo.Context(out)
    c.save()
    c.translate(w / 2, h / 2)
    c.scale(1, 0.3)  # an oval glow that fades out inside the picture
    c.set_source(radial(0, 0, 10, w * 0.45, [(0, (1, 0.8, 0.3, 0.5)), (1, (1, 0.6, 0.1, 0))]))
    c.paint()
    c.restore()
    title_text(c, "ARVOLT", w / 2, h / 2, 170, [(0, "#fff8c0"), (0.5, "#ffc030"), (1, "#a05a00")],
               outline_width=16)
    return with_shadow(out, 8, (0, 8), 0.6)


# --- story -------------------------------------------------------------------------------------------------------

def story_map(group, stages, map_x, width, h=1080):
    """One stage group's part of the story map with the road through its stages (stage positions in map units)."""
    out = new_surface(width, h)
    c = cairo.Context(out)
    draw_backdrop(c, group, width, h, 100)
    c.set_source(linear(0, 0, 0, h, [(0, (0, 0, 0, 0)), (0.6, (0, 0, 0, 0)), (1, (0, 0, 0, 0.25))]))
    c.paint()
    where = {s["stageId"]: (s["mapPosition"]["x"] - map_x, s["mapPosition"]["y"]) for s in stages}
    roads = []
    for s in stages:
        sources = [u.rsplit("_", 1)[0] for u in s.get("stagesToUnlockAnd", []) + s.get("stagesToUnlockOr", [])]
        inside = [where[u] for u in sources if u in where]
        for p in inside or [(0, where[s["stageId"]][1])]:
            roads.append((p, where[s["stageId"]]))
    unlocking = {u.rsplit("_", 1)[0] for s in stages for u in s.get("stagesToUnlockAnd", []) +
                 s.get("stagesToUnlockOr", [])}
    for s in stages:
        if s["stageId"] not in unlocking:
            roads.append((where[s["stageId"]], (width, where[s["stageId"]][1])))
    points = list(where.values())
    for width_px, colour in ((34, (0.15, 0.08, 0.02, 0.55)), (24, (0.85, 0.7, 0.45, 0.95)), (4, (1, 0.95, 0.8, 0.8))):
        c.set_line_width(width_px)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        if width_px == 4:
            c.set_dash([18, 16])
        for (x0, y0), (x1, y1) in roads:
            mx = (x0 + x1) / 2
            c.move_to(x0, y0)
            c.curve_to(mx, y0, mx, y1, x1, y1)
        c.set_source_rgba(*colour)
        c.stroke()
        c.set_dash([])
    for x, y in points:
        c.arc(x, y, 70, 0, 2 * math.pi)
        c.set_source(radial(x, y, 20, 70, [(0, (0, 0, 0, 0.35)), (1, (0, 0, 0, 0))]))
        c.fill()
    return out


def stage_frame():
    px = 200
    out = new_surface(px, px)
    c = cairo.Context(out)
    c.arc(px / 2, px / 2, px * 0.45, 0, 2 * math.pi)
    c.arc_negative(px / 2, px / 2, px * 0.38, 2 * math.pi, 0)
    c.set_source(linear(0, 0, px, px, [(0, "#ffffff"), (0.5, "#b8b8b8"), (1, "#f4f4f4")]))
    c.fill()
    for r in (0.45, 0.38):
        c.arc(px / 2, px / 2, px * r, 0, 2 * math.pi)
        c.set_source_rgba(0.2, 0.2, 0.2, 0.9)
        c.set_line_width(2)
        c.stroke()
    return with_shadow(out, 5, (0, 4))


def stage_button_background():
    px = 200
    out = new_surface(px, px)
    c = cairo.Context(out)
    c.arc(px / 2, px / 2, px * 0.4, 0, 2 * math.pi)
    c.set_source(radial(px * 0.45, px * 0.4, 5, px * 0.45, [(0, "#5a4a3a"), (1, "#1a120a")]))
    c.fill()
    return out


def speaker(icons, name, px=512):
    surf = icon_surface(icons, dict(kind="emoji", name=name), int(px * 0.9))
    out = new_surface(px, px)
    c = cairo.Context(out)
    c.set_source(radial(px / 2, px * 0.55, 10, px * 0.5, [(0, (1, 0.9, 0.6, 0.35)), (1, (1, 0.9, 0.6, 0))]))
    c.paint()
    paste(c, shadow_of(surf, (0, 0, 0, 0.55), 10), px * 0.05 + 6, px * 0.05 + 12)
    paste(c, surf, px * 0.05, px * 0.05)
    return out


# --- pictures with an icon on a themed disc (quests, shop, puzzles, tabs, credits) -----------------------------

def medallion(icons, parts, colours, px=256, ring="#f0c860"):
    """A round picture: a coloured disc with a gold ring and one or more icons."""
    light, dark = colours
    out = new_surface(px, px)
    c = cairo.Context(out)
    r = px * 0.45
    c.arc(px / 2, px / 2, r, 0, 2 * math.pi)
    c.set_source(radial(px * 0.42, px * 0.36, 0, r * 1.2, [(0, light), (1, dark)]))
    c.fill()
    c.set_source(radial(px / 2, px / 2, r * 0.2, r, [(0, (1, 1, 1, 0.15)), (1, (1, 1, 1, 0))]))
    c.arc(px / 2, px / 2, r, 0, 2 * math.pi)
    c.fill()
    for kind, name, cx, cy, size, gradient in parts:
        surf = icon_surface(icons, dict(kind=kind, name=name, gradient=gradient), int(px * size))
        x0, y0 = cx * px - surf.get_width() / 2, cy * px - surf.get_height() / 2
        paste(c, shadow_of(surf, (0, 0, 0, 0.55), px * 0.02), x0 + px * 0.01, y0 + px * 0.02)
        paste(c, surf, x0, y0)
    c.arc(px / 2, px / 2, r, 0, 2 * math.pi)
    c.set_source(linear(0, 0, px, px, [(0, ring), (0.5, mix(ring, "#6a4000", 0.6)), (1, ring)]))
    c.set_line_width(px * 0.045)
    c.stroke()
    c.arc(px / 2, px / 2, r + px * 0.022, 0, 2 * math.pi)
    c.set_source_rgba(0.15, 0.08, 0, 0.9)
    c.set_line_width(px * 0.01)
    c.stroke()
    return with_shadow(out, px * 0.025, (0, px * 0.02))


def tab(icons, kind, name, colours, gradient=None, w=300, h=110):
    body = strip(w, h, colours)
    c = cairo.Context(body)
    px = int(h * 0.72)
    surf = icon_surface(icons, dict(kind=kind, name=name, gradient=gradient), px)
    paste(c, shadow_of(surf, (0, 0, 0, 0.5), 3), (w - px) / 2 + 1, (h - px) / 2 - 2)
    paste(c, surf, (w - px) / 2, (h - px) / 2 - 4)
    return body


def pack(icons, container, count, colours):
    """A shop item: the container with `count` card backs fanned behind it."""
    px = 256
    out = new_surface(px, px)
    c = cairo.Context(out)
    c.set_source(radial(px / 2, px / 2, 0, px * 0.5, [(0, (1, 0.9, 0.5, 0.55)), (1, (1, 0.8, 0.3, 0))]))
    c.paint()
    card = new_surface(90, 120)
    cc = cairo.Context(card)
    rounded_rect(cc, 2, 2, 86, 116, 10)
    cc.set_source(linear(0, 0, 0, 120, [(0, colours[0]), (1, colours[1])]))
    cc.fill_preserve()
    cc.set_source_rgba(1, 0.9, 0.5, 1)
    cc.set_line_width(3)
    cc.stroke()
    star_path(cc, 45, 60, 20, 9)
    cc.set_source_rgba(1, 0.9, 0.5, 0.9)
    cc.fill()
    for k in range(count):
        angle = (k - (count - 1) / 2) * 0.28
        c.save()
        c.translate(px / 2, px * 0.62)
        c.rotate(angle)
        paste(c, shadow_of(card, (0, 0, 0, 0.5), 4), -45 + 2, -150 + 4)
        paste(c, card, -45, -150)
        c.restore()
    if container:
        surf = icon_surface(icons, dict(kind="emoji", name=container), 150)
        paste(c, shadow_of(surf, (0, 0, 0, 0.6), 5), px / 2 - 75 + 3, px * 0.42 + 6)
        paste(c, surf, px / 2 - 75, px * 0.42)
    return out


def puzzle_picture(icons, level):
    colours = [("#a8f078", "#2a7a2a"), ("#90d0ff", "#1a4a9a"), ("#ffa090", "#8a1a10")][level]
    parts = [("emoji", "puzzle-piece", 0.5, 0.5, 0.56, None)]
    for k in range(level + 1):
        parts.append(("emoji", "star", 0.5 + (k - level / 2) * 0.16, 0.82, 0.16, None))
    return medallion(icons, parts, colours)
