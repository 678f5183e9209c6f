#pragma once
// The main menu with the fake online client in place of the real one, and the steps the online screens' tests
// share: opening sections and dialogs and typing into a field as a player does.
#include <string>

#include "engine/ui/InputField.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "online/ui/FakeOnlineAccount.h"
#include "online/ui/OnlineAccess.h"
#include "online/ui/OnlineScreens.h"
#include "settings/ui/MainSettingsDialogHandler.h"

namespace arvolt::test {

class OnlineFixture : public MainMenuFixture {
protected:
    OnlineFixture() { OnlineAccess::account = &account; }
    ~OnlineFixture() override { OnlineAccess::account = nullptr; }

    OnlineScreens& Screens() { return *Menu().online; }
    // A dialog needs its open time before its parts can be pressed.
    void Grow() { Ui().Seconds(1); }
    void OpenOnline() {
        Ui().Click(*Menu().sectionButtons[1]);
        Grow();
    }
    void OpenSettings() {
        Ui().Click(*Menu().sectionButtons[7]);
        Grow();
    }
    void TypeInto(InputField& field, const std::string& text) {
        Ui().Tap(field.gameObject());
        Ui().Type(text);
    }

    FakeOnlineAccount account;
};

}  // namespace arvolt::test
