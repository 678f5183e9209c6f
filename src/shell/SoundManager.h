#pragma once
// The sound module: the game's music and effect clips, preloaded one clip per frame while the start screen
// shows its progress, and the two stored volume settings.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "shell/Singleton.h"

namespace arvolt {

class AudioMixer;
class AudioSource;

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* MUSIC_OPTION = "MUSIC_OPTION";        // decibels, default -15
    static constexpr const char* SOUND_FX_OPTION = "SOUND_FX_OPTION";  // decibels, default 0

    std::shared_ptr<AudioClip> mainThemeAudioClip;
    std::vector<std::shared_ptr<AudioClip>> fightAudioClips;
    std::shared_ptr<AudioClip> stageAudioClip;
    std::shared_ptr<AudioClip> shopAudioClip;
    std::vector<std::shared_ptr<AudioClip>> allAudioClips;  // every clip of the game, preloaded at start
    AudioSource* musicAudioSource = nullptr;                // set with the start scene
    AudioMixer* masterAudioMixer = nullptr;

    int currentIndex = -1;     // the music track playing
    int loadedAudioClips = 0;  // clips preloaded so far

    // A clip that cannot be read is logged by the clip and counted all the same: the game runs without it.
    void LoadOnUpdate() override;

protected:
    void OnLoad() override {}
    bool IsAsyncLoading() override { return true; }
};

}  // namespace arvolt
