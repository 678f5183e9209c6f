"""The game's music: five looping tracks sequenced from chord progressions, rhythms and seeded melodies.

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

class Track:
    def __init__(self, tempo, chords, beats_per_bar=4, seed=1):
        self.tempo = tempo
        self.beat = 60.0 / tempo
        self.chords = chords
        self.beats_per_bar = beats_per_bar
        self.length = seconds(len(chords) * beats_per_bar * self.beat)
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


def melody(track, scale_root, scale, rhythms, low, high, start_note, phrase_seed):
    """A melody over the track's chords: chord tones on strong beats and phrase ends, scale steps between, the
    first four bars of every eight repeated as a motif (moved to the new chords) in the next four.
    Returns [(beat, note, duration)]."""
    gen = rng(phrase_seed)
    scale_notes = [n for n in range(low, high + 1) if (n - scale_root) % 12 in scale]
    index = min(range(len(scale_notes)), key=lambda i: abs(scale_notes[i] - start_note))
    notes = []
    motif = {}
    for bar, chord in enumerate(track.chords):
        rhythm = rhythms[bar % len(rhythms)]
        tones = {n % 12 for n in chord_notes(chord)}
        repeat = motif.get(bar % 4) if bar % 8 >= 4 else None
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
        if bar % 8 < 4:
            motif[bar % 4] = steps
    return notes


def harmony(notes, scale_root, scale, from_beat):
    """A second voice a diatonic third below the melody, from `from_beat` on (the answer half of the loop)."""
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

def main_theme():
    chords = ["D", "A", "Bm", "G", "D", "A", "G", "A", "Bm", "G", "D", "A", "G", "Em", "A", "D"]
    tr = Track(96, chords, seed=11)
    for bar, chord in enumerate(chords):
        notes = chord_notes(chord, 3)
        b = tr.bar_start(bar)
        for k, idx in enumerate([0, 1, 2, 1, 0, 1, 2, 1]):
            note = notes[idx] + (12 if k in (2, 6) else 0)
            tr.add(harp(note, tr.beat * 0.5), b + 0.5 * k, 0.16, -0.35)
        for note in chord_notes(chord, 4):
            tr.add(pad(note, tr.beat * 4), b, 0.05, 0.3)
        tr.add(bass(notes[0] - 12, tr.beat * 1.8), b, 0.35, 0.0)
        tr.add(bass(notes[0] - 12 + 7, tr.beat * 1.8), b + 2, 0.25, 0.0)
        for beat, g in ((0, 0.25), (1.5, 0.12), (2, 0.2), (3, 0.12), (3.5, 0.1)):
            tr.add(frame_drum(tr.gen), b + beat, g, 0.1)
    rhythms = [[1, 0.5, 0.5, 1, 1], [1.5, 0.5, 2], [1, 1, 1, 1], [3, -1],
               [0.5, 0.5, 1, 1, 1], [1, 0.5, 0.5, 2], [1, 1, 0.5, 0.5, 1], [4]]
    lead = melody(tr, 62, MAJOR, rhythms, 69, 88, 74, 101)
    play_notes(tr, lead, lambda n, d: flute(n, d, tr.gen), 0.22, 0.15)
    play_notes(tr, harmony(lead, 62, MAJOR, tr.bar_start(8)), lambda n, d: flute(n, d, tr.gen), 0.12, -0.25)
    return tr.finish(room=2.2, wet=0.25)


def fight_one():
    chords = ["Am", "Am", "F", "G", "Am", "Am", "F", "E", "Dm", "Am", "F", "G", "Am", "F", "E", "E"]
    tr = Track(144, chords, seed=21)
    for bar, chord in enumerate(chords):
        notes = chord_notes(chord, 3)
        b = tr.bar_start(bar)
        for k in range(8):
            root = notes[0] - 12 + (12 if k in (3, 6) else 0)
            tr.add(bass(root, tr.beat * 0.4), b + 0.5 * k, 0.3, 0.0)
        for k in range(16):
            note = notes[[0, 1, 2, 1][k % 4]] + 12
            tr.add(strings(note, tr.beat * 0.18), b + 0.25 * k, 0.07, 0.4 if k % 2 else -0.4)
        breakdown = bar in (8, 9)  # the drums step back for two bars and roll back in
        for beat in ((0,) if breakdown else (0, 1.5, 2, 2.75)):
            tr.add(kick(tr.gen), b + beat, 0.45)
        for beat in (1, 3):
            tr.add(snare(tr.gen), b + beat, 0.14 if breakdown else 0.28, 0.05)
        for k in range(0 if breakdown else 8):
            tr.add(hat(tr.gen), b + 0.5 * k, 0.09 if k % 2 else 0.05, 0.3)
        if bar == 11:
            for k in range(8):
                tr.add(snare(tr.gen), b + 2 + 0.25 * k, 0.08 + 0.025 * k, 0.1 if k % 2 else -0.1)
        elif bar % 4 == 3:
            tr.add(snare(tr.gen), b + 3.5, 0.18, -0.1)
            tr.add(snare(tr.gen), b + 3.75, 0.22, 0.1)
    rhythms = [[1.5, 0.5, 1, 1], [1, 1, 2], [0.5, 0.5, 0.5, 0.5, 1, 1], [2, 2],
               [1, 0.5, 0.5, 1, 1], [1.5, 0.5, 2], [0.5, 0.5, 1, 0.5, 0.5, 1], [3, -1]]
    lead = melody(tr, 57, HARMONIC_MINOR, rhythms, 64, 84, 69, 202)
    play_notes(tr, lead, brass, 0.16, -0.1)
    return tr.finish(room=1.4, wet=0.16)


def fight_two():
    chords = ["Em", "C", "Em", "D", "Em", "C", "B", "B", "Am", "Em", "C", "B", "Em", "D", "C", "B"]
    tr = Track(126, chords, seed=31)
    for bar, chord in enumerate(chords):
        notes = chord_notes(chord, 3)
        b = tr.bar_start(bar)
        tr.add(strings(notes[0] - 12, tr.beat * 3.8), b, 0.14, -0.1)
        tr.add(strings(notes[0] - 5, tr.beat * 3.8), b, 0.08, 0.1)
        for k, idx in enumerate([0, 2, 1, 2, 0, 2, 1, 2, 0, 2, 1, 2, 0, 1, 2, 1]):
            tr.add(pluck(notes[idx] + 12, tr.beat * 0.22), b + 0.25 * k, 0.12, 0.35)
        toms = ((0, 70, 0.5), (0.75, 90, 0.3), (1.5, 70, 0.45), (2, 110, 0.3), (3, 70, 0.45), (3.5, 90, 0.35))
        if bar in (8, 9):  # a quieter middle: only the big drum on the downbeats
            toms = ((0, 70, 0.5), (2, 70, 0.35))
        elif bar == 15:  # a fill that leads back to the top of the loop
            toms = toms[:4] + tuple((3 + 0.25 * k, 110 - 10 * k, 0.3 + 0.04 * k) for k in range(4))
        for beat, pitch, g in toms:
            tr.add(tom(tr.gen, pitch), b + beat, g, -0.2 if pitch > 80 else 0.15)
        for beat in (1, 3):
            tr.add(snare(tr.gen), b + beat, 0.2, 0.0)
        for k in range(8):
            tr.add(shaker(tr.gen), b + 0.5 * k + 0.25, 0.06, -0.4)
    rhythms = [[2, 1, 1], [1, 0.5, 0.5, 2], [1, 1, 1, 1], [3, -1],
               [0.5, 0.5, 1, 2], [1, 1, 0.5, 0.5, 1], [2, 2], [4]]
    lead = melody(tr, 64, HARMONIC_MINOR, rhythms, 64, 86, 71, 303)
    play_notes(tr, lead, strings, 0.2, 0.05)
    return tr.finish(room=1.8, wet=0.2)


def story():
    chords = ["Cm", "Ab", "Eb", "Bb", "Cm", "Fm", "Ab", "G", "Cm", "Ab", "Fm", "G"]
    tr = Track(70, chords, seed=41)
    for bar, chord in enumerate(chords):
        notes = chord_notes(chord, 3)
        b = tr.bar_start(bar)
        for note in chord_notes(chord, 4):
            tr.add(pad(note, tr.beat * 4), b, 0.07, 0.25)
        tr.add(pad(notes[0] - 12, tr.beat * 4), b, 0.1, -0.1)
        for k, idx in enumerate([0, 1, 2, 1, 2, 0, 1, 2]):
            tr.add(harp(notes[idx] + (12 if k >= 4 else 0), tr.beat * 0.5), b + 0.5 * k, 0.13, -0.35)
    rhythms = [[2, 1, 1], [3, -1], [1, 1, 2], [4], [1.5, 0.5, 2], [2, 2], [1, 1, 1, 1], [4]]
    lead = melody(tr, 60, MINOR, rhythms, 67, 84, 72, 404)
    play_notes(tr, lead, lambda n, d: flute(n, d, tr.gen), 0.18, 0.1)
    return tr.finish(room=3.0, wet=0.35)


def shop():
    chords = ["F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Bb", "F", "C", "Bb", "C", "F", "F"]
    tr = Track(112, chords, seed=51)
    for bar, chord in enumerate(chords):
        notes = chord_notes(chord, 4)
        b = tr.bar_start(bar)
        tr.add(pluck(notes[0] - 24, tr.beat * 0.5), b, 0.3, 0.0)
        tr.add(pluck(notes[0] - 17, tr.beat * 0.5), b + 1, 0.22, 0.0)
        tr.add(pluck(notes[0] - 24, tr.beat * 0.5), b + 2, 0.3, 0.0)
        tr.add(pluck(notes[0] - 17, tr.beat * 0.5), b + 3, 0.22, 0.0)
        for beat in (0.5, 1.5, 2.5, 3.5):
            for note in notes:
                tr.add(marimba(note, 0.2), b + beat, 0.08, -0.3)
        for k in range(8):
            tr.add(shaker(tr.gen), b + 0.5 * k, 0.07 if k % 2 else 0.04, 0.4)
        tr.add(kick(tr.gen), b, 0.25)
        tr.add(kick(tr.gen), b + 2, 0.2)
    rhythms = [[0.5, 0.5, 1, 0.5, 0.5, 1], [1, 1, 2], [0.5, 0.5, 0.5, 0.5, 1, 1], [2, -2],
               [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [1, 1, 1, 1], [3, -1]]
    lead = melody(tr, 65, MAJOR, rhythms, 72, 91, 77, 505)
    play_notes(tr, lead, glock, 0.2, 0.2)
    play_notes(tr, harmony(lead, 65, MAJOR, tr.bar_start(8)), marimba, 0.14, -0.2)
    return tr.finish(room=1.5, wet=0.2)


TRACKS = {
    "music_main_theme": main_theme,
    "music_fight_1": fight_one,
    "music_fight_2": fight_two,
    "music_story": story,
    "music_shop": shop,
}
