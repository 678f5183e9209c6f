#pragma once
// The running application as the game sees it: quitting, opening a web page in the browser, the debug-build
// flag, the system language, and the pause and focus announcements of the window.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/CallbackList.h"

namespace arvolt {

class Application {
public:
    // The engine's system-language numbers (English = 10, German = 15), so stored language codes stay valid.
    enum class SystemLanguage {
        AFRIKAANS = 0, ARABIC = 1, BASQUE = 2, BELARUSIAN = 3, BULGARIAN = 4, CATALAN = 5, CHINESE = 6,
        CZECH = 7, DANISH = 8, DUTCH = 9, ENGLISH = 10, ESTONIAN = 11, FAROESE = 12, FINNISH = 13, FRENCH = 14,
        GERMAN = 15, GREEK = 16, HEBREW = 17, HUNGARIAN = 18, ICELANDIC = 19, INDONESIAN = 20, ITALIAN = 21,
        JAPANESE = 22, KOREAN = 23, LATVIAN = 24, LITHUANIAN = 25, NORWEGIAN = 26, POLISH = 27, PORTUGUESE = 28,
        ROMANIAN = 29, RUSSIAN = 30, SERBO_CROATIAN = 31, SLOVAK = 32, SLOVENIAN = 33, SPANISH = 34,
        SWEDISH = 35, THAI = 36, TURKISH = 37, UKRAINIAN = 38, VIETNAMESE = 39, CHINESE_SIMPLIFIED = 40,
        CHINESE_TRADITIONAL = 41, UNKNOWN = 42,
    };
    // Starts the program that shows the URL; true when it could be started.
    using UrlLauncher = std::function<bool(const std::string& url)>;

    // Ends the game after the current frame (through the running engine).
    static void Quit();
    // Opens http and https URLs only; anything else is refused with a logged error, so content or a server
    // cannot make the game start other programs.
    static bool OpenURL(const std::string& url);
    // Replaces the launcher (xdg-open by default); an empty one restores the default. Tests install a recorder.
    static void SetUrlLauncher(UrlLauncher launcher);
    static bool isDebugBuild();

    static SystemLanguage systemLanguage();
    // The language of a locale text such as "de_DE.UTF-8", "pt_BR" or "zh_TW"; "C", "POSIX" and unknown
    // codes give UNKNOWN.
    static SystemLanguage LanguageOfLocale(std::string_view locale);

    // The window was hidden or minimised (true) or came back (false); it gained (true) or lost input focus.
    static inline CallbackList<bool> onPause;
    static inline CallbackList<bool> onFocus;
    static inline bool isFocused = true;
};

}  // namespace arvolt
