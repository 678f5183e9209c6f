/*
 * Builds the ad's whole screen in code and runs it on a simple clock. Create lays out the stage,
 * progress bar, countdown and skip button, and starts the tweens; Update then adds up the frame
 * times and ends the video at its full length. An ending comes through Finish, from the clock or
 * the skip button, or through OnDestroy when the overlay is removed early. The reported flag is
 * shared by all of them and lets only the first one report.
 */
#include "shop/HouseAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/task/Time.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DialogBackgroundManager.h"

namespace arvolt {

namespace {

// Cards of the showcase: a few of every rarity class, so the video looks like a pack opening.
constexpr const char* SHOWCASE_CARDS[] = {"card_32", "card_90", "card_6", "card_12", "card_55"};
constexpr float CARD_W = 250, CARD_H = 330;

}  // namespace

HouseAdOverlay& HouseAdOverlay::Create(Scene& scene) {
    using D = DialogBackgroundManager;
    GameObject& root = scene.CreateObject(NAME);
    root.transform.SetAnchors({0, 0}, {0, 0});
    root.transform.SetPivot({0, 0});
    root.transform.SetSize({CANVAS_WIDTH, CANVAS_HEIGHT});
    root.AddComponent<Image>("", Color::FromRgb(0x05060B));  // covers and blocks the whole screen
    auto& overlay = root.AddComponent<HouseAdOverlay>();

    // The "video": a night-blue stage with a glow line and the cards sweeping across it.
    GameObject& stage = D::Place(root, "Video", {160, 90, 1600, 900});
    stage.AddComponent<Image>("", Color::FromRgb(0x1B2340));
    D::Place(stage, "Horizon", {0, 610, 1600, 6}).AddComponent<Image>("", Color::FromRgb(0xFFD45A, 0.8f));
    overlay.showcase = &D::Place(stage, "Showcase", {0, 0, 1600, 900});
    for (int i = 0; i < static_cast<int>(std::size(SHOWCASE_CARDS)); ++i) {
        // Cards are 250 wide and 280 apart, which leaves gaps of 30; the last one spans 1260 to
        // 1510 on the 1600 wide stage.
        GameObject& card = D::Place(*overlay.showcase, std::string("Card ") + std::to_string(i),
                                    {140.0f + i * 280, 240, CARD_W, CARD_H});
        // The pivot moves to the middle so the card grows and tilts around its centre. The
        // position has to be set again because it now means that centre: card 1 sits at 140 + 280
        // + 125 = 545, 300 + 165 = 465.
        card.transform.SetPivot({0.5f, 0.5f});
        card.transform.SetAnchoredPosition({140.0f + i * 280 + CARD_W / 2, 300 + CARD_H / 2});
        card.AddComponent<Image>(SHOWCASE_CARDS[i]).preserveAspect = true;
        card.transform.SetLocalScale({0, 0});
        // Each card starts from scale 0 a quarter second after the one before; the fifth begins at
        // 1.0 s and is full size at 1.6 s. The tilt loops without end, in alternating directions.
        Tween::Scale(card, {1, 1}, 0.6f).SetDelay(0.25f * i).SetEase(Ease::Type::OUT_BACK);
        Tween::Rotate(card, i % 2 == 0 ? 6.0f : -6.0f, 1.2f).SetLoops(-1, Tween::LoopType::YOYO);
    }
    Text& title = D::AddLabel(stage, "Title", {0, 60, 1600, 140}, "ARVOLT", 120, Color::FromRgb(0xFFD45A));
    title.bold = true;
    GameObject& coin = D::Place(stage, "Coin", {740, 680, 120, 120});
    coin.AddComponent<Image>("coin").preserveAspect = true;
    Tween::MoveY(coin, 640, 0.5f).SetLoops(-1, Tween::LoopType::YOYO).SetEase(Ease::Type::IN_OUT_QUINT);

    GameObject& bar = D::Place(root, "Progress", {160, 1010, 1600, 16});
    bar.AddComponent<Image>("", Color::FromRgb(0x2B2F3D));
    GameObject& fill = D::Place(bar, "Fill", {0, 0, 1600, 16});
    overlay.progressFill = &fill.AddComponent<Image>("", Color::FromRgb(0xFFD45A));
    overlay.progressFill->type = Image::Type::FILLED;
    overlay.progressFill->fillAmount = 0;
    overlay.countdown = &D::AddLabel(root, "Countdown", {1650, 20, 110, 60}, "", 40, Color::White());

    Button& skip = D::AddButton(root, "Skip", {1780, 20, 110, 110}, "button_red", "");
    // The icon ignores raycasts so that a press on it reaches the button underneath.
    D::Place(skip.gameObject(), "Icon", {25, 25, 60, 60}).AddComponent<Image>("icon_close").raycastTarget = false;
    skip.onClick.AddListener([&overlay] { overlay.Skip(); });
    overlay.skipButton = &skip.gameObject();
    overlay.skipButton->SetActive(false);
    // Update uses progressFill, countdown and skipButton without null checks, so this call has to
    // come after all three are set.
    overlay.Update();  // the first frame shows the countdown
    return overlay;
}

void HouseAdOverlay::Update() {
    // Once an ending is reported the clock stops, so a further frame cannot finish the video a
    // second time.
    if (reported) {
        return;
    }
    elapsed += Time::deltaTime;
    progressFill->fillAmount = std::min(1.0f, elapsed / VIDEO_LENGTH);
    // Rounded up, so 2.3 s left shows 3 and 0 appears only when the time is over. The lower limit
    // of 0 covers a last frame that overshoots the length.
    countdown->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, VIDEO_LENGTH - elapsed))));
    skipButton->SetActive(elapsed >= SKIP_AFTER);
    if (elapsed >= VIDEO_LENGTH) {
        Finish(HouseAdNetwork::ShowResult::FINISHED);
    }
}

void HouseAdOverlay::Skip() {
    if (!reported) {
        Finish(HouseAdNetwork::ShowResult::SKIPPED);
    }
}

// Reached without a report when something else removes the object, such as its scene closing;
// whoever waits for the result then still gets one.
void HouseAdOverlay::OnDestroy() {
    if (!reported) {
        reported = true;
        if (onFinished) onFinished(HouseAdNetwork::ShowResult::FAILED);
    }
}

void HouseAdOverlay::Finish(HouseAdNetwork::ShowResult result) {
    // Must come before Destroy, or OnDestroy would take the video for unfinished and report FAILED
    // as well.
    reported = true;
    GameObject::Destroy(&gameObject());
    if (onFinished) onFinished(result);
}

}  // namespace arvolt
