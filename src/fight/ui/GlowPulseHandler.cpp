#include "fight/ui/GlowPulseHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace arvolt {

void GlowPulseHandler::OnEnable() {
    glow.gameObject().KillTweens();
    glow.color.a = 1;
    // Down and up again per pulse, ending where it began.
    Tween::Fade(glow, lowAlpha, pulseTime).SetEase(Ease::Type::IN_OUT_QUAD).SetLoops(2 * PULSES, Tween::LoopType::YOYO);
}

}  // namespace arvolt
