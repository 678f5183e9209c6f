#pragma once
// What a GameObject keeps of the tweens that target it: the engine ticks them through their target each frame, and
// they are killed with it. Tween (engine/tween) is the one implementation.
namespace arvolt {

class ITween {
public:
    virtual ~ITween() = default;
    virtual void Tick(float scaledDt, float unscaledDt) = 0;
    virtual void Kill(bool complete = false) = 0;
    virtual bool IsActive() const = 0;
};

}  // namespace arvolt
