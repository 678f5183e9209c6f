/*
 * Runs a strike loop for as long as the component is enabled: wait, swing, spark and clang, swing
 * back, then a jump to the other side. OnEnable places the hammer before it starts Swing, and
 * OnDisable ends the loop. ChangePosition and Swing share left, which already names the next side
 * once the hammer stands.
 */
#include "collection/ui/UpgradeHammerAnimation.h"

#include <cmath>

#include "base/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/tween/Tween.h"

namespace arvolt {

void UpgradeHammerAnimation::Awake() {
    if (!audioSource) audioSource = &gameObject().AddComponent<AudioSource>();
    if (clips.empty())
        for (const char* clip : {"sounds/hammer_hit_1", "sounds/hammer_hit_2"}) clips.push_back(AudioClip::FromContent(clip));
}

void UpgradeHammerAnimation::OnEnable() {
    swings = 0;
    ChangePosition();
    Run(Swing());
}

void UpgradeHammerAnimation::OnDisable() {
    StopAllTasks();
    gameObject().KillTweens();
    // The loop can be stopped in mid-swing, so the hammer is set upright for its next showing.
    transform().SetLocalRotation(0);
}

void UpgradeHammerAnimation::ChangePosition() {
    // Canvas y points down; the hammer's spot lies within the card's reach on the side it works from.
    const float y = Random::Range(-40.0f, 40.0f);
    const float x = left ? Random::Range(-55.0f, 20.0f) : Random::Range(20.0f, 55.0f);
    transform().SetAnchoredPosition({x, y});
    Vec2 scale = transform().localScale();
    scale.x = left ? -std::abs(scale.x) : std::abs(scale.x);  // it faces the card
    transform().SetLocalScale(scale);
    left = !left;
}

Task<> UpgradeHammerAnimation::Swing() {
    if (delay) co_await WaitForSeconds(animationTime / 2);
    while (true) {
        co_await WaitForSeconds(animationTime);
        // ChangePosition has already flipped left, so a hammer standing on the left reads false
        // here and turns by -40 degrees.
        co_await Tween::Rotate(gameObject(), left ? SWING_DEGREES : -SWING_DEGREES, animationTime);
        if (particles) {
            particles->KillTweens(true);
            Tween::PunchScale(*particles, {0.6f, 0.6f}, animationTime);
        }
        if (audioSource && !clips.empty()) {
            // counter runs 0, 1, 2, 0, so two clips sound in the order 1, 2, 1, 1, 2, 1.
            audioSource->clip = clips[static_cast<size_t>(counter % 2) % clips.size()];
            audioSource->Play();
        }
        co_await Tween::Rotate(gameObject(), 0, animationTime);
        counter = counter == 2 ? 0 : counter + 1;
        ++swings;
        ChangePosition();
    }
}

}  // namespace arvolt
