#!/usr/bin/env python3
"""Writes content/stages.json and the stage and stage-group names of the two text files from the story design.

Each stage group is a short path across its part of the map: a first stage opened by the previous group's last
stage, a fork or two, and a closing stage with the group's strongest cards. The six enemy cards of a stage come
from its own group, taken from a window that slides from the weakest cards to the strongest along the path.
Run after make_cards.py (it reads content/cards.json): python3 tools/content/make_stages.py [--check|--report]
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_cards  # noqa: E402  (the rarity formula and the text file layout)

ROOT = make_cards.ROOT
CONTENT = make_cards.CONTENT

# Group number: (English name, German name, stages). A stage: (English name, German name, unlock) where unlock
# is "" (the group's entry), "a:2,3" (every listed stage of the group won) or "o:2,3" (one of them won).
GROUPS = {
    1: ("Farm", "Bauernhof", [
        ("The Old Farmstead", "Der alte Hof", ""),
        ("Cornfield", "Das Kornfeld", "a:1"),
        ("The Mill Pond", "Der Mühlteich", "a:1"),
        ("Cattle Market", "Der Viehmarkt", "o:2,3"),
        ("The Village Square", "Der Dorfplatz", "a:4"),
    ]),
    2: ("Beasts", "Wilde Tiere", [
        ("Forest Edge", "Waldrand", ""),
        ("Wolf Tracks", "Wolfsfährte", "a:1"),
        ("Bear Cave", "Bärenhöhle", "a:2"),
        ("Owl Hollow", "Eulengrund", "a:2"),
        ("Hunter's Clearing", "Jägerlichtung", "o:3,4"),
        ("Den of the Beastmaster", "Hort der Tierbändigerin", "a:5"),
    ]),
    3: ("Swamp", "Sumpf", [
        ("Misty Reeds", "Nebliges Schilf", ""),
        ("Toad Pools", "Krötentümpel", "a:1"),
        ("Sunken Path", "Versunkener Pfad", "a:1"),
        ("The Witch's Hut", "Die Hexenhütte", "a:2,3"),
        ("Crocodile Creek", "Krokodilbach", "a:4"),
        ("Throne of Mud", "Thron aus Schlamm", "a:5"),
    ]),
    4: ("Orc Lands", "Orkland", [
        ("Goblin Outpost", "Goblinposten", ""),
        ("The Palisade", "Die Palisade", "a:1"),
        ("War Drums", "Kriegstrommeln", "a:2"),
        ("Warg Kennels", "Wargzwinger", "a:2"),
        ("Shaman's Circle", "Schamanenkreis", "o:3,4"),
        ("The Warlord's Camp", "Das Lager des Kriegsherrn", "a:3,5"),
    ]),
    5: ("Ghosts", "Geister", [
        ("Abandoned Manor", "Verlassenes Herrenhaus", ""),
        ("Creaking Stairs", "Knarrende Treppe", "a:1"),
        ("Hall of Mirrors", "Spiegelsaal", "a:1"),
        ("Gallery of Tears", "Galerie der Tränen", "a:2,3"),
        ("Haunted Harbour", "Spukhafen", "a:4"),
        ("Lantern Bridge", "Laternenbrücke", "a:4"),
        ("Court of the Ghost King", "Hof des Geisterkönigs", "o:5,6"),
    ]),
    6: ("Graveyard", "Friedhof", [
        ("Cemetery Gate", "Friedhofstor", ""),
        ("Open Graves", "Offene Gräber", "a:1"),
        ("The Bone Yard", "Der Knochenacker", "a:2"),
        ("The Crypt", "Die Gruft", "a:2"),
        ("The Vampire's Chapel", "Die Kapelle des Vampirs", "o:3,4"),
        ("Tomb of the Death Knight", "Grab des Todesritters", "a:5"),
    ]),
    7: ("Mountains", "Gebirge", [
        ("Mountain Pass", "Bergpass", ""),
        ("Dwarven Mine", "Zwergenmine", "a:1"),
        ("Harpy Cliffs", "Harpyienklippen", "a:1"),
        ("Frozen Peak", "Eisgipfel", "o:2,3"),
        ("Crystal Caves", "Kristallhöhlen", "a:4"),
        ("The Titan's Summit", "Der Gipfel des Titanen", "a:5"),
    ]),
    8: ("Dragon Lands", "Drachenland", [
        ("Kobold Warren", "Koboldbau", ""),
        ("Ash Fields", "Aschefelder", "a:1"),
        ("Dragon Nest", "Drachennest", "a:1"),
        ("Temple of Scales", "Tempel der Schuppen", "a:2,3"),
        ("Frost Gorge", "Frostschlucht", "a:4"),
        ("Fire Mountain", "Feuerberg", "a:4"),
        ("Lair of the Elder Dragon", "Hort des Urdrachen", "a:5,6"),
    ]),
    9: ("Demon Realm", "Dämonenreich", [
        ("Gates of Brimstone", "Schwefeltore", ""),
        ("The Cult's Sanctum", "Das Heiligtum des Kults", "a:1"),
        ("River of Souls", "Fluss der Seelen", "a:1"),
        ("Chaos Citadel", "Chaoszitadelle", "o:2,3"),
        ("Throne of the Demon Lord", "Thron des Dämonenfürsten", "a:4"),
    ]),
}

# Hand-made enemy hands for stages that tell something of their own; used at every difficulty.
CUSTOM_ENEMY_CARDS = {
    "1_1": ["1_1", "2_1", "4_1", "6_1", "7_1", "2_1"],  # first match: weaker than the new player's deck
    "1_2": ["3_1", "4_1", "8_1", "5_1", "1_2A", "6_1"],
    "4_3": ["48_3A1", "48_3B1", "42_3A1", "42_2B", "49_2A", "44_3B1"],  # the orc drum line
    "6_3": ["67_3A1", "67_3B1", "72_3A2", "73_2B", "74_2B", "67_4A"],  # skeletons rising from the bone yard
}

# Levels of the six cards per difficulty, as the game builds the enemy hand from the six numbers.
LEVELS = {
    "EASY": ["_1", "_1", "_2A", "_2B", "_2B", "_2A"],
    "MEDIUM": ["_3A1", "_2A", "_3A2", "_2B", "_3B2", "_3B1"],
    "HARD": ["_4A", "_4A", "_4B", "_4A", "_4B", "_4B"],
}

MAP_HEIGHT = 1080
GROUP_GAP = 160
DEPTH_STEP = 300


def card_rarity(cards, card_id):
    number, level = card_id.split("_", 1)
    return make_cards.rarity(cards[int(number)]["values"][make_cards.LEVELS.index("_" + level)])


def deck_rarity(cards, stage, difficulty):
    if len(stage["customEnemyCards"]) == 6:
        ids = stage["customEnemyCards"]
    else:
        ids = ["%d%s" % (n, lvl) for n, lvl in zip(stage["enemyCardIds"], LEVELS[difficulty])]
    return sum(card_rarity(cards, i) for i in ids)


def strength(card):
    return (card["rarityClass"], sum(make_cards.rarity(v) for v in card["values"]), card["number"])


def enemy_numbers(group_cards, index, count):
    ranked = sorted(group_cards, key=strength)
    if index == count - 1:
        window = ranked[-6:]
    else:
        start = round(index * (len(ranked) - 6) / (count - 1))
        window = ranked[start:start + 6]
    w = [c["number"] for c in window]
    # The two strongest play at their first level on EASY; the four others at their second.
    return [w[5], w[4], w[0], w[1], w[2], w[3]]


def parse_unlock(text, group, entry_ids):
    if not text:
        return list(entry_ids), []
    kind, stages = text.split(":")
    ids = ["%d_%s_EASY" % (group, s) for s in stages.split(",")]
    return (ids, []) if kind == "a" else ([], ids)


def build(cards):
    groups = []
    x = 0
    previous_last = []
    place = 0  # the stage's place along the whole map, which sets its money
    for number in sorted(GROUPS):
        en, de, stage_designs = GROUPS[number]
        group_cards = [c for c in cards[1:] if c["stageGroup"] == "SG_%d" % number]
        depth = {}
        stages = []
        for index, (s_en, s_de, unlock) in enumerate(stage_designs):
            stage_id = "%d_%d" % (number, index + 1)
            and_list, or_list = parse_unlock(unlock, number, previous_last)
            inner = [int(i.split("_")[1]) for i in and_list + or_list if i.startswith("%d_" % number)]
            depth[index + 1] = 1 + max((depth[i] for i in inner), default=0)
            numbers = enemy_numbers(group_cards, index, len(stage_designs))
            stage = {
                "stageId": stage_id, "stageNameJson": "S_" + stage_id,
                "stageMoney": 20 + 2 * place,
                "minRarityEasy": 0, "minRarityMedium": 0, "minRarityHard": 0,
                "enemyCardIds": numbers, "customEnemyCards": CUSTOM_ENEMY_CARDS.get(stage_id, []),
                "stagesToUnlockAnd": and_list, "stagesToUnlockOr": or_list,
                "stageSprite": "card_%d" % max(numbers, key=lambda n: strength(cards[n])),
                "names": (s_en, s_de),
            }
            if stage["customEnemyCards"]:
                stage["stageSprite"] = "card_%s" % stage["customEnemyCards"][-1].split("_")[0]
            for difficulty in ("EASY", "MEDIUM", "HARD"):
                # The deck rarity we advise: a little below the enemy's, since the rarity bonus pays the rest.
                stage["minRarity" + difficulty.capitalize()] = deck_rarity(cards, stage, difficulty) * 9 // 50 * 5
            stages.append(stage)
            place += 1
        # Layout: columns by path depth, stages of one column spread vertically around the middle.
        columns = {}
        for i in range(1, len(stages) + 1):
            columns.setdefault(depth[i], []).append(i)
        for d, members in columns.items():
            for row, i in enumerate(members):
                offset = (row - (len(members) - 1) / 2) * 320
                wave = 60 if d % 2 else -60
                stages[i - 1]["mapPosition"] = {"x": x + DEPTH_STEP * d, "y": int(MAP_HEIGHT / 2 + offset + wave)}
        width = DEPTH_STEP * (max(columns) + 1)
        groups.append({"number": number, "stageGroupJson": "SG_%d" % number, "names": (en, de),
                       "background": make_cards.GROUPS[number - 1][1], "mapX": x, "mapWidth": width,
                       "stages": stages})
        x += width + GROUP_GAP
        previous_last = ["%s_EASY" % stages[-1]["stageId"]]
    return groups


def dump(groups):
    out = ['{ "stageGroups": [']
    for gi, g in enumerate(groups):
        head = {k: v for k, v in g.items() if k not in ("stages", "names")}
        out.append("  " + json.dumps(head, ensure_ascii=False)[:-1] + ', "stages": [')
        for si, s in enumerate(g["stages"]):
            body = {k: v for k, v in s.items() if k != "names"}
            out.append("    " + json.dumps(body, ensure_ascii=False) + ("," if si + 1 < len(g["stages"]) else ""))
        out.append("  ] }" + ("," if gi + 1 < len(groups) else ""))
    out.append("] }\n")
    return "\n".join(out)


def update_names(groups):
    for lang, col in (("en", 0), ("de", 1)):
        path = os.path.join(CONTENT, "localizedText_%s.json" % lang)
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        data["stageGroups"] = [{"key": g["stageGroupJson"], "value": g["names"][col]} for g in groups]
        data["stages"] = [{"key": s["stageNameJson"], "value": s["names"][col]} for g in groups for s in g["stages"]]
        with open(path, "w", encoding="utf-8") as f:
            f.write(make_cards.dump_texts(data))


def main():
    with open(os.path.join(CONTENT, "cards.json"), encoding="utf-8") as f:
        cards = json.load(f)["cards"]
    groups = build(cards)
    text = dump(groups)
    path = os.path.join(CONTENT, "stages.json")
    if "--report" in sys.argv:
        for g in groups:
            for s in g["stages"]:
                print("%-5s %-28s money %3d  E %3d  M %3d  H %3d  and %-24s or %s" % (
                    s["stageId"], s["names"][0], s["stageMoney"], deck_rarity(cards, s, "EASY"),
                    deck_rarity(cards, s, "MEDIUM"), deck_rarity(cards, s, "HARD"),
                    ",".join(s["stagesToUnlockAnd"]), ",".join(s["stagesToUnlockOr"])))
        return 0
    if "--check" in sys.argv:
        with open(path, encoding="utf-8") as f:
            same = f.read() == text
        print("stages.json is up to date" if same else "stages.json differs from the design; rerun make_stages.py")
        return 0 if same else 1
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    update_names(groups)
    return 0


if __name__ == "__main__":
    sys.exit(main())
