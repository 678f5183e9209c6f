/*
 * Assembles a text field on one box, which carries the background, the input field, the focus
 * handler and the focus ring, with the typed text and the placeholder as its children.
 */
#include "online/ui/OnlineWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/ui/FieldFocusHandler.h"
#include "ui/FocusRing.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt::online_widgets {

InputField& TextField(GameObject& parent, const std::string& name, const layout::Area& area,
                      std::string_view placeholderKey, InputField::ContentType type, int characterLimit) {
    const Theme& theme = Theme::Standard();
    GameObject& box = layout::Child(parent, name, area);
    Image& background = widgets::Sliced(box, theme.descriptionBox.picture);
    // Both texts share this inset area, so the placeholder stands exactly where the typed text
    // will appear.
    const layout::Area inside = layout::Full().Inset(layout::Insets::Symmetric(theme.margin, theme.smallGap));
    TextStyle typed = theme.boxText;
    // Keeps long input on one line instead of breaking it out of the box.
    typed.wrap = false;
    typed.size = theme.boxText.size * 0.9f;
    Text& text = widgets::Caption(box, "Text", inside, typed);
    // Copied after the changes above, so the hint has the same size and wrapping as the typed text
    // and differs in colour alone.
    TextStyle hint = typed;
    hint.color = theme.colors.muted;
    Text& placeholder = widgets::Label(box, "Placeholder", inside, hint, placeholderKey);
    InputField& field = box.AddComponent<InputField>();
    field.targetGraphic = &background;
    field.textComponent = &text;
    field.placeholder = &placeholder;
    field.contentType = type;
    field.characterLimit = characterLimit;
    field.caretColor = theme.colors.focus;
    field.SetTextWithoutNotify("");
    box.AddComponent<FieldFocusHandler>().field = &field;
    FocusRing::Attach(box, theme);
    return field;
}

}  // namespace arvolt::online_widgets
