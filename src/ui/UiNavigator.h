#pragma once
// How a screen opens a screen of another feature without including it: it names the place, and the navigator
// knows what that place is — a scene of its own today, a page of the main menu once the menu hosts the pages.
// The app may set its own navigator; until then (and in scene tests) the scene navigator serves.
#include <memory>

namespace arvolt {

class AsyncOperation;

class UiNavigator {
public:
    enum class Place { MAIN_MENU = 0, MATCH = 1 };

    virtual ~UiNavigator() = default;

    // Whether the place exists in this run (a scene test may register only some scenes).
    virtual bool CanOpen(Place place) const = 0;
    // Leaves the current screen for the place at the end of the frame.
    virtual void Open(Place place) = 0;
    // Makes the place in the background and holds it back: setting allowSceneActivation on the result shows it.
    // nullptr when the place cannot be opened.
    virtual std::shared_ptr<AsyncOperation> Prepare(Place place) = 0;

    // The navigator in use: the one set last, else the scene navigator.
    static UiNavigator& Current();
    // nullptr goes back to the scene navigator (tests set their own and reset it).
    static void SetCurrent(UiNavigator* navigator);
};

}  // namespace arvolt
