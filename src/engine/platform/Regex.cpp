#include "engine/platform/Regex.h"

#include <boost/regex.hpp>

#include "engine/platform/Log.h"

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

Regex::Regex(std::string_view pattern, Option option) {
    boost::regex::flag_type flags = boost::regex::perl;
    if (option == Option::IGNORE_CASE) flags |= boost::regex::icase;
    try {
        compiled = std::make_unique<Compiled>(Compiled{boost::regex(pattern.begin(), pattern.end(), flags)});
    } catch (const boost::regex_error& e) {
        problem = "invalid regular expression \"" + std::string(pattern) + "\": " + e.what();
        Debug::LogError(problem);
    }
}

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
            match.position = static_cast<std::size_t>(found.position(std::size_t{0}));
            match.value = found.str(0);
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
            std::string result;
            boost::regex_replace(std::back_inserter(result), text.begin(), text.end(), compiled->expression,
                                 std::string(replacement), boost::format_perl);
            return result;
        },
        std::string(text));
}

}  // namespace arvolt
