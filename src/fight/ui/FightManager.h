#pragma once
// The match controller of the fight scene: sets up one match (story stage, puzzle, tutorial or online), shows who
// starts, runs the turns, carries out every placement with its attack chain and animations, keeps the score and
// ends the match after the sixteenth placement, on surrender or when the online opponent or server ends it.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/task/Task.h"
#include "rules/fight/AttackResolver.h"
#include "rules/fight/Board.h"

namespace arvolt {

class CardUiManager;
class ChainCountHandler;
class DeckInitManager;
class GameObject;
class KIManager;
class MatchMessageQueue;
class Text;
class TutorialFightHandler;

class FightManager : public Component, public ICancelHandler {
public:
    static constexpr const char* YOUR_TURN_KEY = "fight_scene_your_turn";
    static constexpr const char* ENEMY_TURN_KEY = "fight_scene_enemy_turn";
    static constexpr int PLACEMENTS = 16;
    static constexpr float END_GAME_DELAY = 1.0f;  // after the last resolution
    static constexpr int LOCAL_PLAYER_LOST = 999;  // endOnlineGame / onlineLoseScore values
    static constexpr int OPPONENT_LOST = -999;

    enum class Result { VICTORY = 0, DRAW = 1, DEFEAT = 2 };

    // The end of a match as the result dialog needs it.
    struct MatchEnd {
        int enemyScore = 0;
        int playerScore = 0;
        int score = 0;             // enemyScore - playerScore: negative when the player won
        int onlineLoseScore = -1;  // LOCAL_PLAYER_LOST / OPPONENT_LOST when the server ended the match
        Result result = Result::DRAW;
        bool surrender = false;  // nothing is booked for a surrender
        bool connectionLost = false;  // the online match ended because the server could not be reached: booked as a surrender
        bool online = false;
        bool puzzle = false;
        bool tutorial = false;
        int enemyDeckRarity = 0;
        bool debugMoney = false;
        // Set in an online match while the online module is there: sends the end message with our own result
        // (Result's value), at most once. The result dialog calls it when its booking says the message is due.
        std::function<void(int)> sendEndMessage = {};
    };

    // The result a score stands for; an onlineLoseScore other than -1 replaces the score.
    static Result ResultOf(int score, int onlineLoseScore);

    // Scene objects, set when the scene is built.
    std::array<CardUiManager*, PLACEMENTS> gameFieldCards{};
    DeckInitManager* playerDeckManager = nullptr;
    DeckInitManager* enemyDeckManager = nullptr;
    KIManager* kIManager = nullptr;
    TutorialFightHandler* tutorialHandler = nullptr;  // the fight tutorial; none outside the tutorial scene set-up
    GameObject* playerDecisionContainer = nullptr;
    GameObject* playerDecisionArrow = nullptr;
    Text* playerDecisionText = nullptr;
    Text* scoreText = nullptr;
    Text* playerTurnText = nullptr;
    Text* enemyTurnText = nullptr;
    GameObject* onlinePlayersContainer = nullptr;
    Text* onlinePlayerText = nullptr;
    Text* onlineEnemyText = nullptr;
    GameObject* onlineTimerContainer = nullptr;
    Text* timerText = nullptr;
    // Marks the card placed last, by either side, until the next placement; hidden before the first.
    GameObject* lastPlacedMark = nullptr;
    int lastPlacedField = -1;  // the field of the card placed last, by either side
    // Counts what a placement takes as its chain resolves.
    ChainCountHandler* chainCount = nullptr;
    // Where dialogs of the scene attach: a full-canvas layer drawn above the board, hands and texts.
    GameObject* dialogLayer = nullptr;
    // The online module's match messages; none in offline play.
    MatchMessageQueue* matchMessages = nullptr;

    // Match state
    int currentTurn = 0;
    bool playerTurn = true;
    int enemyScore = 0;
    int playerScore = 0;
    bool matchOver = false;
    bool placementRunning = false;
    bool paused = false;
    bool onlineMatch = false;
    std::optional<std::string> onlineEnemyCardId;
    int onlineEnemyGameFieldIndex = -1;
    int endOnlineGame = -1;
    std::string remainingTime = "65";
    std::string oldLeaderBoardScore;
    int onlineMatchMessageQueueIndex = 0;
    bool endMessageSent = false;
    bool puzzle = false;

    // Development switches, off in normal play.
    bool debugPlayerStart = false;
    bool debugMoney = false;
    bool debugNoCoinAnimation = false;
    bool debugFakePlayer = false;
    bool debugRepeatMatch = false;
    // With the puzzle module's generator: no result dialog; each match is booked on the candidate puzzle, the next
    // one is generated and the scene loads again at once.
    bool debugPuzzleGenerator = false;

    // Hooks for the dialogs of the scene.
    CallbackList<const MatchEnd&> onMatchEnd;  // the match is over: the result dialog takes over
    CallbackList<bool> onPauseChange;          // true when paused
    // Escape or the back key: the in-fight settings dialog toggles itself; unset, Escape pauses and resumes.
    std::function<void()> toggleSettingsDialog;
    // Shows the fight help once, at the first offline match after the tutorial; unset, nothing is recorded.
    std::function<void()> showHelpDialog;
    // An online ranked match's leaderboard score changed: old and new score, for the result dialog.
    CallbackList<const std::string&, const std::string&> onScoreChange;
    // Raised after each placement's chain has been animated, with the field and the steps (tests, tutorial).
    CallbackList<int, const PlacementResolution&> onPlacementResolved;

    void StartCoinAnimation();
    void StartGame();
    void StartEnemyTurn();
    void LockDecks();
    // Places the card of a hand view on an empty board view; refused when the field is taken, a placement runs
    // or the match is over. The placement runs on as a task; returns whether it started.
    bool HandleCardPlacedOnField(CardUiManager& deckCardManager, CardUiManager& gameFieldCardManager,
                                 bool sendByOnlineEnemy);
    void SetScore();
    // The match is over: shown and booked by the result dialog, or, for the puzzle generator, booked on the
    // candidate before the next match starts.
    void EndGame(int onlineLoseScore);
    // Hides the turn texts and score 0.5 s later; the result dialog calls it when it is set up.
    void HideTurnTexts();
    void Surrender();
    // Loads the fight scene anew after the given time (restart); LeaveToMainScene goes back to the menu.
    void RepeatScene(float seconds);
    void LeaveToMainScene();
    void SetPaused(bool value);

    // Reads the old leaderboard score of a ranked match, then shows the timer and the player names.
    void InitOnlineMatch();
    void HandleOnlineMatchMessage();
    void HandleOnlineEnemyCardPlacement();

    // The board as the battle rules see it.
    Board CurrentBoard() const;
    // The score as the plaque shows it: the player's count on the left like the player's hand, in the sides'
    // colours.
    static std::string ScoreText(int player, int enemy);
    bool OnCancel() override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // The end of a surrender, or of an online match whose connection is gone: a defeat with nothing booked.
    void EndWithoutResult(bool connectionLost);
    Task<> CoinAnimation();
    Task<> TurnStart();
    Task<> Placement(CardUiManager* hand, CardUiManager* field);
    Task<> AnimateSteps(const PlacementResolution& resolution);
    Task<> EndTurn();
    Task<> DelayedHide();
    Task<> Repeat(float seconds);
    Task<> OnlineSetUp();
    void NextGeneratorMatch();
    void SendEndMessage(int result);
    void OfflineSetUp();
    bool IsTutorial() const;
    bool HandsFilled() const;
    std::string Localized(const char* key) const;
};

}  // namespace arvolt
