"""Loudness as a listener hears it, for balancing the music and the effects: K-weighting (a high shelf from about
1.7 kHz and a high pass at 38 Hz, as broadcast loudness meters use) and a gated mean over 400 ms blocks; the same
figures the game's meter computes in C++ (src/engine/audio/LoudnessMeter, `arvolt-tool loudness`, the content test
SoundLevelsTest), so the generator and the test agree on a file's level.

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
    """(b, a) of the two K-weighting stages at `rate`, from their analogue prototypes as the game's meter
    (src/engine/audio/LoudnessMeter.cpp) makes them: the head's high shelf (+4 dB from about 1.7 kHz) and the low
    cut at 38 Hz."""
    k = np.tan(np.pi * 1681.974450955533 / rate)
    q, vh = 0.7071752369554196, 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    k = np.tan(np.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    low_cut = ([1.0, -2.0, 1.0], [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return [shelf, low_cut]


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
