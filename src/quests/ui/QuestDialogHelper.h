#pragma once
// The quest dialog for the quest module's current quest: picture, title, reward, the description (the big one while
// the quest is open), and the collect button or the received label. It grows in when shown and forgets the current
// quest when it closes.
#include "engine/core/Component.h"

namespace arvolt {

class Button;
class DialogShell;
class GameObject;
class Image;
class Text;

class QuestDialogHelper : public Component {
public:
    DialogShell* shell = nullptr;
    Button* collectButton = nullptr;
    Text* collectText = nullptr;
    Text* completeText = nullptr;
    Text* title = nullptr;
    Text* descriptionSmall = nullptr;
    Text* descriptionBig = nullptr;
    Text* moneyText = nullptr;
    Image* picture = nullptr;

    static QuestDialogHelper& Build(GameObject& layer);

    // Shows the dialog for the quest module's current quest.
    void Show();
    void Hide();
    void InitQuest();
    void ShowCollectState();
    void CollectQuest();

protected:
    void Start() override;
};

}  // namespace arvolt
