#pragma once
// A field the gallery's card can be dropped on: it lights up while a dragged card hovers over it and counts landings.
#include <string>

#include "engine/core/Component.h"
#include "base/Geometry.h"
#include "engine/input/EventHandlers.h"

namespace arvolt {

class Image;
class Text;

class GalleryDropTarget : public Component, public IDropHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    static constexpr Color IDLE = Color::FromRgb(0x5A3E1E, 0.35f);
    static constexpr Color HOVER = Color::FromRgb(0x3A8FD0, 0.55f);

    Image* field = nullptr;
    Text* label = nullptr;
    std::string landedText = "Landed!";
    int landings = 0;

    void OnDrop(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void Release();  // the card left for another target
};

}  // namespace arvolt
