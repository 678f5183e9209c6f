#pragma once
// A section button of the main menu book: the section's picture over its localised label, growing a little while
// the pointer is on it, with a badge on the left or right corner showing the quest rewards waiting to be collected
// (of all quest kinds or only the chosen ones), refreshed whenever a reward is collected.
#include <string>

#include "base/Geometry.h"
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "ui/Layout.h"

namespace arvolt {

class Badge;
class Button;
class GameObject;
class Text;

class MainButton : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    static constexpr float SCALE_TIME = 0.25f;

    std::string buttonTextJson;  // localisation key of the label
    Text* buttonText = nullptr;
    Button* button = nullptr;
    Badge* newEventLeft = nullptr;
    Badge* newEventRight = nullptr;
    bool quest = false;  // counts every quest kind
    bool dailyQuest = false;
    bool adventureQuest = false;
    bool staticQuest = false;
    bool eventLeft = false;  // which badge shows the count
    bool eventRight = false;
    Vec2 scaleUpVector{1.05f, 1.05f};
    Vec2 scaleNormalVector{1, 1};

    // The button on the area: the picture `icon` above the label of `key`.
    static MainButton& Build(GameObject& parent, const std::string& name, const layout::Area& area,
                             const std::string& icon, const std::string& key);

    // Counts the rewards done but not collected of the chosen kinds and shows them on the chosen badge.
    void SetQuestEvent();
    // count <= 0 hides the badge.
    void SetNewEventLeft(int count);
    void SetNewEventRight(int count);
    void PointerEnter();
    void PointerExit();

    void OnPointerEnter(PointerEventData&) override { PointerEnter(); }
    void OnPointerExit(PointerEventData&) override { PointerExit(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CountsQuests() const { return quest || dailyQuest || adventureQuest || staticQuest; }
    int questListener = -1;
};

}  // namespace arvolt
