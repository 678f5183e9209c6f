"""Draws icons of the two vector sets (colour emoji and game-icon silhouettes) onto cairo surfaces.

The sets come as Iconify JSON from npm (installed by tools/art/generate into build/art-npm). An emoji keeps its own
colours; a silhouette gets the fill, outline and gradient the caller asks for.
"""
import json
import os

import cairo
import gi

gi.require_version("Rsvg", "2.0")
from gi.repository import Rsvg  # noqa: E402

SETS = {"emoji": "fluent-emoji", "game": "game-icons"}
_loaded = {}


def _icon_set(kind, npm_dir):
    if kind not in _loaded:
        path = os.path.join(npm_dir, "node_modules", "@iconify-json", SETS[kind], "icons.json")
        with open(path, encoding="utf-8") as f:
            _loaded[kind] = json.load(f)
    return _loaded[kind]


class Icons:
    def __init__(self, npm_dir):
        self.npm_dir = npm_dir
        self.used = set()

    def svg(self, kind, name, fill=None, stroke=None, stroke_width=0, gradient=None):
        data = _icon_set(kind, self.npm_dir)
        name = data.get("aliases", {}).get(name, {}).get("parent", name)
        if name not in data["icons"]:
            raise KeyError(f"{SETS[kind]} has no icon '{name}'")
        self.used.add((kind, name))
        icon = data["icons"][name]
        w = icon.get("width", data.get("width", 16))
        h = icon.get("height", data.get("height", 16))
        left, top = icon.get("left", 0), icon.get("top", 0)
        body = icon["body"]
        defs = ""
        if gradient:
            stops = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in gradient)
            defs = f'<defs><linearGradient id="fillgrad" x1="0" y1="0" x2="0.3" y2="1">{stops}</linearGradient></defs>'
            fill = "url(#fillgrad)"
        if fill or stroke:
            body = body.replace('fill="currentColor"', "")
            attrs = f'fill="{fill or "none"}"'
            if stroke:
                attrs += f' stroke="{stroke}" stroke-width="{stroke_width}" stroke-linejoin="round" paint-order="stroke"'
            body = f"<g {attrs}>{body}</g>"
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'viewBox="{left} {top} {w} {h}" width="{w}" height="{h}">{defs}{body}</svg>')

    def draw(self, ctx, kind, name, x, y, size, **style):
        """Draws the icon into the square (x, y, size, size) of the context."""
        handle = Rsvg.Handle.new_from_data(self.svg(kind, name, **style).encode("utf-8"))
        rect = Rsvg.Rectangle()
        rect.x, rect.y, rect.width, rect.height = x, y, size, size
        handle.render_document(ctx, rect)

    def surface(self, kind, name, size, **style):
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        self.draw(cairo.Context(surf), kind, name, 0, 0, size, **style)
        return surf
