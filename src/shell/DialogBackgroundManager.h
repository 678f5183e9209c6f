#pragma once
// Shows and hides a dialog together with the dimming background behind it, and builds such dialogs in code: a
// full-screen dim that swallows presses, a centred panel, labels and buttons in the game's look.
#include <string>

#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/ui/Text.h"

namespace arvolt {

class Button;
class GameObject;
class Tween;

class DialogBackgroundManager : public Component {
public:
    static constexpr float OPEN_TIME = 0.75f;  // every dialog grows from size 0 to full size in this time
    static constexpr Color DIM_COLOR = {0.02f, 0.03f, 0.06f, 0.6f};
    static constexpr Color INK = {0.23f, 0.16f, 0.09f, 1};  // dark brown on the parchment panels

    GameObject* dialogContainer = nullptr;  // the object holding the background and the dialog

    void Open();
    void Close();

    // Grows a dialog from size 0 to full size along the ease-out quintic curve.
    static Tween& GrowDialog(GameObject& dialog);

    // Under canvas: a hidden container named `name` with the dim ("Background") and a centred parchment panel
    // ("Dialog") of the given size; the manager sits on the container and is its dialogContainer.
    static DialogBackgroundManager& Build(GameObject& canvas, const std::string& name, Vec2 panelSize);
    static GameObject& Panel(DialogBackgroundManager& manager);

    // An object placed by its top-left corner inside its parent's rectangle.
    static GameObject& Place(GameObject& parent, const std::string& name, RectF rect);
    static Text& AddLabel(GameObject& parent, const std::string& name, RectF rect, const std::string& text,
                          float size, Color color = INK, Text::Alignment alignment = Text::Alignment::CENTER);
    // A button body (content picture `sprite`) with a bold white caption, the caption as child "Label".
    static Button& AddButton(GameObject& parent, const std::string& name, RectF rect, const std::string& sprite,
                             const std::string& caption);
};

}  // namespace arvolt
