#pragma once
// Fills the text widget on its object with the localised text of a key when it starts, so a screen's fixed
// labels follow the current language (a language switch rebuilds the scene, which starts them again).
#include <string>

#include "engine/core/Component.h"

namespace arvolt {

class LocalizedText : public Component {
public:
    std::string key;

    LocalizedText() = default;
    explicit LocalizedText(std::string key) : key(std::move(key)) {}

protected:
    void Start() override;
};

}  // namespace arvolt
