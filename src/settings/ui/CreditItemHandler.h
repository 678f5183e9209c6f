#pragma once
// One line of the credits page: the entry's icon, its kind and who made it. A press opens its web address, and only
// an http or https one; an entry without a link is plain text.
#include <string_view>

#include "engine/core/Component.h"
#include "settings/ui/CreditItem.h"
#include "ui/Layout.h"

namespace arvolt {

class Button;
class GameObject;
class Image;
class Text;

class CreditItemHandler : public Component {
public:
    Image* image = nullptr;
    Text* typeText = nullptr;
    Text* subjectText = nullptr;
    Button* button = nullptr;  // only on an entry with a link
    CreditItem creditItem;

    static CreditItemHandler& Build(GameObject& parent, const std::string& name, const layout::Area& area,
                                    const CreditItem& item);
    // Opens the link in the browser if it is an http or https address; false if nothing was opened.
    bool OpenLink() const;
    static bool IsWebLink(std::string_view link);
};

}  // namespace arvolt
