#pragma once
// Tells a game started without a display so: SDL falls back to its offscreen driver when no desktop answers, and the
// game would then run unseen until it is killed. A run that asked for the offscreen or dummy driver itself (the
// screenshot runs, the tests) goes ahead.
#include <string>
#include <string_view>

namespace arvolt {

class DisplayCheck {
public:
    static constexpr int EXIT_NO_DISPLAY = 3;

    // True for the drivers that show nothing on a screen.
    static bool IsHeadless(std::string_view driver);
    // The one line to print when the driver SDL opened shows nothing and nobody asked for it (`requested` is the
    // SDL_VIDEODRIVER setting, empty when unset); empty when the game may go on.
    static std::string NoDisplayMessage(std::string_view driver, std::string_view requested);
};

}  // namespace arvolt
