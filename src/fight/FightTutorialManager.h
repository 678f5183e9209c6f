#pragma once
// Scripts the first match of a new player: per tutorial step one text in a description box, and only the card and
// field that step is about can be dragged, clicked or dropped on; after the last step the match goes on freely.
#include <array>
#include <vector>

#include "engine/core/Component.h"

namespace arvolt {

class Button;
class CardClickHandler;
class CardEnterHandler;
class FightManager;
class GameObject;
class MatchCardDetailDialog;
class Text;

class FightTutorialManager : public Component {
public:
    enum class Box { NONE, BOTTOM, TOP };
    // What moves the tutorial on to the next step.
    enum class Advance { GOT_IT, DRAG_START, DROP, COMPUTER_MOVE, DETAIL_OPEN, DETAIL_CLOSE, NONE };

    struct Step {
        float wait = 0;     // seconds before the step shows anything
        int text = -1;      // "tut_<text>", -1 keeps the box as it is
        Box box = Box::NONE;
        bool gotIt = false;
        std::vector<int> dragSlots;
        std::vector<int> dropFields;
        std::vector<int> clickSlots;
        Advance advance = Advance::NONE;
    };

    static constexpr int HAND_SLOTS = 8;
    static constexpr int FIELDS = 16;

    std::array<CardClickHandler*, FIELDS> gameFieldCardClickHandler{};
    std::array<CardClickHandler*, HAND_SLOTS> deckCardClickHandler{};
    std::array<CardEnterHandler*, FIELDS> gameFieldCardEnterHandler{};
    MatchCardDetailDialog* detailDialog = nullptr;
    FightManager* fightManager = nullptr;
    GameObject* bottomBox = nullptr;
    GameObject* topBox = nullptr;
    Text* bottomText = nullptr;
    Text* topText = nullptr;
    Button* bottomButton = nullptr;
    Button* topButton = nullptr;

    // The step table; every step from 0 to the last fight tutorial step has an entry.
    static const Step& StepAt(int step);
    // Builds the two description boxes on the layer and the component on the fight object.
    static FightTutorialManager& Attach(FightManager& fight, GameObject& layer, MatchCardDetailDialog& detail);

    void HandleTutorialSteps();
    void EnableAllCards(bool enable);
    void IncreaseTutorialStep();
    // The step currently shown (-1 before the first or when no tutorial runs).
    int ShownStep() const { return shownStep; }
    bool Running() const { return running; }

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyStep(const Step& step);
    void ShowBox(Box box, int text, bool gotIt);
    bool TriggerReached(const Step& step) const;

    bool running = false;
    int shownStep = -1;
    float waitLeft = 0;
    bool pending = false;  // the current step waits before it applies
    bool placementSeen = false;
};

}  // namespace arvolt
