#pragma once
// Reading the realtime socket's envelopes: which message an envelope carries, its request id, and the records of
// the pushed messages the game uses. Anything malformed reads as MALFORMED or gives none, never an exception.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "online/net/NakamaTypes.h"

namespace arvolt {

struct SocketEnvelope {
    enum class Kind {
        MALFORMED,  // not a JSON object
        REPLY,      // an answer to one of our requests (it has a cid and no error)
        ERROR,
        MATCHMAKER_MATCHED,
        MATCH_PRESENCE,
        MATCH_DATA,
        STREAM_DATA,
        OTHER,  // a message the game does not use (presence of friends, notifications, pong, ...)
    };

    Kind kind = Kind::MALFORMED;
    std::string cid;
    nlohmann::json message;  // the envelope's one message object (for REPLY: the whole envelope)
    // A match-data envelope, read straight into its record (the match's hot path, so no JSON tree is built);
    // then message stays empty.
    std::optional<MatchState> matchState;

    static SocketEnvelope Decode(std::string_view text);
};

NetError ErrorFromEnvelope(const nlohmann::json& error);
std::optional<MatchmakerMatched> MatchmakerMatchedFrom(const nlohmann::json& message);
std::optional<MatchPresenceEvent> MatchPresenceFrom(const nlohmann::json& message);
std::optional<MatchState> MatchStateFrom(const nlohmann::json& message);
std::optional<StreamState> StreamStateFrom(const nlohmann::json& message);
std::optional<NakamaMatch> MatchFrom(const nlohmann::json& message);
// A match message of the game: op code 2 and data that is the text of one JSON object; none for anything else.
std::optional<nlohmann::json> GameMessageFrom(const MatchState& state);

}  // namespace arvolt
