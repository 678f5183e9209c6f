#pragma once
// The item dialog of the shop and its reveal. The item page shows the pack, its description and price and the buy
// button, which works only when the coins cover the price (otherwise a message says why and nothing is booked).
// Bought, the pack's cards lie face down on the reveal page, each glowing in its rarity's colour (pulsing faster
// the rarer it is) and marked when the player never had it; a press turns one, the show-all button turns the rest,
// and a second press closes. The purchase is booked and saved before the reveal starts.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "rules/cards/Card.h"
#include "rules/shop/ShopItem.h"

namespace arvolt {

class Button;
class CardUiManager;
class DialogShell;
class GameObject;
class Image;
class SpriteGlow;
class Text;

class ShopItemDialog : public Component {
public:
    static constexpr int PLACES = ShopItem::MAX_RANDOM_CARDS;
    static constexpr float REVEAL_GROW_TIME = 0.25f;
    static constexpr float GLOW_ALPHA_LOW = 0.45f;  // the bottom of a face-down card's pulse

    struct Place {
        GameObject* root = nullptr;
        Button* button = nullptr;
        CardUiManager* view = nullptr;
        SpriteGlow* glow = nullptr;
        GameObject* newMarker = nullptr;
        int rarity = 0;
        bool turned = false;
    };

    DialogShell* shell = nullptr;
    GameObject* dialogContainer = nullptr;        // the item page
    GameObject* boughtSuccessContainer = nullptr; // the reveal page
    Image* itemImage = nullptr;
    Text* description = nullptr;
    Text* moneyText = nullptr;
    Text* message = nullptr;  // why buying is not possible
    Button* buyButton = nullptr;
    Text* unleashTip = nullptr;
    Button* closeButton = nullptr;  // show all, then close
    std::array<Place, PLACES> places{};
    int boughtCardIndex = 0;
    bool showAllClicked = false;
    std::vector<int> shownCards;  // the places turned, in turning order

    static ShopItemDialog& Build(GameObject& layer);

    bool IsOpen() const;
    // Opens the item page for the shop's current item.
    void Show();
    void Buy();
    void BoughtSuccessClose();
    void OnBoughtCardClick(int index);
    void CloseDialog();
    int FilledPlaces() const { return boughtCardIndex; }

private:
    void AddCard(const Card& card);
    void OnBuySuccess();
    void ShowBoughtContainer();
    void LayFaceDown(int index);
    void SetGlow(int index, bool pulse);
    void HideGlows();
    void StopListening();
    Task<> Turn(int index);

    ShopItem shopItem;
    std::vector<std::string> seenBefore;
    bool bought = false;
    std::optional<CallbackList<const Card&>::Id> addCardListener;
    std::optional<CallbackList<>::Id> buySuccessListener;
};

}  // namespace arvolt
