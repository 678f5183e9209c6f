"""Loudness as a listener hears it, for balancing the music: K-weighting (a high shelf above 1.5 kHz and a high pass
below 40 Hz, as broadcast loudness meters use) and a gated mean over 400 ms blocks; the same figures the content
test computes in C++ (tests/content/SoundFilesTest.cpp), so the generator and the test agree on a track's level.

Signals are (n, 2) or (n,) float arrays at RATE. The filters are applied in the frequency domain, i.e. circularly,
which is exactly right for a loop (its end runs on into its start).
"""
import numpy as np

from synth import RATE

BLOCK = 0.4          # seconds per loudness block
STEP = 0.1           # blocks start every 100 ms (75 % overlap)
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0


def biquads(rate=RATE):
    """(b, a) of the two K-weighting stages at `rate`: the head's high shelf (+4 dB) and the low cut."""
    w0 = 2 * np.pi * 1500.0 / rate
    gain = 10 ** (4.0 / 40.0)
    alpha = np.sin(w0) / (2 * (1 / np.sqrt(2)))
    cos = np.cos(w0)
    root = 2 * np.sqrt(gain) * alpha
    shelf = ([gain * ((gain + 1) + (gain - 1) * cos + root), -2 * gain * ((gain - 1) + (gain + 1) * cos),
              gain * ((gain + 1) + (gain - 1) * cos - root)],
             [(gain + 1) - (gain - 1) * cos + root, 2 * ((gain - 1) - (gain + 1) * cos),
              (gain + 1) - (gain - 1) * cos - root])
    w0 = 2 * np.pi * 38.0 / rate
    alpha = np.sin(w0) / (2 * 0.5)
    cos = np.cos(w0)
    high_pass = ([(1 + cos) / 2, -(1 + cos), (1 + cos) / 2], [1 + alpha, -2 * cos, 1 - alpha])
    return [shelf, high_pass]


def k_weight(x):
    """K-weighted copy of x (per channel), filtered circularly through the biquads' frequency response."""
    x = np.asarray(x, dtype=float)
    mono = x.ndim == 1
    x2 = x[:, None] if mono else x
    n = len(x2)
    z = np.exp(-1j * 2 * np.pi * np.fft.rfftfreq(n))
    response = np.ones_like(z)
    for b, a in biquads():
        response *= (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)
    out = np.fft.irfft(np.fft.rfft(x2, axis=0) * response[:, None], n, axis=0)
    return out[:, 0] if mono else out


def block_powers(weighted):
    """Mean square (summed over channels) of every 400 ms block, blocks every 100 ms. A mono sound counts as the
    game plays it: the same on both channels."""
    w = weighted[:, None] if weighted.ndim == 1 else weighted
    power = np.sum(w ** 2, axis=1) * (2 if w.shape[1] == 1 else 1)
    block, step = int(BLOCK * RATE), int(STEP * RATE)
    if len(power) < block:
        return np.array([np.sum(power) / block])
    sums = np.concatenate([[0.0], np.cumsum(power)])
    starts = np.arange(0, len(power) - block + 1, step)
    return (sums[starts + block] - sums[starts]) / block


def to_db(power):
    return -0.691 + 10 * np.log10(np.maximum(power, 1e-20))


def integrated(x):
    """Gated integrated loudness (LUFS-like): blocks under -70, then those 10 under the mean of the rest, left out."""
    powers = block_powers(k_weight(x))
    powers = powers[to_db(powers) > ABSOLUTE_GATE]
    if not len(powers):
        return ABSOLUTE_GATE
    powers = powers[to_db(powers) > to_db(np.mean(powers)) + RELATIVE_GATE]
    return float(to_db(np.mean(powers)))


def loudest_block(x):
    """The loudest 400 ms (momentary loudness): how loud a short effect sounds when it plays."""
    return float(to_db(np.max(block_powers(k_weight(x)))))
