/*
 * Shows tutorial steps as text boxes with a button and as arrows that swing towards what the
 * player should press. The Build methods create the boxes, containers and arrows hidden; later
 * calls reveal them, containers and arrows by index. A step change goes to TutorialManager first,
 * then HandleTutorialSteps responds. An arrow starts only if its container is the current one, so
 * the container has to be enabled first.
 */
#include "ui/TutorialHandler.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/TutorialManager.h"
#include "ui/PointerWording.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// The picture points down and to the right; these turns (clockwise, degrees) make it point each way.
float PictureRotation(TutorialHandler::Movement movement) {
    // Clockwise from right, the picture points to 45 degrees, so UP ends at 45 - 135 = -90 and
    // LEFT at 45 + 135 = 180.
    switch (movement) {
        case TutorialHandler::Movement::UP: return -135;
        case TutorialHandler::Movement::DOWN: return 45;
        case TutorialHandler::Movement::LEFT: return 135;
        case TutorialHandler::Movement::RIGHT: return -45;
    }
    return 0;
}

// Unit vectors with y growing downwards, which is why UP is negative.
Vec2 Pointing(TutorialHandler::Movement movement) {
    switch (movement) {
        case TutorialHandler::Movement::UP: return {0, -1};
        case TutorialHandler::Movement::DOWN: return {0, 1};
        case TutorialHandler::Movement::LEFT: return {-1, 0};
        case TutorialHandler::Movement::RIGHT: return {1, 0};
    }
    return {};
}

bool ValidIndex(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

}  // namespace

void TutorialHandler::IncreaseTutorialStep() {
    if (!TutorialManager::instance) return;
    TutorialManager::instance->IncreaseTutorialStep();
    HandleTutorialSteps();
}

void TutorialHandler::DecreaseTutorialStep() {
    if (!TutorialManager::instance) return;
    TutorialManager::instance->DecreaseTutorialStep();
    HandleTutorialSteps();
}

void TutorialHandler::EnableTutorialArrowContainer(int i) {
    if (!ValidIndex(i, tutorialContainers.size())) return;
    tutorialContainers[static_cast<size_t>(i)]->SetActive(true);
    currentTutorialArrowContainer = i;
}

// A valid index clears the current container whichever it is, so disable the old one before
// enabling the next. Enabling 1 and then disabling 0 leaves 1 visible, yet MoveArrowAnimation
// starts no arrow in it.
void TutorialHandler::DisableTutorialArrowContainer(int i) {
    if (!ValidIndex(i, tutorialContainers.size())) return;
    tutorialContainers[static_cast<size_t>(i)]->SetActive(false);
    currentTutorialArrowContainer = -1;
}

void TutorialHandler::EnableBottomDescription(bool withButton, int step) { EnableDescription(true, withButton, step); }

void TutorialHandler::EnableTopDescription(bool withButton, int step) { EnableDescription(false, withButton, step); }

void TutorialHandler::HideBottomDescription() {
    if (descriptionContainerBottom) descriptionContainerBottom->SetActive(false);
}

void TutorialHandler::HideTopDescription() {
    if (descriptionContainerTop) descriptionContainerTop->SetActive(false);
}

void TutorialHandler::EnableDescription(bool bottom, bool withButton, int step) {
    GameObject* shown = bottom ? descriptionContainerBottom : descriptionContainerTop;
    GameObject* other = bottom ? descriptionContainerTop : descriptionContainerBottom;
    Text* besideButton = bottom ? descriptionBottom : descriptionTop;
    Text* across = bottom ? descriptionBottomWithoutButton : descriptionTopWithoutButton;
    Button* gotIt = bottom ? gotItButtonBottom : gotItButtonTop;
    // Checked before the first change, so a box with a missing part leaves the screen as it was.
    if (!shown || !besideButton || !across || !gotIt) return;
    if (other) other->SetActive(false);
    // Step 4 asks for tut_4, or tut_4_click after mouse input if the texts have it. The wording is
    // picked at this call.
    widgets::SetKey(withButton ? *besideButton : *across, widgets::PointerWordingKey("tut_" + std::to_string(step)));
    besideButton->gameObject().SetActive(withButton);
    across->gameObject().SetActive(!withButton);
    gotIt->gameObject().SetActive(withButton);
    shown->SetActive(true);
}

// Runs against the pointing direction: with movingAmount 30, RIGHT gives {-30, 0}, so the arrow
// draws back from its target and the yoyo brings it in again.
Vec2 TutorialHandler::MovementOffset(Movement movement) const {
    const float amount = static_cast<float>(movingAmount);
    switch (movement) {
        case Movement::UP: return {0, amount};
        case Movement::DOWN: return {0, -amount};
        case Movement::LEFT: return {amount, 0};
        case Movement::RIGHT: return {-amount, 0};
    }
    return {};
}

Vec2 TutorialHandler::ArrowRestPosition(int arrowIndex) const {
    if (ValidIndex(arrowIndex, arrowRest.size()) && arrowRest[static_cast<size_t>(arrowIndex)])
        return *arrowRest[static_cast<size_t>(arrowIndex)];
    return ValidIndex(arrowIndex, arrows.size()) ? arrows[static_cast<size_t>(arrowIndex)]->transform.anchoredPosition()
                                                 : Vec2{};
}

void TutorialHandler::StopArrow(int arrowIndex) {
    if (!ValidIndex(arrowIndex, arrows.size())) return;
    GameObject& arrow = *arrows[static_cast<size_t>(arrowIndex)];
    if (arrowRest.size() < arrows.size()) arrowRest.resize(arrows.size());
    auto& rest = arrowRest[static_cast<size_t>(arrowIndex)];
    // Recorded once, before MoveArrowAnimation starts a tween, so later stops return to the placed
    // position and not to some point in mid-swing.
    if (!rest) rest = arrow.transform.anchoredPosition();
    // The tween goes first, or it would keep moving the arrow after the position is reset.
    arrow.KillTweens();
    arrow.transform.SetAnchoredPosition(*rest);
    arrow.SetActive(false);
}

void TutorialHandler::MoveArrowAnimation(int arrowIndex, int containerIndex, Movement movement) {
    if (!ValidIndex(arrowIndex, arrows.size())) return;
    StopArrow(arrowIndex);
    // The arrow has already been stopped and hidden here, so one from another container stays out
    // of sight.
    if (containerIndex != currentTutorialArrowContainer) return;
    GameObject& arrow = *arrows[static_cast<size_t>(arrowIndex)];
    arrow.SetActive(true);
    Tween::Move(arrow, ArrowRestPosition(arrowIndex) + MovementOffset(movement), movingTime)
        .SetEase(Ease::Type::IN_OUT_SINE)
        .SetLoops(-1, Tween::LoopType::YOYO);
}

GameObject& TutorialHandler::BuildBox(GameObject& layer, const std::string& name, const layout::Area& area,
                                      Text*& withButton, Text*& withoutButton, Button*& button, Text*& buttonText) {
    const Theme& theme = Theme::Standard();
    GameObject& box = *&widgets::Panel(layer, name, area, theme.descriptionBox).gameObject();
    const layout::Area inside = widgets::Content(theme.descriptionBox);
    const auto columns = layout::Columns(inside, {layout::Fill, theme.buttonWidth * 0.65f}, theme.gap);
    withButton = &widgets::Caption(box, "Description", columns[0], theme.boxText);
    // Lies over the same area as the text and button columns; EnableDescription shows one layout
    // or the other.
    withoutButton = &widgets::Caption(box, "DescriptionWithoutButton", inside, theme.boxText);
    button = &widgets::TextButton(box, "GotIt", columns[1].Centred({theme.buttonWidth * 0.65f, theme.buttonHeight}),
                                  theme.primaryButton, "tut_got_it_button");
    buttonText = &widgets::CaptionOf(*button);
    // The listener holds this handler by pointer, so the handler must live as long as the button
    // can be pressed.
    button->onClick.AddListener([this] { IncreaseTutorialStep(); });
    box.SetActive(false);
    return box;
}

void TutorialHandler::BuildDescriptionBoxes(GameObject& layer, const layout::Area& bottom, const layout::Area& top) {
    descriptionContainerBottom = &BuildBox(layer, "TutorialBottom", bottom, descriptionBottom,
                                           descriptionBottomWithoutButton, gotItButtonBottom, gotItButtonTextBottom);
    descriptionContainerTop = &BuildBox(layer, "TutorialTop", top, descriptionTop, descriptionTopWithoutButton,
                                        gotItButtonTop, gotItButtonTextTop);
}

GameObject& TutorialHandler::BuildArrowContainer(GameObject& layer) {
    GameObject& container = layer.CreateChild("TutorialArrows " + std::to_string(tutorialContainers.size()));
    container.transform.Stretch();
    container.SetActive(false);
    // Its place in this list is the index the enable, disable and animation calls expect.
    tutorialContainers.push_back(&container);
    return container;
}

GameObject& TutorialHandler::BuildArrow(GameObject& container, Vec2 tip, Movement movement) {
    GameObject& arrow = container.CreateChild("Arrow " + std::to_string(arrows.size()));
    arrow.transform.SetAnchors({0, 0}, {0, 0});
    arrow.transform.SetPivot({0.5f, 0.5f});
    arrow.transform.SetSize({ARROW_SIZE, ARROW_SIZE});
    // The tip is where the arrow should touch, so the centre lies ARROW_TIP of the picture's size
    // behind it: for RIGHT, further left.
    const Vec2 centre = tip - Pointing(movement) * (ARROW_TIP * ARROW_SIZE);
    const RectF& parent = container.transform.LocalRect();
    // Anchors at {0, 0} measure from the parent rectangle's corner, so its origin is subtracted
    // from the local point. This is worked out once, so the container needs its layout by now.
    arrow.transform.SetAnchoredPosition(container.transform.WorldToLocalPoint(centre) - Vec2{parent.x, parent.y});
    arrow.transform.SetLocalRotation(PictureRotation(movement));
    arrow.AddComponent<Image>(ARROW_SPRITE).raycastTarget = false;  // the player presses what it points at
    arrow.SetActive(false);
    // Arrow indices count on across containers: after two arrows in the first, the next container
    // starts at 2.
    arrows.push_back(&arrow);
    return arrow;
}

// Gives the middle of the edge the arrow comes from, moved inwards by inset. An UP arrow stands
// below its target, so y 200, height 100 and inset 10 give y 290; DOWN gives 210.
Vec2 TutorialHandler::AimPoint(const GameObject& target, Movement movement, float inset) {
    const RectF r = target.transform.WorldBounds();
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    switch (movement) {
        case Movement::UP: return {centre.x, r.y + r.h - inset};
        case Movement::DOWN: return {centre.x, r.y + inset};
        case Movement::LEFT: return {r.x + r.w - inset, centre.y};
        case Movement::RIGHT: return {r.x + inset, centre.y};
    }
    return centre;
}

}  // namespace arvolt
