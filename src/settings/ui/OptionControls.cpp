/*
 * Assembles the options' dropdown, volume slider and check box from engine components, theme sizes
 * and slider or box pictures. Every builder hangs one new child on the parent it is given, divides
 * it with layout::Columns and returns the components that live on the new objects. Starting values
 * and value listeners are left to the caller, except that the slider's two step buttons are
 * already connected to it here.
 */
#include "settings/ui/OptionControls.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/FocusRing.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt::options {

namespace {

constexpr const char* TRACK = "slider_track";
constexpr const char* FILL = "slider_fill";
constexpr const char* KNOB = "slider_knob";
constexpr const char* CHECKBOX = "checkbox";
constexpr const char* CHECKMARK = "icon_checkmark";

// A small square button with a sign on it ("−", "+", the dropdown's arrow).
Button& SignButton(GameObject& parent, const std::string& name, const layout::Area& area, const std::string& sign) {
    const Theme& theme = Theme::Standard();
    Button& button = widgets::PlainButton(parent, name, area, theme.secondaryButton);
    widgets::Caption(button.gameObject(), "Sign", layout::Full(), theme.secondaryButton.caption, sign);
    return button;
}

}  // namespace

Dropdown& BuildDropdown(GameObject& parent, const std::string& name, const layout::Area& area) {
    const Theme& theme = Theme::Standard();
    GameObject& o = layout::Child(parent, name, area);
    Image& body = widgets::Sliced(o, theme.tab.normal);
    Dropdown& dropdown = o.AddComponent<Dropdown>();
    dropdown.targetGraphic = &body;
    FocusRing::Attach(o, theme);
    const float arrow = theme.tabHeight * 0.8f;
    const auto parts = layout::Columns(layout::Full().Inset({theme.margin, 0, theme.smallGap, 0}),
                                       {layout::Fill, arrow}, theme.smallGap);
    // A copy, because only this caption is set to the left; the arrow below keeps the theme's own
    // alignment.
    TextStyle caption = theme.tab.caption;
    caption.alignment = Text::Alignment::LEFT;
    dropdown.captionText = &widgets::Caption(o, "Caption", parts[0], caption);
    widgets::Caption(o, "Arrow", parts[1], theme.tab.caption, "▾");
    dropdown.itemHeight = theme.lineHeight;
    dropdown.fontSize = theme.label.size * 0.8f;
    dropdown.listColor = theme.colors.stage;
    dropdown.itemTextColor = theme.colors.light;
    return dropdown;
}

SliderParts BuildSlider(GameObject& parent, const std::string& name, const layout::Area& area, float minValue,
                        float maxValue, float step) {
    const Theme& theme = Theme::Standard();
    GameObject& row = layout::Child(parent, name, area);
    const float button = theme.iconSize;
    const auto parts = layout::Columns(layout::Full(), {button, layout::Fill, button}, theme.gap);
    SliderParts result;
    // The track is thinner than the row; the knob stands a little over it on purpose.
    const float thickness = theme.iconSize * 0.5f;
    // Both vertical anchors sit at the row's middle and the offsets reach half the thickness
    // either way: an iconSize of 40 gives a thickness of 20 and offsets from -10 to 10.
    // Horizontally the track takes over the middle column between the two buttons.
    const layout::Area trackArea{{parts[1].anchorMin.x, 0.5f},
                                 {parts[1].anchorMax.x, 0.5f},
                                 {parts[1].offsetMin.x, -thickness / 2},
                                 {parts[1].offsetMax.x, thickness / 2}};
    GameObject& track = layout::Child(row, "Track", trackArea);
    Image& trackImage = track.AddComponent<Image>(TRACK);
    trackImage.type = Image::Type::SLICED;
    trackImage.sliceBorder = 14;
    GameObject& fill = layout::Child(track, "Fill", layout::Full());
    Image& fillImage = fill.AddComponent<Image>(FILL);
    fillImage.type = Image::Type::SLICED;
    fillImage.sliceBorder = 14;
    // Fill and knob let presses through to the track, whose object carries the Slider.
    fillImage.raycastTarget = false;
    GameObject& handle = layout::Child(track, "Handle", layout::Full().Centred({theme.iconSize, theme.iconSize}));
    handle.AddComponent<LayoutOptOut>("the knob stands over the ends of its track");
    handle.AddComponent<Image>(KNOB).raycastTarget = false;
    Slider& slider = track.AddComponent<Slider>();
    slider.targetGraphic = &trackImage;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    result.slider = &slider;
    result.down = &SignButton(row, "Down", parts[0].Centred({button, button}), "−");
    result.up = &SignButton(row, "Up", parts[2].Centred({button, button}), "+");
    // A step stops at the end of the range: from -40 to 0 with a step of 5, a slider at -38 goes
    // down to -40 and not to -43. SetValue is used rather than SetValueWithoutNotify, so the
    // caller's listeners hear of the press. The slider is captured by reference and has to live as
    // long as its buttons; all three hang under the same row.
    result.down->onClick.AddListener(
        [&slider, step] { slider.SetValue(std::max(slider.minValue, slider.value() - step)); });
    result.up->onClick.AddListener(
        [&slider, step] { slider.SetValue(std::min(slider.maxValue, slider.value() + step)); });
    return result;
}

Toggle& BuildToggle(GameObject& parent, const std::string& name, const layout::Area& area, std::string_view key) {
    const Theme& theme = Theme::Standard();
    GameObject& row = layout::Child(parent, name, area);
    // The whole row takes the press.
    row.AddComponent<Image>("", theme.colors.clear);
    const float box = theme.iconSize;
    const auto parts = layout::Columns(layout::Full(), {box, layout::Fill}, theme.gap);
    GameObject& boxObject = layout::Child(row, "Box", parts[0].Centred({box, box}));
    Image& boxImage = boxObject.AddComponent<Image>(CHECKBOX);
    boxImage.raycastTarget = false;
    // The mark is inset by 12% of the box on each side, so a box of 50 leaves 6 around a mark of
    // 38.
    Image& mark = widgets::Picture(boxObject, "Check", layout::Full().Inset(box * 0.12f), CHECKMARK);
    widgets::Label(row, "Label", parts[1], theme.label, key);
    // The Toggle sits on the row and not on the box, so box and label form one press area;
    // targetGraphic points it at the box, and graphic at the mark that shows the state.
    Toggle& toggle = row.AddComponent<Toggle>();
    toggle.targetGraphic = &boxImage;
    toggle.graphic = &mark;
    FocusRing::Attach(row, theme);
    return toggle;
}

}  // namespace arvolt::options
