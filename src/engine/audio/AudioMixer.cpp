/*
 * Stores each group's fader in decibels and converts it to a sample factor on request. A real
 * change raises volumeChanged after the value is stored, so listeners read the new gain.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace arvolt {
namespace {

std::optional<AudioMixer::Group> GroupOf(std::string_view name) {
    if (name == "musicVolume") return AudioMixer::Group::MUSIC;
    if (name == "soundFxVolume") return AudioMixer::Group::SOUND_FX;
    return {};
}

}  // namespace

float AudioMixer::DecibelsToGain(float value) {
    if (!(value > MIN_DECIBELS)) return 0;  // also catches NaN
    // 0 dB gives 1, -20 dB gives 0.1 and the 20 dB limit gives 10.
    return std::pow(10.0f, std::min(value, MAX_DECIBELS) / 20.0f);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    std::optional<Group> group = GroupOf(name);
    if (!group) return false;
    // NaN is handled first because clamp would let it through, and a stored NaN would never
    // compare equal below.
    float clamped = std::isnan(value) ? MIN_DECIBELS : std::clamp(value, MIN_DECIBELS, MAX_DECIBELS);
    if (decibels[Index(*group)] == clamped) return true;
    decibels[Index(*group)] = clamped;
    volumeChanged.Invoke(*group);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    std::optional<Group> group = GroupOf(name);
    if (!group) return false;
    value = decibels[Index(*group)];
    return true;
}

}  // namespace arvolt
