#pragma once
// A small marker with a number on the corner of a button or tab (new quests, unseen cards); hidden while the
// number is 0.
#include <string>

#include "engine/core/Component.h"
#include "ui/Layout.h"

namespace arvolt {

class GameObject;
class Text;

class Badge : public Component {
public:
    Text* countText = nullptr;
    int count = 0;

    // The badge on the top-right corner of target, half outside it.
    static Badge& Build(GameObject& target, const std::string& name = "Badge");
    void SetCount(int value);
};

}  // namespace arvolt
