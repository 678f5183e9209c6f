#pragma once
// The actions of the paged lists' tabs, one component with one action per tab: each sets its module's current page
// (the shop's deals or monsters, the quests' daily, adventure or other, the puzzles' easy, medium or hard). The
// lists read the page every frame, so they notice the change on their next frame; the tab bar follows it as well.
#include <span>

#include "engine/core/Component.h"

namespace arvolt {

class TabBar;

class ListButton : public Component {
public:
    using Action = void (ListButton::*)();

    void SetShopPageDeals();
    void SetShopPageMonsters();
    void SetQuestPageDaily();
    void SetQuestPageAdventure();
    void SetQuestPageOther();
    void SetPuzzlePageEasy();
    void SetPuzzlePageMedium();
    void SetPuzzlePageHard();

    // The tabs' actions of each list, in the order of its tabs (which is the order of its module's pages).
    static std::span<const Action> ShopTabs();
    static std::span<const Action> QuestTabs();
    static std::span<const Action> PuzzleTabs();

    // A ListButton on the tab bar's object whose actions the tabs run, tab i the i-th action.
    static ListButton& Attach(TabBar& tabs, std::span<const Action> actions);
    // The action of tab index; nothing for an index without one.
    void Run(int index);

private:
    std::span<const Action> actions;
};

}  // namespace arvolt
