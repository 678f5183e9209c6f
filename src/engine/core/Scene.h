#pragma once
// One screen's tree of objects, built by a registered function from its name. A scene owns its root objects and
// the tasks it Runs; unloading it destroys both. A scene built in the background stays inactive (no Awake, no
// Update, not drawn) until it is activated.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/task/TaskList.h"

namespace arvolt {

class Scene {
public:
    explicit Scene(std::string name, bool activated = true);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return sceneName; }
    bool IsActivated() const { return activated; }

    GameObject& CreateObject(std::string objectName);
    std::span<const std::unique_ptr<GameObject>> Roots() const { return roots; }
    // A root or a path below a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view path) const;

    template <typename T>
    void Run(Task<T>&& task) {
        tasks.Run(std::move(task));
    }
    std::size_t RunningTaskCount() const { return tasks.Count(); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    void Activate();
    void Adopt(std::unique_ptr<GameObject> object);

    std::string sceneName;
    bool activated;
    std::vector<std::unique_ptr<GameObject>> roots;
    TaskList tasks;
};

}  // namespace arvolt
