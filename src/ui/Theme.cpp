/*
 * Fills the one shared theme with colours, text styles and nine-slice pictures. The palette comes
 * first because the text styles copy colours from it. Sizes and spacing not set here keep the
 * defaults from the struct.
 */
#include "ui/Theme.h"

namespace arvolt {

namespace {

Theme MakeStandard() {
    Theme t;
    // Designated initialisers must follow the order of Palette's fields, so a new colour takes the
    // same place in both.
    t.colors = {
        .ink = Color::FromRgb(0x3B2A17),
        .light = Color::FromRgb(0xF2EBDD),
        .muted = Color::FromRgb(0x9AA3B8),
        .dim = Color::FromRgb(0x05080F, 0.6f),
        .enemy = Color::FromRgb(0xC8413B),
        .player = Color::FromRgb(0x2F6FD0),
        .gold = Color::FromRgb(0xB8860B),
        .bonus = Color::FromRgb(0xFFD45A),
        .better = Color::FromRgb(0x1E9E3A),
        .worse = Color::FromRgb(0xD02A20),
        .glow = Color::FromRgb(0xFFE08A, 0.85f),
        .stage = Color::FromRgb(0x3A2A1A, 0.9f),
        .focus = Color::FromRgb(0xFFD45A),
        .clear = Color::Clear(),
    };
    const Color ink = t.colors.ink, light = t.colors.light;
    using A = Text::Alignment;
    // With bestFit the size is the upper limit: a long title shrinks from 60 towards 36. Styles
    // without it, such as counter and score, keep their size whatever the box.
    t.title = {.size = 60, .color = ink, .bold = true, .alignment = A::CENTER, .bestFit = true, .minSize = 36};
    t.heading = {.size = 44, .color = ink, .alignment = A::LEFT, .bestFit = true, .minSize = 28};
    t.body = {.size = 36, .color = ink, .alignment = A::TOP_LEFT, .bestFit = true, .minSize = 22};
    t.label = {.size = 40, .color = ink, .alignment = A::LEFT, .bestFit = true, .minSize = 24};
    t.boxText = {.size = 40, .color = light, .alignment = A::LEFT, .bestFit = true, .minSize = 22};
    t.counter = {.size = 40, .color = ink, .alignment = A::CENTER};
    t.display = {.size = 84, .color = ink, .bold = true, .alignment = A::CENTER, .bestFit = true, .minSize = 48};
    t.score = {.size = 110, .color = ink, .bold = true, .alignment = A::CENTER};
    t.balance = {.size = 54, .color = ink, .bold = true, .alignment = A::LEFT};
    t.wonMoney = {.size = 66, .color = t.colors.gold, .bold = true, .alignment = A::LEFT};
    t.bonus = {.size = 42, .color = t.colors.bonus, .bold = true, .alignment = A::RIGHT};
    t.ranking = {.size = 58, .color = ink, .alignment = A::CENTER};

    // Alignment is not named here, so captions take the default CENTER; wrap is off, so a long one
    // shrinks from 38 towards 22 on its one line.
    const TextStyle caption{
        .size = 38, .color = Color::White(), .bold = true, .bestFit = true, .minSize = 22, .wrap = false};
    t.primaryButton = {.picture = {"button_green", 40}, .caption = caption};
    t.secondaryButton = {.picture = {"button_blue", 40}, .caption = caption};
    t.dangerButton = {.picture = {"button_red", 40}, .caption = caption};
    t.closeButton = {.picture = {"button_red", 40}, .caption = caption, .iconSize = 56};
    t.tab = {.normal = {"tab_blue", 30}, .selected = {"tab_green", 30},
             .caption = {.size = 30, .color = Color::White(), .bold = true, .bestFit = true, .minSize = 20, .wrap = false}};

    t.dialogPanel = {.picture = {"dialog_panel", 48}, .padding = {80, 48, 80, 64}};
    t.descriptionBox = {.picture = {"description_box", 40}, .padding = layout::Insets::All(24)};
    t.badge = {"button_red", 20};
    t.newBadge = {"badge_new", 40};
    return t;
}

}  // namespace

// Built once on the first call and kept until the program ends, so callers may hold pointers into
// it, as TabBar does with its style.
const Theme& Theme::Standard() {
    static const Theme theme = MakeStandard();
    return theme;
}

}  // namespace arvolt
