"""The game's music: five looping tracks, each a form of sections (theme, answer, a contrasting part, a bridge,
the theme again) sequenced from chord progressions, rhythms and seeded melodies.

Every note is mixed into a buffer exactly one loop long, with whatever rings past the end folded back onto the
start (and the room reverb applied as a circular convolution), so each track repeats without a seam or click.
"""
import numpy as np

from synth import (RATE, seconds, rng, midi_hz, adsr, exp_decay, sine, additive, saw_soft, noise, band, pan, normalise,
                   place)

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
HARMONIC_MINOR = [0, 2, 3, 5, 7, 8, 11]


def chord_notes(name, octave=4):
    """'F#m' -> MIDI notes of the triad rooted in `octave`; suffixes m (minor), dim, 7 (dominant seventh)."""
    root = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        root, rest = root + 1, rest[1:]
    elif rest.startswith("b"):
        root, rest = root - 1, rest[1:]
    base = 12 * (octave + 1) + root
    if rest.startswith("dim"):
        return [base, base + 3, base + 6]
    third = 3 if rest.startswith("m") else 4
    notes = [base, base + third, base + 7]
    if rest.endswith("7"):
        notes.append(base + 10)
    return notes


# --- instruments: each returns mono samples for one note ---------------------------------------------------------

def harp(note, dur):
    n = seconds(dur + 1.2)
    partials = [(1, 1.0, 1.1), (2, 0.45, 0.6), (3, 0.22, 0.35), (4, 0.12, 0.2), (5, 0.06, 0.12)]
    return additive(midi_hz(note), n, partials) * exp_decay(n, 0.9, 0.003)


def pluck(note, dur):
    n = seconds(dur + 0.5)
    partials = [(k, 1.0 / k, 0.5 / k ** 0.7) for k in range(1, 9)]
    return additive(midi_hz(note), n, partials) * exp_decay(n, 0.3, 0.002)


def pad(note, dur):
    n = seconds(dur + 0.8)
    f = midi_hz(note)
    tone = (saw_soft(f * 0.997, n, 8, 0.6) + saw_soft(f * 1.003, n, 8, 0.6)) * 0.5
    return tone * adsr(n, 0.35, 0.4, 0.8, 0.7, hold=dur)


def strings(note, dur):
    n = seconds(dur + 0.15)
    f = midi_hz(note)
    tone = additive(f, n, [(k, (1.0 / k) ** 1.2, None) for k in range(1, 11)], vibrato=0.003, vibrato_rate=6)
    return tone * adsr(n, 0.012, 0.08, 0.55, 0.1, hold=dur)


def bass(note, dur):
    n = seconds(dur + 0.1)
    f = midi_hz(note)
    tone = additive(f, n, [(1, 1.0, None), (2, 0.35, 0.25), (3, 0.15, 0.12)])
    return tone * adsr(n, 0.005, 0.15, 0.7, 0.08, hold=dur)


def flute(note, dur, gen):
    n = seconds(dur + 0.2)
    f = midi_hz(note)
    tone = additive(f, n, [(1, 1.0, None), (2, 0.18, None), (3, 0.08, None)], vibrato=0.006, vibrato_rate=5)
    breath = band(noise(n, gen), low=f, high=f * 4) * 0.05
    return (tone + breath) * adsr(n, 0.06, 0.1, 0.85, 0.15, hold=dur)


def brass(note, dur):
    n = seconds(dur + 0.15)
    f = midi_hz(note)
    tone = additive(f, n, [(k, (1.0 / k) ** 1.05, None) for k in range(1, 12)], vibrato=0.004, vibrato_rate=5.5)
    return band(tone, high=3500) * adsr(n, 0.03, 0.1, 0.8, 0.12, hold=dur)


def marimba(note, dur):
    n = seconds(0.9)
    return additive(midi_hz(note), n, [(1, 1.0, 0.35), (3.93, 0.35, 0.06), (10.7, 0.1, 0.02)]) * exp_decay(n, 0.4)


def glock(note, dur):
    n = seconds(1.4)
    return additive(midi_hz(note), n, [(1, 1.0, 0.8), (2.76, 0.25, 0.3), (5.4, 0.1, 0.1)]) * exp_decay(n, 0.9)


def kick(gen):
    n = seconds(0.35)
    return sine(np.geomspace(140, 45, n), n) * exp_decay(n, 0.12, 0.001)


def snare(gen):
    n = seconds(0.25)
    return (band(noise(n, gen), low=1500, high=8000) * exp_decay(n, 0.05)
            + sine(np.linspace(230, 180, n), n) * exp_decay(n, 0.03) * 0.6)


def hat(gen):
    n = seconds(0.08)
    return band(noise(n, gen), low=7000) * exp_decay(n, 0.015)


def shaker(gen):
    n = seconds(0.1)
    t = np.arange(n) / n
    return band(noise(n, gen), low=5000, high=12000) * np.sin(np.pi * t) ** 2


def tom(gen, pitch=90):
    n = seconds(0.6)
    return (sine(np.geomspace(pitch * 1.6, pitch, n), n) * exp_decay(n, 0.2, 0.002)
            + band(noise(n, gen), low=200, high=1200) * exp_decay(n, 0.02) * 0.5)


def frame_drum(gen):
    n = seconds(0.3)
    return (sine(np.geomspace(200, 110, n), n) * exp_decay(n, 0.08)
            + band(noise(n, gen), low=800, high=4000) * exp_decay(n, 0.01) * 0.3)


# --- the sequencer ---------------------------------------------------------------------------------------------

class Section:
    """A stretch of a track with its own chords; each track chooses its instruments, drums and melody per section."""

    def __init__(self, name, first_bar, chords):
        self.name = name
        self.first_bar = first_bar
        self.chords = chords

    def bars(self):
        """(bar of the track, chord) for every bar of the section."""
        return [(self.first_bar + k, chord) for k, chord in enumerate(self.chords)]


class Track:
    def __init__(self, tempo, sections, beats_per_bar=4, seed=1):
        """sections: [(name, [chord per bar])], played in that order and then from the top again."""
        self.tempo = tempo
        self.beat = 60.0 / tempo
        self.beats_per_bar = beats_per_bar
        self.sections = []
        bar = 0
        for name, chords in sections:
            self.sections.append(Section(name, bar, chords))
            bar += len(chords)
        self.chords = [chord for section in self.sections for chord in section.chords]
        self.length = seconds(bar * beats_per_bar * self.beat)
        self.left = np.zeros(self.length)
        self.right = np.zeros(self.length)
        self.gen = rng(seed)

    def add(self, sig, beat, gain, position=0.0):
        start = seconds(beat * self.beat)
        stereo = pan(sig * gain, position)
        place(self.left, stereo[:, 0], start)
        place(self.right, stereo[:, 1], start)

    def bar_start(self, bar):
        return bar * self.beats_per_bar

    def section_bounds(self):
        """[(name, first sample, end sample)] of every section: what the generator's structure check compares."""
        return [(s.name, seconds(self.bar_start(s.first_bar) * self.beat),
                 seconds(self.bar_start(s.first_bar + len(s.chords)) * self.beat)) for s in self.sections]

    def finish(self, room=2.0, wet=0.22, peak=0.7):
        """Circular reverb (the loop's end rings into its start), then peak normalisation; returns (n, 2)."""
        size = seconds(room)
        tail = noise(size, self.gen) * np.exp(-np.arange(size) / (RATE * room / 5.0))
        tail = band(tail, low=250, high=5000)
        tail /= np.sqrt(np.sum(tail ** 2))
        ir = np.zeros(self.length)
        ir[seconds(0.025):seconds(0.025) + size] = tail[:self.length - seconds(0.025)]
        spec_ir = np.fft.rfft(ir)
        out = []
        for ch in (self.left, self.right):
            wet_sig = np.fft.irfft(np.fft.rfft(ch) * spec_ir, self.length)
            out.append(ch * (1.0 - wet) + wet_sig * wet * 3.0)
        stereo = np.stack(out, axis=1)
        return normalise(stereo, peak)


def melody(track, section, scale_root, scale, rhythms, low, high, start_note, phrase_seed):
    """A melody over one section's chords: chord tones on strong beats and phrase ends, scale steps between, the
    first four bars of every eight repeated as a motif (moved to the new chords) in the next four.
    Returns [(beat, note, duration)]."""
    gen = rng(phrase_seed)
    scale_notes = [n for n in range(low, high + 1) if (n - scale_root) % 12 in scale]
    index = min(range(len(scale_notes)), key=lambda i: abs(scale_notes[i] - start_note))
    notes = []
    motif = {}
    for local, (bar, chord) in enumerate(section.bars()):
        rhythm = rhythms[local % len(rhythms)]
        tones = {n % 12 for n in chord_notes(chord)}
        repeat = motif.get(local % 4) if local % 8 >= 4 else None
        steps = []
        pos = 0.0
        for k, dur in enumerate(rhythm):
            if dur < 0:
                pos += -dur
                continue
            if repeat is not None and len(steps) < len(repeat):
                step = repeat[len(steps)]
            else:
                step = int(gen.choice([-2, -1, -1, 1, 1, 2, 3, -3, 0]))
            target = index + step
            if target >= len(scale_notes) - 1 or target <= 0:
                target = index - step
            target = max(0, min(len(scale_notes) - 1, target))
            strong = abs(pos - round(pos)) < 1e-6 and int(round(pos)) % 2 == 0
            if strong or k == len(rhythm) - 1:
                chord_indices = [i for i, n in enumerate(scale_notes) if n % 12 in tones]
                target = min(chord_indices, key=lambda i: (abs(i - target), gen.random()))
            steps.append(target - index)
            index = target
            notes.append((track.bar_start(bar) + pos, scale_notes[index], dur))
            pos += dur
        if local % 8 < 4:
            motif[local % 4] = steps
    return notes


def moved(track, notes, from_section, to_section, bars=None, transpose=0):
    """The notes of `from_section` played again in `to_section` (the theme coming back), its first `bars` bars."""
    shift = track.bar_start(to_section.first_bar - from_section.first_bar)
    end = track.bar_start(from_section.first_bar + (bars if bars is not None else len(from_section.chords)))
    return [(beat + shift, note + transpose, dur) for beat, note, dur in notes if beat < end]


def harmony(notes, scale_root, scale, from_beat=0):
    """A second voice a diatonic third below the melody, from `from_beat` on."""
    out = []
    for beat, note, dur in notes:
        if beat < from_beat:
            continue
        below = note - 1
        steps = 0
        while steps < 2:
            if (below - scale_root) % 12 in scale:
                steps += 1
            if steps < 2:
                below -= 1
        out.append((beat, below, dur))
    return out


def play_notes(track, notes, instrument, gain, position, legato=0.95):
    for beat, note, dur in notes:
        track.add(instrument(note, dur * track.beat * legato), beat, gain, position)


# --- the tracks ------------------------------------------------------------------------------------------------
# Each track runs through sections before it comes round again: the theme (A), its answer with more voices, a part
# in other chords and colours (B), a thinner bridge or breakdown (C), the theme back with a counter voice (A'),
# and a turn that leads into the top. The loop is the whole form, so it is over 90 seconds long.

def main_theme():
    tr = Track(96, [("A", ["D", "A", "Bm", "G", "D", "A", "G", "A"]),
                    ("A answer", ["Bm", "G", "D", "A", "G", "Em", "A", "D"]),
                    ("B", ["Bm", "G", "D", "A", "Bm", "G", "Em", "F#"]),
                    ("bridge", ["Em", "G", "A", "A7"]),
                    ("A again", ["D", "A", "Bm", "G", "D", "A", "G", "A"]),
                    ("turn", ["G", "Em", "A", "D"])], seed=11)
    theme_part, answer, part_b, bridge, again, turn = tr.sections
    flute_voice = lambda n, d: flute(n, d, tr.gen)
    for section in tr.sections:
        for bar, chord in section.bars():
            notes = chord_notes(chord, 3)
            b = tr.bar_start(bar)
            if section is part_b:  # plucked strings instead of the harp, a little faster figure
                for k, idx in enumerate([0, 2, 1, 2, 0, 2, 1, 2, 0, 1, 2, 1]):
                    tr.add(pluck(notes[idx] + 12, tr.beat * 0.3), b + k / 3.0, 0.09, 0.35)
            elif section is again:  # the theme returns over a rising figure an octave up
                for k, idx in enumerate([0, 1, 2, 0, 1, 2, 1, 2]):
                    note = notes[idx] + (24 if k in (3, 4, 5) else 12)
                    tr.add(harp(note, tr.beat * 0.5), b + 0.5 * k, 0.13, -0.35)
            elif section is not bridge:
                for k, idx in enumerate([0, 1, 2, 1, 0, 1, 2, 1]):
                    note = notes[idx] + (12 if k in (2, 6) else 0)
                    tr.add(harp(note, tr.beat * 0.5), b + 0.5 * k, 0.13 if section is turn else 0.16, -0.35)
            for note in chord_notes(chord, 5 if section is again else 4):
                tr.add(pad(note, tr.beat * 4), b, 0.09 if section is bridge else 0.05, 0.3)
            if section is bridge:
                tr.add(pad(notes[0] - 12, tr.beat * 4), b, 0.08, -0.1)
                continue
            if section is again:
                for k, note in enumerate([notes[0], notes[1], notes[2], notes[1]]):
                    tr.add(bass(note - 12, tr.beat * 0.9), b + k, 0.3 if k % 2 == 0 else 0.24, 0.0)
                for k in range(8):
                    tr.add(shaker(tr.gen), b + 0.5 * k + 0.25, 0.035, -0.4)
            else:
                tr.add(bass(notes[0] - 12, tr.beat * 1.8), b, 0.35, 0.0)
            if section is not theme_part and section is not again:
                tr.add(bass(notes[0] - 12 + 7, tr.beat * 1.8), b + 2, 0.25, 0.0)
            if section is theme_part or section is turn:
                pattern = ((0, 0.2), (2, 0.14))
            elif section is part_b:
                pattern = ((0, 0.25), (0.75, 0.1), (1.5, 0.16), (2.5, 0.12), (3, 0.2))
            else:
                pattern = ((0, 0.25), (1.5, 0.12), (2, 0.2), (3, 0.12), (3.5, 0.1))
            for beat, g in pattern:
                tr.add(frame_drum(tr.gen), b + beat, g, 0.1)
            if section is part_b:
                for k in range(8):
                    tr.add(shaker(tr.gen), b + 0.5 * k + 0.25, 0.04, -0.4)
    rhythms = [[1, 0.5, 0.5, 1, 1], [1.5, 0.5, 2], [1, 1, 1, 1], [3, -1],
               [0.5, 0.5, 1, 1, 1], [1, 0.5, 0.5, 2], [1, 1, 0.5, 0.5, 1], [4]]
    theme = melody(tr, theme_part, 62, MAJOR, rhythms, 69, 88, 74, 101)
    play_notes(tr, theme, flute_voice, 0.22, 0.15)
    reply = melody(tr, answer, 62, MAJOR, rhythms, 69, 88, 76, 102)
    play_notes(tr, reply, flute_voice, 0.22, 0.15)
    play_notes(tr, harmony(reply, 62, MAJOR), flute_voice, 0.12, -0.25)
    b_rhythms = [[2, 1, 1], [1.5, 0.5, 1, 1], [1, 1, 2], [3, -1], [1, 0.5, 0.5, 2], [2, 2], [1, 1, 1, 1], [4]]
    play_notes(tr, melody(tr, part_b, 71, MINOR, b_rhythms, 59, 79, 66, 111), strings, 0.17, -0.1)
    bells = melody(tr, bridge, 62, MAJOR, [[2, 2], [3, 1], [2, 1, 1], [4]], 74, 93, 81, 121)
    play_notes(tr, bells, glock, 0.16, 0.2)
    back = moved(tr, theme, theme_part, again)
    play_notes(tr, back, flute_voice, 0.22, 0.15)
    play_notes(tr, harmony(back, 62, MAJOR), strings, 0.09, -0.3)
    play_notes(tr, melody(tr, turn, 62, MAJOR, [[2, 2], [4], [3, 1], [4]], 66, 81, 74, 131), flute_voice, 0.17, 0.1)
    return tr, tr.finish(room=2.2, wet=0.25)


def fight_one():
    groove = ["Am", "Am", "F", "G", "Am", "Am", "F", "E", "Dm", "Am", "F", "G", "Am", "F", "E", "E"]
    tr = Track(144, [("A", groove),
                     ("B", ["Dm", "Dm", "Am", "Am", "F", "G", "E", "E"]),
                     ("breakdown", ["Am", "F", "Dm", "E", "Am", "F", "Dm", "E"]),
                     ("A again", groove),
                     ("B again", ["Dm", "Dm", "Am", "Am", "F", "G", "E", "E"])], seed=21)
    theme_part, part_b, breakdown, again, b_again = tr.sections
    for section in tr.sections:
        for local, (bar, chord) in enumerate(section.bars()):
            notes = chord_notes(chord, 3)
            b = tr.bar_start(bar)
            if section is breakdown:
                tr.add(bass(notes[0] - 12, tr.beat * 3.8), b, 0.3, 0.0)
                for note in chord_notes(chord, 3):
                    tr.add(strings(note, tr.beat * 3.8), b, 0.05, -0.3)
                if local >= 4:  # the ostinato comes back and the drums build towards the theme
                    for k in range(16):
                        note = notes[[0, 1, 2, 1][k % 4]] + 12
                        tr.add(strings(note, tr.beat * 0.18), b + 0.25 * k, 0.03 + 0.006 * local,
                               0.4 if k % 2 else -0.4)
                    count = 4 if local < 6 else 8
                    for k in range(count):
                        tr.add(tom(tr.gen, 80), b + k * 4 / count, 0.25 + 0.03 * local, 0.15)
                tr.add(kick(tr.gen), b, 0.4)
                if local == 7:
                    for k in range(8):
                        tr.add(snare(tr.gen), b + 2 + 0.25 * k, 0.08 + 0.025 * k, 0.1 if k % 2 else -0.1)
                continue
            if section is part_b:
                for beat in (0, 1.5, 2, 3.5):
                    tr.add(bass(notes[0] - 12, tr.beat * 0.9), b + beat, 0.32, 0.0)
                for k in range(8):
                    note = notes[[0, 2, 1, 2][k % 4]] + 12
                    tr.add(strings(note, tr.beat * 0.35), b + 0.5 * k, 0.07, 0.4 if k % 2 else -0.4)
            if section is b_again:  # the second time driven in eighths, the figure falling from higher up
                for k in range(8):
                    tr.add(bass(notes[0] - 12 + (7 if k % 4 == 2 else 0), tr.beat * 0.4), b + 0.5 * k, 0.28, 0.0)
                for k in range(8):
                    note = notes[[2, 1, 0, 1][k % 4]] + 24
                    tr.add(strings(note, tr.beat * 0.35), b + 0.5 * k, 0.05, 0.4 if k % 2 else -0.4)
            if section in (part_b, b_again):
                for note in chord_notes(chord, 3):  # brass stabs on the off-beats
                    for beat in ((1.5, 3.5) if section is part_b else (0.5, 2.5)):
                        tr.add(brass(note, tr.beat * 0.3), b + beat, 0.05, 0.25)
                for beat in ((0, 2.5) if section is part_b else (0, 1.5, 2, 2.5)):
                    tr.add(kick(tr.gen), b + beat, 0.45)
                tr.add(snare(tr.gen), b + 2 if section is part_b else b + 1, 0.28, 0.05)
                if section is b_again:
                    tr.add(snare(tr.gen), b + 3, 0.28, 0.05)
                for k in range(8):
                    tr.add(hat(tr.gen), b + 0.5 * k, 0.09 if k % 2 else 0.05, 0.3)
                tr.add(tom(tr.gen, 110), b + 3, 0.25, -0.2)
                tr.add(tom(tr.gen, 80), b + 3.5, 0.28, 0.2)
                continue
            reprise = section is again
            for k in range(8):
                octave = (12 if k in ((2, 5, 7) if reprise else (3, 6)) else 0)
                tr.add(bass(notes[0] - 12 + octave + (7 if reprise and k == 4 else 0), tr.beat * 0.4), b + 0.5 * k,
                       0.3, 0.0)
            for k in range(16):
                note = notes[([0, 2, 1, 2] if reprise else [0, 1, 2, 1])[k % 4]] + (24 if reprise else 12)
                tr.add(strings(note, tr.beat * 0.18), b + 0.25 * k, 0.05 if reprise else 0.07, 0.4 if k % 2 else -0.4)
            rest = section is theme_part and local in (8, 9)  # the drums step back for two bars and roll back in
            for beat in ((0,) if rest else (0, 0.75, 1.5, 2, 3.25) if reprise else (0, 1.5, 2, 2.75)):
                tr.add(kick(tr.gen), b + beat, 0.45)
            for beat in (1, 3):
                tr.add(snare(tr.gen), b + beat, 0.14 if rest else 0.28, 0.05)
            for k in range(0 if rest else 8):
                tr.add(hat(tr.gen), b + 0.5 * k, 0.09 if k % 2 else 0.05, 0.3)
            if local == 11:
                for k in range(8):
                    tr.add(snare(tr.gen), b + 2 + 0.25 * k, 0.08 + 0.025 * k, 0.1 if k % 2 else -0.1)
            elif local % 4 == 3:
                tr.add(snare(tr.gen), b + 3.5, 0.18, -0.1)
                tr.add(snare(tr.gen), b + 3.75, 0.22, 0.1)
    rhythms = [[1.5, 0.5, 1, 1], [1, 1, 2], [0.5, 0.5, 0.5, 0.5, 1, 1], [2, 2],
               [1, 0.5, 0.5, 1, 1], [1.5, 0.5, 2], [0.5, 0.5, 1, 0.5, 0.5, 1], [3, -1]]
    theme = melody(tr, theme_part, 57, HARMONIC_MINOR, rhythms, 64, 84, 69, 202)
    play_notes(tr, theme, brass, 0.16, -0.1)
    b_rhythms = [[1, 1, 1, 1], [2, 1, 1], [0.5, 0.5, 1, 2], [4], [1, 1, 0.5, 0.5, 1], [2, 2], [1, 1, 2], [3, -1]]
    answer = melody(tr, part_b, 57, HARMONIC_MINOR, b_rhythms, 62, 81, 74, 212)
    play_notes(tr, answer, strings, 0.17, 0.1)
    dark = melody(tr, breakdown, 57, HARMONIC_MINOR, [[4], [2, 2], [3, 1], [4]], 50, 67, 57, 222)
    play_notes(tr, dark, brass, 0.15, -0.1)
    back = moved(tr, theme, theme_part, again)
    play_notes(tr, back, brass, 0.16, -0.1)
    play_notes(tr, harmony(back, 57, HARMONIC_MINOR), strings, 0.1, 0.3)
    last = moved(tr, answer, part_b, b_again)
    play_notes(tr, last, strings, 0.15, 0.1)
    play_notes(tr, [(beat, note - 12, dur) for beat, note, dur in last], brass, 0.1, -0.2)
    return tr, tr.finish(room=1.4, wet=0.16)


def fight_two():
    groove = ["Em", "C", "Em", "D", "Em", "C", "B", "B", "Am", "Em", "C", "B", "Em", "D", "C", "B"]
    tr = Track(126, [("A", groove),
                     ("B", ["C", "D", "Em", "Em", "C", "D", "B", "B"]),
                     ("quiet middle", ["Am", "Em", "Am", "B", "Am", "Em", "C", "B"]),
                     ("A again", groove),
                     ("turn", ["Em", "C", "B", "B"])], seed=31)
    theme_part, part_b, middle, again, turn = tr.sections
    for section in tr.sections:
        for local, (bar, chord) in enumerate(section.bars()):
            notes = chord_notes(chord, 3)
            b = tr.bar_start(bar)
            if section is again:
                for note in chord_notes(chord, 3):
                    tr.add(pad(note, tr.beat * 4), b, 0.06, -0.1)
                tr.add(bass(notes[0] - 12, tr.beat * 1.4), b, 0.3, 0.0)
                tr.add(bass(notes[0] - 12, tr.beat * 0.4), b + 2.5, 0.22, 0.0)
            else:
                tr.add(strings(notes[0] - 12, tr.beat * 3.8), b, 0.14, -0.1)
                tr.add(strings(notes[0] - 5, tr.beat * 3.8), b, 0.08, 0.1)
            if section is middle:
                for note in chord_notes(chord, 4):
                    tr.add(pad(note, tr.beat * 4), b, 0.06, 0.3)
                for k, idx in enumerate([0, 1, 2, 1]):
                    tr.add(harp(notes[idx] + 12, tr.beat), b + k, 0.1, 0.35)
                tr.add(tom(tr.gen, 70), b, 0.45, 0.15)
                if local % 2:
                    tr.add(tom(tr.gen, 70), b + 2, 0.3, 0.15)
                for k in range(4):
                    tr.add(shaker(tr.gen), b + k + 0.5, 0.05, -0.4)
                if local == 7:  # a fill that leads into the theme
                    for k in range(8):
                        tr.add(tom(tr.gen, 110 - 5 * k), b + 2 + 0.25 * k, 0.25 + 0.03 * k, -0.2 if k % 2 else 0.15)
                continue
            if section is part_b:  # the pluck runs in eighths, the toms drive straight
                for k, idx in enumerate([0, 1, 2, 1, 0, 2, 1, 2]):
                    tr.add(pluck(notes[idx] + 12, tr.beat * 0.4), b + 0.5 * k, 0.13, 0.35)
                toms = tuple((0.5 * k, 70 if k % 2 == 0 else 90, 0.42 if k % 4 == 0 else 0.28) for k in range(8))
            elif section is again:
                for k, idx in enumerate([0, 1, 2, 1, 2, 1, 0, 1, 2, 1, 2, 1, 0, 2, 1, 2]):
                    tr.add(pluck(notes[idx] + 24, tr.beat * 0.22), b + 0.25 * k, 0.09, 0.35)
                toms = ((0, 70, 0.5), (0.5, 110, 0.25), (1.5, 70, 0.45), (2.5, 90, 0.3), (3, 70, 0.4), (3.75, 110, 0.3))
            else:
                for k, idx in enumerate([0, 2, 1, 2, 0, 2, 1, 2, 0, 2, 1, 2, 0, 1, 2, 1]):
                    tr.add(pluck(notes[idx] + 12, tr.beat * 0.22), b + 0.25 * k, 0.12, 0.35)
                toms = ((0, 70, 0.5), (0.75, 90, 0.3), (1.5, 70, 0.45), (2, 110, 0.3), (3, 70, 0.45), (3.5, 90, 0.35))
                if section is theme_part and local in (8, 9):  # a lighter stretch: the big drum on the downbeats
                    toms = ((0, 70, 0.5), (2, 70, 0.35))
                elif section is turn and local == 3:  # a fill that leads back to the top of the loop
                    toms = toms[:4] + tuple((3 + 0.25 * k, 110 - 10 * k, 0.3 + 0.04 * k) for k in range(4))
            for beat, pitch, g in toms:
                tr.add(tom(tr.gen, pitch), b + beat, g, -0.2 if pitch > 80 else 0.15)
            for beat in (1, 3):
                tr.add(snare(tr.gen), b + beat, 0.2, 0.0)
            for k in range(8):
                tr.add(shaker(tr.gen), b + 0.5 * k + 0.25, 0.06, -0.4)
    rhythms = [[2, 1, 1], [1, 0.5, 0.5, 2], [1, 1, 1, 1], [3, -1],
               [0.5, 0.5, 1, 2], [1, 1, 0.5, 0.5, 1], [2, 2], [4]]
    theme = melody(tr, theme_part, 64, HARMONIC_MINOR, rhythms, 64, 86, 71, 303)
    play_notes(tr, theme, strings, 0.2, 0.05)
    b_rhythms = [[1, 1, 2], [1.5, 0.5, 2], [1, 1, 1, 1], [4], [2, 1, 1], [1, 0.5, 0.5, 2], [2, 2], [3, -1]]
    play_notes(tr, melody(tr, part_b, 64, HARMONIC_MINOR, b_rhythms, 59, 79, 67, 313), brass, 0.15, -0.1)
    calm = melody(tr, middle, 64, HARMONIC_MINOR, [[2, 2], [3, 1], [2, 1, 1], [4]], 71, 88, 76, 323)
    play_notes(tr, calm, lambda n, d: flute(n, d, tr.gen), 0.2, 0.1)
    back = moved(tr, theme, theme_part, again)
    play_notes(tr, back, strings, 0.2, 0.05)
    play_notes(tr, harmony(back, 64, HARMONIC_MINOR), brass, 0.1, -0.25)
    play_notes(tr, melody(tr, turn, 64, HARMONIC_MINOR, [[2, 2], [4], [2, 1, 1], [4]], 64, 83, 71, 333),
               strings, 0.18, 0.05)
    return tr, tr.finish(room=1.8, wet=0.2)


def story():
    opening = ["Cm", "Ab", "Eb", "Bb", "Cm", "Fm", "Ab", "G", "Cm", "Ab", "Fm", "G"]
    tr = Track(70, [("A", opening),
                    ("B", ["Ab", "Eb", "Fm", "Cm", "Ab", "Bb", "G", "G"]),
                    ("A again", opening[:8]),
                    ("turn", ["Ab", "Fm", "G", "G"])], seed=41)
    theme_part, part_b, again, turn = tr.sections
    for section in tr.sections:
        for local, (bar, chord) in enumerate(section.bars()):
            notes = chord_notes(chord, 3)
            b = tr.bar_start(bar)
            thin = section is again and local < 4  # the theme comes back on the harp and flute alone
            if not thin:
                for note in chord_notes(chord, 5 if section is again else 4):
                    tr.add(pad(note, tr.beat * 4), b, 0.05 if section is part_b else 0.07, 0.25)
            tr.add(pad(notes[0] - (5 if section is again else 12), tr.beat * 4), b, 0.1, -0.1)
            if section is turn:  # the harp alone in long notes and a bell, before the theme starts again
                for k, idx in enumerate([0, 1, 2]):
                    tr.add(harp(notes[idx] + 12, tr.beat * 1.5), b + 1.5 * k, 0.12, -0.35)
                tr.add(glock(notes[2] + 24, tr.beat), b + 3, 0.06, 0.3)
            elif section is part_b:  # slower harp in the middle, a bell on every bar
                for k, idx in enumerate([0, 2, 1, 2]):
                    tr.add(harp(notes[idx] + 12, tr.beat), b + k, 0.14, -0.35)
                tr.add(glock(notes[0] + 24, tr.beat), b, 0.07, 0.3)
            elif section is again:
                for k, idx in enumerate([2, 1, 0, 1, 2, 1, 0, 2]):
                    tr.add(harp(notes[idx] + (12 if k < 4 else 0), tr.beat * 0.5), b + 0.5 * k, 0.13, -0.35)
            else:
                for k, idx in enumerate([0, 1, 2, 1, 2, 0, 1, 2]):
                    tr.add(harp(notes[idx] + (12 if k >= 4 else 0), tr.beat * 0.5), b + 0.5 * k, 0.13, -0.35)
    rhythms = [[2, 1, 1], [3, -1], [1, 1, 2], [4], [1.5, 0.5, 2], [2, 2], [1, 1, 1, 1], [4]]
    theme = melody(tr, theme_part, 60, MINOR, rhythms, 67, 84, 72, 404)
    flute_voice = lambda n, d: flute(n, d, tr.gen)
    play_notes(tr, theme, flute_voice, 0.18, 0.1)
    b_rhythms = [[3, 1], [2, 2], [1, 1, 2], [4], [2, 1, 1], [3, 1], [2, 2], [4]]
    play_notes(tr, melody(tr, part_b, 60, MINOR, b_rhythms, 60, 77, 67, 414), strings, 0.15, -0.1)
    back = moved(tr, theme, theme_part, again, bars=8)
    play_notes(tr, back, flute_voice, 0.18, 0.1)
    play_notes(tr, harmony(back, 60, MINOR), strings, 0.09, -0.25)
    return tr, tr.finish(room=3.0, wet=0.35)


def shop():
    tune = ["F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Bb", "F", "C", "Bb", "C", "F", "F"]
    tr = Track(112, [("A", tune),
                     ("B", ["Dm", "Am", "Bb", "F", "Gm", "Dm", "Bb", "C"]),
                     ("A again", tune),
                     ("bridge", ["Bb", "Bb", "F", "F", "Gm", "Gm", "C", "C"])], seed=51)
    theme_part, part_b, again, bridge = tr.sections
    for section in tr.sections:
        for local, (bar, chord) in enumerate(section.bars()):
            notes = chord_notes(chord, 4)
            b = tr.bar_start(bar)
            if section is bridge:
                if local % 2 == 0:
                    for note in notes:
                        tr.add(pad(note, tr.beat * 8), b, 0.05, 0.25)
                tr.add(pluck(notes[0] - 24, tr.beat * 0.5), b, 0.3, 0.0)
                for k in range(4):
                    tr.add(shaker(tr.gen), b + k + 0.5, 0.06, 0.4)
                if local == 7:  # a pick-up into the tune
                    for k, note in enumerate([notes[0], notes[1], notes[2], notes[0] + 12]):
                        tr.add(marimba(note, 0.2), b + 2 + 0.5 * k, 0.12, -0.3)
                continue
            if section is again:  # a walking bass under the returning tune
                walk = [notes[0] - 24, notes[1] - 24, notes[2] - 24, notes[1] - 24]
                for k, note in enumerate(walk):
                    tr.add(pluck(note, tr.beat * 0.8), b + k, 0.28 if k % 2 == 0 else 0.22, 0.0)
            else:
                for beat, off in ((0, -24), (1, -17), (2, -24), (3, -17)):
                    tr.add(pluck(notes[0] + off, tr.beat * 0.5), b + beat, 0.3 if off == -24 else 0.22, 0.0)
            if section is part_b:  # the marimba breaks the chords into eighths
                for k, idx in enumerate([0, 1, 2, 1, 0, 2, 1, 2]):
                    tr.add(marimba(notes[idx], 0.2), b + 0.5 * k, 0.12, -0.3)
                tr.add(kick(tr.gen), b, 0.25)
            elif section is again:
                for beat in (0.5, 1.5, 2.5, 3.5):
                    for note in notes:
                        tr.add(pluck(note + 12, 0.2), b + beat, 0.05, -0.3)
            else:
                for beat in (0.5, 1.5, 2.5, 3.5):
                    for note in notes:
                        tr.add(marimba(note, 0.2), b + beat, 0.08, -0.3)
                tr.add(kick(tr.gen), b, 0.25)
                tr.add(kick(tr.gen), b + (1.5 if section is again else 2), 0.2)
            for k in range(8):
                tr.add(shaker(tr.gen), b + 0.5 * k, 0.07 if k % 2 else 0.04, 0.4)
    rhythms = [[0.5, 0.5, 1, 0.5, 0.5, 1], [1, 1, 2], [0.5, 0.5, 0.5, 0.5, 1, 1], [2, -2],
               [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 1, 1, 1], [3, -1]]
    theme = melody(tr, theme_part, 65, MAJOR, rhythms, 72, 91, 77, 505)
    play_notes(tr, theme, glock, 0.2, 0.2)
    play_notes(tr, harmony(theme, 65, MAJOR, tr.bar_start(8)), marimba, 0.14, -0.2)
    b_rhythms = [[1, 1, 1, 1], [1.5, 0.5, 2], [0.5, 0.5, 1, 1, 1], [3, -1],
                 [1, 0.5, 0.5, 2], [2, 1, 1], [1, 1, 0.5, 0.5, 1], [4]]
    play_notes(tr, melody(tr, part_b, 65, MAJOR, b_rhythms, 65, 84, 69, 515),
               lambda n, d: flute(n, d, tr.gen), 0.2, 0.1)
    back = moved(tr, theme, theme_part, again)  # the tune again, the flute joining the bells, the pluck below
    play_notes(tr, back, glock, 0.14, 0.2)
    play_notes(tr, back, lambda n, d: flute(n, d, tr.gen), 0.12, -0.1)
    play_notes(tr, harmony(back, 65, MAJOR), pluck, 0.1, -0.2)
    bells = melody(tr, bridge, 65, MAJOR, [[2, 2], [4], [3, 1], [4]], 72, 91, 81, 525)
    play_notes(tr, bells, glock, 0.18, 0.2)
    return tr, tr.finish(room=1.5, wet=0.2)


TRACKS = {
    "music_main_theme": main_theme,
    "music_fight_1": fight_one,
    "music_fight_2": fight_two,
    "music_story": story,
    "music_shop": shop,
}
