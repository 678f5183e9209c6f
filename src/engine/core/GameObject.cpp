/*
 * Keeps a tree of objects consistent while components are added, woken and removed. Activity flows
 * downwards: each node combines its own flag with the state of its parent, or of the scene for a
 * root, and calls Awake, OnEnable or OnDisable where the result flips. Moving a node passes its
 * owning pointer from one sibling list to another, so its address stays the same. Removal takes
 * two steps: Destroy only sets flags, and CollectDestroyed later runs the final callbacks and
 * frees the memory.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "base/Log.h"

namespace arvolt {

GameObject::GameObject(std::string name) : name(std::move(name)) {}

// TearDown returns at once if the owner has already called it, as CollectDestroyed does before it
// drops a child.
GameObject::~GameObject() {
    TearDown();
    // Children go first so that nothing below still points at this object's components.
    children.clear();
    tweens.clear();
    // All tasks go before the first component is freed, since a task may still refer to a sibling
    // component.
    for (auto& c : components) c->tasks.Clear();
    components.clear();
}

// Under an inactive parent only the flag changes: the combined state stays false, so no callback
// runs yet.
void GameObject::SetActive(bool value) {
    if (selfActive == value) return;
    selfActive = value;
    RefreshActive(ParentActive());
}

// A root follows its scene; an object with neither parent nor scene counts as active.
bool GameObject::ParentActive() const {
    if (parentObject) return parentObject->hierarchyActive;
    return owningScene ? owningScene->IsActivated() : true;
}

// A disabled component still gets Awake, but no OnEnable, and one that never woke gets no
// OnDisable. Once tornDown is set the result is false whatever the flags say, so a late
// SetActive(true) wakes nothing.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && selfActive && !tornDown;
    if (now == hierarchyActive) return;  // nothing changes here, so nothing changes below
    hierarchyActive = now;
    // Index loops: callbacks may add components or children while this runs.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyed) continue;
        if (now) {
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
            }
            if (c->isEnabled) c->OnEnable();
        } else if (c->awoken && c->isEnabled) {
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->RefreshActive(now);
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    GameObject& ref = *child;
    child->parentObject = this;
    child->owningScene = owningScene;
    child->hierarchyActive = false;
    children.push_back(std::move(child));
    ref.RefreshActive(hierarchyActive);
    return ref;
}

// Null when the object has neither parent nor scene; SetParent then refuses the move and
// GetSiblingIndex reports 0.
std::vector<std::unique_ptr<GameObject>>* GameObject::SiblingList() const {
    if (parentObject) return &parentObject->children;
    if (owningScene) return &owningScene->roots;
    return nullptr;
}

// An object is not its own child, so SetParent tests for that case separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parentObject; p; p = p->parentObject)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::SetScene(Scene* s) {
    owningScene = s;
    for (auto& child : children) child->SetScene(s);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parentObject) return;
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        Debug::LogError("SetParent: '" + name + "' cannot become a child of its own subtree");
        return;
    }
    auto* list = SiblingList();
    if (!list) {
        Debug::LogError("SetParent: '" + name + "' has no owner to move it from");
        return;
    }
    // Read before the move, because it is computed through the old parent.
    Vec2 worldPos = transform.WorldPosition();
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    // The local pointer keeps the object alive between the two lists; erasing the entry while it
    // still owned the object would delete it.
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    parentObject = newParent;
    if (newParent) {
        SetScene(newParent->owningScene);
        newParent->children.push_back(std::move(self));
    } else if (owningScene) {
        owningScene->roots.push_back(std::move(self));
    }
    transform.MarkDirty();
    if (worldPositionStays) transform.SetWorldPosition(worldPos);
    // Comes last so that callbacks see the final parent, scene and position. Nothing is called if
    // the active state stays the same.
    RefreshActive(ParentActive());
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[index].get();
}

// Matches one name per level: "Panel/Button" looks for Panel among the direct children, then for
// Button below it. If the first Panel has no Button, the next child named Panel is tried. Inactive
// objects are found too.
GameObject* GameObject::Find(std::string_view path) const {
    std::string_view head = path;
    std::string_view rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (const auto& child : children) {
        if (child->name != head) continue;
        if (rest.empty()) return child.get();
        if (GameObject* found = child->Find(rest)) return found;
    }
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    auto* list = SiblingList();
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the final position: in A, B, C, D, moving A to 2 erases it first and gives B, C, A,
// D. Out-of-range values are clamped, which is how the huge index of SetAsLastSibling comes to
// mean the end.
void GameObject::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!list) return;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(self));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    Component::Role r = c->role();
    if (r != Component::Role::NONE) {
        Component*& slot = roles[static_cast<int>(r)];
        if (slot)
            Debug::LogError("'" + name + "' already has a component of this UI role; the new one is ignored by the UI");
        else
            slot = c;
    }
    // Stored before Awake runs, so that GetComponent already finds it there. On an inactive object
    // Awake waits for RefreshActive.
    components.push_back(std::move(component));
    if (hierarchyActive) {
        c->awoken = true;
        c->Awake();
        if (c->isEnabled && !c->destroyed) c->OnEnable();
    }
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->destroyRequested = true;
}

void GameObject::Destroy(Component* component) {
    if (!component || !component->owner) return;
    component->destroyRequested = true;
    // Lets CollectDestroyed skip the component scan on objects where nothing was marked.
    component->owner->hasDestroyedComponents = true;
}

void GameObject::DontDestroyOnLoad() {
    if (parentObject) {
        Debug::LogError("DontDestroyOnLoad only works for root objects: '" + name + "'");
        return;
    }
    EngineContext* engine = EngineContext::Current();
    if (!engine || !engine->scenes || !owningScene) return;
    Scene& target = engine->scenes->PersistentScene();
    if (owningScene == &target) return;
    auto& list = owningScene->roots;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // Adopt applies the target scene's active state, so a root taken from a scene that is still
    // waiting can wake during this call.
    target.Adopt(std::move(self));
}

// OnDisable runs parents first, but OnDestroy runs children first. A component that never woke
// gets neither. Tasks are cleared after OnDestroy, so one started there dies as well.
void GameObject::TearDown() {
    if (tornDown) return;
    tornDown = true;
    if (hierarchyActive) {
        // OnDisable for the whole subtree, parents first, while everything is still in place.
        RefreshActive(false);
    }
    for (auto& child : children) child->TearDown();
    for (auto& c : components) {
        if (c->destroyed) continue;
        c->destroyed = true;
        if (c->awoken) c->OnDestroy();
        c->tasks.Clear();
    }
    tweens.clear();
}

void GameObject::CollectDestroyed() {
    if (hasDestroyedComponents) {
        // Cleared before the callbacks, so a Destroy called from one of them sets it again and is
        // not lost: what this pass misses, the next one finds.
        hasDestroyedComponents = false;
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->destroyRequested || c->destroyed) continue;
            if (hierarchyActive && c->awoken && c->isEnabled) c->OnDisable();
            c->destroyed = true;
            if (c->awoken) c->OnDestroy();
            c->tasks.Clear();
        }
        std::erase_if(components, [this](const std::unique_ptr<Component>& c) {
            if (!c->destroyed) return false;
            // Empties the role slot so that RoleComponent does not return a freed pointer. Another
            // component of the same role that Attach turned down earlier is not promoted; the slot
            // waits for the next Attach.
            for (auto& slot : roles)
                if (slot == c.get()) slot = nullptr;
            return true;
        });
    }
    for (std::size_t i = 0; i < children.size();) {
        GameObject* child = children[i].get();
        if (child->destroyRequested) {
            child->TearDown();
            // The child leaves the list before it is freed, so its destructor runs with no entry
            // for it here. The index stays put because the next sibling has moved into its place.
            std::unique_ptr<GameObject> doomed = std::move(children[i]);
            children.erase(children.begin() + static_cast<long>(i));
            doomed.reset();
            continue;
        }
        child->CollectDestroyed();
        ++i;
    }
}

void GameObject::AddTween(std::shared_ptr<ITween> tween) { tweens.push_back(std::move(tween)); }

// Returns how many tweens were still active. The loop walks a copy because a callback may add
// tweens to the list; killed ones stay listed, and in TweenCount, until TickTweens next removes
// them.
int GameObject::KillTweens(bool complete) {
    int count = 0;
    auto taken = tweens;
    for (auto& t : taken) {
        if (!t->IsActive()) continue;
        t->Kill(complete);
        ++count;
    }
    return count;
}

void GameObject::TickTweens(float scaledDt, float unscaledDt) {
    // Tweens created by a callback during this tick start in the next frame.
    std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count && i < tweens.size(); ++i) {
        // This copy keeps the tween alive through its own Tick even if a callback clears the list,
        // a case the second loop bound also covers.
        std::shared_ptr<ITween> t = tweens[i];
        t->Tick(scaledDt, unscaledDt);
    }
    std::erase_if(tweens, [](const std::shared_ptr<ITween>& t) { return !t->IsActive(); });
}

}  // namespace arvolt
