/*
 * Tests how the application opens links and how it finds the system language. A replaceable
 * launcher stands in for the browser and records what it is given, which lets the link cases check
 * both acceptance and the exact text passed on. The language cases first map single locale names,
 * then set the locale variables and check which of them decides.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/platform/TempFolder.h"

namespace arvolt {
namespace {

using Language = Application::SystemLanguage;

TEST(Application, OpenUrlHandsOnlyWebLinksToTheBrowser) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme is matched without regard to case and needs something after the slashes. A
    // leading space or a line break inside refuses the link, even if the rest is a valid address.
    const Case cases[] = {
        {"https://arvolt.example/privacy", true},
        {"http://arvolt.example/terms?lang=de&x=1", true},
        {"HTTPS://ARVOLT.EXAMPLE/", true},
        {"https://arvolt.example/$(reboot);`id`", true},  // handed over as one argument, never to a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://arvolt.example/", false},
        {"https://", false},
        {"--help", false},
        {" https://arvolt.example/", false},
        {"https://arvolt.example/\nsecond line", false},
        {"", false},
    };
    std::vector<std::string> launched;
    // Captures the local list by reference, which is why the launcher is reset before the test
    // returns.
    Application::SetUrlLauncher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.opened);
        // An accepted link arrives unchanged, capitals and special characters included; a refused
        // one does not reach the launcher at all.
        EXPECT_EQ(launched, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        // A refusal is logged exactly once, and an accepted link leaves no such entry.
        EXPECT_EQ(log.Count("OpenURL refused a link that is not http or https"), c.opened ? 0 : 1);
    }
    Application::SetUrlLauncher({});
}

TEST(Application, LauncherFailureIsReported) {
    Application::SetUrlLauncher([](const std::string&) { return false; });
    LogCapture log;
    // The link itself is fine, so the false result comes from the launcher, and the message
    // differs from that of a refusal.
    EXPECT_FALSE(Application::OpenURL("https://arvolt.example/"));
    EXPECT_TRUE(log.Contains("OpenURL could not start the browser"));
    Application::SetUrlLauncher({});
}

TEST(Application, LocaleNamesMapToTheirLanguage) {
    struct Case {
        const char* locale;
        Language language;
    };
    // Encoding and modifier after "." or "@" do not matter, and "-" separates as well as "_". The
    // region decides only where it matters, as for Chinese: TW gives the traditional and CN the
    // simplified script.
    const Case cases[] = {
        {"de_DE.UTF-8", Language::GERMAN},   {"de_AT", Language::GERMAN},
        {"de", Language::GERMAN},            {"de_CH.utf8@euro", Language::GERMAN},
        {"en_US.UTF-8", Language::ENGLISH},  {"en_GB", Language::ENGLISH},
        {"fr_FR", Language::FRENCH},         {"pt_BR.UTF-8", Language::PORTUGUESE},
        {"nb_NO", Language::NORWEGIAN},      {"zh_TW.UTF-8", Language::CHINESE_TRADITIONAL},
        {"zh_CN", Language::CHINESE_SIMPLIFIED}, {"es-ES", Language::SPANISH},
        {"C", Language::UNKNOWN},            {"C.UTF-8", Language::UNKNOWN},
        {"POSIX", Language::UNKNOWN},        {"", Language::UNKNOWN},
        {"xx_YY", Language::UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Application::LanguageOfLocale(c.locale), c.language);
    }
    // Stored language codes depend on these two numbers.
    EXPECT_EQ(static_cast<int>(Language::ENGLISH), 10);
    EXPECT_EQ(static_cast<int>(Language::GERMAN), 15);
}

TEST(Application, SystemLanguageFollowsTheLocaleVariablesInGettextOrder) {
    struct Case {
        const char* name;
        // An empty optional stands for a variable that is not set, which differs from one set to
        // an empty text.
        std::optional<std::string> language, all, messages, lang;
        Language expected;
    };
    // With "xx:de:en" the unknown first entry is skipped and German wins over the English LANG. A
    // LANG of "C" turns the LANGUAGE list off altogether.
    const Case cases[] = {
        {"LANG alone", std::nullopt, std::nullopt, std::nullopt, "de_DE.UTF-8", Language::GERMAN},
        {"LC_MESSAGES over LANG", std::nullopt, std::nullopt, "fr_FR", "de_DE", Language::FRENCH},
        {"LC_ALL over both", std::nullopt, "it_IT", "fr_FR", "de_DE", Language::ITALIAN},
        {"LANGUAGE list first known", "xx:de:en", std::nullopt, std::nullopt, "en_US", Language::GERMAN},
        {"LANGUAGE ignored in the C locale", "de", std::nullopt, std::nullopt, "C", Language::UNKNOWN},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, std::nullopt, Language::UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four variables are controlled in each case, so the settings of the machine running
        // the test cannot decide the result.
        test::ScopedEnv language("LANGUAGE", c.language);
        test::ScopedEnv all("LC_ALL", c.all);
        test::ScopedEnv messages("LC_MESSAGES", c.messages);
        test::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.expected);
    }
}

}  // namespace
}  // namespace arvolt
