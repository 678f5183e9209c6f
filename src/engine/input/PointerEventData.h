#pragma once
// What a pointer handler learns about the pointer: where it is, where it was pressed and which objects it concerns.
// The pointers are valid during the call only.
#include "base/Geometry.h"

namespace arvolt {

class GameObject;

struct PointerEventData {
    int pointerId = -1;               // mouse -1, touch fingers 0..
    Vec2 position;                    // canvas units
    Vec2 delta;                       // movement since the previous event of this pointer
    Vec2 pressPosition;
    Vec2 scrollDelta;                 // wheel steps
    GameObject* pointerEnter = nullptr;   // the object under the pointer
    GameObject* pointerPress = nullptr;   // the object that took the press
    GameObject* pointerDrag = nullptr;    // the object being dragged
    GameObject* pointerCurrentRaycast = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    // Set in OnBeginDrag to draw the dragged object above everything (and hit-test it first) until the drag ends.
    bool liftWhileDragging = false;
};

}  // namespace arvolt
