#pragma once
// Sound through SDL2_mixer: every sound is decoded into memory at load (the game's clips are short), every
// voice is a mixer channel. A voice number stays tied to its channel only while that channel still plays it,
// so stopping a finished sound never stops another one that took the channel over.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace arvolt {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int CHANNELS = 32;

    // Null (with error set) when no audio device opens.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    int Decode(std::string_view bytes, std::string& error) override;
    void Release(int sound) override;
    float Length(int sound) const override;
    int Play(int sound, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

private:
    SdlAudioBackend(int frequency, int channels, unsigned format);
    int ChannelOf(int voice) const;

    std::vector<Mix_Chunk*> chunks;        // by sound number; null once released
    std::vector<int> voiceOnChannel;       // the voice each channel was last started for
    int nextVoice = 1;
    int frequency;
    int outputChannels;
    unsigned format;
    bool warnedFull = false;
};

}  // namespace arvolt
