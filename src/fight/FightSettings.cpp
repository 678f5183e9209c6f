/*
 * On load the stored speed name is parsed and passed to the setter. That setter is where both
 * overloads end: it stores the name, keeps the speed and copies its five durations, so the
 * preference and the times in use change together.
 */
#include "fight/FightSettings.h"

#include <string>

#include "base/Log.h"
#include "shell/Prefs.h"

namespace arvolt {

void FightSettings::OnLoad() {
    const std::string stored =
        Prefs::GetString(PREF_ANIMATION_TIME, std::string(AnimationTiming::SpeedName(AnimationTiming::DEFAULT_SPEED)));
    const auto speed = AnimationTiming::ParseSpeed(stored);
    if (!speed) {
        Debug::LogWarning("Unknown stored animation speed \"" + stored + "\", using NORMAL");
    }
    // Going through the setter also replaces an unknown stored name with the default's, so the
    // warning is not repeated on the next load.
    SetAnimationTime(speed.value_or(AnimationTiming::DEFAULT_SPEED));
}

void FightSettings::SetAnimationTime(AnimationSpeed animationSpeed) {
    Prefs::SetString(PREF_ANIMATION_TIME, std::string(AnimationTiming::SpeedName(animationSpeed)));
    currentAnimationSpeed = animationSpeed;
    const AnimationTiming::Durations durations = AnimationTiming::ForSpeed(animationSpeed);
    attackAnimationTime = durations.attackAnimationTime;
    captureAnimationTime = durations.captureAnimationTime;
    defendingAnimationTime = durations.defendingAnimationTime;
    directionAttackAnimationTime = durations.directionAttackAnimationTime;
    kiThinkingAnimationTime = durations.kiThinkingAnimationTime;
}

void FightSettings::SetAnimationTime(int tabIndex) {
    if (const auto speed = AnimationTiming::SpeedFromIndex(tabIndex)) {
        SetAnimationTime(*speed);
    }
}

}  // namespace arvolt
