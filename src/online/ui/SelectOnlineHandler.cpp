/*
 * Builds the online pages of the menu and redraws them from two pieces of state: the page held by
 * OnlineManager and the handler's own currentTabIndex. A page button only asks the manager for a
 * page; its onPageChange event leads through OnPageChange to ChangeCurrentPage, where tab clicks
 * and OnEnable end as well. That method hands over to one of three Init methods, which switch
 * widgets on and off and ask the account for data. Answers arrive in callbacks carrying a request
 * number and are dropped once requests has moved on. Build must have filled the widget pointers
 * before a page is drawn, since they are used unchecked.
 */
#include "online/ui/SelectOnlineHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ui/LeaderboardRecordItem.h"
#include "online/ui/OnlineAccess.h"
#include "online/ui/OnlineRecords.h"
#include "online/ui/OnlineSearchDialog.h"
#include "online/ui/OnlineWidgets.h"
#include "player/PlayerManager.h"
#include "ui/ScrollList.h"
#include "ui/TabBar.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float PAGE_PICTURE_SIZE = 200;
constexpr Vec2 PAGE_BUTTON_SIZE{270, 90};
constexpr int CUSTOM_ID_LIMIT = 32;
constexpr const char* PAGE_SPRITES[] = {"online_tab_normal", "online_tab_ranked", "online_tab_leaderboards"};
// Indexed both by button number in Build and by the numeric value of OnlinePage in
// ChangeCurrentPage, so the order here has to match the enumerators as well as the mapping in
// Click.
constexpr const char* PAGE_KEYS[] = {"online_page_normal", "online_page_ranked", "online_page_leaderboards"};
constexpr const char* NORMAL_TAB_KEYS[] = {"online_normal_random", "online_normal_custom"};
// The order must follow RANKS in the header, because the same tab index picks the label here and
// the rarity range and leaderboard name there.
constexpr const char* RANK_TAB_KEYS[] = {"online_ranked_rookie", "online_ranked_master", "online_ranked_god"};

// Falls back to 0 when there is no player or profile. That lies below the lowest minimum in RANKS,
// 90, so every ranked tab then reports the deck as out of range.
int CurrentDeckRarity() {
    const PlayerManager* player = PlayerManager::instance;
    return player && player->playerStats ? player->playerStats->GetCurrentDeckRarity() : 0;
}

}  // namespace

SelectOnlineHandler& SelectOnlineHandler::Build(GameObject& left, GameObject& right, OnlineSearchDialog& search) {
    const Theme& theme = Theme::Standard();
    // The component sits on the right page although it also drives widgets on the left one, so it
    // is the right object whose enabling and disabling reaches OnEnable and OnDisable.
    auto& h = right.AddComponent<SelectOnlineHandler>();
    h.onlineSearchContainer = &search;

    // The left page: the page's picture and name, and the three page buttons, each its own picture with its name.
    const auto leftRows = layout::Rows(layout::Full(), {PAGE_PICTURE_SIZE, theme.titleHeight, layout::Fill}, theme.gap);
    h.selectedImage = &widgets::Picture(left, "SelectedImage",
                                        leftRows[0].Centred({PAGE_PICTURE_SIZE, PAGE_PICTURE_SIZE}), "menu_online");
    h.pageTitle = &widgets::Label(left, "PageTitle", leftRows[1], theme.title, PAGE_KEYS[0]);
    const auto buttons = layout::Rows(leftRows[2], 3, theme.smallGap);
    for (int i = 0; i < 3; ++i) {
        const auto parts =
            layout::Columns(buttons[static_cast<size_t>(i)], {PAGE_BUTTON_SIZE.x, layout::Fill}, theme.gap);
        const ButtonStyle face{.picture = {PAGE_SPRITES[i], 0}};
        Button& b = widgets::PlainButton(left, std::string("PageButton") + std::to_string(i),
                                         parts[0].At({0, 0.5f}, PAGE_BUTTON_SIZE), face);
        // Captures only the index by value: Click is static and goes through
        // OnlineManager::instance, so this listener holds no reference to the handler.
        b.onClick.AddListener([i] { Click(i); });
        h.pageButtons[static_cast<size_t>(i)] = &b;
        TextStyle name = theme.heading;
        name.wrap = false;
        h.pageLabels[static_cast<size_t>(i)] =
            &widgets::Label(left, std::string("PageLabel") + std::to_string(i), parts[1], name, PAGE_KEYS[i]);
    }

    // The right page: tabs over the match choice or the leaderboard list.
    const auto rows = layout::Rows(layout::Full(), {theme.tabHeight, layout::Fill}, theme.gap);
    h.normalTabs = &TabBar::Build(right, "NormalTabs", rows[0], theme.tab, NORMAL_TAB_KEYS, theme.smallGap);
    h.rankTabs = &TabBar::Build(right, "RankTabs", rows[0], theme.tab, RANK_TAB_KEYS, theme.smallGap);
    // Both bars lie in the same row and share currentTabIndex, which works because the Init
    // methods leave at most one of them active. Reading the index through a callback lets a bar
    // follow changes made elsewhere, such as the reset in OnPageChange.
    for (TabBar* bar : {h.normalTabs, h.rankTabs}) {
        bar->current = [&h] { return h.currentTabIndex; };
        bar->onSelect.AddListener([&h](int index) { h.OnTabClick(index); });
    }

    h.selectFightContainer = &layout::Child(right, "SelectFight", rows[1]);
    GameObject& fight = *h.selectFightContainer;
    const auto fightRows = layout::Rows(
        layout::Full(), {layout::Fill, theme.lineHeight * 1.8f, theme.lineHeight, theme.buttonHeight}, theme.gap);
    TextStyle description = theme.body;
    description.size = theme.body.size * 1.1f;
    h.descriptionText = &widgets::Label(fight, "Description", fightRows[0], description, "");
    // The id field, the win rate and the rank text all occupy fightRows[1]. Whoever switches one
    // of them on must see that the other two are off, or they are drawn over each other.
    h.customIdInput = &online_widgets::TextField(
        fight, "CustomIdInput", fightRows[1].Centred({theme.wideButtonWidth * 1.2f, theme.lineHeight * 1.3f}),
        "online_normal_custom_id", InputField::ContentType::ALPHANUMERIC, CUSTOM_ID_LIMIT);
    // Keeps the search button in step with the field while the player types; InitNormalPage sets
    // the same condition once when the custom tab opens.
    h.customIdInput->onValueChanged.AddListener([&h](const std::string& text) { h.ToogleActionButtonByString(text); });
    h.statsContainer = &layout::Child(fight, "Stats", fightRows[1]);
    const auto statsRows = layout::Rows(layout::Full(), 2, 0);
    TextStyle statsHead = theme.label;
    statsHead.alignment = Text::Alignment::CENTER;
    statsHead.color = theme.colors.gold;
    statsHead.bold = true;
    widgets::Label(*h.statsContainer, "StatsDescription", statsRows[0], statsHead, "profile_win_rate_random");
    TextStyle value = theme.label;
    value.alignment = Text::Alignment::CENTER;
    value.wrap = false;
    h.statsText = &widgets::Caption(*h.statsContainer, "StatsText", statsRows[1], value);
    TextStyle warning = theme.label;
    warning.color = theme.colors.worse;
    warning.alignment = Text::Alignment::CENTER;
    h.deckNotInRangeText =
        &widgets::Label(fight, "DeckNotInRange", fightRows[2], warning, "online_ranked_deck_not_in_range");
    TextStyle rank = theme.heading;
    rank.alignment = Text::Alignment::CENTER;
    rank.bold = true;
    h.rankText = &widgets::Caption(fight, "RankText", fightRows[1], rank);
    h.actionButton =
        &widgets::TextButton(fight, "ActionButton", fightRows[3].Centred({theme.buttonWidth, theme.buttonHeight}),
                             theme.primaryButton, "online_action_button_search");
    h.actionButton->onClick.AddListener([&h] { h.OnActionClick(); });

    // Takes the same area as SelectFight, so the Init methods switch the two containers in
    // opposite directions.
    h.leaderboardContainer = &layout::Child(right, "Leaderboard", rows[1]);
    const auto boardRows = layout::Rows(layout::Full(), {theme.lineHeight * 0.7f, layout::Fill}, theme.smallGap);
    const auto head = layout::Columns(boardRows[0].Inset(layout::Insets::Symmetric(theme.margin, 0)),
                                      {120, layout::Fill, 160}, theme.smallGap);
    TextStyle headStyle = theme.label;
    headStyle.size = theme.label.size * 0.7f;
    headStyle.minSize = theme.label.minSize * 0.7f;
    headStyle.color = theme.colors.gold;
    headStyle.bold = true;
    TextStyle headCentre = headStyle;
    headCentre.alignment = Text::Alignment::CENTER;
    widgets::Label(*h.leaderboardContainer, "HeadRank", head[0], headCentre, "online_leaderboard_rank");
    widgets::Label(*h.leaderboardContainer, "HeadPlayer", head[1], headStyle, "online_leaderboard_player");
    widgets::Label(*h.leaderboardContainer, "HeadScore", head[2], headCentre, "online_leaderboard_score");
    h.scrollContainer = &ScrollList::Build(*h.leaderboardContainer, "List", boardRows[1], theme.smallGap * 0.5f);
    TextStyle empty = theme.body;
    empty.alignment = Text::Alignment::CENTER;
    h.leaderboardEmptyText =
        &widgets::Label(*h.leaderboardContainer, "Empty", boardRows[1], empty, "online_leaderboard_empty");
    // Starts hidden to match the normal page, which CurrentPage also reports while there is no
    // manager.
    h.leaderboardContainer->SetActive(false);
    return h;
}

void SelectOnlineHandler::Click(int index) {
    if (!OnlineManager::instance) return;
    using Page = OnlineManager::OnlinePage;
    // Nothing is redrawn here. The view follows when the manager's onPageChange event reaches
    // OnPageChange, so a page change made from elsewhere updates it in the same way.
    OnlineManager::instance->ChangePage(index == 0 ? Page::NORMAL : index == 1 ? Page::RANKED : Page::LEADERBOARDS);
}

OnlineManager::OnlinePage SelectOnlineHandler::CurrentPage() const {
    return OnlineManager::instance ? OnlineManager::instance->currentPage : OnlineManager::OnlinePage::NORMAL;
}

// Events are missed while the component is disabled, so after subscribing it redraws from the
// manager's present page. The tab index is not reset here, which brings the player back to the tab
// last chosen.
void SelectOnlineHandler::OnEnable() {
    if (OnlineManager::instance) {
        pageListener = OnlineManager::instance->onPageChange.AddListener(
            [this](OnlineManager::OnlinePage page) { OnPageChange(page); });
    }
    ChangeCurrentPage(CurrentPage());
}

void SelectOnlineHandler::OnDisable() {
    // A pageListener of -1 means there is no subscription, as when OnEnable found no manager.
    // Resetting it afterwards keeps a second call from removing a listener twice.
    if (pageListener >= 0 && OnlineManager::instance)
        OnlineManager::instance->onPageChange.RemoveListener(pageListener);
    pageListener = -1;
}

void SelectOnlineHandler::OnPageChange(OnlineManager::OnlinePage page) {
    // Tab numbers mean different things on different pages, so a new page starts at its first tab.
    // The reset has to come before the redraw, which already reads the index for the picture and
    // the content.
    currentTabIndex = 0;
    ChangeCurrentPage(page);
}

void SelectOnlineHandler::OnTabClick(int index) {
    currentTabIndex = index;
    ChangeCurrentPage(CurrentPage());
}

void SelectOnlineHandler::ChangeCurrentPage(OnlineManager::OnlinePage page) {
    // Hidden for every page first; only the custom branch of InitNormalPage turns it on again. The
    // ranked and leaderboard methods rely on this and do not touch the field themselves.
    customIdInput->gameObject().SetActive(false);
    const int index = static_cast<int>(page);
    // The normal page shows the online picture, the rank pages the selected rank's medal.
    selectedImage->sprite =
        page == OnlineManager::OnlinePage::NORMAL
            ? std::string("menu_online")
            : std::string("rank_") + RANKS[static_cast<size_t>(std::clamp(currentTabIndex, 0, 2))].leaderboard;
    widgets::SetKey(*pageTitle, PAGE_KEYS[index]);
    const Theme& theme = Theme::Standard();
    for (size_t i = 0; i < 3; ++i) {
        const bool current = static_cast<int>(i) == index;
        pageLabels[i]->color = current ? theme.colors.player : theme.colors.ink;
        pageLabels[i]->bold = current;
    }
    switch (page) {
        case OnlineManager::OnlinePage::NORMAL:
            InitNormalPage();
            break;
        case OnlineManager::OnlinePage::RANKED:
            InitRankedPage();
            break;
        case OnlineManager::OnlinePage::LEADERBOARDS:
            InitLeaderboard();
            break;
    }
}

void SelectOnlineHandler::InitNormalPage() {
    // Raising the counter on the custom tab too, where nothing is asked, makes a late win rate
    // harmless. If the random tab asked as request 4 and the player moves to custom, the counter
    // is 5, and answer 4 can no longer show the stats over the id field.
    ++requests;
    selectFightContainer->SetActive(true);
    leaderboardContainer->SetActive(false);
    rankText->gameObject().SetActive(false);
    normalTabs->gameObject().SetActive(true);
    rankTabs->gameObject().SetActive(false);
    // There are only two tabs here, so an index of 2 left over from a page with three falls back
    // to the random tab.
    if (currentTabIndex > 1) currentTabIndex = 0;
    normalTabs->Show(currentTabIndex);
    deckNotInRangeText->gameObject().SetActive(false);
    if (currentTabIndex == 1) {
        // The field keeps its text between visits, so the button depends on what is already in it
        // and not only on later typing.
        actionButton->gameObject().SetActive(!customIdInput->text().empty());
        customIdInput->gameObject().SetActive(true);
        widgets::SetKey(*descriptionText, "online_normal_custom_description");
        statsContainer->SetActive(false);
        return;
    }
    widgets::SetKey(*descriptionText, "online_normal_random_description");
    actionButton->gameObject().SetActive(true);
    // Stays hidden until the answer arrives, so an earlier win rate is not shown as the current
    // one. Without an account it remains hidden while the search button is still offered.
    statsContainer->SetActive(false);
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) return;
    const int request = requests;
    account->GetPlayerOnline(
        std::string(IOnlineAccount::USER_ONLINE_RANDOM), "",
        WhileAlive(this, [this, request](std::optional<PlayerOnlineStats> stats, const std::string&) {
            if (request != requests) return;
            // The optional is passed on as it came: when no stats were delivered, WinRateText
            // decides the wording and the container is shown all the same.
            statsText->text = OnlineRecords::WinRateText(stats);
            statsContainer->SetActive(true);
        }));
}

void SelectOnlineHandler::InitRankedPage() {
    ++requests;
    selectFightContainer->SetActive(true);
    leaderboardContainer->SetActive(false);
    statsContainer->SetActive(false);
    normalTabs->gameObject().SetActive(false);
    rankTabs->gameObject().SetActive(true);
    rankTabs->Show(currentTabIndex);
    const RankRange& range = RANKS[static_cast<size_t>(std::clamp(currentTabIndex, 0, 2))];
    widgets::SetKey(*descriptionText, "online_ranked_description",
                    {{"min", std::to_string(range.min)}, {"max", std::to_string(range.max)}});
    const int rarity = CurrentDeckRarity();
    // Both ends belong to the range, and the three ranges join without gaps. A rarity of 115 fails
    // rookie (90 to 110), passes master (111 to 130) and fails god (131 to 150); 89 or 151 fits
    // none. The value is read when the tab is drawn, so a deck changed afterwards needs a redraw
    // to count.
    const bool inRange = rarity >= range.min && rarity <= range.max;
    deckNotInRangeText->gameObject().SetActive(!inRange);
    actionButton->gameObject().SetActive(inRange);
    // Hidden until the record comes, because the text may still hold the rank from another tab.
    rankText->gameObject().SetActive(false);
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) return;
    const int request = requests;
    OnlineRecords::GetOwnLeaderboardRecord(
        *account, range.leaderboard,
        WhileAlive(this, [this, request](std::optional<IOnlineAccount::LeaderboardRecord> record) {
            if (request != requests) return;
            // A record can exist without a rank, so both are checked before the value is read. The
            // "XXX" only fills the placeholder of a text that the next statement hides.
            const bool hasRank = record && record->rank;
            widgets::SetKey(*rankText, "online_rank_value", {{"rank", hasRank ? *record->rank : "XXX"}});
            rankText->gameObject().SetActive(hasRank);
        }));
}

void SelectOnlineHandler::InitLeaderboard() {
    const int request = ++requests;
    selectFightContainer->SetActive(false);
    leaderboardContainer->SetActive(true);
    normalTabs->gameObject().SetActive(false);
    rankTabs->gameObject().SetActive(true);
    rankTabs->Show(currentTabIndex);
    // Only the empty notice is cleared at once. The rows of the previous board stay in place until
    // ShowRecords runs with the new answer.
    leaderboardEmptyText->gameObject().SetActive(false);
    IOnlineAccount* account = OnlineAccess::account;
    if (!account) {
        ShowRecords({});
        return;
    }
    const std::string name = GetLeaderBoardName();
    // The second argument chooses the kind of list: true asks for the records around the player,
    // false, further down, for the best ones. The name is copied into the callback so that the
    // second query goes to the same board as the first.
    account->GetLeaderboard(
        name, true, LEADERBOARD_LIMIT,
        WhileAlive(this, [this, request, name](std::vector<IOnlineAccount::LeaderboardRecord> around,
                                               const std::string&) {
            if (request != requests) return;
            // The error text is not looked at, so an empty list alone decides on the second query,
            // whatever the reason for it.
            if (!around.empty()) {
                ShowRecords(around);
                return;
            }
            // A player without a record sees the best instead.
            IOnlineAccount* account = OnlineAccess::account;
            if (!account) return;
            account->GetLeaderboard(name, false, LEADERBOARD_LIMIT,
                                    WhileAlive(this, [this, request](std::vector<IOnlineAccount::LeaderboardRecord> top,
                                                                     const std::string&) {
                                        // The number is compared again because the player may have
                                        // changed tab or page between the first answer and this
                                        // one.
                                        if (request == requests) ShowRecords(top);
                                    }));
        }));
}

// Reuses row widgets between calls and only builds more when a longer list comes. Rows stay in
// list order, so item i shows record i. After 25 records a list of 10 refills items 0 to 9 and
// hands an empty record to items 10 to 24.
void SelectOnlineHandler::ShowRecords(const std::vector<IOnlineAccount::LeaderboardRecord>& records) {
    const std::string own = OnlineAccess::account ? OnlineAccess::account->GetUserId() : "";
    for (size_t i = 0; i < records.size(); ++i) {
        if (initializedRecordItems.size() < i + 1) {
            initializedRecordItems.push_back(
                &LeaderboardRecordItem::Build(*scrollContainer->content, static_cast<int>(i)));
        }
        // The check for an empty own id keeps a record with an empty ownerId from being marked as
        // the player's when no user is known.
        initializedRecordItems[i]->Init(records[i], !own.empty() && records[i].ownerId == own);
    }
    for (size_t i = records.size(); i < initializedRecordItems.size(); ++i) initializedRecordItems[i]->Init({}, false);
    leaderboardEmptyText->gameObject().SetActive(records.empty());
}

void SelectOnlineHandler::ToogleActionButtonByString(const std::string& value) {
    actionButton->gameObject().SetActive(!value.empty());
}

std::string SelectOnlineHandler::GetLeaderBoardName() const {
    return RANKS[static_cast<size_t>(std::clamp(currentTabIndex, 0, 2))].leaderboard;
}

void SelectOnlineHandler::OnActionClick() {
    OnlineManager* online = OnlineManager::instance;
    if (!online) return;
    // Both fields are cleared first so that nothing from an earlier search survives. The random
    // tab sets neither, which makes an absent game type the sign of a random match.
    online->currentGameType.reset();
    online->currentCustomID.clear();
    if (online->currentPage == OnlineManager::OnlinePage::RANKED) {
        // On the ranked page the game type is the leaderboard name of the tab, for example "god"
        // for tab 2. This case is tested first because tab 1 means a custom match on the normal
        // page but master here.
        online->currentGameType = GetLeaderBoardName();
    } else if (currentTabIndex == 1) {
        online->currentGameType = std::string(IOnlineAccount::GAME_TYPE_CUSTOM);
        online->currentCustomID = customIdInput->text();
    }
    // Comes last, so the manager already holds the complete choice when the dialog opens.
    onlineSearchContainer->Show();
}

}  // namespace arvolt
