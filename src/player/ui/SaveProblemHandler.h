#pragma once
// The notice that a save of the profile failed (read-only data folder, full disk): a dark box at the top of the
// screen, above every scene, with the reason, shown for SHOW_SECONDS after each failure. It lets presses through, so
// the game goes on under it; without it a lost save would go unnoticed until the next start.
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace arvolt {

class GameObject;
class PlayerManager;
class Scene;
class Text;

class SaveProblemHandler : public Component {
public:
    static constexpr float SHOW_SECONDS = 6;  // real time, so a paused match still shows it
    static constexpr const char* TEXT_KEY = "save_failed";
    static constexpr const char* UNREADABLE_KEY = "profile_unreadable";

    GameObject* box = nullptr;
    Text* message = nullptr;

    // The hidden notice as a new root of the scene (the persistent one, so it outlives scene changes).
    static SaveProblemHandler& Create(Scene& scene);
    // Shows the notice with the reason and starts its time again.
    void Show(const std::string& reason);
    // Shows that the saved profile could not be read and where its files were kept.
    void ShowUnreadable(const std::string& folder);
    bool IsShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Listen();

    PlayerManager* listenedTo = nullptr;
    CallbackList<const std::string&>::Id listener = 0;
    double hideAt = 0;
    bool unreadableShown = false;
};

}  // namespace arvolt
