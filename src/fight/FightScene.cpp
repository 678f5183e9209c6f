/*
 * Assembles the object tree of a fight: board fields, both hands, score and turn texts, the
 * who-starts display and the dialogs. The build functions store pointers to what they create in
 * one FightManager, which is therefore added before them. Slot and field centres come from shared
 * position functions, so cards, trays, covers and texts line up. The detail dialog must exist
 * before the hands, whose click handlers take it, while the result dialog is attached last and
 * reaches the fight through its match-end and score listeners.
 */
#include "fight/FightScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/CardClickHandler.h"
#include "fight/CardEnterHandler.h"
#include "fight/CardUiManager.h"
#include "fight/DeckInitManager.h"
#include "fight/FightManager.h"
#include "fight/FightSettingsDialog.h"
#include "fight/TutorialFightHandler.h"
#include "fight/KIManager.h"
#include "fight/MatchCardDetailDialog.h"
#include "fight/MatchResultDialog.h"
#include "engine/ui/Place.h"

namespace arvolt {

namespace {

const Color PLAYER_COLOR = Color::FromRgb(0x5AA9FF);
const Color ENEMY_COLOR = Color::FromRgb(0xFF6B5A);
const Color LIGHT = Color::FromRgb(0xF2EBDD);
const Color COVER = {0.03f, 0.03f, 0.06f, 0.55f};
constexpr float HAND_COLUMN_STEP = 210;
constexpr float HAND_LEFT = 145;  // centre of the player's first column

// Starts empty and bold on a single centred line; with wrapping off, a text wider than its
// rectangle spreads past it instead of adding a second line.
Text& Label(GameObject& parent, const std::string& name, RectF r, float size, Color color) {
    Text& text = Place(parent, name, r).AddComponent<Text>("", size, color);
    text.alignment = Text::Alignment::CENTER;
    text.bold = true;
    text.wrap = false;
    return text;
}

// The rectangle of hand slots first..last (whole rows) of one side.
RectF HandRect(bool enemy, int firstRow, int lastRow) {
    // A row holds two slots, so firstRow * 2 is the left card of the first row and lastRow * 2 + 1
    // the right card of the last. Rows 1 to 3 thus span slots 2 to 7. Half a card plus a margin of
    // 10 turns the two centres into outer corners.
    const Vec2 topLeft = FightScene::SlotCentre(enemy, firstRow * 2) - Vec2{FightScene::CARD_SIZE / 2 + 10, FightScene::CARD_SIZE / 2 + 10};
    const Vec2 bottomRight = FightScene::SlotCentre(enemy, lastRow * 2 + 1) + Vec2{FightScene::CARD_SIZE / 2 + 10, FightScene::CARD_SIZE / 2 + 10};
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

// Builds one side's tray, cards and lock covers and registers the deck with the fight. Creation
// order matters: later siblings draw above earlier ones, so the tray lies under the cards, and the
// covers and the lock over them.
DeckInitManager& BuildHand(GameObject& content, FightManager& fight, MatchCardDetailDialog& detail, bool enemy) {
    GameObject& handObject = content.CreateChild(enemy ? "EnemyHand" : "PlayerHand");
    handObject.transform.Stretch();
    auto& deck = handObject.AddComponent<DeckInitManager>();
    deck.enemy = enemy;
    GameObject& tray = Place(handObject, "Tray", HandRect(enemy, 0, 3));
    Image& trayImage = tray.AddComponent<Image>("", enemy ? Color::FromRgb(0x3A1512, 0.55f) : Color::FromRgb(0x122238, 0.55f));
    trayImage.raycastTarget = false;
    for (int slot = 0; slot < DeckInitManager::SLOT_COUNT; ++slot) {
        CardUiManager& view = CardUiManager::Build(handObject, "Slot " + std::to_string(slot),
                                                   FightScene::SlotCentre(enemy, slot), FightScene::CARD_SIZE);
        view.deckIndex = slot;
        auto& click = view.gameObject().AddComponent<CardClickHandler>();
        click.cardUiManager = &view;
        click.cardDetailDialog = &detail;
        // Only the player's own hand is marked clickable; the enemy's cards get the same handler
        // with the flag off.
        click.clickable = !enemy;
        deck.deckCardManagers[static_cast<size_t>(slot)] = &view;
        deck.deckCardClickHandlers[static_cast<size_t>(slot)] = &click;
    }
    // The covers lie over the cards and swallow the pointer.
    GameObject& all = Place(handObject, "LockAll", HandRect(enemy, 0, 3));
    all.AddComponent<Image>("", COVER);
    // Leaves out row 0, so the first two slots stay uncovered while the other rows are locked.
    GameObject& wall = Place(handObject, "LockWall", HandRect(enemy, 1, 3));
    wall.AddComponent<Image>("", COVER);
    // Slots 4 and 5 form row 2, the middle of rows 1 to 3, so their midpoint centres the lock on
    // the wall cover; 64 is half its size.
    const Vec2 lockCentre = (FightScene::SlotCentre(enemy, 4) + FightScene::SlotCentre(enemy, 5)) * 0.5f;
    GameObject& lock = Place(handObject, "Lock", {lockCentre.x - 64, lockCentre.y - 64, 128, 128});
    lock.AddComponent<Image>("lock").raycastTarget = false;
    deck.lockContainerAll = &all;
    deck.lockContainerWall = &wall;
    deck.lockImage = &lock;
    // The hand starts fully covered, with the wall cover hidden.
    all.SetActive(true);
    wall.SetActive(false);
    (enemy ? fight.enemyDeckManager : fight.playerDeckManager) = &deck;
    return deck;
}

// Creates the field cards above the board frame and files each in gameFieldCards under its field
// number. Their click handlers get no detail dialog here, because Build creates it later and fills
// it in.
void BuildBoard(GameObject& content, FightManager& fight) {
    GameObject& tray = Place(content, "Board", {FightScene::BOARD_TOP_LEFT.x, FightScene::BOARD_TOP_LEFT.y, 916, 916});
    tray.AddComponent<Image>("board_frame").raycastTarget = false;
    GameObject& fields = content.CreateChild("Fields");
    fields.transform.Stretch();
    for (int field = 0; field < FightManager::PLACEMENTS; ++field) {
        CardUiManager& view = CardUiManager::Build(fields, "Field " + std::to_string(field),
                                                   FightScene::FieldCentre(field), FightScene::CARD_SIZE);
        view.gameFieldPos = field;
        auto& click = view.gameObject().AddComponent<CardClickHandler>();
        click.cardUiManager = &view;
        auto& enter = view.gameObject().AddComponent<CardEnterHandler>();
        enter.fightManager = &fight;
        enter.cardUiManager = &view;
        enter.cardClickListener = &click;
        fight.gameFieldCards[static_cast<size_t>(field)] = &view;
    }
}

void BuildTexts(GameObject& content, FightManager& fight) {
    GameObject& scoreBox = Place(content, "ScoreBox", {810, 22, 300, 110});
    Image& box = scoreBox.AddComponent<Image>("dialog_panel_small");
    box.type = Image::Type::SLICED;
    box.sliceBorder = 48;
    box.raycastTarget = false;
    fight.scoreText = &Label(scoreBox, "Score", {0, 0, 300, 110}, 64, Color::FromRgb(0x3B2A17));
    // The turn and online name texts take their x and width from the hand rectangles, so they stay
    // centred above each hand if the hand layout changes.
    const RectF playerHand = HandRect(false, 0, 3);
    const RectF enemyHand = HandRect(true, 0, 3);
    fight.playerTurnText = &Label(content, "PlayerTurn", {playerHand.x, 40, playerHand.w, 90}, 52, PLAYER_COLOR);
    fight.enemyTurnText = &Label(content, "EnemyTurn", {enemyHand.x, 40, enemyHand.w, 90}, 52, ENEMY_COLOR);

    // Starts at 0, 0 across the full canvas width, so the hands' canvas x values can be used
    // unchanged for its children. It starts hidden, as does the timer.
    GameObject& players = Place(content, "OnlinePlayers", {0, 0, CANVAS_WIDTH, 40});
    fight.onlinePlayersContainer = &players;
    fight.onlinePlayerText = &Label(players, "OnlinePlayer", {playerHand.x, 2, playerHand.w, 36}, 30, LIGHT);
    fight.onlineEnemyText = &Label(players, "OnlineEnemy", {enemyHand.x, 2, enemyHand.w, 36}, 30, LIGHT);
    players.SetActive(false);
    GameObject& timer = Place(content, "OnlineTimer", {1130, 40, 120, 80});
    fight.onlineTimerContainer = &timer;
    fight.timerText = &Label(timer, "Timer", {0, 0, 120, 80}, 48, LIGHT);
    timer.SetActive(false);
}

// Builds the dimmed who-starts display, hidden at first, and hands its container, arrow and text
// to the fight.
void BuildDecision(GameObject& content, FightManager& fight) {
    GameObject& container = content.CreateChild("PlayerDecision");
    container.transform.Stretch();
    container.AddComponent<Image>("", Color{0, 0, 0, 0.6f});
    GameObject& arrow = Place(container, "Arrow", {CANVAS_WIDTH / 2 - 150, 300, 300, 300});
    // A centred pivot makes the arrow turn about its middle. The position then names that middle:
    // top 300 plus half of 300 gives 450. The text below works the same way, 680 + 60 = 740.
    arrow.transform.SetPivot({0.5f, 0.5f});
    arrow.transform.SetAnchoredPosition({CANVAS_WIDTH / 2, 450});
    // The picture points up and left; turned so that 450 degrees face the player's hand and 270 the enemy's.
    GameObject& picture = arrow.CreateChild("Picture");
    picture.transform.Stretch();
    // The correction sits on the child, so the arrow object's own rotation is free to hold the
    // direction alone.
    picture.transform.SetLocalRotation(-45);
    picture.AddComponent<Image>("pointer_arrow").raycastTarget = false;
    Text& text = Label(container, "DecisionText", {0, 680, CANVAS_WIDTH, 120}, 80, LIGHT);
    text.gameObject().transform.SetPivot({0.5f, 0.5f});
    text.gameObject().transform.SetAnchoredPosition({CANVAS_WIDTH / 2, 740});
    fight.playerDecisionContainer = &container;
    fight.playerDecisionArrow = &arrow;
    fight.playerDecisionText = &text;
    container.SetActive(false);
}

// Connects the fight's events to the result dialog. Needs fight.dialogLayer to be set, since it is
// dereferenced here. The listeners keep references to both components, so neither may be destroyed
// while the events can still fire.
void AttachResultDialog(FightManager& fight) {
    MatchResultDialog& result = MatchResultDialog::Build(*fight.dialogLayer);
    fight.onMatchEnd.AddListener([&fight, &result](const FightManager::MatchEnd& end) {
        // The turn texts go first, so that they do not remain beside the result.
        fight.HideTurnTexts();
        result.ShowMatchEnd(end);
    });
    fight.onScoreChange.AddListener([&result](const std::string& oldScore, const std::string& newScore) {
        result.Run(result.ShowScoreChange(oldScore, newScore));
    });
}

}  // namespace

// Fields are numbered row by row, four to a row: field 6 is row 1, column 2, two steps right and
// one step down from field 0.
Vec2 FightScene::FieldCentre(int field) {
    const int row = field / 4;
    const int column = field % 4;
    return BOARD_TOP_LEFT + Vec2{TRAY_BORDER + column * FIELD_STEP + CARD_SIZE / 2, TRAY_BORDER + row * FIELD_STEP + CARD_SIZE / 2};
}

// Slot 0 is the left column on both sides, but the enemy's columns are measured from the right
// edge. Player centres lie at x 145 and 355, enemy centres at CANVAS_WIDTH - 355 and CANVAS_WIDTH
// - 145. Rows use the board's border and step, so hand and board rows share their heights.
Vec2 FightScene::SlotCentre(bool enemy, int slot) {
    const int row = slot / 2;
    const int column = slot % 2;
    const float x = enemy ? CANVAS_WIDTH - HAND_LEFT - (1 - column) * HAND_COLUMN_STEP : HAND_LEFT + column * HAND_COLUMN_STEP;
    return {x, BOARD_TOP_LEFT.y + TRAY_BORDER + CARD_SIZE / 2 + row * FIELD_STEP};
}

void FightScene::Register(SceneManager& scenes) { scenes.Register(NAME, &FightScene::Build); }

void FightScene::Build(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform.Stretch();
    GameObject& background = canvas.CreateChild("Background");
    background.transform.Stretch();
    background.AddComponent<Image>("fight_background").raycastTarget = false;

    GameObject& content = canvas.CreateChild("Content");
    content.transform.Stretch();

    auto& fight = content.AddComponent<FightManager>();
    auto& ki = content.AddComponent<KIManager>();
    ki.fightManager = &fight;
    fight.kIManager = &ki;

    BuildBoard(content, fight);
    BuildTexts(content, fight);
    // Created before the hands because they need the detail dialog, which leaves this layer below
    // them in sibling order until it is moved to the end.
    GameObject& dialogs = content.CreateChild("Dialogs");
    dialogs.transform.Stretch();
    fight.dialogLayer = &dialogs;
    MatchCardDetailDialog& detail = MatchCardDetailDialog::Build(dialogs);
    BuildHand(content, fight, detail, false);
    BuildHand(content, fight, detail, true);
    // Catches up on the board's click handlers, which were built before the detail dialog existed.
    for (CardUiManager* field : fight.gameFieldCards)
        field->gameObject().GetComponent<CardClickHandler>()->cardDetailDialog = &detail;
    BuildDecision(content, fight);
    TutorialFightHandler::Attach(fight, dialogs, detail);
    // Dialogs draw above the hands and the who-starts display.
    dialogs.SetAsLastSibling();
    AttachResultDialog(fight);
    FightSettingsDialog::Attach(fight);
}

}  // namespace arvolt
