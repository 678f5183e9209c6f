"""Every sound effect of the game, each a function of a seeded generator returning mono samples.

The table EFFECTS maps the file name (without extension) to the maker and a small trim of the loudness it is brought
to, which balances the effects against each other and the music: rewards a little above the match's sounds,
interface ticks a little under them.
"""
import numpy as np

from synth import (RATE, seconds, midi_hz, adsr, exp_decay, fade_edges, sine, additive, saw_soft, noise, band,
                   swept_band, reverb)


def card_place(gen, variant):
    n = seconds(0.32)
    slap = band(noise(n, gen), low=700 + 150 * variant, high=5000) * exp_decay(n, 0.018 + 0.004 * variant)
    thump = sine(np.linspace(150 - 10 * variant, 70, n), n) * exp_decay(n, 0.045)
    body = band(noise(n, gen), low=150, high=900) * exp_decay(n, 0.03)
    return fade_edges(0.55 * slap + 0.9 * thump + 0.4 * body)


def sword_swing(gen, variant):
    dur = 0.34 + 0.04 * variant
    n = seconds(dur)
    t = np.arange(n) / n
    centre = 600 + 2600 * np.sin(np.pi * np.clip(t * (1.1 + 0.1 * variant), 0, 1)) ** 2
    whoosh = swept_band(noise(n, gen), centre, width=0.6)
    env = np.sin(np.pi * np.clip(t, 0, 1)) ** (2.2 + 0.4 * variant)
    ring = additive(2400 + 300 * variant, n, [(1, 1, 0.08), (2.03, 0.4, 0.05)]) * np.clip((t - 0.45) * 4, 0, 1)
    return fade_edges(whoosh * env + 0.08 * ring * env)


def direction_attack(gen, variant):
    n = seconds(0.22)
    t = np.arange(n) / n
    centre = 900 + 1800 * t ** (0.6 + 0.2 * variant)
    dash = swept_band(noise(n, gen), centre, width=0.5) * np.sin(np.pi * t) ** 1.5
    tap = sine(np.linspace(220, 90, n), n) * exp_decay(n, 0.03) * (t > 0.55)
    return fade_edges(dash + 0.6 * tap)


def card_capture(gen, variant):
    n = seconds(0.75)
    out = np.zeros(n)
    root = 74 + 2 * variant
    for k, step in enumerate([0, 4, 7, 12, 16]):
        start = seconds(0.045 * k)
        m = n - start
        note = additive(midi_hz(root + step), m, [(1, 1, 0.35), (2, 0.35, 0.18), (3, 0.15, 0.1), (4.1, 0.08, 0.06)])
        out[start:] += note * (0.8 ** k) * exp_decay(m, 0.3)
    t = np.arange(n) / n
    swish = swept_band(noise(n, gen), 1500 + 4000 * t, width=0.7) * np.exp(-t * 6) * 0.35
    return fade_edges(reverb(out + swish, gen, size=0.8, mix=0.3)[:seconds(1.1)])


def card_defend(gen, variant):
    n = seconds(0.9)
    base = 520 + 40 * variant
    clang = additive(base, n, [(1, 1, 0.35), (2.76, 0.7, 0.22), (5.40, 0.45, 0.12), (8.93, 0.3, 0.07),
                               (13.3, 0.15, 0.04)])
    hit = band(noise(n, gen), low=1500, high=9000) * exp_decay(n, 0.012)
    thud = sine(np.linspace(180, 90, n), n) * exp_decay(n, 0.05)
    return fade_edges(reverb(0.6 * clang + 0.7 * hit + 0.5 * thud, gen, size=0.9, mix=0.2)[:seconds(1.2)])


def card_bought(gen, variant):
    n = seconds(1.1)
    out = np.zeros(n)
    notes = [84, 88, 91, 96, 91, 96, 100] if variant == 0 else [83, 86, 91, 95, 98, 103]
    for k, note in enumerate(notes):
        start = seconds(0.06 * k)
        m = n - start
        out[start:] += additive(midi_hz(note), m, [(1, 1, 0.25), (3.01, 0.2, 0.08), (5.3, 0.06, 0.04)]) * 0.7
    sparkle = band(noise(n, gen), low=6000, high=12000) * np.exp(-np.arange(n) / (0.25 * RATE)) * 0.15
    return fade_edges(reverb(out + sparkle, gen, size=1.0, mix=0.35)[:seconds(1.5)])


def brass(note, length, gen_bright=1.0):
    f = midi_hz(note)
    partials = [(k, (1.0 / k) ** 1.1, None) for k in range(1, 10)]
    return additive(f, length, partials, vibrato=0.004, vibrato_rate=5.5) * gen_bright


def fanfare(gen, melody, tempo, tail=1.2):
    beat = 60.0 / tempo
    total = sum(d for _, d in melody) * beat + tail
    out = np.zeros(seconds(total))
    pos = 0.0
    for notes, dur in melody:
        length = seconds(dur * beat + 0.25)
        for note in (notes if isinstance(notes, (list, tuple)) else [notes]):
            tone = brass(note, length) * adsr(length, 0.02, 0.1, 0.75, 0.2)
            start = seconds(pos)
            out[start:start + length] += tone[:len(out) - start]
        pos += dur * beat
    return fade_edges(reverb(out, gen, size=1.4, mix=0.28)[:len(out)], fade_out=0.3)


def result_victory(gen, variant):
    melody = [(67, 0.5), (72, 0.5), (76, 0.5), ([72, 79], 1.0), ([76, 81], 0.5), ([72, 76, 79, 84], 2.5)]
    drum = np.zeros(seconds(4.5))
    for beat in [0, 0.5, 1.0, 1.5, 2.5, 3.0]:
        start = seconds(beat * 60 / 132)
        m = seconds(0.5)
        drum[start:start + m] += band(noise(m, gen), low=120, high=2500) * exp_decay(m, 0.06) * 0.5
    out = fanfare(gen, melody, 132)
    out[:len(drum)] += drum[:len(out)]
    return out


def result_draw(gen, variant):
    return fanfare(gen, [([67, 71], 0.75), ([65, 69], 0.75), ([64, 67, 72], 2.0)], 110)


def result_defeat(gen, variant):
    return fanfare(gen, [(67, 0.75), (66, 0.75), (65, 0.75), ([58, 62, 65], 2.5)], 84, tail=1.6)


def coin(gen, variant):
    first, second = [(83, 88), (84, 91), (86, 93)][variant]
    n1, n2 = seconds(0.07), seconds(0.32)

    def square(note, n):
        return additive(midi_hz(note), n, [(k, 1.0 / k, None) for k in (1, 3, 5, 7, 9)])

    out = np.concatenate([square(first, n1) * 0.8, square(second, n2) * exp_decay(n2, 0.09)])
    return fade_edges(band(out, high=9000))


def page_turn(gen, variant):
    dur = 0.45 + 0.08 * variant
    n = seconds(dur)
    t = np.arange(n) / n
    grain = noise(n, gen) * (0.4 + 0.6 * (gen.random(n) > 0.93))
    rustle = band(grain, low=1200, high=7000 + 1000 * variant)
    env = np.sin(np.pi * t) ** 0.8 * (1 - 0.5 * t)
    flap = band(noise(n, gen), low=200, high=900) * np.exp(-((t - 0.8) / 0.06) ** 2)
    return fade_edges(rustle * env + 0.6 * flap)


def book_open(gen, variant):
    n = seconds(0.9)
    t = np.arange(n) / n
    creak = additive(np.linspace(180 + 30 * variant, 140, n), n, [(1, 1, None), (2.01, 0.5, None), (3.02, 0.3, None)])
    creak *= np.exp(-((t - 0.25) / 0.12) ** 2) * 0.12
    thump_start = seconds(0.55)
    m = n - thump_start
    thump = np.zeros(n)
    thump[thump_start:] = (sine(np.linspace(110, 55, m), m) * exp_decay(m, 0.08)
                           + band(noise(m, gen), low=200, high=1500) * exp_decay(m, 0.03) * 0.6)
    rustle = band(noise(n, gen), low=1500, high=6500) * np.sin(np.pi * np.clip(t / 0.7, 0, 1)) ** 2 * 0.35
    return fade_edges(creak + thump + rustle)


def writing(gen, variant):
    """Pen scratches and ticks; the text overlay restarts it at spaces, so it is short and even."""
    n = seconds(0.9)
    out = np.zeros(n)
    pos = 0
    while pos < n - seconds(0.06):
        m = seconds(0.02 + 0.03 * gen.random())
        scratch = band(noise(m, gen), low=2500, high=8000) * np.hanning(m) * (0.4 + 0.6 * gen.random())
        tick = exp_decay(m, 0.002) * band(noise(m, gen), low=3000, high=10000) * 1.5
        out[pos:pos + m] += scratch + tick
        pos += m + seconds(0.02 + 0.05 * gen.random())
    return fade_edges(out)


def hammer_hit(gen, variant):
    n = seconds(0.7)
    base = 1250 + 160 * variant
    ring = additive(base, n, [(1, 1, 0.25), (2.32, 0.6, 0.15), (4.25, 0.4, 0.08), (6.8, 0.2, 0.05)])
    hit = band(noise(n, gen), low=2000, high=10000) * exp_decay(n, 0.008)
    thud = sine(np.linspace(160, 80, n), n) * exp_decay(n, 0.04)
    return fade_edges(reverb(0.5 * ring + hit + 0.6 * thud, gen, size=0.7, mix=0.18)[:n])


def upgrade_success(gen, variant):
    n = seconds(1.8)
    out = np.zeros(n)
    for k, note in enumerate([72, 76, 79, 84, 88, 91]):
        start = seconds(0.07 * k)
        m = n - start
        out[start:] += additive(midi_hz(note), m, [(1, 1, 0.6), (2, 0.3, 0.3), (3, 0.1, 0.2)]) * 0.6
    t = np.arange(n) / RATE
    pad = sum(saw_soft(midi_hz(note), n, 8) for note in (60, 64, 67)) * np.minimum(t / 0.3, 1) * np.exp(-t / 0.8)
    shimmer = swept_band(noise(n, gen), np.linspace(2000, 9000, n), width=0.4) * np.exp(-t / 0.6) * 0.2
    return fade_edges(reverb(out + 0.3 * pad + shimmer, gen, size=1.5, mix=0.35)[:n], fade_out=0.2)


def button_click(gen, variant):
    n = seconds(0.08)
    tick = additive(1800 - 300 * variant, n, [(1, 1, 0.012), (2.5, 0.4, 0.008)])
    return fade_edges(tick + band(noise(n, gen), low=3000, high=9000) * exp_decay(n, 0.004) * 0.5)


def shop_reveal(gen, variant):
    n = seconds(1.6)
    t = np.arange(n) / RATE
    rise = swept_band(noise(n, gen), np.geomspace(300, 6000, n), width=0.5) * np.minimum(t / 0.9, 1) ** 2
    rise *= np.where(t < 0.95, 1.0, np.exp(-(t - 0.95) / 0.08))
    burst = np.zeros(n)
    s = seconds(0.95)
    for note in (79, 84, 88, 91):
        burst[s:] += additive(midi_hz(note), n - s, [(1, 1, 0.5), (2, 0.3, 0.25)]) * 0.35
    return fade_edges(reverb(0.5 * rise + burst, gen, size=1.2, mix=0.3)[:n], fade_out=0.2)


def card_sell(gen, variant):
    a = coin(gen, 1)
    b = coin(gen, 2)
    out = np.zeros(len(a) + seconds(0.09))
    out[:len(a)] += a
    out[seconds(0.09):] += b * 0.8
    return out


def dialog_open(gen, variant):
    """A soft rising swish for a dialog that grows open."""
    n = seconds(0.45)
    t = np.arange(n) / n
    swish = swept_band(noise(n, gen), 500 + 3500 * t ** 1.5, width=0.6) * np.sin(np.pi * t) ** 2
    return fade_edges(swish)


def quest_collect(gen, variant):
    """A reward taken: a coin and a bright two-chord chime."""
    n = seconds(1.4)
    out = np.zeros(n)
    c = coin(gen, 2)
    out[:len(c)] += c * 0.7
    for k, chord in enumerate([(79, 83, 86), (84, 88, 91, 96)]):
        start = seconds(0.12 + 0.16 * k)
        for note in chord:
            m = n - start
            out[start:] += additive(midi_hz(note), m, [(1, 1, 0.5), (2.0, 0.3, 0.25), (3.0, 0.1, 0.1)]) * 0.25
    return fade_edges(reverb(out, gen, size=1.0, mix=0.3)[:n], fade_out=0.15)


def locked(gen, variant):
    """Something that cannot be opened: a dull double knock and a rattle."""
    n = seconds(0.5)
    out = np.zeros(n)
    for start in (0.0, 0.13):
        s = seconds(start)
        m = n - s
        out[s:] += (sine(np.linspace(220, 150, m), m) * exp_decay(m, 0.04)
                    + band(noise(m, gen), low=400, high=2500) * exp_decay(m, 0.012) * 0.6)
    rattle = band(noise(n, gen), low=3000, high=8000) * exp_decay(n, 0.05) * (gen.random(n) > 0.8) * 0.3
    return fade_edges(out + rattle)


# name -> (maker, variant, trim): the effect's loudest moment is made to the effects' loudness (make_sounds.py) plus
# trim dB. Rewards and results sit a little above the match's actions, menu sounds a little under them, and the
# sounds that come in quick runs (a line being written, a coin bouncing) lowest, so a run does not tire the ear.
REWARD, ACTION, MENU, RUN = 1.5, 0.0, -1.0, -1.5
EFFECTS = {}
for _v in range(3):
    EFFECTS[f"card_place_{_v + 1}"] = (card_place, _v, ACTION)
    EFFECTS[f"sword_swing_{_v + 1}"] = (sword_swing, _v, ACTION)
    EFFECTS[f"direction_attack_{_v + 1}"] = (direction_attack, _v, ACTION)
    EFFECTS[f"coin_{_v + 1}"] = (coin, _v, RUN)
    EFFECTS[f"page_turn_{_v + 1}"] = (page_turn, _v, MENU)
for _v in range(2):
    EFFECTS[f"card_capture_{_v + 1}"] = (card_capture, _v, ACTION)
    EFFECTS[f"card_bought_{_v + 1}"] = (card_bought, _v, REWARD)
    EFFECTS[f"book_open_{_v + 1}"] = (book_open, _v, MENU)
    EFFECTS[f"hammer_hit_{_v + 1}"] = (hammer_hit, _v, ACTION)
    EFFECTS[f"button_click_{_v + 1}"] = (button_click, _v, MENU)
EFFECTS.update({
    "card_defend": (card_defend, 0, ACTION),
    "result_victory": (result_victory, 0, REWARD),
    "result_draw": (result_draw, 0, REWARD),
    "result_defeat": (result_defeat, 0, REWARD),
    "writing": (writing, 0, RUN),
    "upgrade_success": (upgrade_success, 0, REWARD),
    "shop_reveal": (shop_reveal, 0, REWARD),
    "card_sell": (card_sell, 0, MENU),
    "dialog_open": (dialog_open, 0, MENU),
    "quest_collect": (quest_collect, 0, REWARD),
    "locked": (locked, 0, MENU),
})
