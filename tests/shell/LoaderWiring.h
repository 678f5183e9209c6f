#pragma once
// For loader tests with modules of their own: puts sixteen test modules into the loader's module references, the
// first into the first reference of the loader's declaration order.
#include <array>

#include "shell/SingletonsWrapper.h"

namespace arvolt::test {

template <class Module>
void WireLoader(SingletonsWrapper& wrapper, std::array<Module, 16>& modules) {
    ISingleton** slots[] = {&wrapper.localizationManager, &wrapper.gameServicesManager,
                            &wrapper.adMobsManager,       &wrapper.stageDifficultyManager,
                            &wrapper.cardManager,         &wrapper.cardInstanceManager,
                            &wrapper.tutorialManager,     &wrapper.questManager,
                            &wrapper.nakamaManager,       &wrapper.onlineManager,
                            &wrapper.playerManager,       &wrapper.fightSettings,
                            &wrapper.puzzleManager,       &wrapper.bagManager,
                            &wrapper.shopManager,         &wrapper.soundManager};
    for (size_t i = 0; i < modules.size(); ++i) {
        *slots[i] = &modules[i];
    }
}

}  // namespace arvolt::test
