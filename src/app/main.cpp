// The game (arvolt --help lists the options). Without --frames the game runs on real time until the window closes;
// with it, N frames on the fixed step once the scene shows, then the last frame is written as PNG. When a module
// fails to load, the error panel shows instead of the scene and the game ends with exit code 1 and the error on
// stderr: after its Quit button, after the N frames, or at once when there is no display to show it on. When SDL
// finds no display and nobody asked for the offscreen driver, the game says so in one line and exits with 3.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/app/Engine.h"
#include "engine/app/FramePacer.h"
#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "base/Random.h"
#include "engine/render/SdlEventSource.h"
#include "engine/render/SdlRenderer.h"
#include "app/DevStartScene.h"
#include "app/DisplayCheck.h"
#include "app/DevelopmentStart.h"
#include "app/GameScenes.h"
#include "app/ModuleSet.h"
#include "player/ui/SaveProblemHandler.h"
#include "shell/Prefs.h"
#include "shell/SingletonsWrapper.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr float FIXED_STEP = 1.0f / 60;
constexpr auto PREFS_SAVE_INTERVAL = std::chrono::seconds(1);
constexpr const char* START_SCENE = "SplashLoadingScene";
constexpr const char* GALLERY_SCENE = "Gallery";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "arvolt: %s\n%s", problem.c_str(), arvolt::DevelopmentStart::Usage().c_str());
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace arvolt;
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    DevelopmentStart::Options args;
    if (std::optional<std::string> problem = DevelopmentStart::Parse(arguments, args)) return Usage(*problem);
    if (args.help) {
        std::fputs(DevelopmentStart::Help().c_str(), stdout);
        return 0;
    }

    std::filesystem::path content = Paths::StreamingAssetsPath();
    std::error_code ec;
    if (content.empty()) {
        std::fprintf(stderr,
                     "arvolt: the content folder was not found (looked for ../share/arvolt/content and ./content "
                     "beside the program); set ARVOLT_CONTENT_DIR to the folder holding cards.json\n");
        return 1;
    }
    if (!std::filesystem::is_directory(content, ec)) {
        std::fprintf(stderr, "arvolt: the content folder %s does not exist\n", content.c_str());
        return 1;
    }
    Debug::SetMinimumLevel(Debug::ProgramLevel(std::getenv("ARVOLT_LOG_LEVEL")));
    Random::InitState(args.seed ? *args.seed : std::random_device{}());

    PlayerPrefs prefs(PlayerPrefs::DefaultFile());
    Prefs::SetStore(std::make_unique<Prefs::PlayerPrefsStore>(prefs));

    // A screenshot run draws the canvas at its own size unless told otherwise; a played game opens at the
    // size the player chose last.
    bool fixedRun = args.frames.has_value();
    SdlRenderer::Options options;
    options.width = args.width.value_or(fixedRun ? 1920 : prefs.GetInt("SELECTED_RESOLUTION_WIDTH", 1280));
    options.height = args.height.value_or(fixedRun ? 1080 : prefs.GetInt("SELECTED_RESOLUTION_HEIGHT", 720));
    // The full screen chosen in the options, unless the run asks for a window size.
    options.fullScreen = !fixedRun && !args.width && prefs.GetInt("SELECTED_FULLSCREEN", 0) == 1;
    std::string error;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Create(options, error);
    if (!renderer) {
        std::fprintf(stderr, "arvolt: %s\n", error.c_str());
        return 1;
    }
    const char* requestedDriver = std::getenv("SDL_VIDEODRIVER");
    const std::string noDisplay = DisplayCheck::NoDisplayMessage(
        SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", requestedDriver ? requestedDriver : "");
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "%s\n", noDisplay.c_str());
        return DisplayCheck::EXIT_NO_DISPLAY;
    }
    // Opened once the window is there, so a run without a display stops before the sound device speaks up.
    std::unique_ptr<AudioSystem> audio = AudioSystem::OpenDevice();
    SdlEventSource events(*renderer);

    std::error_code dataError;
    std::filesystem::create_directories(Paths::PersistentDataPath(), dataError);
    if (dataError) {
        std::fprintf(stderr, "arvolt: cannot create the data folder %s: %s\n", Paths::PersistentDataPath().c_str(),
                     dataError.message().c_str());
        return 1;
    }

    int status = 0;
    {
        // The modules outlive the engine: the loader and the scenes hold on to them until the engine is gone.
        ModuleSet modules;
        modules.playerManager->persistentDataPath = Paths::PersistentDataPath();
        modules.soundManager->UseGameClips();
        // Sign-in tokens and passwords go to the desktop's Secret Service or the encrypted file, never to prefs.
        modules.nakamaManager->secureStore = SecureStore::Open(Paths::ConfigPath());
        Engine engine;
        engine.SetRenderer(renderer.get());
        engine.SetEventSource(&events);
        RegisterGameScenes(engine.scenes);
        DevStartScene::Register(engine.scenes);

        std::string scene = args.scene;
        if (args.devStart) scene = DevStartScene::NAME;
        if (scene.empty()) scene = engine.scenes.IsRegistered(START_SCENE) ? START_SCENE : GALLERY_SCENE;
        if (!engine.scenes.IsRegistered(scene)) {
            std::fprintf(stderr, "arvolt: unknown scene \"%s\"\n", scene.c_str());
            return EXIT_USAGE;
        }
        args.scene = scene;

        // The loader lives for the whole run; wired before it wakes up, as it builds its list then.
        GameObject& loaderObject = engine.scenes.PersistentScene().CreateObject("Singletons");
        loaderObject.SetActive(false);
        auto& loader = loaderObject.AddComponent<SingletonsWrapper>();
        modules.Wire(loader);
        loaderObject.SetActive(true);
        // A save that fails anywhere in the game shows its notice over every scene.
        SaveProblemHandler::Create(engine.scenes.PersistentScene());

        // The start scene drives the loader itself; any other scene is a development start.
        DevelopmentStart* development = nullptr;
        if (scene == START_SCENE) {
            engine.scenes.LoadScene(scene);
        } else {
            development =
                &engine.scenes.PersistentScene().CreateObject("DevelopmentStart").AddComponent<DevelopmentStart>(
                    loader, args);
        }

        if (fixedRun) {
            int loadingFrames = 0;
            while (development && !development->Ready() && !development->LoadFailed() && !engine.QuitRequested() &&
                   loadingFrames < DevelopmentStart::MAX_LOADING_FRAMES) {
                engine.Step(FIXED_STEP);
                ++loadingFrames;
            }
            if (development && !development->Ready() && !development->LoadFailed() && development->Problem().empty() &&
                !engine.QuitRequested()) {
                std::fprintf(stderr, "arvolt: the modules were not ready after %d frames (stopped at module %d of %d)\n",
                             DevelopmentStart::MAX_LOADING_FRAMES, loader.loadedModules + 1, loader.GetMaxModules());
                status = 1;
            }
            for (int frame = 0; status == 0 && frame < *args.frames && !engine.QuitRequested(); ++frame) {
                engine.Step(FIXED_STEP);
            }
            if (status == 0 && (!development || development->Problem().empty())) {
                status = renderer->SaveScreenshot(args.screenshot) ? 0 : 1;
            }
        } else {
            // Nobody sees a window of the offscreen or dummy driver, so nobody could press Quit on the error panel.
            const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
            const bool headless = DisplayCheck::IsHeadless(driver);
            auto lastSave = std::chrono::steady_clock::now();
            // A still screen sleeps between frames instead of drawing as fast as the core allows, at the display's
            // rate (a frame the engine leaves out as unchanged does not wait for the display's refresh).
            FramePacer pacer(renderer->RefreshRate());
            while (!engine.QuitRequested()) {
                if (headless && (development ? development->LoadFailed() : loader.Failed())) break;
                auto start = std::chrono::steady_clock::now();
                engine.RunFrame();
                if (start - lastSave >= PREFS_SAVE_INTERVAL) {
                    prefs.Save();
                    lastSave = start;
                }
                pacer.Wait();
            }
        }
        if (development && !development->Problem().empty()) {
            std::fprintf(stderr, "arvolt: %s\n", development->Problem().c_str());
            status = 1;
        }
        if (development && development->LoadFailed()) {
            std::fprintf(stderr, "arvolt: the game cannot start: %s\n", development->LoadError().c_str());
            status = 1;
        }
        if (!development && loader.Failed()) {
            std::fprintf(stderr, "arvolt: the game cannot start: %s\n", loader.GetLoadError().c_str());
            status = 1;
        }
    }
    prefs.Save();
    Prefs::SetStore(nullptr);
    return status;
}
