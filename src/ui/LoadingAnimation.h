#pragma once
// The turning loading sign: once started, its object turns a full circle every ROUND_TIME seconds, evenly and
// without end.
#include "engine/core/Component.h"

namespace arvolt {

class LoadingAnimation : public Component {
public:
    static constexpr float ROUND_TIME = 2;

protected:
    void Start() override;
};

}  // namespace arvolt
