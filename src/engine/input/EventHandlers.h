#pragma once
// The interfaces a component implements to receive pointer, key and cancel events. The event system delivers an
// event to the first enabled component implementing the interface on the hit object or its nearest ancestor.
#include <string_view>

#include "engine/input/InputEvent.h"
#include "engine/input/PointerEventData.h"

namespace arvolt {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// Keyboard focus (InputField): selected by a press on it, deselected by a press elsewhere.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    // Keys and text go to the selected object first; return true when the key was used.
    virtual bool OnKey(const InputEvent& key) = 0;
    virtual void OnTextInput(std::string_view utf8) = 0;
};
// A control that keyboard and controller focus can rest on: arrows and Tab move the focus between them, Enter
// (the controller's confirm button) submits the focused one.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
    // False while the control would not take a press (not interactable); focus skips it then.
    virtual bool CanSubmit() const { return true; }
};
// Escape / the back key. Active handlers are asked top-most (last drawn) first; the first that returns true ends it.
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual bool OnCancel() = 0;
};

}  // namespace arvolt
