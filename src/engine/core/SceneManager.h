#pragma once
// Builds scenes by name from registered functions and switches between them at the end of the frame. Objects marked
// DontDestroyOnLoad live in a scene of their own that is never unloaded.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace arvolt {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders.contains(name); }

    // Switches at the end of the frame; loading the active scene's name rebuilds it from scratch.
    void LoadScene(const std::string& name);
    // Builds the scene at the end of this frame and activates it once the operation's allowSceneActivation is set.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene& ActiveScene() { return *active; }
    const Scene& ActiveScene() const { return *active; }
    Scene& PersistentScene() { return *persistent; }
    const Scene& PersistentScene() const { return *persistent; }
    // The scene being loaded in the background, if any.
    Scene* PendingScene() { return pending.get(); }

    // Raised after a new scene became the active one.
    CallbackList<Scene&> sceneLoaded;

private:
    friend class Engine;
    friend class GameObject;

    // End of frame: builds requested scenes and performs due switches.
    void ApplyPendingChanges();
    // Destroys every scene, the persistent one too; during the teardown the scenes read as empty ones.
    void UnloadAll();
    std::unique_ptr<Scene> Build(const std::string& name, bool activated);
    void Activate(std::unique_ptr<Scene> scene);

    std::map<std::string, Builder> builders;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> active;
    std::string requested;
    bool loadRequested = false;
    std::string asyncRequested;
    std::shared_ptr<AsyncOperation> asyncOperation;
    std::unique_ptr<Scene> pending;
};

}  // namespace arvolt
