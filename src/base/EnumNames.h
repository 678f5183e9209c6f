#pragma once
// Names of stored enumerations: a table lists the enumerators' names in their order, so a record writes the name and
// reads it back to the value; an unknown name is none, never a guess.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace arvolt {

class EnumNames {
public:
    // The enumerator stored as `name`.
    template <class Enum, std::size_t N>
    static std::optional<Enum> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == name) {
                return static_cast<Enum>(i);
            }
        }
        return std::nullopt;
    }
};

}  // namespace arvolt
