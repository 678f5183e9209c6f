#pragma once
// A sound from the content folder, named by its path without extension ("sounds/button_click_1"; .ogg is
// tried before .wav). Nothing is read until LoadAudioData, so a loader can decode one clip per frame; playing
// a clip that was never loaded loads it on the spot.
#include <memory>
#include <string>

namespace arvolt {

class AudioClip {
public:
    enum class LoadState { UNLOADED, LOADING, LOADED, FAILED };

    // A streamed clip (music) stays compressed and is decoded while it plays.
    explicit AudioClip(std::string name, bool streamed = false);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::shared_ptr<AudioClip> FromContent(std::string name, bool streamed = false) {
        return std::make_shared<AudioClip>(std::move(name), streamed);
    }

    const std::string& name() const { return clipName; }
    bool streamed() const { return stream; }
    LoadState loadState() const { return state; }
    // Reads and decodes the file; true when the clip is loaded (also when it already was). A missing or broken
    // file logs one error naming the file and leaves the clip FAILED; later calls do not retry.
    bool LoadAudioData();
    // The error LoadAudioData logged for a FAILED clip; empty otherwise.
    const std::string& loadError() const { return error; }
    void UnloadAudioData();
    // Seconds, once loaded (0 when the backend cannot tell).
    float length() const;
    // The backend's sound number, or AudioBackend::NONE.
    int sound() const;

private:
    std::string clipName;
    bool stream = false;
    LoadState state = LoadState::UNLOADED;
    std::string error;
    int soundId;
    unsigned long decodedBy = 0;  // AudioSystem::serial
};

}  // namespace arvolt
