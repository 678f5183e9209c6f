#pragma once
// The fight settings module: the animation speed of matches chosen by the player, kept in the stored
// preferences by name, and the durations of the card animations and the computer's thinking pause it gives.
#include <string_view>

#include "rules/fight/AnimationTiming.h"
#include "shell/Singleton.h"

namespace arvolt {

class FightSettings : public Singleton<FightSettings> {
public:
    using AnimationSpeed = AnimationTiming::AnimationSpeed;

    static constexpr const char* PREF_ANIMATION_TIME = "PREF_ANIMATION_TIME";

    float attackAnimationTime = 0;
    float captureAnimationTime = 0;
    float defendingAnimationTime = 0;
    float directionAttackAnimationTime = 0;
    float kiThinkingAnimationTime = 0;  // read directly by the match controller
    AnimationSpeed currentAnimationSpeed = AnimationTiming::DEFAULT_SPEED;

    void SetAnimationTime(AnimationSpeed animationSpeed);
    // The options screen's tab index 0..3; any other index changes nothing.
    void SetAnimationTime(int tabIndex);
    float GetAttackAnimationTime() const { return attackAnimationTime; }
    float GetCaptureAnimationTime() const { return captureAnimationTime; }
    float GetDefendingAnimationTime() const { return defendingAnimationTime; }
    float GetDirectionAttackAnimationTime() const { return directionAttackAnimationTime; }
    // The durations above together, as the card views play them.
    AnimationTiming::Durations GetDurations() const {
        return {attackAnimationTime, captureAnimationTime, defendingAnimationTime, directionAttackAnimationTime,
                kiThinkingAnimationTime};
    }

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return false; }
};

}  // namespace arvolt
