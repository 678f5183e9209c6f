/*
 * Pins how the mixer turns a named decibel parameter into a linear gain for one group. Values are
 * clamped to the range -80 to 20 before they are stored, and a change is announced through
 * volumeChanged. Unknown names are refused.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace arvolt {
namespace {

TEST(AudioMixer, DecibelsMapToGainWithMinus80AsSilence) {
    struct Case {
        float decibels;
        float gain;
        float stored;  // what GetFloat reads back
    };
    // Gain is 10^(dB/20), so -20 gives 0.1, while the floor of -80 counts as silence. 40 is
    // clamped to 20, hence gain 10, and NaN is stored as the floor.
    const Case cases[] = {
        {0, 1, 0},
        {-6.0206f, 0.5f, -6.0206f},
        {-20, 0.1f, -20},
        {-40, 0.01f, -40},
        {-80, 0, -80},
        {-200, 0, -80},
        {6.0206f, 2, 6.0206f},
        {40, 10, 20},
        {std::numeric_limits<float>::quiet_NaN(), 0, -80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decibels);
        AudioMixer mixer;
        ASSERT_TRUE(mixer.SetFloat("musicVolume", c.decibels));
        EXPECT_NEAR(mixer.Gain(AudioMixer::Group::MUSIC), c.gain, 1e-4);
        float read = 99;
        ASSERT_TRUE(mixer.GetFloat("musicVolume", read));
        EXPECT_NEAR(read, c.stored, 1e-4);
        EXPECT_FLOAT_EQ(mixer.Gain(AudioMixer::Group::SOUND_FX), 1);  // the other group is untouched
    }
}

TEST(AudioMixer, OnlyTheTwoExposedParametersExist) {
    AudioMixer mixer;
    std::vector<AudioMixer::Group> changed;
    mixer.volumeChanged.AddListener([&](AudioMixer::Group group) { changed.push_back(group); });
    EXPECT_TRUE(mixer.SetFloat("soundFxVolume", -10));
    EXPECT_TRUE(mixer.SetFloat("soundFxVolume", -10));  // unchanged: no second announcement
    EXPECT_FALSE(mixer.SetFloat("masterVolume", -10));
    // Names are case-sensitive, and a failed read must leave the caller's variable as it was.
    float value = 5;
    EXPECT_FALSE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(changed, std::vector<AudioMixer::Group>{AudioMixer::Group::SOUND_FX});
    EXPECT_FLOAT_EQ(mixer.Decibels(AudioMixer::Group::SOUND_FX), -10);
}

}  // namespace
}  // namespace arvolt
