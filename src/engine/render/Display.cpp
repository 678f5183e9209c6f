/*
 * Hands out the installed display, or one shared headless one otherwise.
 */
#include "engine/render/Display.h"

#include "engine/render/HeadlessDisplay.h"

namespace arvolt {

Display& Display::Current() {
    if (installed) return *installed;
    static HeadlessDisplay headless;
    return headless;
}

}  // namespace arvolt
