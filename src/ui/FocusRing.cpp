#include "ui/FocusRing.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/Layout.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"

namespace arvolt {

FocusRing& FocusRing::Attach(GameObject& control, const Theme& theme) {
    auto& focus = control.AddComponent<FocusRing>();
    const float out = theme.focusRingOutset, width = theme.focusRingWidth;
    GameObject& ring = layout::Child(control, "FocusRing", layout::Full().Inset(-layout::Insets::All(out)));
    ring.AddComponent<LayoutOptOut>("the ring lies just outside the control it marks");
    // Four bars, so the control stays visible through the middle.
    const layout::Area whole = layout::Full();
    const layout::Area sides[] = {whole.Top(width), whole.Bottom(width), whole.Left(width), whole.Right(width)};
    const char* names[] = {"Top", "Bottom", "Left", "Right"};
    for (int i = 0; i < 4; ++i)
        layout::Child(ring, names[i], sides[i]).AddComponent<Image>("", theme.colors.focus).raycastTarget = false;
    ring.SetActive(false);
    focus.ring = &ring;
    return focus;
}

bool FocusRing::IsShown() const { return ring && ring->activeSelf(); }

void FocusRing::Update() {
    Engine* engine = Engine::Current();
    const bool shown = engine && engine->events.focused() == &gameObject();
    if (ring && ring->activeSelf() != shown) {
        ring->SetActive(shown);
        ring->SetAsLastSibling();
    }
}

}  // namespace arvolt
