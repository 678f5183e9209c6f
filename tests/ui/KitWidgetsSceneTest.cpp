// The kit's list widgets and small parts on a bare canvas, driven through the event system: the paged list reuses
// its entries, the tab bar selects by press and follows its page, the scroll list stacks its entries, the badge
// hides at zero, and the loading sign turns evenly.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/LayoutCheck.h"
#include "support/TestPaths.h"
#include "support/UiDriver.h"
#include "ui/Badge.h"
#include "ui/DropdownAutoScroll.h"
#include "ui/ListHandler.h"
#include "ui/ListItemHandler.h"
#include "ui/LoadingAnimation.h"
#include "ui/ScrollList.h"
#include "ui/TabBar.h"
#include "ui/TabbedList.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {
namespace {

// An entry that shows its number and counts how often it was given one.
class NumberEntry : public ListItemHandler<int> {
public:
    int fills = 0;
    void SetItem(const int& number, GameObject* dialog) override {
        ListItemHandler<int>::SetItem(number, dialog);
        ++fills;
        gameObject().GetComponent<Text>()->text = std::to_string(number);
    }
    void OpenDialog() override {}
};

// A list of numbers whose "module" is a page index and the pages' numbers.
class NumberList : public ListHandler<int> {
public:
    int page = 0;
    std::vector<std::vector<int>> pages;
    void ChangeCurrentPage(bool start) override {
        if (!start && page == shown) return;
        shown = page;
        InitPageItems(std::span<const int>(pages[static_cast<size_t>(page)]));
    }

private:
    int shown = -1;
};

// The same list under page tabs, as the menu's pages build theirs.
class TabbedNumberList : public NumberList {
public:
    TabBar* tabs = nullptr;
};

class KitWidgets : public ::testing::Test {
protected:
    KitWidgets() {
        Paths::SetStreamingAssetsPath(test::GameContentDir());
        engine.SetRenderer(&renderer);
        canvas.transform.SetAnchors({0, 0}, {0, 0});
        canvas.transform.SetPivot({0, 0});
        canvas.transform.SetSize({CANVAS_WIDTH, CANVAS_HEIGHT});
    }
    ~KitWidgets() override { Paths::ResetOverrides(); }

    NullRenderer renderer;
    Engine engine;
    GameObject& canvas = engine.scenes.ActiveScene().CreateObject("Canvas");
    test::UiDriver ui{engine, true};
};

TEST_F(KitWidgets, APagedListReusesItsEntriesAndMakesOnlyTheMissingOnes) {
    ScrollList& scroll = ScrollList::Build(canvas, "List", layout::Full().Centred({600, 400}), 10);
    auto& list = scroll.gameObject().AddComponent<NumberList>();
    list.pages = {{1, 2, 3}, {4, 5}, {6, 7, 8, 9}};
    list.contentHolder = scroll.content;
    list.scrollRect = scroll.scrollRect;
    int made = 0;
    list.itemPrefab = [&made](GameObject& holder) -> ListItemHandler<int>& {
        ++made;
        GameObject& o = layout::Child(holder, "Entry " + std::to_string(made), layout::Full().Top(150));
        o.AddComponent<Text>("", 40, Color::White());
        return o.AddComponent<NumberEntry>();
    };
    auto shown = [&] {
        std::vector<std::string> texts;
        for (GameObject* entry : list.Entries()) texts.push_back(entry->GetComponent<Text>()->text);
        return texts;
    };
    ui.Frames(2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(made, 3);
    GameObject* first = list.Entries().front();
    // The entries stand one under another with the gap, as wide as the list.
    const RectF a = list.Entries()[0]->transform.WorldBounds(), b = list.Entries()[1]->transform.WorldBounds();
    EXPECT_FLOAT_EQ(b.y - (a.y + a.h), 10);
    EXPECT_FLOAT_EQ(a.w, 600);
    EXPECT_FLOAT_EQ(scroll.content->transform.Size().y, 3 * 150 + 2 * 10);

    list.page = 1;  // fewer: two reused, one removed
    ui.Frames(2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(made, 3);
    EXPECT_EQ(list.Entries().front(), first);
    EXPECT_EQ(first->GetComponent<NumberEntry>()->fills, 2);
    EXPECT_FLOAT_EQ(scroll.content->transform.Size().y, 2 * 150 + 10);

    list.page = 2;  // more: two reused, two made
    ui.Frames(2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"6", "7", "8", "9"}));
    EXPECT_EQ(made, 5);
    EXPECT_EQ(list.Entries().front(), first);
    test::ExpectCleanLayout(canvas, renderer);  // the entries below the viewport are clipped, not misplaced
    // Scrolled down, a refill shows the new page from its top.
    scroll.scrollRect->SetVerticalNormalizedPosition(0);
    ui.Frames(2);
    EXPECT_FLOAT_EQ(scroll.scrollRect->verticalNormalizedPosition(), 0);
    list.page = 0;
    ui.Frames(2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FLOAT_EQ(scroll.scrollRect->verticalNormalizedPosition(), 1);
}

TEST_F(KitWidgets, ATabBarSelectsByPressAndFollowsItsCurrentPage) {
    const Theme& theme = Theme::Standard();
    static constexpr const char* KEYS[] = {"option", "continue", "fight_restart"};
    TabBar& bar = TabBar::Build(canvas, "Tabs", layout::Full().Centred({900, theme.tabHeight}), theme.tab, KEYS,
                                theme.smallGap);
    std::vector<int> selected;
    bar.onSelect.AddListener([&](int index) { selected.push_back(index); });
    ui.Frames(1);
    ui.Click(*bar.tabs[2]);
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(bar.tabImages[2]->sprite, theme.tab.selected.sprite);
    EXPECT_EQ(bar.tabImages[0]->sprite, theme.tab.normal.sprite);
    int page = 1;
    bar.current = [&page] { return page; };
    ui.Frames(1);
    EXPECT_EQ(bar.selected, 1);
    EXPECT_EQ(bar.tabImages[1]->sprite, theme.tab.selected.sprite);
    EXPECT_EQ(bar.tabImages[2]->sprite, theme.tab.normal.sprite);
    EXPECT_EQ(selected, std::vector<int>{2});  // following raises nothing
    page = -1;
    ui.Frames(1);
    EXPECT_EQ(bar.selected, -1);
}

// A tabbed list: the tabs' press sets the page, the bar and the list follow the page wherever it was set, the
// selected page's picture stands before the tabs and the list fills the page under them.
TEST_F(KitWidgets, ATabbedListFollowsThePageItsTabsSelect) {
    static constexpr const char* KEYS[] = {"option", "continue", "fight_restart"};
    GameObject& page = layout::Child(canvas, "Page", layout::Full().Centred({800, 700}));
    int shownPage = 0;
    auto& list = TabbedList::Build<TabbedNumberList>(page, KEYS, "quest_tab_daily", [&shownPage] { return shownPage; });
    list.tabs->onSelect.AddListener([&shownPage](int index) { shownPage = index; });  // the page's own wiring
    list.pages = {{1, 2}, {3}, {4, 5, 6}};
    list.itemPrefab = [](GameObject& holder) -> ListItemHandler<int>& {
        GameObject& o = layout::Child(holder, "Entry", layout::Full().Top(120));
        o.AddComponent<Text>("", 40, Color::White());
        return o.AddComponent<NumberEntry>();
    };
    auto shown = [&] {
        std::vector<std::string> texts;
        for (GameObject* entry : list.Entries()) texts.push_back(entry->GetComponent<Text>()->text);
        return texts;
    };
    ui.Frames(2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(list.tabs->selected, 0);
    EXPECT_EQ(list.selectedImage->sprite, "quest_tab_daily");
    ui.Click(*list.tabs->tabs[2]);
    list.page = shownPage;  // the module's page, as a page handler reads it
    ui.Frames(2);
    EXPECT_EQ(shownPage, 2);
    EXPECT_EQ(list.tabs->selected, 2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"4", "5", "6"}));
    shownPage = 1;  // switched elsewhere
    list.page = shownPage;
    ui.Frames(2);
    EXPECT_EQ(list.tabs->selected, 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"3"}));
    const RectF tabs = list.tabs->gameObject().transform.WorldBounds();
    const RectF picture = list.selectedImage->gameObject().transform.WorldBounds();
    const RectF column = list.gameObject().transform.WorldBounds();
    EXPECT_LE(picture.x + picture.w, tabs.x);
    EXPECT_LE(tabs.y + tabs.h, column.y);
    EXPECT_FLOAT_EQ(column.w, 800);
    test::ExpectCleanLayout(canvas, renderer);
}

TEST_F(KitWidgets, ABadgeHidesAtZeroAndTheLoadingSignTurnsEvenlyThroughItsRound) {
    Button& button = widgets::TextButton(canvas, "Quests", layout::Full().Centred({400, 110}),
                                         Theme::Standard().secondaryButton, "continue");
    Badge& badge = Badge::Build(button.gameObject());
    EXPECT_FALSE(badge.gameObject().activeSelf());
    badge.SetCount(3);
    EXPECT_TRUE(badge.gameObject().activeSelf());
    EXPECT_EQ(badge.countText->text, "3");
    badge.SetCount(0);
    EXPECT_FALSE(badge.gameObject().activeSelf());

    GameObject& sign = layout::Child(canvas, "Loading", layout::Full().Centred({100, 100}));
    sign.AddComponent<LoadingAnimation>();
    ui.Frames(1);
    const float start = sign.transform.localRotation();
    ui.Seconds(LoadingAnimation::ROUND_TIME / 4);
    EXPECT_NEAR(std::abs(sign.transform.localRotation() - start), 90, 1.5f);
    ui.Seconds(LoadingAnimation::ROUND_TIME / 4);
    EXPECT_NEAR(std::abs(sign.transform.localRotation() - start), 180, 1.5f);
}

TEST(DropdownAutoScrollPosition, TheSelectedOptionIsShownFromTheTopToTheBottomInProportion) {
    EXPECT_FLOAT_EQ(DropdownAutoScroll::ScrollPosition(0, 5), 1);
    EXPECT_FLOAT_EQ(DropdownAutoScroll::ScrollPosition(4, 5), 0);
    EXPECT_FLOAT_EQ(DropdownAutoScroll::ScrollPosition(1, 5), 0.75f);
    EXPECT_FLOAT_EQ(DropdownAutoScroll::ScrollPosition(0, 1), 1);
    EXPECT_FLOAT_EQ(DropdownAutoScroll::ScrollPosition(9, 5), 0);  // out of range stays in the list
}

}  // namespace
}  // namespace arvolt
