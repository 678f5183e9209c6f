#pragma once
// The on-screen view of one card (hand slot, board field, detail): draws it by owner and by what the viewer may
// know, shows values and arrows, and plays the battle animations the match awaits, with their sounds.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/cards/Card.h"
#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/task/Task.h"
#include "rules/fight/AnimationTiming.h"

namespace arvolt {

class AudioClip;
class AudioSource;
class Image;
class Text;
class Tween;

class CardUiManager : public Component {
public:
    static constexpr const char* BLUE_BACKGROUND = "card_bg_blue";
    static constexpr const char* RED_BACKGROUND = "card_bg_red";
    static constexpr const char* VIOLET_BACKGROUND = "card_bg_violet";
    static constexpr const char* UNKNOWN_CARD = "card_back";
    static constexpr float DIRECTION_STEP = 15;  // how far the attacker leans towards its target
    static constexpr float VALUES_SCALE_TIME = 0.5f;
    static constexpr float VALUES_SHRINK_TIME = 0.25f;
    static constexpr float VALUES_DRAG_SCALE = 1.5f;
    static constexpr float BUYING_TIME = 0.25f;
    static constexpr float EMPTY_FIELD_ALPHA = 0.45f;  // the board shows through an empty field
    // The frame takes the owner's colour so a card's side reads at a glance; the rarity colour tints the value
    // strip's rim, second in the eye.
    static constexpr Color PLAYER_FRAME_COLOR = Color::FromRgb(0x6FC0FF);
    static constexpr Color ENEMY_FRAME_COLOR = Color::FromRgb(0xFF6A58);
    static constexpr Color NEUTRAL_FRAME_COLOR = Color::FromRgb(0xD8C8F0);
    static constexpr Vec2 LEFT_SLASH_ANCHOR{-25, 25};  // canvas y points down
    static constexpr Vec2 RIGHT_SLASH_ANCHOR{25, 25};

    int deckIndex = -1;
    int bagIndex = -1;
    int gameFieldPos = -1;
    bool detail = false;
    bool debug = false;
    bool puzzle = false;
    bool disabled = false;

    // Screen elements (Build makes them).
    Image* cardBackground = nullptr;
    Image* cardSkin = nullptr;
    Image* cardFrame = nullptr;
    GameObject* valueContainer = nullptr;
    GameObject* valuePanel = nullptr;
    std::array<GameObject*, 4> valueObjects{};
    std::array<Text*, 4> cardValueTexts{};  // attack power, attack type letter, physical, magical defence
    std::array<Image*, 8> directionImages{};
    Image* attackAnimationRight = nullptr;
    Image* attackAnimationLeft = nullptr;
    Image* defendingAnimation = nullptr;
    AudioSource* placingSource = nullptr;
    AudioSource* swordRightSource = nullptr;
    AudioSource* swordLeftSource = nullptr;
    AudioSource* defendingSource = nullptr;
    std::array<AudioSource*, 8> directionSources{};

    // The battle animations' durations at the match's chosen speed, read as each animation starts. The fight
    // settings module that holds the speed lies above the card view, so the composition root fills this; unset
    // (and in help mode) the fixed durations play.
    static inline std::function<AnimationTiming::Durations()> matchDurations;

    // Makes a card view of the given size under parent, placed by its centre.
    static CardUiManager& Build(GameObject& parent, const std::string& name, Vec2 centre, float size);

    void SetCard(std::optional<Card> newCard, bool newDebug, bool newPuzzle);
    // Puts a card object from elsewhere (a hand) on this view.
    void TakeCard(CardUiManager& from);
    Card* GetCard() { return card ? &*card : nullptr; }
    const Card* GetCard() const { return card ? &*card : nullptr; }
    bool GetDebug() const { return debug; }
    bool GetPuzzle() const { return puzzle; }
    void DisableCard();
    bool IsCardSet() const;
    bool IsCardNotEnemyHandCard() const;

    void ChangeUiBasedOnCard();
    // The background and the frame in the owner's colours.
    void ChangeBackground();
    static Color OwnerFrameColor(Card::Owner owner);
    // The drop target's highlight, independent of the owner.
    void ShowHighlight(const char* sprite);
    void SwitchPlayers();
    void PlayCardPlacedSound();
    Vec2 GetDirectionMovement(Card::Direction direction) const;

    void HandleOnDragBegin();
    void HandleOnDragEnd();
    void ScaleValues(bool attack, bool normalSize, float time);
    // Draws the arrows over the values (over) or under the value strip again: grown values reach the arrows.
    void ArrowsOverValues(bool over);

    Task<bool> StartDirectionAttackAnimation(Card::Direction direction, bool help);
    Task<bool> StartAttackAnimation(bool help);
    Task<bool> StartCaptureAnimation(bool help);
    Task<bool> StartDefendingAnimation(bool help);
    Task<bool> StartBuyingAnimation();
    void StartShakingAnimation();
    void StopShakingAnimation();

protected:
    void Awake() override;

private:
    void ShowValues(const Card& shown);
    Task<> Slash(Image& slash, Vec2 anchor, AudioSource& source, std::shared_ptr<AudioClip> clip, float time);
    static std::shared_ptr<AudioClip> RandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips);

    std::optional<Card> card;
    std::vector<std::shared_ptr<AudioClip>> placingClips, swordClips, captureClips, directionClips, boughtClips;
    std::shared_ptr<AudioClip> defendingClip;
    std::weak_ptr<Tween> shakeAnimation;
};

}  // namespace arvolt
