#pragma once
// The hammer that works on a card while it is upgraded: from a random spot to the left or the right of the card it
// swings 40 degrees towards the card and back, with a spark and a clang each time, turning to face the card as it
// changes sides, for as long as it is shown.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace arvolt {

class AudioClip;
class AudioSource;
class GameObject;

class UpgradeHammerAnimation : public Component {
public:
    static constexpr float SWING_DEGREES = 40;

    float animationTime = 0.25f;
    bool left = true;
    bool delay = false;
    int counter = 0;
    int swings = 0;  // swings made since it was shown
    AudioSource* audioSource = nullptr;
    std::vector<std::shared_ptr<AudioClip>> clips;
    GameObject* particles = nullptr;  // the spark, punched at each strike

    void ChangePosition();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> Swing();
};

}  // namespace arvolt
