/*
 * Routes input events from Process to components of the scene tree. Raycast finds the object under
 * a point, FindHandler climbs from there to the component that takes the event, and a PointerState
 * per pointer carries what a press began through its moves to its release. Objects remembered
 * between events are held as WeakPtr, since they can be destroyed in the meantime. Keys are
 * offered to the selected object first and only then move the focus, submit or cancel. Focus order
 * and Cancel both build on the draw order from CollectActive, which Cancel walks backwards.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace arvolt {

namespace {

// The nearest object from `object` upwards with an enabled component implementing Handler.
template <typename Handler>
Handler* FindHandler(GameObject* object, GameObject** where = nullptr) {
    for (GameObject* o = object; o; o = o->parent()) {
        // An inactive object is passed over but the climb goes on, so an active ancestor can still
        // take the event.
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->Components()) {
            if (!c->enabled() || c->IsDestroyed()) continue;
            if (auto* h = dynamic_cast<Handler*>(c.get())) {
                if (where) *where = o;
                return h;
            }
        }
    }
    return nullptr;
}

template <typename Handler>
GameObject* HandlerObject(GameObject* object) {
    // Starts as null because FindHandler leaves it untouched when nothing is found; a null object
    // gives null too.
    GameObject* where = nullptr;
    FindHandler<Handler>(object, &where);
    return where;
}

bool BlocksRaycasts(const GameObject& object) {
    // Only an enabled group with blocking switched off lets the pointer through; having no group
    // counts as blocking.
    Component* group = object.RoleComponent(Component::Role::CANVAS_GROUP);
    return !(group && group->enabled() && !group->BlocksRaycasts());
}

// Returns the top-most target in this subtree. A group that lets the pointer through, or an
// enabled clip that does not contain the point, rules out the whole subtree. Without a clip,
// children reaching beyond their parent's bounds can still be hit.
GameObject* HitTree(GameObject& object, Vec2 p, const std::vector<GameObject*>& lifted) {
    if (!object.activeSelf() || !object.activeInHierarchy()) return nullptr;
    if (!BlocksRaycasts(object)) return nullptr;
    // Lifted objects are left out here because Raycast has already tried them ahead of the normal
    // tree.
    if (!lifted.empty() && std::find(lifted.begin(), lifted.end(), &object) != lifted.end()) return nullptr;
    Component* clip = object.RoleComponent(Component::Role::CLIP);
    bool inside = object.transform.ContainsWorldPoint(p);
    if (clip && clip->enabled() && !inside) return nullptr;
    // Children are tried before the object's own graphic and the last child first, the reverse of
    // the draw order.
    auto children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = HitTree(**it, p, lifted)) return hit;
    Component* graphic = object.RoleComponent(Component::Role::GRAPHIC);
    if (inside && graphic && graphic->enabled() && graphic->IsRaycastTarget()) return &object;
    return nullptr;
}

// True when no group above the object lets the pointer through. Raycast needs this for lifted
// objects, since HitTree then starts at the object itself and never passes its ancestors.
bool AncestorsBlock(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent())
        if (!BlocksRaycasts(*o)) return false;
    return true;
}

// object and its ancestors, deepest first
std::vector<GameObject*> Chain(GameObject* object) {
    std::vector<GameObject*> chain;
    for (GameObject* o = object; o; o = o->parent()) chain.push_back(o);
    return chain;
}

}  // namespace

GameObject* EventSystem::Raycast(Vec2 canvasPoint) const {
    std::vector<GameObject*> lifted;
    CollectLifted(lifted);
    // The empty list passed to HitTree matters: with the lifted list, the object would exclude
    // itself. Clips of its ancestors are not consulted, so a lifted object can be hit outside the
    // area that normally bounds it.
    for (auto it = lifted.rbegin(); it != lifted.rend(); ++it)
        if (AncestorsBlock(**it))
            if (GameObject* hit = HitTree(**it, canvasPoint, {})) return hit;
    // The persistent objects are drawn last, so they are hit first.
    for (Scene* scene : {&scenes.PersistentScene(), &scenes.ActiveScene()}) {
        auto roots = scene->Roots();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            if (GameObject* hit = HitTree(**it, canvasPoint, lifted)) return hit;
    }
    return nullptr;
}

void EventSystem::CollectLifted(std::vector<GameObject*>& out) const {
    // The map is sorted by pointer id, so with the mouse (-1) and finger 0 both lifting, the
    // finger's object comes last and Raycast, going backwards, tries it first.
    for (const auto& [id, p] : pointers)
        if (p.lifted)
            if (GameObject* o = p.drag.Get()) out.push_back(o);
}

bool EventSystem::IsLifted(const GameObject& object) const {
    std::vector<GameObject*> lifted;
    CollectLifted(lifted);
    return std::find(lifted.begin(), lifted.end(), &object) != lifted.end();
}

bool EventSystem::IsDragging(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.dragging;
}

bool EventSystem::IsPointerOver(GameObject& object, int pointerId) const {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return false;
    GameObject* enter = it->second.enter.Get();
    // A descendant under the pointer counts as well, so a control stays hovered while the pointer
    // is on its label.
    return enter && (enter == &object || enter->IsChildOf(object));
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* current = selectedObject.Get();
    if (current == object) return;
    // Cleared before OnDeselect runs, so selected() reads null inside the handler and a nested
    // SetSelected(nullptr) returns at once.
    selectedObject = {};
    // The selected object is the handler's own; it may be going inactive right now, so no active check here.
    if (current)
        for (const auto& c : current->Components())
            if (auto* h = dynamic_cast<ISelectHandler*>(c.get())) {
                h->OnDeselect();
                break;
            }
    if (object) {
        // An object with no select handler on it or above it leaves nothing selected. PointerDown
        // passes the handler's own object, which suits the deselect step above, as that looks at
        // the object's own components only.
        if (auto* h = FindHandler<ISelectHandler>(object)) {
            selectedObject = object;
            h->OnSelect();
        }
    }
}

// Copies the state as it is now, so later changes to the PointerState do not show in the data.
// Targets that no longer exist come out as null.
PointerEventData EventSystem::MakeData(const PointerState& p, int id) const {
    PointerEventData d;
    d.pointerId = id;
    d.position = p.position;
    d.pressPosition = p.pressPosition;
    d.pointerEnter = p.enter.Get();
    d.pointerPress = p.press.Get();
    d.pointerDrag = p.drag.Get();
    d.dragging = p.dragging;
    d.eligibleForClick = p.eligibleForClick;
    return d;
}

void EventSystem::Process(const InputEvent& e) {
    using Type = InputEvent::Type;
    if (e.type == Type::POINTER_DOWN || e.type == Type::POINTER_MOVE || e.type == Type::POINTER_UP ||
        e.type == Type::WHEEL)
        lastPointer = e.pointerId == InputEvent::MOUSE_POINTER ? PointerKind::MOUSE : PointerKind::TOUCH;
    switch (e.type) {
        case Type::POINTER_DOWN: PointerDown(pointers[e.pointerId], e.pointerId, e.position); break;
        case Type::POINTER_MOVE: PointerMove(pointers[e.pointerId], e.pointerId, e.position); break;
        case Type::POINTER_UP:
            PointerUp(pointers[e.pointerId], e.pointerId, e.position);
            // A finger's state ends with its release, so a later touch with the same id starts
            // afresh. The mouse keeps its state because it goes on hovering.
            if (e.pointerId != InputEvent::MOUSE_POINTER) pointers.erase(e.pointerId);
            break;
        case Type::WHEEL: Scroll(e.position, e.wheel); break;
        case Type::KEY_DOWN: Key(e); break;
        case Type::TEXT_INPUT:
            if (GameObject* s = selected())
                if (auto* h = FindHandler<ISelectHandler>(s)) h->OnTextInput(e.text);
            break;
        default: break;
    }
}

void EventSystem::RefreshHover() {
    auto it = pointers.find(InputEvent::MOUSE_POINTER);
    if (it == pointers.end() || it->second.pressed) return;  // a held press keeps its object until it lets go
    PointerState& p = it->second;
    GameObject* hit = Raycast(p.position);
    if (hit == p.enter.Get()) return;
    PointerEventData data = MakeData(p, InputEvent::MOUSE_POINTER);
    data.pointerCurrentRaycast = hit;
    UpdateHover(p, data, hit);
}

void EventSystem::UpdateHover(PointerState& p, PointerEventData& data, GameObject* hit) {
    // Only objects that are in one chain and not the other are notified. Moving from C in A > B >
    // C to D in A > D sends exit to C, then B, and enter to D; A hears nothing. A null hit has an
    // empty chain, so everything is exited.
    GameObject* old = p.enter.Get();
    if (old == hit) return;
    std::vector<GameObject*> oldChain = Chain(old);
    std::vector<GameObject*> newChain = Chain(hit);
    auto contains = [](const std::vector<GameObject*>& v, GameObject* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    // Stored before the handlers run, so IsPointerOver already answers for the new object inside
    // them.
    p.enter = hit;
    data.pointerEnter = hit;
    for (GameObject* o : oldChain) {
        if (contains(newChain, o)) break;
        for (const auto& c : o->Components())
            if (auto* h = dynamic_cast<IPointerExitHandler*>(c.get()); h && c->enabled()) h->OnPointerExit(data);
    }
    // Enter runs from the outermost object inwards, the opposite of exit.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (contains(oldChain, *it)) continue;
        for (const auto& c : (*it)->Components())
            if (auto* h = dynamic_cast<IPointerEnterHandler*>(c.get()); h && c->enabled()) h->OnPointerEnter(data);
    }
}

void EventSystem::PointerDown(PointerState& p, int id, Vec2 position) {
    p.position = position;
    p.pressPosition = position;
    p.pressed = true;
    p.dragging = false;
    p.lifted = false;
    GameObject* hit = Raycast(position);
    PointerEventData data = MakeData(p, id);
    data.pointerCurrentRaycast = hit;
    // A finger may arrive without any move before it, so the press itself has to update the hover.
    UpdateHover(p, data, hit);

    // With no select handler under the press this passes null, which deselects the current object.
    SetSelected(HandlerObject<ISelectHandler>(hit));
    focusedObject = {};

    GameObject* pressObject = nullptr;
    if (auto* h = FindHandler<IPointerDownHandler>(hit, &pressObject)) h->OnPointerDown(data);
    GameObject* clickObject = HandlerObject<IPointerClickHandler>(hit);
    // A control that handles only clicks still counts as the pressed object, and OnPointerUp is
    // then looked up from there.
    if (!pressObject) pressObject = clickObject;
    p.press = pressObject;
    p.clickHandler = clickObject;
    p.eligibleForClick = true;
    p.drag = HandlerObject<IDragHandler>(hit);
}

void EventSystem::PointerMove(PointerState& p, int id, Vec2 position) {
    // Taken before the stored position is overwritten, otherwise the movement would always be
    // zero.
    Vec2 delta = position - p.position;
    p.position = position;
    PointerEventData data = MakeData(p, id);
    data.delta = delta;
    if (id == InputEvent::MOUSE_POINTER || p.pressed) {
        GameObject* hit = Raycast(position);
        data.pointerCurrentRaycast = hit;
        // Hover follows only the mouse. A finger's hover is set by its press and cleared by its
        // release, even if it slides elsewhere in between.
        if (id == InputEvent::MOUSE_POINTER) UpdateHover(p, data, hit);
    }
    GameObject* drag = p.drag.Get();
    if (!p.pressed || !drag) return;
    // Measured from the press, not from the last event, so slow movement adds up: with a threshold
    // of 10, moves of 6 and then 5 units in one direction give 11 and start the drag on the
    // second.
    if (!p.dragging && (position - p.pressPosition).Length() >= dragThreshold) {
        p.dragging = true;
        // Once a drag has begun this press can no longer click, even if the pointer returns to
        // where it started.
        p.eligibleForClick = false;
        data.dragging = true;
        data.eligibleForClick = false;
        if (auto* h = FindHandler<IBeginDragHandler>(drag)) h->OnBeginDrag(data);
        // OnBeginDrag asks for the lift through the data. The hit is then looked up again because
        // lifted objects are tried first.
        p.lifted = data.liftWhileDragging;
        if (p.lifted) data.pointerCurrentRaycast = Raycast(position);
    }
    // The event that starts the drag also delivers the first OnDrag.
    if (p.dragging)
        if (auto* h = FindHandler<IDragHandler>(drag)) h->OnDrag(data);
}

void EventSystem::PointerUp(PointerState& p, int id, Vec2 position) {
    // A release at a new position is first handled as a move, so it can still cross the threshold
    // and end as a drag instead of a click.
    if (p.position != position) PointerMove(p, id, position);
    if (!p.pressed) return;
    p.pressed = false;
    GameObject* hit = Raycast(position);
    // Made before the state is reset, so the handlers below still see dragging and the pressed
    // objects. They run in the order up, click, drop, end drag.
    PointerEventData data = MakeData(p, id);
    data.pointerCurrentRaycast = hit;
    if (GameObject* press = p.press.Get())
        if (auto* h = FindHandler<IPointerUpHandler>(press)) h->OnPointerUp(data);
    GameObject* clickObject = p.clickHandler.Get();
    // Compares the objects that handle the click, not the objects hit, so pressing a button's
    // label and releasing on its icon still clicks the button.
    if (p.eligibleForClick && clickObject && HandlerObject<IPointerClickHandler>(hit) == clickObject)
        if (auto* h = FindHandler<IPointerClickHandler>(clickObject)) h->OnPointerClick(data);
    if (p.dragging) {
        if (auto* h = FindHandler<IDropHandler>(hit)) h->OnDrop(data);
        // The drop may have destroyed or moved the dragged object; ask again.
        if (GameObject* drag = p.drag.Get())
            if (auto* h = FindHandler<IEndDragHandler>(drag)) h->OnEndDrag(data);
    }
    // Reset only after the handlers, so IsDragging and IsLifted still hold during OnDrop and
    // OnEndDrag.
    p.dragging = false;
    p.lifted = false;
    p.press = {};
    p.clickHandler = {};
    p.drag = {};
    if (id != InputEvent::MOUSE_POINTER) UpdateHover(p, data, nullptr);
}

void EventSystem::Scroll(Vec2 position, Vec2 steps) {
    PointerState& p = pointers[InputEvent::MOUSE_POINTER];
    PointerEventData data = MakeData(p, InputEvent::MOUSE_POINTER);
    // The position comes from the wheel event; the stored pointer position and the hover stay as
    // they were.
    data.position = position;
    data.scrollDelta = steps;
    GameObject* hit = Raycast(position);
    data.pointerCurrentRaycast = hit;
    if (auto* h = FindHandler<IScrollHandler>(hit)) h->OnScroll(data);
}

void EventSystem::Key(const InputEvent& e) {
    if (GameObject* s = selected())
        if (auto* h = FindHandler<ISelectHandler>(s); h && h->OnKey(e)) return;
    using Key = InputEvent::Key;
    switch (e.key) {
        case Key::CANCEL: Cancel(); break;
        case Key::TAB: MoveFocusInOrder(e.shift); break;
        case Key::LEFT: MoveFocus({-1, 0}); break;
        case Key::RIGHT: MoveFocus({1, 0}); break;
        case Key::UP: MoveFocus({0, -1}); break;
        case Key::DOWN: MoveFocus({0, 1}); break;
        case Key::SUBMIT:
            // Checked again at the moment of submitting, since the control may have been covered,
            // disabled or hidden after it got the focus.
            if (GameObject* f = focused(); f && IsFocusable(*f))
                if (auto* h = FindHandler<ISubmitHandler>(f)) h->OnSubmit();
            break;
        default: break;
    }
}

void EventSystem::CollectActive(std::vector<GameObject*>& out) const {
    // The lambda is handed itself as a parameter so that it can recurse. An inactive object ends
    // its branch, and a parent comes before its children.
    auto collect = [&out](auto& self, GameObject& o) -> void {
        if (!o.activeInHierarchy()) return;
        out.push_back(&o);
        for (const auto& child : o.Children()) self(self, *child);
    };
    for (const auto& r : scenes.ActiveScene().Roots()) collect(collect, *r);
    for (const auto& r : scenes.PersistentScene().Roots()) collect(collect, *r);
}

bool EventSystem::IsFocusable(GameObject& object) const {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return false;
    ISubmitHandler* own = nullptr;
    // The handler must be on this object itself; one on an ancestor makes only that ancestor
    // focusable.
    for (const auto& c : object.Components())
        if (auto* h = dynamic_cast<ISubmitHandler*>(c.get()); h && c->enabled() && !c->IsDestroyed()) own = h;
    if (!own || !own->CanSubmit()) return false;
    // A hit on the control's own label passes, as the climb from the label reaches the control. A
    // dialog on top fails the test, because its objects lead to another handler or to none.
    return HandlerObject<ISubmitHandler>(Raycast(object.transform.WorldBounds().Center())) == &object;
}

void EventSystem::CollectFocusable(std::vector<GameObject*>& out) const {
    std::vector<GameObject*> active;
    CollectActive(active);
    for (GameObject* o : active)
        if (IsFocusable(*o)) out.push_back(o);
}

void EventSystem::SetFocus(GameObject* object) {
    // An object that cannot take the focus clears it rather than leaving it on the previous
    // control.
    focusedObject = object && IsFocusable(*object) ? object : nullptr;
}

void EventSystem::MoveFocusInOrder(bool backwards) {
    std::vector<GameObject*> order;
    CollectFocusable(order);
    if (order.empty()) return;
    auto it = std::find(order.begin(), order.end(), focused());
    const int n = static_cast<int>(order.size());
    // Adding n - 1 steps back without going negative. With three controls, backwards from index 0
    // gives (0 + 2) % 3 = 2, and forwards from index 2 gives (2 + 1) % 3 = 0. Without a reachable
    // focus it starts at the last or the first control.
    int index = it == order.end() ? (backwards ? n - 1 : 0)
                                  : (static_cast<int>(it - order.begin()) + (backwards ? n - 1 : 1)) % n;
    focusedObject = order[static_cast<size_t>(index)];
}

void EventSystem::MoveFocus(Vec2 direction) {
    std::vector<GameObject*> order;
    CollectFocusable(order);
    GameObject* current = focused();
    if (order.empty()) return;
    if (!current || std::find(order.begin(), order.end(), current) == order.end()) {
        focusedObject = order.front();
        return;
    }
    // The nearest control ahead, where straying sideways counts twice as much as distance along the way.
    const Vec2 from = current->transform.WorldBounds().Center();
    GameObject* best = nullptr;
    float bestScore = 0;
    for (GameObject* o : order) {
        if (o == current) continue;
        const Vec2 d = o->transform.WorldBounds().Center() - from;
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops controls behind, level with or barely ahead of the current one; if none is left,
        // the focus stays put.
        if (along <= 1) continue;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Going right, a control at offset (100, 0) scores 100 while one at (60, 30) scores 60 + 2
        // * 30 = 120, so the farther one straight ahead wins. On equal scores the earlier in draw
        // order is kept.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = o;
            bestScore = score;
        }
    }
    if (best) focusedObject = best;
}

void EventSystem::Cancel() {
    std::vector<GameObject*> order;
    CollectActive(order);
    // A handler that returns false passes the request on, first to other components of the same
    // object and then to objects drawn earlier.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (const auto& c : (*it)->Components())
            if (auto* h = dynamic_cast<ICancelHandler*>(c.get()); h && c->enabled() && !c->IsDestroyed())
                if (h->OnCancel()) return;
}

}  // namespace arvolt
