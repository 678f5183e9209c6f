#pragma once
// The screen as the options dialog sees it: the supported resolutions, the current one, full screen. The SDL
// renderer serves the real window; HeadlessDisplay stands in where there is none (tests, tools).
#include <vector>

namespace arvolt {

class Display {
public:
    struct Resolution {
        int width = 0;
        int height = 0;
        int refreshRate = 0;  // Hz, 0 when unknown
        bool operator==(const Resolution&) const = default;
    };

    virtual ~Display() = default;

    // The display's modes, smallest first; may hold one size at several refresh rates.
    virtual std::vector<Resolution> resolutions() const = 0;
    // The window's size in windowed mode; in full screen the size last chosen (or the desktop's).
    virtual Resolution currentResolution() const = 0;
    virtual bool fullScreen() const = 0;
    virtual void SetFullScreen(bool on) = 0;
    virtual void SetResolution(int width, int height, bool fullScreenMode) = 0;

    // The display installed by the app (the window); a HeadlessDisplay when none is.
    static Display& Current();
    static void Install(Display* display) { installed = display; }
    static void Uninstall(Display* display) {
        if (installed == display) installed = nullptr;
    }

private:
    static inline Display* installed = nullptr;
};

}  // namespace arvolt
