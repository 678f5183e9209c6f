/*
 * Turns a speed into its durations and converts speeds to and from names and indexes, falling back
 * to the default or to an empty result for unknown input.
 */
#include "rules/fight/AnimationTiming.h"

#include <array>

#include "base/EnumNames.h"

namespace arvolt {

namespace {

// Indexed by the enum's numeric value, so the order must match AnimationSpeed.
constexpr std::array<std::string_view, 4> SPEED_NAMES = {"NONE", "SLOW", "NORMAL", "FAST"};

}  // namespace

AnimationTiming::Durations AnimationTiming::ForSpeed(AnimationSpeed speed) {
    switch (speed) {
        case AnimationSpeed::NONE:
            return {0, 0, 0, 0, 0};
        case AnimationSpeed::SLOW:
            return {0.4f, 0.5f, 1.0f, 0.25f, 3.0f};
        case AnimationSpeed::NORMAL:
            return {0.2f, 0.25f, 0.5f, 0.2f, 2.0f};
        case AnimationSpeed::FAST:
            return {0.1f, 0.125f, 0.25f, 0.15f, 1.0f};
    }
    // Reached only by a value outside the enum; the default has its own case, so the recursion
    // ends after one call.
    return ForSpeed(DEFAULT_SPEED);
}

std::string_view AnimationTiming::SpeedName(AnimationSpeed speed) {
    const auto index = static_cast<size_t>(speed);
    // A negative value becomes a huge size_t, so this one comparison covers both ends.
    return index < SPEED_NAMES.size() ? SPEED_NAMES[index] : SPEED_NAMES[static_cast<size_t>(DEFAULT_SPEED)];
}

std::optional<AnimationTiming::AnimationSpeed> AnimationTiming::ParseSpeed(std::string_view name) {
    return EnumNames::Parse<AnimationSpeed>(SPEED_NAMES, name);
}

std::optional<AnimationTiming::AnimationSpeed> AnimationTiming::SpeedFromIndex(int index) {
    if (index < 0 || index >= static_cast<int>(SPEED_NAMES.size())) return std::nullopt;
    return static_cast<AnimationSpeed>(index);
}

}  // namespace arvolt
