/*
 * Decodes Ogg Vorbis from memory by handing libvorbisfile a set of file-like callbacks over the
 * stream's own bytes. Open wires the callbacks up and rejects streams without sound; Read then
 * pulls samples and moves the shared byte position forward. Read and Rewind both change the
 * decoder's state, so they must not run at the same time on one stream.
 */
#include "engine/audio/MusicStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace arvolt {

struct MusicStream::Decoder {
    OggVorbis_File file{};
    // Set only after a successful open, so the destructor never clears a decoder that failed to
    // start.
    bool open = false;
    ~Decoder() {
        if (open) ov_clear(&file);
    }
};

MusicStream::MusicStream(std::string data) : bytes(std::move(data)), decoder(std::make_unique<Decoder>()) {}

// Defined here because unique_ptr needs the complete Decoder to delete it. The decoder is the
// later member, so it goes before the bytes its callbacks point to.
MusicStream::~MusicStream() = default;

namespace {

// The decoder reads the bytes the stream keeps as if they were a file.
struct Source {
    // Both point into the MusicStream, which stays at one heap address and cannot be copied.
    const std::string* bytes;
    std::size_t* position;
};

std::size_t ReadBytes(void* into, std::size_t size, std::size_t count, void* source) {
    auto* s = static_cast<Source*>(source);
    // The inner min keeps the unsigned subtraction from wrapping; at the end left is 0 and the
    // decoder sees end of file.
    const std::size_t left = s->bytes->size() - std::min(*s->position, s->bytes->size());
    const std::size_t n = std::min(left, size * count);
    std::memcpy(into, s->bytes->data() + *s->position, n);
    *s->position += n;
    return size > 0 ? n / size : 0;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<Source*>(source);
    const auto size = static_cast<ogg_int64_t>(s->bytes->size());
    ogg_int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(*s->position);
    if (whence == SEEK_END) to += size;
    // The end itself is a valid target, as in a file. With 1000 bytes, SEEK_END and -200 lead to
    // 800; a refused seek leaves the position alone.
    if (to < 0 || to > size) return -1;
    *s->position = static_cast<std::size_t>(to);
    return 0;
}

long TellBytes(void* source) { return static_cast<long>(*static_cast<Source*>(source)->position); }

}  // namespace

std::unique_ptr<MusicStream> MusicStream::Open(std::string data, std::string& error) {
    std::unique_ptr<MusicStream> stream(new MusicStream(std::move(data)));
    // The decoder owns its source and deletes it through the close callback when it is cleared.
    auto* source = new Source{&stream->bytes, &stream->position};
    const ov_callbacks callbacks{ReadBytes, SeekBytes,
                                 [](void* s) -> int {
                                     delete static_cast<Source*>(s);
                                     return 0;
                                 },
                                 TellBytes};
    const int opened = ov_open_callbacks(source, &stream->decoder->file, nullptr, 0, callbacks);
    if (opened != 0) {
        delete source;  // not taken over by a decoder that failed to open
        error = "not an Ogg Vorbis stream (code " + std::to_string(opened) + ")";
        return nullptr;
    }
    stream->decoder->open = true;
    const vorbis_info* info = ov_info(&stream->decoder->file, -1);
    stream->rate = info ? static_cast<int>(info->rate) : 0;
    stream->channels = info ? info->channels : 0;
    // An error code from ov_pcm_total is negative; it becomes 0 and is rejected below.
    stream->lengthFrames = std::max<ogg_int64_t>(ov_pcm_total(&stream->decoder->file, -1), 0);
    if (stream->rate <= 0 || stream->channels <= 0 || stream->lengthFrames == 0) {
        // Dropping the stream here also frees source: open is already set, so the decoder is
        // cleared and calls the close callback.
        error = "an Ogg Vorbis stream without sound";
        return nullptr;
    }
    return stream;
}

int MusicStream::Read(std::int16_t* out, int frames, bool loop) {
    int written = 0;
    bool restarted = false;  // a track that gives nothing even from its start ends the read
    while (written < frames) {
        const int bytesWanted = (frames - written) * channels * static_cast<int>(sizeof(std::int16_t));
        int section = 0;
        const long got = ov_read(&decoder->file, reinterpret_cast<char*>(out + static_cast<std::ptrdiff_t>(written) * channels),
                                 bytesWanted, 0, 2, 1, &section);
        if (got > 0) {
            // ov_read counts bytes and often gives less than asked: 4096 bytes of stereo are 1024
            // frames, and the loop fetches the rest.
            written += static_cast<int>(got / (channels * static_cast<long>(sizeof(std::int16_t))));
            restarted = false;
            continue;
        }
        if (got == OV_HOLE) continue;  // a damaged page: the decoder goes on after it
        // Reached at the end of the track (0) or on an error other than a hole.
        if (!loop || restarted) break;
        Rewind();
        restarted = true;
    }
    return written;
}

void MusicStream::Rewind() { ov_pcm_seek(&decoder->file, 0); }

}  // namespace arvolt
