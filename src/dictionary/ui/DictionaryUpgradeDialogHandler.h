#pragma once
// The upgrade tree of a known card: its nine forms as a tree from the first level at the top to the two fourth
// levels at the bottom, each branch under the form it grows from. A form the player has seen shows openly and a
// press on it opens its detail popup; a form not yet seen lies face down and takes no press.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "rules/cards/Card.h"

namespace arvolt {

class Button;
class CardDetailHelper;
class CardUiManager;
class DialogShell;
class GameObject;
class Text;

class DictionaryUpgradeDialogHandler : public Component {
public:
    static constexpr const char* NAME = "DictionaryUpgradeDialog";

    DialogShell* shell = nullptr;
    Text* titleText = nullptr;
    Text* knownText = nullptr;  // how many of the nine forms are seen
    std::array<CardUiManager*, Card::BASIC_NAME_COUNT> cardViews{};  // in basic-name order
    std::array<Button*, Card::BASIC_NAME_COUNT> cardButtons{};
    std::array<bool, Card::BASIC_NAME_COUNT> seen{};
    CardDetailHelper* cardDetail = nullptr;  // opened by a seen form
    bool debug = false;                      // shows every form as seen

    static DictionaryUpgradeDialogHandler& Build(GameObject& layer, CardDetailHelper* detail);
    // Fills the tree for the card (any of its forms) against the seen list.
    void InitDialog(const Card& card, const std::vector<std::string>& cardsSeen);
    void Show();
    void CloseDialog();
    bool IsOpen() const;
};

}  // namespace arvolt
