"""The nine stage-group landscapes. Each is drawn at any size, so the same scene serves as the backdrop of a card
picture, a stage button and a strip of the story map; palette and landmarks make each group recognisable."""
import math
import random

from paint import linear, radial, hex_rgb, mix

GROUPS = ["farm", "beasts", "swamp", "orcs", "ghosts", "graveyard", "mountain", "dragon", "demon"]

# sky top, sky bottom, far ground, near ground, accent
PALETTES = {
    "farm": ("#7ec8f0", "#fff0c0", "#9ccc55", "#6fa83a", "#f6d25a"),
    "beasts": ("#2f6b4f", "#a6d49a", "#2e5e34", "#1f4424", "#d9f0a0"),
    "swamp": ("#3c5a4a", "#9fb58a", "#4d6b3d", "#2f4a35", "#c8e070"),
    "orcs": ("#8a3b1e", "#f0a860", "#7a4a2a", "#5a3320", "#e05020"),
    "ghosts": ("#141a4a", "#5a7ac8", "#2a3670", "#1b2352", "#c8f0ff"),
    "graveyard": ("#231a36", "#6a5a88", "#3a3048", "#241c30", "#a0ff90"),
    "mountain": ("#5a8ac8", "#e8f4ff", "#8aa0b8", "#dde8f2", "#ffffff"),
    "dragon": ("#4a1208", "#ff9a3a", "#5a2414", "#3a140c", "#ffd040"),
    "demon": ("#1a0208", "#b01828", "#3a0810", "#220406", "#ff5030"),
}


def hills(ctx, w, h, base, amp, colour, rnd, waves=3):
    ctx.move_to(0, h)
    phase = rnd.random() * 6
    steps = 48
    for i in range(steps + 1):
        x = w * i / steps
        y = base + amp * math.sin(phase + x / w * math.pi * waves) + amp * 0.4 * math.sin(phase * 2 + x / w * 11)
        ctx.line_to(x, y)
    ctx.line_to(w, h)
    ctx.close_path()
    ctx.set_source_rgba(*(hex_rgb(colour) if isinstance(colour, str) else colour))
    ctx.fill()


def peaks(ctx, w, h, base, height, colour, rnd, count, snow=None):
    xs = sorted(rnd.uniform(-0.1, 1.1) * w for _ in range(count))
    for x in xs:
        pw = rnd.uniform(0.25, 0.45) * w
        ph = height * rnd.uniform(0.7, 1.0)
        ctx.move_to(x - pw / 2, base)
        ctx.line_to(x, base - ph)
        ctx.line_to(x + pw / 2, base)
        ctx.close_path()
        ctx.set_source_rgba(*hex_rgb(colour))
        ctx.fill()
        if snow:
            ctx.move_to(x - pw * 0.14, base - ph * 0.72)
            ctx.line_to(x, base - ph)
            ctx.line_to(x + pw * 0.14, base - ph * 0.72)
            ctx.line_to(x + pw * 0.05, base - ph * 0.76)
            ctx.line_to(x - pw * 0.04, base - ph * 0.68)
            ctx.close_path()
            ctx.set_source_rgba(*hex_rgb(snow))
            ctx.fill()


def pine(ctx, x, base, size, colour):
    ctx.set_source_rgba(*(hex_rgb(colour) if isinstance(colour, str) else colour))
    for k in range(3):
        top = base - size * (0.45 + 0.3 * k)
        half = size * (0.32 - 0.07 * k)
        ctx.move_to(x - half, base - size * 0.3 * k)
        ctx.line_to(x, top)
        ctx.line_to(x + half, base - size * 0.3 * k)
        ctx.close_path()
        ctx.fill()
    ctx.rectangle(x - size * 0.04, base, size * 0.08, size * 0.12)
    ctx.fill()


def _tombstone(ctx, x, base, size, colour, cross=False):
    ctx.set_source_rgba(*hex_rgb(colour))
    if cross:
        ctx.rectangle(x - size * 0.08, base - size, size * 0.16, size)
        ctx.rectangle(x - size * 0.3, base - size * 0.75, size * 0.6, size * 0.15)
    else:
        ctx.move_to(x - size * 0.3, base)
        ctx.line_to(x - size * 0.3, base - size * 0.7)
        ctx.arc(x, base - size * 0.7, size * 0.3, math.pi, 0)
        ctx.line_to(x + size * 0.3, base)
        ctx.close_path()
    ctx.fill()


def _dead_tree(ctx, x, base, size, colour, rnd):
    ctx.set_source_rgba(*hex_rgb(colour))
    ctx.set_line_cap(1)

    def branch(x0, y0, angle, length, width, depth):
        x1, y1 = x0 + math.cos(angle) * length, y0 + math.sin(angle) * length
        ctx.set_line_width(width)
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.stroke()
        if depth:
            for turn in (-0.5, 0.45):
                branch(x1, y1, angle + turn + rnd.uniform(-0.2, 0.2), length * 0.68, width * 0.65, depth - 1)

    branch(x, base, -math.pi / 2, size * 0.4, size * 0.07, 4)


def _moon(ctx, x, y, r, colour, glow):
    ctx.set_source(radial(x, y, r * 0.5, r * 3, [(0, glow), (1, (1, 1, 1, 0))]))
    ctx.arc(x, y, r * 3, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgba(*hex_rgb(colour))
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.fill()


def draw_backdrop(ctx, group, w, h, seed=0):
    """Paints the group's landscape into (0, 0, w, h) of the context."""
    rnd = random.Random(seed * 977 + GROUPS.index(group) * 31)
    sky_top, sky_bottom, far, near, accent = PALETTES[group]
    ctx.save()
    ctx.rectangle(0, 0, w, h)
    ctx.clip()
    ctx.set_source(linear(0, 0, 0, h, [(0, sky_top), (0.75, sky_bottom), (1, sky_bottom)]))
    ctx.paint()
    s = min(w, h)
    if group == "farm":
        ctx.set_source(radial(w * 0.78, h * 0.2, 0, s * 0.35, [(0, (1, 1, 0.8, 0.9)), (1, (1, 1, 0.8, 0))]))
        ctx.paint()
        ctx.set_source_rgba(*hex_rgb("#ffe27a"))
        ctx.arc(w * 0.78, h * 0.2, s * 0.08, 0, 2 * math.pi)
        ctx.fill()
        hills(ctx, w, h, h * 0.62, h * 0.05, far, rnd, 2)
        hills(ctx, w, h, h * 0.76, h * 0.04, near, rnd, 3)
        ctx.set_source_rgba(*hex_rgb("#8a5a2a", 0.8))
        ctx.set_line_width(max(1.5, s * 0.012))
        for i in range(int(w / (s * 0.09)) + 1):
            x = i * s * 0.09
            ctx.move_to(x, h * 0.9)
            ctx.line_to(x, h * 0.8)
        ctx.move_to(0, h * 0.83)
        ctx.line_to(w, h * 0.83)
        ctx.move_to(0, h * 0.87)
        ctx.line_to(w, h * 0.87)
        ctx.stroke()
    elif group == "beasts":
        hills(ctx, w, h, h * 0.7, h * 0.03, far, rnd)
        for i in range(int(w / (s * 0.08)) + 2):
            x = i * s * 0.08 + rnd.uniform(-5, 5)
            pine(ctx, x, h * 0.72, s * rnd.uniform(0.3, 0.5), mix(far, "#10301a", 0.4))
        for i in range(int(w / (s * 0.14)) + 2):
            x = i * s * 0.14 + rnd.uniform(-8, 8)
            pine(ctx, x, h * 0.92, s * rnd.uniform(0.45, 0.65), "#14301c")
        hills(ctx, w, h, h * 0.9, h * 0.02, near, rnd)
        ctx.set_source(radial(w * 0.5, h * 0.3, 0, s * 0.6, [(0, (1, 1, 0.85, 0.35)), (1, (1, 1, 0.8, 0))]))
        ctx.paint()
    elif group == "swamp":
        hills(ctx, w, h, h * 0.62, h * 0.03, far, rnd, 4)
        ctx.set_source(linear(0, h * 0.7, 0, h, [(0, "#4a6a58"), (1, "#223a2c")]))
        ctx.rectangle(0, h * 0.7, w, h * 0.3)
        ctx.fill()
        ctx.set_source_rgba(0.8, 0.9, 0.7, 0.25)
        ctx.set_line_width(max(1, s * 0.006))
        for i in range(7):
            y = h * (0.74 + 0.035 * i)
            x = rnd.uniform(0, w * 0.7)
            ctx.move_to(x, y)
            ctx.line_to(x + rnd.uniform(0.1, 0.3) * w, y)
            ctx.stroke()
        ctx.set_source_rgba(*hex_rgb("#3a4a22"))
        ctx.set_line_width(max(1.5, s * 0.01))
        for i in range(int(w / (s * 0.05))):
            x = i * s * 0.05 + rnd.uniform(-4, 4)
            if rnd.random() < 0.45:
                top = h * rnd.uniform(0.5, 0.66)
                ctx.move_to(x, h * 0.76)
                ctx.curve_to(x, h * 0.7, x + s * 0.02, top + s * 0.05, x + s * 0.02, top)
                ctx.stroke()
                ctx.set_source_rgba(*hex_rgb("#5a3a1a"))
                rounded = s * 0.012
                ctx.rectangle(x + s * 0.015, top, rounded * 1.6, s * 0.06)
                ctx.fill()
                ctx.set_source_rgba(*hex_rgb("#3a4a22"))
        ctx.set_source(linear(0, h * 0.5, 0, h * 0.8, [(0, (0.85, 0.95, 0.8, 0)), (0.6, (0.85, 0.95, 0.8, 0.35)),
                                                       (1, (0.85, 0.95, 0.8, 0))]))
        ctx.paint()
    elif group == "orcs":
        ctx.set_source(radial(w * 0.3, h * 0.35, 0, s * 0.5, [(0, (1, 0.6, 0.2, 0.5)), (1, (1, 0.5, 0.2, 0))]))
        ctx.paint()
        peaks(ctx, w, h, h * 0.72, h * 0.35, "#6a3a22", rnd, 5)
        hills(ctx, w, h, h * 0.8, h * 0.02, near, rnd, 2)
        for i in range(3):
            x = w * (0.15 + 0.35 * i) + rnd.uniform(-10, 10)
            ctx.set_source_rgba(*hex_rgb("#2a1a10"))
            ctx.rectangle(x, h * 0.5, max(1.5, s * 0.012), h * 0.32)
            ctx.fill()
            ctx.set_source_rgba(*hex_rgb("#a01810"))
            ctx.move_to(x + s * 0.012, h * 0.5)
            ctx.line_to(x + s * 0.1, h * 0.53)
            ctx.line_to(x + s * 0.012, h * 0.58)
            ctx.close_path()
            ctx.fill()
    elif group == "ghosts":
        ctx.set_source_rgba(1, 1, 1, 0.8)
        for _ in range(int(w * h / (s * s) * 30)):
            ctx.arc(rnd.random() * w, rnd.random() * h * 0.6, rnd.uniform(0.3, 1.2) * s / 256, 0, 2 * math.pi)
            ctx.fill()
        _moon(ctx, w * 0.25, h * 0.22, s * 0.08, "#f0f4ff", (0.8, 0.9, 1, 0.5))
        hills(ctx, w, h, h * 0.75, h * 0.04, far, rnd)
        ctx.set_source_rgba(*hex_rgb("#10163a"))
        tower_x = w * 0.72
        ctx.rectangle(tower_x, h * 0.4, s * 0.12, h * 0.4)
        ctx.fill()
        ctx.move_to(tower_x - s * 0.02, h * 0.4)
        ctx.line_to(tower_x + s * 0.06, h * 0.28)
        ctx.line_to(tower_x + s * 0.14, h * 0.4)
        ctx.close_path()
        ctx.fill()
        ctx.set_source_rgba(1, 0.9, 0.5, 0.8)
        ctx.rectangle(tower_x + s * 0.045, h * 0.48, s * 0.03, s * 0.045)
        ctx.fill()
        for i in range(4):
            y = h * (0.6 + 0.08 * i)
            ctx.set_source(linear(0, y - s * 0.05, 0, y + s * 0.05,
                                  [(0, (0.8, 0.9, 1, 0)), (0.5, (0.8, 0.9, 1, 0.25)), (1, (0.8, 0.9, 1, 0))]))
            ctx.rectangle(0, y - s * 0.05, w, s * 0.1)
            ctx.fill()
    elif group == "graveyard":
        _moon(ctx, w * 0.75, h * 0.2, s * 0.07, "#e8ffe0", (0.7, 1, 0.7, 0.35))
        hills(ctx, w, h, h * 0.72, h * 0.04, far, rnd)
        _dead_tree(ctx, w * 0.18, h * 0.75, s * 0.8, "#16101e", rnd)
        for i in range(int(w / (s * 0.16)) + 1):
            x = i * s * 0.16 + s * 0.08 + rnd.uniform(-6, 6)
            _tombstone(ctx, x, h * 0.86, s * rnd.uniform(0.12, 0.18), "#4a4258", cross=rnd.random() < 0.35)
        hills(ctx, w, h, h * 0.88, h * 0.02, near, rnd)
        ctx.set_source(linear(0, h * 0.7, 0, h, [(0, (0.6, 1, 0.6, 0)), (1, (0.6, 1, 0.6, 0.18))]))
        ctx.paint()
    elif group == "mountain":
        peaks(ctx, w, h, h * 0.7, h * 0.5, "#6a7f9a", rnd, 5, snow="#ffffff")
        peaks(ctx, w, h, h * 0.82, h * 0.3, "#4a5a70", rnd, 4, snow="#eaf2ff")
        hills(ctx, w, h, h * 0.86, h * 0.02, near, rnd)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        for _ in range(int(w * h / (s * s) * 40)):
            ctx.arc(rnd.random() * w, rnd.random() * h, rnd.uniform(0.5, 1.6) * s / 256, 0, 2 * math.pi)
            ctx.fill()
    elif group == "dragon":
        ctx.move_to(w * 0.35, h * 0.75)
        ctx.line_to(w * 0.47, h * 0.38)
        ctx.line_to(w * 0.56, h * 0.38)
        ctx.line_to(w * 0.7, h * 0.75)
        ctx.close_path()
        ctx.set_source_rgba(*hex_rgb("#3a1a10"))
        ctx.fill()
        ctx.set_source(radial(w * 0.515, h * 0.36, 0, s * 0.22, [(0, (1, 0.8, 0.3, 0.9)), (1, (1, 0.4, 0.1, 0))]))
        ctx.paint()
        peaks(ctx, w, h, h * 0.8, h * 0.25, "#2a0e08", rnd, 5)
        hills(ctx, w, h, h * 0.84, h * 0.02, near, rnd)
        for _ in range(int(w * h / (s * s) * 30)):
            ctx.set_source_rgba(1, rnd.uniform(0.5, 0.9), 0.2, rnd.uniform(0.4, 0.9))
            ctx.arc(rnd.random() * w, rnd.random() * h * 0.8, rnd.uniform(0.6, 1.8) * s / 256, 0, 2 * math.pi)
            ctx.fill()
        ctx.set_source_rgba(1, 0.5, 0.1, 0.8)
        ctx.set_line_width(max(1, s * 0.01))
        ctx.move_to(w * 0.1, h * 0.95)
        ctx.curve_to(w * 0.3, h * 0.88, w * 0.5, h * 0.98, w * 0.9, h * 0.9)
        ctx.stroke()
    elif group == "demon":
        ctx.set_source(radial(w * 0.5, h * 0.55, 0, s * 0.6, [(0, (1, 0.3, 0.1, 0.6)), (1, (0.6, 0, 0.05, 0))]))
        ctx.paint()
        ctx.set_source_rgba(1, 0.45, 0.2, 0.55)
        ctx.set_line_width(max(1, s * 0.008))
        cx, cy, r = w * 0.5, h * 0.5, s * 0.36
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.stroke()
        ctx.arc(cx, cy, r * 0.86, 0, 2 * math.pi)
        ctx.stroke()
        for i in range(5):
            a = -math.pi / 2 + i * 4 * math.pi / 5
            (ctx.move_to if i == 0 else ctx.line_to)(cx + r * 0.86 * math.cos(a), cy + r * 0.86 * math.sin(a))
        ctx.close_path()
        ctx.stroke()
        peaks(ctx, w, h, h * 0.88, h * 0.3, "#160204", rnd, 7)
        for i in range(int(w / (s * 0.06)) + 1):
            x = i * s * 0.06 + rnd.uniform(-3, 3)
            fh = s * rnd.uniform(0.08, 0.2)
            ctx.move_to(x - s * 0.03, h)
            ctx.curve_to(x - s * 0.03, h - fh * 0.5, x, h - fh * 0.6, x + rnd.uniform(-4, 4), h - fh - s * 0.02)
            ctx.curve_to(x + s * 0.01, h - fh * 0.6, x + s * 0.03, h - fh * 0.5, x + s * 0.03, h)
            ctx.close_path()
            ctx.set_source(linear(0, h - fh, 0, h, [(0, (1, 0.85, 0.3, 0.9)), (1, (0.9, 0.1, 0.05, 0.9))]))
            ctx.fill()
    ctx.set_source(radial(w / 2, h / 2, s * 0.35, max(w, h) * 0.75, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 0.45))]))
    ctx.paint()
    ctx.restore()
