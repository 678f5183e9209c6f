"""Writes every sound effect to <content>/sounds/ and every music track to <content>/music/ as OGG Vorbis.

Usage: make_sounds.py CONTENT_DIR [NAME ...]   (names limit the run to those files, for trying one sound)

Each music track is brought to MUSIC_LOUDNESS, written, decoded again and checked (music_check.py); the run prints
every track's figures and fails naming what is wrong.
"""
import os
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

import effects
import loudness
import music
import music_check
from synth import RATE, rng

# Every music track is brought to this loudness (LUFS-like, see loudness.py), so the five sit within a fraction of
# a dB of each other, and as loud as the effects' median loudest moment (about -15) at equal volume settings; the
# default music volume (-15 dB) then makes the music a bed under the effects.
MUSIC_LOUDNESS = -15.0
MUSIC_QUALITY = 1   # Vorbis quality of the tracks: about 64 kbit/s, a track of 100 s near 0.8 MB
MUSIC_PEAK = 0.9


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


def read_ogg(path):
    """The decoded samples of an OGG file as (n, channels) floats: what the game will play."""
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "sound.wav")
        subprocess.run(["oggdec", "--quiet", "-o", wav_path, path], check=True)
        with wave.open(wav_path, "rb") as w:
            pcm = np.frombuffer(w.readframes(w.getnframes()), "<i2").reshape(-1, w.getnchannels())
    return pcm.astype(float) / 32768.0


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
    problems = []
    for name, maker in music.TRACKS.items():
        if wanted and name not in wanted:
            continue
        track, samples = maker()
        samples = samples * 10 ** ((MUSIC_LOUDNESS - loudness.integrated(samples)) / 20)
        if np.max(np.abs(samples)) > MUSIC_PEAK:
            problems.append(f"{name}: peaks at {np.max(np.abs(samples)):.2f} at {MUSIC_LOUDNESS} LUFS")
        path = os.path.join(content, "music", name + ".ogg")
        write_ogg(samples, path, MUSIC_QUALITY)
        lines, found = music_check.check(name, read_ogg(path), track.section_bounds())
        print("music", "\n".join(lines), f"\n  {os.path.getsize(path) / 1e6:.2f} MB")
        problems += found
    if not wanted or any(name in music.TRACKS for name in wanted):
        levels = [loudness.loudest_block(read_ogg(os.path.join(content, "sounds", name + ".ogg")))
                  for name in effects.EFFECTS]
        print(f"effects: median loudest moment {np.median(levels):.1f} LUFS; music at {MUSIC_LOUDNESS}")
        if abs(np.median(levels) - MUSIC_LOUDNESS) > 2.0:  # the content test's band
            problems.append(f"music at {MUSIC_LOUDNESS} is off the effects' {np.median(levels):.1f}: "
                            "move MUSIC_LOUDNESS")
    if problems:
        sys.exit("\n".join(problems))


if __name__ == "__main__":
    main()
