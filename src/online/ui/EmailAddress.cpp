/*
 * Checks the part before the first "@" character by character, then the domain label by label, on
 * views of the text without copying.
 */
#include "online/ui/EmailAddress.h"

namespace arvolt {

namespace {

constexpr size_t MAX_LABEL = 63;
constexpr std::string_view LOCAL_SIGNS = ".!#$%&'*+/=?^_`{|}~-";

// Plain ASCII ranges keep the answer independent of the locale and refuse the bytes of accented
// letters.
bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsLocalCharacter(char c) {
    return IsLetterOrDigit(c) || LOCAL_SIGNS.find(c) != std::string_view::npos;
}

// A label: letters and digits, hyphens only inside, 1 to 63 characters.
bool IsLabel(std::string_view label) {
    if (label.empty() || label.size() > MAX_LABEL) return false;
    if (!IsLetterOrDigit(label.front()) || !IsLetterOrDigit(label.back())) return false;
    for (char c : label) {
        if (!IsLetterOrDigit(c) && c != '-') return false;
    }
    return true;
}

}  // namespace

bool EmailAddress::IsEmail(std::string_view text) {
    // A second "@" ends up in the domain, where IsLabel refuses it.
    const size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    for (char c : text.substr(0, at)) {
        if (!IsLocalCharacter(c)) return false;
    }
    std::string_view domain = text.substr(at + 1);
    if (domain.find('.') == std::string_view::npos) return false;
    while (true) {
        const size_t dot = domain.find('.');
        // Without a further dot, substr takes the whole rest as the last label. "b.com" checks
        // "b", then "com"; "b." fails on the empty label behind its dot.
        if (!IsLabel(domain.substr(0, dot))) return false;
        if (dot == std::string_view::npos) return true;
        domain.remove_prefix(dot + 1);
    }
}

}  // namespace arvolt
