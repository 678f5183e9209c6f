#pragma once
// Scripts the first match of a new player: per tutorial step one text in a description box and one group of
// pointer arrows aimed at what the text is about, and only the card and field that step is about can be dragged,
// clicked or dropped on; after the last step the match goes on freely against the easy opponent.
#include <array>
#include <vector>

#include "engine/task/Task.h"
#include "ui/TutorialHandler.h"

namespace arvolt {

class Button;
class CardClickHandler;
class CardEnterHandler;
class FightManager;
class GameObject;
class CardDetailHelper;
using MatchCardDetailDialog = CardDetailHelper;  // the shared card detail popup

class TutorialFightHandler : public TutorialHandler {
public:
    enum class Box { NONE, BOTTOM, TOP };
    // What moves the tutorial on to the next step.
    enum class Advance { GOT_IT, DRAG_START, DROP, COMPUTER_MOVE, DETAIL_OPEN, DETAIL_CLOSE, NONE };
    // What a pointer arrow points at: a hand slot, a board field, one arrow of the card in the detail popup, or a
    // part of the detail popup.
    enum class Target {
        HAND_SLOT, FIELD, DETAIL_CARD_ARROW,
        DETAIL_ATTACK, DETAIL_ATTACK_TYPE, DETAIL_PHY_DEF, DETAIL_MAG_DEF,
        DETAIL_RARITY, DETAIL_STARS, DETAIL_CLOSE,
    };

    struct Arrow {
        int container;
        Movement movement;  // also the way it points
        Target target;
        int index = -1;  // the hand slot, the field or the card direction
    };

    struct Step {
        int hideContainer = -1;  // hidden as the step begins
        float wait = 0;          // seconds before the step shows anything; the boxes go away at once
        Box box = Box::NONE;     // NONE hides both boxes
        int text = -1;           // "tut_<text>"
        bool gotIt = false;
        float pointerWait = 0;  // seconds between the box and the pointer
        int container = -1;     // the arrow group shown, -1 keeps the groups as they are
        std::vector<int> arrows{};  // the arrows that move in it
        bool onlyCardsInHand = false;  // arrows at hand slots whose card was played stay hidden
        std::vector<int> dragSlots{};
        std::vector<int> dropFields{};
        std::vector<int> clickSlots{};
        bool activateDialogButton = false;  // the detail popup's close button becomes active
        Advance advance = Advance::NONE;
    };

    static constexpr int HAND_SLOTS = 8;
    static constexpr int FIELDS = 16;
    static constexpr int CONTAINERS = 17;
    static constexpr int ARROWS = 21;
    static constexpr int DETAIL_CLOSE_STEP = 17;  // closing the detail popup at this step moves on
    // The boxes leave the player's hand free: they span the board and the opponent's side.
    static constexpr Vec2 BOX_SIZE{1400, 170};
    static constexpr float BOX_MARGIN = 12;  // from the canvas's right edge and from its top or bottom
    // The top box's places: at the top of the screen over the card popup, and under the score over the board.
    static layout::Area TopOverPopup();
    static layout::Area TopOverBoard();
    // The bottom box's place, over the board's last row and the opponent's side.
    static layout::Area BottomOverBoard();
    // The fields a step is about: where it lets a card drop, what its arrows point at, and the card placed last.
    static std::vector<int> FieldsOfStep(const Step& step, int lastPlacedField);
    // Whether a box in the given place would cover one of the fields.
    static bool Covers(const layout::Area& place, const std::vector<int>& fields);
    // The box a step shows over the board: its own, unless that one would cover a field the step is about and the
    // other one does not (the bottom box covers the last row, the top one the first).
    static Box BoxOverBoard(const Step& step, int lastPlacedField);

    std::array<CardClickHandler*, FIELDS> gameFieldCardClickHandler{};
    std::array<CardClickHandler*, HAND_SLOTS> deckCardClickHandler{};
    std::array<CardEnterHandler*, FIELDS> gameFieldCardEnterHandler{};
    MatchCardDetailDialog* detailDialog = nullptr;
    Button* dialogButton = nullptr;  // the detail popup's close button
    FightManager* fightManager = nullptr;
    GameObject* overlay = nullptr;  // the boxes and arrow groups, drawn over the detail popup

    // The step table; every step from 0 to the last fight tutorial step has an entry.
    static const Step& StepAt(int step);
    // The 21 pointer arrows: group, motion and target.
    static const Arrow& ArrowAt(int arrow);
    // Builds the boxes and the arrows, aimed at the scene's objects as they stand now, on the layer and the
    // component on the fight object.
    static TutorialFightHandler& Attach(FightManager& fight, GameObject& layer, MatchCardDetailDialog& detail);

    void HandleTutorialSteps() override;
    void EnableAllCards(bool enable);
    // The match ended before the last step (surrender): hides the texts and arrows and stops the script.
    void StopTutorial();
    // The step currently shown (-1 before the first or when no tutorial runs).
    int ShownStep() const { return shownStep; }
    bool Running() const { return running; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetUp();
    Task<> RunStep(int step);
    void ShowBox(const Step& step);
    void ShowPointer(const Step& step);
    void ApplyInput(const Step& step);
    bool TriggerReached(const Step& step) const;
    bool SlotInHand(int slot) const;
    GameObject& ArrowTarget(const Arrow& arrow) const;
    void BuildArrows();

    bool setUp = false;
    bool running = false;
    int shownStep = -1;
    bool placementSeen = false;
};

}  // namespace arvolt
