#pragma once
// The paged help dialog for the bag and for fighting: a title, a text and a looping illustration per page, a
// page counter and back and forward buttons, in the kit's dialog shell (its close button and Escape close it).
// Which set it shows is the tutorial module's help type.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace arvolt {

class Button;
class DialogBackgroundManager;
class DialogShell;
class GameObject;
class Text;

class HelpDialogHandler : public Component {
public:
    static constexpr int BAG_PAGES = 3;
    static constexpr int FIGHT_PAGES = 6;
    static constexpr const char* NAME = "HelpDialog";
    // Text and title keys of every page.
    static constexpr std::array<std::array<const char*, 2>, BAG_PAGES> BAG_KEYS = {{
        {"help_bag_change_card", "help_bag_change_card_title"},
        {"help_bag_sell_upgrade_card", "help_bag_sell_upgrade_card_title"},
        {"help_bag_filter_card", "help_bag_filter_card_title"},
    }};
    static constexpr std::array<std::array<const char*, 2>, FIGHT_PAGES> FIGHT_KEYS = {{
        {"help_fight_without_battle", "help_fight_without_battle_title"},
        {"help_fight_with_battle", "help_fight_with_battle_title"},
        {"help_fight_at_phy", "help_fight_at_phy_title"},
        {"help_fight_at_mag", "help_fight_at_mag_title"},
        {"help_fight_at_ext", "help_fight_at_ext_title"},
        {"help_fight_combo", "help_fight_combo_title"},
    }};

    DialogShell* shell = nullptr;
    DialogBackgroundManager* dialogBackgroundManager = nullptr;
    GameObject* dialog = nullptr;  // the panel that grows when shown
    Text* helpTitle = nullptr;
    Text* helpText = nullptr;
    Text* siteCounter = nullptr;
    Button* backButton = nullptr;
    Button* forwardButton = nullptr;
    Button* closeButton = nullptr;
    std::vector<GameObject*> bagHelpAnimations;    // one illustration per bag page (made by the bag screens)
    std::vector<GameObject*> fightHelpAnimations;  // one per fight page (HelpIllustrations::BuildFightPages)
    GameObject* illustrationArea = nullptr;        // where the pages' illustrations are built
    bool bag = false;
    int step = 0;

    // Builds the dialog, hidden, as the last child of the canvas; the scene adds the pages' illustrations.
    static HelpDialogHandler& Build(GameObject& canvas);

    // Opens the dialog on the first page of the set the tutorial module asks for.
    void Show();
    void UpdateHelp();
    void ShowHelp();
    void Back();
    void Forward();
    void Close();
    int PageCount() const { return bag ? BAG_PAGES : FIGHT_PAGES; }
};

}  // namespace arvolt
