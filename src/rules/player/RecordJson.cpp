/*
 * Converts single values for the templates in the header, which walk a record's fields and pick
 * the overload here by field type. Writing appends text directly to one string, while reading
 * checks values in a tree parsed by nlohmann::json. Each ReadValue assigns only after its checks,
 * so a failing member keeps its old value, but members read before it are already changed.
 */
#include "rules/player/RecordJson.h"

#include <charconv>
#include <limits>

namespace arvolt {

nlohmann::json RecordJson::ParseText(std::string_view text) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Turns the library's exceptions into Error, so that callers meet one type for bad syntax
        // and bad members.
        throw Error(std::string("invalid JSON: ") + e.what());
    }
}

void RecordJson::AppendString(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += HEX[(c >> 4) & 0xF];
                    out += HEX[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

namespace {
// to_chars ignores the locale, so a decimal comma can never appear, and gives a float the shortest
// text that reads back the same. It writes no terminator; result.ptr marks the end.
template <typename N>
void AppendNumber(std::string& out, N value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}
}  // namespace

void RecordJson::AppendValue(std::string& out, int value) {
    AppendNumber(out, value);
}
void RecordJson::AppendValue(std::string& out, int64_t value) {
    AppendNumber(out, value);
}
void RecordJson::AppendValue(std::string& out, float value) {
    AppendNumber(out, value);
}

void RecordJson::AppendValue(std::string& out, const std::vector<std::string>& values) {
    out += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendString(out, values[i]);
    }
    out += ']';
}

namespace {
[[noreturn]] void Fail(std::string_view name, std::string_view what) {
    throw RecordJson::Error("member \"" + std::string(name) + "\" " + std::string(what));
}

template <typename N>
N ReadInteger(const nlohmann::json& json, std::string_view name) {
    // Must come first: is_number_integer is also true for unsigned values, and one above the
    // int64_t maximum would wrap in the signed branch. For int, 3000000000 is refused here.
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<N>::max())) {
            Fail(name, "is out of range");
        }
        return static_cast<N>(value);
    }
    // Reached by negative numbers in parsed text. A number with a fraction or exponent, even 1.0,
    // is stored as floating point and falls through to the failure.
    if (json.is_number_integer()) {
        const auto value = json.get<int64_t>();
        if (value < std::numeric_limits<N>::min() || value > std::numeric_limits<N>::max()) {
            Fail(name, "is out of range");
        }
        return static_cast<N>(value);
    }
    Fail(name, "is not an integer");
}
}  // namespace

void RecordJson::ReadValue(const nlohmann::json& json, std::string_view name, int& value) {
    value = ReadInteger<int>(json, name);
}

void RecordJson::ReadValue(const nlohmann::json& json, std::string_view name, int64_t& value) {
    value = ReadInteger<int64_t>(json, name);
}

void RecordJson::ReadValue(const nlohmann::json& json, std::string_view name, float& value) {
    // Accepts integers as well, which is needed because AppendValue writes 1.0f as 1.
    if (!json.is_number()) {
        Fail(name, "is not a number");
    }
    value = json.get<float>();
}

void RecordJson::ReadValue(const nlohmann::json& json, std::string_view name, std::string& value) {
    if (json.is_null()) {
        value.clear();
    } else if (json.is_string()) {
        value = json.get<std::string>();
    } else {
        Fail(name, "is not a text");
    }
}

// Replaces the whole list and keeps order and duplicates; null for the list itself means empty.
void RecordJson::ReadValue(const nlohmann::json& json, std::string_view name, std::vector<std::string>& values) {
    if (json.is_null()) {
        values.clear();
        return;
    }
    if (!json.is_array()) {
        Fail(name, "is not an array");
    }
    // Collected apart, so a wrong entry late in the array leaves values untouched. ["a",null]
    // gives "a" and "".
    std::vector<std::string> read;
    read.reserve(json.size());
    for (const auto& element : json) {
        // An empty deck slot may arrive as null; it is the same as "".
        if (element.is_null()) {
            read.emplace_back();
        } else if (element.is_string()) {
            read.push_back(element.get<std::string>());
        } else {
            Fail(name, "holds an entry that is not a text");
        }
    }
    values = std::move(read);
}

}  // namespace arvolt
