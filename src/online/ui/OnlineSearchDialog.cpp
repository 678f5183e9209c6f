/*
 * Runs one search for an opponent from Show to a match, a failure or a close. Show resets the
 * dialog, subscribes to the client's events and lets InitSearch choose the kind of search; ranked
 * and random searches first read a record, and all kinds end in StartSearch, which sends the
 * request. The disabled flag is shared by these steps, so an answer that comes after closing
 * starts nothing. A joined match sets loadFightScene, which Update turns into the change to the
 * match.
 */
#include "online/ui/OnlineSearchDialog.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/OnlineManager.h"
#include "online/ui/OnlineAccess.h"
#include "online/ui/OnlineRecords.h"
#include "player/PlayerManager.h"
#include "story/StageCardManager.h"
#include "ui/DialogShell.h"
#include "ui/LoadingAnimation.h"
#include "ui/Theme.h"
#include "ui/UiNavigator.h"
#include "ui/Widgets.h"

namespace arvolt {

OnlineSearchDialog& OnlineSearchDialog::Build(GameObject& layer) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(layer, "OnlineSearchDialog", theme.smallDialog, theme,
                                            {.titleKey = "online_action_button_search", .closeButton = true});
    auto& d = shell.gameObject().AddComponent<OnlineSearchDialog>();
    d.shell = &shell;
    d.cancelButtonTop = shell.closeButton;
    // Leaving is the cancel, which only shows once the request is out.
    shell.onBack = [&d] {
        if (d.cancelButton->gameObject().activeSelf()) d.Close();
    };
    const auto rows =
        layout::Rows(layout::Full(), {layout::Fill, theme.iconSize * 2, layout::Fill, theme.buttonHeight}, theme.gap);
    TextStyle body = theme.body;
    body.alignment = Text::Alignment::CENTER;
    d.descriptionText = &widgets::Label(*shell.content, "Description", rows[0], body, "online_search");
    d.spinner = &widgets::Picture(*shell.content, "Spinner", rows[1].Centred({theme.iconSize * 2, theme.iconSize * 2}),
                                  "icon_settings")
                     .gameObject();
    d.spinner->AddComponent<LoadingAnimation>();
    TextStyle failure = body;
    failure.color = theme.colors.worse;
    d.failureText = &widgets::Caption(*shell.content, "Failure", rows[2], failure);
    d.cancelButton =
        &widgets::TextButton(*shell.content, "CancelButton", rows[3].Centred({theme.buttonWidth, theme.buttonHeight}),
                             theme.dangerButton, "online_search_cancel");
    d.cancelButton->onClick.AddListener([&d] { d.Close(); });
    // Whatever the shell attached to its close button is dropped, so that the button runs this
    // Close, which also withdraws the request.
    shell.closeButton->onClick.RemoveAllListeners();
    shell.closeButton->onClick.AddListener([&d] { d.Close(); });
    shell.defaultButton = d.cancelButton;
    return d;
}

// The flag must be cleared before InitSearch, since StartSearch sends nothing while disabled is
// set. The listeners are in place before the request goes out, so that a quick answer is not
// missed.
void OnlineSearchDialog::Show() {
    disabled = false;
    loadFightScene = false;
    cancelButton->gameObject().SetActive(false);
    cancelButtonTop->gameObject().SetActive(false);
    failureText->text.clear();
    spinner->SetActive(true);
    shell->Open();
    // Showing the dialog again without this would leave the earlier listeners attached and handle
    // each event twice.
    Unsubscribe();
    if (IOnlineAccount* account = OnlineAccess::account) {
        joinListener = account->OnMatchJoin().AddListener(WhileAlive(this, [this] { LoadFightManagerOnline(); }));
        createdListener = account->OnMatchCreated().AddListener(WhileAlive(this, [this] { OnMatchCreated(); }));
        disconnectListener = account->OnDisconnect().AddListener(WhileAlive(this, [this] { Close(); }));
        failedListener = account->OnSearchFailed().AddListener(
            WhileAlive(this, [this](const std::string& reason) { ShowFailure(reason); }));
    }
    InitSearch();
    // Ends the timer of an earlier Show, which would otherwise bring up the cancel buttons too
    // soon in this one.
    StopAllTasks();
    Run(ShowCancelLater());
}

// Gives the player a way out when the server has not confirmed the request within the delay. The
// buttons stay as they are if the dialog was closed meanwhile or a match already exists.
Task<> OnlineSearchDialog::ShowCancelLater() {
    co_await WaitForSeconds(CANCEL_DELAY);
    IOnlineAccount* account = OnlineAccess::account;
    if (!disabled && !(account && account->HasCurrentMatch())) OnMatchCreated();
}

void OnlineSearchDialog::InitSearch() {
    OnlineManager* online = OnlineManager::instance;
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) {
        ShowFailure(widgets::Localized("login_no_client"));
        return;
    }
    // No online module and no chosen game type both lead to a random search.
    const std::optional<std::string> gameType = online ? online->currentGameType : std::nullopt;
    if (!gameType) {
        InitRandomGame();
    } else if (*gameType == IOnlineAccount::GAME_TYPE_CUSTOM) {
        // The module is non-null here, because gameType has a value only when it was read from it.
        StartSearch(-1, -1, std::nullopt, online->currentCustomID);
    } else {
        // For a ranked search the game type is also the name of the leaderboard to read.
        OnlineRecords::GetOwnLeaderboardRecord(
            *account, *gameType, WhileAlive(this, [this](std::optional<IOnlineAccount::LeaderboardRecord> record) {
                int rank = 0;
                if (record && record->score) {
                    // std::stod throws on text that is no number or out of range; the search then
                    // goes on with 0. The fraction is cut off, so "1520.7" gives 1520.
                    try {
                        rank = static_cast<int>(std::stod(*record->score));
                    } catch (const std::exception&) {
                        rank = 0;
                    }
                }
                StartSearch(-1, rank, std::nullopt, std::nullopt);
            }));
    }
}

// Uses the account without a check and relies on InitSearch having made it. Without player stats
// the rarity stays 0, which is still sent, as only -1 leaves it out.
void OnlineSearchDialog::InitRandomGame() {
    int rarity = 0;
    if (PlayerManager::instance && PlayerManager::instance->playerStats) {
        rarity = PlayerManager::instance->playerStats->GetCurrentDeckRarity();
    }
    OnlineAccess::account->GetPlayerOnline(
        std::string(IOnlineAccount::USER_ONLINE_RANDOM), "",
        WhileAlive(this, [this, rarity](std::optional<PlayerOnlineStats> record, const std::string&) {
            // A player without a record yet still searches, with an empty one.
            StartSearch(rarity, -1, record.value_or(PlayerOnlineStats{}), std::nullopt);
        }));
}

// Draws count half in the share, and the share only decides between the two results. With 3 wins,
// 2 draws and 5 defeats, games is 10 and the share 0.4, so the result is 10; with 4 defeats alone,
// or no games at all, the share is 0 and the result 1.
int OnlineSearchDialog::RandomRating(const std::optional<PlayerOnlineStats>& record) {
    const PlayerOnlineStats r = record.value_or(PlayerOnlineStats{});
    const float games = r.wins + r.draws + r.defeats;
    const float share = games > 0 ? (r.wins + 0.5f * r.draws) / games : 0;
    return share == 0 ? 1 : static_cast<int>(games);
}

// A value of -1 for deckRarity or rank, or an empty optional, leaves that field of the request
// unset, so each kind of search sends just what it has.
void OnlineSearchDialog::StartSearch(int deckRarity, int rank, std::optional<PlayerOnlineStats> playerOnlineRandom,
                                     std::optional<std::string> customID) {
    IOnlineAccount* account = OnlineAccess::account;
    // Checked here and not only at the start, since the dialog may have closed or a match begun
    // while a record was being read.
    if (!account || account->HasCurrentMatch() || disabled) return;
    IOnlineAccount::MatchSearch search;
    const OnlineManager* online = OnlineManager::instance;
    search.gameType =
        online && online->currentGameType ? *online->currentGameType : std::string(IOnlineAccount::GAME_TYPE_RANDOM);
    if (deckRarity != -1) search.deck = deckRarity;
    if (rank != -1) search.rank = rank;
    if (playerOnlineRandom) search.mmr = RandomRating(playerOnlineRandom);
    if (customID) search.customID = std::move(customID);
    account->SearchForMatchRPC(std::move(search));
}

// Also called by the timer and by ShowFailure, so it must do no more than reveal the two cancel
// buttons.
void OnlineSearchDialog::OnMatchCreated() {
    cancelButton->gameObject().SetActive(true);
    cancelButtonTop->gameObject().SetActive(true);
}

void OnlineSearchDialog::LoadFightManagerOnline() {
    if (StageCardManager* stages = StageCardManager::instance) {
        stages->online = true;
        // Cards of an earlier opponent must not be carried into the new match.
        stages->onlineEnemyCards.clear();
    }
    loadFightScene = true;
}

void OnlineSearchDialog::Update() {
    if (!loadFightScene) return;
    // Cleared before navigating, so one join opens the match once.
    loadFightScene = false;
    UiNavigator::Current().Open(UiNavigator::Place::MATCH);
}

void OnlineSearchDialog::ShowFailure(const std::string& reason) {
    failureText->text = widgets::Localized("online_search_failed", {{"reason", reason}});
    spinner->SetActive(false);
    OnMatchCreated();  // the way out
}

void OnlineSearchDialog::Close() {
    // The dialog goes at once; withdrawing the request may take a server round trip, or none when the connection is
    // gone, and the player should not wait for it.
    disabled = true;
    // Comes before the withdrawal, so that events the client raises because of it no longer reach
    // this dialog.
    Unsubscribe();
    shell->Close();
    if (OnlineManager::instance) OnlineManager::instance->currentCustomID.clear();
    if (IOnlineAccount* account = OnlineAccess::account) {
        account->CancleMatchmacking([](bool ok, const std::string& error) {
            if (!ok) Debug::LogWarning("CancleMatchmacking: " + error);
        });
    }
}

// Covers the dialog being switched off without Close, as when the scene changes. The request is
// not withdrawn here, because a joined match may be the reason.
void OnlineSearchDialog::OnDisable() {
    disabled = true;
    Unsubscribe();
}

// May be called repeatedly: -1 marks a listener that is not attached, and all four go back to it
// even when there is no client.
void OnlineSearchDialog::Unsubscribe() {
    if (IOnlineAccount* account = OnlineAccess::account) {
        if (joinListener >= 0) account->OnMatchJoin().RemoveListener(joinListener);
        if (createdListener >= 0) account->OnMatchCreated().RemoveListener(createdListener);
        if (disconnectListener >= 0) account->OnDisconnect().RemoveListener(disconnectListener);
        if (failedListener >= 0) account->OnSearchFailed().RemoveListener(failedListener);
    }
    joinListener = createdListener = disconnectListener = failedListener = -1;
}

}  // namespace arvolt
