/*
 * Works out what a finished match pays, saves it, and presents it as icon, points, money and a
 * video offer. Build creates the widgets and records their rest positions, which the animations
 * later return to. ShowMatchEnd books the match before SetUpDialog resets and fills the dialog,
 * because the money count works backwards from the balance after booking. The count runs as a task
 * steered by animationRunning and countGeneration, which a video, a further count or Continue
 * change to stop it. Throughout, -1 stands for a score or an amount that does not exist.
 */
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
#include "shell/SoundManager.h"
#include "shop/AdManager.h"
#include "story/StageCardManager.h"
#include "story/StageDifficultyManager.h"
#include "ui/DialogShell.h"
#include "ui/LayoutOptOut.h"
#include "ui/Widgets.h"
#include "ui/UiNavigator.h"

namespace arvolt {

// Decides the result and saves the winnings in one go, so calling it twice for the same match
// would save them twice. It touches no widget and works without a player manager, though nothing
// is saved then.
MatchResultDialog::Booking MatchResultDialog::BookMatchEnd(const MatchEnd& end) {
    const Stage* stage = StageCardManager::instance ? StageCardManager::instance->GetStage() : nullptr;
    const Stage::Difficulty difficulty =
        StageDifficultyManager::instance ? StageDifficultyManager::instance->difficulty : Stage::Difficulty::EASY;
    const std::optional<std::string> stageId = stage ? stage->GetStageID(difficulty) : std::nullopt;
    // Points into the optional held by the puzzle manager, so it is good only as long as that
    // puzzle stays active.
    const Puzzle* puzzle = PuzzleManager::instance && PuzzleManager::instance->activePuzzle
                               ? &*PuzzleManager::instance->activePuzzle
                               : nullptr;
    PlayerManager* player = PlayerManager::instance;

    Booking booking;
    booking.online = StageCardManager::instance && StageCardManager::instance->online;
    // A lose score other than -1 takes the place of the board's score, so an online match can end
    // on it whatever the board says.
    const int score = end.onlineLoseScore != -1 ? end.onlineLoseScore : end.score;
    // The score is seen from the enemy's side: -2 is a victory, 0 a draw and 3 a defeat.
    const bool won = score < 0;
    if (!won) {
        booking.result = score == 0 ? FightResult::DRAW : FightResult::DEFEAT;
    } else if (puzzle && !booking.online) {
        booking.result = FightResult::VICTORY;
        // The saved puzzle's reward is both the payout and the video bonus. Without a player
        // manager both become -1, which shows neither money nor a video offer.
        booking.money = booking.advertisement = player ? player->SaveWonPuzzle(*puzzle) : -1;
    } else {
        booking.result = FightResult::VICTORY;
        booking.money = 0;
        // A win outside any stage, or in a stage without an id for this difficulty, stays a
        // victory that pays 0.
        if (stage && stageId && !booking.online) {
            booking.money = PlayerManager::GetStageMoney(*stage, end.enemyDeckRarity);
            booking.advertisement = player ? player->SaveWonStage(booking.money, *stageId, end.playerScore) : -1;
        }
    }
    // This comes last because it replaces the amounts set above. With debugMoney an offline match
    // is paid like an online one, but no end message is asked for.
    if (booking.online || end.debugMoney) {
        booking.money = won ? ONLINE_VICTORY_MONEY : 0;
        // Also called after a draw or a defeat, then with 0.
        if (player) player->SaveWonOnline(booking.money);
        booking.advertisement = won ? ONLINE_VICTORY_AD_MONEY : ONLINE_LOSS_AD_MONEY;
        // An end decided by a lose score sends no message, nor does one for which the caller
        // supplied no sender.
        booking.sendEndMessage = booking.online && end.onlineLoseScore == -1 && end.canSendEndMessage;
    }
    return booking;
}

MatchResultDialog& MatchResultDialog::Build(GameObject& canvas) {
    const Theme& theme = Theme::Standard();
    const Vec2 panelSize = theme.resultDialog;
    // No way back: the player leaves by continue or restart.
    DialogShell& shell = DialogShell::Build(canvas, NAME, panelSize, theme, {.titleKey = {}, .closeButton = false});
    auto& d = shell.gameObject().AddComponent<MatchResultDialog>();
    d.shell = &shell;
    d.dialogBackgroundManager = shell.background;
    d.dialog = shell.panel;
    GameObject& content = *shell.content;
    const layout::Area contentArea = widgets::Content(theme.dialogPanel);
    const RectF contentBox = contentArea.In(panelSize);
    const Vec2 contentSize{contentBox.w, contentBox.h};
    const float iconSize = 200;
    // From top to bottom: icon, title, points, money, video offer, buttons. The money row takes
    // whatever height the others leave, so rows 4 and 5 sit at the bottom of the panel.
    const auto rows = layout::Rows(layout::Full(),
                                   {iconSize, theme.titleHeight, Theme::LineHeight(theme.score), layout::Fill, theme.buttonHeight,
                                    theme.buttonHeight},
                                   theme.smallGap);
    const auto centreY = [&](const layout::Area& a) { return a.In(contentSize).Center().y; };
    // A surrender shows neither points nor money: the panel loses the rows between the title and the buttons (the
    // bottom rows are anchored to the panel's bottom, so the buttons follow it up).
    d.fullPanelSize = panelSize;
    // The height from the end of the title to the top of the buttons. If the title ends at 300 and
    // the buttons start at 700, this is 400, and the short panel is lower by 400 less two gaps,
    // which remain as the space between them.
    const float middle = rows[5].In(contentSize).y - (rows[1].In(contentSize).y + theme.titleHeight);
    d.shortPanelSize = {panelSize.x, panelSize.y - middle + 2 * theme.gap};
    // Without money and video (a draw, a defeat, a tutorial match) the money and video rows go the same way: the
    // buttons come up under the points.
    const float moneyAndVideo = rows[5].In(contentSize).y - (rows[2].In(contentSize).y + rows[2].In(contentSize).h);
    // The same sum, measured from the end of the points row, so this panel is lower than the full
    // one but higher than the short one.
    d.pointsPanelSize = {panelSize.x, panelSize.y - moneyAndVideo + 2 * theme.gap};

    // A slowly turning glow behind the icon of a victory.
    d.resultGlow = &layout::Child(content, "ResultGlow", rows[0].Centred({380, 380}));
    d.resultGlow->AddComponent<LayoutOptOut>("the turning glow shines past the panel's edge");
    d.resultGlow->AddComponent<Image>("fx_reveal_glow", theme.colors.glow).raycastTarget = false;
    // Linear and without end, so a full turn runs into the next with no visible stop.
    Tween::Rotate(*d.resultGlow, 360, 12).SetEase(Ease::Type::LINEAR).SetLoops(-1);
    d.resultIcon = &widgets::Picture(content, "ResultIcon", rows[0].Centred({iconSize, iconSize}), "result_victory");
    d.resultSound = &d.resultIcon->gameObject().AddComponent<AudioSource>();
    d.resultText = &widgets::Caption(content, "ResultText", rows[1], theme.display);

    // The points fly in from the result icon to both sides of the colon, all anchored at the middle of their row.
    GameObject& pointsRow = layout::Child(content, "Points", rows[2]);
    d.pointsRow = &pointsRow;
    // Narrow enough to leave the right-hand column free, where the coin rises from the won money to the balance.
    const Vec2 pointsSize{POINTS_WIDTH, Theme::LineHeight(theme.score)};
    // The marker is a child of the points row but has to lie at the icon, so it is shifted by the
    // distance between the two row centres: with centres at 100 and 400 it moves by -300. As a
    // sibling of the point texts, centred as they are, it can lend them its anchored position
    // directly.
    d.startPoint = &layout::Child(pointsRow, "StartPoint",
                                  layout::Full().Centred({20, 20}).Moved({0, centreY(rows[0]) - centreY(rows[2])}));
    d.startPoint->AddComponent<LayoutOptOut>("an empty marker at the icon, where the points start");
    d.colon = &widgets::Caption(pointsRow, "Colon", layout::Full().Centred({80, pointsSize.y}), theme.score, ":");
    // Each text is centred half its width plus 60 from the middle, so its inner edge is 60 away
    // whatever the width. The colon's box reaches 40 to either side, which leaves 20 free.
    for (bool enemy : {true, false}) {
        TextStyle style = theme.score;
        style.color = enemy ? theme.colors.enemy : theme.colors.player;
        // The player's points on the left, as the player's hand lies.
        const float side = (pointsSize.x / 2 + 60) * (enemy ? 1 : -1);
        (enemy ? d.enemyPoints : d.playerPoints) = &widgets::Caption(
            pointsRow, enemy ? "EnemyPoints" : "PlayerPoints", layout::Full().Centred(pointsSize).Moved({side, 0}),
            style);
    }

    // The balance at the top right, the won money below it: the coin rises from one to the other.
    // The coin rises straight up its column, from beside the won money to the balance's coin.
    const layout::Area balanceArea = rows[0].At({1, 0.5f}, {MONEY_WIDTH, theme.lineHeight});
    // Spans the whole content, so areas worked out from the content's rows can be used for its
    // children unchanged.
    d.moneyContainer = &layout::Child(content, "MoneyContainer", layout::Full());
    const auto balanceParts = layout::Columns(balanceArea, {theme.iconSize, layout::Fill}, theme.smallGap);
    // Under the balance's coin, the won money reads towards the middle, below the points.
    const layout::Area coinArea =
        rows[3].At({1, 0.5f}, {theme.iconSize, theme.iconSize}, {-(MONEY_WIDTH - theme.iconSize), 0});
    TextStyle won = theme.wonMoney;
    won.alignment = Text::Alignment::RIGHT;
    const layout::Area wonArea =
        rows[3].At({1, 0.5f}, {WON_WIDTH, won.size + theme.gap}, {-(MONEY_WIDTH + theme.smallGap), 0});
    widgets::Picture(*d.moneyContainer, "BalanceCoin", balanceParts[0], "coin");
    TextStyle balance = theme.balance;
    balance.bestFit = true;  // a five-figure balance gets smaller rather than wider
    balance.minSize = 30;
    d.currentPlayerMoneyText = &widgets::Caption(*d.moneyContainer, "CurrentPlayerMoney", balanceParts[1], balance);
    d.extraMoneyText = &widgets::Caption(*d.moneyContainer, "ExtraMoney", wonArea, won);
    // A container apart from the amounts, so the coin can vanish after the count while the balance
    // stays visible.
    d.extramoneyContainer = &layout::Child(content, "ExtraMoneyContainer", layout::Full());
    d.animationCoin = &widgets::Picture(*d.extramoneyContainer, "AnimationCoin", coinArea, "coin").gameObject();
    // The height between the two coins, positive because y grows downwards: with centres at 420
    // and 100 the coin has to rise by 320.
    d.coinRise = centreY(coinArea) - centreY(balanceParts[0]);
    d.coinSound = &d.extramoneyContainer->AddComponent<AudioSource>();
    for (const char* clip : {"sounds/coin_1", "sounds/coin_2", "sounds/coin_3"}) {
        d.coinAudioClips.push_back(AudioClip::FromContent(clip));
    }

    // The leaderboard score of an online match, at the left: the new score slides over the old one.
    d.scoreContainer = &layout::Child(content, "ScoreContainer", rows[3].Left(theme.buttonWidth));
    const float half = theme.buttonWidth / 2;
    d.oldScore = &widgets::Caption(*d.scoreContainer, "OldScore", layout::Full().Left(half), theme.ranking);
    // Inset by half the width, so the new score starts right of the old one. ShowScoreChange
    // shrinks this inset to nothing to slide it over.
    d.newScoreRect = &layout::Child(*d.scoreContainer, "NewScore", layout::Full().Inset({half, 0, 0, 0}));
    d.newScore = &d.newScoreRect->AddComponent<Text>();
    widgets::ApplyStyle(*d.newScore, theme.ranking);
    d.newScore->alignment = Text::Alignment::LEFT;

    // The video offer: its text, the bonus and a coin on one button.
    d.adContainer = &layout::Child(content, "AdContainer", rows[4].Centred({700, theme.buttonHeight}));
    d.adButton = &widgets::PlainButton(*d.adContainer, "AdButton", layout::Full(), theme.secondaryButton);
    GameObject& adBody = d.adButton->gameObject();
    const auto adParts = layout::Columns(layout::Full().Inset({theme.margin * 1.5f, 0, theme.margin * 1.5f, 0}),
                                         {layout::Fill, 140, theme.iconSize}, theme.smallGap);
    TextStyle watch = theme.secondaryButton.caption;
    watch.alignment = Text::Alignment::LEFT;
    d.watchAdText = &widgets::Label(adBody, "WatchAd", adParts[0], watch, "game_end_watch_ad");
    d.rewardMoneyText = &widgets::Caption(adBody, "RewardMoney", adParts[1], theme.bonus);
    widgets::Picture(adBody, "Coin", adParts[2].Centred({theme.iconSize, theme.iconSize}), "coin");
    d.adButton->onClick.AddListener([&d] { d.ShowAd(); });

    const Vec2 buttonSize{theme.buttonWidth, theme.buttonHeight};
    const auto buttons = layout::HStack(rows[5], 2, buttonSize, theme.buttonGap);
    // Both places of the continue button are worked out here, and SetUpDialog picks one depending
    // on whether restart is offered.
    d.continueBeside = buttons[1];
    d.continueAlone = rows[5].Centred(buttonSize);
    d.restartButton = &widgets::TextButton(content, "RestartButton", buttons[0], theme.secondaryButton, "fight_restart");
    d.continueButton = &widgets::TextButton(content, "ContinueButton", buttons[1], theme.primaryButton, "continue");
    d.restartText = &widgets::CaptionOf(*d.restartButton);
    d.continueText = &widgets::CaptionOf(*d.continueButton);
    d.restartButton->onClick.AddListener([&d] { d.Continue(true); });
    d.continueButton->onClick.AddListener([&d] { d.Continue(false); });
    shell.defaultButton = d.continueButton;

    // The final board can be looked at: the panel and the dim step aside (the clear dim still keeps the board
    // still), and a button above the board brings the result back; Escape does the same, and nothing else.
    d.showBoardButton = &widgets::TextButton(content, "ShowBoardButton",
                                             rows[0].At({0, 0.5f}, {SHOW_BOARD_WIDTH, theme.buttonHeight}),
                                             theme.secondaryButton, "fight_show_board");
    d.showBoardButton->onClick.AddListener([&d] { d.ShowBoard(true); });
    d.dim = shell.gameObject().Find("Background")->GetComponent<Image>();
    d.showResultButton = &widgets::TextButton(shell.gameObject(), "ShowResultButton",
                                              layout::Full().At({0.5f, 0}, {SHOW_BOARD_WIDTH, theme.buttonHeight},
                                                                {0, theme.margin}),
                                              theme.primaryButton, "fight_show_result");
    d.showResultButton->onClick.AddListener([&d] { d.ShowBoard(false); });
    d.showResultButton->gameObject().SetActive(false);
    // While the result itself is shown, going back does nothing; the handler acts only when the
    // board is being looked at.
    shell.onBack = [&d] {
        if (d.boardShown) d.ShowBoard(false);
    };

    d.victoryClip = AudioClip::FromContent("sounds/result_victory");
    d.drawClip = AudioClip::FromContent("sounds/result_draw");
    d.defeatClip = AudioClip::FromContent("sounds/result_defeat");
    // The rest positions have to be read here, before an animation has moved anything; later the
    // current position may be one halfway through a flight.
    d.enemyPointsHome = d.enemyPoints->transform().anchoredPosition();
    d.playerPointsHome = d.playerPoints->transform().anchoredPosition();
    d.newScoreOffsetMin = d.newScoreRect->transform.offsetMin();
    d.newScoreOffsetMax = d.newScoreRect->transform.offsetMax();
    d.initPostion = d.animationCoin->transform.anchoredPosition();
    return d;
}

void MatchResultDialog::OnEnable() {
    if (AdManager::instance) {
        // The listener holds this object, so its handle is kept for OnDisable to take it off
        // again; a disabled dialog must not pay out a reward.
        rewardListener = AdManager::instance->onReward.AddListener([this](float reward) { AddRewardMoney(reward); });
    }
}

void MatchResultDialog::OnDisable() {
    if (AdManager::instance && rewardListener) {
        AdManager::instance->onReward.RemoveListener(rewardListener);
    }
    // Zero stands for no listener, so a second disable removes nothing.
    rewardListener = 0;
}

void MatchResultDialog::Show(const Booking& booking, int enemyScore, int playerScore) {
    SetUpDialog(booking.result, booking.money, booking.advertisement, booking.online, enemyScore, playerScore);
}

MatchResultDialog::Booking MatchResultDialog::ShowMatchEnd(const FightManager::MatchEnd& end) {
    // A surrender or a lost connection is not booked: nothing is saved or sent, and the returned
    // booking carries only the online flag.
    if (end.surrender) {
        // Has to run before the title is changed, because it sets the defeat title itself.
        ShowSurrender(end.online);
        // Not a defeat the player chose: the title says what happened.
        if (end.connectionLost) widgets::SetKey(*resultText, "fight_connection_lost");
        return Booking{.online = end.online};
    }
    const Booking booking = BookMatchEnd({.score = end.score,
                                          .onlineLoseScore = end.onlineLoseScore,
                                          .enemyScore = end.enemyScore,
                                          .playerScore = end.playerScore,
                                          .enemyDeckRarity = end.enemyDeckRarity,
                                          .debugMoney = end.debugMoney,
                                          .canSendEndMessage = static_cast<bool>(end.sendEndMessage)});
    // The flag is set only when the sender can be called, so this call needs no test of its own.
    if (booking.sendEndMessage) end.sendEndMessage(static_cast<int>(booking.result));
    Show(booking, end.enemyScore, end.playerScore);
    return booking;
}

// With -1 throughout there are no points, no payout and no video offer, which offline leads to the
// shortest panel.
void MatchResultDialog::ShowSurrender(bool online) { SetUpDialog(FightResult::DEFEAT, -1, -1, online, -1, -1); }

void MatchResultDialog::SetUpDialog(FightResult fightResult, int money, int rewardVideoMoney, bool online,
                                    int enemyScore, int playerScore) {
    // Prepared while the player reads the result and held back until Continue lets it activate; a
    // later showing reuses it.
    if (!mainScene) mainScene = UiNavigator::Current().Prepare(UiNavigator::Place::MAIN_MENU);
    animationCoin->transform.SetAnchoredPosition(initPostion);
    animationRunning = false;
    currentMoney = PlayerManager::instance && PlayerManager::instance->playerStats
                       ? PlayerManager::instance->playerStats->money
                       : 0;
    if (SoundManager::instance) SoundManager::instance->PauseMusic();

    // The optional parts are hidden first, so nothing from an earlier result stays; those that
    // apply are switched on again below or by the animations.
    resultGlow->SetActive(false);
    adContainer->SetActive(false);
    moneyContainer->SetActive(false);
    extramoneyContainer->SetActive(false);
    scoreContainer->SetActive(false);
    AnimatePoint(true, enemyScore);
    AnimatePoint(false, playerScore);
    // Without points (a surrender) a lone colon would read as a broken score.
    colon->gameObject().SetActive(enemyScore != -1 || playerScore != -1);

    widgets::SetKey(*restartText, "fight_restart");
    // An online match cannot be restarted, and a victory offers no restart either.
    const bool restart = fightResult != FightResult::VICTORY && !online;
    restartButton->gameObject().SetActive(restart);
    // Alone, the continue button moves to the middle.
    layout::Apply(continueButton->transform(), restart ? continueBeside : continueAlone);
    // An online match keeps its points row and full panel even without points or money, since its
    // score change is shown in the money row.
    const bool pointless = enemyScore == -1 && playerScore == -1 && money < 0 && !online;
    pointsRow->SetActive(!pointless);

    switch (fightResult) {
        case FightResult::VICTORY:
            if (rewardVideoMoney >= 0 && AdManager::instance && AdManager::instance->GetIsReady() &&
                AdManager::instance->IsAdAvailable() >= 0) {
                // Setting the amount is what makes AddRewardMoney pay; without an offer it is left
                // as it was.
                rewardMoney = rewardVideoMoney;
                rewardMoneyText->text = "+" + std::to_string(rewardVideoMoney);
                adContainer->SetActive(true);
            }
            widgets::SetKey(*resultText, "fight_victory");
            resultGlow->SetActive(true);
            resultIcon->sprite = victorySprite;
            resultSound->clip = victoryClip;
            extraMoney = money;
            break;
        case FightResult::DRAW:
            widgets::SetKey(*resultText, "fight_draw");
            resultIcon->sprite = drawSprite;
            resultSound->clip = drawClip;
            break;
        case FightResult::DEFEAT:
        case FightResult::SURRENDER:
            widgets::SetKey(*resultText, "fight_defeat");
            resultIcon->sprite = defeatSprite;
            resultSound->clip = defeatClip;
            break;
    }
    // Has to follow the switch, which decides whether the video offer is shown: a win of 0 with an
    // offer still needs the full panel.
    const bool moneyless = money <= 0 && !online && !adContainer->activeSelf();
    dialog->transform.SetSize(pointless ? shortPanelSize : moneyless ? pointsPanelSize : fullPanelSize);
    // Brings the panel and the dim back in case the dialog was last left with the board in view.
    ShowBoard(false);
    shell->Open();
    resultSound->Play();
    // The balance is taken as already holding the winnings, so the count starts below it: with 130
    // now and 30 won it runs from 100 to 130. An amount of 0 or -1 makes the task return at once.
    Run(PlayMoneyAnimation(money, currentMoney - money));
    // Releases a ShowScoreChange that was started earlier and is waiting for the dialog.
    dialogVisible = true;
}

void MatchResultDialog::ShowBoard(bool show) {
    boardShown = show;
    dialog->SetActive(!show);
    dim->color = show ? Theme::Standard().colors.clear : Theme::Standard().colors.dim;
    showResultButton->gameObject().SetActive(show);
}

// Shrinks the text to nothing before looking at the score, so a score of -1 leaves it invisible,
// and otherwise lets it grow while it flies from the icon to its place. Old tweens are ended
// first, or they would pull at the same text.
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
    o.transform.SetAnchoredPosition(startPoint->transform.anchoredPosition());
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
    // Each count takes a number of its own. If another starts during the pause below, the numbers
    // differ and this one ends without touching the coin.
    const int generation = ++countGeneration;
    co_await WaitForSeconds(1);
    if (generation != countGeneration) {
        co_return;
    }
    animationRunning = true;
    extramoneyContainer->SetActive(true);
    const std::shared_ptr<AudioClip> clip =
        coinAudioClips[static_cast<size_t>(Random::Range(0, static_cast<int>(coinAudioClips.size())))];
    // An overtaken count leaves its coin loop running, so that loop is stopped here before the
    // coin starts again from its place.
    animationCoin->KillTweens();
    animationCoin->transform.SetAnchoredPosition(initPostion);
    // Going up means subtracting, as y grows downwards. The loop has no end of its own and runs
    // until ShowMoneyTransferText or a newer count stops it.
    Tween::MoveY(*animationCoin, initPostion.y - coinRise, 0.75f)
        .SetEase(Ease::Type::OUT_QUINT)
        .SetLoops(-1)
        .OnStepComplete([this, clip] { coinSound->PlayOneShot(clip); });
    // The first sound is played by hand, since the step callback comes only at the end of a rise.
    coinSound->PlayOneShot(clip);
    co_await ShowMoneyTransferText(money, balance);
}

// Moves one coin per step from the won money to the balance: 3 won on 100 shows 101, 102, 103.
// Only the texts change here, the money itself was saved before, so stopping halfway loses
// nothing.
Task<> MatchResultDialog::ShowMoneyTransferText(int money, int balance) {
    const int generation = countGeneration;
    while (money > 0 && animationRunning && generation == countGeneration) {
        co_await WaitForSeconds(COIN_STEP);
        // Tested again because a video, Continue or a newer count may have come during the wait,
        // and the texts must not change after that.
        if (!animationRunning || generation != countGeneration) {
            break;
        }
        --money;
        ++balance;
        // Counted out, the won money leaves no "+0" behind.
        extraMoneyText->text = money > 0 ? "+" + std::to_string(money) : "";
        currentPlayerMoneyText->text = std::to_string(balance);
    }
    if (generation != countGeneration) {
        co_return;  // a newer count owns the coin
    }
    // Reached when the count is done and also when it was stopped without a successor; either way
    // the coin is halted, put back and hidden.
    animationRunning = false;
    animationCoin->KillTweens();
    animationCoin->transform.SetAnchoredPosition(initPostion);
    extramoneyContainer->SetActive(false);
}

// The texts are taken by value because the task outlives the call that starts it. If either is
// empty there is no change to show.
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
    // A higher score gets the better colour, a lower one the worse, and an equal one keeps the
    // colour it has.
    try {
        const int before = std::stoi(oldText), after = std::stoi(newText);
        if (after < before) newScore->color = Theme::Standard().colors.worse;
        if (after > before) newScore->color = Theme::Standard().colors.better;
    } catch (const std::exception&) {
        // a score that is not a number keeps its colour
    }
    co_await WaitForSeconds(1);
    newScoreRect->SetActive(true);
    Tween::Scale(oldScore->gameObject(), {0, 0}, 0.5f);
    // Scales the inset from full to nothing: an offset of 150 is 75 at the halfway value and 0 at
    // the end. The delay of 0.4 lets the old score shrink for most of its 0.5 seconds before the
    // new one slides over its place.
    Tween::Value(*newScoreRect, 1, 0, 0.5f, [this](float v) {
        newScoreRect->transform.SetOffsetMin({newScoreOffsetMin.x * v, 0});
        newScoreRect->transform.SetOffsetMax({newScoreOffsetMax.x * v, 0});
    })
        .SetDelay(0.4f)
        .SetEase(Ease::Type::OUT_QUINT);
}

void MatchResultDialog::ShowAd() {
    // Stops the count at its next step, which then hides the coin; a count still in its opening
    // pause is not stopped by this.
    animationRunning = false;
    if (AdManager::instance) AdManager::instance->WatchAd();
}

// Pays the amount offered in the dialog and ignores the one reported with the event. A negative
// amount means there is no open offer, so a repeated event, or one after Continue, pays nothing.
void MatchResultDialog::AddRewardMoney(float) {
    if (rewardMoney < 0) {
        return;
    }
    // Copied before the field is cleared, as the copy is still needed for the payout and the
    // count.
    const int reward = rewardMoney;
    rewardMoney = -1;  // one reward per dialog
    adContainer->SetActive(false);
    if (PlayerManager::instance) {
        PlayerManager::instance->IncreaseMoney(reward);
        PlayerManager::instance->SaveMoney();
    }
    // Counts up from the balance read when the dialog was set up, which includes the winnings, so
    // a first count cut short by the video is made good here. Starting it also ends any count
    // still running.
    Run(PlayMoneyAnimation(reward, currentMoney));
}

void MatchResultDialog::Continue(bool restart) {
    animationRunning = false;
    // Clearing animationRunning is not enough for a count in its opening pause, since it sets that
    // flag itself afterwards; the new number makes it give up.
    ++countGeneration;
    resultSound->Pause();
    extraMoney = 0;
    rewardMoney = -1;
    // The listeners and the change of scene wait until the panel has shrunk away.
    Tween::Scale(*dialog, {0, 0}, 0.5f).SetEase(Ease::Type::OUT_QUINT).OnComplete([this, restart] {
        onContinue.Invoke(restart);
        UiNavigator& navigator = UiNavigator::Current();
        // A restart returns before the stage is cleared, so the new match finds the same stage.
        if (restart) {
            navigator.Open(UiNavigator::Place::MATCH);
            return;
        }
        if (StageCardManager::instance) StageCardManager::instance->SetStage(std::nullopt);
        // A prepared menu only has to be let through; otherwise it is opened now, provided the
        // navigator can open it.
        if (mainScene) {
            mainScene->allowSceneActivation = true;
        } else if (navigator.CanOpen(UiNavigator::Place::MAIN_MENU)) {
            navigator.Open(UiNavigator::Place::MAIN_MENU);
        }
    });
}

}  // namespace arvolt
