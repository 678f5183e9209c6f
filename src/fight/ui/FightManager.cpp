/*
 * Drives a match as a chain of tasks around a few shared flags. Once it is settled who begins,
 * TurnStart unlocks one hand and, offline, asks the computer player for its move. An accepted
 * placement is resolved on a rules board, replayed step by step on the card views, and leads
 * through EndTurn into the next TurnStart. placementRunning keeps a second placement out until the
 * first is resolved, and matchOver lets the match end once. Online, Update reads the message queue
 * and feeds the opponent's cards into the same placement path.
 */
#include "fight/ui/FightManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "engine/core/GameObject.h"
#include "base/Random.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/task/WaitWhile.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/ChainCountHandler.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/FightSettings.h"
#include "fight/ui/KIManager.h"
#include "fight/ui/TutorialFightHandler.h"
#include "fight/MatchMessageQueue.h"
#include "puzzles/PuzzleManager.h"
#include "shell/LocalizationManager.h"
#include "shell/SoundManager.h"
#include "shell/TutorialManager.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"
#include "ui/Theme.h"
#include "ui/UiNavigator.h"

namespace arvolt {

namespace {

// Length of each tween of the who-starts display and of the pause after it: an opponent start
// takes three of these in a row, a player start four.
constexpr float DECISION_TIME = 1.0f;
constexpr float HIDE_TEXTS_DELAY = 0.5f;
// The who-starts arrow points right at rotation 0: one whole turn ends at the opponent's hand on the right, and
// half a turn more at the player's on the left.
constexpr float FIRST_TURN = 360;
constexpr float PLAYER_TURN = 540;
constexpr int FIGHT_MUSIC = 1;

// A colour as the text's colour tag writes it.
std::string HexOf(Color c) {
    // Exactly '#', six hex digits and the terminating zero.
    char hex[8];
    // The clamp keeps each channel within two digits; a larger value would need a third and push
    // the last digits out of the buffer. 0.5 gives 127.5, rounded to 128, written as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return hex;
}

void Show(Text* text, bool visible) {
    if (text) text->gameObject().SetActive(visible);
}

}  // namespace

// The server's verdict is tested before the score, so a side that leads can still lose. Any other
// value, such as the -1 from EndTurn, leaves the decision to the score, which is enemy minus
// player: 6 against the player's 10 gives -4, a victory.
FightManager::Result FightManager::ResultOf(int score, int onlineLoseScore) {
    if (onlineLoseScore == LOCAL_PLAYER_LOST) return Result::DEFEAT;
    if (onlineLoseScore == OPPONENT_LOST) return Result::VICTORY;
    return score < 0 ? Result::VICTORY : score == 0 ? Result::DRAW : Result::DEFEAT;
}

std::string FightManager::ScoreText(int player, int enemy) {
    const Theme& theme = Theme::Standard();
    return "<color=" + HexOf(theme.colors.player) + ">" + std::to_string(player) + "</color>:<color=" +
           HexOf(theme.colors.enemy) + ">" + std::to_string(enemy) + "</color>";
}

// Without a localization manager the key itself is shown, so the text is not left blank.
std::string FightManager::Localized(const char* key) const {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : std::string(key);
}

bool FightManager::IsTutorial() const {
    return StageDifficultyManager::instance &&
           StageDifficultyManager::instance->difficulty == Stage::Difficulty::TUTORIAL;
}

void FightManager::Start() {
    if (SoundManager::instance && SoundManager::instance->GetIsReady()) SoundManager::instance->PlayMusic(FIGHT_MUSIC);
    if (playerTurnText) playerTurnText->text = Localized(YOUR_TURN_KEY);
    if (enemyTurnText) enemyTurnText->text = Localized(ENEMY_TURN_KEY);
    Show(playerTurnText, false);
    Show(enemyTurnText, false);
    SetScore();
    // Online, playerTurn is not decided here: the arrow waits for the START message, which names
    // the side that begins.
    if (matchMessages && matchMessages->HasCurrentMatch()) {
        InitOnlineMatch();
    } else {
        OfflineSetUp();
    }
}

void FightManager::OfflineSetUp() {
    // Later lines override earlier ones: the tutorial or an even draw comes first, then the debug
    // switch, and an active puzzle has the last word because its position is made for one side to
    // move.
    playerTurn = IsTutorial() || Random::Value() >= 0.5f;
    if (PuzzleManager::instance && PuzzleManager::instance->activePuzzle) puzzle = true;
    if (debugPlayerStart) playerTurn = true;
    if (puzzle) playerTurn = PuzzleManager::instance->activePuzzle->playerTurn;
    if (debugNoCoinAnimation) {
        StartGame();
    } else {
        StartCoinAnimation();
    }
}

void FightManager::StartCoinAnimation() { Run(CoinAnimation()); }

Task<> FightManager::CoinAnimation() {
    // playerTurn is already settled; the animation merely reveals it. Nothing is awaited between
    // showing the container and shrinking the text to 0, so the answer does not appear before the
    // arrow has stopped.
    if (playerDecisionText) playerDecisionText->text = Localized(playerTurn ? YOUR_TURN_KEY : ENEMY_TURN_KEY);
    if (playerDecisionContainer) playerDecisionContainer->SetActive(true);
    if (playerDecisionArrow && playerDecisionText) {
        GameObject& arrow = *playerDecisionArrow;
        GameObject& text = playerDecisionText->gameObject();
        arrow.transform.SetLocalRotation(0);
        text.transform.SetLocalScale({0, 0});
        co_await Tween::Rotate(arrow, FIRST_TURN, DECISION_TIME).SetEase(Ease::Type::IN_EXPO);
        // A second leg from 360 to 540, run only for a player start; otherwise the arrow stays
        // where the first leg ended.
        if (playerTurn) co_await Tween::Rotate(arrow, PLAYER_TURN, DECISION_TIME).SetEase(Ease::Type::IN_EXPO);
        co_await Tween::Scale(text, {1, 1}, DECISION_TIME).SetEase(Ease::Type::IN_EXPO);
    }
    co_await WaitForSeconds(DECISION_TIME);
    StartGame();
}

void FightManager::StartGame() {
    if (playerDecisionContainer) playerDecisionContainer->SetActive(false);
    // Called for either side in spite of its name; TurnStart looks at playerTurn itself.
    StartEnemyTurn();
    // The tutorial's first text comes once the who-starts display has gone.
    if (IsTutorial() && tutorialHandler) tutorialHandler->HandleTutorialSteps();
    TutorialManager* tutorial = TutorialManager::instance;
    if (!onlineMatch && tutorial && showHelpDialog && !tutorial->WasFightHelpShown() && tutorial->IsTutorialComplete()) {
        showHelpDialog();
        tutorial->CompleteFightHelpShown();
    }
}

void FightManager::StartEnemyTurn() { Run(TurnStart()); }

// Opens the hand of the side to move, then returns early when the move comes from elsewhere: from
// a message online, or from the player's own drag. A pause holds the computer's move back in the
// wait below, and the same task goes on afterwards, so SetPaused need not start the turn again.
Task<> FightManager::TurnStart() {
    LockDecks();
    if (onlineMatch) co_return;
    // With debugFakePlayer the computer plays the player's side too, which is why it is told whose
    // turn it is.
    if (playerTurn && !debugFakePlayer) co_return;
    const float thinking = FightSettings::instance ? FightSettings::instance->kiThinkingAnimationTime : 0.0f;
    if (thinking > 0) co_await WaitForSeconds(thinking);
    // Without the who-starts display the first turn comes before the hands have filled themselves.
    co_await WaitWhile([this] { return paused || !HandsFilled(); });
    // matchOver is read after the waits, since the match may have ended meanwhile.
    if (kIManager && !matchOver) kIManager->StartEnemyTurn(playerTurn);
}

// A missing deck counts as filled; otherwise the wait in TurnStart would not end.
bool FightManager::HandsFilled() const {
    return (!playerDeckManager || playerDeckManager->initialized()) &&
           (!enemyDeckManager || enemyDeckManager->initialized());
}

// Leaves a request on each deck instead of locking it directly; the trigger flag marks the request
// as new.
void FightManager::LockDecks() {
    Show(playerTurnText, playerTurn);
    Show(enemyTurnText, !playerTurn);
    for (DeckInitManager* deck : {playerDeckManager, enemyDeckManager}) {
        if (!deck) continue;
        // True for the one deck whose side is to move, and for neither while paused. On the
        // player's turn the player's deck gives true == true, the enemy's false == true.
        deck->activate = (deck == playerDeckManager) == playerTurn && !paused;
        deck->player = false;
        deck->lockContainerTrigger = true;
    }
}

// Built afresh from the views at each call, so the views hold the real state of the match. The
// cards are passed as const, so captures reach them through AnimateSteps and not through the
// resolver. A missing view counts as an empty field.
Board FightManager::CurrentBoard() const {
    std::array<const Card*, PLACEMENTS> cards{};
    for (size_t field = 0; field < cards.size(); ++field)
        cards[field] = gameFieldCards[field] ? gameFieldCards[field]->GetCard() : nullptr;
    return Board::FromCards(std::span<const Card* const, PLACEMENTS>(cards));
}

// The common entry for a dropped card and an online opponent's card. Everything is checked before
// any state changes, so a refusal leaves the match as it was.
bool FightManager::HandleCardPlacedOnField(CardUiManager& deckCardManager, CardUiManager& gameFieldCardManager,
                                           bool sendByOnlineEnemy) {
    if (gameFieldCardManager.IsCardSet() || placementRunning || matchOver) return false;
    if (gameFieldCardManager.gameFieldPos < 0 || deckCardManager.disabled || !deckCardManager.GetCard()) return false;
    // Set before the task starts, so a second drop in the same frame is already refused.
    placementRunning = true;
    if (playerDeckManager) playerDeckManager->ActivateLockContainer(false, true);
    if (enemyDeckManager) enemyDeckManager->ActivateLockContainer(false, false);
    // Only local placements are sent; an opponent's card would otherwise be echoed back. The id is
    // read here because Placement takes the card from the hand view.
    if (onlineMatch && !sendByOnlineEnemy && matchMessages)
        matchMessages->SendPlacement(gameFieldCardManager.gameFieldPos, deckCardManager.GetCard()->id);
    Run(Placement(&deckCardManager, &gameFieldCardManager));
    return true;
}

Task<> FightManager::Placement(CardUiManager* hand, CardUiManager* field) {
    field->TakeCard(*hand);
    for (DeckInitManager* deck : {playerDeckManager, enemyDeckManager})
        if (deck && deck->SlotOf(*hand) >= 0) deck->CardPlaced(deck->SlotOf(*hand));
    // Skipped if one of the calls above has already disabled the view.
    if (!hand->disabled) hand->DisableCard();
    field->ChangeUiBasedOnCard();
    field->PlayCardPlacedSound();
    // The mark lies on the fields' canvas-wide layer.
    const Vec2 centre = field->transform().anchoredPosition();
    lastPlacedField = field->gameFieldPos;
    if (lastPlacedMark) {
        lastPlacedMark->transform.SetAnchoredPosition(centre);
        lastPlacedMark->SetActive(false);  // shown anew, so its glow breathes again at the new card
        lastPlacedMark->SetActive(true);
    }
    if (chainCount) chainCount->Begin(field->GetCard() && field->GetCard()->playerCard == Card::Owner::ENEMY_CARD);
    // Taken after TakeCard, so the board already contains the new card.
    Board board = CurrentBoard();
    // The whole chain is worked out at once; the animation afterwards only replays its steps.
    const PlacementResolution resolution = AttackResolver::ResolvePlacementSteps(board, field->gameFieldPos);
    co_await AnimateSteps(resolution);
    if (chainCount) chainCount->End();
    // Listeners run while placementRunning is still set and before EndTurn updates the score and
    // the turn.
    onPlacementResolved.Invoke(field->gameFieldPos, resolution);
    // Must be cleared before EndTurn, which leads into the computer's next move; that placement
    // would be refused while the flag is set.
    placementRunning = false;
    co_await EndTurn();
}

// The reference stays valid because Placement holds the resolution in its own frame while it
// awaits this task.
Task<> FightManager::AnimateSteps(const PlacementResolution& resolution) {
    // How many cards deep the chain has reached at each taken card: the placed card's own takes are the first link.
    std::array<int, PLACEMENTS> links{};
    int taken = 0;
    int deepest = 0;
    for (const AttackStep& step : resolution.steps) {
        CardUiManager* attacker = gameFieldCards[static_cast<size_t>(step.attacker)];
        CardUiManager* defender = gameFieldCards[static_cast<size_t>(step.defender)];
        if (!attacker || !defender) continue;
        co_await attacker->StartDirectionAttackAnimation(step.direction, false);
        co_await defender->StartAttackAnimation(false);
        if (step.Captures()) {
            co_await defender->StartCaptureAnimation(false);
            // The view flips sides; the rules name the side, which is the same one.
            if (Card* card = defender->GetCard()) card->playerCard = step.newOwner;
            defender->ChangeBackground();
            // The placed card's own entry stays 0. If A is placed and takes B, B gets 1; if B then
            // takes C, C gets 2; if A also takes D, D gets 1, and the count stands at three taken,
            // two deep. This relies on a card's capture coming before its own attacks in the
            // steps.
            links[static_cast<size_t>(step.defender)] = links[static_cast<size_t>(step.attacker)] + 1;
            deepest = std::max(deepest, links[static_cast<size_t>(step.defender)]);
            if (chainCount) chainCount->Count(++taken, deepest);
        } else {
            co_await defender->StartDefendingAnimation(false);
        }
    }
}

Task<> FightManager::EndTurn() {
    ++currentTurn;
    // Has to precede EndGame, which copies the stored scores into the result.
    SetScore();
    playerTurn = !playerTurn;
    // currentTurn counts finished placements: after the fifteenth it is 15 and play goes on, after
    // the sixteenth it is 16 and the board is full.
    if (currentTurn < PLACEMENTS) {
        co_await TurnStart();
    } else {
        co_await WaitForSeconds(END_GAME_DELAY);
        EndGame(-1);
    }
}

void FightManager::SetScore() {
    const Board board = CurrentBoard();
    enemyScore = board.CountOwned(Card::Owner::ENEMY_CARD);
    playerScore = board.CountOwned(Card::Owner::PLAYER_CARD);
    if (scoreText) scoreText->text = ScoreText(playerScore, enemyScore);
}

void FightManager::EndGame(int onlineLoseScore) {
    // The last placement and a server verdict can both lead here; the first to arrive decides and
    // the other is ignored.
    if (matchOver) return;
    matchOver = true;
    // The generator's matches leave here without raising onMatchEnd, so no result dialog opens.
    if (debugPuzzleGenerator) {
        NextGeneratorMatch();
        return;
    }
    MatchEnd end;
    end.enemyScore = enemyScore;
    end.playerScore = playerScore;
    end.score = enemyScore - playerScore;
    end.onlineLoseScore = onlineLoseScore;
    end.result = ResultOf(end.score, onlineLoseScore);
    end.online = onlineMatch;
    end.puzzle = puzzle;
    end.tutorial = IsTutorial();
    end.enemyDeckRarity = enemyDeckManager ? enemyDeckManager->deckRarity() : 0;
    end.debugMoney = debugMoney;
    // The callback holds this component's pointer, so it may be called only while the component
    // exists. Offline it stays empty.
    if (onlineMatch && matchMessages) end.sendEndMessage = [this](int result) { SendEndMessage(result); };
    if (playerDeckManager) playerDeckManager->ActivateLockContainer(false, true);
    if (enemyDeckManager) enemyDeckManager->ActivateLockContainer(false, false);
    onMatchEnd.Invoke(end);
    if (debugRepeatMatch) RepeatScene(3);
}

void FightManager::NextGeneratorMatch() {
    if (PuzzleManager* puzzles = PuzzleManager::instance) {
        // The scores belong to the puzzle just played, so they are booked before the next one is
        // generated.
        puzzles->BookGeneratorMatch(enemyScore, playerScore);
        puzzles->GeneratePuzzle();
        if (puzzles->generatorFinished) return;  // the last batch is written and the game quits
    }
    RepeatScene(0);
}

void FightManager::SendEndMessage(int result) {
    if (endMessageSent || !matchMessages) return;
    endMessageSent = true;
    matchMessages->SendEndGame(result);
}

void FightManager::Surrender() { EndWithoutResult(false); }

void FightManager::EndWithoutResult(bool connectionLost) {
    if (matchOver) return;
    // Stops a placement or turn halfway, which is why placementRunning is reset by hand below. It
    // must come before onMatchEnd: the listener set in FightScene calls HideTurnTexts, whose new
    // task would otherwise be stopped as well.
    StopAllTasks();
    matchOver = true;
    placementRunning = false;
    // Only the step: the main menu finishes the tutorial from there and stores it as played.
    if (!onlineMatch && !puzzle && IsTutorial() && TutorialManager::instance)
        TutorialManager::instance->CompleteFightTutorial();
    MatchEnd end;
    end.enemyScore = enemyScore;
    end.playerScore = playerScore;
    end.score = enemyScore - playerScore;
    // A defeat whatever the score says, even with the player ahead. The fields not set here, among
    // them sendEndMessage, keep their defaults, so no end message goes out.
    end.result = Result::DEFEAT;
    end.surrender = true;
    end.connectionLost = connectionLost;
    end.online = onlineMatch;
    end.puzzle = puzzle;
    end.tutorial = IsTutorial();
    if (playerDeckManager) playerDeckManager->ActivateLockContainer(false, true);
    if (enemyDeckManager) enemyDeckManager->ActivateLockContainer(false, false);
    onMatchEnd.Invoke(end);
}

void FightManager::HideTurnTexts() { Run(DelayedHide()); }

Task<> FightManager::DelayedHide() {
    co_await WaitForSeconds(HIDE_TEXTS_DELAY);
    Show(playerTurnText, false);
    Show(enemyTurnText, false);
    Show(scoreText, false);
}

void FightManager::RepeatScene(float seconds) { Run(Repeat(seconds)); }

Task<> FightManager::Repeat(float seconds) {
    if (seconds > 0) co_await WaitForSeconds(seconds);
    UiNavigator::Current().Open(UiNavigator::Place::MATCH);
}

void FightManager::LeaveToMainScene() {
    UiNavigator::Current().Open(UiNavigator::Place::MAIN_MENU);
}

void FightManager::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    // During a placement both hands are locked already, and resuming must not open one in the
    // middle of a chain. The TurnStart that follows calls LockDecks with the pause state of that
    // moment.
    if (!matchOver && !placementRunning) LockDecks();
    onPauseChange.Invoke(paused);
}

bool FightManager::OnCancel() {
    if (toggleSettingsDialog) {
        toggleSettingsDialog();
    } else if (!matchOver) {
        SetPaused(!paused);
    }
    return true;
}

// Messages are read last, so a placement or verdict found in one frame is acted on in a later one.
void FightManager::Update() {
    // An opponent placement that arrives while a chain still plays waits for its end.
    if (onlineEnemyCardId && onlineEnemyGameFieldIndex != -1 && !placementRunning) {
        HandleOnlineEnemyCardPlacement();
        onlineEnemyCardId.reset();
        onlineEnemyGameFieldIndex = -1;
    }
    if (endOnlineGame != -1) {
        EndGame(endOnlineGame);
        endOnlineGame = -1;
    }
    if (onlineMatch) {
        if (timerText) timerText->text = remainingTime;
        if (matchMessages && onlineMatchMessageQueueIndex != matchMessages->Count()) HandleOnlineMatchMessage();
        // Without the server nobody can move or end the match: the player is told and leaves by the dialog.
        if (!matchOver && matchMessages && matchMessages->ConnectionLost()) EndWithoutResult(true);
    }
}

void FightManager::InitOnlineMatch() {
    // Set before the task's first wait, so Update already reads messages while the leaderboard
    // request is still pending.
    onlineMatch = true;
    Run(OnlineSetUp());
}

Task<> FightManager::OnlineSetUp() {
    // Only a ranked match has a score to compare after the match; the server sends the new one at the end.
    if (std::optional<std::string> leaderboard = matchMessages ? matchMessages->RankedGameType() : std::nullopt) {
        Completion<std::optional<MatchMessageQueue::LeaderboardEntry>> read =
            matchMessages->ReadOwnLeaderboardRecord(*leaderboard);
        // A record without a score counts as "0", but a failed read leaves the old score empty,
        // and LEADERBOARD_SCORE then reports no change. The timer and names appear in either case.
        if (const std::optional<MatchMessageQueue::LeaderboardEntry> record = co_await read)
            oldLeaderBoardScore = record->score.value_or("0");
    }
    if (onlineTimerContainer) onlineTimerContainer->SetActive(true);
    if (onlinePlayersContainer) onlinePlayersContainer->SetActive(true);
}

void FightManager::HandleOnlineMatchMessage() {
    using Kind = MatchMessageQueue::Message::Kind;
    // The count is fixed for this pass and stored as the new index at the end, so messages that
    // arrive during the loop are left for the next Update.
    const int count = matchMessages->Count();
    for (int index = onlineMatchMessageQueueIndex; index < count; ++index) {
        const MatchMessageQueue::Message& message = matchMessages->At(index);
        switch (message.kind) {
            case Kind::START:
                playerTurn = message.userId == matchMessages->OwnUserId();
                StartCoinAnimation();
                break;
            case Kind::ENEMY_DECK:
                if (StageCardManager::instance) {
                    StageCardManager::instance->online = true;
                    StageCardManager::instance->onlineEnemyCards = message.cardIds;
                }
                break;
            case Kind::PLACEMENT:
                if (!message.cardIds.empty()) {
                    // Only noted here; Update places the card once no other placement is running.
                    onlineEnemyCardId = message.cardIds.front();
                    onlineEnemyGameFieldIndex = message.field;
                }
                break;
            case Kind::LOSE:
                // The message names the loser: our own id becomes LOCAL_PLAYER_LOST, which
                // ResultOf turns into a defeat.
                endOnlineGame = message.userId == matchMessages->OwnUserId() ? LOCAL_PLAYER_LOST : OPPONENT_LOST;
                break;
            case Kind::REMAINING_TIME:
                remainingTime = message.text;
                break;
            case Kind::ENEMY_NAME:
                // Online, the opponent's name takes the place of the localized turn text set in
                // Start.
                if (enemyTurnText) enemyTurnText->text = message.text;
                if (onlineEnemyText) onlineEnemyText->text = message.text;
                break;
            case Kind::OWN_NAME:
                if (playerTurnText) playerTurnText->text = message.text;
                if (onlinePlayerText) onlinePlayerText->text = message.text;
                break;
            case Kind::LEADERBOARD_SCORE:
                if (!oldLeaderBoardScore.empty()) onScoreChange.Invoke(oldLeaderBoardScore, message.text);
                break;
        }
    }
    onlineMatchMessageQueueIndex = count;
}

void FightManager::HandleOnlineEnemyCardPlacement() {
    // The field number comes from a message and becomes an array index, so it must lie within 0 to
    // 15.
    if (!onlineEnemyCardId || onlineEnemyGameFieldIndex < 0 || onlineEnemyGameFieldIndex >= PLACEMENTS) return;
    CardUiManager* target = gameFieldCards[static_cast<size_t>(onlineEnemyGameFieldIndex)];
    if (!target || target->IsCardSet() || !enemyDeckManager) return;
    for (CardUiManager* view : enemyDeckManager->deckCardManagers) {
        // With two cards of the same id in the hand, the first one not yet played is taken; once
        // it is disabled, the next search finds the other.
        if (view && !view->disabled && view->GetCard() && view->GetCard()->id == *onlineEnemyCardId) {
            HandleCardPlacedOnField(*view, *target, true);
            return;
        }
    }
}

// Takes back what ENEMY_DECK put on StageCardManager, so this opponent's cards do not linger into
// a later match.
void FightManager::OnDisable() {
    if (matchMessages && matchMessages->HasCurrentMatch()) {
        matchMessages->ClearMatch();
        if (StageCardManager::instance) {
            StageCardManager::instance->online = false;
            StageCardManager::instance->onlineEnemyCards.clear();
        }
    }
}

}  // namespace arvolt
