#pragma once
// Base of everything the UI draws (Image, Text, LineRenderer, SpriteGlow): a colour, whether it takes raycasts,
// and the placement of its rectangle on the canvas. Selectables tint it through stateTint.
#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/render/Renderer.h"

namespace arvolt {

class Graphic : public Component {
public:
    Color color = Color::White();
    Color stateTint = Color::White();  // set by a Button, Toggle, ... for hover, press and disabled
    bool raycastTarget = true;
    bool IsRaycastTarget() const override { return raycastTarget; }

    Color EffectiveColor(float groupAlpha) const {
        Color c = color * stateTint;
        c.a *= groupAlpha;
        return c;
    }
    virtual void Draw(Renderer& renderer, float groupAlpha) = 0;
    Role role() const override { return Role::GRAPHIC; }

protected:
    // The rectangle as a sprite placement: unrotated canvas rectangle, rotation and pivot.
    SpriteDraw Placement() const;
};

}  // namespace arvolt
