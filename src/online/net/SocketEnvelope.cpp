/*
 * Turns the text of a socket message into a kind plus its payload, and payloads into typed
 * records. Decode tries a scanner without a JSON tree on match data first and falls back to a full
 * parse, after which the caller picks the reader that fits the kind. The readers share a few
 * lenient helpers: a missing or mistyped text field reads as "", and a reader refuses a message
 * only when something it cannot do without is absent or broken. JSON is parsed with exceptions
 * turned off, so bad text shows up as a value that is not an object.
 */
#include "online/net/SocketEnvelope.h"

#include <cctype>
#include <charconv>

#include "online/net/Base64.h"

namespace arvolt {

using nlohmann::json;

namespace {

// Numbers are given as their JSON text, so an id or op code reads the same whether it was sent as
// 2 or "2". Null, booleans, arrays and objects count as absent.
std::string Text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return "";
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return found->dump();
    return "";
}

// The values are placed by position, so their order must follow the fields of UserPresence.
UserPresence PresenceFrom(const json& object) {
    if (!object.is_object()) return {};
    return {Text(object, "user_id"), Text(object, "session_id"), Text(object, "username")};
}

// An entry that is not an object still adds an empty presence, so the list is as long as the
// array.
std::vector<UserPresence> Presences(const json& object, const char* key) {
    std::vector<UserPresence> list;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) return list;
    for (const auto& entry : *found) list.push_back(PresenceFrom(entry));
    return list;
}

// The match id inside a matchmaker token's claims ("mid"); "" when the token says none.
std::string MatchIdOfToken(const std::string& token) {
    // The claims are the base64 text between the first two dots: in "a.b.c" the dots lie at 1 and
    // 3, so one character is taken from 2, "b". Fewer than two dots gives "".
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? std::string::npos : token.find('.', first + 1);
    if (second == std::string::npos) return "";
    const auto payload = base64::Decode(std::string_view(token).substr(first + 1, second - first - 1));
    if (!payload) return "";
    const json claims = json::parse(*payload, nullptr, false);
    return claims.is_object() ? Text(claims, "mid") : "";
}

// Reads {"match_data":{...}} without building a tree: the match's hot path. It takes only the plain form the
// server writes (ASCII strings without escapes, a flat presence object); anything else answers none and the
// envelope is read the general way, so this never decides what a malformed envelope means.
class MatchDataScanner {
public:
    // Serves one Read: at only moves forward and is not reset. The scanner keeps a view, so the
    // text must outlive it.
    explicit MatchDataScanner(std::string_view text) : text(text) {}

    // Gives a state only if the entire text fits; a partly filled state is never handed out, so
    // the caller can start over with the general parser.
    std::optional<MatchState> Read() {
        MatchState state;
        std::string_view data;
        if (!Literal('{') || !Key("match_data") || !Literal('{')) return std::nullopt;
        // The callback must consume exactly the value of its key, since Members goes on with the
        // comma or brace behind it.
        if (!Members([&](std::string_view key) -> bool {
                if (key == "match_id") return String(state.matchId);
                if (key == "data") return RawString(data);
                if (key == "op_code") return OpCode(state.opCode);
                if (key == "presence") return Presence(state.presence);
                return Scalar();
            })) {
            return std::nullopt;
        }
        // Members has consumed the inner closing brace; this one closes the envelope. A further
        // member beside match_data, such as a cid, fails here and leaves the envelope to the
        // general way.
        if (!Literal('}')) return std::nullopt;
        Space();
        if (at != text.size()) return std::nullopt;
        // data is still a view into the text and is decoded only once the whole envelope has been
        // accepted. Missing and empty data both leave state.data as it was made.
        if (!data.empty()) {
            auto bytes = base64::Decode(data);
            if (!bytes) return std::nullopt;
            state.data = std::move(*bytes);
        }
        return state;
    }

private:
    void Space() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
    }
    bool Literal(char c) {
        Space();
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    // Gives a view of the characters between the quotes, with nothing copied. That is right only
    // because a backslash ends the attempt: an escaped string would need rewriting, and an escaped
    // quote would be taken for the end.
    bool RawString(std::string_view& out) {
        if (!Literal('"')) return false;
        const size_t start = at;
        while (at < text.size()) {
            const auto c = static_cast<unsigned char>(text[at]);
            if (c == '"') {
                out = text.substr(start, at - start);
                ++at;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
            ++at;
        }
        return false;
    }
    bool String(std::string& out) {
        std::string_view view;
        if (!RawString(view)) return false;
        out.assign(view);
        return true;
    }
    bool Key(std::string_view expected) {
        std::string_view key;
        return RawString(key) && key == expected && Literal(':');
    }
    // Walks the members of an object whose opening brace is already consumed, and consumes the
    // closing one. A comma must be followed by another key, so {"a":1,} is refused.
    template <class Member>
    bool Members(Member member) {
        Space();
        if (at < text.size() && text[at] == '}') {
            ++at;
            return true;
        }
        for (;;) {
            std::string_view key;
            if (!RawString(key) || !Literal(':') || !member(key)) return false;
            Space();
            if (at >= text.size()) return false;
            if (text[at] == '}') {
                ++at;
                return true;
            }
            if (text[at] != ',') return false;
            ++at;
        }
    }
    bool Presence(UserPresence& presence) {
        if (!Literal('{')) return false;
        return Members([&](std::string_view key) -> bool {
            if (key == "user_id") return String(presence.userId);
            if (key == "session_id") return String(presence.sessionId);
            if (key == "username") return String(presence.username);
            return Scalar();
        });
    }
    // Accepts the number bare or in quotes, as the general way does through Text.
    bool OpCode(int64_t& opCode) {
        Space();
        if (at < text.size() && text[at] == '"') {
            std::string_view digits;
            return RawString(digits) && Integer(digits, opCode);
        }
        // Takes digits and minus signs in any order and leaves the judgement to Integer, which
        // refuses "1-2". Of 1.5 only the 1 is taken; Members then meets the point instead of a
        // comma or brace and gives up.
        const size_t start = at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-')) ++at;
        return Integer(text.substr(start, at - start), opCode);
    }
    // Succeeds only when the whole text is one number that fits 64 signed bits;
    // 9223372036854775808 is one too large and fails.
    static bool Integer(std::string_view digits, int64_t& value) {
        const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return !digits.empty() && fault == std::errc() && end == digits.data() + digits.size();
    }
    // A string, true, false, or a plain integer: the other members the server may add.
    bool Scalar() {
        Space();
        if (at < text.size() && text[at] == '"') {
            std::string_view ignored;
            return RawString(ignored);
        }
        // Only the word itself is compared; in "truex" the x is left over and makes Members fail.
        // null is not among the words, so it sends the envelope to the general parser.
        for (std::string_view word : {"true", "false"}) {
            if (text.substr(at, word.size()) == word) {
                at += word.size();
                return true;
            }
        }
        int64_t ignored = 0;
        const size_t start = at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-')) ++at;
        return Integer(text.substr(start, at - start), ignored);
    }

    // at is the index of the next unread character and never passes text.size(), which keeps each
    // substr(at, ...) valid.
    std::string_view text;
    size_t at = 0;
};

}  // namespace

// The checks run in a fixed order: error, then cid, then the pushed names. Until one of them
// matches, kind stays MALFORMED, which is what the early returns rely on.
SocketEnvelope SocketEnvelope::Decode(std::string_view text) {
    SocketEnvelope envelope;
    // The 14 characters are the exact opening {"match_data": without spaces. Match data written
    // differently is still found through PUSHED below, but arrives in message instead of
    // matchState.
    if (text.substr(0, 14) == R"({"match_data":)") {
        if (auto state = MatchDataScanner(text).Read()) {
            envelope.kind = Kind::MATCH_DATA;
            envelope.matchState = std::move(state);
            return envelope;
        }
    }
    json parsed = json::parse(text, nullptr, false);
    if (!parsed.is_object()) return envelope;
    envelope.cid = Text(parsed, "cid");
    // Searched in this order, so an envelope with two of these names is read as the earlier one.
    static constexpr std::pair<const char*, Kind> PUSHED[] = {
        {"match_data", Kind::MATCH_DATA},
        {"matchmaker_matched", Kind::MATCHMAKER_MATCHED},
        {"match_presence_event", Kind::MATCH_PRESENCE},
        {"stream_data", Kind::STREAM_DATA},
    };
    // Comes before the cid test because a failed request's answer may carry both. cid is already
    // stored, so the caller can still tell which request failed.
    if (auto error = parsed.find("error"); error != parsed.end()) {
        envelope.kind = error->is_object() ? Kind::ERROR : Kind::MALFORMED;
        envelope.message = std::move(*error);
        return envelope;
    }
    if (!envelope.cid.empty()) {
        envelope.kind = Kind::REPLY;
        envelope.message = std::move(parsed);
        return envelope;
    }
    for (const auto& [name, kind] : PUSHED) {
        if (auto found = parsed.find(name); found != parsed.end()) {
            // A known name whose value is not an object leaves the kind MALFORMED rather than
            // OTHER.
            if (!found->is_object()) return envelope;
            envelope.kind = kind;
            envelope.message = std::move(*found);
            return envelope;
        }
    }
    envelope.kind = Kind::OTHER;
    return envelope;
}

NetError ErrorFromEnvelope(const json& error) {
    NetError result;
    if (!error.is_object()) {
        result.message = "malformed error from the server";
        return result;
    }
    // On a const json, operator[] needs the key to exist, hence contains first. A code that is not
    // an integer leaves the default in place.
    if (error.contains("code") && error["code"].is_number_integer()) result.code = error["code"].get<int>();
    result.message = Text(error, "message");
    if (result.message.empty()) result.message = "the server reported an error";
    return result;
}

std::optional<MatchmakerMatched> MatchmakerMatchedFrom(const json& message) {
    if (!message.is_object()) return std::nullopt;
    MatchmakerMatched matched;
    matched.ticket = Text(message, "ticket");
    matched.token = Text(message, "token");
    matched.matchId = Text(message, "match_id");
    // A match id sent directly wins; the token's claims are consulted only without one.
    if (matched.matchId.empty() && !matched.token.empty()) matched.matchId = MatchIdOfToken(matched.token);
    // Tested after the token was read: a token that names no match is still a usable result, with
    // an empty matchId.
    if (matched.token.empty() && matched.matchId.empty()) return std::nullopt;
    if (const auto users = message.find("users"); users != message.end() && users->is_array()) {
        for (const auto& user : *users) {
            // A user without a presence is skipped, so this list can be shorter than the array
            // sent.
            if (user.is_object() && user.contains("presence")) matched.users.push_back(PresenceFrom(user["presence"]));
        }
    }
    if (const auto self = message.find("self"); self != message.end() && self->is_object() && self->contains("presence")) {
        matched.self = PresenceFrom((*self)["presence"]);
    }
    return matched;
}

// Missing fields give an empty id or empty lists; only a message that is not an object gives none.
std::optional<MatchPresenceEvent> MatchPresenceFrom(const json& message) {
    if (!message.is_object()) return std::nullopt;
    MatchPresenceEvent event;
    event.matchId = Text(message, "match_id");
    event.joins = Presences(message, "joins");
    event.leaves = Presences(message, "leaves");
    return event;
}

// The counterpart of MatchDataScanner for envelopes in any other form; both must fill a MatchState
// alike, so a change to one belongs in the other too.
std::optional<MatchState> MatchStateFrom(const json& message) {
    if (!message.is_object()) return std::nullopt;
    MatchState state;
    state.matchId = Text(message, "match_id");
    if (const auto presence = message.find("presence"); presence != message.end()) state.presence = PresenceFrom(*presence);
    // op code 0 and empty data are left out of the wire format.
    const std::string opCode = Text(message, "op_code");
    if (!opCode.empty()) {
        const auto [end, fault] = std::from_chars(opCode.data(), opCode.data() + opCode.size(), state.opCode);
        // Text left behind the number refuses the message: 1.5 arrives as "1.5" and the reading
        // stops at the point.
        if (fault != std::errc() || end != opCode.data() + opCode.size()) return std::nullopt;
    }
    if (const auto data = message.find("data"); data != message.end()) {
        // Absent data is accepted, but data of another type or with bad base64 refuses the whole
        // message.
        if (!data->is_string()) return std::nullopt;
        auto bytes = base64::Decode(data->get_ref<const std::string&>());
        if (!bytes) return std::nullopt;
        state.data = std::move(*bytes);
    }
    return state;
}

std::optional<StreamState> StreamStateFrom(const json& message) {
    if (!message.is_object()) return std::nullopt;
    StreamState state;
    if (const auto stream = message.find("stream"); stream != message.end() && stream->is_object()) {
        state.subject = Text(*stream, "subject");
        state.label = Text(*stream, "label");
        if (stream->contains("mode") && (*stream)["mode"].is_number_integer()) state.mode = (*stream)["mode"].get<int>();
    }
    // Stream data is kept as the text it came as; unlike match data it is not base64-decoded here.
    state.data = Text(message, "data");
    return state;
}

std::optional<NakamaMatch> MatchFrom(const json& message) {
    if (!message.is_object()) return std::nullopt;
    NakamaMatch match;
    match.matchId = Text(message, "match_id");
    // match_id is looked up directly in the given object, whereas Decode keeps a REPLY whole, so
    // the caller passes the object that holds the id.
    if (match.matchId.empty()) return std::nullopt;
    if (const auto self = message.find("self"); self != message.end()) match.self = PresenceFrom(*self);
    match.presences = Presences(message, "presences");
    return match;
}

std::optional<json> GameMessageFrom(const MatchState& state) {
    // The op code is tested first, so the bytes of other messages are never parsed as JSON.
    if (state.opCode != 2) return std::nullopt;
    json message = json::parse(state.data, nullptr, false);
    if (!message.is_object()) return std::nullopt;
    return message;
}

}  // namespace arvolt
