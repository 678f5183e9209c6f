#pragma once
// The game's look in one place: every colour, text style, button, panel and tab style (with its nine-slice
// picture from content/pictures), the spacing and the standard sizes. Screens and widgets read it, never literals,
// so a colour has one value and a change of look is one edit. Shaped after Dear ImGui's single style struct.
#include <string>

#include "base/Geometry.h"
#include "engine/ui/Text.h"
#include "ui/Layout.h"

namespace arvolt {

struct TextStyle {
    float size = 40;
    Color color;
    bool bold = false;
    Text::Alignment alignment = Text::Alignment::CENTER;
    bool bestFit = false;  // shrink to fit the box (down to minSize) instead of overflowing it
    float minSize = 20;
    bool wrap = true;      // false keeps it on one line (button captions), shrinking it instead
};

// A nine-sliced picture: the border (in picture pixels) stays unstretched, so any size keeps its corners.
struct SlicedPicture {
    std::string sprite;
    float sliceBorder = 0;
    Color tint = Color::White();
};

struct PanelStyle {
    SlicedPicture picture;
    layout::Insets padding;  // where the panel's content starts inside its frame
};

struct ButtonStyle {
    SlicedPicture picture;
    TextStyle caption;
    float iconSize = 56;  // the icon of an icon button, centred
};

struct TabStyle {
    SlicedPicture normal;
    SlicedPicture selected;
    TextStyle caption;
};

struct Palette {
    Color ink;           // text on the parchment panels
    Color light;         // text on dark boxes and the board
    Color muted;         // secondary text on dark ground
    Color dim;           // the dim behind an open dialog
    Color enemy;         // the computer's or the opponent's points on parchment
    Color player;        // the player's points on parchment
    Color gold;          // won money on parchment
    Color bonus;         // a money bonus on a coloured button
    Color better;        // a score that went up
    Color worse;         // a score that went down
    Color glow;          // the glow behind a victory
    Color stage;         // the dark ground of an illustration on a panel
    Color focus;         // the keyboard focus ring
    Color clear;
};

struct Theme {
    Palette colors;

    TextStyle title;    // a dialog's title
    TextStyle heading;  // a section inside a dialog
    TextStyle body;     // running text on a panel, top-left, shrinking to fit
    TextStyle label;    // a short line on a panel, left
    TextStyle boxText;  // running text on a dark description box
    TextStyle counter;  // a number beside an icon ("- 2/6 -", a balance)
    TextStyle display;  // a big result line
    TextStyle score;    // the big points of a result
    TextStyle balance;  // the player's money beside its coin
    TextStyle wonMoney; // money just won, before it is counted into the balance
    TextStyle bonus;    // a money bonus on a coloured button
    TextStyle ranking;  // a leaderboard score before and after a match

    ButtonStyle primaryButton;    // the way forward (green)
    ButtonStyle secondaryButton;  // the other choices (blue)
    ButtonStyle dangerButton;     // leaving or giving up (red)
    ButtonStyle closeButton;      // the round close button of a dialog (red, icon)
    TabStyle tab;

    PanelStyle dialogPanel;      // a dialog's parchment body
    PanelStyle descriptionBox;   // the dark tutorial and hint boxes
    SlicedPicture badge;         // the small marker behind a badge's number
    SlicedPicture newBadge;      // the crimson pill that marks something new ("New!")

    float gap = 24;        // between neighbours
    float smallGap = 12;   // between the parts of one thing (an icon and its number)
    float margin = 24;     // from a box's edge to its text
    float buttonGap = 100; // between the buttons of a dialog's bottom row

    float titleHeight = 90;
    float lineHeight = 70;
    float buttonHeight = 110;
    float buttonWidth = 400;
    float wideButtonWidth = 520;
    float closeButtonSize = 96;
    float iconSize = 60;
    float tabHeight = 100;
    float badgeSize = 48;
    float focusRingWidth = 6;
    float focusRingOutset = 6;  // how far the ring lies outside the focused control
    float openTime = 0.75f;     // a dialog grows from 0 to full size in this time (ease-out quint)
    float closeTime = 0.5f;     // a dialog that shrinks away takes this long

    Vec2 messageDialog{1200, 560};  // a few lines of text and the buttons under them
    Vec2 smallDialog{900, 720};
    Vec2 mediumDialog{1200, 760};
    Vec2 largeDialog{1440, 980};
    Vec2 resultDialog{1100, 900};

    // How tall one line of the style is drawn (the font's line height, with room for umlauts above capitals).
    static constexpr float LineHeight(const TextStyle& style) { return style.size * 1.2f; }

    // The game's theme.
    static const Theme& Standard();
};

}  // namespace arvolt
