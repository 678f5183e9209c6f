#pragma once
// One quest in the quest page's list: its picture, title, difficulty and reward, and either its progress, the
// received label or the collect button, redrawn whenever any reward is collected. A press on the entry opens the
// quest dialog; the collect button pays through the quest module.
#include <string>

#include "engine/core/Component.h"
#include "quests/Quest.h"
#include "ui/Layout.h"
#include "ui/ListItemHandler.h"

namespace arvolt {

class Button;
class QuestDialogHelper;
class Text;
struct PlayerStats;

class QuestItemHandler : public ListItemHandler<const Quest*> {
public:
    static constexpr float HEIGHT = 150;

    Button* entryButton = nullptr;
    Button* collectButton = nullptr;
    Text* collectText = nullptr;
    Text* questMoney = nullptr;
    Text* completeText = nullptr;
    Text* itemName = nullptr;
    Text* itemDifficulty = nullptr;
    QuestDialogHelper* dialog = nullptr;  // the dialog the entry's press opens

    // A new entry as the last child of holder.
    static QuestItemHandler& Build(GameObject& holder, QuestDialogHelper* dialog);

    void SetItem(const Quest* const& quest, GameObject* itemDialog) override;
    void ShowCollectState();
    void OpenDialog() override;
    void CollectQuest();

    // The progress of an open quest: a count against the goal, the stage's score, or "" for no quest.
    static std::string GetCompleteShortText(const Quest* quest, const PlayerStats* stats);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int changedListener = -1;
};

}  // namespace arvolt
