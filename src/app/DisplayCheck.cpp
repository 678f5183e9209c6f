/*
 * Compares SDL driver names to tell an unasked-for invisible run from a chosen one.
 */
#include "app/DisplayCheck.h"

namespace arvolt {

bool DisplayCheck::IsHeadless(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

std::string DisplayCheck::NoDisplayMessage(std::string_view driver, std::string_view requested) {
    // Only a headless driver with no headless request gets the message: "offscreen" with an empty
    // request does, "offscreen" requested as "dummy" does not.
    if (!IsHeadless(driver) || IsHeadless(requested)) return {};
    return "arvolt: no display was found (no X11 or Wayland session answered); start it from a desktop session, or "
           "without a window: SDL_VIDEODRIVER=offscreen arvolt --frames N --screenshot FILE.png";
}

}  // namespace arvolt
