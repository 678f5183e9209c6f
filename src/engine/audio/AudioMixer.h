#pragma once
// The mixer: two groups, Music and SoundFx, whose volumes are exposed in decibels as "musicVolume" and
// "soundFxVolume". 0 dB is full volume, MIN_DECIBELS (-80) and below is silent, as on a studio fader.
#include <array>
#include <string_view>

#include "engine/core/CallbackList.h"

namespace arvolt {

class AudioMixer {
public:
    enum class Group { MUSIC, SOUND_FX };
    static constexpr float MIN_DECIBELS = -80;
    static constexpr float MAX_DECIBELS = 20;

    // false for a name that is not exposed (the value stays unchanged).
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    float Decibels(Group group) const { return decibels[Index(group)]; }
    // The group's volume as a factor 0..10 for the samples.
    float Gain(Group group) const { return DecibelsToGain(decibels[Index(group)]); }
    static float DecibelsToGain(float decibels);

    // Raised after a group's volume changed, so playing voices follow at once.
    CallbackList<Group> volumeChanged;

private:
    static std::size_t Index(Group group) { return static_cast<std::size_t>(group); }
    std::array<float, 2> decibels{0, 0};
};

}  // namespace arvolt
