#pragma once
// The result dialog of the match scene: turns a finished match into victory, draw or defeat and books its money,
// stage, puzzle and quest progress in the profile, then shows the result with both points flying in, counts the
// won coins into the balance, offers a rewarded video after a victory and leaves by continue or restart.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/task/Task.h"
#include "fight/ui/FightManager.h"
#include "ui/Layout.h"

namespace arvolt {

class AsyncOperation;
class AudioSource;
class Button;
class DialogBackgroundManager;
class DialogShell;
class Image;
class Text;

class MatchResultDialog : public Component {
public:
    // SURRENDER is shown as DEFEAT and never passed to SetUpDialog.
    enum class FightResult { VICTORY = 0, DRAW = 1, DEFEAT = 2, SURRENDER = 3 };

    static constexpr int ONLINE_VICTORY_MONEY = 100;
    static constexpr int ONLINE_VICTORY_AD_MONEY = 200;
    static constexpr int ONLINE_LOSS_AD_MONEY = 100;
    static constexpr int LOCAL_PLAYER_LOST = 999;   // onlineLoseScore values of the online end messages
    static constexpr int OPPONENT_LOST = -999;
    static constexpr float COIN_STEP = 0.01f;       // seconds per counted coin
    static constexpr const char* NAME = "EndGameDialog";
    static constexpr float SHOW_BOARD_WIDTH = 340;
    static constexpr float POINTS_WIDTH = 160;  // each side's points
    static constexpr float MONEY_WIDTH = 240;   // the right-hand column of the balance, whose coin the won one meets
    static constexpr float WON_WIDTH = 240;     // the won money, left of its coin

    // The end of a match as the match controller reports it.
    struct MatchEnd {
        int score = 0;             // enemy cards - player cards on the board
        int onlineLoseScore = -1;  // LOCAL_PLAYER_LOST / OPPONENT_LOST when an online match ended off the board
        int enemyScore = 0;
        int playerScore = 0;
        int enemyDeckRarity = 0;
        bool debugMoney = false;
        bool canSendEndMessage = false;  // the online module is there to take the end message
    };
    // What was booked, and what the dialog is set up with.
    struct Booking {
        FightResult result = FightResult::DEFEAT;
        int money = -1;          // the match's money; <= 0 shows no count-up
        int advertisement = -1;  // the video bonus on offer; < 0 offers none
        bool online = false;
        // The online end message is due: the match ended on the board and the online module is there.
        bool sendEndMessage = false;
    };

    // Books the result in the profile (stage or puzzle victory, online money) from the modules' current match.
    static Booking BookMatchEnd(const MatchEnd& end);

    // State
    int extraMoney = 0;
    int rewardMoney = -1;
    int currentMoney = 0;
    bool animationRunning = false;
    bool dialogVisible = false;
    Vec2 initPostion;
    std::shared_ptr<AsyncOperation> mainScene;

    // Screen elements (set by Build)
    DialogShell* shell = nullptr;
    DialogBackgroundManager* dialogBackgroundManager = nullptr;
    GameObject* dialog = nullptr;  // the panel that grows
    Text* resultText = nullptr;
    Image* resultIcon = nullptr;
    GameObject* resultGlow = nullptr;  // shown for a victory
    AudioSource* resultSound = nullptr;
    Button* continueButton = nullptr;
    Button* showBoardButton = nullptr;   // on the panel: steps aside to show the final board
    Button* showResultButton = nullptr;  // above the board while it is shown: the result again
    Image* dim = nullptr;
    bool boardShown = false;
    Button* restartButton = nullptr;
    Text* continueText = nullptr;
    Text* restartText = nullptr;
    Text* colon = nullptr;  // between the two points
    Text* enemyPoints = nullptr;
    Text* playerPoints = nullptr;
    GameObject* startPoint = nullptr;
    GameObject* moneyContainer = nullptr;
    Text* extraMoneyText = nullptr;
    Text* currentPlayerMoneyText = nullptr;
    GameObject* extramoneyContainer = nullptr;
    GameObject* animationCoin = nullptr;
    AudioSource* coinSound = nullptr;
    std::vector<std::shared_ptr<AudioClip>> coinAudioClips;
    GameObject* adContainer = nullptr;
    Button* adButton = nullptr;
    Text* watchAdText = nullptr;
    Text* rewardMoneyText = nullptr;
    GameObject* scoreContainer = nullptr;
    Text* oldScore = nullptr;
    Text* newScore = nullptr;
    GameObject* newScoreRect = nullptr;
    float coinRise = 0;  // how far the flying coin rises from the won money to the balance

    // Raised when the player leaves the dialog, with true for restart (the scene change follows the shrink).
    CallbackList<bool> onContinue;

    // Builds the dialog, hidden and shrunk to size 0, as the last child of the canvas; with the scene, so the
    // button texts are localised then.
    static MatchResultDialog& Build(GameObject& canvas);

    void SetUpDialog(FightResult fightResult, int extraMoney, int rewardVideoMoney, bool online, int enemyScore,
                     int playerScore);
    void Show(const Booking& booking, int enemyScore, int playerScore);
    // The match controller's end of a match: a surrender books nothing; otherwise the result is booked, the online
    // end message goes out through the controller when it is due, and the result is shown.
    Booking ShowMatchEnd(const FightManager::MatchEnd& end);
    // A surrender: a defeat with hidden points and nothing booked.
    void ShowSurrender(bool online);
    // Steps the panel and the dim aside to show the final board (show), or brings the result back.
    void ShowBoard(bool show);
    void AnimatePoint(bool enemy, int score);
    Task<> PlayMoneyAnimation(int extraMoney, int currentMoney);
    Task<> ShowMoneyTransferText(int extraMoney, int currentMoney);
    Task<> ShowScoreChange(std::string oldScore, std::string newScore);
    void ShowAd();
    void AddRewardMoney(float reward);
    void Continue(bool restart);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> victoryClip, drawClip, defeatClip;
    std::string victorySprite = "result_victory", drawSprite = "result_draw", defeatSprite = "result_defeat";
    Vec2 enemyPointsHome, playerPointsHome;
    Vec2 newScoreOffsetMin, newScoreOffsetMax;
    layout::Area continueBeside, continueAlone;  // the continue button beside the restart button, or alone
    GameObject* pointsRow = nullptr;
    // With the points, money and video rows; (a surrender) without them; with the points only (no money, no video).
    Vec2 fullPanelSize, shortPanelSize, pointsPanelSize;
    int rewardListener = 0;
    int countGeneration = 0;  // a new count-up makes an older one stop
};

}  // namespace arvolt
