#include "online/net/SocketEnvelope.h"

#include <charconv>

#include "online/net/Base64.h"

namespace arvolt {

using nlohmann::json;

namespace {

std::string Text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return "";
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return found->dump();
    return "";
}

UserPresence PresenceFrom(const json& object) {
    if (!object.is_object()) return {};
    return {Text(object, "user_id"), Text(object, "session_id"), Text(object, "username")};
}

std::vector<UserPresence> Presences(const json& object, const char* key) {
    std::vector<UserPresence> list;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) return list;
    for (const auto& entry : *found) list.push_back(PresenceFrom(entry));
    return list;
}

// The match id inside a matchmaker token's claims ("mid"); "" when the token says none.
std::string MatchIdOfToken(const std::string& token) {
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? std::string::npos : token.find('.', first + 1);
    if (second == std::string::npos) return "";
    const auto payload = base64::Decode(std::string_view(token).substr(first + 1, second - first - 1));
    if (!payload) return "";
    const json claims = json::parse(*payload, nullptr, false);
    return claims.is_object() ? Text(claims, "mid") : "";
}

}  // namespace

SocketEnvelope SocketEnvelope::Decode(std::string_view text) {
    SocketEnvelope envelope;
    json parsed = json::parse(text, nullptr, false);
    if (!parsed.is_object()) return envelope;
    envelope.cid = Text(parsed, "cid");
    static constexpr std::pair<const char*, Kind> PUSHED[] = {
        {"match_data", Kind::MATCH_DATA},
        {"matchmaker_matched", Kind::MATCHMAKER_MATCHED},
        {"match_presence_event", Kind::MATCH_PRESENCE},
        {"stream_data", Kind::STREAM_DATA},
    };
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
    if (matched.matchId.empty() && !matched.token.empty()) matched.matchId = MatchIdOfToken(matched.token);
    if (matched.token.empty() && matched.matchId.empty()) return std::nullopt;
    if (const auto users = message.find("users"); users != message.end() && users->is_array()) {
        for (const auto& user : *users) {
            if (user.is_object() && user.contains("presence")) matched.users.push_back(PresenceFrom(user["presence"]));
        }
    }
    if (const auto self = message.find("self"); self != message.end() && self->is_object() && self->contains("presence")) {
        matched.self = PresenceFrom((*self)["presence"]);
    }
    return matched;
}

std::optional<MatchPresenceEvent> MatchPresenceFrom(const json& message) {
    if (!message.is_object()) return std::nullopt;
    MatchPresenceEvent event;
    event.matchId = Text(message, "match_id");
    event.joins = Presences(message, "joins");
    event.leaves = Presences(message, "leaves");
    return event;
}

std::optional<MatchState> MatchStateFrom(const json& message) {
    if (!message.is_object()) return std::nullopt;
    MatchState state;
    state.matchId = Text(message, "match_id");
    if (const auto presence = message.find("presence"); presence != message.end()) state.presence = PresenceFrom(*presence);
    // op code 0 and empty data are left out of the wire format.
    const std::string opCode = Text(message, "op_code");
    if (!opCode.empty()) {
        const auto [end, fault] = std::from_chars(opCode.data(), opCode.data() + opCode.size(), state.opCode);
        if (fault != std::errc() || end != opCode.data() + opCode.size()) return std::nullopt;
    }
    if (const auto data = message.find("data"); data != message.end()) {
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
    state.data = Text(message, "data");
    return state;
}

std::optional<NakamaMatch> MatchFrom(const json& message) {
    if (!message.is_object()) return std::nullopt;
    NakamaMatch match;
    match.matchId = Text(message, "match_id");
    if (match.matchId.empty()) return std::nullopt;
    if (const auto self = message.find("self"); self != message.end()) match.self = PresenceFrom(*self);
    match.presences = Presences(message, "presences");
    return match;
}

std::optional<json> GameMessageFrom(const MatchState& state) {
    if (state.opCode != 2) return std::nullopt;
    json message = json::parse(state.data, nullptr, false);
    if (!message.is_object()) return std::nullopt;
    return message;
}

}  // namespace arvolt
