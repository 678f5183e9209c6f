#pragma once
// The online page of the main menu: on the left page the three page buttons (normal matches, ranked matches,
// leaderboards) under the page's picture; on the right the page's tabs and content. Normal: random (with the
// random-match record) or custom (with the id field); ranked: the three ranks, each admitting decks of its rarity
// range, with the player's rank; both end in the search button, which opens the search dialog. Leaderboards: the
// records around the player on the tab's rank, or the top 25 for a player without one.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "online/IOnlineAccount.h"
#include "online/OnlineManager.h"

namespace arvolt {

class Button;
class GameObject;
class Image;
class InputField;
class LeaderboardRecordItem;
class OnlineSearchDialog;
class ScrollList;
class TabBar;
class Text;

class SelectOnlineHandler : public Component {
public:
    static constexpr int LEADERBOARD_LIMIT = 25;
    struct RankRange {
        const char* leaderboard;
        int min;
        int max;
        const char* key;
    };
    static constexpr std::array<RankRange, 3> RANKS = {{{"rookie", 90, 110, "online_ranked_rookie"},
                                                        {"master", 111, 130, "online_ranked_master"},
                                                        {"god", 131, 150, "online_ranked_god"}}};

    int currentTabIndex = 0;
    Image* selectedImage = nullptr;
    Text* pageTitle = nullptr;
    std::array<Button*, 3> pageButtons{};
    std::array<Text*, 3> pageLabels{};
    TabBar* normalTabs = nullptr;
    TabBar* rankTabs = nullptr;
    GameObject* selectFightContainer = nullptr;
    GameObject* leaderboardContainer = nullptr;
    ScrollList* scrollContainer = nullptr;
    std::vector<LeaderboardRecordItem*> initializedRecordItems;
    Text* leaderboardEmptyText = nullptr;
    Button* actionButton = nullptr;
    Text* deckNotInRangeText = nullptr;
    Text* descriptionText = nullptr;
    GameObject* statsContainer = nullptr;
    Text* statsText = nullptr;
    Text* rankText = nullptr;
    InputField* customIdInput = nullptr;
    OnlineSearchDialog* onlineSearchContainer = nullptr;

    static SelectOnlineHandler& Build(GameObject& left, GameObject& right, OnlineSearchDialog& search);

    // The three page buttons: NORMAL for 0, RANKED for 1, LEADERBOARDS for any other index.
    static void Click(int index);
    void OnPageChange(OnlineManager::OnlinePage page);
    void ChangeCurrentPage(OnlineManager::OnlinePage page);
    void InitNormalPage();
    void InitRankedPage();
    void InitLeaderboard();
    void OnTabClick(int index);
    void ToogleActionButtonByString(const std::string& value);
    void OnActionClick();
    std::string GetLeaderBoardName() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRecords(const std::vector<IOnlineAccount::LeaderboardRecord>& records);
    OnlineManager::OnlinePage CurrentPage() const;
    int pageListener = -1;
    int requests = 0;  // the latest list asked for; older answers are dropped
};

}  // namespace arvolt
