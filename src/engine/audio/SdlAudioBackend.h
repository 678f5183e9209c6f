#pragma once
// Sound through SDL2_mixer: every effect is decoded into memory at load (the game's clips are short), every
// effect voice is a mixer channel. A voice number stays tied to its channel only while that channel still plays
// it, so stopping a finished sound never stops another one that took the channel over. Streamed sounds (the music)
// stay compressed: one of them plays at a time through the mixer's music hook, decoded on the audio thread a
// buffer at a time and converted to the device's format there.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MusicStream.h"

struct Mix_Chunk;
struct _SDL_AudioStream;

namespace arvolt {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int CHANNELS = 32;

    // Null (with error set) when no audio device opens.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    int Decode(std::string_view bytes, std::string& error) override;
    int OpenStream(std::string_view bytes, std::string& error) override;
    void Release(int sound) override;
    float Length(int sound) const override;
    int Play(int sound, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

private:
    // Sound numbers from here on are streams.
    static constexpr int FIRST_STREAM = 1 << 20;

    SdlAudioBackend(int frequency, int channels, unsigned format);
    int ChannelOf(int voice) const;
    MusicStream* StreamOf(int sound) const;
    static void MixMusic(void* backend, std::uint8_t* out, int length);
    void StopStreamLocked();

    std::vector<std::unique_ptr<MusicStream>> streams;  // by sound number - FIRST_STREAM; null once released
    // The streamed voice, shared with the audio thread under streamLock.
    mutable std::mutex streamLock;
    MusicStream* streamPlaying = nullptr;
    _SDL_AudioStream* streamConvert = nullptr;  // the track's format to the device's
    std::vector<std::int16_t> streamBuffer;
    std::vector<std::uint8_t> streamOut;
    int streamVoice = NONE;
    bool streamLoop = false;
    bool streamPaused = false;
    bool streamEnded = false;
    int streamVolume = 0;  // mixer scale

    std::vector<Mix_Chunk*> chunks;        // by sound number; null once released
    std::vector<int> voiceOnChannel;       // the voice each channel was last started for
    int nextVoice = 1;
    int frequency;
    int outputChannels;
    unsigned format;
    bool warnedFull = false;
};

}  // namespace arvolt
