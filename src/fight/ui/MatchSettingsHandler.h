#pragma once
// The game's settings dialog in a match: the menu's settings, whose quit button surrenders the match (after a
// question, as a defeat) instead of ending the game, and whose options offer no language (a new language builds the
// scene again, which would end the match) and no privacy page (the personal-ads question belongs to the menu).
// Escape or the back key opens and closes it; while it shows, the match pauses.
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace arvolt {

class Button;
class FightManager;
class GameObject;
class HelpDialogHandler;
class MainSettingsDialogHandler;

class MatchSettingsHandler : public Component {
public:
    MainSettingsDialogHandler* settings = nullptr;
    HelpDialogHandler* helpDialog = nullptr;
    GameObject* confirmPage = nullptr;  // asks before surrendering, in place of the main page
    Button* confirmSurrenderButton = nullptr;
    Button* keepPlayingButton = nullptr;

    CallbackList<> onSurrender;  // after the dialog has closed
    CallbackList<bool> onToggle;  // true when it opens, false when it closes

    // The settings on the layer, hidden, with the help dialog they open (may be null).
    static MatchSettingsHandler& Build(GameObject& layer, HelpDialogHandler* helpDialog);
    // The match scene's settings and the battle help with its illustrations on the match's dialog layer, opened by
    // Escape on the match; surrender, pause and the first match's help go to the controller.
    static MatchSettingsHandler& Attach(FightManager& fightManager);

    bool IsOpen() const;
    void Toggle();
    // Shows the surrender question in place of the main page (ask), or the main page again.
    void ShowSurrenderQuestion(bool ask);
    void ShowHelpDialog();
    void Surrender();
};

}  // namespace arvolt
