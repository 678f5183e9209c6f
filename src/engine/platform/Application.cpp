/*
 * Connects the game to the Linux desktop it runs on: quit requests go to the current engine, links
 * to a launcher, and locale variables become a language number. OpenURL checks a link before
 * handing it on, either to the launcher set through SetUrlLauncher or to the built-in start of
 * xdg-open. That launcher is the only state kept here. systemLanguage picks the variables and
 * leaves the decoding of each text to LanguageOfLocale.
 */
#include "engine/platform/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/core/EngineContext.h"
#include "base/Log.h"


namespace arvolt {
namespace {

// Starts xdg-open with the URL as its one argument (never through a shell, so nothing in the URL is
// interpreted) and reaps it from a detached grandchild, so no zombie stays behind.
bool LaunchWithXdgOpen(const std::string& url) {
    // Two forks split the work: the middle process exits at once, so the wait below is short, and
    // the orphaned grandchild is reaped by the system when it ends.
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        if (::fork() == 0) {
            // execvp takes non-const pointers but leaves the strings unchanged, hence the casts;
            // the null entry ends the list. It returns only on failure, and _exit then ends the
            // copied process without running the game's exit handlers.
            std::array<char*, 3> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Application::UrlLauncher& Launcher() {
    static Application::UrlLauncher launcher;
    return launcher;
}

std::string Lower(std::string_view text) {
    std::string result(text);
    // tolower is defined only for unsigned char values and EOF, and a plain char can be negative
    // for UTF-8 bytes.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

void Application::Quit() {
    if (EngineContext* engine = EngineContext::Current(); engine && engine->requestQuit) engine->requestQuit();
}

bool Application::OpenURL(const std::string& url) {
    std::string lower = Lower(url);
    bool web = (lower.starts_with("http://") && lower.size() > 7) || (lower.starts_with("https://") && lower.size() > 8);
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    if (!web || !clean) {
        Debug::LogError("OpenURL refused a link that is not http or https");
        return false;
    }
    bool started = Launcher() ? Launcher()(url) : LaunchWithXdgOpen(url);
    if (!started) Debug::LogError("OpenURL could not start the browser");
    return started;
}

void Application::SetUrlLauncher(UrlLauncher launcher) { Launcher() = std::move(launcher); }

bool Application::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

Application::SystemLanguage Application::LanguageOfLocale(std::string_view locale) {
    // "de_DE.UTF-8@euro" -> "de_de"
    std::string code = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::replace(code.begin(), code.end(), '-', '_');
    std::string language = code.substr(0, code.find('_'));
    // Chinese is decided before the table because its script depends on the rest of the code:
    // "zh_TW" arrives as "zh_tw" and gives traditional, "zh" or "zh_CN" gives simplified.
    if (language == "zh") {
        bool traditional = code.find("_tw") != std::string::npos || code.find("_hk") != std::string::npos ||
                           code.find("_mo") != std::string::npos || code.find("hant") != std::string::npos;
        return traditional ? SystemLanguage::CHINESE_TRADITIONAL : SystemLanguage::CHINESE_SIMPLIFIED;
    }
    // Codes listed here must be lower case, since the text they are compared with has been
    // lowered.
    static const std::pair<const char*, SystemLanguage> TABLE[] = {
        {"af", SystemLanguage::AFRIKAANS}, {"ar", SystemLanguage::ARABIC}, {"eu", SystemLanguage::BASQUE},
        {"be", SystemLanguage::BELARUSIAN}, {"bg", SystemLanguage::BULGARIAN}, {"ca", SystemLanguage::CATALAN},
        {"cs", SystemLanguage::CZECH}, {"da", SystemLanguage::DANISH}, {"nl", SystemLanguage::DUTCH},
        {"en", SystemLanguage::ENGLISH}, {"et", SystemLanguage::ESTONIAN}, {"fo", SystemLanguage::FAROESE},
        {"fi", SystemLanguage::FINNISH}, {"fr", SystemLanguage::FRENCH}, {"de", SystemLanguage::GERMAN},
        {"el", SystemLanguage::GREEK}, {"he", SystemLanguage::HEBREW}, {"hu", SystemLanguage::HUNGARIAN},
        {"is", SystemLanguage::ICELANDIC}, {"id", SystemLanguage::INDONESIAN}, {"it", SystemLanguage::ITALIAN},
        {"ja", SystemLanguage::JAPANESE}, {"ko", SystemLanguage::KOREAN}, {"lv", SystemLanguage::LATVIAN},
        {"lt", SystemLanguage::LITHUANIAN}, {"nb", SystemLanguage::NORWEGIAN}, {"nn", SystemLanguage::NORWEGIAN},
        {"no", SystemLanguage::NORWEGIAN}, {"pl", SystemLanguage::POLISH}, {"pt", SystemLanguage::PORTUGUESE},
        {"ro", SystemLanguage::ROMANIAN}, {"ru", SystemLanguage::RUSSIAN}, {"sh", SystemLanguage::SERBO_CROATIAN},
        {"sr", SystemLanguage::SERBO_CROATIAN}, {"hr", SystemLanguage::SERBO_CROATIAN},
        {"bs", SystemLanguage::SERBO_CROATIAN}, {"sk", SystemLanguage::SLOVAK}, {"sl", SystemLanguage::SLOVENIAN},
        {"es", SystemLanguage::SPANISH}, {"sv", SystemLanguage::SWEDISH}, {"th", SystemLanguage::THAI},
        {"tr", SystemLanguage::TURKISH}, {"uk", SystemLanguage::UKRAINIAN}, {"vi", SystemLanguage::VIETNAMESE},
    };
    for (const auto& [iso, value] : TABLE) {
        if (language == iso) return value;
    }
    return SystemLanguage::UNKNOWN;
}

Application::SystemLanguage Application::systemLanguage() {
    // The precedence of gettext: LANGUAGE (a colon list, first known entry wins) unless the locale is C, then
    // LC_ALL, LC_MESSAGES, LANG.
    auto env = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    std::string_view messages = env("LC_ALL");
    if (messages.empty()) messages = env("LC_MESSAGES");
    if (messages.empty()) messages = env("LANG");
    bool cLocale = messages.empty() || messages == "C" || messages.starts_with("C.") || messages == "POSIX";
    if (!cLocale) {
        std::string_view list = env("LANGUAGE");
        while (!list.empty()) {
            std::size_t colon = list.find(':');
            // With LANGUAGE="xx:sv:de" the first pass gives UNKNOWN, the list shrinks to "sv:de"
            // and the second pass returns SWEDISH. At the last entry colon is npos, so substr
            // takes the rest and the emptied list ends the loop.
            SystemLanguage language = LanguageOfLocale(list.substr(0, colon));
            if (language != SystemLanguage::UNKNOWN) return language;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    // Reached for the C locale, and also when LANGUAGE is empty or holds no known entry.
    return LanguageOfLocale(messages);
}

}  // namespace arvolt
