#include "fight/ui/FightScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/CardClickHandler.h"
#include "fight/ui/ChainCountHandler.h"
#include "fight/ui/CardEnterHandler.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/MatchMessageQueue.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/GlowPulseHandler.h"
#include "fight/ui/TutorialFightHandler.h"
#include "fight/ui/KIManager.h"
#include "fight/ui/MatchCardDetailDialog.h"
#include "fight/ui/MatchResultDialog.h"
#include "fight/ui/MatchSettingsHandler.h"
#include "engine/ui/Place.h"
#include "fight/ui/OnlineOpponentHandler.h"
#include "fight/ui/OpponentPanelHandler.h"
#include "shell/LocalizedText.h"
#include "ui/Layout.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"

namespace arvolt {

namespace {

const Color PLAYER_COLOR = Color::FromRgb(0x5AA9FF);
const Color ENEMY_COLOR = Color::FromRgb(0xFF6B5A);
// The turn texts sit on the dark header bands, so they take the lighter shade of the side colour.
const Color PLAYER_TURN_COLOR = Color::FromRgb(0x9CD0FF);
const Color ENEMY_TURN_COLOR = Color::FromRgb(0xFFA595);
const Color LIGHT = Color::FromRgb(0xF2EBDD);
const Color GOLD = Color::FromRgb(0xF0C860);
constexpr const char* YOU_KEY = "fight_scene_you";
constexpr float HAND_COLUMN_STEP = 210;
constexpr float HAND_LEFT = 145;        // centre of the player's first column
constexpr float HAND_FIRST_ROW = 300;   // centre of the first row; rows are FIELD_STEP apart
constexpr float SOCKET_SIZE = 208;
constexpr RectF PLAYER_PANEL{12, 10, 476, 1060};
constexpr float PANEL_SLICE = 72;
constexpr float BANNER_INSET = 22;
constexpr float BANNER_HEIGHT = 156;
constexpr float PORTRAIT_SIZE = 124;
constexpr float LOCK_SIZE = 72;
constexpr float LOCK_INSET = 12;  // the padlock's centre from the portrait's lower outer corner
constexpr float GLOW_SPREAD = 48;  // the glow picture's brightest line lies this far in from its edge
constexpr float GLOW_PULSE_TIME = 0.9f;
constexpr RectF SCORE_BOX{810, 22, 300, 110};
constexpr float CHIP_OUTSIDE = 46;  // how far a side's chip stands out of the score plaque
constexpr float LAST_PLACED_SPREAD = 48;  // the glow picture's brightest line lies this far in from its edge
constexpr float LAST_PLACED_RING_WIDTH = 7;  // in the 12 units between two fields
constexpr float LAST_PLACED_RING_GAP = 1;    // between the card's edge and the ring
// Drawn at one picture pixel per canvas unit: its width and corners are those of the two constants above.
constexpr const char* LAST_PLACED_RING_SPRITE = "fx_last_placed_ring";
constexpr float LAST_PLACED_RING_SLICE = 40;

// The player's panel is on the left; the enemy's is its mirror image on the right.
RectF Mirrored(RectF r, bool enemy) { return enemy ? RectF{CANVAS_WIDTH - r.x - r.w, r.y, r.w, r.h} : r; }

// A side's portrait on the canvas: at the outer end of the panel's header band.
RectF PortraitRect(bool enemy) {
    const RectF panel = Mirrored(PLAYER_PANEL, enemy);
    const float x = enemy ? panel.w - BANNER_INSET - 18 - PORTRAIT_SIZE : BANNER_INSET + 18;
    return {panel.x + x, panel.y + BANNER_INSET + (BANNER_HEIGHT - PORTRAIT_SIZE) / 2, PORTRAIT_SIZE, PORTRAIT_SIZE};
}

// Where a side's name stands in its panel (relative to the panel), beside the portrait; the turn text goes below.
RectF NameRect(bool enemy, RectF panel) {
    const float left = BANNER_INSET + 18 + PORTRAIT_SIZE + 16;
    const float width = panel.w - left - BANNER_INSET - 16;
    return {enemy ? panel.w - left - width : left, BANNER_INSET + 20, width, 64};
}

// A side's turn text on the canvas, under its name.
RectF TurnRect(bool enemy) {
    const RectF panel = Mirrored(PLAYER_PANEL, enemy);
    const RectF name = NameRect(enemy, panel);
    return {panel.x + name.x, panel.y + name.y + name.h, name.w, 56};
}

Text& Label(GameObject& parent, const std::string& name, RectF r, float size, Color color) {
    Text& text = Place(parent, name, r).AddComponent<Text>("", size, color);
    text.alignment = Text::Alignment::CENTER;
    text.bold = true;
    text.wrap = false;
    return text;
}

// The rectangle of hand slots first..last (whole rows) of one side, with the given margin around the cards.
RectF HandRect(bool enemy, int firstRow, int lastRow, float margin) {
    const Vec2 half{FightScene::CARD_SIZE / 2 + margin, FightScene::CARD_SIZE / 2 + margin};
    const Vec2 topLeft = FightScene::SlotCentre(enemy, firstRow * 2) - half;
    const Vec2 bottomRight = FightScene::SlotCentre(enemy, lastRow * 2 + 1) + half;
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

Image& Picture(GameObject& parent, const std::string& name, RectF r, const std::string& sprite, Color color = Color::White()) {
    Image& image = Place(parent, name, r).AddComponent<Image>(sprite, color);
    image.raycastTarget = false;
    return image;
}

Image& Sliced(GameObject& parent, const std::string& name, RectF r, const std::string& sprite, float border,
              Color color = Color::White()) {
    Image& image = Picture(parent, name, r, sprite, color);
    image.type = Image::Type::SLICED;
    image.sliceBorder = border;
    return image;
}

// A side's portrait: the picture on the side's card colour in a gold card frame.
Image& BuildPortrait(GameObject& parent, RectF r, const std::string& picture, bool enemy) {
    GameObject& portrait = Place(parent, "Portrait", r);
    Picture(portrait, "Background", {0, 0, r.w, r.h}, enemy ? CardUiManager::RED_BACKGROUND : CardUiManager::BLUE_BACKGROUND);
    const float inset = r.w * 0.08f;
    Image& image = Picture(portrait, "Picture", {inset, inset, r.w - 2 * inset, r.h - 2 * inset}, picture);
    image.preserveAspect = true;
    Picture(portrait, "Frame", {0, 0, r.w, r.h}, "card_frame", GOLD);
    return image;
}

// The frame of the panel behind a hand, body and header band, lies on the still backdrop; the side's portrait
// and name stand on it. The turn text and its glow are built apart (BuildTurnText) because the match controller
// shows and hides them. The enemy's picture and name are the opponent handler's to fill.
void BuildPanelFrame(GameObject& backdrop, bool enemy) {
    const RectF r = Mirrored(PLAYER_PANEL, enemy);
    GameObject& frame = Place(backdrop, enemy ? "EnemyPanelFrame" : "PlayerPanelFrame", r);
    Sliced(frame, "Body", {0, 0, r.w, r.h}, "hand_panel", PANEL_SLICE);
    const RectF banner{BANNER_INSET, BANNER_INSET, r.w - 2 * BANNER_INSET, BANNER_HEIGHT};
    Sliced(frame, "Banner", banner, "panel_banner", 40,
           enemy ? Color::FromRgb(0x8A3028) : Color::FromRgb(0x2A5A9A));
}

void BuildPanel(GameObject& content, bool enemy, OpponentPanelHandler& opponent) {
    const RectF r = Mirrored(PLAYER_PANEL, enemy);
    GameObject& panel = Place(content, enemy ? "EnemyPanel" : "PlayerPanel", r);
    const RectF portrait = PortraitRect(enemy);
    Image& picture = BuildPortrait(panel, {portrait.x - r.x, portrait.y - r.y, portrait.w, portrait.h},
                                   enemy ? OpponentPanelHandler::DEFAULT_PICTURE : "speaker_hero", enemy);
    Text& name = Label(panel, "Name", NameRect(enemy, r), 44, Color::White());
    name.alignment = enemy ? Text::Alignment::RIGHT : Text::Alignment::LEFT;
    name.bestFit = true;
    name.minFontSize = 22;
    if (enemy) {
        opponent.enemyPicture = &picture;
        opponent.enemyName = &name;
    } else {
        name.gameObject().AddComponent<LocalizedText>(YOU_KEY);
        opponent.playerName = &name.gameObject();
    }
}

// A side's turn text under its name, with the glow around its panel as a child: the match controller shows the
// text of the side that moves, and the glow goes with it.
Text& BuildTurnText(GameObject& content, bool enemy) {
    const RectF panel = Mirrored(PLAYER_PANEL, enemy);
    const RectF r = TurnRect(enemy);
    Text& text = Label(content, enemy ? "EnemyTurn" : "PlayerTurn", r, 36, enemy ? ENEMY_TURN_COLOR : PLAYER_TURN_COLOR);
    text.alignment = enemy ? Text::Alignment::RIGHT : Text::Alignment::LEFT;
    text.bestFit = true;
    text.minFontSize = 20;
    const RectF glow{panel.x - GLOW_SPREAD - r.x, panel.y - GLOW_SPREAD - r.y, panel.w + 2 * GLOW_SPREAD,
                     panel.h + 2 * GLOW_SPREAD};
    Image& image = Sliced(text.gameObject(), "Glow", glow, "panel_glow", 80, enemy ? ENEMY_COLOR : PLAYER_COLOR);
    image.gameObject().AddComponent<LayoutOptOut>("the glow shines around the whole panel, past the canvas's edge");
    image.gameObject().AddComponent<GlowPulseHandler>(image, 0.45f, GLOW_PULSE_TIME);
    return text;
}

// A socket under every hand slot, on the still backdrop, so a played card leaves an empty place rather than a hole.
void BuildSockets(GameObject& backdrop, bool enemy) {
    GameObject& sockets = backdrop.CreateChild(enemy ? "EnemySockets" : "PlayerSockets");
    sockets.transform.Stretch();
    for (int slot = 0; slot < DeckInitManager::SLOT_COUNT; ++slot) {
        const Vec2 c = FightScene::SlotCentre(enemy, slot);
        Picture(sockets, "Socket " + std::to_string(slot), {c.x - SOCKET_SIZE / 2, c.y - SOCKET_SIZE / 2, SOCKET_SIZE, SOCKET_SIZE},
                "hand_slot");
    }
}

DeckInitManager& BuildHand(GameObject& content, FightManager& fight, MatchCardDetailDialog& detail, bool enemy) {
    GameObject& handObject = content.CreateChild(enemy ? "EnemyHand" : "PlayerHand");
    handObject.transform.Stretch();
    auto& deck = handObject.AddComponent<DeckInitManager>();
    deck.enemy = enemy;
    for (int slot = 0; slot < DeckInitManager::SLOT_COUNT; ++slot) {
        CardUiManager& view = CardUiManager::Build(handObject, "Slot " + std::to_string(slot),
                                                   FightScene::SlotCentre(enemy, slot), FightScene::CARD_SIZE);
        view.deckIndex = slot;
        auto& click = view.gameObject().AddComponent<CardClickHandler>();
        click.cardUiManager = &view;
        click.cardDetailDialog = &detail;
        click.clickable = !enemy;
        deck.deckCardManagers[static_cast<size_t>(slot)] = &view;
        deck.deckCardClickHandlers[static_cast<size_t>(slot)] = &click;
    }
    // The covers dim the cards but let presses through, so a locked card still opens its popup (the hand lock
    // refuses its drag); the padlock sits on the outer corner of the side's portrait, where it hides none of the
    // cards' values and arrows nor the texts.
    GameObject& all = Place(handObject, "LockAll", HandRect(enemy, 0, 3, 6));
    GameObject& wall = Place(handObject, "LockWall", HandRect(enemy, 1, 3, 6));
    for (GameObject* cover : {&all, &wall}) {
        Image& image = cover->AddComponent<Image>("hand_cover");
        image.type = Image::Type::SLICED;
        image.sliceBorder = 32;
        image.raycastTarget = false;
    }
    const RectF portrait = PortraitRect(enemy);
    const float lockX = enemy ? portrait.x + portrait.w - LOCK_INSET - LOCK_SIZE / 2 : portrait.x + LOCK_INSET - LOCK_SIZE / 2;
    GameObject& lock = Place(handObject, "Lock", {lockX, portrait.y + portrait.h - LOCK_INSET - LOCK_SIZE / 2, LOCK_SIZE, LOCK_SIZE});
    lock.AddComponent<Image>("lock").raycastTarget = false;
    deck.lockContainerAll = &all;
    deck.lockContainerWall = &wall;
    deck.lockImage = &lock;
    all.SetActive(true);
    wall.SetActive(false);
    (enemy ? fight.enemyDeckManager : fight.playerDeckManager) = &deck;
    return deck;
}

// What stays the same through the match lies under the landscape's object, kept as one picture: the board tray,
// the frames of the side panels, the hand sockets and the score plaque.
void BuildBackdrop(GameObject& background) {
    background.AddComponent<CachedLayer>();
    GameObject& tray = Place(background, "Board", {FightScene::BOARD_TOP_LEFT.x, FightScene::BOARD_TOP_LEFT.y, 916, 916});
    tray.AddComponent<Image>("board_frame").raycastTarget = false;
    for (bool enemy : {false, true}) {
        BuildPanelFrame(background, enemy);
        BuildSockets(background, enemy);
    }
    // The score reads player:enemy, as the hands lie; a chip of each side's card colour stands at its end of the
    // plaque.
    GameObject& plaque = Place(background, "ScorePlaque", SCORE_BOX);
    Image& box = plaque.AddComponent<Image>("dialog_panel_small");
    box.type = Image::Type::SLICED;
    box.sliceBorder = 48;
    box.raycastTarget = false;
    // Beside the plaque, not on it, so they stand on the backdrop.
    Picture(background, "PlayerChip", {SCORE_BOX.x - CHIP_OUTSIDE, SCORE_BOX.y + 29, 52, 52}, CardUiManager::BLUE_BACKGROUND);
    Picture(background, "EnemyChip", {SCORE_BOX.x + SCORE_BOX.w + CHIP_OUTSIDE - 52, SCORE_BOX.y + 29, 52, 52},
            CardUiManager::RED_BACKGROUND);
}

void BuildBoard(GameObject& content, FightManager& fight) {
    GameObject& fields = content.CreateChild("Fields");
    fields.transform.Stretch();
    // Behind the fields, so it shines around the card placed last and never over a card's arrows or values.
    GameObject& mark = fields.CreateChild("LastPlaced");
    mark.transform.SetAnchors({0, 0}, {0, 0});
    mark.transform.SetPivot({0.5f, 0.5f});
    mark.transform.SetSize({FightScene::CARD_SIZE + 2 * LAST_PLACED_SPREAD, FightScene::CARD_SIZE + 2 * LAST_PLACED_SPREAD});
    // Two layers of the glow, one steady and one pulsing, so it reads in the narrow gaps between cards.
    GameObject& pulse = mark.CreateChild("Pulse");
    pulse.transform.Stretch();
    for (GameObject* layer : {&mark, &pulse}) {
        Image& glow = layer->AddComponent<Image>("panel_glow", Theme::Standard().colors.glow);
        glow.type = Image::Type::SLICED;
        glow.sliceBorder = 80;
        glow.raycastTarget = false;
        if (layer == &pulse) pulse.AddComponent<GlowPulseHandler>(glow, 0.2f, GLOW_PULSE_TIME);
    }
    // A solid ring in the gap around the card, which reads at a glance at every size where the glow alone is faint
    // (a small window, a neighbour on every side); it stays outside the card, so the owner's frame keeps its colour,
    // and its corners are rounded like the card's, so it runs at the same distance all round.
    GameObject& ring = layout::Child(mark, "Ring", layout::Full().Inset(LAST_PLACED_SPREAD - LAST_PLACED_RING_GAP -
                                                                        LAST_PLACED_RING_WIDTH));
    Image& outline = ring.AddComponent<Image>(LAST_PLACED_RING_SPRITE, Theme::Standard().colors.glow.WithAlpha(1));
    outline.type = Image::Type::SLICED;
    outline.sliceBorder = LAST_PLACED_RING_SLICE;
    outline.raycastTarget = false;
    mark.AddComponent<LayoutOptOut>("the glow shines past the field into the gaps around it");
    mark.SetActive(false);
    fight.lastPlacedMark = &mark;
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

void BuildTexts(GameObject& content, FightManager& fight, OpponentPanelHandler& opponent) {
    BuildPanel(content, false, opponent);
    BuildPanel(content, true, opponent);
    fight.playerTurnText = &BuildTurnText(content, false);
    fight.enemyTurnText = &BuildTurnText(content, true);

    // The score changes with every placement, so it stands over its plaque rather than in the kept backdrop.
    GameObject& scoreBox = Place(content, "ScoreBox", SCORE_BOX);
    fight.scoreText = &Label(scoreBox, "Score", {0, 0, 300, 110}, 64, Color::FromRgb(0x3B2A17));

    GameObject& players = Place(content, "OnlinePlayers", {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT});
    fight.onlinePlayersContainer = &players;
    const RectF playerPanel = Mirrored(PLAYER_PANEL, false);
    const RectF enemyPanel = Mirrored(PLAYER_PANEL, true);
    const RectF playerName = NameRect(false, playerPanel);
    const RectF enemyName = NameRect(true, enemyPanel);
    fight.onlinePlayerText = &Label(players, "OnlinePlayer", {playerPanel.x + playerName.x, playerPanel.y + playerName.y,
                                                              playerName.w, playerName.h}, 40, LIGHT);
    fight.onlineEnemyText = &Label(players, "OnlineEnemy", {enemyPanel.x + enemyName.x, enemyPanel.y + enemyName.y,
                                                            enemyName.w, enemyName.h}, 40, LIGHT);
    for (Text* name : {fight.onlinePlayerText, fight.onlineEnemyText}) {
        name->bestFit = true;
        name->minFontSize = 22;
    }
    fight.onlinePlayerText->alignment = Text::Alignment::LEFT;
    fight.onlineEnemyText->alignment = Text::Alignment::RIGHT;
    players.SetActive(false);
    // Who the opponent is and how both are connected, and the turn clock.
    OnlineOpponentHandler::Build(content, fight, *opponent.enemyPicture, {TurnRect(false), TurnRect(true), PortraitRect(false), PortraitRect(true), SCORE_BOX});
}

void BuildDecision(GameObject& content, FightManager& fight) {
    GameObject& container = content.CreateChild("PlayerDecision");
    container.transform.Stretch();
    container.AddComponent<Image>("", Color{0, 0, 0, 0.6f});
    GameObject& arrow = Place(container, "Arrow", {CANVAS_WIDTH / 2 - 150, 300, 300, 300});
    arrow.transform.SetPivot({0.5f, 0.5f});
    arrow.transform.SetAnchoredPosition({CANVAS_WIDTH / 2, 450});
    // The picture points down and right; its turn of -45 degrees makes the arrow point right at rotation 0, so 360
    // degrees face the opponent's hand and 540 the player's.
    GameObject& picture = arrow.CreateChild("Picture");
    picture.transform.Stretch();
    picture.transform.SetLocalRotation(-45);
    picture.AddComponent<LayoutOptOut>("turned by 45 degrees, its corners reach past the square it turns in");
    picture.AddComponent<Image>("pointer_arrow").raycastTarget = false;
    Text& text = Label(container, "DecisionText", {0, 680, CANVAS_WIDTH, 120}, 80, LIGHT);
    text.gameObject().transform.SetPivot({0.5f, 0.5f});
    text.gameObject().transform.SetAnchoredPosition({CANVAS_WIDTH / 2, 740});
    fight.playerDecisionContainer = &container;
    fight.playerDecisionArrow = &arrow;
    fight.playerDecisionText = &text;
    container.SetActive(false);
}

void AttachResultDialog(FightManager& fight, MatchCardDetailDialog& detail) {
    MatchResultDialog& result = MatchResultDialog::Build(*fight.dialogLayer);
    fight.onMatchEnd.AddListener([&fight, &result, &detail](const FightManager::MatchEnd& end) {
        // One dialog at a time: the result takes the place of a card's popup still open.
        detail.Close();
        fight.HideTurnTexts();
        result.ShowMatchEnd(end);
    });
    fight.onScoreChange.AddListener([&result](const std::string& oldScore, const std::string& newScore) {
        result.Run(result.ShowScoreChange(oldScore, newScore));
    });
}

}  // namespace

Vec2 FightScene::FieldCentre(int field) {
    const int row = field / 4;
    const int column = field % 4;
    return BOARD_TOP_LEFT + Vec2{TRAY_BORDER + column * FIELD_STEP + CARD_SIZE / 2, TRAY_BORDER + row * FIELD_STEP + CARD_SIZE / 2};
}

Vec2 FightScene::SlotCentre(bool enemy, int slot) {
    const int row = slot / 2;
    const int column = slot % 2;
    const float x = enemy ? CANVAS_WIDTH - HAND_LEFT - (1 - column) * HAND_COLUMN_STEP : HAND_LEFT + column * HAND_COLUMN_STEP;
    return {x, HAND_FIRST_ROW + row * FIELD_STEP};
}

void FightScene::Register(SceneManager& scenes) { scenes.Register(NAME, &FightScene::Build); }

void FightScene::Build(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform.Stretch();
    GameObject& background = canvas.CreateChild("Background");
    background.transform.Stretch();
    Image& backdrop = background.AddComponent<Image>(OpponentPanelHandler::DEFAULT_BACKGROUND);
    backdrop.raycastTarget = false;
    BuildBackdrop(background);

    GameObject& content = canvas.CreateChild("Content");
    content.transform.Stretch();

    auto& fight = content.AddComponent<FightManager>();
    fight.matchMessages = MatchMessageQueue::game;
    auto& ki = content.AddComponent<KIManager>();
    ki.fightManager = &fight;
    fight.kIManager = &ki;

    BuildBoard(content, fight);
    auto& opponent = content.AddComponent<OpponentPanelHandler>();
    opponent.background = &backdrop;
    BuildTexts(content, fight, opponent);
    GameObject& dialogs = content.CreateChild("Dialogs");
    dialogs.transform.Stretch();
    fight.dialogLayer = &dialogs;
    MatchCardDetailDialog& detail = MatchCardDetailDialog::Build(dialogs);
    BuildHand(content, fight, detail, false);
    BuildHand(content, fight, detail, true);
    for (CardUiManager* field : fight.gameFieldCards)
        field->gameObject().GetComponent<CardClickHandler>()->cardDetailDialog = &detail;
    // The chain's count stands beside the score, on the side of the one who placed, between the plaque's chip and
    // that side's panel.
    ChainCountHandler& chain = ChainCountHandler::Build(content);
    const float chainGap = (SCORE_BOX.x - CHIP_OUTSIDE - (PLAYER_PANEL.x + PLAYER_PANEL.w)) / 2;
    const float chainY = SCORE_BOX.y + SCORE_BOX.h / 2;
    chain.playerSpot = {PLAYER_PANEL.x + PLAYER_PANEL.w + chainGap, chainY};
    chain.enemySpot = {CANVAS_WIDTH - chain.playerSpot.x, chainY};
    fight.chainCount = &chain;
    BuildDecision(content, fight);
    TutorialFightHandler::Attach(fight, dialogs, detail);
    // Dialogs draw above the hands and the who-starts display.
    dialogs.SetAsLastSibling();
    AttachResultDialog(fight, detail);
    MatchSettingsHandler::Attach(fight);
}

}  // namespace arvolt
