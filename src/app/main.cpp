// The game: arvolt [--scene NAME] [--frames N --screenshot FILE.png] [--width W --height H] [--seed S]
// Without --frames the game runs on real time until the window closes; with it, N frames on the fixed step,
// then the last frame is written as PNG.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "app/PlayerPrefsStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/render/SdlEventSource.h"
#include "engine/render/SdlRenderer.h"
#include "shell/GameScenes.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr float FIXED_STEP = 1.0f / 60;
constexpr auto FRAME_TIME = std::chrono::microseconds(1'000'000 / 60);
constexpr auto PREFS_SAVE_INTERVAL = std::chrono::seconds(1);
constexpr const char* START_SCENE = "SplashLoadingScene";
constexpr const char* GALLERY_SCENE = "Gallery";

struct Arguments {
    std::string scene;
    std::optional<int> frames;
    std::string screenshot;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<unsigned long long> seed;
};

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "arvolt: %s\nusage: arvolt [--scene NAME] [--frames N --screenshot FILE.png] [--width W --height H] "
                 "[--seed S]\n",
                 problem.c_str());
    return EXIT_USAGE;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value, T minimum) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= minimum;
}

// Fills args; on a problem returns its message.
std::optional<std::string> Parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        constexpr std::string_view KNOWN[] = {"--scene", "--frames", "--screenshot", "--width", "--height", "--seed"};
        if (std::find(std::begin(KNOWN), std::end(KNOWN), option) == std::end(KNOWN)) {
            return "unknown option " + std::string(option);
        }
        if (i + 1 >= argc) return "missing value after " + std::string(option);
        std::string_view value = argv[++i];
        int number = 0;
        if (option == "--scene") {
            args.scene = value;
        } else if (option == "--screenshot") {
            args.screenshot = value;
        } else if (option == "--frames" || option == "--width" || option == "--height") {
            if (!ParseNumber(value, number, 1)) return std::string(option) + " needs a positive whole number";
            (option == "--frames" ? args.frames : option == "--width" ? args.width : args.height) = number;
        } else {
            unsigned long long seed = 0;
            if (!ParseNumber(value, seed, 0ULL)) return "--seed needs a whole number";
            args.seed = seed;
        }
    }
    if (args.frames && args.screenshot.empty()) return "--frames needs --screenshot FILE.png";
    if (!args.screenshot.empty() && !args.frames) return "--screenshot needs --frames N";
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace arvolt;
    Arguments args;
    if (std::optional<std::string> problem = Parse(argc, argv, args)) return Usage(*problem);

    std::filesystem::path content = Paths::StreamingAssetsPath();
    std::error_code ec;
    if (content.empty()) {
        std::fprintf(stderr,
                     "arvolt: the content folder was not found (looked beside the program and in %s); set "
                     "ARVOLT_CONTENT_DIR to the folder holding cards.json\n",
                     ARVOLT_SOURCE_CONTENT_DIR);
        return 1;
    }
    if (!std::filesystem::is_directory(content, ec)) {
        std::fprintf(stderr, "arvolt: the content folder %s does not exist\n", content.c_str());
        return 1;
    }
    Random::InitState(args.seed ? *args.seed : std::random_device{}());

    PlayerPrefs prefs(PlayerPrefs::DefaultFile());
    Prefs::SetStore(std::make_unique<PlayerPrefsStore>(prefs));

    std::unique_ptr<AudioSystem> audio = AudioSystem::OpenDevice();

    // A screenshot run draws the canvas at its own size unless told otherwise; a played game opens at the
    // size the player chose last.
    bool fixedRun = args.frames.has_value();
    SdlRenderer::Options options;
    options.width = args.width.value_or(fixedRun ? 1920 : prefs.GetInt("SELECTED_RESOLUTION_WIDTH", 1280));
    options.height = args.height.value_or(fixedRun ? 1080 : prefs.GetInt("SELECTED_RESOLUTION_HEIGHT", 720));
    std::string error;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Create(options, error);
    if (!renderer) {
        std::fprintf(stderr, "arvolt: %s\n", error.c_str());
        return 1;
    }
    SdlEventSource events(*renderer);

    int status = 0;
    {
        Engine engine;
        engine.SetRenderer(renderer.get());
        engine.SetEventSource(&events);
        RegisterGameScenes(engine.scenes);

        std::string scene = args.scene;
        if (scene.empty()) scene = engine.scenes.IsRegistered(START_SCENE) ? START_SCENE : GALLERY_SCENE;
        if (!engine.scenes.IsRegistered(scene)) {
            std::fprintf(stderr, "arvolt: unknown scene \"%s\"\n", scene.c_str());
            return EXIT_USAGE;
        }
        engine.scenes.LoadScene(scene);

        if (fixedRun) {
            for (int frame = 0; frame < *args.frames && !engine.QuitRequested(); ++frame) engine.Step(FIXED_STEP);
            status = renderer->SaveScreenshot(args.screenshot) ? 0 : 1;
        } else {
            auto lastSave = std::chrono::steady_clock::now();
            while (!engine.QuitRequested()) {
                auto start = std::chrono::steady_clock::now();
                engine.RunFrame();
                if (start - lastSave >= PREFS_SAVE_INTERVAL) {
                    prefs.Save();
                    lastSave = start;
                }
                auto spent = std::chrono::steady_clock::now() - start;
                if (spent < FRAME_TIME) std::this_thread::sleep_for(FRAME_TIME - spent);
            }
        }
    }
    prefs.Save();
    Prefs::SetStore(nullptr);
    return status;
}
