#pragma once
// The paged list of a menu page (quests, puzzles): a row of page tabs with the selected page's picture before them,
// and under it a scrolling column that draws only the entries near its view and carries the list's handler. Which
// page the bar follows belongs to the page's module, given as current; what a tab press does is the page's to wire
// (its ListButton).
#include <functional>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/EntryCulling.h"
#include "ui/ScrollList.h"
#include "ui/TabBar.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

struct TabbedList {
    static constexpr float PICTURE_WIDTH = 140;  // the selected page's picture beside the tabs

    // The list handler H (a ListHandler with a `tabs` member) on the page's column, wired to its tabs and picture.
    template <class H>
    static H& Build(GameObject& page, std::span<const char* const> tabKeys, const std::string& picture,
                    std::function<int()> current) {
        const Theme& theme = Theme::Standard();
        const auto rows = layout::Rows(layout::Full(), {theme.tabHeight, layout::Fill}, theme.gap);
        const auto top = layout::Columns(rows[0], {PICTURE_WIDTH, layout::Fill}, theme.gap);
        Image& selected = widgets::Picture(page, "SelectedTab", top[0], picture);
        TabBar& tabs = TabBar::Build(page, "Tabs", top[1], theme.tab, tabKeys, theme.smallGap);
        ScrollList& scroll = ScrollList::Build(page, "List", rows[1], theme.smallGap);
        auto& list = scroll.gameObject().template AddComponent<H>();
        list.selectedImage = &selected;
        list.tabs = &tabs;
        list.contentHolder = scroll.content;
        list.scrollRect = scroll.scrollRect;
        auto& culling = scroll.gameObject().template AddComponent<EntryCulling>();
        culling.viewport = &scroll.gameObject();
        culling.content = scroll.content;
        tabs.current = std::move(current);
        return list;
    }
};

}  // namespace arvolt
