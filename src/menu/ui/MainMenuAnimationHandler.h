#pragma once
// The book's page-turn fade: the page's content and the title line fade out, then the right page fades in again,
// as if the leaf had been turned over. The main menu plays it when the story map opens over the book, and Reset
// brings the book back when the map closes.
#include "engine/core/Component.h"

namespace arvolt {

class CanvasGroup;
class Image;

class MainMenuAnimationHandler : public Component {
public:
    static constexpr float FADE_TIME = 1;

    Image* leftPage = nullptr;
    Image* rightPage = nullptr;
    CanvasGroup* titleCanvas = nullptr;
    CanvasGroup* contentContainerCanvas = nullptr;

    void StartPageScrollAnimation();
    // Everything opaque again at once.
    void Reset();
};

}  // namespace arvolt
