// The online page, its search and the account dialogs in every screenshot setting: each passes the layout check,
// and the shots are kept as artefacts.
#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "online/ui/FriendsDialog.h"
#include "online/ui/LoginDialog.h"
#include "online/ui/OnlineFixture.h"
#include "online/ui/OnlineNoAccountDialog.h"
#include "online/ui/OnlineSearchDialog.h"
#include "online/ui/ProfilDialog.h"
#include "online/ui/SelectOnlineHandler.h"
#include "support/SceneShots.h"
#include "ui/DialogShell.h"
#include "ui/TabBar.h"

namespace arvolt {
namespace {

using State = IOnlineAccount::Friend::State;

// The online fixture plus a fixed set of server answers, so a change in a shot comes from the
// interface and not from the data.
class OnlineScreenshots : public test::OnlineFixture {
protected:
    // Call it once per test: most fields are assigned, but the master rows are appended, so a
    // second call would give twenty of them.
    void FillServer() {
        account.onlineRecords[std::string(IOnlineAccount::USER_ONLINE_RANDOM)] = {14, 3, 9};
        account.around["rookie"] = {{"u-0001", "17", "1480", "mira"}};
        const char* names[] = {"Valkyra", "Drachenherz", "NightOwl", "mira",     "Brumm",
                               "Kestrel", "Sturmfels",   "Moonfang", "Irrlicht", "Basilisk"};
        // The row at i = 3 repeats the id and name of the rookie row, so the same player appears
        // in both lists. Its other values are 41 and 1674 (1725 - 51), and the last row ends at 47
        // and 1572.
        for (int i = 0; i < 10; ++i) {
            account.around["master"].push_back({i == 3 ? "u-0001" : "o" + std::to_string(i), std::to_string(38 + i),
                                                std::to_string(1725 - i * 17), names[i]});
        }
        // Every state used here gets a row, and FRIEND gets two, one with the flag on and one with
        // it off. The name with spaces and an umlaut tests the font and the width as well.
        account.friends = {{"valkyra", "Valkyra", State::FRIEND, true, "id-1"},
                           {"brumm", "Brumm der Bär", State::FRIEND, false, "id-2"},
                           {"kestrel", "Kestrel", State::INVITE_SENT, false, "id-3"},
                           {"nightowl", "NightOwl", State::INVITE_RECEIVED, true, "id-4"},
                           {"spammer", "Spammer", State::BLOCKED, false, "id-5"}};
    }
};

TEST_F(OnlineScreenshots, TheOnlinePageAndItsDialogsPassTheLayoutCheck) {
    PrepareShots();
    // A fatal assertion inside PrepareShots only leaves that function, so the test has to stop
    // here itself before it uses the profile.
    ASSERT_FALSE(HasFatalFailure());
    playerManager->playerStats->SetCurrentDeckRarity(104);
    FillServer();
    test::ForEachSceneShot(
        BookShots([&] {
            // The walk below ends signed in and on another page. The account belongs to the
            // fixture, so without this reset the next setting would not start at the no-account
            // dialog.
            onlineManager->currentPage = OnlineManager::OnlinePage::NORMAL;
            account.session = account.loggedIn = false;
        }),
        [&](test::SceneShot& shot) {
            test::UiDriver& ui = shot.ui;
            MainScene& menu = shot.Get<MainScene>("Canvas");
            OnlineScreens& screens = *menu.online;

            // Signed out: the no-account dialog, the login with its checks, the sign-up.
            ui.Click(*menu.sectionButtons[1]);
            shot.Shoot("online_no_account");
            ui.Click(*screens.noAccountDialog->button);
            // Lets the change of dialogs finish before the fields are tapped.
            ui.Settle(60);
            LoginDialog& login = *screens.loginDialog;
            ui.Tap(login.mailInput->gameObject());
            ui.Type("player@example");
            ui.Tap(login.passwordInput->gameObject());
            ui.Type("secret");
            shot.Shoot("online_login");
            ui.Click(*login.signUpButton);
            // Set as a whole, so the unfinished address from the login shot is replaced and not
            // extended. The repeat field is typed by hand with the same word as the password.
            login.mailInput->SetText("player@example.com");
            login.passwordInput->SetText("secret-word");
            ui.Tap(login.passwordRepeatInput->gameObject());
            ui.Type("secret-word");
            shot.Shoot("online_sign_up");
            ui.Click(*login.backButton);
            ui.Click(*login.googleLogin);
            shot.Shoot("online_login_no_google");
            // The login has to be gone before the section button beneath it is clicked again.
            ui.Escape();
            ui.Settle(60);

            // Signed in: the pages, the search, the profile and the friends.
            account.SignIn();
            // The same button as at the start now leads to the online page, because the account is
            // signed in.
            ui.Click(*menu.sectionButtons[1]);
            shot.Shoot("online_random");
            ui.Click(*screens.page->normalTabs->tabs[1]);
            ui.Tap(screens.page->customIdInput->gameObject());
            ui.Type("Turnier7");
            shot.Shoot("online_custom");
            ui.Click(*screens.page->pageButtons[1]);
            shot.Shoot("online_ranked");
            ui.Click(*screens.page->rankTabs->tabs[2]);
            shot.Shoot("online_ranked_out_of_range");
            // Leaves the out-of-range tab, as the search is started from the first one.
            ui.Click(*screens.page->rankTabs->tabs[0]);
            ui.Settle(10);
            ui.Click(*screens.page->actionButton);
            shot.Shoot("online_search");
            // Ends the search so that the page buttons can be reached again.
            ui.Click(*screens.searchDialog->cancelButton);
            ui.Click(*screens.page->pageButtons[2]);
            ui.Click(*screens.page->rankTabs->tabs[1]);
            shot.Shoot("online_leaderboard");
            screens.OpenAccount();
            shot.Shoot("online_profile");
            ui.Escape();
            ui.Settle(60);
            screens.OpenFriends();
            shot.Shoot("online_friends");
            ui.Click(*screens.friendsDialog->addButton);
            ui.Tap(screens.friendsDialog->userNameInput->gameObject());
            ui.Type("drachenherz");
            shot.Shoot("online_friends_add");
            ui.Escape();  // leaves the field
            ui.Escape();  // closes the dialog
            ui.Settle(60);
            // Fails if two Escapes were not enough, in which case the dialog would also cover the
            // settings shot.
            EXPECT_FALSE(screens.friendsDialog->shell->IsOpen());
            menu.ToggleSettings(true);
            shot.Shoot("online_settings");
        });
}

}  // namespace
}  // namespace arvolt
