"""Small deterministic synthesiser: oscillators, envelopes, noise, spectral filters and a note sequencer.

Everything takes its randomness from generators seeded by the caller, so the same script always writes the same
samples. Signals are float64 numpy arrays at RATE samples per second, mono unless a function says otherwise.
"""
import numpy as np

RATE = 44100


def seconds(n):
    return int(round(n * RATE))


def rng(seed):
    return np.random.default_rng(seed)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# --- envelopes -------------------------------------------------------------------------------------------------

def adsr(length, attack, decay, sustain, release, hold=None):
    """Attack-decay-sustain-release over `length` samples; the release starts at `hold` seconds (default: end)."""
    t = np.arange(length) / RATE
    hold = (length / RATE - release) if hold is None else hold
    env = np.where(t < attack, t / max(attack, 1e-6), 1.0)
    dec = np.clip((t - attack) / max(decay, 1e-6), 0.0, 1.0)
    env = np.where(t >= attack, 1.0 - (1.0 - sustain) * dec, env)
    rel = np.clip((t - hold) / max(release, 1e-6), 0.0, 1.0)
    return env * (1.0 - rel)


def exp_decay(length, tau, attack=0.002):
    t = np.arange(length) / RATE
    return np.minimum(t / attack, 1.0) * np.exp(-t / tau)


def fade_edges(x, fade_in=0.003, fade_out=0.01):
    n_in, n_out = min(seconds(fade_in), len(x)), min(seconds(fade_out), len(x))
    y = x.copy()
    if n_in:
        y[:n_in] *= np.linspace(0.0, 1.0, n_in)
    if n_out:
        y[-n_out:] *= np.linspace(1.0, 0.0, n_out)
    return y


# --- sources ---------------------------------------------------------------------------------------------------

def phase_of(freq, length):
    """Phase (in cycles) of a possibly time-varying frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (length,))
    return np.cumsum(f) / RATE


def sine(freq, length, phase0=0.0):
    return np.sin(2 * np.pi * (phase_of(freq, length) + phase0))


def additive(freq, length, partials, vibrato=0.0, vibrato_rate=5.0):
    """Sum of harmonics given as (ratio, amplitude, decay time or None)."""
    t = np.arange(length) / RATE
    f = np.broadcast_to(np.asarray(freq, dtype=float), (length,))
    if vibrato:
        f = f * (1.0 + vibrato * np.sin(2 * np.pi * vibrato_rate * t) * np.minimum(t / 0.3, 1.0))
    ph = np.cumsum(f) / RATE
    out = np.zeros(length)
    for ratio, amp, tau in partials:
        if np.max(f) * ratio > RATE * 0.45:
            continue
        part = amp * np.sin(2 * np.pi * ph * ratio)
        if tau:
            part *= np.exp(-t / tau)
        out += part
    return out


def saw_soft(freq, length, harmonics=12, brightness=1.0):
    return additive(freq, length, [(k, (1.0 / k) ** (1.0 + 1.0 / brightness), None) for k in range(1, harmonics + 1)])


def noise(length, gen):
    return gen.standard_normal(length)


# --- filters (spectral, so they cost nothing per sample in Python) ---------------------------------------------

def band(x, low=None, high=None, slope=1.0):
    """Smooth band-pass: gains rise around `low` and fall around `high` (Hz), `slope` in octaves."""
    n = len(x)
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(n, 1.0 / RATE) + 1e-9
    gain = np.ones_like(f)
    if low:
        gain *= 1.0 / (1.0 + (low / f) ** (4.0 / slope))
    if high:
        gain *= 1.0 / (1.0 + (f / high) ** (4.0 / slope))
    return np.fft.irfft(spectrum * gain, n)


def swept_band(x, centres, width=1.0, pieces=48):
    """Band-pass whose centre (Hz, one value per sample) moves: filtered pieces cross-faded."""
    n = len(x)
    out = np.zeros(n)
    edges = np.linspace(0, n, pieces + 1).astype(int)
    window_len = max(2, (edges[1] - edges[0]) * 2)
    for i in range(pieces):
        a = max(0, edges[i] - window_len // 4)
        b = min(n, edges[i + 1] + window_len // 4)
        c = centres[(edges[i] + edges[i + 1]) // 2]
        seg = band(x[a:b], low=c / (1 + width), high=c * (1 + width))
        w = np.hanning(b - a)
        out[a:b] += seg * w
    return out


def reverb(x, gen, size=1.6, mix=0.25, predelay=0.02):
    """Convolution with a decaying noise tail: a cheap, smooth room."""
    tail = noise(seconds(size), gen) * np.exp(-np.arange(seconds(size)) / (RATE * size / 5.0))
    tail = band(tail, low=200, high=6000)
    tail /= np.sqrt(np.sum(tail ** 2))
    pre = seconds(predelay)
    n = len(x) + len(tail) + pre
    size_fft = 1 << (n - 1).bit_length()
    wet = np.fft.irfft(np.fft.rfft(x, size_fft) * np.fft.rfft(np.concatenate([np.zeros(pre), tail]), size_fft),
                       size_fft)[:n]
    dry = np.concatenate([x, np.zeros(n - len(x))])
    return dry * (1.0 - mix) + wet * mix * 3.0


# --- mixing ----------------------------------------------------------------------------------------------------

def place(buf, sig, start):
    """Add `sig` into `buf` from sample `start`, wrapping around the end (so looped music has no seam)."""
    n = len(buf)
    start %= n
    first = min(len(sig), n - start)
    buf[start:start + first] += sig[:first]
    rest = sig[first:]
    while len(rest):
        k = min(len(rest), n)
        buf[:k] += rest[:k]
        rest = rest[k:]


def normalise(x, peak):
    m = np.max(np.abs(x))
    return x if m == 0 else x * (peak / m)


def pan(mono, position):
    """Constant-power pan: position -1 (left) .. +1 (right); returns (n, 2)."""
    angle = (position + 1.0) * np.pi / 4.0
    return np.stack([mono * np.cos(angle), mono * np.sin(angle)], axis=1)
