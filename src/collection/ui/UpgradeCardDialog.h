#pragma once
// The upgrade dialog: the card dropped on the upgrade button, what it can become (two choices, or one in the
// middle) with the rarity before and after, and the cost. A choice records the card's place as the pending upgrade
// (carried out in the next frame by the trunk or the deck row) and plays the hammer over the old card until it
// turns into the new one; without the coins for it no choice is offered.
#include <array>
#include <string>
#include <vector>

#include "collection/BagManager.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace arvolt {

class Button;
class CardUiManager;
class DialogShell;
class GameObject;
class Text;
class UpgradeHammerAnimation;

class UpgradeCardDialog : public Component {
public:
    enum class UpgradePosition { TOP = 0, MIDDLE = 1, BOTTOM = 2 };
    static constexpr float UPGRADE_ANIMATION_TIME = 0.5f;
    static constexpr float HAMMER_TIME = 3.5f;  // the hammer works this long before the card turns
    static constexpr float SHOW_TIME = 1;       // the new card shows this long before the dialog closes

    struct Choice {
        GameObject* root = nullptr;
        Button* button = nullptr;
        CardUiManager* view = nullptr;
        Text* rarityText = nullptr;  // old and new rarity
    };

    DialogShell* shell = nullptr;
    GameObject* content = nullptr;
    GameObject* animationContainer = nullptr;
    CardUiManager* currentView = nullptr;
    CardUiManager* animationView = nullptr;
    UpgradeHammerAnimation* hammer = nullptr;
    Text* costText = nullptr;
    Text* message = nullptr;  // why nothing can be chosen
    std::array<Choice, 3> choices{};  // top, middle, bottom
    BagManager::Place place;
    std::vector<std::string> targets;
    bool animating = false;

    static UpgradeCardDialog& Build(GameObject& layer);

    bool IsOpen() const;
    void Open(BagManager::Place cardPlace);
    void UpgradeTop() { UpgradeCard(UpgradePosition::TOP); }
    void UpgradeMiddle() { UpgradeCard(UpgradePosition::MIDDLE); }
    void UpgradeBottom() { UpgradeCard(UpgradePosition::BOTTOM); }
    void UpgradeCard(UpgradePosition position);
    void CloseDialog();

private:
    Task<> StartUpgradeAnimation(int decision);
    void Finish();
};

}  // namespace arvolt
