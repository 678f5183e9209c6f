#!/usr/bin/env python3
"""Writes content/cards.json and the cardNames sections of the two text files from the card design below.

Every card is designed by hand: its name in both languages, its stage group, rarity class, attack type, the
arrows of its first level and its temper (what the upgrades favour). The stats of each level are then filled in
deterministically towards the rarity the class and level aim at, so a rerun always writes the same files.
Run from anywhere: python3 tools/content/make_cards.py [--check]
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

DIRS = ["N", "NE", "E", "SE", "S", "SW", "W", "NW"]
S = [0, 1, 2, 3, 5, 7, 9, 12, 15, 18]
TYPE_COST = {"P": 1, "M": 2, "X": 6, "": 0}
LEVELS = ["_1", "_2A", "_3A1", "_3A2", "_4A", "_2B", "_3B1", "_3B2", "_4B"]

GROUPS = [
    ("SG_1", "card_bg_farm"), ("SG_2", "card_bg_beasts"), ("SG_3", "card_bg_swamp"),
    ("SG_4", "card_bg_orcs"), ("SG_5", "card_bg_ghosts"), ("SG_6", "card_bg_graveyard"),
    ("SG_7", "card_bg_mountain"), ("SG_8", "card_bg_dragon"), ("SG_9", "card_bg_demon"),
]

# Temper: what a card's upgrades favour.
#   a attacker (attack power), d guard (physical defence), m warder (magical defence), r reach (arrows),
#   b balanced. "x" after the temper: the card's A branch ends in an extra-type attack at level 4;
#   "X" the card attacks with the extra type from level 1.
# number: (group index, class, type, first-level arrows, temper, English name, German name)
CARDS = {
    # SG_1 farm: the starter cards, mostly common
    1: (0, 0, "P", "NE", "a", "Farmhand", "Knecht"),
    2: (0, 0, "P", "E W", "d", "Scarecrow", "Vogelscheuche"),
    3: (0, 0, "P", "S W", "a", "Shepherd Dog", "Hütehund"),
    4: (0, 0, "P", "N S", "a", "Angry Rooster", "Zorniger Hahn"),
    5: (0, 0, "P", "NE E", "b", "Pitchfork Farmer", "Bauer mit Heugabel"),
    6: (0, 0, "P", "SE SW", "d", "Milkmaid", "Magd"),
    7: (0, 0, "P", "W SW", "r", "Field Mouse", "Feldmaus"),
    8: (0, 0, "P", "N NW", "a", "Billy Goat", "Ziegenbock"),
    9: (0, 1, "P", "S SE SW", "d", "Plough Horse", "Ackergaul"),
    10: (0, 1, "M", "NE NW", "m", "Beekeeper", "Imker"),
    11: (0, 1, "P", "E S", "d", "Miller", "Müller"),
    12: (0, 1, "P", "N NE NW", "a", "Prize Bull", "Zuchtbulle"),
    13: (0, 2, "M", "E SE W", "m", "Herb Witch", "Kräuterhexe"),
    14: (0, 2, "M", "N S W", "b", "Village Elder", "Dorfältester"),
    # SG_2 beasts
    15: (1, 0, "P", "N E", "a", "Grey Wolf", "Grauwolf"),
    16: (1, 0, "P", "N NE", "a", "Wild Boar", "Wildschwein"),
    17: (1, 0, "P", "NE SW", "r", "Forest Fox", "Waldfuchs"),
    18: (1, 0, "P", "E SE", "d", "Badger", "Dachs"),
    19: (1, 0, "P", "N W", "b", "Stag", "Hirsch"),
    20: (1, 0, "P", "NW SE", "a", "Lynx", "Luchs"),
    21: (1, 1, "P", "N E S", "d", "Brown Bear", "Braunbär"),
    22: (1, 1, "M", "N NE NW", "m", "Eagle Owl", "Uhu"),
    23: (1, 1, "P", "NE SE SW", "r", "Bat Swarm", "Fledermausschwarm"),
    24: (1, 1, "P", "N E W", "a", "Pack Leader", "Leitwolf"),
    25: (1, 2, "P", "NE E NW", "a", "Sabre-Toothed Cat", "Säbelzahnkatze"),
    26: (1, 2, "P", "N S E W", "d", "Great Elk", "Riesenelch"),
    27: (1, 3, "M", "N SE SW", "b", "Beastmaster", "Tierbändigerin"),
    # SG_3 swamp
    28: (2, 0, "P", "N S", "r", "Bog Frog", "Moorfrosch"),
    29: (2, 0, "P", "SE SW", "a", "Leech", "Blutegel"),
    30: (2, 0, "P", "NE NW", "a", "Marsh Adder", "Sumpfnatter"),
    31: (2, 0, "M", "E W", "m", "Will-o'-the-Wisp", "Irrlicht"),
    32: (2, 0, "P", "N NW", "d", "Swamp Troll", "Sumpftroll"),
    33: (2, 0, "P", "S W", "d", "Mud Golem", "Schlammgolem"),
    34: (2, 1, "P", "N NE E", "a", "Crocodile", "Krokodil"),
    35: (2, 1, "M", "NE SE W", "m", "Reed Witch", "Schilfhexe"),
    36: (2, 1, "P", "S SE SW", "d", "Giant Toad", "Riesenkröte"),
    37: (2, 1, "P", "NE SE SW NW", "r", "Mosquito Swarm", "Mückenschwarm"),
    38: (2, 2, "M", "N S E", "m", "Bog Mummy", "Moorleiche"),
    39: (2, 2, "P", "N NE NW", "ax", "Hydra", "Hydra"),
    40: (2, 3, "M", "N E W", "b", "Swamp Queen", "Sumpfkönigin"),
    # SG_4 orcs
    41: (3, 0, "P", "N NE", "r", "Goblin Scout", "Goblinspäher"),
    42: (3, 0, "P", "N E", "a", "Orc Grunt", "Orkkrieger"),
    43: (3, 0, "P", "NE NW", "a", "Orc Archer", "Orkbogenschütze"),
    44: (3, 0, "P", "E SE", "d", "Shield Bearer", "Schildträger"),
    45: (3, 0, "P", "W SW", "b", "Goblin Sapper", "Goblinsprengmeister"),
    46: (3, 1, "P", "N E W", "a", "Warg Rider", "Wargreiter"),
    47: (3, 1, "M", "N S SE", "m", "Orc Shaman", "Orkschamane"),
    48: (3, 1, "P", "N S", "d", "Orc Drummer", "Orktrommler"),
    49: (3, 1, "P", "NE E SE", "a", "Orc Berserker", "Orkberserker"),
    50: (3, 2, "P", "N S E W", "d", "Troll Brute", "Trollschläger"),
    51: (3, 2, "P", "N NE NW", "a", "War Boar", "Kriegseber"),
    52: (3, 2, "P", "N E S W", "b", "Orc Warlord", "Orkkriegsherr"),
    53: (3, 3, "P", "N NE E NW", "ax", "Ogre Chieftain", "Ogerhäuptling"),
    # SG_5 ghosts
    54: (4, 0, "M", "N S", "m", "Ghost Light", "Geisterlicht"),
    55: (4, 0, "M", "E W", "r", "Poltergeist", "Poltergeist"),
    56: (4, 0, "M", "SE SW", "m", "Weeping Lady", "Weinende Frau"),
    57: (4, 0, "M", "N NW", "a", "Shadow", "Schatten"),
    58: (4, 1, "P", "N E S", "d", "Haunted Armour", "Spukrüstung"),
    59: (4, 1, "M", "NE E SE", "a", "Banshee", "Todesfee"),
    60: (4, 1, "M", "N S W", "m", "Mirror Spirit", "Spiegelgeist"),
    61: (4, 1, "P", "NE SW NW", "a", "Spectral Hound", "Geisterhund"),
    62: (4, 2, "P", "N E W", "b", "Phantom Knight", "Phantomritter"),
    63: (4, 2, "M", "N SE SW", "m", "Lantern Keeper", "Laternenwächter"),
    64: (4, 2, "M", "NE SE SW NW", "r", "Wraith", "Schemen"),
    65: (4, 3, "P", "N E S W", "b", "Ghost Ship Captain", "Geisterkapitän"),
    66: (4, 4, "M", "N NE NW S", "mx", "Ghost King", "Geisterkönig"),
    # SG_6 graveyard
    67: (5, 0, "P", "N S", "a", "Skeleton", "Skelett"),
    68: (5, 0, "P", "E SE", "d", "Zombie", "Zombie"),
    69: (5, 0, "P", "NE SW", "b", "Gravedigger", "Totengräber"),
    70: (5, 0, "P", "W NW", "a", "Crypt Rat", "Gruftratte"),
    71: (5, 1, "P", "N NE NW", "a", "Ghoul", "Ghul"),
    72: (5, 1, "P", "NE E NW", "r", "Skeleton Archer", "Skelettbogenschütze"),
    73: (5, 1, "P", "S SE SW", "a", "Vampire Bat", "Vampirfledermaus"),
    74: (5, 2, "P", "N E S W", "d", "Bone Golem", "Knochengolem"),
    75: (5, 2, "M", "N SE SW", "m", "Necromancer", "Totenbeschwörer"),
    76: (5, 2, "P", "N S E", "d", "Crypt Guardian", "Gruftwächter"),
    77: (5, 3, "M", "NE E SW NW", "a", "Vampire", "Vampir"),
    78: (5, 3, "M", "N E S W", "mx", "Lich", "Lich"),
    79: (5, 4, "P", "N NE E NW", "ax", "Death Knight", "Todesritter"),
    # SG_7 mountain
    80: (6, 0, "P", "N NE", "r", "Ibex", "Steinbock"),
    81: (6, 0, "P", "S SW", "d", "Dwarf Miner", "Zwergenbergmann"),
    82: (6, 0, "P", "N W", "a", "Rock Troll", "Felstroll"),
    83: (6, 1, "P", "N E S", "d", "Dwarf Smith", "Zwergenschmied"),
    84: (6, 1, "P", "NE SE NW", "r", "Harpy", "Harpyie"),
    85: (6, 1, "P", "N S W", "a", "Yeti", "Yeti"),
    86: (6, 2, "P", "N NE NW", "a", "Griffin", "Greif"),
    87: (6, 2, "P", "N E S W", "d", "Stone Giant", "Steinriese"),
    88: (6, 2, "M", "N SE SW", "m", "Avalanche Spirit", "Lawinengeist"),
    89: (6, 2, "M", "NE SE SW NW", "m", "Crystal Golem", "Kristallgolem"),
    90: (6, 3, "M", "N S", "a", "Thunderbird", "Donnervogel"),
    91: (6, 3, "P", "N NE E NW", "b", "Dwarf King", "Zwergenkönig"),
    92: (6, 4, "P", "N E S W", "dx", "Mountain Titan", "Bergtitan"),
    # SG_8 dragon
    93: (7, 0, "P", "N NE", "a", "Kobold", "Kobold"),
    94: (7, 0, "M", "S", "m", "Dragon Egg", "Drachenei"),
    95: (7, 1, "M", "NE E NW", "m", "Fire Salamander", "Feuersalamander"),
    96: (7, 1, "P", "N S SE", "a", "Wyvern", "Lindwurm"),
    97: (7, 2, "M", "N E W", "m", "Dragon Priest", "Drachenpriesterin"),
    98: (7, 2, "P", "N E S W", "d", "Hoard Guardian", "Hortwächter"),
    99: (7, 2, "P", "N NE NW", "a", "Dragon Knight", "Drachenritter"),
    100: (7, 3, "P", "N NE NW S", "a", "Young Drake", "Jungdrache"),
    101: (7, 3, "M", "N NE E NW", "m", "Frost Dragon", "Frostdrache"),
    102: (7, 3, "M", "NE E SE S", "ax", "Fire Dragon", "Feuerdrache"),
    103: (7, 4, "M", "N E SW NW", "rx", "Storm Dragon", "Sturmdrache"),
    104: (7, 4, "P", "N E S W", "dx", "Dragon Mother", "Drachenmutter"),
    105: (7, 4, "X", "N NE", "aX", "Elder Dragon", "Urdrache"),
    # SG_9 demon
    106: (8, 0, "M", "NE NW", "a", "Imp", "Teufelchen"),
    107: (8, 0, "P", "N E", "a", "Hellhound", "Höllenhund"),
    108: (8, 1, "M", "N S SW", "m", "Cultist", "Kultist"),
    109: (8, 1, "M", "NE E SE", "r", "Succubus", "Sukkubus"),
    110: (8, 2, "P", "N NE NW", "a", "Brimstone Fiend", "Schwefelteufel"),
    111: (8, 2, "P", "N E S W", "d", "Gargoyle", "Wasserspeier"),
    112: (8, 2, "M", "NE SE SW NW", "m", "Soul Eater", "Seelenfresser"),
    113: (8, 3, "P", "N NE E NW", "a", "Chaos Knight", "Chaosritter"),
    114: (8, 3, "P", "N E S W", "d", "Pit Fiend", "Grubenteufel"),
    115: (8, 3, "M", "N SE SW NW", "mx", "Demon Sorcerer", "Dämonenhexer"),
    116: (8, 3, "M", "NE E SE SW", "r", "Nightmare Steed", "Nachtmahr"),
    117: (8, 4, "P", "N NE E W NW", "ax", "Archdemon", "Erzdämon"),
    118: (8, 4, "M", "N E S W", "bx", "Fallen Angel", "Gefallener Engel"),
    119: (8, 4, "X", "N S", "aX", "Demon Lord", "Dämonenfürst"),
}

# First levels the new-player deck, the help screens and the fight tutorial are tuned to: (attack, physical
# defence, magical defence). In the tutorial's scripted match the enemy's farmhand (1_2A, arrows N and NE) takes
# the shepherd dog (arrows S and W) in a battle, the scarecrow (E and W) takes the farmhand without one and holds
# against the enemy's scarecrow (attack 1 against defence 1), and the pitchfork farmer (NE and E, attack 2) beats
# that scarecrow.
FIXED_FIRST_LEVEL = {1: (2, 1, 0), 2: (1, 1, 0), 3: (2, 0, 0), 5: (2, 1, 0)}
# Arrows a card's second level gains before the rest of its growth: the farmhand turns north in the tutorial.
FIXED_SECOND_LEVEL_ARROWS = {(1, "A"): ["N"]}

# Rarity of the first level per class; each level adds to it (LEVEL_STEP); later stage groups add GROUP_DRIFT.
CLASS_BASE = [9, 11, 13, 15, 17]
LEVEL_STEP = {"_1": 0, "_2A": 6, "_3A1": 12, "_3A2": 12, "_4A": 19, "_2B": 6, "_3B1": 12, "_3B2": 12, "_4B": 19}
GROUP_DRIFT = [0, 0, 1, 1, 1, 2, 2, 2, 2]
MAX_ARROWS = {0: 5, 1: 5, 2: 6, 3: 6, 4: 7}

# How strongly a level's upgrade favours (attack, physical defence, magical defence, arrow).
TEMPER = {"a": (4, 1, 1, 1), "d": (1, 4, 2, 1), "m": (1, 2, 4, 1), "r": (2, 1, 1, 3), "b": (2, 2, 2, 1)}
# The A branch leans to attack, the B branch to defence and arrows and never adds attack power.
EXTRA_MIN_ATTACK = 5  # an extra-type attack is rare, so it is strong when it comes
# The two level-3 cards of a branch differ: the first deepens the branch, the second widens the card's reach.
SIDE = {"_3A1": (3, 1, 1, 0), "_3A2": (0, 0, 0, 3), "_3B1": (0, 3, 3, 0), "_3B2": (0, 0, 0, 3)}


def rarity(block):
    return 3 * len(block["directions"]) + TYPE_COST[block["attackType"]] + S[block["attackPower"]] + \
        S[block["phyDef"]] + S[block["magDef"]]


class Lcg:
    """A tiny fixed generator so the design does not depend on Python's random module version."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % bound


def next_arrow(dirs, rng):
    """A new arrow beside the existing ones (arrows grow into fans), chosen deterministically."""
    present = {DIRS.index(d) for d in dirs}
    free = [i for i in range(8) if i not in present]
    beside = [i for i in free if (i + 1) % 8 in present or (i - 1) % 8 in present] or free
    return DIRS[beside[rng.next(len(beside))]]


def grow(block, target, weights, max_arrows, rng):
    """Adds stat points and arrows by the weights until the block reaches the target rarity (at least one)."""
    block = {k: (list(v) if isinstance(v, list) else v) for k, v in block.items()}
    start = rarity(block)
    while rarity(block) < target or rarity(block) == start:
        options = []
        for field, w in zip(("attackPower", "phyDef", "magDef"), weights[:3]):
            # Keep a card's stats apart from the cap until late: high points cost more rarity.
            if block[field] < 9 and w > 0:
                options += [field] * w
        if len(block["directions"]) < max_arrows and weights[3] > 0:
            options += ["arrow"] * weights[3]
        if not options:
            options = [f for f in ("attackPower", "phyDef", "magDef") if block[f] < 9] or ["arrow"]
        pick = options[rng.next(len(options))]
        if pick == "arrow":
            block["directions"].append(next_arrow(block["directions"], rng))
        else:
            block[pick] += 1
    return block


def merge(a, b):
    merged = {
        "attackType": a["attackType"] if TYPE_COST[a["attackType"]] >= TYPE_COST[b["attackType"]] else b["attackType"],
        "attackPower": max(a["attackPower"], b["attackPower"]),
        "phyDef": max(a["phyDef"], b["phyDef"]),
        "magDef": max(a["magDef"], b["magDef"]),
        "directions": list(a["directions"]),
    }
    for d in b["directions"]:
        if d not in merged["directions"]:
            merged["directions"].append(d)
    return merged


def add(*tuples):
    return tuple(sum(t) for t in zip(*tuples))


def first_level(number, design):
    group, cls, atype, arrows, temper, _, _ = design
    block = {"attackType": atype, "attackPower": 0, "phyDef": 0, "magDef": 0, "directions": arrows.split()}
    if number in FIXED_FIRST_LEVEL:
        block["attackPower"], block["phyDef"], block["magDef"] = FIXED_FIRST_LEVEL[number]
        return block
    # Every fighting card starts with some attack power; an extra-type attacker with a strong one.
    block["attackPower"] = EXTRA_MIN_ATTACK if atype == "X" else 1
    target = CLASS_BASE[cls] + GROUP_DRIFT[group] + (number % 3) - 1
    return grow(block, target, TEMPER[temper[0]][:3] + (0,), 0, Lcg(number * 10))


def design_card(number, design):
    group, cls, _, _, temper, _, _ = design
    base = first_level(number, design)
    base_rarity = rarity(base)
    max_arrows = MAX_ARROWS[cls]
    blocks = {"_1": base}
    t = TEMPER[temper[0]]
    branch_weights = {"A": (t[0] + 4, t[1] // 2, t[2] // 2, t[3]), "B": (0, t[1] + 3, t[2] + 3, t[3] + 3)}
    for branch in ("A", "B"):
        weights = branch_weights[branch]
        rng = Lcg(number * 10 + (1 if branch == "A" else 5))
        start = dict(base, directions=base["directions"] + FIXED_SECOND_LEVEL_ARROWS.get((number, branch), []))
        two = grow(start, base_rarity + LEVEL_STEP["_2" + branch], weights, max_arrows, rng)
        blocks["_2" + branch] = two
        threes = []
        for side in ("1", "2"):
            name = "_3" + branch + side
            bonus = 1 if side == "2" and number % 2 else 0
            side_weights = add(weights, SIDE[name])
            if branch == "B":
                side_weights = (0,) + side_weights[1:]
            threes.append(grow(two, base_rarity + LEVEL_STEP[name] + bonus, side_weights, max_arrows, rng))
            blocks[name] = threes[-1]
        four = merge(*threes)
        if branch == "A" and "x" in temper:
            four["attackType"] = "X"
            four["attackPower"] = max(four["attackPower"], EXTRA_MIN_ATTACK)
        blocks["_4" + branch] = grow(four, max(rarity(four) + 1, base_rarity + LEVEL_STEP["_4" + branch]),
                                     weights, max_arrows, rng)
    values = []
    for level in LEVELS:
        b = blocks[level]
        values.append({"attackType": b["attackType"], "attackPower": b["attackPower"], "phyDef": b["phyDef"],
                       "magDef": b["magDef"], "directions": sorted(b["directions"], key=DIRS.index)})
    return values


def build():
    cards = [{"number": 0, "nameKey": "card_0", "picture": "card_0", "isWall": True}]
    for number in range(1, 120):
        design = CARDS[number]
        group, cls = design[0], design[1]
        cards.append({"number": number, "nameKey": "card_%d" % number, "picture": "card_%d" % number,
                      "background": GROUPS[group][1], "rarityClass": cls, "stageGroup": GROUPS[group][0],
                      "values": design_card(number, design)})
    return {"cards": cards, "otherCards": []}


def card_names():
    en = [{"key": "card_0", "value": "Wall"}]
    de = [{"key": "card_0", "value": "Mauer"}]
    for number in range(1, 120):
        en.append({"key": "card_%d" % number, "value": CARDS[number][5]})
        de.append({"key": "card_%d" % number, "value": CARDS[number][6]})
    return {"en": en, "de": de}


def dump_cards(data):
    """One card per line block, one stat block per line: readable diffs, stable output."""
    out = ['{ "cards": [']
    for i, card in enumerate(data["cards"]):
        head = {k: v for k, v in card.items() if k != "values"}
        text = json.dumps(head, ensure_ascii=False)
        if "values" in card:
            lines = ",\n      ".join(json.dumps(v, ensure_ascii=False) for v in card["values"])
            text = text[:-1] + ',\n    "values": [\n      ' + lines + "\n    ] }"
        out.append("  " + text + ("," if i + 1 < len(data["cards"]) else ""))
    out.append('  ],\n  "otherCards": []\n}\n')
    return "\n".join(out)


SECTIONS = ["items", "cardNames", "stageGroups", "stages", "quests", "languages", "tutorial", "shop", "puzzles"]


def dump_texts(data):
    """The text files' layout: the sections in a fixed order, one key/value pair per line."""
    names = [s for s in SECTIONS if s in data] + sorted(s for s in data if s not in SECTIONS)
    out = []
    for name in names:
        items = ",\n".join("    " + json.dumps({"key": i["key"], "value": i["value"]}, ensure_ascii=False)
                           for i in data[name])
        out.append('  "%s": [\n%s\n  ]' % (name, items) if items else '  "%s": []' % name)
    return "{\n" + ",\n".join(out) + "\n}\n"


def update_names(path, items):
    """Replaces the cardNames section of a text file and leaves every other section as it is."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    else:
        data = {}
    data["cardNames"] = sorted(items, key=lambda item: int(item["key"].split("_")[1]))
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump_texts(data))


def report(data):
    lines = []
    for card in data["cards"][1:]:
        r = [rarity(v) for v in card["values"]]
        lines.append("%3d %-20s c%d %s  %s" % (card["number"], CARDS[card["number"]][5], card["rarityClass"],
                                              card["stageGroup"], " ".join("%2d" % x for x in r)))
    return "\n".join(lines)


# The upgrade steps of the tree, as (from, to) indices into the nine stat blocks.
STEPS = [(0, 1), (1, 2), (1, 3), (2, 4), (3, 4), (0, 5), (5, 6), (5, 7), (6, 8), (7, 8)]
CLASS_SIZES = [40, 30, 25, 15, 9]


def check_rules(data):
    """The hard balancing rules; the generator refuses to write a set that breaks one."""
    problems = []
    cards = data["cards"]
    counts = [0] * 5
    for card in cards[1:]:
        n, values = card["number"], card["values"]
        counts[card["rarityClass"]] += 1
        r = [rarity(v) for v in values]
        for a, b in STEPS:
            if r[b] <= r[a]:
                problems.append("card %d: %s does not raise the rarity (%d -> %d)" % (n, LEVELS[b], r[a], r[b]))
        if max(r) > 60:
            problems.append("card %d: rarity above 60" % n)
        for v in values:
            if not all(0 <= v[f] <= 9 for f in ("attackPower", "phyDef", "magDef")):
                problems.append("card %d: stat outside 0..9" % n)
    if counts != CLASS_SIZES:
        problems.append("class sizes %s, expected %s" % (counts, CLASS_SIZES))
    first = {c["number"]: rarity(c["values"][0]) for c in cards[1:]}
    if (first[1], first[2], first[3], first[5]) != (7, 9, 9, 10) or first[3] + 4 * first[2] + first[5] != 55:
        problems.append("the new-player deck no longer sums to 55")
    for n, level, arrow in ((1, 0, "NE"), (32, 5, "NW"), (90, 5, "S"), (1, 1, "N"), (3, 0, "S"), (2, 0, "E"),
                            (2, 0, "W"), (5, 0, "E")):
        if arrow not in cards[n]["values"][level]["directions"]:
            problems.append("card %d%s lost its %s arrow" % (n, LEVELS[level], arrow))
    farmhand, dog, scarecrow, farmer = (cards[1]["values"][1], cards[3]["values"][0], cards[2]["values"][0],
                                        cards[5]["values"][0])
    if "W" in farmhand["directions"] or farmhand["attackPower"] <= dog["phyDef"]:
        problems.append("the tutorial's farmhand (1_2A) must beat the dog and have no arrow W")
    if scarecrow["attackPower"] > scarecrow["phyDef"] or farmer["attackPower"] <= scarecrow["phyDef"]:
        problems.append("the tutorial's scarecrows must hold against each other and lose to the farmer")
    return problems


def main():
    data = build()
    problems = check_rules(data)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    text = dump_cards(data)
    if "--report" in sys.argv:
        print(report(data))
        return 0
    path = os.path.join(CONTENT, "cards.json")
    if "--check" in sys.argv:
        with open(path, encoding="utf-8") as f:
            same = f.read() == text
        print("cards.json is up to date" if same else "cards.json differs from the design; rerun make_cards.py")
        return 0 if same else 1
    os.makedirs(CONTENT, exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    names = card_names()
    update_names(os.path.join(CONTENT, "localizedText_en.json"), names["en"])
    update_names(os.path.join(CONTENT, "localizedText_de.json"), names["de"])
    return 0


if __name__ == "__main__":
    sys.exit(main())
