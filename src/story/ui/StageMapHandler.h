#pragma once
// The story page: the map of the nine stage groups scrolling sideways, each group's landscape with its title,
// the road between the stages and a button per stage, with the difficulty tabs and the page buttons that move the
// map by one view beneath it, and the stage detail that a stage opens. The map fills itself from the stage module
// the first time it is shown (a development start builds the menu before the modules are ready). A group's title
// keeps to the part of its landscape in view, so it is never cut by the view's edge: it slides in from the edge
// and is hidden while less of the group than the title's width shows.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace arvolt {

class Button;
class DialogShell;
class DifficultyTab;
class GameObject;
class ScrollRect;
class StageButton;
class StageDetailDialog;
class StageGroupManager;
class StageLineDrawer;

class StageMapHandler : public Component {
public:
    static constexpr float MAP_HEIGHT = 1080;        // the landscapes' height in map units
    static constexpr float STAGE_BUTTON_SIZE = 190;  // in map units

    DialogShell* shell = nullptr;
    StageDetailDialog* stageDetailDialog = nullptr;
    ScrollRect* scrollRect = nullptr;
    GameObject* map = nullptr;  // the scrolled content
    StageGroupManager* stageGroupManager = nullptr;
    StageLineDrawer* lineDrawer = nullptr;
    std::vector<StageButton*> stageButtons;  // in path order
    std::vector<DifficultyTab*> tabs;
    std::vector<GameObject*> titles;  // one plate per group, in group order
    Button* previousButton = nullptr;
    Button* nextButton = nullptr;
    float mapScale = 0;  // canvas units per map unit, once filled

    // The page as a dialog under parent (it lies over the book), and the detail dialog beside it.
    static StageMapHandler& Build(GameObject& parent);

    void Open();
    void Close();
    // Fills the map from the stage module; nothing once filled or while the module is not ready.
    void FillMap();
    StageButton* FindStage(const std::string& stageId) const;
    // Moves the map by one view to the right (+1) or left (-1).
    void Page(int direction);
    // Moves the map so the stage's button is in the middle of the view (as far as the map reaches).
    void ScrollTo(const StageButton& stage);

    // Places each group's title in the part of its group the view shows (run every frame).
    void PlaceTitles();

protected:
    void OnEnable() override;
    void Update() override { PlaceTitles(); }

private:
    struct TitleSpan {
        float left = 0;  // the group's part of the map, in map content units
        float right = 0;
        float placedLeft = 0;      // the plate's left edge as built, over the group's middle
        float placedPosition = 0;  // its anchored x there
    };
    std::vector<TitleSpan> titleSpans;  // beside titles
};

}  // namespace arvolt
