/*
 * Checks the SDL audio back end through a real decode, play, stop and release cycle, then the
 * fallback of the audio system when no device opens. The driver variable is set before the back
 * end opens, so the choice of device depends on the test and not on the machine. A sound number
 * from Decode is needed for Play, and Play hands back a separate voice number for IsPlaying and
 * Stop.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "base/Log.h"
#include "engine/platform/TempFolder.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// A fixture that cannot be opened yields an empty string, which then shows up as a failed decode.
std::string Fixture(const char* name) {
    std::ifstream in(arvolt::test::FixturesDir() / "engine" / "content" / "sounds" / name,
                     std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(SdlAudioBackend, PlaysDecodedSoundsOnTheDummyDevice) {
    test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;

    int sound = backend->Decode(Fixture("beep.wav"), error);
    ASSERT_NE(sound, AudioBackend::NONE) << error;
    EXPECT_NEAR(backend->Length(sound), 0.1f, 0.01f);
    EXPECT_EQ(backend->Decode(Fixture("broken.ogg"), error), AudioBackend::NONE);
    EXPECT_FALSE(error.empty());

    int first = backend->Play(sound, 1, true);
    int second = backend->Play(sound, 0.5f, true);
    ASSERT_NE(first, AudioBackend::NONE);
    // Two voices of one sound get different numbers, so stopping the first leaves the second
    // playing.
    EXPECT_NE(first, second);
    EXPECT_TRUE(backend->IsPlaying(first));
    backend->Stop(first);
    EXPECT_FALSE(backend->IsPlaying(first));
    EXPECT_TRUE(backend->IsPlaying(second));
    // The stopped voice's channel is taken over: stopping the old number again must not stop the new sound.
    int third = backend->Play(sound, 1, true);
    backend->Stop(first);
    EXPECT_TRUE(backend->IsPlaying(third));
    // Releasing a sound also ends the voices still playing it; second was not stopped before this.
    backend->Release(sound);
    EXPECT_FALSE(backend->IsPlaying(second));
}

TEST(AudioSystem, FallsBackToSilenceWithOneWarningWhenNoDeviceOpens) {
    test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    std::unique_ptr<AudioSystem> audio = AudioSystem::OpenDevice();
    ASSERT_NE(audio, nullptr);
    // Casting the address gives null on a type mismatch, where casting the reference would throw.
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio->backend()), nullptr);
    EXPECT_EQ(log.CountAt(Debug::Level::WARNING), 1);
    EXPECT_TRUE(log.Contains("No audio device opened ("));
    EXPECT_TRUE(log.Contains("); the game runs without sound"));
    EXPECT_EQ(&AudioSystem::Current(), audio.get());
}

}  // namespace
}  // namespace arvolt
