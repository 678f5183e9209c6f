#pragma once
// The module set with the game's own content and an engine for the match scene: the fixture every match scene test
// starts from. The personal-ads question counts as answered, so no consent dialog covers the board.
#include <memory>

#include "engine/app/Engine.h"
#include "engine/task/Time.h"
#include "engine/platform/Paths.h"
#include "shop/AdManager.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"

namespace arvolt::test {

class MatchSceneFixture : public ModuleFixture {
protected:
    MatchSceneFixture() {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
        Time::Reset();
    }
    ~MatchSceneFixture() override {
        engine.reset();
        Paths::ResetOverrides();
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace arvolt::test
