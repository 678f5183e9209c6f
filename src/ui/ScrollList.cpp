/*
 * Builds a clipped column and stacks its active entries from the top down. Build wires viewport,
 * content and ScrollRect together, then Relayout measures the entries and places them. Relayout
 * runs again each frame but moves things just when the entry count, total height or width differs
 * from the last placing.
 */
#include "ui/ScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"

namespace arvolt {

ScrollList& ScrollList::Build(GameObject& parent, const std::string& name, const layout::Area& area, float gap) {
    GameObject& view = layout::Child(parent, name, area);
    // Takes the drags between the entries.
    view.AddComponent<Image>("", Theme::Standard().colors.clear);
    GameObject& content = view.CreateChild("Content");
    content.AddComponent<LayoutOptOut>("the entries reach below the viewport that clips them");
    auto& list = view.AddComponent<ScrollList>();
    list.content = &content;
    list.gap = gap;
    list.scrollRect = &view.AddComponent<ScrollRect>();
    list.scrollRect->content = &content;
    // Needs content and scrollRect set, as it uses both.
    list.Relayout();
    return list;
}

void ScrollList::Relayout() {
    const float width = gameObject().transform.Size().x;
    int count = 0;
    float height = 0;
    for (const auto& child : content->Children()) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        // The gap counts from the second entry on: three entries of 100 with gap 12 give 324.
        height += (count ? gap : 0) + child->transform.Size().y;
        ++count;
    }
    if (count == placedCount && height == placedHeight && width == placedWidth) return;
    placedCount = count;
    placedHeight = height;
    placedWidth = width;
    // Saved before anchors and pivot change and put back after, so a new layout keeps the player's
    // scroll place.
    const Vec2 position = content->transform.anchoredPosition();
    content->transform.SetAnchors({0, 0}, {0, 0});
    content->transform.SetPivot({0, 0});
    content->transform.SetSizeDelta({width, height});
    content->transform.SetAnchoredPosition(position);
    float y = 0;
    for (const auto& child : content->Children()) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        const float h = child->transform.Size().y;
        layout::Apply(child->transform, layout::Full().Top(h).Moved({0, y}));
        y += h + gap;
    }
    // Keeps the content inside its range after it got shorter.
    scrollRect->SetNormalizedPosition(scrollRect->normalizedPosition());
}

}  // namespace arvolt
