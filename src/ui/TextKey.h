#pragma once
// The text key a label shows, kept beside its Text, so the layout check can find every key a screen uses and
// test it in both languages. Set by the widgets that show localised text.
#include <string>

#include "engine/core/Component.h"

namespace arvolt {

class TextKey : public Component {
public:
    std::string key;

    TextKey() = default;
    explicit TextKey(std::string key) : key(std::move(key)) {}
};

}  // namespace arvolt
