#pragma once
// The personal-ads question, asked on the first start and again from the options: agreeing or refusing stores
// the answer for the ad module, which then asks for a video with it. The question has to be answered, so it has no
// close button and Escape passes it by.
#include "engine/core/Component.h"

namespace arvolt {

class Button;
class DialogBackgroundManager;
class DialogShell;
class GameObject;
class Text;

class PersonalAdsDialog : public Component {
public:
    static constexpr const char* NAME = "PersonalAdsDialog";

    DialogShell* shell = nullptr;
    DialogBackgroundManager* dialogBackgroundManager = nullptr;
    GameObject* dialog = nullptr;  // the panel that shrinks horizontally when answered
    Text* title = nullptr;
    Text* cancleText = nullptr;
    Text* agreeText = nullptr;
    Text* privacyDescription = nullptr;
    Button* cancleButton = nullptr;
    Button* agreeButton = nullptr;

    // Builds the dialog, hidden, as the last child of the canvas; Open shows it.
    static PersonalAdsDialog& Build(GameObject& canvas);
    void Open();

    void Agree() { HideDialog(true); }
    void HideDialog(bool personalAds);
};

}  // namespace arvolt
