/*
 * Builds a tab whose click writes the shared difficulty and whose look is read back from it by
 * polling. The click does not recolour the tab: Update finds the new value in the manager and
 * calls ShowSelected, so a change made elsewhere shows in the same way. Build has to fill the
 * widget pointers before Start or Update runs, since ShowSelected uses them unchecked.
 */
#include "story/ui/DifficultyTab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "story/StageDifficultyManager.h"
#include "ui/FocusRing.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float PICTURE_ASPECT = 300.0f / 110.0f;  // the tab pictures' width to height

bool DifficultyReady() {
    return StageDifficultyManager::instance && StageDifficultyManager::instance->GetIsReady();
}

}  // namespace

const char* DifficultyTab::TextKey(Stage::Difficulty difficulty) {
    switch (difficulty) {
        case Stage::Difficulty::EASY:
            return STORY_EASY_DIFFICULTY;
        case Stage::Difficulty::MEDIUM:
            return STORY_MEDIUM_DIFFICULTY;
        case Stage::Difficulty::HARD:
            return STORY_HARD_DIFFICULTY;
        case Stage::Difficulty::TUTORIAL:
            break;
    }
    return "";
}

std::string DifficultyTab::Picture(Stage::Difficulty difficulty) {
    std::string name(Stage::DifficultyName(difficulty));
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "story_tab_" + name;
}

DifficultyTab& DifficultyTab::Build(GameObject& parent, const layout::Area& area, Stage::Difficulty difficulty) {
    const Theme& theme = Theme::Standard();
    GameObject& cell =
        layout::Child(parent, std::string("Tab_") + std::string(Stage::DifficultyName(difficulty)), area);
    const float height = theme.tabHeight;
    // The picture's width follows from the tab height: a height of 55 gives 55 * 300 / 110 = 150.
    // The label takes what is left of the row.
    const auto parts = layout::Columns(layout::Full(), {height * PICTURE_ASPECT, layout::Fill}, theme.smallGap);
    GameObject& body = layout::Child(cell, "Button", parts[0].At({0, 0.5f}, {height * PICTURE_ASPECT, height}));
    auto& tab = cell.AddComponent<DifficultyTab>();
    tab.difficulty = difficulty;
    tab.buttonBackground = &body.AddComponent<Image>(Picture(difficulty));
    tab.button = &body.AddComponent<Button>();
    FocusRing::Attach(body, theme);
    TextStyle label = theme.heading;
    label.alignment = Text::Alignment::LEFT;
    tab.difficultyText = &widgets::Label(cell, "Label", parts[1], label, TextKey(difficulty));
    tab.button->onClick.AddListener([&tab] { tab.ChangeDifficulty(); });
    // Dimmed at first; Start sets the real state from the manager.
    tab.ShowSelected(false);
    return tab;
}

void DifficultyTab::ChangeDifficulty() {
    if (DifficultyReady()) StageDifficultyManager::instance->ChangeDifficulty(difficulty);
}

void DifficultyTab::ShowSelected(bool isSelected) {
    selected = isSelected;
    const Theme& theme = Theme::Standard();
    buttonBackground->color = isSelected ? Color::White() : theme.colors.muted;
    difficultyText->color = isSelected ? theme.colors.ink : theme.colors.ink.WithAlpha(0.6f);
}

void DifficultyTab::Start() {
    if (difficulty == Stage::Difficulty::TUTORIAL) difficultyText->text.clear();
    const bool ready = DifficultyReady();
    if (ready) lastStageDifficultyManagerDifficulty = StageDifficultyManager::instance->difficulty;
    ShowSelected(ready && StageDifficultyManager::instance->difficulty == difficulty);
}

void DifficultyTab::Update() {
    if (!DifficultyReady()) return;
    const Stage::Difficulty current = StageDifficultyManager::instance->difficulty;
    // The second test catches a flag that is out of date although the value did not move. If the
    // module was not ready in Start, the last value is still the default EASY and the tab is
    // dimmed; once the module is ready at EASY, the values match but the EASY tab must still light
    // up.
    if (current == lastStageDifficultyManagerDifficulty && selected == (current == difficulty)) return;
    lastStageDifficultyManagerDifficulty = current;
    ShowSelected(current == difficulty);
}

}  // namespace arvolt
