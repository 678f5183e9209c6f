#pragma once
// Starts any scene straight from the command line, as developers and screenshot runs do: the scene loads in the
// background, its content goes under one hidden root that the module loader releases once every module is ready,
// and the match flags (--difficulty, --stage, --puzzle, --puzzle-generator) are applied to the modules before the
// content wakes up, and to every match scene that loads. When a module fails to load, it shows the error with a
// Quit button instead. Also reads the game's command line.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "rules/story/Stage.h"

namespace arvolt {

class GameObject;
class Scene;
class SceneManager;
class SingletonsEditorLoader;
class SingletonsWrapper;

class LoadErrorDialog;

class DevelopmentStart : public Component {
public:
    // The command line of the game.
    struct Options {
        std::string scene;                    // empty: the start screen
        bool devStart = false;                // the development start page instead of the start screen
        std::optional<int> frames;            // a fixed-step run of this many frames after loading
        std::string screenshot;               // where that run writes its last frame
        std::optional<int> width;
        std::optional<int> height;
        std::optional<unsigned long long> seed;
        std::optional<Stage::Difficulty> difficulty;
        std::string stage;   // stage id for the next story match
        std::string puzzle;  // puzzle id for the next match
        // The puzzle generator's run: the match scene plays generated candidates by itself, match after match.
        bool puzzleGenerator = false;
        bool help = false;
    };

    // A screenshot run gives up when the modules are not ready after a minute of frames: a module that waits for
    // something that never comes would otherwise hold the run forever (broken content fails at once instead).
    static constexpr int MAX_LOADING_FRAMES = 3600;
    static constexpr const char* CONTENT_ROOT = "SceneContent";
    static constexpr const char* EDITOR_LOADER_OBJECT = "SingletonsEditorLoader";

    // Fills options from the arguments after the program name; on a problem returns its message.
    static std::optional<std::string> Parse(std::span<const std::string_view> arguments, Options& options);
    static std::optional<Stage::Difficulty> ParseDifficulty(std::string_view name);
    static std::string Usage();  // the one-line synopsis
    static std::string Help();   // what --help prints

    // Gives the loaded modules what the flags ask for, and a first profile when there is none; the problem when a
    // stage or puzzle does not exist.
    static std::optional<std::string> ApplyToModules(const Options& options);
    // Gives the match controller of a newly loaded match scene the development switches the flags ask for.
    static void ApplyToMatch(const Options& options, Scene& scene);
    // Puts every root of a built, not yet activated scene under one hidden content root and adds the editor loader
    // that releases it once the loader is done.
    static SingletonsEditorLoader& HoldContent(Scene& scene, SingletonsWrapper& loader);

    DevelopmentStart(SingletonsWrapper& loader, Options options) : loader(loader), options(std::move(options)) {}

    // The scene's content is shown with the flags applied.
    bool Ready() const { return ready; }
    // Why the start failed (an unknown stage or puzzle); the engine is asked to quit then.
    const std::string& Problem() const { return problem; }
    // A module failed to load: its error (file, entry, field) shows with a Quit button.
    bool LoadFailed() const { return errorDialog != nullptr; }
    const std::string& LoadError() const { return loadError; }
    LoadErrorDialog* ErrorDialog() const { return errorDialog; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Quitting before the modules are up must not leave the question marked as answered; the match scenes are no
    // longer watched.
    void OnDestroy() override;

private:
    void AnswerAdsQuestionForThisRun();
    void ForgetAdsAnswer();

    SingletonsWrapper& loader;
    Options options;
    std::shared_ptr<AsyncOperation> sceneLoad;
    SceneManager* scenes = nullptr;
    int sceneLoadedListener = 0;
    SingletonsEditorLoader* editorLoader = nullptr;
    std::weak_ptr<const void> editorLoaderLife;
    bool applied = false;
    bool ready = false;
    bool answeredAdsQuestion = false;
    std::string problem;
    std::string loadError;
    LoadErrorDialog* errorDialog = nullptr;
};

}  // namespace arvolt
