#pragma once
// What plays sound: decoded sounds and playing voices, addressed by number. SdlAudioBackend plays through
// SDL2_mixer; SilentAudioBackend keeps the bookkeeping without a device (tests, machines without sound).
#include <string>
#include <string_view>

namespace arvolt {

class AudioBackend {
public:
    static constexpr int NONE = -1;

    virtual ~AudioBackend() = default;

    // Decodes a whole .ogg or .wav file; NONE with error set when the bytes are not a sound.
    virtual int Decode(std::string_view bytes, std::string& error) = 0;
    // A long sound (music) kept as its compressed bytes and decoded a little ahead while it plays, so memory holds
    // the file and a small buffer rather than the whole decoded sound. A backend that cannot stream decodes it.
    virtual int OpenStream(std::string_view bytes, std::string& error) { return Decode(bytes, error); }
    virtual void Release(int sound) = 0;
    // The sound's length in seconds (0 when unknown).
    virtual float Length(int sound) const = 0;

    // Starts a voice at volume 0..1; NONE when no voice is free.
    virtual int Play(int sound, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Started and not yet finished or stopped (a paused voice counts as playing).
    virtual bool IsPlaying(int voice) const = 0;
};

}  // namespace arvolt
