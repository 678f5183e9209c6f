#pragma once
// Base of the tutorial scripts (the first match, the main menu): the shared step counter's +1 and -1, which rerun
// the script's current step, the description boxes at the bottom and the top of the screen, each with a text beside
// a got-it button or a text across the whole box, and the pointer arrows, grouped in containers of which at most
// one is shown at a time.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "base/Geometry.h"
#include "ui/Layout.h"

namespace arvolt {

class Button;
class Text;

class TutorialHandler : public Component {
public:
    // How an arrow moves back and forth from where it rests: UP by +movingAmount on the local y axis, DOWN by
    // -movingAmount on y, LEFT by +movingAmount on the local x axis, RIGHT by -movingAmount on x. The canvas y axis
    // points down, so each offset leads away from what an arrow pointing that way points at: an arrow built by
    // BuildArrow rests at its target and swings back from it.
    enum class Movement { UP, DOWN, LEFT, RIGHT };

    static constexpr const char* ARROW_SPRITE = "pointer_arrow";
    static constexpr float ARROW_SIZE = 130;
    // The picture's tip lies this far (in arrow sizes) from its centre, along the way it points.
    static constexpr float ARROW_TIP = 0.47f;

    std::vector<GameObject*> arrows;
    std::vector<GameObject*> tutorialContainers;  // arrow groups; an arrow is a child of its group
    GameObject* descriptionContainerBottom = nullptr;
    Text* descriptionBottom = nullptr;               // the text beside the got-it button
    Text* descriptionBottomWithoutButton = nullptr;  // the text across the whole box
    Button* gotItButtonBottom = nullptr;
    Text* gotItButtonTextBottom = nullptr;
    GameObject* descriptionContainerTop = nullptr;
    Text* descriptionTop = nullptr;
    Text* descriptionTopWithoutButton = nullptr;
    Button* gotItButtonTop = nullptr;
    Text* gotItButtonTextTop = nullptr;
    int currentTutorialArrowContainer = -1;  // -1: none shown
    int movingAmount = 15;
    float movingTime = 0.75f;  // seconds per sweep

    // What the script does at the tutorial module's current step.
    virtual void HandleTutorialSteps() = 0;
    // The tutorial module's step +1 / -1, then HandleTutorialSteps(). The got-it buttons call IncreaseTutorialStep.
    void IncreaseTutorialStep();
    void DecreaseTutorialStep();

    // For each card object: clickable and dragable on its click handler, dropable on its drop handler (either may
    // be missing). The handler types belong to the screen the script runs on.
    template <class ClickHandler, class DropHandler>
    static void ActivateCardDrag(std::span<GameObject* const> cardObjects, bool active) {
        for (GameObject* card : cardObjects) {
            if (!card) continue;
            if (auto* click = card->GetComponent<ClickHandler>()) click->clickable = click->dragable = active;
            if (auto* drop = card->GetComponent<DropHandler>()) drop->dropable = active;
        }
    }

    void EnableTutorialArrowContainer(int i);
    void DisableTutorialArrowContainer(int i);
    // Shows the bottom (top) box with the localised "tut_<step>" (its click wording after mouse input), beside the got-it button when withButton, and
    // hides the other box.
    void EnableBottomDescription(bool withButton, int step);
    void EnableTopDescription(bool withButton, int step);
    void HideBottomDescription();
    void HideTopDescription();
    // An arrow whose group is not the one shown is hidden; otherwise it is shown and swings without end between its
    // rest position and the movement's offset, one sweep per movingTime.
    void MoveArrowAnimation(int arrowIndex, int containerIndex, Movement movement);
    // Hides an arrow and puts it back where it rests.
    void StopArrow(int arrowIndex);

    Vec2 MovementOffset(Movement movement) const;
    // Where an arrow rests: its position when it was first animated.
    Vec2 ArrowRestPosition(int arrowIndex) const;

    // The two description boxes on the layer, in the theme's description-box look, hidden, their got-it buttons
    // bound to IncreaseTutorialStep.
    void BuildDescriptionBoxes(GameObject& layer, const layout::Area& bottom, const layout::Area& top);
    // A hidden arrow container filling the layer, appended to tutorialContainers.
    GameObject& BuildArrowContainer(GameObject& layer);
    // A hidden arrow in the container pointing the movement's way with its tip at the given canvas point,
    // appended to arrows.
    GameObject& BuildArrow(GameObject& container, Vec2 tip, Movement movement);
    // The canvas point of a target that an arrow pointing the movement's way aims at: the middle of the side it
    // comes from, `inset` units inside the rectangle (negative: outside).
    static Vec2 AimPoint(const GameObject& target, Movement movement, float inset);

private:
    // Builds one box; the texts and button it makes are written to the given members.
    GameObject& BuildBox(GameObject& layer, const std::string& name, const layout::Area& area, Text*& withButton,
                         Text*& withoutButton, Button*& button, Text*& buttonText);
    void EnableDescription(bool bottom, bool withButton, int step);

    std::vector<std::optional<Vec2>> arrowRest;
};

}  // namespace arvolt
