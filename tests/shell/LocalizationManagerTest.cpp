// The localisation module: choosing the file, look-ups that never fail, switching the language, bad words and
// placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/Log.h"
#include "engine/platform/Paths.h"
#include "shell/LocalizationManager.h"
#include "shell/Prefs.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// The static instance, the preference store and the content path outlive a test, so the fixture
// sets them up and puts them back around each one. A test has to call Load itself, which leaves
// room to look at the module before its first load.
class Localization : public ::testing::Test {
protected:
    // The module is built by its member initialiser before this body runs, so the store and the
    // texts folder set here are in place for Load but not for the module's construction.
    Localization() {
        LocalizationManager::ResetInstanceForTest();
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
        UseTexts("texts");
    }
    // The module goes first, while the memory store and the path override still exist; after that
    // the shared state is put back so that the next test doesn't inherit it.
    ~Localization() override {
        manager.reset();
        LocalizationManager::ResetInstanceForTest();
        Prefs::SetStore(nullptr);
        Paths::ResetOverrides();
    }
    static void UseTexts(const char* folder) {
        Paths::SetStreamingAssetsPath(arvolt::test::FixturesDir() / "content" / folder);
    }
    // The device language has to be set before Load, because a load without a stored choice picks
    // the file by it.
    void Load(int deviceLanguage) {
        manager->systemLanguage = deviceLanguage;
        manager->Load();
    }

    std::unique_ptr<LocalizationManager> manager = std::make_unique<LocalizationManager>();
};

TEST_F(Localization, AFrenchDeviceGetsEnglishWithoutStoringALanguage) {
    Load(static_cast<int>(Application::SystemLanguage::FRENCH));
    EXPECT_TRUE(manager->GetIsReady());
    EXPECT_EQ(manager->GetLocalizedValue("continue"), "Continue");
    EXPECT_FALSE(Prefs::HasKey("PREF_LANGUAGE"));
    // The current language stays the device's 14 although the texts are English: 14 has no file of
    // its own and maps to localizedText_en.json. The fallback changes the file, not the reported
    // language.
    EXPECT_EQ(manager->GetCurrentLanguage(), 14);
}

TEST_F(Localization, AGermanDeviceGetsGerman) {
    Load(LocalizationManager::LANGUAGE_GERMAN);
    EXPECT_EQ(manager->GetLocalizedValue("card_1"), "Knecht");
}

TEST_F(Localization, TheChosenLanguageWinsOverTheDeviceLanguageOnTheNextStart) {
    Load(LocalizationManager::LANGUAGE_ENGLISH);
    manager->ChangeLanguage(LocalizationManager::LANGUAGE_GERMAN);
    EXPECT_EQ(Prefs::GetInt("PREF_LANGUAGE"), 15);
    EXPECT_EQ(manager->GetLocalizedValue("S_1_1"), "Der alte Hof") << "the new table is complete at once";

    // This stands for a restart: the module and the static instance go, the memory store stays.
    // The device still reports English, so the German texts below can come only from the stored
    // 15.
    manager.reset();
    LocalizationManager::ResetInstanceForTest();
    manager = std::make_unique<LocalizationManager>();
    Load(LocalizationManager::LANGUAGE_ENGLISH);
    EXPECT_EQ(manager->GetCurrentLanguage(), 15);
    EXPECT_EQ(manager->GetLocalizedValue("continue"), "Weiter");
}

TEST_F(Localization, MissingKeysAndNoTableAnswerTheMissingText) {
    EXPECT_EQ(manager->GetLocalizedValue("continue"), "Localized text not found") << "before the first load";
    Load(LocalizationManager::LANGUAGE_ENGLISH);
    EXPECT_EQ(manager->GetLocalizedValue("no_such_key"), "Localized text not found");
    EXPECT_EQ(manager->GetLocalizedValue(""), "Localized text not found");
    EXPECT_EQ(manager->GetLocalizedValue("puzzle_only_in_the_puzzles_section"), "Localized text not found")
        << "the puzzles section is read but not merged";
}

// A missing file is logged but is no failed load: the module becomes ready and each look-up gives
// the missing text. A file that can be read but has faulty content stops the start instead, as the
// duplicate key in the next test does.
TEST_F(Localization, AMissingFileLeavesAnEmptyTableAndTheModuleReady) {
    UseTexts("texts_missing");
    LogCapture log;
    Load(LocalizationManager::LANGUAGE_ENGLISH);
    EXPECT_TRUE(manager->GetIsReady());
    EXPECT_EQ(log.Count("Cannot find file from Streaming Assets!"), 1);
    EXPECT_EQ(manager->GetLocalizedValue("continue"), "Localized text not found");
}

TEST_F(Localization, ADuplicateKeyStopsTheStartNamingFileSectionAndKey) {
    UseTexts("texts_duplicate");
    LogCapture log;
    Load(LocalizationManager::LANGUAGE_ENGLISH);
    // One more poll after the failed load shows that polling doesn't turn a failed module into a
    // ready one.
    manager->LoadOnUpdate();
    EXPECT_FALSE(manager->GetIsReady());
    EXPECT_EQ(manager->GetLoadState(), ISingleton::LoadState::FAILED);
    // Indexes count from 0, so tutorial[1] is the second entry of that section. The error points
    // at the later definition and names the section that already holds the key.
    const std::string expected =
        "localizedText_en.json: tutorial[1]: key: 'continue' is already defined in items";
    EXPECT_EQ(manager->loadError, expected);
    EXPECT_TRUE(log.Contains(expected));
}

TEST_F(Localization, ParseErrorsNameTheEntryAndField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A message is built as file, section with index, field, problem. In the third case items[0]
    // is complete and items[1] has no value, so the error names items[1], and a missing field is
    // reported like one of the wrong type. The last case shows that keys must be unique across
    // sections, not just within one.
    const Case cases[] = {
        {"[", "f.json: not a JSON object"},
        {R"({"items": {}})", "f.json: items: must be a list of key and value pairs"},
        {R"({"items": [{"key": "a", "value": "b"}, {"key": "c"}]})", "f.json: items[1]: value: must be a text"},
        {R"({"shop": [{"key": 3, "value": "b"}]})", "f.json: shop[0]: key: must be a text"},
        {R"({"quests": [{"key": "", "value": "b"}]})", "f.json: quests[0]: key: must not be empty"},
        {R"({"items": [{"key": "a", "value": "b"}], "puzzles": [{"key": "a", "value": "c"}]})",
         "f.json: puzzles[0]: key: 'a' is already defined in items"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizationManager::ParseTexts(c.text, "f.json").error, c.error) << c.text;
    }
    // The JSON lists shop before items, yet the pair from items comes out first: the merge follows
    // a fixed section order and not the order in the file.
    const auto good = LocalizationManager::ParseTexts(
        R"({"shop": [{"key": "s", "value": "1"}], "items": [{"key": "i", "value": "2"}]})", "f.json");
    EXPECT_EQ(good.error, "");
    ASSERT_EQ(good.pairs.size(), 2u);
    EXPECT_EQ(good.pairs[0].first, "i") << "items are merged before shop";
}

// The whole text has to equal an entry, so a longer word or a sentence that contains one passes.
// The word with Ü covers a letter outside ASCII, which a bytewise change of case would miss.
TEST_F(Localization, BadWordsAreCaseBlindWholeTextMatches) {
    Load(LocalizationManager::LANGUAGE_ENGLISH);
    EXPECT_TRUE(manager->IsBadword("idiot"));
    EXPECT_TRUE(manager->IsBadword("IDIOT"));
    EXPECT_TRUE(manager->IsBadword("DumbAss"));
    EXPECT_TRUE(manager->IsBadword("MISTSTÜCK"));
    EXPECT_FALSE(manager->IsBadword("idiots"));
    EXPECT_FALSE(manager->IsBadword("the idiot"));
    EXPECT_FALSE(manager->IsBadword(""));
    EXPECT_EQ(manager->badwords.at("idiot"), "de") << "the first entry of a word keeps its language";
}

TEST_F(Localization, PlaceholdersAreReplacedAsPlainText) {
    Load(LocalizationManager::LANGUAGE_ENGLISH);
    // The fixture's text uses wins twice, at the start and in the brackets, and both become 3. The
    // value given for loss looks like a placeholder itself and has to come out as it went in.
    EXPECT_EQ(manager->GetLocalizedValue("online_win_rate", {{"wins", "3"}, {"draws", "0"}, {"loss", "${wins}"}}),
              "Wins: 3 Draws: 0 Defeats: ${wins} (3)");
    // The two complete placeholders become x each; in the rest the dollar sign and the brace
    // aren't next to each other, so "$a{a}" is left alone.
    EXPECT_EQ(LocalizationManager::ReplacePlaceholder("${a}${a}$a{a}", "a", "x"), "xx$a{a}");
    EXPECT_EQ(LocalizationManager::ReplacePlaceholder("no placeholders", "a", "x"), "no placeholders");
    // The replacement contains the searched text. The search has to go on behind the inserted
    // part; starting again at its beginning would find PE_ each time and never end.
    EXPECT_EQ(LocalizationManager::ReplaceAll("PE_PE_1", "PE_", "PE_x "), "PE_x PE_x 1") << "never searched again";
    EXPECT_EQ(LocalizationManager::ReplaceAll("{0} of {0}", "{0}", "7"), "7 of 7");
    // An empty search text matches at each position of a string, so it needs a case of its own
    // that returns the input unchanged.
    EXPECT_EQ(LocalizationManager::ReplaceAll("kept", "", "x"), "kept") << "nothing to look for";
}

TEST_F(Localization, TheStaticLookUpAsksTheRunningModule) {
    // The fixture's module exists at this point but hasn't been loaded. Building a module isn't
    // enough for the static look-up, which finds it after Load.
    EXPECT_EQ(LocalizationManager::Text("continue"), "Localized text not found") << "no module runs";
    EXPECT_EQ(LocalizationManager::Text("online_win_rate", {{"wins", "3"}}), "Localized text not found");
    Load(LocalizationManager::LANGUAGE_ENGLISH);
    EXPECT_EQ(LocalizationManager::Text("online_win_rate", {{"wins", "3"}, {"draws", "0"}, {"loss", "1"}}),
              "Wins: 3 Draws: 0 Defeats: 1 (3)");
    EXPECT_EQ(LocalizationManager::Text("no_such_key"), "Localized text not found");
}

TEST_F(Localization, FileNamesAndSupportedLanguages) {
    EXPECT_EQ(LocalizationManager::GetFileNameByLanguage(15), "localizedText_de.json");
    EXPECT_EQ(LocalizationManager::GetFileNameByLanguage(10), "localizedText_en.json");
    EXPECT_EQ(LocalizationManager::GetFileNameByLanguage(14), "localizedText_en.json");
    EXPECT_EQ(manager->supportedLanguages, (std::vector<int>{10, 15}));
}

}  // namespace
}  // namespace arvolt
