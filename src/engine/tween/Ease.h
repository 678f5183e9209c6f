#pragma once
// Easing curves: map a tween's linear progress 0..1 to the eased progress. PUNCH starts and ends at 0 and swings
// about it with a decaying amplitude; punch tweens use it to shake a value around where it was.
namespace arvolt {

class Ease {
public:
    enum class Type {
        LINEAR,
        IN_QUAD, OUT_QUAD, IN_OUT_QUAD,
        IN_CUBIC, OUT_CUBIC, IN_OUT_CUBIC,
        IN_QUINT, OUT_QUINT, IN_OUT_QUINT,
        IN_EXPO, OUT_EXPO, IN_OUT_EXPO,
        IN_CIRC, OUT_CIRC, IN_OUT_CIRC,
        IN_SINE, OUT_SINE, IN_OUT_SINE,
        IN_BACK, OUT_BACK, IN_OUT_BACK,
        PUNCH,
    };
    static constexpr int PUNCH_SWINGS = 3;

    static float Evaluate(Type type, float t);
    static const char* Name(Type type);
};

}  // namespace arvolt
