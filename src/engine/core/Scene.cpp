#include "engine/core/Scene.h"

#include <utility>

namespace arvolt {

Scene::Scene(std::string name, bool activated) : sceneName(std::move(name)), activated(activated) {}

Scene::~Scene() {
    // Tasks first: a task may hold pointers into the objects, and no continuation may run once they go.
    tasks.Clear();
    for (auto& root : roots) root->TearDown();
    roots.clear();
    tasks.Clear();
}

GameObject& Scene::CreateObject(std::string objectName) {
    auto object = std::make_unique<GameObject>(std::move(objectName));
    object->hierarchyActive = false;
    GameObject& ref = *object;
    Adopt(std::move(object));
    return ref;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    ref.SetScene(this);
    ref.transform.MarkDirty();
    roots.push_back(std::move(object));
    ref.RefreshActive(activated);
}

GameObject* Scene::Find(std::string_view path) const {
    std::string_view head = path.substr(0, path.find('/'));
    for (const auto& root : roots) {
        if (root->name != head) continue;
        if (head.size() == path.size()) return root.get();
        if (GameObject* found = root->Find(path.substr(head.size() + 1))) return found;
    }
    return nullptr;
}

void Scene::Activate() {
    if (activated) return;
    activated = true;
    // Awake code may move a root to the persistent scene or under another object, which takes it out of the root
    // list; walking that list would then skip the root after it. The roots are therefore taken first, and each is
    // woken only while it is still one of ours. Roots made meanwhile woke when they were adopted.
    std::vector<std::pair<GameObject*, std::weak_ptr<const void>>> wake;
    wake.reserve(roots.size());
    for (const auto& root : roots) wake.emplace_back(root.get(), root->LifeToken());
    for (auto& [root, life] : wake) {
        if (!life.expired() && root->scene() == this && root->parent() == nullptr) root->RefreshActive(true);
    }
}

}  // namespace arvolt
