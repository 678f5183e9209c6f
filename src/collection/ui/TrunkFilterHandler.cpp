/*
 * Binds the dialog's controls to a TrunkFilter owned by the caller. Each control writes its change
 * into the filter and then calls CalculateFilterCards, which compares the filter's text with the
 * last one reported and calls onApplied only when they differ. ShowFilter goes the other way, from
 * filter to controls, when the dialog opens or is reset. Open has to supply the filter and
 * callbacks before the handlers have any effect, since they return early without a filter.
 */
#include "collection/ui/TrunkFilterHandler.h"

#include <string_view>

#include "collection/TrunkFilter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/DialogShell.h"
#include "ui/MinMaxSlider.h"
#include "ui/TabBar.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// Indexed by column number, the same number that goes to TrunkFilter's Min, Max, SetMin, SetMax,
// SortState and UpperLimit. Reordering the names here alone would label a slider with another
// column's range.
constexpr const char* COLUMN_KEYS[] = {"fight_detail_rarity", "fight_detail_attack", "fight_detail_phy_defence",
                                       "fight_detail_mag_defence"};
constexpr const char* TYPE_KEYS[] = {"bag_trunk_filter_attack_type_all", "bag_trunk_filter_attack_type_phisical",
                                     "bag_trunk_filter_attack_type_magical", "bag_trunk_filter_attack_type_extra"};
// Runs parallel to TYPE_KEYS: the tab's index picks the attack type, so both lists must keep one
// order. NONE sits at index 0 beside the "all" key.
constexpr Card::AttackType TYPES[] = {Card::AttackType::CARD_ATTACK_TYPE_NONE, Card::AttackType::CARD_ATTACK_TYPE_PHY,
                                      Card::AttackType::CARD_ATTACK_TYPE_MAG,
                                      Card::AttackType::CARD_ATTACK_TYPE_EXTRA};
// The parts of a column's row: its name, the minimum, the slider, the maximum, the sort button.
// The names share one size, small enough that the longest German one ("Physische Verteidigung") fits.
constexpr float NAME_WIDTH = 440;
constexpr float NAME_SIZE = 34;
constexpr float END_WIDTH = 160;
constexpr float HEADER_HEIGHT = 50;

std::string EndText(std::string_view key, int value) { return widgets::Localized(key) + std::to_string(value); }

}  // namespace

// Builds controls without filter values; ShowFilter fills in the texts, knobs and signs later. The
// shell carries NAME so that Open can find it again under the same parent.
TrunkFilterHandler& TrunkFilterHandler::Build(GameObject& parent) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell =
        DialogShell::Build(parent, NAME, theme.largeDialog, theme, {.titleKey = "dictionary_filter", .closeButton = true});
    auto& h = shell.gameObject().AddComponent<TrunkFilterHandler>();
    h.shell = &shell;
    h.filterTitle = shell.title;
    // Going back just closes the dialog. Changes are written to the filter as they are made, so
    // there is nothing left to confirm or undo here.
    shell.onBack = [&h] { h.OpenTrunk(); };
    GameObject& content = *shell.content;
    const auto rows = layout::Rows(layout::Full(),
                                   {HEADER_HEIGHT, layout::Fill, theme.tabHeight, theme.buttonHeight}, theme.gap);
    const float sortWidth = theme.tabHeight;
    // The header and the four lines share this split, which keeps the sort heading above the sort
    // buttons.
    auto columnsOf = [&](const layout::Area& row) {
        return layout::Columns(row, {NAME_WIDTH, END_WIDTH, layout::Fill, END_WIDTH, sortWidth}, theme.smallGap);
    };
    const auto header = columnsOf(rows[0]);
    TextStyle small = theme.label;
    small.alignment = Text::Alignment::CENTER;
    small.size = theme.label.size * 0.75f;
    // The negative inset widens the heading's area beyond the narrow sort column.
    widgets::Label(content, "SortHeader", header[4].Inset({-theme.gap, 0, 0, 0}), small, "bag_trunk_filter_sort");

    const auto lines = layout::Rows(rows[1], COLUMNS, theme.smallGap);
    TextStyle end = theme.label;
    end.alignment = Text::Alignment::CENTER;
    end.wrap = false;
    end.size = NAME_SIZE;
    for (int c = 0; c < COLUMNS; ++c) {
        const auto parts = columnsOf(lines[static_cast<size_t>(c)]);
        const std::string name = "Column" + std::to_string(c);
        TextStyle label = theme.label;
        label.wrap = false;
        label.size = NAME_SIZE;
        widgets::Label(content, name + "Name", parts[0], label, COLUMN_KEYS[c]);
        h.minTexts[static_cast<size_t>(c)] = &widgets::Caption(content, name + "Min", parts[1], end);
        MinMaxSlider& slider = MinMaxSlider::Build(content, name + "Slider", parts[2], theme, 0, TrunkFilter::UpperLimit(c));
        h.sliders[static_cast<size_t>(c)] = &slider;
        // c is captured by value because the loop variable is gone by the time the slider moves; h
        // refers to the component itself.
        slider.onLowChanged.AddListener([&h, c](int value) { h.ChangeMin(c, value); });
        slider.onHighChanged.AddListener([&h, c](int value) { h.ChangeMax(c, value); });
        h.maxTexts[static_cast<size_t>(c)] = &widgets::Caption(content, name + "Max", parts[3], end);
        Button& sort = widgets::PlainButton(content, name + "Sort", parts[4].Centred({sortWidth, sortWidth * 0.8f}),
                                            theme.secondaryButton);
        h.sortButtons[static_cast<size_t>(c)] = &sort;
        h.sortSigns[static_cast<size_t>(c)] =
            &widgets::Caption(sort.gameObject(), "Sign", layout::Full(), theme.secondaryButton.caption);
        sort.onClick.AddListener([&h, c] { h.SortByIndex(c); });
    }

    h.attackType = &TabBar::Build(content, "AttackType", rows[2], theme.tab, TYPE_KEYS, theme.smallGap);
    h.attackType->onSelect.AddListener([&h](int index) { h.ChangeType(index); });

    const auto bottom = layout::Columns(rows[3], {layout::Fill, theme.buttonWidth, theme.buttonWidth}, theme.gap);
    TextStyle count = theme.label;
    count.wrap = false;
    h.filteredItems = &widgets::Caption(content, "FilteredItems", bottom[0], count);
    h.resetButton = &widgets::TextButton(content, "ResetButton", bottom[1], theme.dangerButton, "bag_trunk_filter_reset");
    h.resetButton->onClick.AddListener([&h] { h.Reset(); });
    h.showButton = &widgets::TextButton(content, "ShowButton", bottom[2], theme.primaryButton, "bag_trunk_filter_show");
    h.showButton->onClick.AddListener([&h] { h.OpenTrunk(); });
    shell.defaultButton = h.showButton;
    return h;
}

// The filter is kept by pointer, so it must outlive the dialog's use of it. Each opening replaces
// the filter and both callbacks, even when the dialog already exists.
TrunkFilterHandler& TrunkFilterHandler::Open(GameObject& parent, TrunkFilter& filter, std::function<void()> onApplied,
                                             std::function<int()> shownCount) {
    GameObject* existing = parent.Find(NAME);
    // An object of that name without this component does not count, and a new dialog is built.
    TrunkFilterHandler& h = existing && existing->GetComponent<TrunkFilterHandler>()
                                ? *existing->GetComponent<TrunkFilterHandler>()
                                : Build(parent);
    h.trunkFilter = &filter;
    h.onApplied = std::move(onApplied);
    h.shownCount = std::move(shownCount);
    // The trunk already shows this filter; only a change from here on is news to it.
    h.lastUpdateTrunkFilterJson = filter.ToString();
    // Needs trunkFilter and shownCount in place, as it reads both.
    h.ShowFilter();
    h.shell->Open();
    return h;
}

bool TrunkFilterHandler::IsOpen() const { return shell && shell->IsOpen(); }

void TrunkFilterHandler::ShowFilter() {
    if (!trunkFilter) return;
    for (int c = 0; c < COLUMNS; ++c) {
        const size_t i = static_cast<size_t>(c);
        MinMaxSlider& slider = *sliders[i];
        slider.ResetAll();
        // The upper end first would be held below the lower one's old place; the lower end first is always free.
        slider.SetLowWithoutNotify(trunkFilter->Min(c));
        // Both ends are set without notifying, so showing the filter does not run ChangeMin or
        // ChangeMax and write back into it.
        slider.SetHighWithoutNotify(trunkFilter->Max(c));
        minTexts[i]->text = EndText("bag_trunk_filter_min", trunkFilter->Min(c));
        maxTexts[i]->text = EndText("bag_trunk_filter_max", trunkFilter->Max(c));
        // The remainder keeps the index inside the three signs: state 2 gives the descending sign,
        // and 3 would wrap to the first.
        sortSigns[i]->text = SORT_SIGNS[static_cast<size_t>(trunkFilter->SortState(c) % 3)];
    }
    // Stays on the first tab if the filter's type matches none of the four.
    int type = 0;
    for (int t = 0; t < 4; ++t)
        if (TYPES[t] == trunkFilter->attackType) type = t;
    attackType->Show(type);
    ShowCount();
}

void TrunkFilterHandler::ShowCount() {
    // The line is hidden when no count callback was given, and shown again if a later opening
    // brings one.
    filteredItems->gameObject().SetActive(static_cast<bool>(shownCount));
    if (shownCount) widgets::SetKey(*filteredItems, "bag_trunk_filter_count", {{"count", std::to_string(shownCount())}});
}

// The controls are refreshed first, then the trunk is told. If the filter already had its default
// text, onApplied is not called.
void TrunkFilterHandler::Reset() {
    if (!trunkFilter) return;
    trunkFilter->Reset();
    ShowFilter();
    CalculateFilterCards();
}

void TrunkFilterHandler::ChangeType(int index) {
    // The bound matches the four entries of TYPES; an index outside it changes nothing.
    if (!trunkFilter || index < 0 || index >= 4) return;
    trunkFilter->attackType = TYPES[index];
    CalculateFilterCards();
}

void TrunkFilterHandler::ChangeMin(int column, int value) {
    if (!trunkFilter) return;
    // The text shows the slider's value as passed in, without reading it back from the filter.
    minTexts[static_cast<size_t>(column)]->text = EndText("bag_trunk_filter_min", value);
    trunkFilter->SetMin(column, value);
    CalculateFilterCards();
}

void TrunkFilterHandler::ChangeMax(int column, int value) {
    if (!trunkFilter) return;
    maxTexts[static_cast<size_t>(column)]->text = EndText("bag_trunk_filter_max", value);
    trunkFilter->SetMax(column, value);
    CalculateFilterCards();
}

void TrunkFilterHandler::SortByIndex(int column) {
    if (!trunkFilter) return;
    trunkFilter->SortByIndex(column);
    // All the signs are redrawn, because sorting by one column also changes the state of the
    // column that was sorted before.
    for (int c = 0; c < COLUMNS; ++c)
        sortSigns[static_cast<size_t>(c)]->text = SORT_SIGNS[static_cast<size_t>(trunkFilter->SortState(c) % 3)];
    CalculateFilterCards();
}

// Moving a knob from 3 to 5 gives a new text and one call of onApplied; a second event with 5
// gives the same text and stops here.
void TrunkFilterHandler::CalculateFilterCards() {
    if (!trunkFilter) return;
    const std::string json = trunkFilter->ToString();
    if (json == lastUpdateTrunkFilterJson) return;
    // Recorded before the callback, so a call that comes back here with an unchanged filter
    // returns at once.
    lastUpdateTrunkFilterJson = json;
    if (onApplied) onApplied();
    // Counted after onApplied, when the trunk has had its chance to filter again.
    ShowCount();
}

void TrunkFilterHandler::OpenTrunk() {
    if (shell) shell->Close();
}

}  // namespace arvolt
