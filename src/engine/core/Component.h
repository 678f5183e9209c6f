#pragma once
// Behaviour attached to a GameObject. The engine calls Awake (when the object is first active), OnEnable, Start
// (once, before the first Update), Update every frame, OnDisable and OnDestroy. A component owns the tasks it Runs:
// they die with it, so no continuation ever runs on a destroyed component. Deactivating the object does not stop
// them; StopAllTasks does.
#include <memory>

#include "engine/task/TaskList.h"

namespace arvolt {

class GameObject;
class RectTransform;

class Component {
public:
    // What the UI tree walks look for without a cast per object.
    enum class Role { NONE, GRAPHIC, CANVAS_GROUP, CLIP, KEPT_LAYER };
    static constexpr int ROLE_COUNT = 5;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner; }
    RectTransform& transform() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyRequested; }

    // Fire-and-forget: the task belongs to this component from now on.
    template <typename T>
    void Run(Task<T>&& task) {
        tasks.Run(std::move(task));
    }
    void StopAllTasks() { tasks.Clear(); }
    std::size_t RunningTaskCount() const { return tasks.Count(); }

    std::weak_ptr<const void> LifeToken() const { return life; }
    virtual Role role() const { return Role::NONE; }
    // Pointer hits, read by the event system: a group may let hits pass its subtree, a graphic may be hit.
    virtual bool BlocksRaycasts() const { return true; }
    virtual bool IsRaycastTarget() const { return false; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool destroyRequested = false;
    bool destroyed = false;
    TaskList tasks;
    std::shared_ptr<const void> life = std::make_shared<int>(0);
};

}  // namespace arvolt
