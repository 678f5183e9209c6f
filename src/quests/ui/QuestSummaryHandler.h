#pragma once
// The line under the quest section's title: how many rewards wait to be collected over all three tabs, kept up to
// date when one is collected.
#include "engine/core/Component.h"

namespace arvolt {

class GameObject;
class Text;

class QuestSummaryHandler : public Component {
public:
    Text* summaryText = nullptr;

    // The line at the bottom of the page.
    static QuestSummaryHandler& Build(GameObject& page);
    // Rewards done but not collected, of every kind.
    static int ReadyCount();
    void ShowSummary();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int changedListener = -1;
};

}  // namespace arvolt
