/*
 * Installs itself as the current audio system and plays voices through a backend, scaling each by
 * its mixer group's gain. The levels table keeps every started voice's own volume and group, so
 * Play, SetVolume and ApplyGroup can work out the output level afresh from the unscaled value.
 */
#include "engine/audio/AudioSystem.h"


#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "base/Log.h"

namespace arvolt {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : serial(++lastSerial),
      output(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()),
      previous(current) {
    current = this;
    mixer.volumeChanged.AddListener([this](AudioMixer::Group group) { ApplyGroup(group); });
}

AudioSystem::~AudioSystem() {
    if (current == this) current = previous;
}

std::unique_ptr<AudioSystem> AudioSystem::OpenDevice() {
    std::string error;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(error);
    if (!device) Debug::LogWarning("No audio device opened (" + error + "); the game runs without sound");
    return std::make_unique<AudioSystem>(std::move(device));
}

AudioSystem& AudioSystem::Current() {
    if (current) return *current;
    // Kept for the rest of the run; only code that never installed a system (tools, some tests) gets here.
    static AudioSystem fallback;
    return fallback;
}

int AudioSystem::Play(int sound, float volume, AudioMixer::Group group, bool loop) {
    // One-shots end by themselves; forget them now and then so the table stays small.
    if (levels.size() > 64) std::erase_if(levels, [this](const auto& entry) { return !output->IsPlaying(entry.first); });
    int voice = output->Play(sound, volume * mixer.Gain(group), loop);
    // The volume is stored before gain: 0.5 at gain 0.5 plays at 0.25, and when the gain rises to
    // 1 the voice returns to 0.5.
    if (voice != AudioBackend::NONE) levels[voice] = {volume, group};
    return voice;
}

void AudioSystem::SetVolume(int voice, float volume) {
    auto it = levels.find(voice);
    if (it == levels.end()) return;
    it->second.volume = volume;
    output->SetVolume(voice, volume * mixer.Gain(it->second.group));
}

void AudioSystem::Stop(int voice) {
    output->Stop(voice);
    levels.erase(voice);
}

void AudioSystem::ApplyGroup(AudioMixer::Group group) {
    float gain = mixer.Gain(group);
    for (auto it = levels.begin(); it != levels.end();) {
        // Finished voices of either group are dropped here; paused ones count as playing and keep
        // their entry.
        if (!output->IsPlaying(it->first)) {
            it = levels.erase(it);
            continue;
        }
        if (it->second.group == group) output->SetVolume(it->first, it->second.volume * gain);
        ++it;
    }
}

}  // namespace arvolt
