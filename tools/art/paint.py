"""Cairo helpers shared by every picture: shapes, gradients, soft shadows, tints and seeded texture."""
import math
import random

import cairo


def new_surface(w, h):
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))


def hex_rgb(h, alpha=1.0):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


def mix(a, b, t):
    a, b = hex_rgb(a) if isinstance(a, str) else a, hex_rgb(b) if isinstance(b, str) else b
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def linear(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *(hex_rgb(colour) if isinstance(colour, str) else colour))
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *(hex_rgb(colour) if isinstance(colour, str) else colour))
    return g


def blurred(surface, radius):
    """A cheap Gaussian-looking blur: shrink, then scale back with bilinear filtering, twice."""
    w, h = surface.get_width(), surface.get_height()
    out = surface
    for _ in range(2):
        factor = max(1.0, radius / 2.0)
        sw, sh = max(1, int(w / factor)), max(1, int(h / factor))
        small = new_surface(sw, sh)
        c = cairo.Context(small)
        c.scale(sw / w, sh / h)
        c.set_source_surface(out, 0, 0)
        c.get_source().set_filter(cairo.FILTER_GOOD)
        c.paint()
        big = new_surface(w, h)
        c = cairo.Context(big)
        c.scale(w / sw, h / sh)
        c.set_source_surface(small, 0, 0)
        c.get_source().set_filter(cairo.FILTER_BILINEAR)
        c.paint()
        out = big
    return out


def shadow_of(surface, colour=(0, 0, 0, 0.6), radius=6):
    """A blurred silhouette of the surface's alpha in one colour."""
    w, h = surface.get_width(), surface.get_height()
    flat = new_surface(w, h)
    c = cairo.Context(flat)
    c.set_source_rgba(*colour)
    c.mask_surface(surface, 0, 0)
    return blurred(flat, radius)


def tinted(surface, colour, strength=1.0, operator=cairo.OPERATOR_HSL_COLOR):
    """Recolours the opaque parts of a surface, keeping their light and shade."""
    w, h = surface.get_width(), surface.get_height()
    out = new_surface(w, h)
    c = cairo.Context(out)
    c.set_source_surface(surface, 0, 0)
    c.paint()
    c.set_operator(operator)
    rgb = hex_rgb(colour) if isinstance(colour, str) else colour
    c.set_source_rgba(rgb[0], rgb[1], rgb[2], strength)
    c.mask_surface(surface, 0, 0)
    # The blend modes leave colour in fully transparent pixels; cutting back to the original alpha clears it.
    c.set_operator(cairo.OPERATOR_DEST_IN)
    c.set_source_surface(surface, 0, 0)
    c.paint()
    return out


def glow_of(surface, colour, radius=10, strength=1.0):
    g = shadow_of(surface, colour, radius)
    out = new_surface(g.get_width(), g.get_height())
    c = cairo.Context(out)
    c.set_source_surface(g, 0, 0)
    c.paint_with_alpha(strength)
    return out


def noise_texture(w, h, seed, alpha=0.08, cell=3):
    """Fine grain: random light and dark specks, for paper, stone and leather."""
    rnd = random.Random(seed)
    surf = new_surface(w, h)
    c = cairo.Context(surf)
    for _ in range(int(w * h / (cell * cell * 3))):
        v = rnd.random()
        c.set_source_rgba(v, v * 0.95, v * 0.85, alpha * rnd.random())
        c.rectangle(rnd.random() * w, rnd.random() * h, cell * rnd.random() + 0.5, cell * rnd.random() + 0.5)
        c.fill()
    return surf


def paste(ctx, surface, x=0, y=0, alpha=1.0, scale=1.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    ctx.set_source_surface(surface, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def diagonal_lattice(ctx, side, spacing):
    """Adds the lines of a diamond lattice over a side x side square, `spacing` apart; the caller strokes them."""
    for k in range(-side, 2 * side, spacing):
        ctx.move_to(k, 0)
        ctx.line_to(k + side, side)
        ctx.move_to(k + side, 0)
        ctx.line_to(k, side)


def star_path(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()
