#include "ui/LoadingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace arvolt {

void LoadingAnimation::Start() {
    Tween::Rotate(gameObject(), 360, ROUND_TIME).SetEase(Ease::Type::LINEAR).SetLoops(-1);
}

}  // namespace arvolt
