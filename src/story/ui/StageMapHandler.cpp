#include "story/ui/StageMapHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "story/StageCardManager.h"
#include "story/ui/DifficultyTab.h"
#include "story/ui/StageButton.h"
#include "story/ui/StageDetailDialog.h"
#include "story/ui/StageGroupManager.h"
#include "story/ui/StageLineDrawer.h"
#include "ui/DialogShell.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr Vec2 PAGE_SIZE{1840, 1040};  // as large as the book it lies over
constexpr float TITLE_PLATE_WIDTH = 520;
constexpr float TITLE_PLATE_TOP = 36;  // in map units
constexpr std::string_view CARD_BACKGROUND_PREFIX = "card_bg_";
constexpr std::string_view MAP_PICTURE_PREFIX = "story_map_";

// A group's landscape is named after its card background: "card_bg_farm" lies under "story_map_farm".
std::string MapPicture(const StageData::Group& group) {
    if (group.background.starts_with(CARD_BACKGROUND_PREFIX))
        return std::string(MAP_PICTURE_PREFIX) + group.background.substr(CARD_BACKGROUND_PREFIX.size());
    return group.background;
}

}  // namespace

StageMapHandler& StageMapHandler::Build(GameObject& parent) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(parent, "StoryDialog", PAGE_SIZE, theme,
                                            {.titleKey = "main_scene_btn_story", .closeButton = true});
    auto& h = shell.gameObject().AddComponent<StageMapHandler>();
    h.shell = &shell;
    const auto rows = layout::Rows(layout::Full(), {layout::Fill, theme.tabHeight}, theme.gap);

    GameObject& view = layout::Child(*shell.content, "Map", rows[0]);
    // The view takes the drags but draws nothing itself: the landscapes cover it but for the borders between
    // them, which FillMap lays as ground strips, so the frame does not blend the whole view once more under them.
    view.AddComponent<Image>("", theme.colors.stage.WithAlpha(0));
    GameObject& content = view.CreateChild("Content");
    content.AddComponent<LayoutOptOut>("the map reaches past the view that clips it");
    CanvasGroup& group = content.AddComponent<CanvasGroup>();
    h.map = &content;
    h.scrollRect = &view.AddComponent<ScrollRect>();
    h.scrollRect->content = &content;
    h.scrollRect->horizontal = true;
    h.scrollRect->vertical = false;
    h.stageGroupManager = &StageGroupManager::Attach(*h.scrollRect, &group);

    // Beneath the map: a page button either side and the three difficulty tabs between them.
    const float pageButton = theme.tabHeight * 1.2f;
    const auto bottom = layout::Columns(rows[1], {pageButton, layout::Fill, pageButton}, theme.gap);
    h.previousButton =
        &widgets::IconButton(*shell.content, "PreviousButton", bottom[0], theme.secondaryButton, "icon_back");
    h.nextButton = &widgets::IconButton(*shell.content, "NextButton", bottom[2], theme.secondaryButton, "icon_back");
    h.nextButton->gameObject().Find("Icon")->GetComponent<Image>()->flipX = true;
    h.previousButton->onClick.AddListener([&h] { h.Page(-1); });
    h.nextButton->onClick.AddListener([&h] { h.Page(1); });
    GameObject& tabRow = layout::Child(*shell.content, "Difficulty", bottom[1]);
    const auto cells = layout::Columns(layout::Full(), 3, theme.gap);
    const Stage::Difficulty difficulties[] = {Stage::Difficulty::EASY, Stage::Difficulty::MEDIUM,
                                              Stage::Difficulty::HARD};
    for (size_t i = 0; i < 3; ++i) h.tabs.push_back(&DifficultyTab::Build(tabRow, cells[i], difficulties[i]));

    h.stageDetailDialog = &StageDetailDialog::Build(parent);
    return h;
}

void StageMapHandler::OnEnable() {
    FillMap();
    stageGroupManager->Restore();
}

void StageMapHandler::Open() {
    shell->Open();
    FillMap();
    stageGroupManager->Restore();
}

void StageMapHandler::Close() {
    stageDetailDialog->CloseDialog();
    shell->Close();
}

void StageMapHandler::FillMap() {
    const StageCardManager* stages = StageCardManager::instance;
    if (!stageButtons.empty() || !stages || !stages->GetIsReady() || stages->stageData.groups.empty()) return;
    const Theme& theme = Theme::Standard();
    const float height = std::round(scrollRect->gameObject().transform.Size().y);
    mapScale = height / MAP_HEIGHT;
    const StageData& data = stages->stageData;
    const StageData::Group& last = data.groups.back();
    const float width = (last.mapX + last.mapWidth) * mapScale;
    map->transform.SetAnchors({0, 0}, {0, 0});
    map->transform.SetPivot({0, 0});
    map->transform.SetSizeDelta({width, height});
    map->transform.SetAnchoredPosition({0, 0});

    // The landscapes, then the road over them, then the titles and the stages on top.
    // The landscapes at their own size, so their painted roads run through the stages; the ground between two
    // groups is the border the road crosses.
    float groundFrom = 0;  // where the last landscape ended
    auto ground = [&](float to, const std::string& name) {
        if (to <= groundFrom) return;
        widgets::Picture(*map, name, layout::Full().At({0, 0}, {to - groundFrom, height}, {groundFrom, 0}), "",
                         theme.colors.stage)
            .preserveAspect = false;
    };
    for (const StageData::Group& group : data.groups) {
        const std::string name = "Group_" + std::to_string(group.number);
        // Whole canvas units: a landscape drawn at one pixel size wherever the map stands keeps one scaled copy.
        const float left = std::round(group.mapX * mapScale);
        const float right = std::round((group.mapX + group.mapWidth) * mapScale);
        ground(left, "Ground_" + std::to_string(group.number));
        Image& land = widgets::Picture(*map, name, layout::Full().At({0, 0}, {right - left, height}, {left, 0}),
                                       MapPicture(group));
        land.preserveAspect = false;
        groundFrom = right;
    }
    ground(std::round(width), "Ground_End");
    std::vector<StageButton*> buttons;
    GameObject& stageLayer = layout::Child(*map, "Stages", layout::Full());
    for (const StageData::Group& group : data.groups) {
        for (const Stage& stage : group.stages) {
            StageButton& button =
                StageButton::Build(stageLayer, stage, stage.mapPosition * mapScale, STAGE_BUTTON_SIZE * mapScale);
            button.stageDetailDialog = [this](const Stage& chosen, bool locked) {
                stageDetailDialog->OpenDialog(chosen, locked);
            };
            buttons.push_back(&button);
        }
    }
    stageButtons = buttons;
    lineDrawer = &StageLineDrawer::Build(*map, buttons);
    // The road lies under the stages.
    lineDrawer->gameObject().SetSiblingIndex(stageLayer.GetSiblingIndex());
    for (const StageData::Group& group : data.groups) {
        const float plateHeight = theme.lineHeight;
        const float left = std::round(group.mapX * mapScale);
        const float right = std::round((group.mapX + group.mapWidth) * mapScale);
        const float centre = (left + right) / 2;
        Image& plate = widgets::Panel(*map, "Title_" + std::to_string(group.number),
                                      layout::Full().At({0, 0}, {TITLE_PLATE_WIDTH, plateHeight},
                                                        {centre - TITLE_PLATE_WIDTH / 2, TITLE_PLATE_TOP * mapScale}),
                                      theme.descriptionBox);
        titles.push_back(&plate.gameObject());
        titleSpans.push_back({left, right, centre - TITLE_PLATE_WIDTH / 2, plate.gameObject().transform.anchoredPosition().x});
        plate.raycastTarget = false;
        TextStyle title = theme.heading;
        title.color = theme.colors.light;
        title.alignment = Text::Alignment::CENTER;
        widgets::Label(plate.gameObject(), "Text", layout::Full().Inset(layout::Insets::Symmetric(theme.smallGap, 0)),
                       title, group.stageGroupJson);
    }
}

// The title stands over its group's middle, moved aside to the part of the group in view (and kept within its
// group); with less of the group in view than the plate is wide, it is hidden rather than cut by the view's edge.
void StageMapHandler::PlaceTitles() {
    if (titles.empty()) return;
    const float viewLeft = -map->transform.anchoredPosition().x;
    const float viewRight = viewLeft + scrollRect->gameObject().transform.Size().x;
    for (size_t i = 0; i < titles.size(); ++i) {
        GameObject& plate = *titles[i];
        const TitleSpan& span = titleSpans[i];
        const float width = plate.transform.Size().x;
        const float from = std::max(span.left, viewLeft), to = std::min(span.right, viewRight);
        const bool fits = to - from >= width;
        if (plate.activeSelf() != fits) plate.SetActive(fits);
        if (!fits) continue;
        const float x = std::clamp((span.left + span.right - width) / 2, from, to - width);
        RectTransform& t = plate.transform;
        t.SetAnchoredPosition({span.placedPosition + x - span.placedLeft, t.anchoredPosition().y});
    }
}

StageButton* StageMapHandler::FindStage(const std::string& stageId) const {
    for (StageButton* button : stageButtons) {
        if (button->stage && button->stage->stageId == stageId) return button;
    }
    return nullptr;
}

void StageMapHandler::Page(int direction) {
    const float view = scrollRect->gameObject().transform.Size().x;
    const float range = map->transform.Size().x - view;
    if (range <= 0) return;
    const float position =
        std::clamp(scrollRect->horizontalNormalizedPosition() + direction * view / range, 0.0f, 1.0f);
    scrollRect->StopMovement();
    scrollRect->SetHorizontalNormalizedPosition(position);
}

void StageMapHandler::ScrollTo(const StageButton& stage) {
    const float view = scrollRect->gameObject().transform.Size().x;
    const float range = map->transform.Size().x - view;
    if (range <= 0) return;
    const float x = stage.gameObject().transform.anchoredPosition().x + stage.gameObject().transform.Size().x / 2;
    scrollRect->StopMovement();
    scrollRect->SetHorizontalNormalizedPosition(std::clamp((x - view / 2) / range, 0.0f, 1.0f));
}

}  // namespace arvolt
