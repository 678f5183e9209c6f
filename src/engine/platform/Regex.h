#pragma once
// Regular expressions with the Perl features that the account dialogs' e-mail check needs (conditional
// groups, lookbehind, lazy quantifiers), over Boost.Regex. A condition written as a bare expression,
// "(?(\")yes|no)", is tested as a lookahead at that position, as the e-mail pattern expects. A bad pattern is
// reported through error() and matches nothing; nothing here throws.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arvolt {

class Regex {
public:
    enum class Option { NONE, IGNORE_CASE };

    struct MatchResult {
        std::size_t position = 0;
        std::string value;                 // the whole match
        std::vector<std::optional<std::string>> groups;  // 1..n; none for a group that took no part
    };

    explicit Regex(std::string_view pattern, Option option = Option::NONE);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool ok() const { return compiled != nullptr; }
    const std::string& error() const { return problem; }

    // Some part of text matches (search semantics; anchor with ^ and $ for a whole-text check).
    bool IsMatch(std::string_view text) const;
    // The first match, if any.
    std::optional<MatchResult> Match(std::string_view text) const;
    // Every occurrence replaced; $1, $2 and $& in the replacement name groups.
    std::string Replace(std::string_view text, std::string_view replacement) const;

    // The pattern as Boost reads it: bare-expression conditions become lookahead conditions.
    static std::string ToBoostSyntax(std::string_view pattern);

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled;
    std::string problem;
};

}  // namespace arvolt
