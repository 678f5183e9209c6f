#pragma once
// The bag help's picture of filtering and sorting, in an endless loop: a pointer shows the filter button, the
// filter view opens, a pointer shows the sort button and the sort arrow turns up, the trunk shows the three cards
// sorted; the filter again, a pointer shows the delete button and the sort is cleared, the trunk shows the cards in
// their first order. Only animates; no filter runs.
#include <array>
#include <optional>

#include "base/Geometry.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "rules/cards/Card.h"

namespace arvolt {

class CardUiManager;
class GameObject;
class Image;
class Text;

class BagTrunkFilter : public Component {
public:
    static constexpr std::array<const char*, 3> CARD_IDS = {"1_1", "8_4A", "10_4A"};
    static constexpr float SWING_TIME = 0.75f;
    static constexpr float SWING = 15;
    // The pointers: at the filter button, the sort button and the delete button.
    static constexpr int FILTER_POINTER = 0, SORT_POINTER = 1, DELETE_POINTER = 2;

    Text* title = nullptr;
    Image* filterButtonIcon = nullptr;  // the magnifier over the trunk, the box over the filter
    GameObject* trunkView = nullptr;
    GameObject* filterView = nullptr;
    GameObject* deleteButton = nullptr;
    std::array<CardUiManager*, 3> cardViews{};
    Image* sortArrow = nullptr;  // shows sort_arrow_<sortPicture>
    int sortPicture = 2;
    std::array<GameObject*, 3> pointers{};

    static BagTrunkFilter& Build(GameObject& area);

    void ShowTrunkView(bool sorted);
    void ShowFilterView();
    void ShowSortPicture(int picture);
    void Point(int pointer, bool shown);
    bool IsPointing(int pointer) const;
    bool IsSortedShown() const { return sortedShown; }
    int CompletedLoops() const { return loops; }

protected:
    void OnEnable() override;

private:
    Task<> Loop();
    std::array<Vec2, 3> pointerHomes{};
    std::array<std::optional<Card>, 3> cards;
    bool sortedShown = false;
    int loops = 0;
};

}  // namespace arvolt
