"""The match scene's pictures: the stage-group backdrops behind the board, the board tray with its field sockets,
the framed side panels with their header banner, turn glow and card sockets, the lock badge of a locked hand and
the empty-field background of the card view.

Pictures meant for SLICED images keep their corners in the outer SLICE pixels and are plain in the middle, so they
stretch to any panel size; the white and grey ones are tinted with the side's colour by the scene.
"""
import math

import cairo

from backdrops import draw_backdrop
from cards import SIZE as CARD_SIZE, OWNER_COLOURS, icon_surface
from paint import (diagonal_lattice, new_surface, rounded_rect, linear, radial, hex_rgb, blurred, shadow_of, paste, noise_texture,
                   star_path)

FIELD, GAP, BORDER = 200, 12, 40  # board fields of 200 units, 12 apart, inside a 40-unit rim
GOLD_LINE = [(0, "#ffe8a0"), (0.5, "#a0701a"), (1, "#ffe8a0")]


def _with_shadow(surf, radius, offset, alpha):
    out = new_surface(surf.get_width(), surf.get_height())
    c = cairo.Context(out)
    paste(c, shadow_of(surf, (0, 0, 0, alpha), radius), offset[0], offset[1])
    paste(c, surf)
    return out


def backdrop(group, w=1920, h=1080):
    """The stage group's landscape, softened and darkened towards the bottom so the board and panels stand out."""
    sharp = new_surface(w, h)
    draw_backdrop(cairo.Context(sharp), group, w, h, 7)
    out = blurred(sharp, 5)
    c = cairo.Context(out)
    c.set_source(linear(0, 0, 0, h, [(0, (0.02, 0.02, 0.06, 0.18)), (0.45, (0.02, 0.02, 0.06, 0.42)),
                                     (1, (0.02, 0.02, 0.06, 0.7))]))
    c.paint()
    c.set_source(radial(w / 2, h * 0.45, h * 0.35, w * 0.7, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 0.5))]))
    c.paint()
    return out


def board_frame():
    """The 4x4 board's tray: a wooden rim with a gold inlay and corner studs around a dark felt, and a recessed
    socket for every field."""
    side = 4 * FIELD + 3 * GAP + 2 * BORDER
    out = new_surface(side, side)
    c = cairo.Context(out)
    rounded_rect(c, 4, 4, side - 8, side - 8, 36)
    c.set_source(linear(0, 0, side, side, [(0, "#8a5a2a"), (0.5, "#5a3414"), (1, "#3a200a")]))
    c.fill()
    paste(c, noise_texture(side, side, 8, 0.12, 3))
    # the felt the fields sit in, with a fine lattice
    felt = (BORDER - 12, BORDER - 12, side - 2 * (BORDER - 12), side - 2 * (BORDER - 12))
    rounded_rect(c, *felt, 22)
    c.set_source(radial(side / 2, side / 2, 40, side * 0.7, [(0, "#2e2448"), (1, "#120e1e")]))
    c.fill()
    c.save()
    rounded_rect(c, *felt, 22)
    c.clip()
    c.set_line_width(1)
    c.set_source_rgba(1, 0.9, 0.6, 0.05)
    diagonal_lattice(c, side, 24)
    c.stroke()
    c.restore()
    rounded_rect(c, *felt, 22)
    c.set_source_rgba(0, 0, 0, 0.8)
    c.set_line_width(3)
    c.stroke()
    rounded_rect(c, 14, 14, side - 28, side - 28, 28)
    c.set_source(linear(0, 0, side, side, GOLD_LINE))
    c.set_line_width(4)
    c.stroke()
    for cx, cy in ((22, 22), (side - 22, 22), (22, side - 22), (side - 22, side - 22)):
        c.arc(cx, cy, 9, 0, 2 * math.pi)
        c.set_source(radial(cx - 3, cy - 3, 0, 10, [(0, "#fff6c8"), (0.6, "#d0a040"), (1, "#6a4008")]))
        c.fill()
    for row in range(4):
        for col in range(4):
            _socket(c, BORDER + col * (FIELD + GAP), BORDER + row * (FIELD + GAP), FIELD, 18)
    return _with_shadow(out, 14, (0, 10), 0.6)


def _socket(c, x, y, size, radius):
    """A recess: dark floor, shade under the top-left rim, light on the bottom-right lip, a thin gold line."""
    rounded_rect(c, x, y, size, size, radius)
    c.set_source_rgba(0, 0, 0, 0.5)
    c.fill()
    c.save()
    rounded_rect(c, x, y, size, size, radius)
    c.clip()
    c.set_source(linear(x, y, x + size, y + size, [(0, (0, 0, 0, 0.45)), (0.35, (0, 0, 0, 0)),
                                                   (1, (1, 0.95, 0.85, 0.08))]))
    c.paint()
    c.restore()
    rounded_rect(c, x + 1.5, y + 1.5, size - 3, size - 3, radius - 1)
    c.set_source_rgba(1, 0.85, 0.5, 0.3)
    c.set_line_width(2)
    c.stroke()


def empty_field():
    """The card view's background of a card without owner (an empty board field): violet velvet quilted in
    diamonds with a faint rosette, drawn see-through over the board's socket."""
    light, mid, dark = OWNER_COLOURS["violet"]
    surf = new_surface(CARD_SIZE, CARD_SIZE)
    c = cairo.Context(surf)
    rounded_rect(c, 2, 2, CARD_SIZE - 4, CARD_SIZE - 4, 30)
    c.set_source(radial(CARD_SIZE / 2, CARD_SIZE * 0.42, 10, CARD_SIZE * 0.8, [(0, mid), (0.7, dark), (1, "#160a28")]))
    c.fill()
    c.save()
    rounded_rect(c, 2, 2, CARD_SIZE - 4, CARD_SIZE - 4, 30)
    c.clip()
    step = CARD_SIZE / 6
    c.set_line_width(2)
    c.set_source_rgba(1, 0.9, 1, 0.12)
    for k in range(-6, 13):
        c.move_to(k * step, 0)
        c.line_to(k * step + CARD_SIZE, CARD_SIZE)
        c.move_to(k * step + CARD_SIZE, 0)
        c.line_to(k * step, CARD_SIZE)
    c.stroke()
    for i in range(7):
        for j in range(7):
            c.new_sub_path()
            c.arc(i * step, j * step, 2.5, 0, 2 * math.pi)
    c.set_source_rgba(1, 0.85, 1, 0.25)
    c.fill()
    star_path(c, CARD_SIZE / 2, CARD_SIZE / 2, CARD_SIZE * 0.2, CARD_SIZE * 0.07, 4, 0)
    c.set_source_rgba(1, 0.9, 1, 0.14)
    c.fill()
    c.new_sub_path()
    c.arc(CARD_SIZE / 2, CARD_SIZE / 2, CARD_SIZE * 0.27, 0, 2 * math.pi)
    c.set_source_rgba(1, 0.9, 1, 0.12)
    c.set_line_width(3)
    c.stroke()
    c.set_source(linear(0, 0, 0, CARD_SIZE, [(0, (0, 0, 0, 0.45)), (0.25, (0, 0, 0, 0)), (0.85, (0, 0, 0, 0)),
                                           (1, (1, 1, 1, 0.12))]))
    c.paint()
    c.restore()
    rounded_rect(c, 2, 2, CARD_SIZE - 4, CARD_SIZE - 4, 30)
    c.set_source_rgba(*hex_rgb(light, 0.45))
    c.set_line_width(3)
    c.stroke()
    return surf


def hand_panel(px=200):
    """A side panel's body: the board's wood and gold around a dark inside; SLICED with a border of 72."""
    out = new_surface(px, px)
    c = cairo.Context(out)
    rounded_rect(c, 6, 6, px - 12, px - 12, 30)
    c.set_source(linear(0, 0, px, px, [(0, "#7a4e24"), (0.5, "#4e2e12"), (1, "#341c08")]))
    c.fill()
    paste(c, noise_texture(px, px, 12, 0.12, 3))
    rounded_rect(c, 16, 16, px - 32, px - 32, 22)
    c.set_source(linear(0, 0, px, px, GOLD_LINE))
    c.set_line_width(3)
    c.stroke()
    rounded_rect(c, 22, 22, px - 44, px - 44, 18)
    c.set_source(linear(0, 0, 0, px, [(0, "#1e2236"), (1, "#121420")]))
    c.fill()
    c.save()
    rounded_rect(c, 22, 22, px - 44, px - 44, 18)
    c.clip()
    # shade under the rim, so the inside reads as a tray
    c.set_source(linear(0, 22, 0, 60, [(0, (0, 0, 0, 0.5)), (1, (0, 0, 0, 0))]))
    c.paint()
    c.restore()
    rounded_rect(c, 6, 6, px - 12, px - 12, 30)
    c.set_source_rgba(0, 0, 0, 0.85)
    c.set_line_width(3)
    c.stroke()
    return _with_shadow(out, 6, (0, 4), 0.6)


def panel_banner(w=320, h=128):
    """The header band of a side panel in greys with a light rim and gloss, tinted by the side colour;
    SLICED with a border of 40."""
    out = new_surface(w, h)
    c = cairo.Context(out)
    rounded_rect(c, 3, 3, w - 6, h - 6, 18)
    c.set_source(linear(0, 0, 0, h, [(0, "#a8a8a8"), (0.5, "#707070"), (1, "#404040")]))
    c.fill()
    rounded_rect(c, 8, 8, w - 16, h * 0.42, 12)
    c.set_source(linear(0, 8, 0, h * 0.5, [(0, (1, 1, 1, 0.28)), (1, (1, 1, 1, 0.02))]))
    c.fill()
    rounded_rect(c, 3, 3, w - 6, h - 6, 18)
    c.set_source_rgba(1, 1, 1, 0.75)
    c.set_line_width(2.5)
    c.stroke()
    rounded_rect(c, 1, 1, w - 2, h - 2, 20)
    c.set_source_rgba(0, 0, 0, 0.7)
    c.set_line_width(2)
    c.stroke()
    return out


def last_placed_ring(px=96, width=7, radius=33):
    """The solid ring around the card placed last: white (tinted by the glow colour), `width` wide, its outer
    corners rounded by `radius` so it runs parallel to the card's rounded corners one unit outside them; SLICED
    with a border of 40, drawn at one picture pixel per canvas unit."""
    out = new_surface(px, px)
    c = cairo.Context(out)
    half = width / 2
    rounded_rect(c, half, half, px - width, px - width, radius - half)
    c.set_source_rgba(1, 1, 1, 1)
    c.set_line_width(width)
    c.stroke()
    return out


def panel_glow(px=200, inset=48):
    """The turn glow around the moving side's panel: a soft white ring whose brightest line lies `inset`
    pixels in from the edge; SLICED with a border of 80, tinted by the side colour."""
    ring = new_surface(px, px)
    c = cairo.Context(ring)
    rounded_rect(c, inset, inset, px - 2 * inset, px - 2 * inset, 30)
    c.set_source_rgba(1, 1, 1, 1)
    c.set_line_width(14)
    c.stroke()
    out = blurred(ring, 12)
    c = cairo.Context(out)
    rounded_rect(c, inset, inset, px - 2 * inset, px - 2 * inset, 30)
    c.set_source_rgba(1, 1, 1, 0.9)
    c.set_line_width(4)
    c.stroke()
    return out


def hand_slot(px=208):
    """Where a hand card sits: a recess like the board's sockets, so a played card leaves an empty place."""
    out = new_surface(px, px)
    c = cairo.Context(out)
    _socket(c, 4, 4, px - 8, 26)
    star_path(c, px / 2, px / 2, px * 0.12, px * 0.045, 4, 0)
    c.set_source_rgba(1, 0.85, 0.5, 0.18)
    c.fill()
    return out


def hand_cover(px=96):
    """The dimming cover over the cards of a hand that may not move: see-through dark glass with rounded
    corners; SLICED with a border of 32."""
    out = new_surface(px, px)
    c = cairo.Context(out)
    rounded_rect(c, 1, 1, px - 2, px - 2, 22)
    c.set_source_rgba(0.02, 0.02, 0.06, 0.62)
    c.fill()
    rounded_rect(c, 2, 2, px - 4, px - 4, 21)
    c.set_source_rgba(0, 0, 0, 0.5)
    c.set_line_width(2)
    c.stroke()
    return out


def lock_badge(icons, px=128):
    """The lock of a hand that may not move: a padlock on a dark, gold-ringed seal."""
    out = new_surface(px, px)
    c = cairo.Context(out)
    r = px * 0.42
    c.arc(px / 2, px / 2, r, 0, 2 * math.pi)
    c.set_source(radial(px / 2 - r * 0.3, px / 2 - r * 0.3, 0, r * 1.2, [(0, "#3a3450"), (1, "#0e0c16")]))
    c.fill_preserve()
    c.set_source(linear(0, px / 2 - r, 0, px / 2 + r, GOLD_LINE))
    c.set_line_width(px * 0.05)
    c.stroke()
    padlock = icon_surface(icons, dict(kind="emoji", name="locked"), int(r * 1.25))
    paste(c, padlock, px / 2 - padlock.get_width() / 2, px / 2 - padlock.get_height() / 2 - px * 0.01)
    return _with_shadow(out, 4, (0, 3), 0.6)
