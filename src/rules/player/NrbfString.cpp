/*
 * Wraps one text in a fixed sequence of binary records and takes it out again. Write appends
 * everything to one buffer; Read takes the same fields in the same order through a Reader that
 * only moves forward. The header fields carry no names, so both sides must change together.
 */
#include "rules/player/NrbfString.h"

#include <cstdint>

namespace arvolt {

namespace {
constexpr uint8_t SERIALIZED_STREAM_HEADER = 0;
constexpr uint8_t BINARY_OBJECT_STRING = 6;
constexpr uint8_t MESSAGE_END = 11;
constexpr int32_t ROOT_ID = 1;

// Low byte first on every platform; the unsigned copy keeps the shifts well defined for negative
// values, so -1 becomes FF FF FF FF.
void AppendInt32(std::string& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>(v >> shift & 0xFF);
    }
}

// Works on a view, so the payload must outlive both the Reader and the views that Bytes returns.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    uint8_t Byte() {
        if (position >= bytes.size()) {
            throw NrbfString::Error("the payload ends early");
        }
        return static_cast<uint8_t>(bytes[position++]);
    }
    int32_t Int32() {
        uint32_t v = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            v |= static_cast<uint32_t>(Byte()) << shift;
        }
        return static_cast<int32_t>(v);
    }
    // The length prefix: 7 bits per byte, low bits first, at most five bytes for a non-negative 32-bit length.
    size_t Length() {
        uint32_t length = 0;
        for (int i = 0; i < 5; ++i) {
            const uint8_t b = Byte();
            // The fifth byte supplies bits 28 to 30 only; a greater value would set the sign bit,
            // overflow or ask for a sixth byte.
            if (i == 4 && b > 0x07) {
                throw NrbfString::Error("the string length prefix is invalid");
            }
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                return length;
            }
        }
        throw NrbfString::Error("the string length prefix is invalid");
    }
    std::string_view Bytes(size_t count) {
        // Compares with what is left, as position + count could overflow; position never passes
        // the size, so the subtraction cannot wrap.
        if (bytes.size() - position < count) {
            throw NrbfString::Error("the payload ends early");
        }
        const auto part = bytes.substr(position, count);
        position += count;
        return part;
    }
    bool AtEnd() const { return position == bytes.size(); }

private:
    std::string_view bytes;
    size_t position = 0;
};
}  // namespace

// Sets 0x80 on each byte that has a successor: 300 gives AC 02, which Length reads back as 0x2C +
// (2 << 7). Zero still takes one byte.
void NrbfString::AppendLengthPrefix(std::string& out, size_t length) {
    auto v = static_cast<uint32_t>(length);
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

std::string NrbfString::Write(std::string_view text) {
    if (text.size() > 0x7FFFFFFF) {
        throw Error("the text is too long for one string record");
    }
    std::string out;
    // Room for the at most 28 bytes around the text: 17 of header, up to 10 before the text and 1
    // at the end.
    out.reserve(text.size() + 32);
    out += static_cast<char>(SERIALIZED_STREAM_HEADER);
    AppendInt32(out, ROOT_ID);
    AppendInt32(out, -1);  // header id
    AppendInt32(out, 1);   // major version
    AppendInt32(out, 0);   // minor version
    out += static_cast<char>(BINARY_OBJECT_STRING);
    // Must equal the root id in the header, since Read finds the root string by it.
    AppendInt32(out, ROOT_ID);
    AppendLengthPrefix(out, text.size());
    out += text;
    out += static_cast<char>(MESSAGE_END);
    return out;
}

std::string NrbfString::Read(std::string_view payload) {
    Reader reader(payload);
    if (reader.Byte() != SERIALIZED_STREAM_HEADER) {
        throw Error("the payload does not start with a serialisation header");
    }
    const int32_t rootId = reader.Int32();
    reader.Int32();  // header id: not used by a single object
    const int32_t major = reader.Int32();
    const int32_t minor = reader.Int32();
    if (major != 1 || minor != 0) {
        throw Error("unsupported serialisation version " + std::to_string(major) + "." + std::to_string(minor));
    }
    // A string root is written as its own record; any other record before the end means another kind of root.
    std::string root;
    bool found = false;
    for (;;) {
        const uint8_t type = reader.Byte();
        if (type == MESSAGE_END) {
            break;
        }
        if (type != BINARY_OBJECT_STRING) {
            throw Error("the root object is not a string");
        }
        const int32_t objectId = reader.Int32();
        const std::string_view text = reader.Bytes(reader.Length());
        // String records with another id are read past; the first one with the root id wins.
        if (objectId == rootId && !found) {
            root.assign(text);
            found = true;
        }
    }
    if (!found) {
        throw Error("the root object is not a string");
    }
    if (!reader.AtEnd()) {
        throw Error("bytes follow the end of the payload");
    }
    return root;
}

}  // namespace arvolt
