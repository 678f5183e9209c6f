"""Writes every picture of the game to <content>/pictures/ and contact sheets to <sheets>/ for a person to look at.

Usage: make_pictures.py CONTENT_DIR NPM_DIR SHEETS_DIR [NAME_PREFIX ...]
Card numbers, groups and the story map's stage positions are read from the content's cards.json and stages.json.
"""
import json
import os
import subprocess
import sys

import cairo

import bag
import cards
import fight
import ui
from backdrops import GROUPS
from icons import Icons

CREDIT_TYPES = ["graphics", "sounds", "music", "engine", "server", "developer"]


def picture_makers(icons, content):
    with open(os.path.join(content, "cards.json"), encoding="utf-8") as f:
        card_data = json.load(f)["cards"]
    with open(os.path.join(content, "stages.json"), encoding="utf-8") as f:
        stage_groups = json.load(f)["stageGroups"]
    makers = {}
    for card in card_data:
        number = card["number"]
        if number not in cards.CARDS:
            raise SystemExit(f"tools/art/cards.py has no picture for card number {number}")
        group = None if card.get("isWall") else card["background"].removeprefix("card_bg_")
        makers[card["picture"]] = (lambda n=number, gr=group: cards.card_picture(icons, n, gr))
    for group in GROUPS:
        makers[f"card_bg_{group}"] = (lambda gr=group: cards.group_background(gr))
    for colour in cards.OWNER_COLOURS:
        makers[f"card_bg_{colour}"] = (lambda col=colour: cards.owner_background(col))
    makers["card_bg_violet"] = fight.empty_field
    makers["fx_last_placed_ring"] = fight.last_placed_ring
    makers["card_frame"] = cards.card_frame
    makers["card_back"] = lambda: cards.card_back(icons)
    makers["card_value_panel"] = cards.value_panel
    makers["card_arrow"] = cards.single_arrow
    for direction in cards.DIRECTIONS:
        makers[f"card_arrow_{direction}"] = (lambda d=direction: cards.card_arrow(d))

    i = icons
    makers.update({
        "card_unknown": lambda: ui.card_unknown(i),
        "card_slot": ui.card_slot,
        "slider_track": lambda: ui.slider_part("track"),
        "slider_fill": lambda: ui.slider_part("fill"),
        "slider_knob": lambda: ui.slider_part("knob"),
        "checkbox": ui.checkbox,
        "fx_slash_right": lambda: ui.slash(False),
        "fx_slash_left": lambda: ui.slash(True),
        "fx_shield": lambda: ui.shield(i),
        "fx_spark": ui.spark,
        "fx_reveal_glow": ui.reveal_glow,
        "coin": ui.coin,
        "star": lambda: ui.star(True),
        "star_empty": lambda: ui.star(False),
        "pointer_arrow": ui.pointer_arrow,
        "description_box": ui.description_box,
        "badge_new": ui.new_badge,
        "dialog_panel": lambda: ui.panel(900, 640),
        "dialog_panel_small": lambda: ui.panel(640, 400, 3),
        "parchment": lambda: ui.parchment(512, 512, 4),
        "book_left": lambda: ui.book_page(False),
        "book_right": lambda: ui.book_page(True),
        "book_cover": ui.book_cover,
        "menu_background": ui.wood_table,
        "fight_background": ui.fight_background,
        "board_frame": fight.board_frame,
        "hand_panel": fight.hand_panel,
        "bag_chest": bag.bag_chest,
        "panel_banner": fight.panel_banner,
        "panel_glow": fight.panel_glow,
        "hand_slot": fight.hand_slot,
        "hand_cover": fight.hand_cover,
        "board_field": ui.board_field,
        "splash_background": lambda: ui.splash(i),
        "logo": ui.logo,
        "button_green": lambda: ui.strip(360, 110, ui.GREEN),
        "button_blue": lambda: ui.strip(360, 110, ui.BLUE),
        "button_red": lambda: ui.strip(360, 110, ui.RED),
        "button_grey": lambda: ui.strip(360, 110, ui.GREY),
        "strip_green": lambda: ui.strip(420, 90, ui.GREEN, radius=20),
        "strip_red": lambda: ui.strip(420, 90, ui.RED, radius=20),
        "tab_green": lambda: ui.strip(300, 90, ui.GREEN, radius=18),
        "tab_blue": lambda: ui.strip(300, 90, ui.BLUE, radius=18),
        "trunk": lambda: ui.icon(i, "game", "open-treasure-chest", 256, gradient=[(0, "#e0a060"), (1, "#6a3410")]),
        "hammer": lambda: ui.icon(i, "emoji", "hammer", 192),
        "lock": lambda: fight.lock_badge(i),
        "result_victory": lambda: ui.medallion(i, [("emoji", "trophy", 0.5, 0.5, 0.6, None)], ("#fff0a0", "#c07a10")),
        "result_draw": lambda: ui.medallion(i, [("emoji", "handshake", 0.5, 0.5, 0.58, None)], ("#d0e0f0", "#506a8a")),
        "result_defeat": lambda: ui.medallion(i, [("game", "broken-shield", 0.5, 0.5, 0.58, cards.STEEL)],
                                              ("#c06060", "#3a0a0a")),
        "icon_checkmark": lambda: ui.badge(i, "game", "check-mark", 96, ("#a8f078", "#1a6a1e")),
        "icon_cancel": lambda: ui.badge(i, "game", "cancel", 96, ("#ffa090", "#8a1410")),
        "icon_bomb": lambda: ui.badge(i, "game", "unlit-bomb", 96, ("#c0a0ff", "#3a1a6a")),
        "icon_war": lambda: ui.badge(i, "game", "crossed-swords", 96, ("#ffd080", "#9a4a08")),
        "icon_plus": lambda: ui.badge(i, "game", "health-normal", 96, ("#a8f078", "#1a6a1e")),
        "icon_exit": lambda: ui.badge(i, "game", "exit-door", 96, ("#ffa090", "#8a1410")),
        "icon_magnifier": lambda: ui.icon(i, "emoji", "magnifying-glass-tilted-left", 96),
        "icon_box": lambda: ui.icon(i, "emoji", "card-file-box", 96),
        "icon_settings": lambda: ui.badge(i, "game", "cog", 96, ("#d0d8e0", "#3a4a5a")),
        "icon_back": lambda: ui.badge(i, "game", "return-arrow", 96, ("#90d0ff", "#123a78")),
        "icon_help": lambda: ui.badge(i, "game", "help", 96, ("#90d0ff", "#123a78")),
        "icon_close": lambda: ui.badge(i, "game", "cancel", 72, ("#ffa090", "#8a1410")),
        "friend_row_1": lambda: ui.friend_row(0),
        "friend_row_2": lambda: ui.friend_row(1),
        "friend_row_3": lambda: ui.friend_row(2),
        "online_tab_normal": lambda: ui.tab(i, "game", "crossed-swords", ui.BLUE, cards.GOLD),
        "online_tab_ranked": lambda: ui.tab(i, "game", "laurel-crown", ui.BLUE, cards.GOLD),
        "online_tab_leaderboards": lambda: ui.tab(i, "game", "podium", ui.BLUE, cards.GOLD),
        "rank_rookie": lambda: ui.medallion(i, [("emoji", "3rd-place-medal", 0.5, 0.5, 0.6, None)],
                                            ("#e0b080", "#6a3a10"), 160),
        "rank_master": lambda: ui.medallion(i, [("emoji", "2nd-place-medal", 0.5, 0.5, 0.6, None)],
                                            ("#e0e8f0", "#5a6a7a"), 160),
        "rank_god": lambda: ui.medallion(i, [("emoji", "1st-place-medal", 0.5, 0.5, 0.6, None)],
                                         ("#fff0a0", "#b07010"), 160),
        "stage_frame": ui.stage_frame,
        "stage_button_bg": ui.stage_button_background,
        "stage_locked": lambda: ui.icon(i, "emoji", "locked", 96),
        "marker_check": lambda: ui.badge(i, "game", "check-mark", 72, ("#a8f078", "#1a6a1e")),
        "marker_quest": lambda: ui.badge(i, "game", "uncertainty", 72, ("#ffe090", "#9a5a08")),
        "marker_daily": lambda: ui.badge(i, "game", "sun", 72, ("#90d0ff", "#123a78")),
        "speaker_hero": lambda: ui.speaker(i, f"prince-{cards.SKIN}"),
        "speaker_mentor": lambda: ui.speaker(i, f"man-mage-{cards.SKIN}"),
        "speaker_elder": lambda: ui.speaker(i, f"older-person-{cards.SKIN}"),
        "speaker_villain": lambda: ui.speaker(i, "angry-face-with-horns"),
        "puzzle_E_icon": lambda: ui.puzzle_picture(i, 0),
        "puzzle_M_icon": lambda: ui.puzzle_picture(i, 1),
        "puzzle_H_icon": lambda: ui.puzzle_picture(i, 2),
        "puzzle_tab_easy": lambda: ui.tab(i, "emoji", "puzzle-piece", ui.GREEN),
        "puzzle_tab_medium": lambda: ui.tab(i, "emoji", "puzzle-piece", ui.BLUE),
        "puzzle_tab_hard": lambda: ui.tab(i, "emoji", "puzzle-piece", ui.RED),
        "story_tab_easy": lambda: ui.tab(i, "emoji", "shield", ui.GREEN),
        "story_tab_medium": lambda: ui.tab(i, "emoji", "crossed-swords", ui.BLUE),
        "story_tab_hard": lambda: ui.tab(i, "emoji", "skull", ui.RED),
        "quest_tab_daily": lambda: ui.tab(i, "emoji", "sun", ui.AMBER),
        "quest_tab_adventure": lambda: ui.tab(i, "emoji", "world-map", ui.AMBER),
        "quest_tab_other": lambda: ui.tab(i, "emoji", "scroll", ui.AMBER),
        "quest_adventure": lambda: ui.medallion(i, [("emoji", "world-map", 0.5, 0.5, 0.6, None)],
                                                ("#a8e0a0", "#2a6a3a")),
        "quest_daily_bonus": lambda: ui.medallion(i, [("emoji", "sun", 0.5, 0.46, 0.56, None),
                                                      ("emoji", "wrapped-gift", 0.68, 0.68, 0.3, None)],
                                                  ("#ffe8a0", "#c07010")),
        "quest_money": lambda: ui.medallion(i, [("emoji", "money-bag", 0.5, 0.5, 0.6, None)], ("#fff0a0", "#a06a00")),
        "quest_sell": lambda: ui.medallion(i, [("emoji", "balance-scale", 0.5, 0.5, 0.6, None)],
                                           ("#d0e0f0", "#3a5a8a")),
        "quest_shop": lambda: ui.medallion(i, [("emoji", "shopping-bags", 0.5, 0.5, 0.6, None)],
                                           ("#f0b0e0", "#7a2a6a")),
        "quest_stage": lambda: ui.medallion(i, [("emoji", "crossed-swords", 0.5, 0.5, 0.6, None)],
                                            ("#ffb0a0", "#8a2a1a")),
        "quest_upgrade": lambda: ui.medallion(i, [("emoji", "hammer", 0.46, 0.5, 0.56, None),
                                                  ("emoji", "up-arrow", 0.7, 0.34, 0.26, None)],
                                              ("#c0d8ff", "#2a4a8a")),
        "shop_tab_deals": lambda: ui.tab(i, "emoji", "money-bag", ui.VIOLET),
        "shop_tab_monsters": lambda: ui.tab(i, "emoji", "dragon-face", ui.VIOLET),
        "shop_pack_single": lambda: ui.pack(i, None, 1, ("#4a2a8a", "#1a0c3a")),
        "shop_pack_pair": lambda: ui.pack(i, None, 2, ("#2a5a8a", "#0c1e3a")),
        "shop_pack_trio": lambda: ui.pack(i, None, 3, ("#2a7a4a", "#0c3a1e")),
        "shop_pack_quad": lambda: ui.pack(i, "wrapped-gift", 4, ("#8a2a2a", "#3a0c0c")),
        "shop_pack_chest": lambda: ui.pack(i, None, 6, ("#8a6a1a", "#3a2a06")),
        "shop_pack_hoard": lambda: ui.pack(i, "money-bag", 5, ("#6a1a6a", "#2a062a")),
    })
    makers["shop_pack_chest"] = lambda: chest_pack(i)
    for k, rotation in enumerate((0, 180, None)):
        makers[f"sort_arrow_{k}"] = (lambda r=rotation: sort_arrow(r))
    credit_icons = {"graphics": "artist-palette", "sounds": "speaker-high-volume", "music": "musical-notes",
                    "engine": "gear", "server": "globe-with-meridians", "developer": "technologist"}
    for kind, emoji in credit_icons.items():
        makers[f"credit_{kind}"] = (lambda em=emoji: ui.medallion(i, [("emoji", em, 0.5, 0.5, 0.6, None)],
                                                                  ("#f0e0c0", "#8a6a3a"), 128))
    menu_icons = {"story": "world-map", "bag": "backpack", "shop": "shopping-bags", "dictionary": "open-book",
                  "quests": "scroll", "online": "globe-with-meridians", "puzzles": "puzzle-piece"}
    for section, emoji in menu_icons.items():
        makers[f"menu_{section}"] = (lambda em=emoji: ui.medallion(i, [("emoji", em, 0.5, 0.5, 0.62, None)],
                                                                   ("#f8ecc8", "#a07a40"), 192))
    for group in stage_groups:
        name = group["background"].removeprefix("card_bg_")
        makers[f"fight_background_{name}"] = (lambda n=name: fight.backdrop(n))
        makers[f"story_map_{name}"] = (lambda gr=group, n=name: ui.story_map(n, gr["stages"], gr["mapX"],
                                                                            gr["mapWidth"]))
    return makers


def sort_arrow(rotation):
    """Sort column pictures: 0 ascending, 1 descending, 2 unsorted (both ways)."""
    px = 96
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, px, px)
    c = cairo.Context(out)
    if rotation is None:
        cards.draw_arrow(c, px * 0.3, px * 0.42, 0, px * 0.48)
        cards.draw_arrow(c, px * 0.7, px * 0.58, 3.14159265, px * 0.48)
    else:
        cards.draw_arrow(c, px / 2, px / 2, rotation * 3.14159265 / 180, px * 0.75)
    return ui.with_shadow(out, 3, (1, 3))


def chest_pack(icons):
    surf = ui.pack(icons, None, 6, ("#8a6a1a", "#3a2a06"))
    c = cairo.Context(surf)
    chest = ui.icon(icons, "game", "open-treasure-chest", 170, gradient=[(0, "#e0a060"), (1, "#6a3410")])
    ui.paste(c, chest, 43, 96)
    return surf


def contact_sheet(pictures, path, cell=200, columns=10, background=(0.16, 0.16, 0.19)):
    names = sorted(pictures)
    rows = (len(names) + columns - 1) // columns
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, columns * cell, rows * (cell + 18))
    c = cairo.Context(sheet)
    c.set_source_rgb(*background)
    c.paint()
    c.select_font_face("DejaVu Sans")
    c.set_font_size(11)
    for k, name in enumerate(names):
        surf = pictures[name]
        x, y = (k % columns) * cell, (k // columns) * (cell + 18)
        scale = min((cell - 8) / surf.get_width(), (cell - 8) / surf.get_height(), 1.0)
        c.save()
        c.translate(x + (cell - surf.get_width() * scale) / 2, y + (cell - surf.get_height() * scale) / 2)
        c.scale(scale, scale)
        c.set_source_surface(surf, 0, 0)
        c.get_source().set_filter(cairo.FILTER_GOOD)
        c.paint()
        c.restore()
        c.set_source_rgb(0.85, 0.85, 0.85)
        c.move_to(x + 4, y + cell + 12)
        c.show_text(name)
    sheet.write_to_png(path)


def card_sheet(pictures, path):
    """Every card as the card view stacks it: owner background, picture, frame and two arrows."""
    numbers = sorted(int(n.removeprefix("card_")) for n in pictures if n.removeprefix("card_").isdigit())
    columns, cell = 12, 132
    rows = (len(numbers) + columns - 1) // columns
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, columns * cell, rows * cell)
    c = cairo.Context(sheet)
    c.set_source_rgb(0.16, 0.16, 0.19)
    c.paint()
    owners = ["card_bg_blue", "card_bg_red", "card_bg_violet"]
    for k, number in enumerate(numbers):
        c.save()
        c.translate((k % columns) * cell + 2, (k // columns) * cell + 2)
        c.scale(0.5, 0.5)
        layers = [owners[k % 3], f"card_{number}"]
        if number:
            layers += ["card_frame", "card_arrow_n", "card_arrow_se"]
        for layer in layers:
            c.set_source_surface(pictures[layer], 0, 0)
            c.get_source().set_filter(cairo.FILTER_GOOD)
            c.paint()
        c.restore()
    sheet.write_to_png(path)


def main():
    content, npm_dir, sheets = sys.argv[1:4]
    prefixes = sys.argv[4:]
    icons = Icons(npm_dir)
    out_dir = os.path.join(content, "pictures")
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(sheets, exist_ok=True)
    makers = picture_makers(icons, content)
    pictures = {}
    for name, maker in sorted(makers.items()):
        if prefixes and not any(name.startswith(p) for p in prefixes):
            continue
        surf = maker()
        pictures[name] = surf
        surf.write_to_png(os.path.join(out_dir, name + ".png"))
    paths = [os.path.join(out_dir, n + ".png") for n in pictures]
    for k in range(0, len(paths), 40):
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all"] + paths[k:k + 40], check=True)
    small = {n: s for n, s in pictures.items() if not n.startswith("card_") or not n[5:].isdigit()}
    if small:
        contact_sheet(small, os.path.join(sheets, "interface.png"))
    if all(f"card_{k}" in pictures for k in range(len(cards.CARDS))):
        card_sheet(pictures, os.path.join(sheets, "cards.png"))
    with open(os.path.join(sheets, "icons-used.txt"), "w", encoding="utf-8") as f:
        for kind, name in sorted(icons.used):
            f.write(f"{kind} {name}\n")
    print(f"{len(pictures)} pictures written to {out_dir}; contact sheets in {sheets}")


if __name__ == "__main__":
    main()
