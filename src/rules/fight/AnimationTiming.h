#pragma once
// The animation speed of matches and the durations it gives: the four card animations of a battle and the
// computer's thinking pause before each of its moves. Pure values; the FightSettings module stores the chosen
// speed in the preferences and hands these out.
#include <optional>
#include <string_view>

namespace arvolt {

class AnimationTiming {
public:
    enum class AnimationSpeed { NONE = 0, SLOW = 1, NORMAL = 2, FAST = 3 };

    struct Durations {  // seconds
        float attackAnimationTime = 0;
        float captureAnimationTime = 0;
        float defendingAnimationTime = 0;
        float directionAttackAnimationTime = 0;
        float kiThinkingAnimationTime = 0;
        bool operator==(const Durations&) const = default;
    };

    static constexpr AnimationSpeed DEFAULT_SPEED = AnimationSpeed::NORMAL;
    // What the card views use when no settings module exists and in the help illustrations (no thinking pause
    // there: the computer does not move).
    static constexpr Durations FIXED_DURATIONS = {0.15f, 0.25f, 0.25f, 0.2f, 0.0f};

    static Durations ForSpeed(AnimationSpeed speed);
    static std::string_view SpeedName(AnimationSpeed speed);  // "NONE", "SLOW", "NORMAL", "FAST"
    // The stored name back to the speed; anything but the four exact names gives none (the caller then uses
    // DEFAULT_SPEED).
    static std::optional<AnimationSpeed> ParseSpeed(std::string_view name);
    // A tab index of the options screen (0..3) as a speed; none outside that range.
    static std::optional<AnimationSpeed> SpeedFromIndex(int index);
};

}  // namespace arvolt
