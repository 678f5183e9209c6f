/*
 * Draws one card as a stack of layers and plays its animations and sounds. Build creates the
 * layers, Awake loads the clips, and ChangeUiBasedOnCard derives the visible state from the held
 * card, its owner and the position, debug and puzzle flags. Setting or taking a card changes data
 * alone, so a redraw must follow. The animations are coroutines that change the shared transform,
 * so a caller awaits one before relying on the card's place, size or owner. Their help flag
 * selects fixed durations and mutes the sound.
 */
#include "cards/view/CardUiManager.h"

#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "base/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/fight/AnimationTiming.h"
#include "rules/fight/BoardGeometry.h"
#include "ui/LayoutKeepClear.h"
#include "ui/LayoutOptOut.h"

namespace arvolt {

namespace {

// Clockwise from north, in the order of the Card::Direction values: the same index selects the
// arrow's name, its place, its turn of 45 degrees per step and its sound source.
constexpr const char* ARROW_NAMES[8] = {"n", "ne", "e", "se", "s", "sw", "w", "nw"};
constexpr const char* ARROW_SPRITE = "card_arrow";  // pointing north; each box turns it its way
// The card's geometry in fractions of its size, as the card pictures are drawn (256 units a side): the arrows sit
// on the rim, 108 units from the centre straight out and 140 on the diagonals, 34 units long in a 40-unit box
// (the arrow picture fills 85 % of its square). The value strip lies between the side arrows and the lower
// corner arrows.
constexpr float ARROW_BOX = 40.0f / 256;
constexpr float ARROW_RADIUS = 108.0f / 256;
constexpr float ARROW_DIAGONAL_RADIUS = 140.0f / 256;
constexpr float PANEL_WIDTH = 0.82f;
constexpr float PANEL_HEIGHT = 0.2f;
// The strip spans 0.09 to 0.29 of the size below the centre. The side arrows' boxes end at about
// 0.08 and the lower corner boxes begin at about 0.31, so changing one of these fractions can make
// them overlap.
constexpr float PANEL_CENTRE = 0.19f;  // below the card's centre
constexpr float VALUE_FONT = 0.165f;

// Where arrow d stands, from the card's centre (canvas y down).
Vec2 ArrowOffset(int d, float size) {
    // Angle 0 points north and grows clockwise; the minus on the cosine is there because y runs
    // downwards. At size 256, arrow 2 lands at (108, 0) and arrow 1 at about (99, -99).
    const float angle = static_cast<float>(d) * std::numbers::pi_v<float> / 4;
    const float radius = size * (d % 2 == 0 ? ARROW_RADIUS : ARROW_DIAGONAL_RADIUS);
    return {std::sin(angle) * radius, -std::cos(angle) * radius};
}
const Color VALUE_COLOR = Color::FromRgb(0xFFF4DC);
const Color TYPE_COLOR = Color::FromRgb(0xFFD45A);
// White with no alpha hides an image without tinting it, so a fade needs to change the alpha
// alone.
const Color TRANSPARENT = {1, 1, 1, 0};

GameObject& Layer(GameObject& parent, const std::string& name) {
    GameObject& o = parent.CreateChild(name);
    o.transform.Stretch();
    return o;
}

Image& LayerImage(GameObject& parent, const std::string& name, const std::string& sprite) {
    Image& image = Layer(parent, name).AddComponent<Image>(sprite);
    // Layers cover the whole card, so they must not catch the pointer ahead of the background.
    image.raycastTarget = false;
    return image;
}

// A child placed by its centre relative to the parent's centre.
GameObject& Centred(GameObject& parent, const std::string& name, Vec2 offset, Vec2 size) {
    GameObject& o = parent.CreateChild(name);
    o.transform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    o.transform.SetPivot({0.5f, 0.5f});
    o.transform.SetSize(size);
    o.transform.SetAnchoredPosition(offset);
    return o;
}

// File numbers start at 1: "card_place" with a count of 3 loads sounds/card_place_1 to
// sounds/card_place_3.
std::vector<std::shared_ptr<AudioClip>> Clips(const std::string& stem, int count) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 1; i <= count; ++i) clips.push_back(AudioClip::FromContent("sounds/" + stem + "_" + std::to_string(i)));
    return clips;
}

// Help animations, and views used while no match has supplied its durations, run on the fixed
// ones.
AnimationTiming::Durations CurrentDurations(bool help) {
    if (help || !CardUiManager::matchDurations) return AnimationTiming::FIXED_DURATIONS;
    return CardUiManager::matchDurations();
}

void PlayOn(AudioSource* source, const std::shared_ptr<AudioClip>& clip, bool help) {
    if (help || source == nullptr || clip == nullptr) return;
    // Stopping first lets a new clip cut off the one still playing on the same source.
    source->Stop();
    source->clip = clip;
    source->Play();
}

}  // namespace

// Places the card by its centre, measured from the parent's top left corner. Children are created
// from back to front: skin, frame, values, slashes, shield. The closing redraw gives the view its
// empty look, as it holds no card yet.
CardUiManager& CardUiManager::Build(GameObject& parent, const std::string& name, Vec2 centre, float size) {
    GameObject& root = parent.CreateChild(name);
    root.transform.SetAnchors({0, 0}, {0, 0});
    root.transform.SetPivot({0.5f, 0.5f});
    root.transform.SetSize({size, size});
    root.transform.SetAnchoredPosition(centre);
    root.AddComponent<CanvasGroup>();
    auto& view = root.AddComponent<CardUiManager>();
    // The background takes the pointer for the whole card.
    view.cardBackground = &root.AddComponent<Image>(VIOLET_BACKGROUND);
    view.cardSkin = &LayerImage(root, "Skin", "");
    view.cardFrame = &LayerImage(root, "Frame", "card_frame");

    GameObject& values = Layer(root, "Values");
    view.valueContainer = &values;
    // Each arrow stands in its own box on the rim, and the value strip lies between the arrow rows, so no value
    // ever hides an arrow.
    const float arrowBox = size * ARROW_BOX;
    for (int d = 0; d < 8; ++d) {
        GameObject& box = Centred(values, std::string("Arrow ") + ARROW_NAMES[d], ArrowOffset(d, size), {arrowBox, arrowBox});
        box.AddComponent<LayoutKeepClear>(root, "a card's values and effects must leave every arrow visible");
        GameObject& picture = box.CreateChild("Picture");
        picture.transform.Stretch();
        // The turn is applied to the inner picture, so the box stays upright. ArrowsOverValues
        // finds the box as the picture's parent, so this nesting must stay.
        picture.transform.SetLocalRotation(45.0f * static_cast<float>(d));
        if (d % 2 == 1) picture.AddComponent<LayoutOptOut>("turned by 45 degrees, its corners reach past its box");
        Image& arrow = picture.AddComponent<Image>(ARROW_SPRITE);
        arrow.raycastTarget = false;
        view.directionImages[d] = &arrow;
    }
    const float panelHeight = size * PANEL_HEIGHT;
    const float panelY = size * PANEL_CENTRE;
    GameObject& panel = Centred(values, "ValuePanel", {0, panelY}, {size * PANEL_WIDTH, panelHeight});
    panel.AddComponent<Image>("card_value_panel").raycastTarget = false;
    view.valuePanel = &panel;
    // Four equal cells centred on the strip: at size 200 the strip is 164 wide, a cell is 41, and
    // the centres lie at -61.5, -20.5, 20.5 and 61.5.
    const float cell = size * PANEL_WIDTH / 4;
    for (int i = 0; i < 4; ++i) {
        GameObject& value = Centred(values, "Value " + std::to_string(i), {-1.5f * cell + i * cell, panelY}, {cell, panelHeight});
        // Cell 1 holds the attack type, which gets its own colour to stand apart from the three
        // numbers.
        Text& text = value.AddComponent<Text>("", size * VALUE_FONT, i == 1 ? TYPE_COLOR : VALUE_COLOR);
        text.alignment = Text::Alignment::CENTER;
        text.bold = true;
        text.wrap = false;
        view.valueObjects[i] = &value;
        view.cardValueTexts[i] = &text;
    }

    const Vec2 slashSize{size * 0.75f, size * 0.75f};
    view.attackAnimationRight = &Centred(root, "SlashRight", RIGHT_SLASH_ANCHOR, slashSize).AddComponent<Image>("fx_slash_right", TRANSPARENT);
    view.attackAnimationLeft = &Centred(root, "SlashLeft", LEFT_SLASH_ANCHOR, slashSize).AddComponent<Image>("fx_slash_left", TRANSPARENT);
    view.attackAnimationRight->raycastTarget = view.attackAnimationLeft->raycastTarget = false;
    for (Image* slash : {view.attackAnimationRight, view.attackAnimationLeft})
        slash->gameObject().AddComponent<LayoutOptOut>("the slashes strike across the card's edges");
    GameObject& shield = Centred(root, "Shield", {0, 0}, {size * 0.8f, size * 0.8f});
    // At scale zero the shield is invisible until StartDefendingAnimation grows it.
    shield.transform.SetLocalScale({0, 0});
    view.defendingAnimation = &shield.AddComponent<Image>("fx_shield");
    view.defendingAnimation->raycastTarget = false;

    view.placingSource = &root.AddComponent<AudioSource>();
    view.swordRightSource = &root.AddComponent<AudioSource>();
    view.swordLeftSource = &root.AddComponent<AudioSource>();
    view.defendingSource = &root.AddComponent<AudioSource>();
    // One source for each direction, so a sound for one direction does not cut off another's.
    for (auto*& source : view.directionSources) source = &root.AddComponent<AudioSource>();
    view.ChangeUiBasedOnCard();
    return view;
}

// Until this has run the clip lists are empty, RandomClip returns null and the sounds stay silent.
void CardUiManager::Awake() {
    placingClips = Clips("card_place", 3);
    swordClips = Clips("sword_swing", 3);
    captureClips = Clips("card_capture", 2);
    directionClips = Clips("direction_attack", 3);
    boughtClips = Clips("card_bought", 2);
    defendingClip = AudioClip::FromContent("sounds/card_defend");
    // An empty board field always holds a blank card, so the battle rules see every field.
    if (bagIndex < 0 && !card) {
        // The blank card makes the optional hold a value while IsCardSet still answers false,
        // because its owner is neither player nor enemy.
        card.emplace();
        card->playerCard = Card::Owner::NONE_CARD;
    }
    ChangeUiBasedOnCard();
}

// Stores the card and flags without redrawing; call ChangeUiBasedOnCard afterwards to show them.
void CardUiManager::SetCard(std::optional<Card> newCard, bool newDebug, bool newPuzzle) {
    card = std::move(newCard);
    debug = newDebug;
    puzzle = newPuzzle;
}

void CardUiManager::TakeCard(CardUiManager& from) {
    card = std::move(from.card);
    // A moved-from optional still counts as holding a value, so it must be emptied explicitly or
    // the source view would seem to keep a card. Neither view is redrawn here.
    from.card.reset();
    debug = false;
    puzzle = false;
}

void CardUiManager::DisableCard() {
    disabled = true;
    gameObject().SetActive(false);
}

bool CardUiManager::IsCardSet() const {
    return card && (card->playerCard == Card::Owner::PLAYER_CARD || card->playerCard == Card::Owner::ENEMY_CARD);
}

// False in one case: an enemy's card that is not on a field, with both puzzle and debug off. Such
// a card must stay face down.
bool CardUiManager::IsCardNotEnemyHandCard() const {
    return !card || card->playerCard != Card::Owner::ENEMY_CARD || gameFieldPos >= 0 || puzzle || debug;
}

// Restores sprite and colour from the owner, which also removes a highlight set by ShowHighlight.
// A view without a card is treated like one whose card has no owner.
void CardUiManager::ChangeBackground() {
    if (!cardBackground) return;
    const Card::Owner owner = card ? card->playerCard : Card::Owner::NONE_CARD;
    cardBackground->sprite = owner == Card::Owner::PLAYER_CARD  ? BLUE_BACKGROUND
                             : owner == Card::Owner::ENEMY_CARD ? RED_BACKGROUND
                                                                : VIOLET_BACKGROUND;
    cardBackground->color = {1, 1, 1, owner == Card::Owner::NONE_CARD ? EMPTY_FIELD_ALPHA : 1.0f};
    // The frame around the picture says whose card it is; the rarity only tints the value strip's rim.
    if (cardFrame) cardFrame->color = OwnerFrameColor(owner);
}

Color CardUiManager::OwnerFrameColor(Card::Owner owner) {
    return owner == Card::Owner::PLAYER_CARD  ? PLAYER_FRAME_COLOR
           : owner == Card::Owner::ENEMY_CARD ? ENEMY_FRAME_COLOR
                                              : NEUTRAL_FRAME_COLOR;
}

// The highlight replaces the owner's background and lasts until the next ChangeBackground, which
// ChangeUiBasedOnCard and SwitchPlayers both call.
void CardUiManager::ShowHighlight(const char* sprite) {
    if (!cardBackground) return;
    cardBackground->sprite = sprite;
    cardBackground->color = Color::White();
}

void CardUiManager::ChangeUiBasedOnCard() {
    ChangeBackground();
    if (cardSkin) {
        const bool owned = card && card->playerCard != Card::Owner::NONE_CARD;
        cardSkin->gameObject().SetActive(owned);
        // A face-down enemy card still shows its skin layer, but with the unknown picture.
        if (owned) cardSkin->sprite = IsCardNotEnemyHandCard() ? card->skin : UNKNOWN_CARD;
    }
    // A wall never shows values. Puzzle and debug reveal those of a card without an owner or in
    // the enemy's hand, which otherwise stay hidden.
    const bool showValues = card && !card->isWall && ((IsCardSet() && IsCardNotEnemyHandCard()) || puzzle || debug);
    if (valueContainer) valueContainer->SetActive(showValues);
    if (cardFrame) cardFrame->gameObject().SetActive(showValues);
    if (showValues) ShowValues(*card);
}

void CardUiManager::ShowValues(const Card& shown) {
    if (valuePanel) {
        // The detail view loses the strip's picture alone; the value texts are siblings of the
        // panel, so CardDetailHelper hides them itself.
        valuePanel->SetActive(!detail);
        const RgbaColor rarity = shown.GetCardFrameRarity();
        valuePanel->GetComponent<Image>()->color = {rarity.r, rarity.g, rarity.b, rarity.a};
    }
    // A view is reused for different cards, so the previous card's arrows are cleared before those
    // of the new one are switched on. A card without directions ends with none.
    for (Image* arrow : directionImages)
        if (arrow) arrow->gameObject().SetActive(false);
    if (shown.directions)
        for (Card::Direction direction : *shown.directions)
            if (Image* arrow = directionImages[static_cast<size_t>(direction)]) arrow->gameObject().SetActive(true);
    // Cells 0 and 1 are the attack pair and cells 2 and 3 the defence pair; ScaleValues picks its
    // cells by this order.
    const std::string texts[4] = {std::to_string(shown.attackPower), std::string(shown.GetAttackTypeAsString()),
                                  std::to_string(shown.phyDef), std::to_string(shown.magDef)};
    for (int i = 0; i < 4; ++i)
        if (cardValueTexts[i]) cardValueTexts[i]->text = texts[i];
}

void CardUiManager::SwitchPlayers() {
    if (!card) return;
    // Any owner other than PLAYER_CARD becomes PLAYER_CARD. Background and frame are the parts
    // refreshed here; skin and values keep their state.
    card->playerCard =
        card->playerCard == Card::Owner::PLAYER_CARD ? Card::Owner::ENEMY_CARD : Card::Owner::PLAYER_CARD;
    ChangeBackground();
}

std::shared_ptr<AudioClip> CardUiManager::RandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return nullptr;
    // With three clips the index must be 0, 1 or 2, so this relies on Range leaving out its upper
    // bound.
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

void CardUiManager::PlayCardPlacedSound() { PlayOn(placingSource, RandomClip(placingClips), false); }

Vec2 CardUiManager::GetDirectionMovement(Card::Direction direction) const {
    const int d = static_cast<int>(direction);
    // Field 5 lies at column 1, row 1 of a board four fields wide, so taking 1 from the
    // neighbour's column and row leaves a step of -1, 0 or 1 on each axis. A neighbour to the
    // north gives (0, -1), which is DIRECTION_STEP upwards.
    const int row = BoardGeometry::NeighbourInDirection(5, d);  // a field with every neighbour
    const Vec2 step{static_cast<float>((row % BoardGeometry::SIDE) - 1), static_cast<float>((row / BoardGeometry::SIDE) - 1)};
    return transform().anchoredPosition() + Vec2{step.x * DIRECTION_STEP, step.y * DIRECTION_STEP};
}

// Moves the arrow boxes to the front or back of their siblings. Going back it walks from 7 down to
// 0, as each box put first pushes the earlier ones behind it in the list; both ways the arrows end
// in the order 0 to 7.
void CardUiManager::ArrowsOverValues(bool over) {
    for (int d = 0; d < 8; ++d) {
        GameObject* box = directionImages[over ? d : 7 - d] ? directionImages[over ? d : 7 - d]->gameObject().parent() : nullptr;
        if (!box) continue;
        if (over) {
            box->SetAsLastSibling();
        } else {
            box->SetAsFirstSibling();
        }
    }
}

// Dragging enlarges the attack pair alone, cells 0 and 1.
void CardUiManager::HandleOnDragBegin() { ScaleValues(true, false, VALUES_SCALE_TIME); }

void CardUiManager::HandleOnDragEnd() { ScaleValues(true, true, VALUES_SHRINK_TIME); }

void CardUiManager::ScaleValues(bool attack, bool normalSize, float time) {
    const float scale = normalSize ? 1.0f : VALUES_DRAG_SCALE;
    // Grown values reach over the side and corner arrows, which decide where a carried card goes: while they are
    // grown, the arrows are drawn over them; back at their size, under the strip again.
    if (!normalSize) ArrowsOverValues(true);
    // With attack true this covers cells 0 and 1, otherwise 2 and 3.
    for (int i = attack ? 0 : 2; i < (attack ? 2 : 4); ++i) {
        if (!valueObjects[i]) continue;
        Tween& grow = Tween::Scale(*valueObjects[i], {scale, scale}, time).SetEase(Ease::Type::OUT_QUINT);
        // The arrows go back under the strip when the shrinking ends, not when it starts, since
        // the values still reach over them until then. Each cell's tween does this, and repeating
        // it leaves the same order.
        if (normalSize) grow.OnComplete([this] { ArrowsOverValues(false); });
    }
}

// Grows the card, leans it towards the neighbour, plays the sound at the furthest point and
// returns it. The four steps take t, t/2, t/4 and t, so a t of 0.4 lasts 1.1 seconds in all.
Task<bool> CardUiManager::StartDirectionAttackAnimation(Card::Direction direction, bool help) {
    const float t = CurrentDurations(help).directionAttackAnimationTime;
    GameObject& self = gameObject();
    // Place and scale are noted before the first tween, because the last two steps must lead back
    // to them.
    const Vec2 position = transform().anchoredPosition();
    const Vec2 scale = transform().localScale();
    // Drawn above its neighbours while it leans over.
    self.SetAsLastSibling();
    co_await Tween::Scale(self, {scale.x * 1.2f, scale.y * 1.2f}, t).SetEase(Ease::Type::IN_EXPO);
    co_await Tween::Move(self, GetDirectionMovement(direction), t * 0.5f).SetEase(Ease::Type::IN_EXPO);
    PlayOn(directionSources[static_cast<size_t>(direction)], RandomClip(directionClips), help);
    co_await Tween::Move(self, position, t * 0.25f);
    co_await Tween::Scale(self, scale, t);
    co_return true;
}

// Slides one slash to the card's centre while fading it in, and leaves it there fully visible for
// StartAttackAnimation to reset. The clip is taken by value so that the coroutine and the fade
// callback keep it alive.
Task<> CardUiManager::Slash(Image& slash, Vec2 anchor, AudioSource& source, std::shared_ptr<AudioClip> clip,
                            float time) {
    slash.gameObject().transform.SetAnchoredPosition(anchor);
    bool played = false;
    Tween& move = Tween::Move(slash.gameObject(), {0, 0}, time).SetEase(Ease::Type::LINEAR);
    Tween::Value(slash.gameObject(), 0, 1, time, [&slash, &source, clip, played](float alpha) mutable {
        slash.color = {1, 1, 1, alpha};
        // The fade calls this repeatedly, so the flag lets the sound start once, at the first
        // value of 0.5 or more.
        if (!played && alpha >= 0.5f) {
            played = true;
            if (clip) {
                source.Stop();
                source.clip = clip;
                source.Play();
            }
        }
    }).SetEase(Ease::Type::LINEAR);
    co_await move;
}

Task<bool> CardUiManager::StartAttackAnimation(bool help) {
    const float t = CurrentDurations(help).attackAnimationTime;
    auto clip = help ? nullptr : RandomClip(swordClips);
    // The right slash runs on its own while this coroutine goes on, so the two overlap. With a t
    // of 0.4 the right one runs from 0 to 0.4 and the left one from 0.2 to 0.6.
    Run(Slash(*attackAnimationRight, RIGHT_SLASH_ANCHOR, *swordRightSource, clip, t));
    if (t > 0) co_await Tween::DelayedCall(gameObject(), t * 0.5f, [] {});
    co_await Slash(*attackAnimationLeft, LEFT_SLASH_ANCHOR, *swordLeftSource, clip, t);
    for (auto [slash, anchor] : {std::pair{attackAnimationLeft, LEFT_SLASH_ANCHOR}, std::pair{attackAnimationRight, RIGHT_SLASH_ANCHOR}}) {
        // Tweens end before the reset; a fade still running could otherwise make the slash visible
        // again.
        slash->gameObject().KillTweens();
        slash->color = TRANSPARENT;
        slash->gameObject().transform.SetAnchoredPosition(anchor);
    }
    co_return true;
}

// Folds the card flat, changes its owner and unfolds it. The owner changes after the first t, so a
// caller that needs the new owner must await the result.
Task<bool> CardUiManager::StartCaptureAnimation(bool help) {
    const float t = CurrentDurations(help).captureAnimationTime;
    const float scaleY = transform().localScale().y;
    co_await Tween::ScaleY(gameObject(), 0, t).SetEase(Ease::Type::IN_EXPO);
    PlayOn(placingSource, RandomClip(captureClips), help);
    // At a vertical scale of zero the change of colour cannot be seen.
    SwitchPlayers();
    co_await Tween::ScaleY(gameObject(), scaleY, t).SetEase(Ease::Type::IN_EXPO);
    co_return true;
}

Task<bool> CardUiManager::StartDefendingAnimation(bool help) {
    const float t = CurrentDurations(help).defendingAnimationTime;
    GameObject& shield = defendingAnimation->gameObject();
    // Puts the shield in front of the card's other children, the slashes included.
    shield.SetAsLastSibling();
    co_await Tween::Scale(shield, {1, 1}, t).SetEase(Ease::Type::IN_EXPO);
    PlayOn(defendingSource, defendingClip, help);
    co_await Tween::Scale(shield, {0, 0}, t);
    co_return true;
}

Task<bool> CardUiManager::StartBuyingAnimation() {
    // The card is redrawn while shrunk to nothing, so the new look appears as it grows back. It
    // ends at scale 1, whatever its scale was before.
    co_await Tween::Scale(gameObject(), {0, 0}, BUYING_TIME).SetEase(Ease::Type::IN_EXPO);
    PlayOn(placingSource, RandomClip(boughtClips), false);
    ChangeUiBasedOnCard();
    co_await Tween::Scale(gameObject(), {1, 1}, BUYING_TIME);
    co_return true;
}

void CardUiManager::StartShakingAnimation() {
    // Stops an earlier shake first, so that two endless tweens never pull at the same scale.
    StopShakingAnimation();
    shakeAnimation = Tween::Scale(gameObject(), {1.02f, 1.02f}, 0.5f).SetLoops(-1, Tween::LoopType::YOYO).Handle();
}

void CardUiManager::StopShakingAnimation() {
    // The handle does not keep the tween alive; if the tween is already gone, there is nothing to
    // pause.
    if (auto shake = shakeAnimation.lock()) shake->Pause();
}

}  // namespace arvolt
