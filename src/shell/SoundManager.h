#pragma once
// The sound module: the game's music and effect clips, preloaded one clip per frame while the start screen
// shows its progress, the music track that plays across scene changes, and the two stored volume settings.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "shell/Singleton.h"

namespace arvolt {

class AudioMixer;

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* MUSIC_OPTION = "MUSIC_OPTION";        // decibels, default -15
    static constexpr const char* SOUND_FX_OPTION = "SOUND_FX_OPTION";  // decibels, default 0
    static constexpr float DEFAULT_MUSIC_VOLUME = -15;
    static constexpr float DEFAULT_SOUND_FX_VOLUME = 0;
    static constexpr const char* MUSIC_VOLUME = "musicVolume";  // the mixer's exposed parameters
    static constexpr const char* SOUND_FX_VOLUME = "soundFxVolume";
    // Music tracks of PlayMusic; any other number plays the main theme.
    static constexpr int MAIN_THEME = 0, FIGHT = 1, STAGE = 2, SHOP = 3;

    std::shared_ptr<AudioClip> mainThemeAudioClip;
    std::vector<std::shared_ptr<AudioClip>> fightAudioClips;
    std::shared_ptr<AudioClip> stageAudioClip;
    std::shared_ptr<AudioClip> shopAudioClip;
    std::vector<std::shared_ptr<AudioClip>> allAudioClips;  // every clip of the game, preloaded at start
    // The mixer the volumes go to; none means the installed audio system's.
    AudioMixer* masterAudioMixer = nullptr;

    int currentIndex = -1;     // the music track playing
    int loadedAudioClips = 0;  // clips preloaded so far

    ~SoundManager() override;

    // The game's own tracks and every sound of the content folder, for the app to set before loading.
    void UseGameClips();

    // A clip that cannot be read or decoded is broken content: the module fails with the clip's error and the start
    // stops there. Once every clip is in, the stored volumes go to the mixer and the module is ready.
    void LoadOnUpdate() override;

    // Requesting the track that plays keeps it playing; any other track starts from the beginning (a fight
    // track is drawn at random each time).
    void PlayMusic(int index);
    // The next PlayMusic starts a track again, also the same one.
    void PauseMusic();
    // Set the mixer volume in decibels and store it.
    void ChangeMusic(float value);
    void ChangeSoundFx(float value);

    // The clip of the music voice, or none while no music plays.
    const AudioClip* PlayingMusicClip() const;

protected:
    void OnLoad() override {}
    bool IsAsyncLoading() override { return true; }

private:
    AudioMixer& Mixer() const;
    std::shared_ptr<AudioClip> TrackClip(int index) const;
    void StopMusicVoice();

    int musicVoice = -1;
    std::shared_ptr<AudioClip> musicClip;
};

}  // namespace arvolt
