#pragma once
// The small parts every screen is built from, each taking its look from the theme and its place from a layout
// Area: labels (by text key, so the layout check knows the key), plain captions, pictures, sliced panels, text and
// icon buttons with their focus ring. The larger widgets (TabBar, Counter, Badge, ScrollList, DialogShell) build
// themselves in their own files.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "ui/Layout.h"
#include "ui/Theme.h"

namespace arvolt {

class Button;
class GameObject;
class Image;
class Text;

namespace widgets {

// The current language's text of the key ("${name}" placeholders filled); the key itself before localisation runs.
std::string Localized(std::string_view key, std::initializer_list<std::pair<std::string_view, std::string>> values = {});

// Gives the text the style's size, colour, weight, alignment and fitting.
void ApplyStyle(Text& text, const TextStyle& style);
// A label showing the localised text of key.
Text& Label(GameObject& parent, const std::string& name, const layout::Area& area, const TextStyle& style,
            std::string_view key);
// A label showing text as it is: numbers, signs, texts the screen puts together.
Text& Caption(GameObject& parent, const std::string& name, const layout::Area& area, const TextStyle& style,
              std::string text = "");
// Shows the localised text of key on a label and records the key for the layout check; an empty key empties it.
void SetKey(Text& text, std::string_view key,
            std::initializer_list<std::pair<std::string_view, std::string>> values = {});
// Shows the localised texts of the keys one after the other.
void SetKeys(Text& text, std::initializer_list<std::string_view> keys);

// A picture that lets presses through, kept in its aspect ratio.
Image& Picture(GameObject& parent, const std::string& name, const layout::Area& area, const std::string& sprite,
               Color tint = Color::White());
// A nine-sliced picture; Panel takes presses (so nothing behind it gets them).
Image& Sliced(GameObject& object, const SlicedPicture& picture);
Image& Panel(GameObject& parent, const std::string& name, const layout::Area& area, const PanelStyle& style);
// The area inside a panel's frame.
inline layout::Area Content(const PanelStyle& style) { return layout::Full().Inset(style.padding); }

// A button body with its focus ring and nothing on it, for buttons that carry several parts.
Button& PlainButton(GameObject& parent, const std::string& name, const layout::Area& area, const ButtonStyle& style);
// A button with a caption (the child "Label") or a centred icon (the child "Icon"), with the theme's focus ring.
Button& TextButton(GameObject& parent, const std::string& name, const layout::Area& area, const ButtonStyle& style,
                   std::string_view key);
Button& IconButton(GameObject& parent, const std::string& name, const layout::Area& area, const ButtonStyle& style,
                   const std::string& icon);
// The caption of a text button.
Text& CaptionOf(Button& button);

}  // namespace widgets
}  // namespace arvolt
