"""Writes every sound effect to <content>/sounds/ and every music track to <content>/music/ as OGG Vorbis.

Usage: make_sounds.py CONTENT_DIR [NAME ...]   (names limit the run to those files, for trying one sound)

Each music track is brought to MUSIC_LOUDNESS, written, decoded again and checked (music_check.py); each effect's
loudest moment is brought to EFFECT_LOUDNESS plus its trim (effects.py). The run prints every file's figures and
fails naming what is wrong; `arvolt-tool loudness` measures the written files the way the game decodes them.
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

# The levels of src/shell/SoundLevels.h (LUFS, see loudness.py). Every music track is brought to MUSIC_LOUDNESS,
# so the five sit within a fraction of a dB of each other; at the default music volume (-15 dB) they make a bed at
# -30. Every effect's loudest 400 ms is brought to EFFECT_LOUDNESS (plus its trim of at most 1.5 dB): 8 dB above
# that bed at the default effects volume (0 dB), clearly heard over the music without jumping out of it.
MUSIC_LOUDNESS = -15.0
DEFAULT_MUSIC_VOLUME = -15.0
EFFECT_ABOVE_BED = 8.0
EFFECT_BAND = (6.0, 10.0)   # how far above the bed an effect may sit, as the content test checks
EFFECT_LOUDNESS = MUSIC_LOUDNESS + DEFAULT_MUSIC_VOLUME + EFFECT_ABOVE_BED
MUSIC_QUALITY = 1   # Vorbis quality of the tracks: about 64 kbit/s, a track of 100 s near 0.8 MB
MUSIC_PEAK = 0.85   # -1.4 dBFS before encoding; the content test holds every decoded file under -1 dBTP
EFFECT_PEAK = 0.85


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
    problems = []
    for name, (maker, variant, trim) in sorted(effects.EFFECTS.items()):
        if wanted and name not in wanted:
            continue
        # Seeded by the name, so adding an effect leaves every other file as it was.
        samples = maker(rng(zlib.crc32(name.encode())), variant)
        samples = samples * 10 ** ((EFFECT_LOUDNESS + trim - loudness.loudest_block(samples)) / 20)
        if np.max(np.abs(samples)) > EFFECT_PEAK:
            problems.append(f"{name}: peaks at {np.max(np.abs(samples)):.2f} at {EFFECT_LOUDNESS + trim} LUFS")
        path = os.path.join(content, "sounds", name + ".ogg")
        write_ogg(samples, path, 4)
        # The encoder moves a short sound's level by up to half a dB; one more pass takes that back.
        level = loudness.loudest_block(read_ogg(path))
        samples = samples * 10 ** ((EFFECT_LOUDNESS + trim - level) / 20)
        write_ogg(samples, path, 4)
        decoded = read_ogg(path)
        level = loudness.loudest_block(decoded)
        above = level - (MUSIC_LOUDNESS + DEFAULT_MUSIC_VOLUME)
        print("sound", name, f"{len(samples) / RATE:.2f}s, loudest {level:.1f} LUFS, {above:.1f} dB above the bed, "
              f"peak {20 * np.log10(np.max(np.abs(decoded))):.1f} dBFS")
        if not EFFECT_BAND[0] <= above <= EFFECT_BAND[1]:
            problems.append(f"{name}: {above:.1f} dB above the music bed, outside {EFFECT_BAND}")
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
    if problems:
        sys.exit("\n".join(problems))


if __name__ == "__main__":
    main()
