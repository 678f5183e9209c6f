#pragma once
// The binary serialisation (MS-NRBF) of a single string object: the header record, one BinaryObjectString record
// with a 7-bit length-prefixed UTF-8 text, and the MessageEnd record. This is the payload of the profile file.
#include <stdexcept>
#include <string>
#include <string_view>

namespace arvolt {

class NrbfString {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static std::string Write(std::string_view text);
    // The root string of a payload. Throws Error for a payload that is cut short, malformed, or whose root object
    // is anything but a string.
    static std::string Read(std::string_view payload);

    static void AppendLengthPrefix(std::string& out, size_t length);
};

}  // namespace arvolt
