#pragma once
// The visible keyboard focus of a control: a frame in the theme's focus colour just outside the control, shown
// while the engine's event system has the focus on it. Every kit button carries one.
#include "engine/core/Component.h"

namespace arvolt {

class GameObject;
struct Theme;

class FocusRing : public Component {
public:
    GameObject* ring = nullptr;  // the frame, a child of the control

    // Adds the hidden frame to the control and the component that shows it.
    static FocusRing& Attach(GameObject& control, const Theme& theme);
    bool IsShown() const;

protected:
    void Update() override;
};

}  // namespace arvolt
