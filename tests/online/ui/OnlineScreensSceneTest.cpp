// The online screens driven as a player drives them, against the fake client: the no-account dialog and the login,
// the profile rename with its bad-word check, the friends lists and their actions, the leaderboards, and the
// search with its cancel and the lost connection.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/GameServicesManager.h"
#include "online/OnlineManager.h"
#include "online/ui/FriendItemHolder.h"
#include "online/ui/FriendsDialog.h"
#include "online/ui/LeaderboardRecordItem.h"
#include "online/ui/LoginDialog.h"
#include "online/ui/OnlineFixture.h"
#include "online/ui/OnlineNoAccountDialog.h"
#include "online/ui/OnlineRecords.h"
#include "online/ui/OnlineSearchDialog.h"
#include "online/ui/ProfilDialog.h"
#include "online/ui/SelectOnlineHandler.h"
#include "player/PlayerManager.h"
#include "story/StageCardManager.h"
#include "ui/DialogShell.h"
#include "ui/ScrollList.h"
#include "ui/TabBar.h"
#include "ui/UiNavigator.h"
#include "ui/Widgets.h"

namespace arvolt {
namespace {

using Friend = IOnlineAccount::Friend;
using State = IOnlineAccount::Friend::State;

class OnlineScreens : public test::OnlineFixture {
protected:
    // The rows of one friends list that show something, as "display name (username)" or the empty text.
    std::vector<std::string> Rows(FriendsDialog::List which) {
        // Inactive row objects can remain in the container, so they are skipped. A row with an
        // entry gives "Ben (ben)", as the brackets are part of the userId text; an active row
        // without an entry carries the text for an empty list.
        std::vector<std::string> shown;
        for (FriendItemHolder* row :
             Screens().friendsDialog->containers[static_cast<size_t>(which)].friendGameObjects) {
            if (!row->gameObject().activeSelf()) continue;
            if (row->friendEntry) {
                shown.push_back(row->userName->text + " " + row->userId->text);
            } else if (row->userName->gameObject().activeSelf()) {
                shown.push_back(row->userName->text);
            }
        }
        return shown;
    }
    // Finds a row by username, whatever display name it shows. A miss records a test failure and
    // returns null, so a bare call serves as a check that the row exists, while a caller that uses
    // the result depends on finding it.
    FriendItemHolder* Row(FriendsDialog::List which, const std::string& username) {
        for (FriendItemHolder* row :
             Screens().friendsDialog->containers[static_cast<size_t>(which)].friendGameObjects) {
            if (row->friendEntry && row->friendEntry->userId == username) return row;
        }
        ADD_FAILURE() << "no row for " << username;
        return nullptr;
    }
    std::vector<std::string> LeaderboardRows() {
        std::vector<std::string> shown;
        // The row objects outlive a change of board, so the hidden ones are left out.
        for (LeaderboardRecordItem* row : Screens().page->initializedRecordItems) {
            if (row->gameObject().activeSelf())
                shown.push_back(row->rank->text + " " + row->username->text + " " + row->score->text);
        }
        return shown;
    }
};

TEST_F(OnlineScreens, SignedOutThePlayerSignsInThroughTheNoAccountDialog) {
    StartMenu();
    OpenOnline();
    LoginDialog& login = *Screens().loginDialog;
    ASSERT_TRUE(Menu().noAccountDialog->IsOpen());
    EXPECT_FALSE(Menu().onlineRight->activeSelf());
    Ui().Click(*Screens().noAccountDialog->button);
    Grow();
    EXPECT_FALSE(Menu().noAccountDialog->IsOpen());
    ASSERT_TRUE(login.shell->IsOpen());

    // A typo is caught, a short address of any case is taken; the button waits for both fields.
    TypeInto(*login.mailInput, "player@example");
    EXPECT_TRUE(login.mailError->gameObject().activeSelf());
    // Typing adds to what the field holds, so it is emptied before another address is entered.
    login.mailInput->SetText("");
    TypeInto(*login.mailInput, "Jo@web.de");
    EXPECT_FALSE(login.mailError->gameObject().activeSelf());
    // "secret1" has seven characters and is refused; the "2" typed next makes it eight, which is
    // enough.
    TypeInto(*login.passwordInput, "secret1");
    EXPECT_TRUE(login.passwordError->gameObject().activeSelf());
    EXPECT_FALSE(login.loginButton->interactable);
    // Typed without a new tap, since the password field still has the focus.
    Ui().Type("2");
    EXPECT_FALSE(login.passwordError->gameObject().activeSelf());
    ASSERT_TRUE(login.loginButton->interactable);

    Ui().Click(*login.loginButton);
    ASSERT_EQ(account.logins.size(), 1u);
    EXPECT_EQ(account.logins[0].email, "Jo@web.de");
    EXPECT_EQ(account.logins[0].password, "secret12");
    EXPECT_FALSE(account.logins[0].create);
    // The fake has recorded the sign-in but not answered it, so the form has to show its loading
    // state.
    EXPECT_TRUE(login.loadingContainer->activeSelf());
    EXPECT_FALSE(login.contentContainer->activeSelf());

    // The server refuses: the form comes back with the failure and its reason, the fields as they were.
    account.FailLogin("invalid credentials");
    Ui().Frames(2);
    EXPECT_FALSE(login.loadingContainer->activeSelf());
    ASSERT_TRUE(login.loginError->gameObject().activeSelf());
    EXPECT_NE(login.loginError->text.find("invalid credentials"), std::string::npos) << login.loginError->text;
    EXPECT_EQ(login.mailInput->text(), "Jo@web.de");

    // The second try works: the dialog closes and the online page opens.
    Ui().Click(*login.loginButton);
    account.SucceedLogin();
    Ui().Seconds(1);
    EXPECT_FALSE(login.shell->IsOpen());
    EXPECT_FALSE(Menu().noAccountDialog->IsOpen());
    EXPECT_EQ(Menu().currentMenu, MainScene::MainButton::ONLINE);
    EXPECT_TRUE(Menu().onlineRight->activeInHierarchy());
}

TEST_F(OnlineScreens, SignUpAsksForThePasswordTwiceAndCreatesTheAccount) {
    StartMenu();
    OpenOnline();
    Ui().Click(*Screens().noAccountDialog->button);
    Grow();
    LoginDialog& login = *Screens().loginDialog;
    Ui().Click(*login.signUpButton);
    EXPECT_TRUE(login.isRegister);
    EXPECT_TRUE(login.passwordRepeatContainer->activeSelf());
    EXPECT_FALSE(login.googleLogin->gameObject().activeSelf());
    TypeInto(*login.mailInput, "player@1und1.de");
    TypeInto(*login.passwordInput, "longpassword");
    // Differs from the password in its last letter, so the repeat has to be refused and the button
    // stays locked.
    TypeInto(*login.passwordRepeatInput, "longpasswort");
    EXPECT_TRUE(login.passwordRepeatError->gameObject().activeSelf());
    EXPECT_FALSE(login.loginButton->interactable);
    login.passwordRepeatInput->SetText("");
    TypeInto(*login.passwordRepeatInput, "longpassword");
    EXPECT_FALSE(login.passwordRepeatError->gameObject().activeSelf());
    Ui().Click(*login.loginButton);
    ASSERT_EQ(account.logins.size(), 1u);
    EXPECT_TRUE(account.logins[0].create);

    // Back in sign-in mode a sign-in creates nothing and no longer waits for the repeat.
    account.FailLogin("");
    // The answer above ended the first attempt, so the form can be used again and left for sign-in
    // mode.
    Ui().Click(*login.backButton);
    EXPECT_FALSE(login.isRegister);
    EXPECT_TRUE(login.loginButton->interactable);
    Ui().Click(*login.loginButton);
    ASSERT_EQ(account.logins.size(), 2u);
    EXPECT_FALSE(account.logins[1].create);
}

TEST_F(OnlineScreens, WithoutPlatformSignInTheGoogleButtonSaysSoAtOnce) {
    StartMenu();
    // A precondition: with a Google service present, the click below would start a real platform
    // sign-in instead of showing the message.
    ASSERT_FALSE(gameServicesManager->HasGoogle());
    OpenOnline();
    Ui().Click(*Screens().noAccountDialog->button);
    Grow();
    LoginDialog& login = *Screens().loginDialog;
    Ui().Click(*login.googleLogin);
    // The refusal comes before the account is asked, so no sign-in is recorded and none is left
    // waiting.
    EXPECT_TRUE(account.logins.empty());
    EXPECT_FALSE(login.loadingContainer->activeSelf());
    ASSERT_TRUE(login.loginError->gameObject().activeSelf());
    EXPECT_NE(login.loginError->text.find("Google Play"), std::string::npos) << login.loginError->text;
    Ui().Click(*login.facebookLogin);
    // The second failure has to replace the Google text in the same label.
    EXPECT_NE(login.loginError->text.find("Facebook"), std::string::npos) << login.loginError->text;
    EXPECT_TRUE(account.logins.empty());
}

TEST_F(OnlineScreens, TheModuleAnswersNotAuthenticatedWithoutServices) {
    StartMenu();
    auto task = gameServicesManager->GetProviderUserId();
    // No frame has run since the call, so the task must be complete as soon as it is returned.
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result().has_value());
    EXPECT_EQ(gameServicesManager->lastError, "not authenticated");
    // Done and authenticated are separate flags: the attempt has ended, and it ended without a
    // sign-in.
    EXPECT_TRUE(gameServicesManager->isAuthentionDone);
    EXPECT_FALSE(gameServicesManager->isAuthenticated);
}

TEST_F(OnlineScreens, TheProfileRenamesOnlyToANewNameThatIsNoBadWord) {
    account.SignIn();
    // The record is stored before the menu starts, so that the profile finds it when it opens.
    account.onlineRecords[std::string(IOnlineAccount::USER_ONLINE_RANDOM)] = {7, 2, 3};
    StartMenu();
    OpenSettings();
    MainSettingsDialogHandler& settings = *Menu().settingsDialog;
    EXPECT_EQ(settings.loginButtonText->text, widgets::Localized("settings_profile"));
    ASSERT_TRUE(settings.loginButton->interactable);
    Ui().Click(*settings.loginButton);
    Grow();
    ProfilDialog& profile = *Screens().profileDialog;
    ASSERT_TRUE(profile.shell->IsOpen());
    EXPECT_EQ(profile.userIdText->text, "mira");
    EXPECT_EQ(profile.usernameInput->text(), "Mira");
    EXPECT_TRUE(profile.logoutButton->gameObject().activeSelf());
    EXPECT_NE(profile.winRateText->text.find("7"), std::string::npos) << profile.winRateText->text;
    // The save button stays hidden while the field holds the name the account already has.
    EXPECT_FALSE(profile.saveUserNameButton->gameObject().activeSelf());

    profile.usernameInput->SetText("");
    TypeInto(*profile.usernameInput, "Mira");
    EXPECT_FALSE(profile.saveUserNameButton->gameObject().activeSelf()) << "the same name";
    profile.usernameInput->SetText("");
    // Neither the hyphen inside the word nor the digits after it may hide it from the check.
    TypeInto(*profile.usernameInput, "bas-tard42");
    EXPECT_FALSE(profile.saveUserNameButton->gameObject().activeSelf()) << "a bad word without its digits";
    profile.usernameInput->SetText("");
    // Shows that digits alone are no reason to refuse a name.
    TypeInto(*profile.usernameInput, "Mira77");
    ASSERT_TRUE(profile.saveUserNameButton->gameObject().activeSelf());
    Ui().Click(*profile.saveUserNameButton);
    ASSERT_EQ(account.savedNames, std::vector<std::string>{"Mira77"});
    // The saved name becomes the one that edits are compared with, so the save button hides again
    // without a further edit.
    EXPECT_EQ(profile.firstUserName, "Mira77");
    EXPECT_FALSE(profile.saveUserNameButton->gameObject().activeSelf());
}

TEST_F(OnlineScreens, TheFriendsListsFollowAcceptBlockDeleteAndAdd) {
    account.SignIn();
    account.friends = {{"anna", "Anna", State::FRIEND, false, "id-anna"},
                       {"ben", "Ben", State::INVITE_RECEIVED, false, "id-ben"},
                       {"carl", "Carl", State::BLOCKED, false, "id-carl"}};
    // Nine sent invitations join the three entries above, which makes twelve.
    for (int i = 0; i < 9; ++i) {
        account.friends.push_back({"p" + std::to_string(i), "P" + std::to_string(i), State::INVITE_SENT, false, ""});
    }
    account.knownPlayers = {"dora"};
    StartMenu();
    OpenSettings();
    Ui().Click(*Menu().settingsDialog->friendsButton);
    Grow();
    FriendsDialog& friends = *Screens().friendsDialog;
    ASSERT_TRUE(friends.shell->IsOpen());
    // Twelve entries come in pages of five.
    EXPECT_EQ(account.friendPageSizes, (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(Rows(FriendsDialog::List::REQUESTS), std::vector<std::string>{"Ben (ben)"});
    // Anna and the nine sent invitations: players who have not answered yet are listed with the
    // friends.
    EXPECT_EQ(Rows(FriendsDialog::List::FRIENDS).size(), 10u);
    EXPECT_EQ(Rows(FriendsDialog::List::BLOCKED), std::vector<std::string>{"Carl (carl)"});
    EXPECT_TRUE(Row(FriendsDialog::List::REQUESTS, "ben")->acceptButton->gameObject().activeSelf());
    EXPECT_FALSE(Row(FriendsDialog::List::FRIENDS, "anna")->acceptButton->gameObject().activeSelf());
    EXPECT_EQ(Row(FriendsDialog::List::REQUESTS, "ben")->userId->text, "(ben)");
    // Index 1 is Ben. The lists show the change after InitFriends has read the account again.
    account.friends[1].online = true;
    friends.InitFriends();
    EXPECT_EQ(Row(FriendsDialog::List::REQUESTS, "ben")->userId->text,
              "(ben)  \u2022 " + widgets::Localized("friends_online"));

    // The fake moves a received invitation to FRIEND, so Ben leaves the requests, which then show
    // their empty text.
    Ui().Click(*Row(FriendsDialog::List::REQUESTS, "ben")->acceptButton);
    EXPECT_EQ(Rows(FriendsDialog::List::REQUESTS), std::vector<std::string>{widgets::Localized("friends_no_requests")});
    // The result is not used; the call fails the test if Ben is missing from the friends.
    Row(FriendsDialog::List::FRIENDS, "ben");
    Ui().Click(*Row(FriendsDialog::List::FRIENDS, "anna")->blockButton);
    // Anna comes first because blocking changes her state in place, ahead of Carl in the account's
    // list.
    EXPECT_EQ(Rows(FriendsDialog::List::BLOCKED), (std::vector<std::string>{"Anna (anna)", "Carl (carl)"}));
    Ui().Click(*Row(FriendsDialog::List::BLOCKED, "carl")->deleteButton);
    EXPECT_EQ(Rows(FriendsDialog::List::BLOCKED), std::vector<std::string>{"Anna (anna)"});

    // Adding: the accept button waits for a name; an unknown one says why and keeps the field open.
    Ui().Click(*friends.addButton);
    ASSERT_TRUE(friends.userNameContainer->activeSelf());
    EXPECT_FALSE(friends.acceptButton->interactable);
    TypeInto(*friends.userNameInput, "nobody");
    ASSERT_TRUE(friends.acceptButton->interactable);
    Ui().Click(*friends.acceptButton);
    EXPECT_NE(friends.errorText->text.find("user not found"), std::string::npos) << friends.errorText->text;
    EXPECT_TRUE(friends.userNameContainer->activeSelf());
    friends.userNameInput->SetText("");
    // The one name in knownPlayers, so the fake accepts it and adds a sent invitation.
    TypeInto(*friends.userNameInput, "dora");
    Ui().Click(*friends.acceptButton);
    EXPECT_FALSE(friends.userNameContainer->activeSelf());
    EXPECT_TRUE(friends.errorText->text.empty());
    Row(FriendsDialog::List::FRIENDS, "dora");

    // A row opens the friend's profile, read-only; closing it comes back to the friends.
    Ui().Click(*Row(FriendsDialog::List::FRIENDS, "p0")->rowButton);
    Grow();
    ProfilDialog& profile = *Screens().profileDialog;
    ASSERT_TRUE(profile.shell->IsOpen());
    EXPECT_FALSE(friends.shell->IsOpen());
    EXPECT_EQ(profile.userIdText->text, "p0");
    // The same dialog shows the player's own profile and a friend's, so what belongs to the own
    // account has to be hidden or locked here.
    EXPECT_FALSE(profile.logoutButton->gameObject().activeSelf());
    EXPECT_FALSE(profile.usernameInput->interactable);
    Ui().Escape();
    Ui().Seconds(1);
    EXPECT_FALSE(profile.shell->IsOpen());
    EXPECT_TRUE(friends.shell->IsOpen());
}

TEST_F(OnlineScreens, TheLeaderboardShowsThePlayersPlaceOrTheBest) {
    account.SignIn();
    for (int i = 1; i <= 10; ++i) {
        // The scores fall by ten from place to place: player1 has 2000 - 10 = 1990, player10 has
        // 1900.
        account.top["rookie"].push_back(
            {"o" + std::to_string(i), std::to_string(i), std::to_string(2000 - i * 10), "player" + std::to_string(i)});
    }
    // The middle entry carries the fake's own user id, which makes it the player's place. The
    // first has no username, to test the placeholder.
    account.around["master"] = {
        {"o9", "41", "123456", std::nullopt}, {"u-0001", "42", "1234", "mira"}, {"o8", "43", "1200", "zed"}};
    StartMenu();
    OpenOnline();
    ASSERT_TRUE(Menu().onlineRight->activeInHierarchy());
    Ui().Click(*Screens().page->pageButtons[2]);
    EXPECT_EQ(onlineManager->currentPage, OnlineManager::OnlinePage::LEADERBOARDS);
    // No record in rookie: the top list.
    const auto rookie = LeaderboardRows();
    ASSERT_EQ(rookie.size(), 10u);
    EXPECT_EQ(rookie[0], "1 player1 1990");
    Ui().Click(*Screens().page->rankTabs->tabs[1]);
    EXPECT_EQ(LeaderboardRows(), (std::vector<std::string>{"41 ??? 123\n456", "42 mira 1234", "43 zed 1200"}));
    // Three rows are visible, but the ten made for rookie still exist; the other seven are merely
    // hidden.
    EXPECT_EQ(Screens().page->initializedRecordItems.size(), 10u) << "rows are reused";
    Ui().Click(*Screens().page->rankTabs->tabs[2]);
    // Neither map has data for the third board, so the hidden rows must not leave the master
    // records on show.
    EXPECT_TRUE(LeaderboardRows().empty());
    EXPECT_TRUE(Screens().page->leaderboardEmptyText->gameObject().activeSelf());
}

TEST_F(OnlineScreens, ARandomSearchSendsTheDeckAndARatingAndCancels) {
    account.SignIn();
    // Keeps matchCreated from firing, so the cancel button can appear through the time limit
    // alone.
    account.acceptSearches = false;
    StartMenu();
    OpenOnline();
    SelectOnlineHandler& page = *Screens().page;
    ASSERT_TRUE(page.actionButton->gameObject().activeInHierarchy());
    Ui().Click(*page.actionButton);
    OnlineSearchDialog& search = *Screens().searchDialog;
    ASSERT_TRUE(search.shell->IsOpen());
    ASSERT_EQ(account.searches.size(), 1u);
    // Refers into account.searches, so it holds until another search is added.
    const IOnlineAccount::MatchSearch& sent = account.searches[0];
    EXPECT_EQ(sent.gameType, "random");
    EXPECT_EQ(sent.deck, playerManager->playerStats->GetCurrentDeckRarity());
    // No online record is stored, and the rating comes out as 1, the same as RandomRating gives
    // for empty stats.
    EXPECT_EQ(sent.mmr, 1);
    EXPECT_FALSE(sent.rank.has_value());
    EXPECT_FALSE(sent.customID.has_value());
    // The cancel shows once the server took the request, or after two seconds.
    EXPECT_FALSE(search.cancelButton->gameObject().activeSelf());
    // Just past the two seconds, so the button has to be there already.
    Ui().Seconds(2.1f);
    ASSERT_TRUE(search.cancelButton->gameObject().activeSelf());
    Ui().Click(*search.cancelButton);
    EXPECT_FALSE(search.shell->IsOpen());
    EXPECT_EQ(account.cancels, 1);
}

TEST_F(OnlineScreens, ALostConnectionClosesTheSearch) {
    account.SignIn();
    StartMenu();
    OpenOnline();
    Ui().Click(*Screens().page->actionButton);
    OnlineSearchDialog& search = *Screens().searchDialog;
    ASSERT_TRUE(search.shell->IsOpen());
    // The fake takes searches unless told otherwise, so matchCreated has fired and the button
    // needs no wait.
    EXPECT_TRUE(search.cancelButton->gameObject().activeSelf()) << "the request was taken";
    account.disconnect.Invoke();
    Ui().Frames(2);
    EXPECT_FALSE(search.shell->IsOpen());
    // Losing the connection also withdraws the search, once, without a press on cancel.
    EXPECT_EQ(account.cancels, 1);
    EXPECT_TRUE(account.disconnect.Empty()) << "the closed dialog no longer listens";
}

TEST_F(OnlineScreens, ACustomSearchSendsTheIdAsTypedAndARankedOneTheRank) {
    account.SignIn();
    // Place 3 with a score of 1510: the page shows the place, while the search sends the score.
    account.around["rookie"] = {{"u-0001", "3", "1510", "mira"}};
    StartMenu();
    // Set after StartMenu, when the player's stats are in place, and before the online page opens.
    playerManager->playerStats->SetCurrentDeckRarity(100);
    OpenOnline();
    SelectOnlineHandler& page = *Screens().page;
    Ui().Click(*page.normalTabs->tabs[1]);
    // Without an id there is nothing to search for, so the button is hidden until one is typed.
    EXPECT_FALSE(page.actionButton->gameObject().activeSelf());
    TypeInto(*page.customIdInput, "Room7");
    ASSERT_TRUE(page.actionButton->gameObject().activeSelf());
    Ui().Click(*page.actionButton);
    ASSERT_EQ(account.searches.size(), 1u);
    EXPECT_EQ(account.searches[0].gameType, "custom");
    EXPECT_EQ(account.searches[0].customID, "Room7");
    EXPECT_FALSE(account.searches[0].deck.has_value());
    Grow();
    Ui().Click(*Screens().searchDialog->cancelButton);
    EXPECT_FALSE(Screens().searchDialog->shell->IsOpen());
    // The cancelled id has to be gone, or it could reach the ranked search below, which expects
    // none.
    EXPECT_TRUE(onlineManager->currentCustomID.empty());

    Ui().Click(*page.pageButtons[1]);
    // The custom tab was number 1; changing the page starts at the first tab again.
    EXPECT_EQ(page.currentTabIndex, 0);
    ASSERT_TRUE(page.rankText->gameObject().activeSelf());
    EXPECT_NE(page.rankText->text.find("3"), std::string::npos);
    ASSERT_TRUE(page.actionButton->gameObject().activeSelf()) << "rarity 100 is a rookie deck";
    Ui().Click(*page.actionButton);
    ASSERT_EQ(account.searches.size(), 2u);
    EXPECT_EQ(account.searches[1].gameType, "rookie");
    // The score from the player's record, not the place shown on the page.
    EXPECT_EQ(account.searches[1].rank, 1510);
    EXPECT_FALSE(account.searches[1].customID.has_value());
    Grow();
    Ui().Click(*Screens().searchDialog->cancelButton);
    // A master deck is out of the rookie range.
    Ui().Click(*page.rankTabs->tabs[1]);
    EXPECT_FALSE(page.actionButton->gameObject().activeSelf());
    EXPECT_TRUE(page.deckNotInRangeText->gameObject().activeSelf());
}

TEST_F(OnlineScreens, SigningInFromTheSettingsBuildsTheMenuAgain) {
    StartMenu();
    OpenSettings();
    Menu().coinSounds = 99;  // a mark the menu built anew does not carry
    Ui().Click(*Menu().settingsDialog->loginButton);
    Grow();
    ASSERT_TRUE(Screens().loginDialog->shell->IsOpen());
    account.SucceedLogin();
    Ui().Frames(3);
    // The mark of 99 is gone, so Menu() now gives a newly built menu and not the old one with its
    // dialog closed.
    EXPECT_EQ(Menu().coinSounds, 0);
    EXPECT_FALSE(Screens().loginDialog->shell->IsOpen());
}

TEST_F(OnlineScreens, SigningOutForgetsTheProfileAndStartsAgain) {
    account.SignIn();
    StartMenu();
    OpenSettings();
    Ui().Click(*Menu().settingsDialog->loginButton);
    Grow();
    ProfilDialog& profile = *Screens().profileDialog;
    ASSERT_TRUE(profile.shell->IsOpen());
    // Writes the file on purpose, so that there is something for the sign-out to delete.
    playerManager->SavePlayerStatsLocal();
    // An empty persistentDataPath means the default folder, so the check has to look where the
    // manager saves.
    const std::filesystem::path folder =
        playerManager->persistentDataPath.empty() ? Paths::PersistentDataPath() : playerManager->persistentDataPath;
    const std::string saved = folder.string() + std::string(PlayerManager::PLAYER_STATS_SAVE_PATH);
    ASSERT_TRUE(std::filesystem::exists(saved));
    Ui().Click(*profile.logoutButton);
    EXPECT_EQ(account.logouts, 1);
    // Checked before any frame runs, so the file has to be deleted within the click itself.
    EXPECT_FALSE(std::filesystem::exists(saved)) << "gone before the start screen begins a new game";
    EXPECT_EQ(playerManager->playerStats, nullptr);
    Ui().Frames(2);
    EXPECT_EQ(engine->scenes.ActiveScene().name(), "SplashLoadingScene");
}

// Remembers the places a screen asked for instead of leaving the scene.
class RecordingNavigator : public UiNavigator {
public:
    // Keeps the places in the order they were asked for, repeats included, so a test can also see
    // a place opened twice.
    std::vector<Place> opened;
    bool CanOpen(Place) const override { return true; }
    void Open(Place place) override { opened.push_back(place); }
    std::shared_ptr<AsyncOperation> Prepare(Place) override { return nullptr; }
};

TEST_F(OnlineScreens, TheLoginWorksByKeys) {
    StartMenu();
    OpenOnline();
    GameObject* noAccountButton = &Screens().noAccountDialog->button->gameObject();
    // Stops at the button or after six presses, so a broken focus order fails the assertion below
    // instead of looping for good.
    for (int i = 0; i < 6 && Engine::Current()->events.focused() != noAccountButton; ++i)
        Ui().Key(InputEvent::Key::TAB);
    ASSERT_EQ(Engine::Current()->events.focused(), noAccountButton);
    Ui().Key(InputEvent::Key::SUBMIT);
    Grow();
    LoginDialog& login = *Screens().loginDialog;
    ASSERT_TRUE(login.shell->IsOpen());
    // Tab walks from the focused login button round to the fields.
    GameObject* mail = &login.mailInput->gameObject();
    for (int i = 0; i < 12 && !login.mailInput->isFocused(); ++i) Ui().Key(InputEvent::Key::TAB);
    ASSERT_TRUE(login.mailInput->isFocused()) << mail->name;
    Ui().Type("jo@web.de");
    Ui().Key(InputEvent::Key::TAB);
    ASSERT_TRUE(login.passwordInput->isFocused());
    Ui().Type("password");
    // Walks on with Tab and submits when the login button has the focus. The recorded sign-in ends
    // the loop, so the form is sent once.
    for (int i = 0; i < 12 && account.logins.empty(); ++i) {
        Ui().Key(InputEvent::Key::TAB);
        if (Engine::Current()->events.focused() == &login.loginButton->gameObject()) Ui().Key(InputEvent::Key::SUBMIT);
    }
    ASSERT_EQ(account.logins.size(), 1u);
    EXPECT_EQ(account.logins[0].email, "jo@web.de");
    EXPECT_EQ(account.logins[0].password, "password");
}

TEST_F(OnlineScreens, TheSettingsAccountButtonsLeadToTheLoginWhenSignedOut) {
    StartMenu();
    OpenSettings();
    MainSettingsDialogHandler& settings = *Menu().settingsDialog;
    EXPECT_EQ(settings.loginButtonText->text, widgets::Localized("settings_login"));
    ASSERT_TRUE(settings.friendsButton->interactable);
    EXPECT_FALSE(Ui().Find("Canvas/Dialogs/SettingsDialog/Dialog/Content/MainPage/LeftContainer/FriendsButtonNote")
                     ->activeSelf());
    // The friends button stays usable when signed out, but it has to lead to the login and leave
    // the friends dialog closed.
    Ui().Click(*settings.friendsButton);
    Grow();
    EXPECT_TRUE(Screens().loginDialog->shell->IsOpen());
    EXPECT_FALSE(Screens().friendsDialog->shell->IsOpen());
    // Once signed in the button reads profile; a lost connection that signs the player out relabels it.
    Ui().Escape();
    Grow();
    // SignIn fires no event, so the settings are closed and opened again to pick up the new state.
    account.SignIn();
    Ui().Escape();
    Grow();
    OpenSettings();
    EXPECT_EQ(settings.loginButtonText->text, widgets::Localized("settings_profile"));
    // The session flag stays set, so the label has to follow the login state and not the session.
    account.loggedIn = false;
    account.disconnect.Invoke();
    // No frame runs after the event, so the open dialog relabels its button inside the callback.
    EXPECT_EQ(settings.loginButtonText->text, widgets::Localized("settings_login"));
}

TEST_F(OnlineScreens, AJoinedMatchOpensTheMatchAsAnOnlineOne) {
    RecordingNavigator navigator;
    // The navigator lives on this test's stack, so it must be taken out again before the test
    // ends.
    UiNavigator::SetCurrent(&navigator);
    account.SignIn();
    StartMenu();
    OpenOnline();
    Ui().Click(*Screens().page->actionButton);
    account.matchJoin.Invoke();
    Ui().Frames(2);
    // Taken out before the first assertion, because a failing ASSERT returns at once and would
    // leave the pointer to a destroyed object.
    UiNavigator::SetCurrent(nullptr);
    ASSERT_EQ(navigator.opened, std::vector<UiNavigator::Place>{UiNavigator::Place::MATCH});
    EXPECT_TRUE(stageCardManager->online);
    // The match starts with no cards known for the opponent.
    EXPECT_TRUE(stageCardManager->onlineEnemyCards.empty());
}

TEST_F(OnlineScreens, ASearchThatCannotGoOnSaysWhy) {
    account.SignIn();
    account.acceptSearches = false;
    StartMenu();
    OpenOnline();
    Ui().Click(*Screens().page->actionButton);
    OnlineSearchDialog& search = *Screens().searchDialog;
    // The fake never took the search, so the failure itself has to bring up the cancel button,
    // without the two-second wait.
    account.searchFailed.Invoke("no realtime connection");
    EXPECT_NE(search.failureText->text.find("no realtime connection"), std::string::npos) << search.failureText->text;
    EXPECT_TRUE(search.cancelButton->gameObject().activeSelf());
    EXPECT_FALSE(search.spinner->activeSelf());
}

// A sign-in service that answers when the test says so.
class ManualSignIn : public GameServicesManager::SignInService {
public:
    // Holds the callback of the latest Authenticate call; the test calls it with true or false to
    // end that attempt.
    std::function<void(bool)> pending;
    std::string credential = "g-player-7";
    // Ready at once, so a test has just the sign-in itself to wait for.
    void Init(std::function<void(bool)> done) override { done(true); }
    void Authenticate(std::function<void(bool)> done) override { pending = std::move(done); }
    std::string Credential() const override { return credential; }
};

// Brings the awaited result out to the test through references, so services, answer and answered
// must outlive the coroutine. The separate flag is needed because an empty answer is a valid
// result and could not be told from "still waiting".
Task<> AskGoogle(GameServicesManager& services, std::optional<std::string>& answer, bool& answered) {
    answer = co_await services.GetProviderUserId();
    answered = true;
}

TEST_F(OnlineScreens, ASecondPlatformSignInWaitsForItsOwnAnswer) {
    StartMenu();
    ManualSignIn google;
    // A plain pointer to a local object, so it is cleared at the end of the test.
    gameServicesManager->google = &google;
    std::optional<std::string> answer;
    bool answered = false;
    engine->Run(AskGoogle(*gameServicesManager, answer, answered));
    Ui().Frames(3);
    EXPECT_FALSE(answered) << "waits for the service";
    // The first attempt ends in refusal, which leaves its result behind in the manager for the
    // second one to trip over.
    google.pending(false);
    Ui().Frames(2);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(gameServicesManager->lastError, "not authenticated");
    answered = false;
    engine->Run(AskGoogle(*gameServicesManager, answer, answered));
    Ui().Frames(3);
    // The finished first attempt must not answer the second, so the task has to wait again.
    EXPECT_FALSE(answered);
    // By now pending holds the second attempt's callback, since Authenticate has replaced the
    // first.
    google.pending(true);
    Ui().Frames(2);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer, "g-player-7");
    EXPECT_TRUE(gameServicesManager->isAuthenticated);
    gameServicesManager->google = nullptr;
}

TEST(OnlineRecordsValues, LongNumbersTakeTwoLines) {
    EXPECT_EQ(OnlineRecords::GetValue(std::string("123456")), "123\n456");
    EXPECT_EQ(OnlineRecords::GetValue(std::string("1234")), "1234");
    // A missing value reads as zero, not as an empty text.
    EXPECT_EQ(OnlineRecords::GetValue(std::nullopt), "0");
    EXPECT_EQ(OnlineSearchDialog::RandomRating(PlayerOnlineStats{}), 1);
    EXPECT_EQ(OnlineSearchDialog::RandomRating(PlayerOnlineStats{3, 1, 2}), 6);
    // The rating stays at 1 here, the same as for empty stats.
    EXPECT_EQ(OnlineSearchDialog::RandomRating(PlayerOnlineStats{0, 0, 4}), 1);
}

}  // namespace
}  // namespace arvolt
