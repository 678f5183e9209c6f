#pragma once
// A coloured glow that pulses behind what it sits under (a card in the shop's reveal): soft layers around the
// object's rectangle, or a glow picture when one is set, whose alpha swings between minAlpha and maxAlpha.
#include <string>

#include "engine/ui/Graphic.h"

namespace arvolt {

class SpriteGlow : public Graphic {
public:
    std::string sprite;       // a glow picture; empty draws soft layered rectangles
    float spread = 40;        // canvas units the glow reaches beyond the rectangle
    int layers = 8;
    float pulsesPerSecond = 0.8f;
    float minAlpha = 0.35f;
    float maxAlpha = 1;

    SpriteGlow() { raycastTarget = false; }
    explicit SpriteGlow(Color glowColor) : SpriteGlow() { color = glowColor; }

    // Current pulse strength in minAlpha..maxAlpha.
    float Intensity() const;
    void Draw(Renderer& renderer, float groupAlpha) override;

protected:
    void Update() override;

private:
    double phase = 0;
};

}  // namespace arvolt
