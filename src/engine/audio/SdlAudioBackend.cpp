/*
 * Plays decoded effects on mixer channels and one compressed stream through the music hook. Sound
 * numbers pick the path: low ones index the chunks, those from FIRST_STREAM on index the streams.
 * Play hands out voice numbers from one counter for both, and the other voice methods try the
 * stream first, then look for the channel. The audio thread enters through MixMusic, so the
 * stream's playing state is changed under streamLock.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "base/Log.h"

namespace arvolt {
namespace {

// Adding 0.5 rounds to the nearest step of the mixer's 0 to 128 scale: 0.7 gives 89.6 and becomes
// 90, not 89.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // Undoes the steps above in reverse, so a failed open leaves no audio subsystem held.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // The device may run in another format than the one asked for; Length and the stream
    // conversion depend on the real one.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, channels, format));
}

SdlAudioBackend::SdlAudioBackend(int frequencyHz, int channels, unsigned sampleFormat)
    : voiceOnChannel(CHANNELS, NONE), frequency(frequencyHz), outputChannels(channels), format(sampleFormat) {}

// Order matters: the hook goes first so the audio thread stops calling in, channels are halted
// before their chunks are freed, and chunks are freed before the mixer closes.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HookMusic(nullptr, nullptr);
    {
        std::lock_guard lock(streamLock);
        StopStreamLocked();
    }
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::Decode(std::string_view bytes, std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close the stream itself, whether loading works or not.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return NONE;
    }
    chunks.push_back(chunk);
    // The index is the sound's number. Release empties a slot without removing it, so numbers stay
    // valid and are not handed out again.
    return static_cast<int>(chunks.size()) - 1;
}

int SdlAudioBackend::OpenStream(std::string_view bytes, std::string& error) {
    // The stream needs its own copy, since it goes on reading the compressed bytes while it plays.
    std::unique_ptr<MusicStream> stream = MusicStream::Open(std::string(bytes), error);
    if (!stream) return NONE;
    streams.push_back(std::move(stream));
    return FIRST_STREAM + static_cast<int>(streams.size()) - 1;
}

// Null for a chunk's number (the index is negative), for one past the end and for a released
// stream.
MusicStream* SdlAudioBackend::StreamOf(int sound) const {
    const int index = sound - FIRST_STREAM;
    return index >= 0 && index < static_cast<int>(streams.size()) ? streams[static_cast<size_t>(index)].get() : nullptr;
}

// The caller must hold streamLock, or MixMusic could be using the converter freed here.
void SdlAudioBackend::StopStreamLocked() {
    streamPlaying = nullptr;
    streamVoice = NONE;
    if (streamConvert) SDL_FreeAudioStream(streamConvert);
    streamConvert = nullptr;
}

void SdlAudioBackend::MixMusic(void* self, std::uint8_t* out, int length) {
    auto& b = *static_cast<SdlAudioBackend*>(self);
    std::lock_guard lock(b.streamLock);
    // Silence first: SDL_MixAudioFormat adds to what is in the buffer, and the early returns must
    // leave it quiet.
    SDL_memset(out, 0, static_cast<size_t>(length));
    if (!b.streamPlaying || !b.streamConvert || b.streamPaused || b.streamEnded) return;
    MusicStream& stream = *b.streamPlaying;
    // Decode just enough ahead to fill this buffer; the conversion keeps what is left for the next one.
    constexpr int FRAMES = 2048;
    b.streamBuffer.resize(static_cast<size_t>(FRAMES * stream.Channels()));
    while (SDL_AudioStreamAvailable(b.streamConvert) < length) {
        const int frames = stream.Read(b.streamBuffer.data(), FRAMES, b.streamLoop);
        if (frames <= 0) {
            // Without the flush the converter would hold back the last samples of the track.
            SDL_AudioStreamFlush(b.streamConvert);
            break;
        }
        SDL_AudioStreamPut(b.streamConvert, b.streamBuffer.data(),
                           frames * stream.Channels() * static_cast<int>(sizeof(std::int16_t)));
    }
    b.streamOut.resize(static_cast<size_t>(length));
    const int got = SDL_AudioStreamGet(b.streamConvert, b.streamOut.data(), length);
    if (got <= 0) {
        // The voice ends only once the converter is empty too, so the tail after the last read is
        // still heard.
        b.streamEnded = true;
        return;
    }
    // got may be less than length at the end of a track; the rest of the buffer stays silent.
    SDL_MixAudioFormat(out, b.streamOut.data(), static_cast<SDL_AudioFormat>(b.format), static_cast<Uint32>(got),
                       b.streamVolume);
}

void SdlAudioBackend::Release(int sound) {
    if (MusicStream* stream = StreamOf(sound)) {
        std::lock_guard lock(streamLock);
        // Stopped and freed under one lock, so the audio thread never reads a stream that is gone.
        if (streamPlaying == stream) StopStreamLocked();
        streams[static_cast<size_t>(sound - FIRST_STREAM)].reset();
        return;
    }
    if (sound < 0 || sound >= static_cast<int>(chunks.size()) || !chunks[sound]) return;
    for (int channel = 0; channel < CHANNELS; ++channel) {
        // A channel still playing this chunk must be halted before its samples are freed.
        if (Mix_GetChunk(channel) == chunks[sound]) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(chunks[sound]);
    chunks[sound] = nullptr;
}

float SdlAudioBackend::Length(int sound) const {
    if (const MusicStream* stream = StreamOf(sound)) return stream->Length();
    if (sound < 0 || sound >= static_cast<int>(chunks.size()) || !chunks[sound]) return 0;
    // Chunks hold samples in the device's format. For 16-bit stereo at 44100 Hz a frame is 4
    // bytes, so 176400 bytes last 1 second.
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * outputChannels;
    return bytesPerFrame > 0 ? static_cast<float>(chunks[sound]->alen) / (bytesPerFrame * frequency) : 0;
}

int SdlAudioBackend::Play(int sound, float volume, bool loop) {
    if (MusicStream* stream = StreamOf(sound)) {
        SDL_AudioStream* convert =
            SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(stream->Channels()), stream->Rate(),
                               static_cast<SDL_AudioFormat>(format), static_cast<Uint8>(outputChannels), frequency);
        // The converter is made before the current stream is stopped, so a failure here leaves the
        // music playing.
        if (!convert) return NONE;
        int voice = NONE;
        {
            std::lock_guard lock(streamLock);
            // Only one stream plays at a time; the voice of the previous one is dropped here, even
            // if it is the same sound.
            StopStreamLocked();
            stream->Rewind();
            streamPlaying = stream;
            streamConvert = convert;
            streamLoop = loop;
            streamPaused = false;
            streamEnded = false;
            streamVolume = MixerVolume(volume);
            voice = streamVoice = nextVoice++;
        }
        // Outside our lock: the mixer takes the audio device's lock, which the audio thread holds while it calls
        // MixMusic, and MixMusic takes ours; holding ours here deadlocked the two.
        Mix_HookMusic(&SdlAudioBackend::MixMusic, this);
        return voice;
    }
    if (sound < 0 || sound >= static_cast<int>(chunks.size()) || !chunks[sound]) return NONE;
    // The first -1 asks for any free channel; as a loop count -1 repeats for good and 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, chunks[sound], loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) {
        if (!warnedFull) Debug::LogWarning("Every sound channel is busy; a sound was skipped");
        warnedFull = true;
        return NONE;
    }
    // A channel keeps the volume of its last sound, so it is set anew for every voice.
    Mix_Volume(channel, MixerVolume(volume));
    // Overwrites the finished voice that had this channel, so its old number no longer finds a
    // channel.
    voiceOnChannel[channel] = nextVoice;
    return nextVoice++;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    // Unused channels hold NONE, so searching for it would wrongly find one of them.
    if (voice == NONE) return -1;
    auto it = std::find(voiceOnChannel.begin(), voiceOnChannel.end(), voice);
    return it == voiceOnChannel.end() ? -1 : static_cast<int>(it - voiceOnChannel.begin());
}

void SdlAudioBackend::Stop(int voice) {
    if (voice != NONE && voice == streamVoice) {
        std::lock_guard lock(streamLock);
        StopStreamLocked();
        return;
    }
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    voiceOnChannel[channel] = NONE;
}

void SdlAudioBackend::Pause(int voice) {
    if (voice != NONE && voice == streamVoice) {
        std::lock_guard lock(streamLock);
        // MixMusic then returns before reading, so the track's position and the converted samples
        // wait for Resume.
        streamPaused = true;
        return;
    }
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(int voice) {
    if (voice != NONE && voice == streamVoice) {
        std::lock_guard lock(streamLock);
        streamPaused = false;
        return;
    }
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (voice != NONE && voice == streamVoice) {
        std::lock_guard lock(streamLock);
        streamVolume = MixerVolume(volume);
        return;
    }
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    if (voice != NONE && voice == streamVoice) {
        std::lock_guard lock(streamLock);
        // streamEnded is set on the audio thread, hence the lock. A paused stream still counts as
        // playing, and so does a paused channel below.
        return streamPlaying != nullptr && !streamEnded;
    }
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace arvolt
