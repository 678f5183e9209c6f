/*
 * Builds modal dialogs from plain objects and switches them on and off. Build makes a container
 * with the dim and the panel as children and leaves it inactive; a caller can then fill the panel
 * through the placing helpers and show it with Open. Visibility is set on the container, so dim
 * and panel come and go together.
 */
#include "shell/DialogBackgroundManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Place.h"

namespace arvolt {

// Does nothing without a container. Moving to the end of the siblings puts a reopened dialog after
// those opened since.
void DialogBackgroundManager::Open() {
    if (dialogContainer) {
        dialogContainer->SetActive(true);
        dialogContainer->SetAsLastSibling();
    }
}

void DialogBackgroundManager::Close() {
    if (dialogContainer) {
        dialogContainer->SetActive(false);
    }
}

Tween& DialogBackgroundManager::GrowDialog(GameObject& dialog) {
    // An earlier tween still running could go on writing the scale while the new one grows.
    dialog.KillTweens();
    dialog.transform.SetLocalScale({0, 0});
    return Tween::Scale(dialog, {1, 1}, OPEN_TIME).SetEase(Ease::Type::OUT_QUINT);
}

DialogBackgroundManager& DialogBackgroundManager::Build(GameObject& canvas, const std::string& name,
                                                        Vec2 panelSize) {
    GameObject& container = canvas.CreateChild(name);
    container.transform.Stretch();
    auto& manager = container.AddComponent<DialogBackgroundManager>();
    manager.dialogContainer = &container;

    GameObject& background = container.CreateChild("Background");
    background.transform.Stretch();
    background.AddComponent<Image>("", DIM_COLOR);  // takes the presses meant for the screen behind

    GameObject& panel = container.CreateChild("Dialog");
    panel.transform.SetAnchorPreset({0.5f, 0.5f});
    panel.transform.SetSize(panelSize);
    Image& body = panel.AddComponent<Image>("dialog_panel");
    body.type = Image::Type::SLICED;
    body.sliceBorder = 48;
    container.SetActive(false);
    return manager;
}

// Finds the panel by the child name given in Build, so both names must change together and the
// manager must come from Build.
GameObject& DialogBackgroundManager::Panel(DialogBackgroundManager& manager) {
    return *manager.gameObject().Find("Dialog");
}

GameObject& DialogBackgroundManager::Place(GameObject& parent, const std::string& name, RectF rect) {
    // The qualified name picks the free function; a plain Place would find this member and call
    // itself.
    return arvolt::Place(parent, name, rect);
}

Text& DialogBackgroundManager::AddLabel(GameObject& parent, const std::string& name, RectF rect,
                                        const std::string& text, float size, Color color,
                                        Text::Alignment alignment) {
    Text& label = Place(parent, name, rect).AddComponent<Text>(text, size, color);
    label.alignment = alignment;
    return label;
}

Button& DialogBackgroundManager::AddButton(GameObject& parent, const std::string& name, RectF rect,
                                           const std::string& sprite, const std::string& caption) {
    GameObject& o = Place(parent, name, rect);
    o.AddComponent<Image>(sprite);  // stretched whole: the button pictures have the buttons' proportions
    Button& button = o.AddComponent<Button>();
    // Relative to the button: one at {100, 50, 300, 80} gets its caption at {0, 0, 300, 80}.
    Text& label = AddLabel(o, "Label", {0, 0, rect.w, rect.h}, caption, 34, Color::White());
    label.bold = true;
    label.bestFit = true;
    return button;
}

}  // namespace arvolt
