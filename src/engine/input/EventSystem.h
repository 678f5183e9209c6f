#pragma once
// Turns pointer, key and text events into handler calls on the UI tree: enter, exit, down, up, click, begin drag,
// drag, end drag, drop, scroll; keyboard focus; Cancel. Hits go to the top-most raycast target under the pointer
// whose CanvasGroups block raycasts, inside every clip above it. Mouse and touch fingers each have their own state.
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

    float dragThreshold = 10;  // canvas units a press must move before it becomes a drag

    void Process(const InputEvent& event);

    // The top-most object under the point that takes raycasts, or nullptr.
    GameObject* Raycast(Vec2 canvasPoint) const;

    GameObject* selected() const { return selectedObject.Get(); }
    void SetSelected(GameObject* object);
    // True while a text field has the keyboard focus (the platform layer opens the on-screen keyboard).
    bool WantsTextInput() const { return selected() != nullptr; }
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
    void UpdateHover(PointerState& p, PointerEventData& data, GameObject* hit);
    PointerEventData MakeData(const PointerState& p, int id) const;

    SceneManager& scenes;
    std::map<int, PointerState> pointers;
    WeakPtr<GameObject> selectedObject;
};

}  // namespace arvolt
