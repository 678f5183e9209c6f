/*
 * Drives the sound module against an audio system with a silent backend, so voices and mixer
 * levels can be read instead of heard. The fixture points the assets path at the game content and
 * switches the module to the game's clips. The tests step the loading update by update, ask for
 * tracks by number and set volumes, then compare the module's own state with what reached the
 * backend, the mixer and the preferences.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/Paths.h"
#include "base/Random.h"
#include "shell/Prefs.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

class SoundModule : public ModuleFixture {
protected:
    // The backend is handed over here, and Backend() depends on its being exactly this type.
    SoundModule() : audio(std::make_unique<SilentAudioBackend>()) {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        soundManager->UseGameClips();
    }
    // The cast is unchecked: with a different backend type in the constructor it would be
    // undefined behaviour.
    const SilentAudioBackend& Backend() { return static_cast<SilentAudioBackend&>(audio.backend()); }
    // A paused voice adds 0, so this can be lower than Voices().size().
    int PlayingVoices() {
        int playing = 0;
        for (const auto& [id, voice] : Backend().Voices()) playing += voice.paused ? 0 : 1;
        return playing;
    }

    // Built after the ModuleFixture base and destroyed before it, so the base outlives the audio
    // system.
    AudioSystem audio;
};

TEST_F(SoundModule, PreloadsEveryGameClipAndAppliesTheStoredVolumes) {
    // Written before Load(), so the -30 checked at the end can only come from the stored value.
    Prefs::SetFloat(SoundManager::MUSIC_OPTION, -30);
    const int clips = static_cast<int>(soundManager->allAudioClips.size());
    EXPECT_GE(clips, 5 + 30);
    soundManager->Load();
    int frames = 0;
    // The limit of 100 ends the loop if the module never becomes ready.
    while (!soundManager->GetIsReady() && frames < 100) {
        soundManager->LoadOnUpdate();
        ++frames;
    }
    // One update for each clip and one more to become ready: 35 clips would take 36 updates.
    EXPECT_EQ(frames, clips + 1);
    for (const auto& clip : soundManager->allAudioClips) {
        EXPECT_EQ(clip->loadState(), AudioClip::LoadState::LOADED) << clip->name();
    }
    EXPECT_FLOAT_EQ(audio.mixer.Decibels(AudioMixer::Group::MUSIC), -30);
    EXPECT_FLOAT_EQ(audio.mixer.Decibels(AudioMixer::Group::SOUND_FX), SoundManager::DEFAULT_SOUND_FX_VOLUME);
}

TEST_F(SoundModule, TheSameTrackKeepsPlayingAndStartsAgainAfterAPause) {
    soundManager->PlayMusic(SoundManager::SHOP);
    ASSERT_EQ(soundManager->PlayingMusicClip(), soundManager->shopAudioClip.get());
    const auto voices = Backend().Voices();
    ASSERT_EQ(voices.size(), 1u);
    const int voice = voices.begin()->first;
    EXPECT_TRUE(voices.begin()->second.loop);

    soundManager->PlayMusic(SoundManager::SHOP);
    EXPECT_EQ(Backend().Voices().begin()->first, voice);  // not restarted

    soundManager->PauseMusic();
    // Pausing also forgets the track: the index drops to -1, and asking for SHOP again yields a
    // new voice id.
    EXPECT_EQ(soundManager->currentIndex, -1);
    EXPECT_EQ(PlayingVoices(), 0);
    soundManager->PlayMusic(SoundManager::SHOP);
    ASSERT_EQ(Backend().Voices().size(), 1u);
    EXPECT_NE(Backend().Voices().begin()->first, voice);  // a new start of the track
    EXPECT_EQ(PlayingVoices(), 1);
}

TEST_F(SoundModule, TrackNumbersChooseTheirClips) {
    struct Case {
        int index;
        // A pointer to member lets the table name a clip; it is resolved against the module when
        // the row runs.
        std::shared_ptr<AudioClip> SoundManager::*clip;
    };
    // 7 and -5 have no clip of their own and fall back to the main theme, yet currentIndex keeps
    // the number that was asked for.
    const Case cases[] = {{0, &SoundManager::mainThemeAudioClip},
                          {2, &SoundManager::stageAudioClip},
                          {3, &SoundManager::shopAudioClip},
                          {7, &SoundManager::mainThemeAudioClip},
                          {-5, &SoundManager::mainThemeAudioClip}};
    for (const Case& c : cases) {
        soundManager->PauseMusic();
        soundManager->PlayMusic(c.index);
        EXPECT_EQ(soundManager->PlayingMusicClip(), ((*soundManager).*c.clip).get()) << c.index;
        EXPECT_EQ(soundManager->currentIndex, c.index);
        EXPECT_EQ(PlayingVoices(), 1) << c.index;
    }
    // The fight track is drawn from both fight clips.
    bool seen[2] = {false, false};
    // The fixed seed repeats the same draws on each run. The pause inside the loop matters,
    // because asking for a track that is already playing would not start it again.
    Random::InitState(7);
    for (int i = 0; i < 40; ++i) {
        soundManager->PauseMusic();
        soundManager->PlayMusic(SoundManager::FIGHT);
        for (int f = 0; f < 2; ++f) seen[f] |= soundManager->PlayingMusicClip() == soundManager->fightAudioClips[f].get();
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(SoundModule, VolumeChangesGoToTheMixerAndAreStored) {
    soundManager->ChangeMusic(-22.5f);
    soundManager->ChangeSoundFx(-4);
    EXPECT_FLOAT_EQ(audio.mixer.Decibels(AudioMixer::Group::MUSIC), -22.5f);
    EXPECT_FLOAT_EQ(audio.mixer.Decibels(AudioMixer::Group::SOUND_FX), -4);
    // The fallbacks 0 and 99 differ from the expected values, so a missing entry fails the check.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MUSIC_OPTION", 0), -22.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("SOUND_FX_OPTION", 99), -4);
}

}  // namespace
}  // namespace arvolt
