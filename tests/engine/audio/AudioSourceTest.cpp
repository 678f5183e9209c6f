#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// Every test gets its own silent output and the fixture content folder.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() : silent(new SilentAudioBackend()), audio(std::unique_ptr<AudioBackend>(silent)) {
        Paths::SetStreamingAssetsPath(arvolt::test::FixturesDir() / "engine" / "content");
    }
    ~AudioTest() override { Paths::ResetOverrides(); }

    const SilentAudioBackend::Voice& OnlyVoice() {
        EXPECT_EQ(silent->Voices().size(), 1u);
        return silent->Voices().begin()->second;
    }

    SilentAudioBackend* silent;  // owned by audio
    AudioSystem audio;
};

TEST_F(AudioTest, ClipsLoadOnlyWhenAskedAndReportTheirState) {
    auto clip = AudioClip::FromContent("sounds/beep");
    EXPECT_EQ(clip->loadState(), AudioClip::LoadState::UNLOADED);
    EXPECT_EQ(silent->SoundCount(), 0);
    EXPECT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->loadState(), AudioClip::LoadState::LOADED);
    EXPECT_EQ(silent->SoundCount(), 1);
    EXPECT_TRUE(clip->LoadAudioData());  // already loaded: not decoded twice
    EXPECT_EQ(silent->SoundCount(), 1);
    clip->UnloadAudioData();
    EXPECT_EQ(clip->loadState(), AudioClip::LoadState::UNLOADED);
    EXPECT_EQ(silent->SoundCount(), 0);
}

TEST_F(AudioTest, AClipThatCannotBeReadFailsOnceWithOneError) {
    struct Case {
        const char* name;
        const char* message;
    };
    // One case each for a missing file, a file that does not decode and a path that climbs out of
    // the content folder.
    const Case cases[] = {
        {"sounds/absent", "Audio clip \"sounds/absent\" not loaded: cannot open "},
        {"sounds/broken", "Audio clip \"sounds/broken\" not loaded: sounds/broken.ogg is not a playable sound"},
        {"../outside", "Audio clip \"../outside\" not loaded: refused content path outside the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto clip = AudioClip::FromContent(c.name);
        EXPECT_FALSE(clip->LoadAudioData());
        EXPECT_EQ(clip->loadState(), AudioClip::LoadState::FAILED);
        // After the first failure both Play and a second load must give up quietly: the FAILED
        // state is remembered, so the error count below stays at 1 after three attempts.
        AudioSource source;
        source.clip = clip;
        source.Play();
        EXPECT_FALSE(clip->LoadAudioData());
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(log.CountAt(Debug::Level::ERROR), 1);
        EXPECT_TRUE(log.Contains(c.message)) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    }
}

TEST_F(AudioTest, SourcePlaysPausesAndStopsItsClip) {
    AudioSource source;
    source.clip = AudioClip::FromContent("sounds/beep");
    source.loop = true;
    source.SetVolume(0.5f);
    source.Play();  // loads the clip on the spot
    EXPECT_EQ(source.clip->loadState(), AudioClip::LoadState::LOADED);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(OnlyVoice().loop);
    EXPECT_FLOAT_EQ(OnlyVoice().volume, 0.5f);

    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(OnlyVoice().paused);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(OnlyVoice().paused);

    source.Play();  // a restart, not a second voice
    EXPECT_EQ(silent->Voices().size(), 1u);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(silent->Voices().empty());
}

TEST_F(AudioTest, OneShotsOverlapAndEndWithTheirSource) {
    auto beep = AudioClip::FromContent("sounds/beep");
    {
        AudioSource source;
        source.SetVolume(0.8f);
        source.PlayOneShot(beep, 0.5f);
        source.PlayOneShot(beep);
        EXPECT_FALSE(source.isPlaying());  // one-shots are not the main voice
        ASSERT_EQ(silent->Voices().size(), 2u);
        // A one-shot's volume is the source volume times its own scale: 0.8 * 0.5 = 0.4. The
        // second call leaves the scale out, which counts as 1 and gives 0.8.
        EXPECT_FLOAT_EQ(silent->Voices().begin()->second.volume, 0.4f);
        EXPECT_FLOAT_EQ(std::next(silent->Voices().begin())->second.volume, 0.8f);
    }
    // The source went out of scope with both one-shots still sounding, and its destruction must
    // end them.
    EXPECT_TRUE(silent->Voices().empty());
}

TEST_F(AudioTest, MixerGroupsScalePlayingVoicesAtOnce) {
    AudioSource music;
    music.clip = AudioClip::FromContent("sounds/beep");
    music.outputAudioMixerGroup = AudioMixer::Group::MUSIC;
    music.SetVolume(0.5f);
    AudioSource effects;
    effects.clip = music.clip;
    // The effects source never sets a group, so this also shows that a source belongs to SOUND_FX
    // by default.
    audio.mixer.SetFloat("soundFxVolume", -80);
    music.Play();
    effects.Play();
    ASSERT_EQ(silent->Voices().size(), 2u);
    // Looks the voice up afresh on each call, so a later mixer change is seen. Index 0 is the
    // music voice, which was started first.
    auto volumeOf = [&](int index) { return std::next(silent->Voices().begin(), index)->second.volume; };
    EXPECT_FLOAT_EQ(volumeOf(0), 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(1), 0);  // started while its group was silent

    audio.mixer.SetFloat("musicVolume", -6.0206f);
    // -6.0206 dB is a gain of one half, so 0.5 * 0.5 = 0.25. Raising the source volume to 1
    // further down gives 0.5, since the group gain still applies.
    EXPECT_NEAR(volumeOf(0), 0.25f, 1e-4);
    audio.mixer.SetFloat("soundFxVolume", 0);
    EXPECT_FLOAT_EQ(volumeOf(1), 1);
    music.SetVolume(1);
    EXPECT_NEAR(volumeOf(0), 0.5f, 1e-4);
}

}  // namespace
}  // namespace arvolt
