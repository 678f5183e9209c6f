/*
 * Runs Perl-style searches and replacements through Boost.Regex. The constructor rewrites the
 * pattern with ToBoostSyntax and compiles it; an invalid pattern is logged and leaves compiled
 * null, and the queries then answer as if nothing matched. The queries run inside Guarded, so a
 * search that Boost abandons ends in a fallback value and not in an exception.
 */
#include "engine/platform/Regex.h"

#include <boost/regex.hpp>
#include <cctype>

#include "base/Log.h"

namespace arvolt {

struct Regex::Compiled {
    boost::regex expression;
};

namespace {

// Pathological patterns make Boost give up with an exception instead of running forever; treat that as no match.
template <typename F>
auto Guarded(F&& f, decltype(f()) fallback) {
    try {
        return f();
    } catch (const std::runtime_error& e) {
        Debug::LogError(std::string("Regex gave up on a text: ") + e.what());
        return fallback;
    }
}

}  // namespace

std::string Regex::ToBoostSyntax(std::string_view pattern) {
    std::string result;
    result.reserve(pattern.size() + 8);
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        result += c;
        // An escaped character is copied together with its backslash before the other tests run,
        // so "\[" opens no class and "\]" closes none.
        if (c == '\\' && i + 1 < pattern.size()) {
            result += pattern[++i];
            continue;
        }
        if (inClass) {
            if (c == ']') inClass = false;
            continue;
        }
        if (c == '[') {
            inClass = true;
            // A ']' right after '[' or '[^' is a member, not the end.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^') result += pattern[++i];
            if (i + 1 < pattern.size() && pattern[i + 1] == ']') result += pattern[++i];
            continue;
        }
        if (c == '(' && pattern.substr(i, 3) == "(?(" && i + 3 < pattern.size()) {
            result += "?(";
            i += 2;
            char next = pattern[i + 1];
            // Group numbers, group names, recursion and explicit assertions are conditions Boost knows.
            bool known = std::isdigit(static_cast<unsigned char>(next)) || next == '<' || next == '\'' ||
                         next == 'R' || next == '?' || pattern.substr(i + 1, 6) == "DEFINE";
            // A bare condition is turned into a lookahead: "(?(ab)c|d)" becomes "(?(?=ab)c|d)",
            // while "(?(1)c|d)" keeps its group number as it is.
            if (!known) result += "?=";
        }
    }
    return result;
}

Regex::Regex(std::string_view pattern, Option option) {
    boost::regex::flag_type flags = boost::regex::perl;
    if (option == Option::IGNORE_CASE) flags |= boost::regex::icase;
    try {
        std::string translated = ToBoostSyntax(pattern);
        compiled = std::make_unique<Compiled>(Compiled{boost::regex(translated, flags)});
    } catch (const boost::regex_error& e) {
        problem = "invalid regular expression \"" + std::string(pattern) + "\": " + e.what();
        Debug::LogError(problem);
    }
}

// Defaulted here, after Compiled is defined, because destroying or replacing an owned Compiled
// needs the complete type.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::IsMatch(std::string_view text) const {
    if (!compiled) return false;
    return Guarded([&] { return boost::regex_search(text.begin(), text.end(), compiled->expression); }, false);
}

std::optional<Regex::MatchResult> Regex::Match(std::string_view text) const {
    if (!compiled) return {};
    return Guarded(
        [&]() -> std::optional<MatchResult> {
            boost::match_results<std::string_view::const_iterator> found;
            if (!boost::regex_search(text.begin(), text.end(), found, compiled->expression)) return {};
            MatchResult match;
            // The index is typed because a plain 0 also converts to a pointer, which the overload
            // taking a group name would accept.
            match.position = static_cast<std::size_t>(found.position(std::size_t{0}));
            match.value = found.str(0);
            // Group 1 lands at index 0. Matching "(a)|(b)" against "xb" gives position 1, value
            // "b" and the groups none and "b", so a group that took no part stays distinct from
            // one that matched an empty text.
            for (std::size_t i = 1; i < found.size(); ++i) {
                if (found[i].matched) {
                    match.groups.emplace_back(found.str(i));
                } else {
                    match.groups.emplace_back(std::nullopt);
                }
            }
            return match;
        },
        std::optional<MatchResult>{});
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    if (!compiled) return std::string(text);
    return Guarded(
        [&] {
            // Collected inside the guarded call, so a half-built result is dropped when Boost
            // gives up and the caller gets the whole text back. format_perl makes $1 or $& in the
            // replacement stand for matched text.
            std::string result;
            boost::regex_replace(std::back_inserter(result), text.begin(), text.end(), compiled->expression,
                                 std::string(replacement), boost::format_perl);
            return result;
        },
        std::string(text));
}

}  // namespace arvolt
