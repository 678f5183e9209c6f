#pragma once
// The text field of the online screens (e-mail, password, display name, custom match id, a friend's username): a
// dark box with light text, its placeholder in the muted colour and the theme's focus ring.
#include <string>
#include <string_view>

#include "engine/ui/InputField.h"
#include "ui/Layout.h"

namespace arvolt {

class GameObject;

namespace online_widgets {

InputField& TextField(GameObject& parent, const std::string& name, const layout::Area& area,
                      std::string_view placeholderKey, InputField::ContentType type, int characterLimit);

}  // namespace online_widgets
}  // namespace arvolt
