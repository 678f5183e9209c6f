#pragma once
// Turns pointer, key and text events into handler calls on the UI tree: enter, exit, down, up, click, begin drag,
// drag, end drag, drop, scroll; the text field's keyboard focus; Cancel. Hits go to the top-most raycast target under
// the pointer whose CanvasGroups block raycasts, inside every clip above it. Mouse and touch fingers each have their
// own state.
// Keyboard and controller focus rests on an ISubmitHandler that a press at its centre would reach, so whatever
// covers a control (a dialog's dim) also takes it out of the focus order: Tab and Shift+Tab walk the reachable
// controls in draw order, the arrows move to the nearest one that way, Enter submits the focused one. A pointer
// press drops the focus.
#include <map>
#include <vector>

#include "engine/core/WeakPtr.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/InputEvent.h"

namespace arvolt {

class GameObject;
class SceneManager;

class EventSystem {
public:
    explicit EventSystem(SceneManager& scenes) : scenes(scenes) {}

    // What pressed, moved or scrolled a pointer last; NONE before any pointer input. Screens word their hints after
    // it: "click" under a mouse, "tap" on a touch screen.
    enum class PointerKind { NONE, MOUSE, TOUCH };

    float dragThreshold = 10;  // canvas units a press must move before it becomes a drag

    PointerKind lastPointerKind() const { return lastPointer; }

    void Process(const InputEvent& event);
    // Once a frame after the input: what lies under a resting mouse pointer may have changed (a dialog opened over
    // a control, a page turned), so the hover follows as if the pointer had moved.
    void RefreshHover();

    // The top-most object under the point that takes raycasts, or nullptr.
    GameObject* Raycast(Vec2 canvasPoint) const;

    GameObject* selected() const { return selectedObject.Get(); }
    void SetSelected(GameObject* object);
    // True while a text field has the keyboard focus (the platform layer opens the on-screen keyboard).
    bool WantsTextInput() const { return selected() != nullptr; }
    // The control with the keyboard focus, or nullptr; SetFocus takes only a focusable control (or nullptr).
    GameObject* focused() const { return focusedObject.Get(); }
    void SetFocus(GameObject* object);
    bool IsFocusable(GameObject& object) const;
    // Moves the focus to the nearest focusable control in the direction (canvas axes, y down); without a reachable
    // focus, to the first control in draw order.
    void MoveFocus(Vec2 direction);
    // Tab order: the next (previous) focusable control in draw order, wrapping around.
    void MoveFocusInOrder(bool backwards);
    void CollectFocusable(std::vector<GameObject*>& out) const;

    bool IsDragging(int pointerId = InputEvent::MOUSE_POINTER) const;
    bool IsPointerOver(GameObject& object, int pointerId = InputEvent::MOUSE_POINTER) const;

    // Objects lifted by a running drag: drawn after everything else, hit first.
    void CollectLifted(std::vector<GameObject*>& out) const;
    bool IsLifted(const GameObject& object) const;

private:
    struct PointerState {
        Vec2 position;
        Vec2 pressPosition;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool lifted = false;
        WeakPtr<GameObject> enter;      // deepest object under the pointer
        WeakPtr<GameObject> press;      // the down or click handler's object
        WeakPtr<GameObject> clickHandler;
        WeakPtr<GameObject> drag;
    };

    void PointerDown(PointerState& p, int id, Vec2 position);
    void PointerMove(PointerState& p, int id, Vec2 position);
    void PointerUp(PointerState& p, int id, Vec2 position);
    void Scroll(Vec2 position, Vec2 steps);
    void Key(const InputEvent& event);
    void Cancel();
    // Active objects of the active scene, then of the persistent one, depth first (draw order).
    void CollectActive(std::vector<GameObject*>& out) const;
    void UpdateHover(PointerState& p, PointerEventData& data, GameObject* hit);
    PointerEventData MakeData(const PointerState& p, int id) const;

    SceneManager& scenes;
    std::map<int, PointerState> pointers;
    WeakPtr<GameObject> selectedObject;
    WeakPtr<GameObject> focusedObject;
    PointerKind lastPointer = PointerKind::NONE;
};

}  // namespace arvolt
