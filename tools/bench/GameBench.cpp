/*
 * Brings up the game in an order that each step leans on, and takes it down again. The storage
 * overrides and settings come before the modules that are created and loaded under them, the
 * profile callback needs loaded modules, and the scene is loaded into an engine that already has
 * its renderer.
 */
#include "GameBench.h"

#include <cstdlib>
#include <random>

#include "engine/platform/Paths.h"
#include "shell/Prefs.h"

namespace arvolt {

GameBench::GameBench(const Options& options) {
    Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
    data = std::filesystem::temp_directory_path() / (options.folder + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(data);
    Paths::SetPersistentDataPath(data);
    Prefs::SetInt(AdManager::PREF_PERSONAL_ADS_ASKED, 1);
    if (options.prefs) options.prefs();
    modules = std::make_unique<ModuleSet>();
    loader = std::make_unique<SingletonsWrapper>();
    modules->Wire(*loader);
    loader->Init();
    loader->LoadAll();
    for (int frame = 0; frame < 10000 && !loader->loaded; ++frame) loader->Step();
    if (!modules->playerManager->playerStats) modules->playerManager->SaveNewPlayerStats();
    if (options.profile) options.profile(*modules);
    if (options.render) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        // If this yields null, Drawing() reports false and the frames are stepped without drawing.
        sdl = SdlRenderer::Create({.width = 1920, .height = 1080}, error);
    }
    engine = std::make_unique<Engine>();
    if (sdl) engine->SetRenderer(sdl.get());
    options.registerScenes(engine->scenes);
    engine->scenes.LoadScene(options.scene);
    for (int i = 0; i < options.frames; ++i) engine->Step(STEP);
}

// The engine was given a raw pointer to the renderer, so it must go first.
GameBench::~GameBench() {
    engine.reset();
    sdl.reset();
    loader.reset();
    modules.reset();
    Prefs::SetStore(nullptr);
    Paths::ResetOverrides();
    std::error_code error;
    std::filesystem::remove_all(data, error);
}

}  // namespace arvolt
