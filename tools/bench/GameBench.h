// The game as the frame benchmarks run it: a fresh data folder and in-memory settings, every module loaded to
// ready, a new profile, the offscreen software renderer at 1920x1080 when drawing, and the engine with a scene
// loaded and run for a few frames. Torn down in the reverse order, the data folder removed.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/ModuleSet.h"
#include "engine/app/Engine.h"
#include "engine/render/SdlRenderer.h"

namespace arvolt {

class GameBench {
public:
    static constexpr float STEP = 1.0f / 60;

    struct Options {
        std::string folder;                                 // name of the data folder, made unique
        bool render = false;                                // draw with the offscreen software renderer
        std::function<void()> prefs;                        // settings to set before the modules load
        std::function<void(ModuleSet&)> profile;            // the profile set-up after loading
        std::function<void(SceneManager&)> registerScenes;  // the scenes the engine knows
        std::string scene;                                  // the scene loaded
        int frames = 0;                                     // frames stepped after loading it
    };

    explicit GameBench(const Options& options);
    ~GameBench();
    GameBench(const GameBench&) = delete;
    GameBench& operator=(const GameBench&) = delete;

    bool Drawing() const { return sdl != nullptr; }
    // One frame of the fixed step, drawn when drawing. A render benchmark times a frame that is really drawn: the
    // engine would leave out a frame that looks like the last one, which a still page mostly is, and the figure
    // would then tell nothing about a page that moves. What a still screen costs is BM_FightPacedCpu's question.
    void Frame() {
        if (sdl != nullptr) engine->RedrawNextFrame();
        engine->Step(STEP, sdl != nullptr);
    }

    ModuleSet& Modules() { return *modules; }
    Engine& GetEngine() { return *engine; }
    const Engine& GetEngine() const { return *engine; }

private:
    std::filesystem::path data;
    std::unique_ptr<ModuleSet> modules;
    std::unique_ptr<SingletonsWrapper> loader;
    std::unique_ptr<SdlRenderer> sdl;
    std::unique_ptr<Engine> engine;
};

}  // namespace arvolt
