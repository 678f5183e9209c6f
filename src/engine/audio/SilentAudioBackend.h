#pragma once
// A backend without a device: it checks that sounds look like .ogg or .wav files and keeps voices, their
// volume and pause state, so tests can see what would play. Nothing ends by itself: a voice plays until it is
// stopped, since nobody listens to the clock here.
#include <map>

#include "engine/audio/AudioBackend.h"

namespace arvolt {

class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        int sound = NONE;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };

    int Decode(std::string_view bytes, std::string& error) override;
    void Release(int sound) override { sounds.erase(sound); }
    float Length(int) const override { return 0; }
    int Play(int sound, float volume, bool loop) override;
    void Stop(int voice) override { voices.erase(voice); }
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override { return voices.contains(voice); }

    const std::map<int, Voice>& Voices() const { return voices; }
    int SoundCount() const { return static_cast<int>(sounds.size()); }

private:
    std::map<int, int> sounds;  // sound -> size in bytes
    std::map<int, Voice> voices;
    int nextSound = 1;
    int nextVoice = 1;
};

}  // namespace arvolt
