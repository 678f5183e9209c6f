#pragma once
// A glow that breathes a few times each time it is shown and then rests at full light: it catches the eye when a
// turn begins, and a board that waits for the player stays still, so the frame loop can leave its frames out.
#include "engine/core/Component.h"

namespace arvolt {

class Image;

class GlowPulseHandler : public Component {
public:
    static constexpr int PULSES = 3;

    GlowPulseHandler(Image& glow, float lowAlpha, float pulseTime)
        : glow(glow), lowAlpha(lowAlpha), pulseTime(pulseTime) {}

protected:
    void OnEnable() override;

private:
    Image& glow;
    float lowAlpha;
    float pulseTime;
};

}  // namespace arvolt
