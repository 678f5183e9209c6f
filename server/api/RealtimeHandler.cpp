/*
 * Handles the realtime socket's traffic: it registers and unregisters connections, checks each
 * JSON envelope against a fixed schema and routes it to the matchmakers, the matches or the status
 * code. Received parses and validates, then hands a cleaned message to Dispatch, which relies on
 * those checks and does not repeat them all. A false result means a malformed envelope, while a
 * request that was understood but refused gets an error reply and still yields true. CallRpc
 * throws its refusals, and Dispatch turns them into error replies carrying the request's cid.
 */
#include "server/api/RealtimeHandler.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "server/auth/TokenManager.h"
#include "server/core/ApiError.h"
#include "server/core/Encoding.h"
#include "server/core/ServerLog.h"
#include "server/match/MatchManager.h"
#include "server/matchmaking/MatchmakerQueue.h"
#include "server/matchmaking/MatchmakingManager.h"
#include "server/realtime/Envelope.h"
#include "server/realtime/RealtimeConnection.h"
#include "server/realtime/SessionRegistry.h"

namespace arvolt {
namespace {

// The JSON shapes a field may have, as tested by Fits. INT64 is the one kind that accepts two
// shapes, a number or a decimal string.
enum class Kind { STRING, INT32, INT64, BOOL, OBJECT, ARRAY };

// The messages a client may send and the fields each may hold.
const std::map<std::string, std::map<std::string, Kind>, std::less<>>& Schema() {
    // Built once on first use and constant afterwards, so references into it stay valid. A new
    // message needs an entry here as well as a branch in Dispatch, since Received refuses any name
    // or field that is not listed.
    static const std::map<std::string, std::map<std::string, Kind>, std::less<>> schema = {
        {"ping", {}},
        {"pong", {}},
        {"rpc", {{"id", Kind::STRING}, {"payload", Kind::STRING}, {"http_key", Kind::STRING}}},
        {"matchmaker_add",
         {{"min_count", Kind::INT32},
          {"max_count", Kind::INT32},
          {"query", Kind::STRING},
          {"string_properties", Kind::OBJECT},
          {"numeric_properties", Kind::OBJECT},
          {"count_multiple", Kind::INT32}}},
        {"matchmaker_remove", {{"ticket", Kind::STRING}}},
        {"match_create", {{"name", Kind::STRING}}},
        {"match_join", {{"match_id", Kind::STRING}, {"token", Kind::STRING}, {"metadata", Kind::OBJECT}}},
        {"match_leave", {{"match_id", Kind::STRING}}},
        {"match_data_send",
         {{"match_id", Kind::STRING},
          {"op_code", Kind::INT64},
          {"data", Kind::STRING},
          {"presences", Kind::ARRAY},
          {"reliable", Kind::BOOL}}},
        {"status_update", {{"status", Kind::STRING}}},
        {"status_follow", {{"user_ids", Kind::ARRAY}, {"usernames", Kind::ARRAY}}},
        {"status_unfollow", {{"user_ids", Kind::ARRAY}}},
    };
    return schema;
}

bool Fits(const nlohmann::json& value, Kind kind) {
    // Null fits every kind because Received drops null fields after this check.
    if (value.is_null()) return true;
    switch (kind) {
        case Kind::STRING:
            return value.is_string();
        case Kind::INT32:
            // A number written with a fraction is refused, even 2.0, because the parser stores it
            // as floating point.
            return value.is_number_integer();
        case Kind::INT64:
            // A 64-bit value may come as a string, since JavaScript numbers lose precision above
            // 2^53.
            if (value.is_number_integer()) return true;
            if (!value.is_string()) return false;
            try {
                size_t used = 0;
                std::stoll(value.get<std::string>(), &used);
                // The whole string must be consumed: for "12abc" stoll stops after 2 of 5
                // characters, so the value is refused. Text with no digits or out of range throws
                // and is refused below.
                return used == value.get<std::string>().size();
            } catch (const std::exception&) {
                return false;
            }
        case Kind::BOOL:
            return value.is_boolean();
        case Kind::OBJECT:
            return value.is_object();
        case Kind::ARRAY:
            return value.is_array();
    }
    return false;
}

// A missing field and a non-string field both read as empty. The contains test must come first,
// because operator[] on a const JSON object requires the key to exist.
std::string Str(const nlohmann::json& message, const char* name) {
    return message.contains(name) && message[name].is_string() ? message[name].get<std::string>() : "";
}

// Expects a field that passed Fits as INT64, so a string here is known to convert and stoll does
// not throw. A missing field reads as 0.
int64_t Int64(const nlohmann::json& message, const char* name) {
    if (!message.contains(name) || message[name].is_null()) return 0;
    if (message[name].is_number_integer()) return message[name].get<int64_t>();
    return std::stoll(message[name].get<std::string>());
}

}  // namespace

void RealtimeHandler::Opened(const std::shared_ptr<RealtimeConnection>& connection, bool appearOnline) {
    sessions.Add(connection);
    if (!appearOnline) return;
    // An empty status still counts as having one, unlike nullopt, which means appearing offline. A
    // later status_update therefore reports a leave with "" first.
    connection->status = "";
    auto presence = SessionRegistry::Presence(*connection);
    presence["status"] = "";
    nlohmann::ordered_json event;
    event["joins"].push_back(presence);
    connection->Send(Envelope::Push("status_presence_event", event));
}

// Everything held for the socket is released by session id, so other sessions of the same user are
// not named here.
void RealtimeHandler::Closed(const std::shared_ptr<RealtimeConnection>& connection) {
    sessions.Remove(connection->sessionId);
    pairing.SessionClosed(connection->sessionId);
    matchmaker.SessionClosed(connection->sessionId);
    matches.Disconnected(connection->sessionId);
    ServerLog::Debug("Realtime socket " + connection->sessionId + " of " + connection->userId + " closed");
}

// A refusal leaves as an ApiError rather than a return value. An empty session id stands for a
// call made without a socket, which can remove an entry but not add one.
std::string RealtimeHandler::CallRpc(const std::string& id, const std::string& payload, const std::string& userId,
                                     const std::string& sessionId) {
    if (id == RPC_MATCHMAKER_ADD) {
        if (sessionId.empty())
            throw ApiError(ApiError::INVALID_ARGUMENT, "matchmaker-add needs a connected realtime socket");
        return pairing.Add(userId, sessionId, payload);
    }
    if (id == RPC_MATCHMAKER_REMOVE) {
        pairing.Remove(userId, payload);
        return "";
    }
    throw ApiError(ApiError::NOT_FOUND, "RPC function not found");
}

bool RealtimeHandler::Received(const std::shared_ptr<RealtimeConnection>& connection, std::string_view text) {
    // With exceptions turned off, a parse error gives a discarded value, which is not an object
    // and so fails the next test.
    const auto envelope = nlohmann::json::parse(text, nullptr, false);
    if (!envelope.is_object()) return false;
    std::string cid;
    std::string name;
    for (const auto& [key, value] : envelope.items()) {
        if (key == "cid") {
            if (!value.is_string()) return false;
            cid = value.get<std::string>();
            continue;
        }
        // Besides cid, exactly one known message is allowed: {"cid":"7","ping":{}} passes, while
        // {"ping":{},"pong":{}} fails at its second name.
        if (!name.empty() || !Schema().contains(key) || !value.is_object()) return false;
        name = key;
    }
    if (name.empty()) return false;
    // A null field is the field's default, as the wire format's JSON mapping reads it; dropping it here spares
    // every handler the check.
    nlohmann::json message = nlohmann::json::object();
    const auto& fields = Schema().find(name)->second;
    for (const auto& [key, value] : envelope[name].items()) {
        const auto field = fields.find(key);
        // One unknown or mistyped field rejects the whole envelope before any handler has acted on
        // it.
        if (field == fields.end() || !Fits(value, field->second)) return false;
        if (!value.is_null()) message[key] = value;
    }
    // No fault in a handler may end more than this one request: it is answered as a runtime error and logged.
    try {
        return Dispatch(connection, cid, name, message);
    } catch (const std::exception& error) {
        ServerLog::Error("Realtime " + name + " of " + connection->userId + " failed: " + error.what());
        connection->Send(Envelope::Error(cid, Envelope::RUNTIME_EXCEPTION, "Internal server error."));
        return true;
    }
}

bool RealtimeHandler::Dispatch(const std::shared_ptr<RealtimeConnection>& connection, const std::string& cid,
                               const std::string& name, const nlohmann::json& message) {
    if (name == "ping") {
        connection->Send(Envelope::Reply(cid, "pong", nlohmann::ordered_json::object()));
    } else if (name == "pong") {
        // a client's answer to a ping: nothing to do
    } else if (name == "rpc") {
        const std::string id = Str(message, "id");
        try {
            const std::string payload = CallRpc(id, Str(message, "payload"), connection->userId, connection->sessionId);
            nlohmann::ordered_json rpc;
            rpc["id"] = id;
            if (!payload.empty()) rpc["payload"] = payload;
            connection->Send(Envelope::Reply(cid, "rpc", std::move(rpc)));
        } catch (const ApiError& error) {
            // NOT_FOUND alone does not prove that the function is unknown, so the text is compared
            // too. It must stay identical to the one thrown at the end of CallRpc.
            const int code = error.code == ApiError::NOT_FOUND && std::string(error.what()) == "RPC function not found"
                                 ? Envelope::RUNTIME_FUNCTION_NOT_FOUND
                                 : Envelope::RUNTIME_FUNCTION_EXCEPTION;
            connection->Send(Envelope::Error(cid, code, error.what()));
            return true;
        }
        // Runs after the reply has been sent, and only for a successful add, as the error path has
        // already returned.
        if (id == RPC_MATCHMAKER_ADD) schedulePairing();
    } else if (name == "matchmaker_add") {
        try {
            const std::string ticket = matchmaker.Add(connection, message);
            nlohmann::ordered_json body;
            body["ticket"] = ticket;
            connection->Send(Envelope::Reply(cid, "matchmaker_ticket", std::move(body)));
        } catch (const ApiError& error) {
            connection->Send(Envelope::Error(cid, Envelope::BAD_INPUT, error.what()));
            return true;
        }
        // The ticket goes out before matching runs, so the client is sent its ticket ahead of
        // anything this pass produces.
        matchmaker.Process();
    } else if (name == "matchmaker_remove") {
        if (matchmaker.Remove(connection->sessionId, Str(message, "ticket")))
            connection->Send(Envelope::Void(cid));
        else
            connection->Send(Envelope::Error(cid, Envelope::BAD_INPUT, "Matchmaker ticket not found"));
    } else if (name == "match_create") {
        connection->Send(
            Envelope::Error(cid, Envelope::BAD_INPUT, "Matches on this server are made by the matchmaker only"));
    } else if (name == "match_join") {
        std::string matchId = Str(message, "match_id");
        const std::string token = Str(message, "token");
        // A token takes precedence: the match id it carries replaces any match_id sent along with
        // it.
        if (!token.empty()) {
            const auto fromToken = tokens.VerifyMatchToken(token, Encoding::NowSeconds());
            if (!fromToken) {
                connection->Send(Envelope::Error(cid, Envelope::BAD_INPUT, "Invalid match token"));
                return true;
            }
            matchId = *fromToken;
        } else if (matchId.empty()) {
            connection->Send(Envelope::Error(cid, Envelope::BAD_INPUT, "No match ID or token found"));
            return true;
        } else if (!MatchManager::IsValidMatchId(matchId)) {
            connection->Send(Envelope::Error(cid, Envelope::BAD_INPUT, "Invalid match ID"));
            return true;
        }
        const auto match = matches.Find(matchId);
        if (!match) {
            connection->Send(Envelope::Error(cid, Envelope::MATCH_NOT_FOUND, "Match not found"));
            return true;
        }
        // The cid is passed on because the answer to a join is left to the match.
        match->Join(connection, cid);
    } else if (name == "match_leave") {
        const auto match = matches.Find(Str(message, "match_id"));
        // Leaving an unknown match is answered as a success, so repeating a leave does no harm.
        if (match)
            match->Leave(connection, cid);
        else
            connection->Send(Envelope::Void(cid));
    } else if (name == "match_data_send") {
        const auto data = Encoding::Base64Decode(Str(message, "data"));
        if (!data) return false;  // the whole envelope is malformed
        const auto match = matches.Find(Str(message, "match_id"));
        // No answer in any case, also not for a match the sender is not in.
        if (match) match->Data(connection, Int64(message, "op_code"), *data, message.value("reliable", false));
    } else if (name == "status_update") {
        // The socket's own status stream: a new status is a join with it and, for a socket that had one, a leave
        // with the old one; no status is a leave only (appearing offline).
        nlohmann::ordered_json event = nlohmann::ordered_json::object();
        auto presence = SessionRegistry::Presence(*connection);
        // Going from "a" to "b" yields a leave with "a" and a join with "b". The leave must be
        // recorded before the status is overwritten; push_back copies the presence, so changing it
        // afterwards leaves that entry intact.
        if (connection->status) {
            presence["status"] = *connection->status;
            event["leaves"].push_back(presence);
        }
        // A null status was dropped earlier and so clears the status just like a missing one,
        // whereas "" is kept as a status.
        connection->status = message.contains("status") ? std::optional(Str(message, "status")) : std::nullopt;
        if (connection->status) {
            presence["status"] = *connection->status;
            event["joins"].push_back(presence);
        }
        connection->Send(Envelope::Void(cid));
        // The event stays empty when the socket had no status and gets none, and then only the
        // acknowledgement is sent.
        if (!event.empty()) connection->Send(Envelope::Push("status_presence_event", std::move(event)));
    } else if (name == "status_follow") {
        // The ids and usernames are not read; the reply is always an empty status.
        connection->Send(Envelope::Reply(cid, "status", nlohmann::ordered_json::object()));
    } else if (name == "status_unfollow") {
        connection->Send(Envelope::Void(cid));
    }
    return true;
}

}  // namespace arvolt
