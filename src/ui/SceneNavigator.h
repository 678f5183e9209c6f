#pragma once
// The navigator that opens every place as a scene of the running engine, by the scene names the game registers.
#include "ui/UiNavigator.h"

namespace arvolt {

class SceneNavigator : public UiNavigator {
public:
    static constexpr const char* MAIN_MENU_SCENE = "MainScene";
    static constexpr const char* MATCH_SCENE = "FightScene";

    static const char* SceneName(Place place);

    bool CanOpen(Place place) const override;
    void Open(Place place) override;
    std::shared_ptr<AsyncOperation> Prepare(Place place) override;
};

}  // namespace arvolt
