#pragma once
// The text keys a label shows (one, or several put together), kept beside its Text, so the layout check can find
// every key a screen uses and test it in both languages. Set by the widgets that show localised text.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace arvolt {

class TextKey : public Component {
public:
    std::vector<std::string> keys;
};

}  // namespace arvolt
