#pragma once
// A display without a screen: a fixed list of resolutions and the state the game last asked for.
#include "engine/render/Display.h"

namespace arvolt {

class HeadlessDisplay : public Display {
public:
    std::vector<Resolution> modes{{1920, 1080, 60}, {1600, 900, 60}, {1280, 720, 60}};
    Resolution current{1920, 1080, 60};
    bool full = false;

    std::vector<Resolution> resolutions() const override { return modes; }
    Resolution currentResolution() const override { return current; }
    bool fullScreen() const override { return full; }
    void SetFullScreen(bool on) override { full = on; }
    void SetResolution(int width, int height, bool fullScreenMode) override {
        current = {width, height, current.refreshRate};
        full = fullScreenMode;
    }
};

}  // namespace arvolt
