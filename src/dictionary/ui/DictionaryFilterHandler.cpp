/*
 * Builds the filter controls and keeps their choices in dictionaryFilter. The controls call
 * setters, which store the choice and pass it on through UpdateFilter; that shows the reset button
 * and hands the whole filter to filterCards. ResetValues returns to the first choices and hides
 * the button again, and since Start calls it, it also gives the steppers their first captions. The
 * counts come the other way, from the grid through ShowAmount and ShowProgress.
 */
#include "dictionary/ui/DictionaryFilterHandler.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/FocusRing.h"
#include "ui/TabBar.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr const char* OWNED_KEYS[] = {"dictionary_all", "dictionary_owned", "dictionary_unknown"};
constexpr float ICON_SIZE = 150;
constexpr float FIELD_HEIGHT = 84;
constexpr float PROGRESS_HEIGHT = 22;

// A keyboard player reaches the search field like a button: Enter puts the caret in it.
class SearchFieldFocus : public Component, public ISubmitHandler {
public:
    InputField* field = nullptr;
    void OnSubmit() override {
        if (field) field->ActivateInputField();
    }
};

// A choice stepped by two arrow buttons around its caption.
Text& Stepper(GameObject& page, const std::string& name, const layout::Area& area, std::array<Button*, 2>& buttons) {
    const Theme& theme = Theme::Standard();
    GameObject& row = layout::Child(page, name, area);
    const float button = FIELD_HEIGHT;
    // The arrow buttons take the two end columns and the caption box the middle one. buttons[0]
    // steps back and buttons[1] forward, the order Build relies on when it wires them.
    const auto parts = layout::Columns(layout::Full(), {button, layout::Fill, button}, theme.smallGap);
    const char* signs[] = {"◀", "▶"};
    for (int i = 0; i < 2; ++i) {
        buttons[static_cast<size_t>(i)] =
            &widgets::PlainButton(row, i == 0 ? "Back" : "Forward", parts[i == 0 ? 0 : 2], theme.secondaryButton);
        widgets::Caption(buttons[static_cast<size_t>(i)]->gameObject(), "Sign", layout::Full(),
                         theme.secondaryButton.caption, signs[i]);
    }
    GameObject& box = layout::Child(row, "Box", parts[1]);
    widgets::Sliced(box, theme.tab.normal).raycastTarget = false;
    TextStyle caption = theme.tab.caption;
    caption.size = theme.label.size * 0.8f;
    // No text is given here, since ShowOptions writes the caption from the current selection.
    return widgets::Caption(box, "Caption", layout::Full().Inset({theme.smallGap, 0, theme.smallGap, 0}), caption);
}

}  // namespace

DictionaryFilterHandler& DictionaryFilterHandler::Build(GameObject& page) {
    const Theme& theme = Theme::Standard();
    auto& h = page.AddComponent<DictionaryFilterHandler>();
    // Row 5 takes the spare height and stays empty, which keeps the amount and the reset button at
    // the bottom of the page.
    const auto rows = layout::Rows(layout::Full(),
                                   {ICON_SIZE, theme.tabHeight, FIELD_HEIGHT, FIELD_HEIGHT, FIELD_HEIGHT,
                                    layout::Fill, theme.buttonHeight},
                                   theme.gap * 0.75f);
    // The section's picture beside the player's discoveries (the book's header names the section).
    const auto head = layout::Columns(rows[0], {ICON_SIZE, layout::Fill}, theme.gap);
    widgets::Picture(page, "Icon", head[0], "menu_dictionary");
    const auto headLines = layout::Rows(head[1], {layout::Fill, PROGRESS_HEIGHT, layout::Share(0.4f)}, theme.smallGap);
    TextStyle progress = theme.heading;
    progress.bold = true;
    progress.alignment = Text::Alignment::BOTTOM_LEFT;
    h.progressText = &widgets::Caption(page, "Progress", headLines[0], progress);
    GameObject& bar = layout::Child(page, "ProgressBar", headLines[2]);
    Image& track = widgets::Sliced(bar, {"slider_track", 14});
    track.raycastTarget = false;
    h.progressFill = &layout::Child(bar, "Fill", layout::Full());
    widgets::Sliced(*h.progressFill, {"slider_fill", 14}).raycastTarget = false;

    h.ownedButtons = &TabBar::Build(page, "Owned", rows[1], theme.tab, OWNED_KEYS, theme.smallGap);
    // This listener and those below hold h by reference, so the component must live as long as the
    // controls; both belong to the same page.
    h.ownedButtons->onSelect.AddListener([&h](int index) { h.SetOwnTypeIndex(index); });

    // The search: a dark field with the magnifier.
    GameObject& field = layout::Child(page, "Search", rows[2]);
    Image& fieldImage = widgets::Sliced(field, theme.descriptionBox.picture);
    const auto fieldParts = layout::Columns(layout::Full().Inset({theme.smallGap, 0, theme.margin, 0}),
                                            {FIELD_HEIGHT * 0.7f, layout::Fill}, theme.smallGap);
    widgets::Picture(field, "Magnifier", fieldParts[0].Centred({FIELD_HEIGHT * 0.6f, FIELD_HEIGHT * 0.6f}),
                     "icon_magnifier");
    TextStyle typed = theme.boxText;
    typed.size = theme.label.size * 0.85f;
    typed.wrap = false;
    Text& typedText = widgets::Caption(field, "Text", fieldParts[1], typed);
    // The placeholder copies the style and the area of the typed text, so both stand at the same
    // spot and differ only in colour.
    TextStyle hint = typed;
    hint.color = theme.colors.muted;
    Text& placeholder = widgets::Label(field, "Placeholder", fieldParts[1], hint, "dictionary_search_placeholder");
    InputField& input = field.AddComponent<InputField>();
    input.targetGraphic = &fieldImage;
    input.textComponent = &typedText;
    input.placeholder = &placeholder;
    input.characterLimit = 24;
    input.caretColor = theme.colors.light;
    // The filter runs at each change of the text, without waiting for Enter.
    input.onValueChanged.AddListener([&h](const std::string& text) { h.SetSearchString(text); });
    field.AddComponent<SearchFieldFocus>().field = &input;
    FocusRing::Attach(field, theme);
    h.searchField = &input;

    h.stageText = &Stepper(page, "Stage", rows[3], h.stageButtons);
    h.stageButtons[0]->onClick.AddListener([&h] {
        // Adding the count before taking one off keeps the remainder from going negative: with 5
        // options, a step back from 0 gives (0 + 5 - 1) % 5 = 4, the last one.
        h.SetStage((h.dictionaryFilter.currentStageSelection + DictionaryFilter::STAGE_OPTION_COUNT - 1) %
                   DictionaryFilter::STAGE_OPTION_COUNT);
    });
    // Forward wraps as well: with 5 options, a step from 4 gives 5 % 5 = 0.
    h.stageButtons[1]->onClick.AddListener(
        [&h] { h.SetStage((h.dictionaryFilter.currentStageSelection + 1) % DictionaryFilter::STAGE_OPTION_COUNT); });
    h.rarityText = &Stepper(page, "Rarity", rows[4], h.rarityButtons);
    h.rarityButtons[0]->onClick.AddListener([&h] {
        h.SetRarity((h.dictionaryFilter.currentRaritySelection + DictionaryFilter::RARITY_OPTION_COUNT - 1) %
                    DictionaryFilter::RARITY_OPTION_COUNT);
    });
    h.rarityButtons[1]->onClick.AddListener(
        [&h] { h.SetRarity((h.dictionaryFilter.currentRaritySelection + 1) % DictionaryFilter::RARITY_OPTION_COUNT); });

    const auto bottom = layout::Columns(rows[6], {layout::Fill, theme.buttonWidth * 0.75f}, theme.gap);
    TextStyle amount = theme.label;
    amount.wrap = false;
    h.amountText = &widgets::Caption(page, "Amount", bottom[0], amount);
    h.resetButton = &widgets::TextButton(page, "ResetButton", bottom[1], theme.dangerButton, "bag_trunk_filter_reset");
    h.resetButton->onClick.AddListener([&h] { h.ResetValues(); });
    return h;
}

void DictionaryFilterHandler::ShowOptions() {
    // The selections index the key tables unchecked, so both must stay in range: SetStage and
    // SetRarity clamp them, and ResetValues sets them to 0.
    widgets::SetKeys(*stageText, {"dictionary_stage",
                                  DictionaryFilter::STAGE_KEYS[static_cast<size_t>(dictionaryFilter.currentStageSelection)]});
    widgets::SetKeys(*rarityText, {"dictionary_rarity", DictionaryFilter::RARITY_KEYS[static_cast<size_t>(
                                                            dictionaryFilter.currentRaritySelection)]});
}

void DictionaryFilterHandler::ResetValues() {
    dictionaryFilter.currentRaritySelection = 0;
    dictionaryFilter.currentStageSelection = 0;
    dictionaryFilter.searchString.clear();
    // The listener must not hear of this change, or it would run the filter through
    // SetSearchString and one reset would filter more than once.
    searchField->SetTextWithoutNotify("");
    ShowOptions();
    // A different ownership than before runs the filter itself; the same one runs it here.
    const int before = dictionaryFilter.ownedTypeIndex;
    // This call overwrites the ownership index, so the old one has to be read before it;
    // afterwards the two cases could not be told apart.
    SetOwnTypeIndex(DictionaryFilter::OWNED_ALL);
    if (before == DictionaryFilter::OWNED_ALL && filterCards) filterCards(dictionaryFilter);
    // Hidden last, because a change of ownership passes through UpdateFilter, which shows the
    // button.
    resetButton->gameObject().SetActive(false);
}

void DictionaryFilterHandler::SetSearchString(const std::string& search) {
    dictionaryFilter.searchString = search;
    UpdateFilter();
}

void DictionaryFilterHandler::SetStage(int index) {
    // An index outside the range stops at the nearest end. The arrows have already wrapped theirs,
    // so the clamp matters to other callers.
    dictionaryFilter.currentStageSelection = std::clamp(index, 0, DictionaryFilter::STAGE_OPTION_COUNT - 1);
    ShowOptions();
    UpdateFilter();
}

void DictionaryFilterHandler::SetRarity(int index) {
    dictionaryFilter.currentRaritySelection = std::clamp(index, 0, DictionaryFilter::RARITY_OPTION_COUNT - 1);
    ShowOptions();
    UpdateFilter();
}

void DictionaryFilterHandler::SetOwnTypeIndex(int index) {
    // The tabs are set even when the index is unchanged, but the filter does not run then. The
    // index is stored without a clamp, unlike stage and rarity, so callers must pass a valid tab.
    ownedButtons->Show(index);
    if (index == dictionaryFilter.ownedTypeIndex) return;
    dictionaryFilter.ownedTypeIndex = index;
    UpdateFilter();
}

void DictionaryFilterHandler::UpdateFilter() {
    // The button shows after any change, even one back to the first option; ResetValues alone
    // hides it.
    resetButton->gameObject().SetActive(true);
    // filterCards is empty until the owner of the page sets it, and until then a choice is only
    // stored.
    if (filterCards) filterCards(dictionaryFilter);
}

void DictionaryFilterHandler::ShowAmount(int shown) {
    widgets::SetKey(*amountText, "dictionary_amount", {{"count", std::to_string(shown)}});
}

void DictionaryFilterHandler::ShowProgress(int known, int all) {
    widgets::SetKey(*progressText, "dictionary_known_count",
                    {{"known", std::to_string(known)}, {"all", std::to_string(all)}});
    // With no cards at all the share is 0, which avoids a division by zero. 30 known of 120 give
    // 0.25.
    const float share = all > 0 ? static_cast<float>(known) / static_cast<float>(all) : 0;
    // The share becomes the right anchor, so 0.25 fills a quarter of the track at whatever width
    // it has. The clamp keeps the fill inside the track if known exceeds all.
    progressFill->transform.SetAnchors({0, 0}, {std::clamp(share, 0.0f, 1.0f), 1});
    progressFill->SetActive(known > 0);
}

}  // namespace arvolt
