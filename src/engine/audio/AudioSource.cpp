/*
 * Turns a scene object's play requests into voices of the current AudioSystem, remembering one
 * main voice and a list of one-shots. Volumes passed on are the source's own level; the system
 * multiplies in the group's gain. StopAll ends both kinds and runs on disable and on destruction.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace arvolt {

AudioSource::~AudioSource() { StopAll(); }

void AudioSource::SetVolume(float value) {
    level = std::clamp(value, 0.0f, 1.0f);
    AudioSystem& audio = AudioSystem::Current();
    if (voice != AudioBackend::NONE) audio.SetVolume(voice, level);
    // Each one-shot keeps its scale, so at level 0.5 a shot with scale 0.5 moves to 0.25.
    for (const OneShot& shot : oneShots) audio.SetVolume(shot.voice, level * shot.scale);
}

void AudioSource::Play() {
    AudioSystem& audio = AudioSystem::Current();
    // The old voice stops before the clip is checked, so a missing or broken clip leaves silence.
    if (voice != AudioBackend::NONE) audio.Stop(voice);
    voice = AudioBackend::NONE;
    paused = false;
    if (!clip || !clip->LoadAudioData()) return;
    voice = audio.Play(clip->sound(), level, outputAudioMixerGroup, loop);
}

void AudioSource::Stop() {
    if (voice != AudioBackend::NONE) AudioSystem::Current().Stop(voice);
    voice = AudioBackend::NONE;
    paused = false;
}

void AudioSource::Pause() {
    // Affects the main voice only; one-shots play on.
    if (voice == AudioBackend::NONE || paused) return;
    AudioSystem::Current().backend().Pause(voice);
    paused = true;
}

void AudioSource::UnPause() {
    if (voice == AudioBackend::NONE || !paused) return;
    AudioSystem::Current().backend().Resume(voice);
    paused = false;
}

bool AudioSource::isPlaying() const {
    // A voice that ran out keeps its number here, so the backend has to be asked whether it still
    // sounds.
    return voice != AudioBackend::NONE && !paused && AudioSystem::Current().backend().IsPlaying(voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !oneShot->LoadAudioData()) return;
    AudioSystem& audio = AudioSystem::Current();
    // Finished shots are dropped before a new one is added, which keeps the list from growing with
    // every sound played.
    std::erase_if(oneShots, [&](const OneShot& shot) { return !audio.backend().IsPlaying(shot.voice); });
    int started = audio.Play(oneShot->sound(), level * volumeScale, outputAudioMixerGroup, false);
    if (started != AudioBackend::NONE) oneShots.push_back({started, volumeScale});
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::StopAll() {
    Stop();
    AudioSystem& audio = AudioSystem::Current();
    for (const OneShot& shot : oneShots) audio.Stop(shot.voice);
    oneShots.clear();
}

}  // namespace arvolt
