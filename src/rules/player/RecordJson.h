#pragma once
// Compact JSON for the profile and its server records, members in declaration order (each record lists its fields
// once, in Fields); reading ignores unknown members, keeps missing ones and names a member of wrong type or range.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace arvolt {

class RecordJson {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Writes the members that R::Fields lists, taking their values from any object with fields of those names
    // (the record itself or the whole profile).
    template <typename R, typename S>
    static std::string Write(const S& source) {
        std::string out;
        out.reserve(256);
        out += '{';
        bool first = true;
        R::Fields(source, [&](std::string_view name, const auto& value) {
            if (!first) {
                out += ',';
            }
            first = false;
            AppendString(out, name);
            out += ':';
            AppendValue(out, value);
        });
        out += '}';
        return out;
    }

    // Reads the members that R::Fields lists from a parsed object into target. Throws Error.
    template <typename R, typename S>
    static void ReadInto(const nlohmann::json& object, S& target) {
        if (!object.is_object()) {
            throw Error("the JSON text is not an object");
        }
        R::Fields(target, [&](std::string_view name, auto& value) {
            const auto member = object.find(name);
            if (member != object.end()) {
                ReadValue(*member, name, value);
            }
        });
    }

    // Parses a record's JSON text into a fresh record of type R (missing members keep R's defaults). Throws Error.
    template <typename R>
    static R Parse(std::string_view text) {
        R record;
        ReadInto<R>(ParseText(text), record);
        return record;
    }

    // Copies every field that R lists from one object to another with fields of the same names and types.
    template <typename R, typename From, typename To>
    static void Copy(const From& from, To& to) {
        std::vector<const void*> values;
        R::Fields(from, [&](std::string_view, const auto& value) { values.push_back(&value); });
        size_t index = 0;
        R::Fields(to, [&](std::string_view, auto& value) {
            value = *static_cast<const std::remove_reference_t<decltype(value)>*>(values[index++]);
        });
    }

    static nlohmann::json ParseText(std::string_view text);
    static void AppendString(std::string& out, std::string_view text);
    static void AppendValue(std::string& out, int value);
    static void AppendValue(std::string& out, int64_t value);
    static void AppendValue(std::string& out, float value);
    static void AppendValue(std::string& out, const std::string& value) { AppendString(out, value); }
    static void AppendValue(std::string& out, const std::vector<std::string>& values);

    static void ReadValue(const nlohmann::json& json, std::string_view name, int& value);
    static void ReadValue(const nlohmann::json& json, std::string_view name, int64_t& value);
    static void ReadValue(const nlohmann::json& json, std::string_view name, float& value);
    static void ReadValue(const nlohmann::json& json, std::string_view name, std::string& value);
    static void ReadValue(const nlohmann::json& json, std::string_view name, std::vector<std::string>& values);
};

}  // namespace arvolt
