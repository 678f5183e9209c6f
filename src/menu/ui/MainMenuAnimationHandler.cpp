/*
 * Chains the fades: content and title go out together, and the end of the title's fade starts the
 * right page's fade from transparent.
 */
#include "menu/ui/MainMenuAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace arvolt {

void MainMenuAnimationHandler::StartPageScrollAnimation() {
    // A repeated call starts from full opacity, with no older fade still running.
    Reset();
    Tween::Fade(*contentContainerCanvas, 0, FADE_TIME).SetEase(Ease::Type::IN_EXPO);
    Tween::Fade(*titleCanvas, 0, FADE_TIME).SetEase(Ease::Type::IN_EXPO).OnComplete([this] {
        Color c = rightPage->color;
        c.a = 0;
        rightPage->color = c;
        Tween::Fade(*rightPage, 1, FADE_TIME).SetEase(Ease::Type::IN_EXPO);
    });
}

void MainMenuAnimationHandler::Reset() {
    for (GameObject* o :
         {&contentContainerCanvas->gameObject(), &titleCanvas->gameObject(), &rightPage->gameObject()}) {
        // The tweens go first, since a running one would overwrite the alphas set below.
        o->KillTweens();
    }
    contentContainerCanvas->alpha = 1;
    titleCanvas->alpha = 1;
    Color c = rightPage->color;
    c.a = 1;
    rightPage->color = c;
}

}  // namespace arvolt
