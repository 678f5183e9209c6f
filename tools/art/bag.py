"""The bag page's pictures: the trunk's chest, wood planks bound with gold-cornered iron around a velvet lining.

SLICED pictures keep their corners in the outer SLICE pixels and are plain in the middle, so they stretch to the
chest's size.
"""
import math

import cairo

from paint import new_surface, rounded_rect, linear, radial, hex_rgb, shadow_of, paste, noise_texture

CHEST_SLICE = 40  # the border the bag page slices the chest with, in picture pixels
GOLD = [(0, "#fff0b0"), (0.45, "#d8a63a"), (1, "#7a5210")]


def _rivet(c, x, y, r):
    c.arc(x, y, r, 0, 2 * math.pi)
    c.set_source(radial(x - r * 0.3, y - r * 0.3, 0, r * 1.2, [(0, "#fff6cc"), (0.5, "#c8902a"), (1, "#5a3a08")]))
    c.fill()


def _corner_plate(c, x, y, sx, sy, size):
    """A gold L-shaped plate over the corner at (x, y), reaching inwards along sx and sy."""
    c.save()
    c.translate(x, y)
    c.scale(sx, sy)
    arm = size * 0.34
    c.move_to(0, 0)
    c.line_to(size, 0)
    c.line_to(size, arm)
    c.line_to(arm, arm)
    c.line_to(arm, size)
    c.line_to(0, size)
    c.close_path()
    c.set_source(linear(0, 0, size, size, GOLD))
    c.fill_preserve()
    c.set_source_rgba(0.25, 0.15, 0.02, 0.9)
    c.set_line_width(2)
    c.stroke()
    c.restore()
    for (dx, dy) in ((0.17, 0.17), (0.72, 0.17), (0.17, 0.72)):
        _rivet(c, x + sx * size * dx, y + sy * size * dy, size * 0.06)


def bag_chest(px=256):
    """The trunk: a chest seen from above, dark oak planks in an iron band with gold corners, the inside lined with
    deep crimson velvet in the shade of the rim; SLICED with a border of 40."""
    out = new_surface(px, px)
    c = cairo.Context(out)
    # The oak: planks along the sides, with grain and seams.
    rounded_rect(c, 4, 4, px - 8, px - 8, 26)
    c.set_source(linear(0, 0, px, px, [(0, "#8a5a2c"), (0.5, "#5c3816"), (1, "#3a220c")]))
    c.fill()
    c.save()
    rounded_rect(c, 4, 4, px - 8, px - 8, 26)
    c.clip()
    paste(c, noise_texture(px, px, 31, 0.14, 2))
    c.set_source_rgba(0.12, 0.06, 0.01, 0.55)
    c.set_line_width(1.5)
    for k in range(1, 3):
        t = 4 + k * 9
        for (x0, y0, x1, y1) in ((t, 0, t, px), (px - t, 0, px - t, px), (0, t, px, t), (0, px - t, px, px - t)):
            c.move_to(x0, y0)
            c.line_to(x1, y1)
    c.stroke()
    c.restore()
    # The iron band inside the wood, then the gold rim of the lining.
    rounded_rect(c, 28, 28, px - 56, px - 56, 10)
    c.set_source_rgba(*hex_rgb("#2a2a30"))
    c.set_line_width(6)
    c.stroke()
    rounded_rect(c, 32, 32, px - 64, px - 64, 8)
    c.set_source(linear(0, 0, px, px, GOLD))
    c.set_line_width(3)
    c.stroke()
    # The velvet, plain in the middle so it stretches, shaded under the rim so it reads as the chest's inside.
    rounded_rect(c, 34, 34, px - 68, px - 68, 7)
    c.set_source(linear(0, 34, 0, px - 34, [(0, "#5a0e1c"), (1, "#3a0812")]))
    c.fill()
    c.save()
    rounded_rect(c, 34, 34, px - 68, px - 68, 7)
    c.clip()
    for (x0, y0, x1, y1) in ((0, 34, 0, 48), (0, px - 34, 0, px - 46), (34, 0, 48, 0), (px - 34, 0, px - 46, 0)):
        c.set_source(linear(x0, y0, x1, y1, [(0, (0, 0, 0, 0.55)), (1, (0, 0, 0, 0))]))
        c.paint()
    c.restore()
    for (x, y, sx, sy) in ((4, 4, 1, 1), (px - 4, 4, -1, 1), (4, px - 4, 1, -1), (px - 4, px - 4, -1, -1)):
        _corner_plate(c, x, y, sx, sy, 34)
    rounded_rect(c, 4, 4, px - 8, px - 8, 26)
    c.set_source_rgba(0, 0, 0, 0.85)
    c.set_line_width(3)
    c.stroke()
    shadowed = new_surface(px, px)
    s = cairo.Context(shadowed)
    paste(s, shadow_of(out, (0, 0, 0, 0.55), 4), 0, 3)
    paste(s, out)
    return shadowed
