#pragma once
// Marks an object that lies outside its parent on purpose (a glow around an icon, a focus ring, a scroll list's
// content), so the layout check lets it and its subtree stand out; the reason is written beside it.
#include <string>

#include "engine/core/Component.h"

namespace arvolt {

class LayoutOptOut : public Component {
public:
    std::string reason;

    LayoutOptOut() = default;
    explicit LayoutOptOut(std::string reason) : reason(std::move(reason)) {}
};

}  // namespace arvolt
