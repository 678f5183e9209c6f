// Music plays from its compressed file: decoded as it is read, looping without a gap, holding the file and not the
// decoded track.
#include "engine/audio/MusicStream.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/platform/TempFolder.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// The shortest of the game's tracks.
std::string Track() {
    std::ifstream in(test::GameContentDir() / "music" / "music_story.ogg", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::unique_ptr<MusicStream> OpenTrack() {
    std::string error;
    std::unique_ptr<MusicStream> stream = MusicStream::Open(Track(), error);
    EXPECT_NE(stream, nullptr) << error;
    return stream;
}

TEST(MusicStream, ATrackPlaysThroughItsLoopPointWithoutAGap) {
    std::unique_ptr<MusicStream> reference = OpenTrack();
    std::unique_ptr<MusicStream> stream = OpenTrack();
    ASSERT_TRUE(reference && stream);
    const int channels = stream->Channels();
    const std::int64_t length = stream->LengthFrames();
    ASSERT_GT(stream->Length(), 30.0f);
    constexpr int OPENING = 4096;
    std::vector<std::int16_t> opening(static_cast<size_t>(OPENING * channels));
    ASSERT_EQ(reference->Read(opening.data(), OPENING, false), OPENING);

    // Read in pieces of an odd size, as a sound device asks, past the end of the track.
    constexpr int PIECE = 1000;
    std::vector<std::int16_t> piece(static_cast<size_t>(PIECE * channels));
    std::vector<std::int16_t> afterLoop;
    std::int64_t read = 0;
    while (read < length + OPENING) {
        const int got = stream->Read(piece.data(), PIECE, true);
        ASSERT_EQ(got, PIECE) << "a short read is a gap, at frame " << read;
        for (int frame = 0; frame < PIECE; ++frame) {
            const std::int64_t at = read + frame;
            if (at >= length && at < length + OPENING)
                afterLoop.insert(afterLoop.end(), piece.begin() + frame * channels, piece.begin() + (frame + 1) * channels);
        }
        read += PIECE;
    }
    ASSERT_EQ(afterLoop.size(), opening.size());
    EXPECT_EQ(afterLoop, opening) << "right after its last frame the track goes on with its first";
}

TEST(MusicStream, WithoutLoopingATrackEndsAfterItsLastFrame) {
    std::unique_ptr<MusicStream> stream = OpenTrack();
    ASSERT_TRUE(stream);
    std::vector<std::int16_t> piece(static_cast<size_t>(4096 * stream->Channels()));
    std::int64_t read = 0;
    for (int got = 1; got > 0; read += got) got = stream->Read(piece.data(), 4096, false);
    EXPECT_EQ(read, stream->LengthFrames());
    stream->Rewind();
    EXPECT_EQ(stream->Read(piece.data(), 4096, false), 4096) << "rewound, it plays again";
}

TEST(MusicStream, APlayingTrackHoldsItsFileAndASmallDecoderNotTheDecodedTrack) {
    std::string bytes = Track();
    const std::size_t fileSize = bytes.size();
    const std::size_t before = mallinfo2().uordblks;
    std::string error;
    std::unique_ptr<MusicStream> stream = MusicStream::Open(std::move(bytes), error);
    ASSERT_NE(stream, nullptr) << error;
    std::vector<std::int16_t> piece(static_cast<size_t>(2048 * stream->Channels()));
    for (int i = 0; i < 400; ++i) stream->Read(piece.data(), 2048, true);  // some 18 s of play
    const std::size_t held = mallinfo2().uordblks - before;
    const std::size_t decoded = static_cast<std::size_t>(stream->LengthFrames()) * stream->Channels() * 2;
    RecordProperty("heldBytes", static_cast<int>(held));
    RecordProperty("decodedBytes", static_cast<int>(decoded));
    EXPECT_EQ(stream->FileBytes(), fileSize);
    // The file's bytes were handed over before the count began: what it added is the decoder's state.
    EXPECT_LT(held, 512u * 1024) << "the decoder's state";
    EXPECT_GT(decoded, 10 * (fileSize + held)) << "decoded, the track would take " << decoded << " bytes";
}

TEST(MusicStream, BytesThatAreNotOggVorbisAreRefused) {
    std::string error;
    EXPECT_EQ(MusicStream::Open("not a sound at all", error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(SdlAudioBackendStream, AStreamedTrackPlaysPausesAndStopsOnTheDummyDevice) {
    test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;
    const int sound = backend->OpenStream(Track(), error);
    ASSERT_NE(sound, AudioBackend::NONE) << error;
    EXPECT_GT(backend->Length(sound), 30.0f);
    EXPECT_EQ(backend->OpenStream("broken", error), AudioBackend::NONE);
    const int voice = backend->Play(sound, 1, true);
    ASSERT_NE(voice, AudioBackend::NONE);
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->Pause(voice);
    EXPECT_TRUE(backend->IsPlaying(voice)) << "a paused voice counts as playing";
    backend->Resume(voice);
    backend->SetVolume(voice, 0.5f);
    const int again = backend->Play(sound, 1, true);
    EXPECT_FALSE(backend->IsPlaying(voice)) << "one track at a time: the new one took over";
    EXPECT_TRUE(backend->IsPlaying(again));
    backend->Stop(again);
    EXPECT_FALSE(backend->IsPlaying(again));
    backend->Release(sound);
    EXPECT_EQ(backend->Play(sound, 1, true), AudioBackend::NONE);
}

}  // namespace
}  // namespace arvolt
