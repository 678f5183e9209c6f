#pragma once
// A node of the scene tree: a name, an active flag, a rect transform, components and children. An object owns its
// children and components; everyone else holds plain pointers (WeakPtr where the reference outlives a frame).
// Sibling order is draw order: later siblings are drawn on top. Destroy is deferred to the end of the frame.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ITween.h"
#include "engine/core/RectTransform.h"

namespace arvolt {

class Scene;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    RectTransform transform{*this};

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool value);

    GameObject* parent() const { return parentObject; }
    Scene* scene() const { return owningScene; }
    GameObject& CreateChild(std::string childName);
    // Moves this object (with its subtree) under newParent, at the end of its children; nullptr makes it a root of
    // its scene. With worldPositionStays the object keeps its place on the canvas.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    bool IsChildOf(const GameObject& ancestor) const;

    int childCount() const { return static_cast<int>(children.size()); }
    GameObject* GetChild(int index) const;
    std::span<const std::unique_ptr<GameObject>> Children() const { return children; }
    // A descendant by name or by a path of names ("Panel/Button/Label").
    GameObject* Find(std::string_view path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (T* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
        for (const auto& child : children) child->GetComponentsInChildren(out);
    }
    std::span<const std::unique_ptr<Component>> Components() const { return components; }
    // The component that plays a UI role on this object (at most one each), or nullptr.
    Component* RoleComponent(Component::Role r) const { return roles[static_cast<int>(r)]; }

    // Deferred: the object (or component) is removed at the end of the frame, with OnDisable and OnDestroy.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    bool IsDestroyed() const { return destroyRequested; }
    // Moves this root object out of its scene so that it survives scene changes.
    void DontDestroyOnLoad();

    // Tweens whose target is this object die with it.
    void AddTween(std::shared_ptr<ITween> tween);
    // Kills every tween of this object; with complete, they jump to their end first.
    int KillTweens(bool complete = false);
    int TweenCount() const { return static_cast<int>(tweens.size()); }

    std::weak_ptr<const void> LifeToken() const { return life; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    void Attach(std::unique_ptr<Component> component);
    bool ParentActive() const;
    void RefreshActive(bool parentActive);
    void SetScene(Scene* s);
    std::vector<std::unique_ptr<GameObject>>* SiblingList() const;
    // Calls OnDisable and OnDestroy in the subtree, once; the memory goes when the owner drops the object.
    void TearDown();
    // End of frame: removes destroyed components and children in this subtree.
    void CollectDestroyed();
    void TickTweens(float scaledDt, float unscaledDt);

    bool selfActive = true;
    bool hierarchyActive = true;
    bool destroyRequested = false;
    bool tornDown = false;
    bool hasDestroyedComponents = false;
    GameObject* parentObject = nullptr;
    Scene* owningScene = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::shared_ptr<ITween>> tweens;
    Component* roles[Component::ROLE_COUNT] = {};
    std::shared_ptr<const void> life = std::make_shared<int>(0);
};

}  // namespace arvolt
