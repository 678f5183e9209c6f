#pragma once
// A choice among text options: a click opens the list below the control (above it where the canvas ends), a click
// on an option selects it, a click outside the list or Cancel closes it.
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/WeakPtr.h"
#include "engine/ui/Selectable.h"

namespace arvolt {

class GameObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    std::vector<std::string> options;
    Text* captionText = nullptr;  // shows the chosen option
    float itemHeight = 56;
    float fontSize = 30;
    Color listColor = Color::FromRgb(0x2A2D3A);
    Color itemTextColor = Color::White();
    CallbackList<int> onValueChanged;

    int value() const { return current; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list.Get() != nullptr; }
    GameObject* ListObject() const { return list.Get(); }

    void OnPointerClick(PointerEventData&) override;
    bool OnCancel() override;
    // Enter on the focused dropdown opens or closes its list, as a click does.
    void OnSubmit() override {
        PointerEventData none;
        OnPointerClick(none);
    }
    bool CanSubmit() const override { return IsInteractable(); }
    ~Dropdown() override;

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    void Set(int index, bool notify);

    int current = 0;
    // The list lives outside this control's subtree and may be destroyed with the tree before this control.
    WeakPtr<GameObject> blocker;
    WeakPtr<GameObject> list;
};

}  // namespace arvolt
