/*
 * Builds a small animated scene from real card views and fixed widgets and drives it with one
 * coroutine. Build creates all the pieces once and keeps pointers to them; OnEnable puts them back
 * in the starting state and runs Loop, which steps through the scene with timed waits. The Show
 * methods switch between the trunk and the filter view, while Point starts and stops a pointer's
 * swing. The steps share the card array, the sort picture and the pointers' home positions, so
 * Build must have finished before the page is first enabled.
 */
#include "collection/ui/BagTrunkFilter.h"

#include <string>

#include "cards/CardInstanceManager.h"
#include "cards/view/CardUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/LayoutOptOut.h"
#include "ui/MinMaxSlider.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// Laid out for the help's 900 x 440 illustration area.
constexpr float TITLE_HEIGHT = 80;
constexpr Vec2 FILTER_BUTTON{760, 40};
constexpr float BUTTON_SIZE = 72;
constexpr float CARD_SIZE = 170;
constexpr std::array<float, 3> CARD_X = {230, 450, 670};
constexpr float CARD_Y = 260;
constexpr float SLIDER_Y = 190;
constexpr Vec2 SORT_BUTTON{790, 190};
constexpr Vec2 DELETE_BUTTON{450, 350};
constexpr Vec2 DELETE_SIZE{220, 80};
constexpr float POINTER_SIZE = 80;
// Each pointer lies off its target's corner, towards where it swings from: below and right of the filter and sort
// buttons (pointing up and left), above and left of the delete button (pointing down and right).
constexpr std::array<Vec2, 3> POINTER_AT = {Vec2{FILTER_BUTTON.x + 70, FILTER_BUTTON.y + 70},
                                            Vec2{SORT_BUTTON.x + 62, SORT_BUTTON.y + 70},
                                            Vec2{DELETE_BUTTON.x - DELETE_SIZE.x / 2 - 30, DELETE_BUTTON.y - 62}};
// Direction per axis in layout terms, y growing downwards. Point multiplies it by SWING, so the
// filter pointer travels 15 units left and 15 up from its home.
constexpr std::array<Vec2, 3> SWING_TOWARDS = {Vec2{-1, -1}, Vec2{-1, -1}, Vec2{1, 1}};

// The constants give centres but the layout takes a top-left offset, hence the shift by half the
// size: the 72-unit sort button centred at 790, 190 starts at 754, 154.
layout::Area Around(Vec2 centre, Vec2 size) {
    return layout::Full().At({0, 0}, size, {centre.x - size.x / 2, centre.y - size.y / 2});
}

}  // namespace

BagTrunkFilter& BagTrunkFilter::Build(GameObject& area) {
    const Theme& theme = Theme::Standard();
    GameObject& page = area.CreateChild("BagTrunkFilter");
    page.transform.Stretch();
    // Hidden until its help page shows it, so the loop starts with a finished picture.
    page.SetActive(false);
    auto& help = page.AddComponent<BagTrunkFilter>();
    TextStyle title = theme.heading;
    title.color = theme.colors.light;
    title.alignment = Text::Alignment::CENTER;
    help.title = &widgets::Caption(page, "Title", layout::Full().Top(TITLE_HEIGHT).Inset({200, 0, 200, 0}), title);

    GameObject& filterButton = layout::Child(page, "FilterButton", Around(FILTER_BUTTON, {BUTTON_SIZE, BUTTON_SIZE}));
    widgets::Sliced(filterButton, theme.secondaryButton.picture).raycastTarget = false;
    help.filterButtonIcon = &widgets::Picture(filterButton, "Icon", layout::Full().Inset(theme.smallGap), "icon_magnifier");

    help.trunkView = &layout::Child(page, "Trunk", layout::Full());
    for (size_t i = 0; i < help.cardViews.size(); ++i)
        help.cardViews[i] =
            &CardUiManager::Build(*help.trunkView, "Card " + std::to_string(i), {CARD_X[i], CARD_Y}, CARD_SIZE);

    // The filter view: one range fixed at 0..60, its ends and the sort column; it takes no presses.
    help.filterView = &layout::Child(page, "Filter", layout::Full());
    CanvasGroup& still = help.filterView->AddComponent<CanvasGroup>();
    still.interactable = false;
    still.blocksRaycasts = false;
    TextStyle end = theme.boxText;
    end.alignment = Text::Alignment::CENTER;
    end.wrap = false;
    end.size = 32;
    Text& min = widgets::Caption(*help.filterView, "Min", Around({120, SLIDER_Y}, {160, 60}), end);
    // The number is appended after the key is set, as it extends the text the key supplies; the
    // upper end below keeps the same order.
    widgets::SetKey(min, "bag_trunk_filter_min");
    min.text += "0";
    MinMaxSlider::Build(*help.filterView, "Range", Around({400, SLIDER_Y}, {360, 70}), theme, 0, 60);
    Text& max = widgets::Caption(*help.filterView, "Max", Around({660, SLIDER_Y}, {140, 60}), end);
    widgets::SetKey(max, "bag_trunk_filter_max");
    max.text += "60";
    GameObject& sort = layout::Child(*help.filterView, "Sort", Around(SORT_BUTTON, {BUTTON_SIZE, BUTTON_SIZE}));
    widgets::Sliced(sort, theme.secondaryButton.picture).raycastTarget = false;
    help.sortArrow = &widgets::Picture(sort, "Arrow", layout::Full().Inset(theme.smallGap), "sort_arrow_2");
    // A child of the page and not of the filter view, so hiding the filter view does not hide it:
    // both Show methods have to switch it themselves.
    help.deleteButton = &layout::Child(page, "DeleteButton", Around(DELETE_BUTTON, DELETE_SIZE));
    widgets::Sliced(*help.deleteButton, theme.dangerButton.picture).raycastTarget = false;
    widgets::Picture(*help.deleteButton, "Icon", layout::Full().Centred({theme.iconSize, theme.iconSize}), "icon_close");

    // The picture points down and right; turned half round it points up and left.
    for (int i = 0; i < 3; ++i) {
        GameObject& pointer =
            layout::Child(page, "Pointer " + std::to_string(i), Around(POINTER_AT[static_cast<size_t>(i)],
                                                                       {POINTER_SIZE, POINTER_SIZE}));
        pointer.AddComponent<Image>("pointer_arrow").raycastTarget = false;
        if (i != DELETE_POINTER) pointer.transform.SetLocalRotation(180);
        pointer.AddComponent<LayoutOptOut>("a pointer swings a little past the picture's edge");
        help.pointers[static_cast<size_t>(i)] = &pointer;
        // Kept as the anchored position, the terms Point moves in, which need not equal the layout
        // numbers in POINTER_AT.
        help.pointerHomes[static_cast<size_t>(i)] = pointer.transform.anchoredPosition();
        pointer.SetActive(false);
    }
    return help;
}

// The page may have been hidden in the middle of a round, with a pointer swinging or the filter
// view open, so everything Loop changes is reset before a new one runs. The old task is stopped
// first, or two loops would drive the same views. The cards must be filled before ShowTrunkView
// hands them to the views. Without a card manager they stay empty.
void BagTrunkFilter::OnEnable() {
    StopAllTasks();
    for (int i = 0; i < 3; ++i) Point(i, false);
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i] = CardInstanceManager::instance ? CardInstanceManager::instance->GetInstanceOfCard(CARD_IDS[i])
                                                 : std::nullopt;
        if (cards[i]) cards[i]->playerCard = Card::Owner::PLAYER_CARD;
    }
    loops = 0;
    ShowSortPicture(2);
    ShowTrunkView(false);
    Run(Loop());
}

void BagTrunkFilter::ShowTrunkView(bool sorted) {
    widgets::SetKey(*title, "bag_trunk_page");
    // Relies on SetKey writing the text afresh; otherwise each return to the trunk would add
    // another "1" to the title.
    title->text += "1";
    filterButtonIcon->sprite = "icon_magnifier";
    filterView->SetActive(false);
    deleteButton->SetActive(false);
    trunkView->SetActive(true);
    // ShowFilterView leaves this as it is, so while the filter is open it still tells how the
    // trunk was last shown.
    sortedShown = sorted;
    // Sorted, the first and the third card change places.
    const std::array<size_t, 3> order = sorted ? std::array<size_t, 3>{2, 1, 0} : std::array<size_t, 3>{0, 1, 2};
    // Only the choice of card per view changes, the array keeps its order, so the unsorted picture
    // needs no undo. Sorted, the left view shows cards[2], which is "10_4A", and the right one
    // cards[0], "1_1".
    for (size_t i = 0; i < cardViews.size(); ++i) {
        cardViews[i]->SetCard(cards[order[i]], false, false);
        cardViews[i]->ChangeUiBasedOnCard();
    }
}

void BagTrunkFilter::ShowFilterView() {
    widgets::SetKey(*title, "dictionary_filter");
    filterButtonIcon->sprite = "icon_box";
    trunkView->SetActive(false);
    filterView->SetActive(true);
    deleteButton->SetActive(true);
}

void BagTrunkFilter::ShowSortPicture(int picture) {
    sortPicture = picture;
    sortArrow->sprite = "sort_arrow_" + std::to_string(picture);
}

// Takes an index from 0 to 2, unchecked. The swing repeats without end, so hiding a pointer also
// has to kill its tween. Going back to the home position matters because a swing is usually cut
// short: the filter pointer is shown for 2 seconds at 0.75 a stroke, so it stops during its third
// stroke, and the next swing would otherwise start from there.
void BagTrunkFilter::Point(int pointer, bool shown) {
    GameObject& p = *pointers[static_cast<size_t>(pointer)];
    p.KillTweens();
    const Vec2 homePosition = pointerHomes[static_cast<size_t>(pointer)];
    p.transform.SetAnchoredPosition(homePosition);
    p.SetActive(shown);
    if (shown)
        Tween::Move(p, homePosition + SWING_TOWARDS[static_cast<size_t>(pointer)] * SWING, SWING_TIME)
            .SetLoops(-1, Tween::LoopType::YOYO);
}

// Reads the pointer's own flag, so it can stay true while the whole page is hidden, until OnEnable
// clears it.
bool BagTrunkFilter::IsPointing(int pointer) const { return pointers[static_cast<size_t>(pointer)]->activeSelf(); }

// One round takes 13 seconds of waits. The waits are empty delayed calls on the page's object,
// awaited for their duration alone.
Task<> BagTrunkFilter::Loop() {
    auto wait = [this](float seconds) -> Tween& { return Tween::DelayedCall(gameObject(), seconds, [] {}); };
    for (;;) {
        co_await wait(1);
        Point(FILTER_POINTER, true);
        co_await wait(2);
        Point(FILTER_POINTER, false);

        ShowFilterView();
        co_await wait(1);
        Point(SORT_POINTER, true);
        co_await wait(1);
        ShowSortPicture(0);
        co_await wait(1);
        // No wait follows before the trunk returns, so this picture is first seen when the filter
        // view opens again two seconds later.
        ShowSortPicture(1);
        Point(SORT_POINTER, false);

        ShowTrunkView(true);
        co_await wait(2);

        ShowFilterView();
        co_await wait(1);
        Point(DELETE_POINTER, true);
        co_await wait(2);
        Point(DELETE_POINTER, false);
        // Set back before the trunk is shown, so the next round opens the filter view with the
        // starting picture.
        ShowSortPicture(2);

        ShowTrunkView(false);
        co_await wait(2);
        // Reached only after a full round; one cut off by hiding the page is not counted, and
        // OnEnable starts again from 0.
        ++loops;
    }
}

}  // namespace arvolt
