/*
 * Loads a named sound through the current AudioSystem and holds the backend's number for it. That
 * number means something only to the system that issued it, so each use goes through sound(),
 * which compares serials; after a change of system a LOADED clip reports NONE and LoadAudioData
 * reads the file again.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "base/Log.h"
#include "engine/platform/Paths.h"

namespace arvolt {

AudioClip::AudioClip(std::string name, bool streamed)
    : clipName(std::move(name)), stream(streamed), soundId(AudioBackend::NONE) {}

AudioClip::~AudioClip() { UnloadAudioData(); }

bool AudioClip::LoadAudioData() {
    if (state == LoadState::LOADED && sound() != AudioBackend::NONE) return true;
    if (state == LoadState::FAILED) return false;
    state = LoadState::LOADING;
    bool hasExtension = std::filesystem::path(clipName).has_extension();
    std::string problem;
    // A file that cannot be read moves the search on: "sounds/a" tries sounds/a.ogg, then
    // sounds/a.wav. A file that is read but does not decode ends it, as does a name with its own
    // extension, which is tried once as given.
    for (const char* extension : {".ogg", ".wav"}) {
        std::string file = hasExtension ? clipName : clipName + extension;
        Paths::ReadResult read = Paths::ReadStreamingAsset(file);
        if (read.bytes) {
            AudioSystem& system = AudioSystem::Current();
            soundId = stream ? system.backend().OpenStream(*read.bytes, problem)
                             : system.backend().Decode(*read.bytes, problem);
            decodedBy = system.serial;
            if (soundId != AudioBackend::NONE) {
                state = LoadState::LOADED;
                return true;
            }
            problem = file + " is not a playable sound: " + problem;
            break;
        }
        problem = read.error;
        if (hasExtension) break;
    }
    state = LoadState::FAILED;
    error = "Audio clip \"" + clipName + "\" not loaded: " + problem;
    Debug::LogError(error);
    return false;
}

int AudioClip::sound() const {
    // A system that went away took its decoded sounds with it.
    return decodedBy == AudioSystem::Current().serial ? soundId : AudioBackend::NONE;
}

void AudioClip::UnloadAudioData() {
    if (sound() != AudioBackend::NONE) AudioSystem::Current().backend().Release(soundId);
    soundId = AudioBackend::NONE;
    // FAILED survives an unload, so a bad file is not read and logged again.
    if (state != LoadState::FAILED) state = LoadState::UNLOADED;
}

float AudioClip::length() const {
    return sound() == AudioBackend::NONE ? 0 : AudioSystem::Current().backend().Length(soundId);
}

}  // namespace arvolt
