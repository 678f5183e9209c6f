#pragma once
// Leaves the book's pages and contents undrawn while a dialog as large as the book lies fully grown over them (the
// story map): its opaque panel hides them, and a frame that draws them anyway behind it costs the software
// renderer more than the map itself. Only the cover's rim and the backdrop show past the panel, and those stay.
#include <vector>

#include "engine/core/Component.h"

namespace arvolt {

class DialogShell;
class GameObject;

class CoveredBookHandler : public Component {
public:
    DialogShell* cover = nullptr;     // the dialog whose panel covers the book
    std::vector<GameObject*> hidden;  // what lies wholly under its panel
    bool covered = false;

protected:
    void Update() override;  // hides them once the panel has grown, shows them as soon as it shrinks or closes
    void OnDisable() override;

private:
    void Show(bool shown);
};

}  // namespace arvolt
