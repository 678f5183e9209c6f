#pragma once
// A short story scene told over the current screen: the overlay fades in, types its localised lines letter by
// letter with the writing sound, shows who speaks (picture and name) and waits after each line for continue (or
// cancel, when the scene may be skipped); at the end it fades out and runs the completion action, on cancel the
// cancel action. Each use (the new game's intro, the main menu's tutorial offer and closing words, the campaign's
// scenes) is its own overlay configured with its lines.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/task/Task.h"

namespace arvolt {

class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;

class StoryOverlayHandler : public Component, public ICancelHandler {
public:
    static constexpr const char* NAME = "StoryOverlay";
    static constexpr float LETTER_TIME = 0.03f;  // seconds per typed character
    static constexpr const char* WRITING_SOUND = "sounds/writing";

    // One line of a scene: its text key, which side speaks it, the speaker's picture and the key of their name.
    struct Line {
        std::string textJson;
        bool speakerLeftTalking = true;
        std::string speakerSprite;
        std::string speakerNameJson;
    };

    CanvasGroup* canvasGroup = nullptr;
    AudioSource* writingAudioSource = nullptr;
    GameObject* speakerLeft = nullptr;
    GameObject* speakerRight = nullptr;
    Image* speakerLeftImage = nullptr;
    Image* speakerRightImage = nullptr;
    Text* speakerName = nullptr;
    Button* nextStepButton = nullptr;
    Button* lastStepButton = nullptr;
    Text* text = nullptr;
    Text* nextButtonText = nullptr;
    Text* lastButtonText = nullptr;

    // The scene's lines, in order; the three arrays of one overlay have the same length. An empty text key ends
    // the scene at that line.
    std::vector<std::string> textJsons;
    std::vector<bool> speakerLeftTalking;
    std::vector<std::string> speakerSprites;
    std::vector<std::string> speakerNameJsons;  // may be empty: no names shown

    float alphaAnimationTime = 1.5f;
    int currentTalking = 0;
    bool isTalking = false;
    std::function<void()> onComplete;
    std::function<void()> onCancel;

    // Builds the overlay, hidden, as the last child of the canvas.
    static StoryOverlayHandler& Build(GameObject& canvas);
    void SetLines(const std::vector<Line>& lines);

    // Starts the scene; without onCancel there is no cancel button.
    void OpenDialog(std::function<void()> onComplete, std::function<void()> onCancel);
    void IncreaseTalkingStep();
    void CancelTalking();

    // Shown and not yet faded out.
    bool IsOpen() const;
    // Escape cancels where cancelling is offered, and is held by the open overlay otherwise.
    bool OnCancel() override;

protected:
    void Start() override;

private:
    void StartTalking();
    Task<> TypeLine(std::string line);
    void HideOverlayAnimation(std::function<void()> onCompleteAnimation);
    void ShowButtons(bool show);
    void ShowSpeaker(int line);

    bool open = false;
    bool continuedByKeys = false;
};

}  // namespace arvolt
