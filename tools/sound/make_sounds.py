"""Writes every sound effect to <content>/sounds/ and every music track to <content>/music/ as OGG Vorbis.

Usage: make_sounds.py CONTENT_DIR [NAME ...]   (names limit the run to those files, for trying one sound)
"""
import os
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

import effects
import music
from synth import RATE, rng


def write_ogg(samples, path, quality):
    """samples: mono (n,) or stereo (n, 2) floats in -1..1. A fixed stream serial keeps the file reproducible."""
    pcm = np.clip(np.round(samples * 32767.0), -32767, 32767).astype("<i2")
    channels = 1 if pcm.ndim == 1 else 2
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "sound.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(channels)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-s", "1", "--discard-comments",
                        "-o", path, wav_path], check=True)


def main():
    content = sys.argv[1]
    wanted = set(sys.argv[2:])
    os.makedirs(os.path.join(content, "sounds"), exist_ok=True)
    os.makedirs(os.path.join(content, "music"), exist_ok=True)
    for name, (maker, variant, peak) in sorted(effects.EFFECTS.items()):
        if wanted and name not in wanted:
            continue
        # Seeded by the name, so adding an effect leaves every other file as it was.
        samples = maker(rng(zlib.crc32(name.encode())), variant)
        peak_now = np.max(np.abs(samples))
        write_ogg(samples * (peak / peak_now), os.path.join(content, "sounds", name + ".ogg"), 4)
        print("sound", name, f"{len(samples) / RATE:.2f}s")
    for name, maker in music.TRACKS.items():
        if wanted and name not in wanted:
            continue
        samples = maker()
        write_ogg(samples, os.path.join(content, "music", name + ".ogg"), 3)
        print("music", name, f"{len(samples) / RATE:.1f}s")


if __name__ == "__main__":
    main()
