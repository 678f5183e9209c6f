#pragma once
// Base of the controls a player presses (Button, Toggle, Slider, Dropdown, InputField): tracks hover and press and
// tints the target graphic normal / highlighted / pressed / disabled. A control is interactable only when it and
// every CanvasGroup above it are.
#include "engine/input/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace arvolt {

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // defaults to the Graphic on the same object
    Color normalColor = Color::White();
    Color highlightedColor = Color{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor = Color{0.75f, 0.75f, 0.75f, 1};
    Color disabledColor = Color{0.6f, 0.6f, 0.6f, 0.5f};

    bool IsInteractable() const;
    bool IsHovered() const { return hovered; }
    bool IsPressed() const { return pressed; }

    void OnPointerEnter(PointerEventData&) override { hovered = true; }
    void OnPointerExit(PointerEventData&) override { hovered = false; }
    void OnPointerDown(PointerEventData&) override { pressed = IsInteractable(); }
    void OnPointerUp(PointerEventData&) override { pressed = false; }

protected:
    void Awake() override;
    void Update() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

private:
    bool hovered = false;
    bool pressed = false;
};

}  // namespace arvolt
