// A start whose content is broken: the modules stop at the broken file, the error panel shows the file, entry and
// field with a Quit button (mouse, touch, Enter, Escape) in the player's language, and the game program ends with
// exit code 1 and the error on stderr, after rendering the panel when asked for a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Engine.h"
#include "base/Log.h"
#include "engine/render/GameProgram.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "app/DevelopmentStart.h"
#include "shell/LoadErrorDialog.h"
#include "support/ContentCopy.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

constexpr float STEP = 1.0f / 60;
// The error that follows from raising attackPower from 2 to 12. It must stand above BROKEN_FILES,
// which copies it: globals like these are initialised in the order of their definition within the
// file.
const std::string CARD_ERROR = "cards.json: card 1: values[0].attackPower: must be 0..9";

// Adds 1 to the fixture's counter on Awake, so a count still at 0 shows that the probe scene did
// not wake.
class Awakenings : public Component {
public:
    explicit Awakenings(int& count) : count(count) {}

protected:
    void Awake() override { ++count; }

private:
    int& count;
};

class LoadErrorScreen : public ModuleFixture {
protected:
    // Points the game at the content copy, registers the probe scene and puts the loader into the
    // persistent scene. Loading has not begun here, so a test can still break the copy and choose
    // the language before it calls StartUntilTheErrorShows.
    LoadErrorScreen() {
        Paths::SetStreamingAssetsPath(content.path);
        engine.SetRenderer(&renderer);
        engine.scenes.Register("Probe", [this](Scene& scene) {
            scene.CreateObject("Canvas").AddComponent<Awakenings>(awakenings);
        });
        GameObject& loaderObject = engine.scenes.PersistentScene().CreateObject("Singletons");
        // The object is inactive while the wrapper is added and wired, so that it does not awake
        // before it has its modules.
        loaderObject.SetActive(false);
        live = &loaderObject.AddComponent<SingletonsWrapper>();
        modules.Wire(*live);
        loaderObject.SetActive(true);
    }

    // Starts the probe scene the development way and runs frames until the error panel shows.
    LoadErrorDialog& StartUntilTheErrorShows() {
        DevelopmentStart::Options options;
        options.scene = "Probe";
        start = &engine.scenes.PersistentScene().CreateObject("DevelopmentStart").AddComponent<DevelopmentStart>(
            *live, options);
        // Ready() ends the loop as well, so content that loads by mistake is reported at once by
        // the checks below. The limit of 200 frames is about 3.3 seconds of game time at STEP.
        for (int frame = 0; frame < 200 && !start->LoadFailed() && !start->Ready(); ++frame) {
            engine.Step(STEP);
        }
        EXPECT_TRUE(start->LoadFailed());
        EXPECT_FALSE(start->Ready());
        EXPECT_NE(start->ErrorDialog(), nullptr);
        engine.Step(STEP);  // the panel's first frame
        return *start->ErrorDialog();
    }

    static std::string ButtonCaption(const LoadErrorDialog& dialog) {
        return dialog.quitButton->gameObject().GetComponentInChildren<Text>()->text;
    }

    test::ContentCopy content;
    // Declared before engine and so destroyed after it, because engine is given a pointer to it.
    NullRenderer renderer;
    Engine engine;
    SingletonsWrapper* live = nullptr;
    DevelopmentStart* start = nullptr;
    int awakenings = 0;
};

TEST_F(LoadErrorScreen, ABrokenCardFileShowsItsErrorAndTheSceneNeverWakes) {
    content.Edit("cards.json", R"("attackPower": 2,)", R"("attackPower": 12,)");
    Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, LocalizationManager::LANGUAGE_ENGLISH);
    LoadErrorDialog& dialog = StartUntilTheErrorShows();
    EXPECT_EQ(start->LoadError(), CARD_ERROR);
    EXPECT_EQ(dialog.title->text, "The game cannot start");
    EXPECT_EQ(dialog.message->text, CARD_ERROR);
    EXPECT_EQ(ButtonCaption(dialog), "Quit");
    EXPECT_TRUE(dialog.gameObject().activeInHierarchy());
    // Half a second of further frames gives a late wake-up or an unasked quit the chance to show.
    for (int frame = 0; frame < 30; ++frame) engine.Step(STEP);
    EXPECT_EQ(awakenings, 0);
    EXPECT_FALSE(engine.QuitRequested()) << "the panel waits for the player";
    EXPECT_FALSE(Prefs::HasKey(AdManager::PREF_PERSONAL_ADS_ASKED)) << "the run's own answer is forgotten";
}

// One combination of chosen language and broken file, with the words the panel must then show.
struct LanguageCase {
    int language;
    const char* brokenFile;  // a broken text file; none: a broken card file with the texts fine
    const char* title;
    const char* quit;
};

class LoadErrorLanguage : public LoadErrorScreen, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LoadErrorLanguage, TheTextsComeFromTheChosenLanguageOrFromEnglishWhenTheTextsAreBroken) {
    const LanguageCase& c = GetParam();
    // The text edit puts a second "continue" entry ahead of the existing one, and a duplicate key
    // makes the text module fail. With a broken card file the texts have loaded first, so the
    // panel can use the chosen language.
    if (c.brokenFile) {
        content.Edit(c.brokenFile, R"({"key": "continue", )",
                     R"({"key": "continue", "value": "again"}, {"key": "continue", )");
    } else {
        content.Edit("cards.json", R"("attackPower": 2,)", R"("attackPower": 12,)");
    }
    Prefs::SetInt(LocalizationManager::PREF_LANGUAGE, c.language);
    LoadErrorDialog& dialog = StartUntilTheErrorShows();
    EXPECT_EQ(dialog.title->text, c.title);
    EXPECT_EQ(ButtonCaption(dialog), c.quit);
    // The rest of the message differs from case to case, so just the file name at its start is
    // compared.
    EXPECT_EQ(dialog.message->text.rfind(c.brokenFile ? c.brokenFile : "cards.json", 0), 0u) << dialog.message->text;
}

// German with a broken German file gives the English words, and so does English with a broken
// English file, so the fallback cannot depend on the text file that failed.
INSTANTIATE_TEST_SUITE_P(
    EveryLanguage, LoadErrorLanguage,
    ::testing::Values(
        LanguageCase{LocalizationManager::LANGUAGE_GERMAN, nullptr, "Das Spiel kann nicht starten", "Beenden"},
        LanguageCase{LocalizationManager::LANGUAGE_ENGLISH, nullptr, "The game cannot start", "Quit"},
        LanguageCase{LocalizationManager::LANGUAGE_GERMAN, "localizedText_de.json", "The game cannot start", "Quit"},
        LanguageCase{LocalizationManager::LANGUAGE_ENGLISH, "localizedText_en.json", "The game cannot start",
                     "Quit"}));

struct InputCase {
    // Becomes part of the test's name, so it must be unique in the table and free of spaces and
    // punctuation.
    const char* name;
    bool onTheButton;  // pointer input: on the Quit button, else on the panel's title
    // A plain function pointer, so the lambdas in the table cannot capture anything; the point
    // they need is passed in, and the key cases ignore it.
    std::vector<InputEvent> (*input)(Vec2 at);
    bool quits;
};

class LoadErrorInput : public LoadErrorScreen, public ::testing::WithParamInterface<InputCase> {};

TEST_P(LoadErrorInput, MouseTouchEnterAndEscapeQuitAndNothingElseDoes) {
    const InputCase& c = GetParam();
    content.Edit("cards.json", R"("attackPower": 2,)", R"("attackPower": 12,)");
    LoadErrorDialog& dialog = StartUntilTheErrorShows();
    // The title lies on the panel too, so ClickBeside shows that a click elsewhere on the panel
    // does not quit.
    const Vec2 at =
        (c.onTheButton ? dialog.quitButton->transform() : dialog.title->transform()).WorldBounds().Center();
    // One event per frame, so a press and its release arrive in separate frames.
    for (const InputEvent& event : c.input(at)) {
        engine.QueueInput(event);
        engine.Step(STEP);
    }
    EXPECT_EQ(engine.QuitRequested(), c.quits);
}

INSTANTIATE_TEST_SUITE_P(
    EveryInput, LoadErrorInput,
    ::testing::Values(
        InputCase{"ClickBeside", false,
                  [](Vec2 at) { return std::vector{InputEvent::PointerDown(at), InputEvent::PointerUp(at)}; }, false},
        InputCase{"OtherKey", true, [](Vec2) { return std::vector{InputEvent::KeyDown(InputEvent::Key::TAB)}; }, false},
        InputCase{"Click", true,
                  [](Vec2 at) { return std::vector{InputEvent::PointerDown(at), InputEvent::PointerUp(at)}; }, true},
        InputCase{"Touch", true,
                  [](Vec2 at) { return std::vector{InputEvent::PointerDown(at, 0), InputEvent::PointerUp(at, 0)}; },
                  true},
        InputCase{"Enter", true, [](Vec2) { return std::vector{InputEvent::KeyDown(InputEvent::Key::SUBMIT)}; }, true},
        InputCase{"Escape", true, [](Vec2) { return std::vector{InputEvent::KeyDown(InputEvent::Key::CANCEL)}; },
                  true}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// A copy of the content with one file broken, for the game program and the content check.
struct BrokenFile {
    const char* file;
    std::string from;
    std::string to;
    std::string error;  // the first problem, as both the game and the content check name it
};

const BrokenFile BROKEN_FILES[] = {
    {"cards.json", R"("attackPower": 2,)", R"("attackPower": 12,)", CARD_ERROR},
    {"stages.json", R"("stageMoney": 20,)", R"("stageMoney": "twenty",)",
     "stages.json: stage 1_1: stageMoney: must be an integer"},
};

// Runs the game and the content tool as separate processes on the same broken copy: the game gets
// its path as ARVOLT_CONTENT_DIR, the tool as an option. A new home folder for each broken file
// keeps the runs of one file apart from those of the next.
TEST(LoadErrorProgram, BrokenContentEndsAScreenshotRunWithTheErrorAndShowsThePanel) {
    for (const BrokenFile& broken : BROKEN_FILES) {
        SCOPED_TRACE(broken.file);
        test::ContentCopy copy;
        copy.Edit(broken.file, broken.from, broken.to);
        test::TempFolder home;
        const std::filesystem::path folder = arvolt::test::ArtefactsDir() / "shell";
        std::filesystem::create_directories(folder);
        const std::filesystem::path shot = folder / (std::string("load_error_") + broken.file + ".png");
        // A picture left by an earlier run would otherwise pass for this run's.
        std::filesystem::remove(shot);
        const test::ProgramRun run =
            test::Arvolt(home, {"--scene", "FightScene", "--frames", "3", "--screenshot", shot.string()},
                         {"ARVOLT_CONTENT_DIR=" + copy.path.string()});
        EXPECT_EQ(run.exitCode, 1);
        // Searched for rather than compared whole, so other lines on stderr do no harm.
        EXPECT_NE(run.errors.find("arvolt: the game cannot start: " + broken.error), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("were not ready after"), std::string::npos) << "it stopped at once, no waiting";
        test::Picture picture(shot);
        ASSERT_TRUE(picture.ok());
        // The points are fixed pixels, so a changed layout of the panel needs new ones here.
        EXPECT_TRUE(test::Near(picture.At(960, 540), {0x23, 0x2A, 0x40, 255}, 8))
            << test::Describe(picture.At(960, 540));                                   // the panel
        EXPECT_TRUE(test::Near(picture.At(820, 700), {0xB2, 0x3A, 0x3A, 255}, 40))    // the Quit button
            << test::Describe(picture.At(820, 700));
        EXPECT_GT(picture.DistinctColours(), 4);  // the texts on it

        // The content check names the same problem of the same file.
        const test::ProgramRun check =
            test::RunProgram(arvolt::test::BinDir().string() + "/arvolt-tool", home,
                             {"validate-content", "--content", copy.path.string()});
        EXPECT_EQ(check.exitCode, 1);
        // The newline ties the end of the problem to the end of its line: the tool may print text
        // before it but nothing after it.
        EXPECT_NE(check.errors.find(broken.error + "\n"), std::string::npos) << check.errors;
    }
}

// Neither --frames nor --screenshot is given, so the load error itself has to end the run; a
// program that waited at the panel for the player would not get to its exit code.
TEST(LoadErrorProgram, WithoutADisplayBrokenContentEndsTheRunAtOnce) {
    test::ContentCopy copy;
    copy.Edit(BROKEN_FILES[0].file, BROKEN_FILES[0].from, BROKEN_FILES[0].to);
    test::TempFolder home;
    const test::ProgramRun run =
        test::Arvolt(home, {"--scene", "FightScene"}, {"ARVOLT_CONTENT_DIR=" + copy.path.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("arvolt: the game cannot start: " + CARD_ERROR), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace arvolt
