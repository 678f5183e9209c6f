"""Checks of a music track's shape that stand in for listening to it: the loop point is no louder a step than the
track's own waveform takes, the sections differ in level or colour, and no stretch of the track comes back
literally (the same samples) somewhere else, so the piece does not repeat before its full length.

make_sounds.py runs them on every track it writes and stops with the figures when one fails.
"""
import numpy as np

import loudness
from synth import RATE, seconds

WINDOW = 8.0        # seconds of a stretch compared with the rest of the track
MOST_ALIKE = 0.9    # correlation above which a stretch counts as played again unchanged
NOTICEABLE = 1.5  # how far apart (see difference) neighbouring sections must sound
BANDS = ((0, 250), (250, 2000), (2000, 22050))


def seam_steps(x):
    """(largest step across the loop point, 99.9th percentile of the steps inside), over both channels."""
    across = float(np.max(np.abs(x[0] - x[-1])))
    inside = float(np.max(np.percentile(np.abs(np.diff(x, axis=0)), 99.9, axis=0)))
    return across, inside


def profile(segment):
    """Loudness (LUFS-like), spectral centroid (Hz), the energy shares of low, middle and high bands and the share of
    each of the twelve pitch classes between 100 Hz and 2 kHz (which chords and tunes the section plays)."""
    mono = segment.mean(axis=1)
    power = np.abs(np.fft.rfft(mono)) ** 2
    freqs = np.fft.rfftfreq(len(mono), 1.0 / RATE)
    total = np.sum(power) or 1.0
    shares = [float(np.sum(power[(freqs >= lo) & (freqs < hi)]) / total) for lo, hi in BANDS]
    tonal = (freqs >= 100) & (freqs < 2000)
    classes = np.round(12 * np.log2(freqs[tonal] / 440.0)).astype(int) % 12
    chroma = np.bincount(classes, weights=power[tonal], minlength=12)
    return {"loudness": loudness.integrated(segment), "centroid": float(np.sum(freqs * power) / total),
            "shares": shares, "chroma": chroma / (np.sum(chroma) or 1.0)}


def difference(a, b):
    """How far apart two sections sound: level in dB, colour as centroid octaves and band shares (tenths), harmony
    as the pitch classes' shares that moved (tenths). About 1 is a change a listener notices."""
    level = abs(a["loudness"] - b["loudness"])
    colour = abs(np.log2(a["centroid"] / b["centroid"]))
    shares = max(abs(x - y) for x, y in zip(a["shares"], b["shares"])) * 10
    harmony = float(np.sum(np.abs(a["chroma"] - b["chroma"]))) / 2 * 10
    return level + 4 * colour + shares + harmony


def most_alike_elsewhere(x):
    """For 8 s stretches every 4 s, the highest normalised correlation with the track at least one stretch away
    (circularly, as the loop plays): 1.0 means that stretch is played again sample for sample.
    Returns (correlation, first sample of that stretch, first sample of its best match)."""
    mono = x.mean(axis=1)
    n = len(mono)
    window = seconds(WINDOW)
    spectrum = np.fft.rfft(mono)
    energy = np.concatenate([[0.0], np.cumsum(np.concatenate([mono, mono[:window]]) ** 2)])
    local = np.sqrt(np.maximum(energy[window:window + n] - energy[:n], 1e-12))  # energy of x[L:L+window]
    worst = (0.0, 0, 0)
    for start in range(0, n - window, seconds(WINDOW / 2)):
        probe = np.zeros(n)
        probe[:window] = mono[start:start + window]
        corr = np.fft.irfft(np.conj(np.fft.rfft(probe)) * spectrum, n)  # corr[L] = sum probe[t] x[t+L]
        corr /= local * (np.sqrt(np.sum(probe ** 2)) or 1.0)
        lags = (np.arange(n) - start) % n
        far = (lags >= window) & (lags <= n - window)
        at = int(np.argmax(np.where(far, corr, -1.0)))
        worst = max(worst, (float(corr[at]), start, at))
    return worst


def check(name, x, bounds):
    """Runs every check on track `name` ((n, 2) samples, [(section, first sample, end sample)]); returns
    (report lines, problems)."""
    lines, problems = [], []
    across, inside = seam_steps(x)
    lines.append(f"{name}: {len(x) / RATE:.1f} s, {loudness.integrated(x):.1f} LUFS, peak {np.max(np.abs(x)):.2f}, "
                 f"step at the loop {across:.4f} (inside {inside:.4f})")
    if across > inside:
        problems.append(f"{name}: the loop point steps {across:.4f}, more than the track does inside ({inside:.4f})")
    profiles = [(section, profile(x[a:b])) for section, a, b in bounds]
    for section, p in profiles:
        lines.append(f"  {section:14s} {p['loudness']:6.1f} LUFS  centroid {p['centroid']:6.0f} Hz  "
                     f"low/mid/high {p['shares'][0]:.2f}/{p['shares'][1]:.2f}/{p['shares'][2]:.2f}")
    for (first, a), (second, b) in zip(profiles, profiles[1:] + profiles[:1]):
        lines.append(f"  {first} -> {second}: {difference(a, b):.2f} apart")
        if difference(a, b) < NOTICEABLE:
            problems.append(f"{name}: '{first}' and '{second}' sound alike ({difference(a, b):.2f})")
    alike, at, match = most_alike_elsewhere(x)
    lines.append(f"  most alike elsewhere: {alike:.2f} ({at / RATE:.0f} s and {match / RATE:.0f} s)")
    if alike > MOST_ALIKE:
        problems.append(f"{name}: a stretch is played again unchanged (correlation {alike:.2f})")
    return lines, problems
