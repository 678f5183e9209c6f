#pragma once
// The line under the puzzle section's title: how many of all the puzzles are solved.
#include "engine/core/Component.h"

namespace arvolt {

class GameObject;
class Text;

class PuzzleSummaryHandler : public Component {
public:
    Text* summaryText = nullptr;

    // The line at the bottom of the page.
    static PuzzleSummaryHandler& Build(GameObject& page);
    void ShowSummary();

protected:
    void OnEnable() override;
};

}  // namespace arvolt
