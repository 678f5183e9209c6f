#pragma once
// Field readers shared by the content records: typed fields of a JSON entry with the error texts the content
// files report, and the enumeration names stored in them. Free of the engine, so the rules core reads with it too.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace arvolt {

class ContentJson {
public:
    // The text field into `into`. False with "field: missing" when it is required and absent, or with
    // "field: must be a string"; an absent optional field leaves `into` as it is.
    static bool ReadText(const nlohmann::json& entry, const char* field, std::string& into, bool required,
                         std::string& error);
    // An optional whole number; false with "field: must be an integer".
    static bool ReadInt(const nlohmann::json& entry, const char* field, int& into, std::string& error);
    // An optional flag; false with "field: must be true or false".
    static bool ReadFlag(const nlohmann::json& entry, const char* field, bool& into, std::string& error);

    // The enumerator stored as `name`, where `names` lists the enumerators' names in their order.
    template <class Enum, size_t N>
    static std::optional<Enum> ParseName(const std::array<std::string_view, N>& names, std::string_view name) {
        for (size_t i = 0; i < N; ++i) {
            if (names[i] == name) {
                return static_cast<Enum>(i);
            }
        }
        return std::nullopt;
    }
};

}  // namespace arvolt
