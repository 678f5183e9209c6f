#pragma once
// The game's one sound output: the backend (SDL2_mixer, or silent when no device opens or in tests) and the
// mixer. It starts voices for clips and keeps each voice at its own volume times its group's gain, so moving a
// mixer fader changes sounds that are already playing. Knows nothing of scenes; AudioSource builds on it.
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace arvolt {

class AudioSystem {
public:
    // Uses the given backend; none means a silent one.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // SDL2_mixer on the default device, or the silent backend with one logged warning when none opens.
    static std::unique_ptr<AudioSystem> OpenDevice();

    // The installed system: the last one constructed that still lives, else a silent one created on demand.
    static AudioSystem& Current();

    AudioMixer mixer;
    AudioBackend& backend() { return *output; }
    // Tells systems apart over a run, so a sound decoded by one is never released through another.
    const unsigned long serial;

    int Play(int sound, float volume, AudioMixer::Group group, bool loop);
    void SetVolume(int voice, float volume);
    void Stop(int voice);

private:
    struct VoiceLevel {
        float volume;
        AudioMixer::Group group;
    };
    void ApplyGroup(AudioMixer::Group group);

    std::unique_ptr<AudioBackend> output;
    std::map<int, VoiceLevel> levels;
    AudioSystem* previous = nullptr;
    static inline AudioSystem* current = nullptr;
    static inline unsigned long lastSerial = 0;
};

}  // namespace arvolt
