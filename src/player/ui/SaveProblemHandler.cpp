/*
 * Shows a timed notice when a save fails or the profile could not be read at load. Failed saves
 * arrive through the onSaveFailed listener, while unreadable files are found by looking at the
 * profile module in Update. Both use the same box and the same hideAt, so a later notice replaces
 * the text and restarts the time.
 */
#include "player/ui/SaveProblemHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/task/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "ui/Layout.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

SaveProblemHandler& SaveProblemHandler::Create(Scene& scene) {
    const Theme& theme = Theme::Standard();
    GameObject& root = scene.CreateObject("SaveProblem");
    root.transform.Stretch();
    auto& handler = root.AddComponent<SaveProblemHandler>();
    const layout::Area area = layout::Full().At({0.5f, 0}, {1400, 150}, {0, theme.gap});
    Image& panel = widgets::Panel(root, "Box", area, theme.descriptionBox);
    panel.raycastTarget = false;  // the game goes on under the notice
    handler.box = &panel.gameObject();
    TextStyle style = theme.boxText;
    style.alignment = Text::Alignment::CENTER;
    handler.message = &widgets::Caption(*handler.box, "Message", widgets::Content(theme.descriptionBox), style);
    handler.message->richText = false;  // the reason quotes a file path as it stands
    handler.message->raycastTarget = false;
    // Only the box is hidden; the root with this component stays active, so Update keeps running
    // and the listener stays registered.
    handler.box->SetActive(false);
    return handler;
}

void SaveProblemHandler::Show(const std::string& reason) {
    if (!box || !message) return;
    widgets::SetKey(*message, TEXT_KEY, {{"reason", reason}});
    box->SetActive(true);
    hideAt = Time::unscaledTime + SHOW_SECONDS;
}

void SaveProblemHandler::ShowUnreadable(const std::string& folder) {
    if (!box || !message) return;
    widgets::SetKey(*message, UNREADABLE_KEY, {{"folder", folder}});
    box->SetActive(true);
    hideAt = Time::unscaledTime + SHOW_SECONDS;
}

bool SaveProblemHandler::IsShown() const { return box && box->activeSelf(); }

void SaveProblemHandler::OnEnable() { Listen(); }

void SaveProblemHandler::OnDisable() {
    // The module may be gone or replaced by now, so the stored pointer is compared with the live
    // instance before it is used.
    if (listenedTo && PlayerManager::instance == listenedTo) listenedTo->onSaveFailed.RemoveListener(listener);
    listenedTo = nullptr;
}

void SaveProblemHandler::Listen() {
    // The profile module registers itself when it first loads, which may come after the notice is built.
    PlayerManager* players = PlayerManager::instance;
    // Makes repeated calls harmless: the same module is never subscribed twice, which would run
    // Show twice for each failed save.
    if (!players || players == listenedTo) return;
    listener = players->onSaveFailed.AddListener([this](const std::string& reason) { Show(reason); });
    listenedTo = players;
}

void SaveProblemHandler::Update() {
    Listen();
    // Looked at every frame, as the profile loads while the start runs, whenever that is.
    if (PlayerManager* players = PlayerManager::instance; players && !unreadableShown &&
                                                          !players->unreadableProfileKept.empty()) {
        // Set once and not cleared here, as the list may stay filled and would otherwise reopen
        // the notice every frame.
        unreadableShown = true;
        // Broken files are kept beside the profile, so the folder of the first one is enough for
        // the message.
        ShowUnreadable(players->unreadableProfileKept.front().parent_path().string());
    }
    if (IsShown() && Time::unscaledTime >= hideAt) box->SetActive(false);
}

}  // namespace arvolt
