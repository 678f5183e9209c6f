#pragma once
// The frame every dialog shares: the dim behind it (through DialogBackgroundManager, which also brings the dialog
// to the top), a parchment panel of the theme, a title, a round close button and the content area the dialog
// fills. Open grows the panel from size 0 to full size over the theme's open time along the ease-out quintic
// curve; Close hides it at once, Shrink lets it shrink first. The close button and Escape (the back key) call
// onBack, which closes by default; a dialog that has no way back clears it, and Escape then passes on.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/input/EventHandlers.h"
#include "ui/Layout.h"

namespace arvolt {

class Button;
class DialogBackgroundManager;
class GameObject;
class Text;
class Tween;
struct Theme;

class DialogShell : public Component, public ICancelHandler {
public:
    struct Options {
        std::string_view titleKey;  // empty: no title
        bool closeButton = true;
    };

    DialogBackgroundManager* background = nullptr;
    GameObject* panel = nullptr;    // the part that grows
    Text* title = nullptr;
    Button* closeButton = nullptr;
    GameObject* content = nullptr;  // inside the frame, below the title
    Button* defaultButton = nullptr;  // takes the focus on Open while the player moves by keys
    std::function<void()> onBack;

    // Under parent: a hidden container `name` stretched over it, with the dim ("Background") and the centred panel
    // ("Dialog") of the given size.
    static DialogShell& Build(GameObject& parent, const std::string& name, Vec2 panelSize, const Theme& theme,
                              const Options& options);

    bool IsOpen() const;
    Tween& Open();
    void Close();
    // Shrinks the panel to 0 (along x only with horizontal) over the theme's close time, then closes.
    Tween& Shrink(bool horizontalOnly = false);

    // Escape: onBack while open.
    bool OnCancel() override;

protected:
    void Update() override;

private:
    bool focusWhenGrown = false;
    float openTime = 0.75f;
    float closeTime = 0.5f;
};

}  // namespace arvolt
