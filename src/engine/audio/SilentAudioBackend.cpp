/*
 * Checks sounds by their file signature and records voices with their settings, without decoding
 * or playing. Sound and voice numbers count upwards, and calls for an unknown voice do nothing.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace arvolt {

int SilentAudioBackend::Decode(std::string_view bytes, std::string& error) {
    bool ogg = bytes.starts_with("OggS");
    // WAVE sits at bytes 8 to 11 after RIFF and a four-byte size, so the length check comes first.
    bool wav = bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WAVE";
    if (!ogg && !wav) {
        error = "not an Ogg Vorbis or WAV file";
        return NONE;
    }
    // Keeps the byte count in place of samples.
    sounds[nextSound] = static_cast<int>(bytes.size());
    return nextSound++;
}

int SilentAudioBackend::Play(int sound, float volume, bool loop) {
    if (!sounds.contains(sound)) return NONE;
    voices[nextVoice] = {sound, volume, loop, false};
    return nextVoice++;
}

void SilentAudioBackend::Pause(int voice) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.paused = true;
}

void SilentAudioBackend::Resume(int voice) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.paused = false;
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
}

}  // namespace arvolt
