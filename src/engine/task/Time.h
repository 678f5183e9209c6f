#pragma once
// The frame clock every component reads: scaled and unscaled time and the frame counter. The engine advances it
// once per frame (real time in the game, a fixed step in tests); Reset gives a test a clean clock.
namespace arvolt {

class Time {
public:
    static inline float deltaTime = 0;          // seconds of this frame, scaled by timeScale
    static inline float unscaledDeltaTime = 0;
    static inline double time = 0;              // scaled seconds since the engine started
    static inline double unscaledTime = 0;
    static inline float timeScale = 1;
    static inline long frameCount = 0;

    static void Reset() {
        deltaTime = 0;
        unscaledDeltaTime = 0;
        time = 0;
        unscaledTime = 0;
        timeScale = 1;
        frameCount = 0;
    }
    // Adds one frame of dt real seconds.
    static void Advance(float dt) {
        unscaledDeltaTime = dt;
        deltaTime = dt * timeScale;
        unscaledTime += dt;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace arvolt
