/*
 * Builds labels, pictures, panels and buttons as child objects, and hands back the component so
 * the caller can go on adjusting it. The builders stack: Label is a Caption whose text comes from
 * SetKey, and the text and icon buttons put one child on a PlainButton. A label's shown string and
 * the keys in its TextKey record are written together, so text set by key should be changed
 * through SetKey or SetKeys to keep the two in step.
 */
#include "ui/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"
#include "ui/FocusRing.h"
#include "ui/TextKey.h"

namespace arvolt::widgets {

std::string Localized(std::string_view key, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    // Without the manager the values are dropped, so the bare key comes back with nothing filled
    // in.
    if (!LocalizationManager::instance) return std::string(key);
    return LocalizationManager::instance->GetLocalizedValue(key, values);
}

void ApplyStyle(Text& text, const TextStyle& style) {
    text.fontSize = style.size;
    text.color = style.color;
    text.bold = style.bold;
    text.alignment = style.alignment;
    text.bestFit = style.bestFit;
    text.minFontSize = style.minSize;
    text.wrap = style.wrap;
}

Text& Caption(GameObject& parent, const std::string& name, const layout::Area& area, const TextStyle& style,
              std::string text) {
    Text& label = layout::Child(parent, name, area).AddComponent<Text>(std::move(text));
    ApplyStyle(label, style);
    return label;
}

namespace {

// Reuses the record already on the text's object, so setting keys again on a label doesn't pile up
// TextKey components.
TextKey& Record(Text& text) {
    TextKey* record = text.gameObject().GetComponent<TextKey>();
    return record ? *record : text.gameObject().AddComponent<TextKey>();
}

}  // namespace

void SetKey(Text& text, std::string_view key,
            std::initializer_list<std::pair<std::string_view, std::string>> values) {
    // An empty key is a label whose text comes later.
    text.text = key.empty() ? std::string() : Localized(key, values);
    // Replaces whatever an earlier SetKey or SetKeys left with exactly one entry, even for an
    // empty key. The placeholder values aren't recorded.
    Record(text).keys.assign(1, std::string(key));
}

// Joins the texts with no separator and fills no placeholders: before localisation runs, the keys
// "a" and "b" show "ab". An empty list leaves an empty text and an empty record.
void SetKeys(Text& text, std::initializer_list<std::string_view> keys) {
    text.text.clear();
    TextKey& record = Record(text);
    record.keys.clear();
    for (std::string_view key : keys) {
        text.text += Localized(key);
        record.keys.emplace_back(key);
    }
}

Text& Label(GameObject& parent, const std::string& name, const layout::Area& area, const TextStyle& style,
            std::string_view key) {
    Text& label = Caption(parent, name, area, style);
    SetKey(label, key);
    return label;
}

Image& Picture(GameObject& parent, const std::string& name, const layout::Area& area, const std::string& sprite,
               Color tint) {
    Image& image = layout::Child(parent, name, area).AddComponent<Image>(sprite, tint);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// Puts the image on the given object itself rather than on a child, so PlainButton can have
// picture and Button on one object.
Image& Sliced(GameObject& object, const SlicedPicture& picture) {
    Image& image = object.AddComponent<Image>(picture.sprite, picture.tint);
    image.type = Image::Type::SLICED;
    image.sliceBorder = picture.sliceBorder;
    return image;
}

Image& Panel(GameObject& parent, const std::string& name, const layout::Area& area, const PanelStyle& style) {
    return Sliced(layout::Child(parent, name, area), style.picture);
}

Button& PlainButton(GameObject& parent, const std::string& name, const layout::Area& area, const ButtonStyle& style) {
    GameObject& o = layout::Child(parent, name, area);
    Sliced(o, style.picture);
    Button& button = o.AddComponent<Button>();
    // The ring takes the standard theme, whatever style the button was given.
    FocusRing::Attach(o, Theme::Standard());
    return button;
}

Button& TextButton(GameObject& parent, const std::string& name, const layout::Area& area, const ButtonStyle& style,
                   std::string_view key) {
    Button& button = PlainButton(parent, name, area, style);
    // The caption keeps clear of the picture's rounded ends.
    const float inset = style.picture.sliceBorder / 2;
    // A slice border of 40 gives an inset of 20 on each side, leaving 260 of a 300 wide button.
    // CaptionOf finds this child by its name, so the two must change together.
    Label(button.gameObject(), "Label", layout::Full().Inset(layout::Insets::Symmetric(inset, 0)), style.caption, key);
    return button;
}

Button& IconButton(GameObject& parent, const std::string& name, const layout::Area& area, const ButtonStyle& style,
                   const std::string& icon) {
    Button& button = PlainButton(parent, name, area, style);
    Picture(button.gameObject(), "Icon", layout::Full().Centred({style.iconSize, style.iconSize}), icon);
    return button;
}

// Meant for buttons from TextButton: the "Label" child and its Text must exist, as neither lookup
// is checked.
Text& CaptionOf(Button& button) { return *button.gameObject().Find("Label")->GetComponent<Text>(); }

}  // namespace arvolt::widgets
