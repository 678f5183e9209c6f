#include "fight/ui/MatchResultDialog.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "base/Random.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/task/WaitWhile.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "puzzles/PuzzleManager.h"
#include "shell/DialogBackgroundManager.h"
#include "shell/LocalizationManager.h"
#include "shell/SoundManager.h"
#include "shop/AdManager.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"
#include "ui/UiNavigator.h"

namespace arvolt {

namespace {

constexpr Vec2 PANEL_SIZE = {1100, 860};
const Color ENEMY_COLOR = Color::FromRgb(0xC8413B);
const Color PLAYER_COLOR = Color::FromRgb(0x2F6FD0);
const Color GOLD = Color::FromRgb(0xB8860B);
constexpr Color SCORE_LOWER = {1, 0, 0, 1};
constexpr Color SCORE_HIGHER = {0, 1, 0, 1};

}  // namespace

MatchResultDialog::Booking MatchResultDialog::BookMatchEnd(const MatchEnd& end) {
    const Stage* stage = StageCardManager::instance ? StageCardManager::instance->GetStage() : nullptr;
    const Stage::Difficulty difficulty =
        StageDifficultyManager::instance ? StageDifficultyManager::instance->difficulty : Stage::Difficulty::EASY;
    const std::optional<std::string> stageId = stage ? stage->GetStageID(difficulty) : std::nullopt;
    const Puzzle* puzzle = PuzzleManager::instance && PuzzleManager::instance->activePuzzle
                               ? &*PuzzleManager::instance->activePuzzle
                               : nullptr;
    PlayerManager* player = PlayerManager::instance;

    Booking booking;
    booking.online = StageCardManager::instance && StageCardManager::instance->online;
    const int score = end.onlineLoseScore != -1 ? end.onlineLoseScore : end.score;
    const bool won = score < 0;
    if (!won) {
        booking.result = score == 0 ? FightResult::DRAW : FightResult::DEFEAT;
    } else if (puzzle && !booking.online) {
        booking.result = FightResult::VICTORY;
        booking.money = booking.advertisement = player ? player->SaveWonPuzzle(*puzzle) : -1;
    } else {
        booking.result = FightResult::VICTORY;
        booking.money = 0;
        if (stage && stageId && !booking.online) {
            booking.money = PlayerManager::GetStageMoney(*stage, end.enemyDeckRarity);
            booking.advertisement = player ? player->SaveWonStage(booking.money, *stageId, end.playerScore) : -1;
        }
    }
    if (booking.online || end.debugMoney) {
        booking.money = won ? ONLINE_VICTORY_MONEY : 0;
        if (player) player->SaveWonOnline(booking.money);
        booking.advertisement = won ? ONLINE_VICTORY_AD_MONEY : ONLINE_LOSS_AD_MONEY;
        booking.sendEndMessage = booking.online && end.onlineLoseScore == -1 && end.canSendEndMessage;
    }
    return booking;
}

std::string MatchResultDialog::Localized(const char* key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : std::string(key);
}

MatchResultDialog& MatchResultDialog::Build(GameObject& canvas) {
    using D = DialogBackgroundManager;
    D& background = D::Build(canvas, NAME, PANEL_SIZE);
    GameObject& panel = D::Panel(background);
    auto& d = background.gameObject().AddComponent<MatchResultDialog>();
    d.dialogBackgroundManager = &background;
    d.dialog = &panel;
    const float w = PANEL_SIZE.x;

    // A slowly turning glow behind the icon of a victory.
    d.resultGlow = &D::Place(panel, "ResultGlow", {w / 2 - 190, -44, 380, 380});
    d.resultGlow->transform.SetPivot({0.5f, 0.5f});
    d.resultGlow->transform.SetAnchoredPosition({w / 2, 146});
    d.resultGlow->AddComponent<Image>("fx_reveal_glow", Color::FromRgb(0xFFE08A, 0.85f)).raycastTarget = false;
    Tween::Rotate(*d.resultGlow, 360, 12).SetEase(Ease::Type::LINEAR).SetLoops(-1);
    GameObject& icon = D::Place(panel, "ResultIcon", {w / 2 - 110, 36, 220, 220});
    d.resultIcon = &icon.AddComponent<Image>("result_victory");
    d.resultIcon->preserveAspect = true;
    d.resultSound = &icon.AddComponent<AudioSource>();
    d.resultText = &D::AddLabel(panel, "ResultText", {100, 262, w - 200, 96}, "", 84);
    d.resultText->bold = true;

    // The points fly in from the result icon to both sides of the colon.
    d.startPoint = &D::Place(panel, "StartPoint", {w / 2 - 10, 140, 20, 20});
    d.colon = &D::AddLabel(panel, "Colon", {w / 2 - 40, 372, 80, 110}, ":", 96);
    d.colon->bold = true;
    for (bool enemy : {true, false}) {
        Text& points = D::AddLabel(panel, enemy ? "EnemyPoints" : "PlayerPoints",
                                   {enemy ? w / 2 - 230 : w / 2 + 50, 372, 180, 110}, "", 110,
                                   enemy ? ENEMY_COLOR : PLAYER_COLOR);
        points.bold = true;
        points.transform().SetPivot({0.5f, 0.5f});
        points.transform().SetAnchoredPosition(points.transform().anchoredPosition() + Vec2{90, 55});
        (enemy ? d.enemyPoints : d.playerPoints) = &points;
    }

    // The balance at the top right, the won money below it: the coin rises from one to the other.
    d.moneyContainer = &D::Place(panel, "MoneyContainer", {0, 0, w, PANEL_SIZE.y});
    d.moneyContainer->AddComponent<Image>("", Color::Clear()).raycastTarget = false;
    D::Place(*d.moneyContainer, "BalanceCoin", {790, 120, 64, 64}).AddComponent<Image>("coin").raycastTarget = false;
    d.currentPlayerMoneyText = &D::AddLabel(*d.moneyContainer, "CurrentPlayerMoney", {860, 116, 190, 72}, "", 54,
                                            D::INK, Text::Alignment::LEFT);
    d.currentPlayerMoneyText->bold = true;
    d.extraMoneyText = &D::AddLabel(*d.moneyContainer, "ExtraMoney", {800, 470, 260, 90}, "", 66, GOLD,
                                    Text::Alignment::LEFT);
    d.extraMoneyText->bold = true;
    d.extramoneyContainer = &D::Place(panel, "ExtraMoneyContainer", {0, 0, w, PANEL_SIZE.y});
    d.animationCoin = &D::Place(*d.extramoneyContainer, "AnimationCoin", {730, 485, 60, 60});
    d.animationCoin->AddComponent<Image>("coin").raycastTarget = false;
    d.coinSound = &d.extramoneyContainer->AddComponent<AudioSource>();
    for (const char* clip : {"sounds/coin_1", "sounds/coin_2", "sounds/coin_3"}) {
        d.coinAudioClips.push_back(AudioClip::FromContent(clip));
    }

    // The leaderboard score of an online match, at the left.
    d.scoreContainer = &D::Place(panel, "ScoreContainer", {60, 470, 360, 100});
    d.oldScore = &D::AddLabel(*d.scoreContainer, "OldScore", {0, 0, 170, 100}, "", 58);
    d.newScoreRect = &d.scoreContainer->CreateChild("NewScore");
    d.newScoreRect->transform.SetAnchors({0, 0}, {1, 1});
    d.newScoreRect->transform.SetOffsetMin({180, 0});
    d.newScoreRect->transform.SetOffsetMax({0, 0});
    d.newScore = &d.newScoreRect->AddComponent<Text>("", 58.0f, D::INK);
    d.newScore->alignment = Text::Alignment::LEFT;

    // The video offer.
    d.adContainer = &D::Place(panel, "AdContainer", {w / 2 - 310, 590, 620, 110});
    d.adButton = &D::AddButton(*d.adContainer, "AdButton", {0, 0, 620, 110}, "button_blue", "");
    d.watchAdText = &D::AddLabel(d.adButton->gameObject(), "WatchAd", {40, 0, 360, 110}, "", 38, Color::White(),
                                 Text::Alignment::LEFT);
    d.watchAdText->bold = true;
    d.watchAdText->bestFit = true;
    d.rewardMoneyText = &D::AddLabel(d.adButton->gameObject(), "RewardMoney", {400, 0, 120, 110}, "", 42,
                                     Color::FromRgb(0xFFD45A), Text::Alignment::RIGHT);
    d.rewardMoneyText->bold = true;
    D::Place(d.adButton->gameObject(), "Coin", {530, 28, 54, 54}).AddComponent<Image>("coin").raycastTarget = false;
    d.adButton->onClick.AddListener([&d] { d.ShowAd(); });

    d.restartButton = &D::AddButton(panel, "RestartButton", {130, 730, 400, 100}, "button_blue", "");
    d.continueButton = &D::AddButton(panel, "ContinueButton", {w - 530, 730, 400, 100}, "button_green", "");
    d.restartText = d.restartButton->gameObject().Find("Label")->GetComponent<Text>();
    d.continueText = d.continueButton->gameObject().Find("Label")->GetComponent<Text>();
    d.restartButton->onClick.AddListener([&d] { d.Continue(true); });
    d.continueButton->onClick.AddListener([&d] { d.Continue(false); });

    d.victoryClip = AudioClip::FromContent("sounds/result_victory");
    d.drawClip = AudioClip::FromContent("sounds/result_draw");
    d.defeatClip = AudioClip::FromContent("sounds/result_defeat");
    d.enemyPointsHome = d.enemyPoints->transform().anchoredPosition();
    d.playerPointsHome = d.playerPoints->transform().anchoredPosition();
    d.newScoreOffsetMin = d.newScoreRect->transform.offsetMin();
    d.newScoreOffsetMax = d.newScoreRect->transform.offsetMax();
    d.initPostion = d.animationCoin->transform.anchoredPosition();
    d.continueText->text = Localized("continue");
    d.watchAdText->text = Localized("game_end_watch_ad");
    panel.transform.SetLocalScale({0, 0});
    return d;
}

void MatchResultDialog::OnEnable() {
    if (AdManager::instance) {
        rewardListener = AdManager::instance->onReward.AddListener([this](float reward) { AddRewardMoney(reward); });
    }
}

void MatchResultDialog::OnDisable() {
    if (AdManager::instance && rewardListener) {
        AdManager::instance->onReward.RemoveListener(rewardListener);
    }
    rewardListener = 0;
}

void MatchResultDialog::Show(const Booking& booking, int enemyScore, int playerScore) {
    SetUpDialog(booking.result, booking.money, booking.advertisement, booking.online, enemyScore, playerScore);
}

MatchResultDialog::Booking MatchResultDialog::ShowMatchEnd(const FightManager::MatchEnd& end) {
    if (end.surrender) {
        ShowSurrender(end.online);
        return Booking{.online = end.online};
    }
    const Booking booking = BookMatchEnd({.score = end.score,
                                          .onlineLoseScore = end.onlineLoseScore,
                                          .enemyScore = end.enemyScore,
                                          .playerScore = end.playerScore,
                                          .enemyDeckRarity = end.enemyDeckRarity,
                                          .debugMoney = end.debugMoney,
                                          .canSendEndMessage = static_cast<bool>(end.sendEndMessage)});
    if (booking.sendEndMessage) end.sendEndMessage(static_cast<int>(booking.result));
    Show(booking, end.enemyScore, end.playerScore);
    return booking;
}

void MatchResultDialog::ShowSurrender(bool online) { SetUpDialog(FightResult::DEFEAT, -1, -1, online, -1, -1); }

void MatchResultDialog::SetUpDialog(FightResult fightResult, int money, int rewardVideoMoney, bool online,
                                    int enemyScore, int playerScore) {
    if (!mainScene) mainScene = UiNavigator::Current().Prepare(UiNavigator::Place::MAIN_MENU);
    animationCoin->transform.SetAnchoredPosition(initPostion);
    animationRunning = false;
    currentMoney = PlayerManager::instance && PlayerManager::instance->playerStats
                       ? PlayerManager::instance->playerStats->money
                       : 0;
    if (SoundManager::instance) SoundManager::instance->PauseMusic();

    resultGlow->SetActive(false);
    adContainer->SetActive(false);
    moneyContainer->SetActive(false);
    extramoneyContainer->SetActive(false);
    scoreContainer->SetActive(false);
    AnimatePoint(true, enemyScore);
    AnimatePoint(false, playerScore);
    // Without points (a surrender) a lone colon would read as a broken score.
    colon->gameObject().SetActive(enemyScore != -1 || playerScore != -1);

    restartText->text = Localized("fight_restart");
    const bool restart = fightResult != FightResult::VICTORY && !online;
    restartButton->gameObject().SetActive(restart);
    // Alone, the continue button moves to the middle.
    continueButton->transform().SetAnchoredPosition({restart ? PANEL_SIZE.x - 530 : PANEL_SIZE.x / 2 - 200, 730});

    switch (fightResult) {
        case FightResult::VICTORY:
            if (rewardVideoMoney >= 0 && AdManager::instance && AdManager::instance->GetIsReady() &&
                AdManager::instance->IsAdAvailable() >= 0) {
                rewardMoney = rewardVideoMoney;
                rewardMoneyText->text = "+" + std::to_string(rewardVideoMoney);
                adContainer->SetActive(true);
            }
            resultText->text = Localized("fight_victory");
            resultGlow->SetActive(true);
            resultIcon->sprite = victorySprite;
            resultSound->clip = victoryClip;
            extraMoney = money;
            break;
        case FightResult::DRAW:
            resultText->text = Localized("fight_draw");
            resultIcon->sprite = drawSprite;
            resultSound->clip = drawClip;
            break;
        case FightResult::DEFEAT:
        case FightResult::SURRENDER:
            resultText->text = Localized("fight_defeat");
            resultIcon->sprite = defeatSprite;
            resultSound->clip = defeatClip;
            break;
    }
    dialogBackgroundManager->Open();
    DialogBackgroundManager::GrowDialog(*dialog);
    resultSound->Play();
    Run(PlayMoneyAnimation(money, currentMoney - money));
    dialogVisible = true;
}

void MatchResultDialog::AnimatePoint(bool enemy, int score) {
    Text& points = enemy ? *enemyPoints : *playerPoints;
    GameObject& o = points.gameObject();
    o.KillTweens();
    o.transform.SetLocalScale({0, 0});
    if (score == -1) {
        return;
    }
    points.text = std::to_string(score);
    const Vec2 home = enemy ? enemyPointsHome : playerPointsHome;
    o.transform.SetAnchoredPosition(startPoint->transform.anchoredPosition() + startPoint->transform.Size() * 0.5f);
    Tween::Move(o, home, 0.5f);
    Tween::Scale(o, {1, 1}, 0.5f);
}

Task<> MatchResultDialog::PlayMoneyAnimation(int money, int balance) {
    if (money <= 0) {
        co_return;
    }
    extraMoneyText->text = "+" + std::to_string(money);
    currentPlayerMoneyText->text = std::to_string(balance);
    moneyContainer->SetActive(true);
    const int generation = ++countGeneration;
    co_await WaitForSeconds(1);
    if (generation != countGeneration) {
        co_return;
    }
    animationRunning = true;
    extramoneyContainer->SetActive(true);
    const std::shared_ptr<AudioClip> clip =
        coinAudioClips[static_cast<size_t>(Random::Range(0, static_cast<int>(coinAudioClips.size())))];
    animationCoin->KillTweens();
    animationCoin->transform.SetAnchoredPosition(initPostion);
    Tween::MoveY(*animationCoin, initPostion.y - COIN_RISE, 0.75f)
        .SetEase(Ease::Type::OUT_QUINT)
        .SetLoops(-1)
        .OnStepComplete([this, clip] { coinSound->PlayOneShot(clip); });
    coinSound->PlayOneShot(clip);
    co_await ShowMoneyTransferText(money, balance);
}

Task<> MatchResultDialog::ShowMoneyTransferText(int money, int balance) {
    const int generation = countGeneration;
    while (money > 0 && animationRunning && generation == countGeneration) {
        co_await WaitForSeconds(COIN_STEP);
        if (!animationRunning || generation != countGeneration) {
            break;
        }
        --money;
        ++balance;
        extraMoneyText->text = "+" + std::to_string(money);
        currentPlayerMoneyText->text = std::to_string(balance);
    }
    if (generation != countGeneration) {
        co_return;  // a newer count owns the coin
    }
    animationRunning = false;
    animationCoin->KillTweens();
    animationCoin->transform.SetAnchoredPosition(initPostion);
    extramoneyContainer->SetActive(false);
}

Task<> MatchResultDialog::ShowScoreChange(std::string oldText, std::string newText) {
    if (oldText.empty() || newText.empty()) {
        co_return;
    }
    co_await WaitWhile([this] { return !dialogVisible; });
    scoreContainer->SetActive(true);
    newScoreRect->SetActive(false);
    oldScore->gameObject().transform.SetLocalScale({1, 1});
    newScoreRect->transform.SetOffsetMin(newScoreOffsetMin);
    newScoreRect->transform.SetOffsetMax(newScoreOffsetMax);
    oldScore->text = oldText;
    newScore->text = newText;
    try {
        const int before = std::stoi(oldText), after = std::stoi(newText);
        if (after < before) newScore->color = SCORE_LOWER;
        if (after > before) newScore->color = SCORE_HIGHER;
    } catch (const std::exception&) {
        // a score that is not a number keeps its colour
    }
    co_await WaitForSeconds(1);
    newScoreRect->SetActive(true);
    Tween::Scale(oldScore->gameObject(), {0, 0}, 0.5f);
    Tween::Value(*newScoreRect, 1, 0, 0.5f, [this](float v) {
        newScoreRect->transform.SetOffsetMin({newScoreOffsetMin.x * v, 0});
        newScoreRect->transform.SetOffsetMax({newScoreOffsetMax.x * v, 0});
    })
        .SetDelay(0.4f)
        .SetEase(Ease::Type::OUT_QUINT);
}

void MatchResultDialog::ShowAd() {
    animationRunning = false;
    if (AdManager::instance) AdManager::instance->WatchAd();
}

void MatchResultDialog::AddRewardMoney(float) {
    if (rewardMoney < 0) {
        return;
    }
    const int reward = rewardMoney;
    rewardMoney = -1;  // one reward per dialog
    adContainer->SetActive(false);
    if (PlayerManager::instance) {
        PlayerManager::instance->IncreaseMoney(reward);
        PlayerManager::instance->SaveMoney();
    }
    Run(PlayMoneyAnimation(reward, currentMoney));
}

void MatchResultDialog::Continue(bool restart) {
    animationRunning = false;
    ++countGeneration;
    resultSound->Pause();
    extraMoney = 0;
    rewardMoney = -1;
    Tween::Scale(*dialog, {0, 0}, 0.5f).SetEase(Ease::Type::OUT_QUINT).OnComplete([this, restart] {
        onContinue.Invoke(restart);
        UiNavigator& navigator = UiNavigator::Current();
        if (restart) {
            navigator.Open(UiNavigator::Place::MATCH);
            return;
        }
        if (StageCardManager::instance) StageCardManager::instance->SetStage(std::nullopt);
        if (mainScene) {
            mainScene->allowSceneActivation = true;
        } else if (navigator.CanOpen(UiNavigator::Place::MAIN_MENU)) {
            navigator.Open(UiNavigator::Place::MAIN_MENU);
        }
    });
}

}  // namespace arvolt
