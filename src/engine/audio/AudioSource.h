#pragma once
// Plays clips from a scene object: one main voice (Play, Stop, Pause, UnPause, isPlaying) and any number of
// overlapping one-shots, all through the mixer group it is routed to. Disabling or destroying the source
// silences it, so no sound outlives its screen.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace arvolt {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    AudioMixer::Group outputAudioMixerGroup = AudioMixer::Group::SOUND_FX;

    ~AudioSource() override;

    float volume() const { return level; }
    void SetVolume(float value);  // 0..1, also for the voices already playing

    void Play();  // restarts the clip from the beginning
    void Stop();
    void Pause();
    void UnPause();
    // The main voice is playing and not paused.
    bool isPlaying() const;
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

protected:
    void OnDisable() override;

private:
    void StopAll();

    float level = 1;
    int voice = -1;
    bool paused = false;
    struct OneShot {
        int voice;
        float scale;
    };
    std::vector<OneShot> oneShots;
};

}  // namespace arvolt
