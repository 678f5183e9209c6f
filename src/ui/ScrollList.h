#pragma once
// A vertical list that scrolls: a clipping viewport with a ScrollRect and a content object whose active children
// stand one under another with the gap, each keeping its own height and as wide as the list. Entries are added
// under `content` (ListHandler does that); the list places them again whenever their number or heights change.
#include <string>

#include "engine/core/Component.h"
#include "ui/Layout.h"

namespace arvolt {

class GameObject;
class ScrollRect;

class ScrollList : public Component {
public:
    ScrollRect* scrollRect = nullptr;
    GameObject* content = nullptr;
    float gap = 0;

    static ScrollList& Build(GameObject& parent, const std::string& name, const layout::Area& area, float gap);
    void Relayout();

protected:
    void Update() override { Relayout(); }

private:
    int placedCount = -1;
    float placedHeight = -1;
    float placedWidth = -1;
};

}  // namespace arvolt
