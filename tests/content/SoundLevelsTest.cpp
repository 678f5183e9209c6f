// The levels of the sound files the game ships, measured on the files as the game decodes them: every music track
// at the one music loudness (so no track jumps out when the section changes), every effect's loudest moment 6 to
// 10 dB above the music as it plays at the default volumes, and nothing peaking over -1 dBTP. Whole files are
// measured, a track at most MUSIC_SECONDS long (all of ours are, the sound files test holds them under 150 s), which
// costs about a third of a second a track in a release build.
#include "shell/SoundLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/platform/TempFolder.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

namespace fs = std::filesystem;

constexpr double MUSIC_SECONDS = 150.0;

class SoundLevelsOfTheContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() { files = SoundLevels::Measure(test::SourceDir() / "content", MUSIC_SECONDS); }

    static std::vector<SoundLevels::File> files;
};

std::vector<SoundLevels::File> SoundLevelsOfTheContent::files;

TEST_F(SoundLevelsOfTheContent, EveryTrackAndEffectIsMeasured) {
    const auto tracks = std::count_if(files.begin(), files.end(), [](const auto& f) { return f.music; });
    EXPECT_GE(tracks, 5) << "main theme, two fight tracks, story and shop";
    EXPECT_GE(static_cast<long>(files.size()) - tracks, 30);
    for (const auto& file : files) {
        EXPECT_EQ(file.error, "") << file.name;
        EXPECT_GT(file.figures.seconds, file.music ? 90.0 : 0.05) << file.name;
    }
}

TEST_F(SoundLevelsOfTheContent, MusicTracksSitAtOneLoudness) {
    double quietest = 0, loudest = -100;
    for (const auto& file : files) {
        if (!file.music) continue;
        EXPECT_NEAR(file.figures.integrated, SoundLevels::MUSIC_LOUDNESS, SoundLevels::MUSIC_BAND) << file.name;
        quietest = std::min(quietest, file.figures.integrated);
        loudest = std::max(loudest, file.figures.integrated);
    }
    EXPECT_LE(loudest - quietest, 1.0) << "one section's music would jump out against the next";
}

TEST_F(SoundLevelsOfTheContent, EffectsSitAClearStepAboveTheMusicAtTheDefaultVolumes) {
    for (const auto& file : files) {
        if (file.music) continue;
        const double above = file.AtDefaults() - SoundLevels::BedAtDefaults();
        EXPECT_GE(above, SoundLevels::EFFECT_ABOVE_BED_MIN) << file.name << ": lost in the music";
        EXPECT_LE(above, SoundLevels::EFFECT_ABOVE_BED_MAX) << file.name << ": jumps out of the music";
    }
}

TEST_F(SoundLevelsOfTheContent, NothingPeaksOverTheCeiling) {
    for (const auto& file : files) {
        EXPECT_LE(file.figures.truePeak, SoundLevels::PEAK_CEILING) << file.name;
        EXPECT_LE(file.figures.samplePeak, file.figures.truePeak + 1e-9) << file.name;
    }
}

TEST(SoundLevels, TheTargetsMakeTheEffectsSitInTheirBand) {
    EXPECT_EQ(SoundLevels::BedAtDefaults(), SoundLevels::MUSIC_LOUDNESS + SoundManager::DEFAULT_MUSIC_VOLUME);
    const double above = SoundLevels::EffectLoudness() - SoundLevels::BedAtDefaults();
    EXPECT_GE(above, SoundLevels::EFFECT_ABOVE_BED_MIN);
    EXPECT_LE(above, SoundLevels::EFFECT_ABOVE_BED_MAX);
}

TEST(SoundLevels, AFileThatIsNotOggVorbisIsNamedWithItsError) {
    test::TempFolder folder;
    fs::create_directories(folder.path / "sounds");
    fs::create_directories(folder.path / "music");
    std::ofstream(folder.path / "sounds" / "broken.ogg") << "not a sound";
    fs::copy_file(test::SourceDir() / "content" / "sounds" / "coin_1.ogg", folder.path / "sounds" / "coin_1.ogg");
    std::ofstream(folder.path / "sounds" / "notes.txt") << "not measured";
    const auto files = SoundLevels::Measure(folder.path);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "sounds/broken.ogg");
    EXPECT_NE(files[0].error, "");
    EXPECT_EQ(files[1].name, "sounds/coin_1.ogg");
    EXPECT_EQ(files[1].error, "");
    EXPECT_LT(files[1].figures.loudestMoment, -10.0);
    EXPECT_GT(files[1].figures.loudestMoment, -40.0);
}

}  // namespace
}  // namespace arvolt
