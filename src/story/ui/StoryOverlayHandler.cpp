/*
 * Builds the overlay's widgets in code and then steps through a scene one line at a time. SetLines
 * has to fill the line arrays before OpenDialog, which fades the overlay in and hands over to
 * StartTalking; that runs TypeLine, and the buttons it shows at the end lead to
 * IncreaseTalkingStep or CancelTalking. currentTalking is the shared index into the line arrays,
 * isTalking blocks both buttons' actions while a line is typed, and open blocks them once the
 * overlay fades out. Both endings go through HideOverlayAnimation, which runs the caller's action
 * last.
 */
#include "story/ui/StoryOverlayHandler.h"

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

// The box of the lines across the bottom of the screen and the speakers standing on it.
constexpr float BOX_HEIGHT = 400;
constexpr float SPEAKER_SIZE = 480;

}  // namespace

StoryOverlayHandler& StoryOverlayHandler::Build(GameObject& canvas) {
    const Theme& theme = Theme::Standard();
    GameObject& root = layout::Child(canvas, NAME, layout::Full());
    auto& s = root.AddComponent<StoryOverlayHandler>();
    s.canvasGroup = &root.AddComponent<CanvasGroup>();
    // The dim takes every press, so nothing below the story reacts while it is told.
    layout::Child(root, "Dim", layout::Full()).AddComponent<Image>("", theme.colors.dim);

    const layout::Area screen = layout::Full().Inset(theme.margin);
    const layout::Area boxArea = screen.Bottom(BOX_HEIGHT);
    const Vec2 speakerSize{SPEAKER_SIZE, SPEAKER_SIZE};
    for (bool left : {true, false}) {
        // Anchored to the bottom left or bottom right corner of the screen area and raised by
        // BOX_HEIGHT, so the picture's lower edge rests on the top edge of the box.
        const layout::Area area = screen.At({left ? 0.0f : 1.0f, 1}, speakerSize, {0, -BOX_HEIGHT});
        Image& picture = widgets::Picture(root, left ? "SpeakerLeft" : "SpeakerRight", area, "");
        picture.gameObject().SetActive(false);
        (left ? s.speakerLeft : s.speakerRight) = &picture.gameObject();
        (left ? s.speakerLeftImage : s.speakerRightImage) = &picture;
    }

    GameObject& box = widgets::Panel(root, "Box", boxArea, theme.descriptionBox).gameObject();
    const layout::Area inside = widgets::Content(theme.descriptionBox).Inset(theme.margin);
    const auto rows = layout::Rows(inside, {theme.lineHeight, layout::Fill}, theme.smallGap);
    TextStyle nameStyle = theme.boxText;
    nameStyle.bold = true;
    nameStyle.wrap = false;
    s.speakerName = &widgets::Caption(box, "SpeakerName", rows[0], nameStyle);
    const auto body = layout::Columns(rows[1], {layout::Fill, theme.buttonWidth}, theme.gap);
    // The size stays while a line is typed: a text shrinking as it grows would jump under the reader's eyes.
    TextStyle lineStyle = theme.boxText;
    lineStyle.bestFit = false;
    lineStyle.alignment = Text::Alignment::TOP_LEFT;
    s.text = &widgets::Caption(box, "Text", body[0], lineStyle);
    // The filling row comes first and pushes both buttons to the bottom of the column, continue
    // beneath cancel.
    const auto buttons = layout::Rows(body[1], {layout::Fill, theme.buttonHeight, theme.buttonHeight}, theme.smallGap);
    s.lastStepButton = &widgets::TextButton(box, "CancelButton", buttons[1], theme.secondaryButton, "cancel");
    s.nextStepButton = &widgets::TextButton(box, "ContinueButton", buttons[2], theme.primaryButton, "continue");
    s.lastButtonText = &widgets::CaptionOf(*s.lastStepButton);
    s.nextButtonText = &widgets::CaptionOf(*s.nextStepButton);
    s.lastStepButton->onClick.AddListener([&s] { s.CancelTalking(); });
    s.nextStepButton->onClick.AddListener([&s] { s.IncreaseTalkingStep(); });

    s.writingAudioSource = &root.AddComponent<AudioSource>();
    s.writingAudioSource->clip = AudioClip::FromContent(WRITING_SOUND);
    root.SetActive(false);
    return s;
}

// Splits the lines into parallel arrays, replacing the earlier scene. Entry i of each array
// belongs to the same line, so they must grow together.
void StoryOverlayHandler::SetLines(const std::vector<Line>& lines) {
    textJsons.clear();
    speakerLeftTalking.clear();
    speakerSprites.clear();
    speakerNameJsons.clear();
    for (const Line& line : lines) {
        textJsons.push_back(line.textJson);
        speakerLeftTalking.push_back(line.speakerLeftTalking);
        speakerSprites.push_back(line.speakerSprite);
        speakerNameJsons.push_back(line.speakerNameJson);
    }
}

void StoryOverlayHandler::Start() {
    // A mismatch is only logged. ShowSpeaker checks its index against each array on its own, so a
    // short array leaves out a speaker, picture or name instead of being read past its end.
    if (speakerLeftTalking.size() != textJsons.size() || speakerSprites.size() != textJsons.size()) {
        Debug::LogError("Speaker Arrays do not have the same length");
    }
}

bool StoryOverlayHandler::IsOpen() const { return open; }

void StoryOverlayHandler::OpenDialog(std::function<void()> complete, std::function<void()> cancel) {
    // The captions are set anew at each opening, so a key put on them earlier does not carry over.
    widgets::SetKey(*lastButtonText, "cancel");
    widgets::SetKey(*nextButtonText, "continue");
    // The end of a scene switches both flags off; without this a reopened overlay would take no
    // presses.
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
    onComplete = std::move(complete);
    onCancel = std::move(cancel);
    open = true;
    canvasGroup->alpha = 0;
    text->text.clear();
    speakerName->text.clear();
    gameObject().SetActive(true);
    ShowButtons(false);
    speakerLeft->SetActive(false);
    speakerRight->SetActive(false);
    // The first speaker is shown before the fade, so the picture appears together with the
    // overlay, while the typing waits until the fade is complete.
    if (!speakerLeftTalking.empty()) ShowSpeaker(currentTalking);
    Tween::Fade(*canvasGroup, 1, alphaAnimationTime).SetEase(Ease::Type::IN_EXPO).OnComplete([this] {
        StartTalking();
    });
}

void StoryOverlayHandler::StartTalking() {
    if (isTalking) return;
    if (currentTalking < 0 || currentTalking >= static_cast<int>(textJsons.size())) return;
    // Raised before the typing starts and lowered at the end of TypeLine, so a second TypeLine
    // cannot write into the same text meanwhile.
    isTalking = true;
    ShowSpeaker(currentTalking);
    Run(TypeLine(widgets::Localized(textJsons[static_cast<size_t>(currentTalking)])));
}

// The line is taken by value because the coroutine goes on reading it after each wait; a reference
// to the caller's temporary string would dangle by then.
Task<> StoryOverlayHandler::TypeLine(std::string line) {
    writingAudioSource->Play();
    text->text.clear();
    // Whole characters, so an umlaut is never cut in half on the screen.
    for (std::string_view character : Utf8::Characters(line)) {
        text->text += character;
        // A clip that ends before the line does is started again only at a space, so the sound
        // resumes between words. At LETTER_TIME 0.03 a line of 40 characters takes about 1.2
        // seconds.
        if (character == " " && !writingAudioSource->isPlaying()) writingAudioSource->Play();
        co_await WaitForSeconds(LETTER_TIME);
    }
    ShowButtons(true);
    isTalking = false;
    // A reader who continued by keys finds continue focused again, so Enter reads on.
    if (continuedByKeys) {
        if (Engine* engine = Engine::Current()) engine->events.SetFocus(&nextStepButton->gameObject());
    }
}

void StoryOverlayHandler::IncreaseTalkingStep() {
    if (isTalking || !open) return;
    Engine* engine = Engine::Current();
    // The focus is read before ShowButtons hides the very button that may hold it; TypeLine uses
    // the answer to give the focus back after the next line.
    continuedByKeys = engine != nullptr && engine->events.focused() == &nextStepButton->gameObject();
    text->text.clear();
    ShowButtons(false);
    ++currentTalking;
    // With three lines, continuing from index 2 gives 3, which is past the end, so the scene
    // completes. The range is tested first, so the empty key check never reads outside the array.
    if (currentTalking < static_cast<int>(textJsons.size()) && !textJsons[static_cast<size_t>(currentTalking)].empty()) {
        StartTalking();
        return;
    }
    HideOverlayAnimation([this] {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
        if (onComplete) onComplete();
    });
}

void StoryOverlayHandler::CancelTalking() {
    // Without a cancel action the scene cannot be skipped, and a line being typed has to finish
    // first.
    if (isTalking || !open || !onCancel) return;
    // The screen below must take presses again once the story is gone, whatever the cancel action does.
    HideOverlayAnimation([this] {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
        if (onCancel) onCancel();
    });
}

void StoryOverlayHandler::HideOverlayAnimation(std::function<void()> onCompleteAnimation) {
    ShowButtons(false);
    // Cleared at the start of the fade, not at its end, so a second press during the fade cannot
    // start another ending and run the caller's action twice.
    open = false;
    writingAudioSource->Stop();
    Tween::Fade(*canvasGroup, 0, alphaAnimationTime)
        .SetEase(Ease::Type::IN_EXPO)
        .OnComplete([this, done = std::move(onCompleteAnimation)] {
            // The overlay is switched off before the action runs, so whatever the action opens is
            // not covered by it.
            gameObject().SetActive(false);
            if (done) done();
        });
}

bool StoryOverlayHandler::OnCancel() {
    if (!open) return false;
    // The cancel button is active only between lines, so Escape during the fade-in or the typing
    // is used up without effect. Once the fade-out has begun, the check above lets Escape pass on.
    if (onCancel && lastStepButton->gameObject().activeSelf()) CancelTalking();
    return true;
}

void StoryOverlayHandler::ShowButtons(bool show) {
    nextStepButton->gameObject().SetActive(show);
    lastStepButton->gameObject().SetActive(show && onCancel != nullptr);
}

void StoryOverlayHandler::ShowSpeaker(int line) {
    // A negative line turns into a huge index here and is turned away by the range check below.
    const auto index = static_cast<size_t>(line);
    if (index >= speakerLeftTalking.size()) return;
    const bool left = speakerLeftTalking[index];
    const Theme& theme = Theme::Standard();
    // The one who speaks stands in full light; one who spoke before stays, in the shade, listening.
    Image& talking = left ? *speakerLeftImage : *speakerRightImage;
    Image& listening = left ? *speakerRightImage : *speakerLeftImage;
    // An empty sprite name keeps the picture this side already has, so a speaker's later lines
    // need not repeat it.
    if (index < speakerSprites.size() && !speakerSprites[index].empty()) talking.sprite = speakerSprites[index];
    talking.color = Color::White();
    talking.gameObject().SetActive(true);
    listening.color = theme.colors.muted;
    speakerName->alignment = left ? Text::Alignment::LEFT : Text::Alignment::RIGHT;
    if (index < speakerNameJsons.size() && !speakerNameJsons[index].empty()) {
        widgets::SetKey(*speakerName, speakerNameJsons[index]);
    } else {
        // Clears the name of the previous speaker, which would otherwise stand over this line.
        speakerName->text.clear();
    }
}

}  // namespace arvolt
