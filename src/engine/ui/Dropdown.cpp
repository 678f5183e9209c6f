/*
 * Shows the chosen option as a caption and, while open, builds a list of buttons plus a
 * full-canvas blocker under the topmost object. A click on an item hides the list and sets the
 * value; a click on the blocker only hides it. Both objects are built anew by each Show and
 * destroyed by Hide.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/WeakPtr.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace arvolt {

// The list and blocker hang under the topmost object, so they would not go away along with a
// control deeper in the tree.
Dropdown::~Dropdown() { Hide(); }

void Dropdown::Set(int index, bool notify) {
    if (options.empty()) return;
    // Out-of-range indices move to the nearest option: with 3 options, 7 becomes 2 and -1 becomes
    // 0.
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    bool changed = index != current;
    current = index;
    RefreshShownValue();
    // Choosing the current option again refreshes the caption but notifies nobody.
    if (changed && notify) onValueChanged.Invoke(current);
}

void Dropdown::RefreshShownValue() {
    if (captionText && current >= 0 && current < static_cast<int>(options.size())) captionText->text = options[current];
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

// The result tells the caller whether there was an open list to close.
bool Dropdown::OnCancel() {
    if (!IsExpanded()) return false;
    Hide();
    return true;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    // The list goes on top of the whole tree this control belongs to, so nothing drawn later covers it.
    GameObject* top = &gameObject();
    while (top->parent()) top = top->parent();
    // The listeners below belong to objects outside this control, so they hold a weak pointer and
    // check it before use.
    WeakPtr<Dropdown> self(this);

    // Created before the list so that it lies beneath it and catches the clicks that miss the
    // items.
    GameObject& blockerObject = top->CreateChild("Dropdown Blocker");
    blocker = &blockerObject;
    blockerObject.transform.SetAnchors({0, 0}, {0, 0});
    blockerObject.transform.SetPivot({0, 0});
    blockerObject.transform.SetSize({CANVAS_WIDTH, CANVAS_HEIGHT});
    blockerObject.transform.SetWorldPosition({0, 0});
    blockerObject.AddComponent<Image>("", Color::Clear());
    blockerObject.AddComponent<Button>().onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    RectF bounds = transform().WorldBounds();
    float height = itemHeight * static_cast<float>(options.size());
    float y = bounds.y + bounds.h;
    // Without room below, the list opens above, but not past 0. On a canvas 600 high, a control at
    // y = 500 with h = 40 and a list of 150 would reach 690, so the list goes to 350.
    if (y + height > CANVAS_HEIGHT) y = std::max(0.0f, bounds.y - height);
    GameObject& listObject = top->CreateChild("Dropdown List");
    list = &listObject;
    listObject.transform.SetAnchors({0, 0}, {0, 0});
    listObject.transform.SetPivot({0, 0});
    listObject.transform.SetSize({bounds.w, height});
    listObject.transform.SetWorldPosition({bounds.x, y});
    listObject.AddComponent<Image>("", listColor);
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject& item = listObject.CreateChild("Item " + std::to_string(i));
        item.transform.SetAnchors({0, 0}, {1, 0});
        item.transform.SetPivot({0, 0});
        item.transform.SetSizeDelta({0, itemHeight});
        item.transform.SetAnchoredPosition({0, itemHeight * static_cast<float>(i)});
        bool chosen = static_cast<int>(i) == current;
        item.AddComponent<Image>("", chosen ? Color::FromRgb(0x4A5070) : Color::Clear());
        auto& button = item.AddComponent<Button>();
        button.highlightedColor = Color::FromRgb(0xC8D0FF);
        int index = static_cast<int>(i);
        button.onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                // Closed first, so whatever the new value sets off finds the list already gone
                // from this control.
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject& label = item.CreateChild("Label");
        label.transform.Stretch();
        label.transform.SetOffsetMin({16, 0});
        auto& text = label.AddComponent<Text>(options[i], fontSize, itemTextColor);
        text.alignment = Text::Alignment::LEFT;
        text.wrap = false;
    }
}

void Dropdown::Hide() {
    GameObject::Destroy(blocker.Get());
    GameObject::Destroy(list.Get());
    // Cleared at once, so a second Hide, as from OnDisable and then the destructor, finds no old
    // objects.
    blocker = {};
    list = {};
}

}  // namespace arvolt
