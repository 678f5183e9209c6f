#pragma once
// A long sound (a music track) played from its compressed Ogg Vorbis bytes: it is decoded as it is read, a little
// at a time, and when looping it starts again from its beginning inside the same read, so the loop point has no
// gap. It holds the file's bytes and the decoder's state, never the decoded track (a 100-second track would be
// 17 MB of samples).
#include <cstdint>
#include <memory>
#include <string>

namespace arvolt {

class MusicStream {
public:
    // The stream over the bytes, or null with error set when they are not Ogg Vorbis.
    static std::unique_ptr<MusicStream> Open(std::string bytes, std::string& error);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    int Rate() const { return rate; }
    int Channels() const { return channels; }
    std::int64_t LengthFrames() const { return lengthFrames; }
    float Length() const { return rate > 0 ? static_cast<float>(lengthFrames) / static_cast<float>(rate) : 0; }
    // The compressed bytes it keeps.
    std::size_t FileBytes() const { return bytes.size(); }

    // Writes up to frames frames of interleaved signed 16-bit samples (Channels() per frame) and returns how many:
    // with loop always all of them, the track going on from its beginning at its end; without, fewer at the end.
    int Read(std::int16_t* out, int frames, bool loop);
    // Back to the first frame.
    void Rewind();

private:
    struct Decoder;
    explicit MusicStream(std::string bytes);

    std::string bytes;
    std::size_t position = 0;  // the decoder's read position in bytes
    std::unique_ptr<Decoder> decoder;
    int rate = 0;
    int channels = 0;
    std::int64_t lengthFrames = 0;
};

}  // namespace arvolt
