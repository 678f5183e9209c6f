/*
 * Runs the realtime protocol over one WebSocket. Request gives each envelope a cid and keeps its
 * callback in pending until OnText finds the reply, CheckTimeouts finds the deadline passed or
 * OnClosed fails it. Messages that answer no request go to the on... callbacks by kind. Requests
 * are accepted only in state OPEN, which Connect leads to by way of CONNECTING. Timeouts are
 * noticed only when CheckTimeouts is called, so the owner has to call it regularly.
 */
#include "online/net/NakamaSocket.h"

#include "online/net/Base64.h"

namespace arvolt {

using nlohmann::json;

NakamaSocket::NakamaSocket(NakamaClient& client) : client(client) {}

NakamaSocket::~NakamaSocket() {
    // Expires the weak pointers held by the event handlers before the connection is closed, so a
    // later event does not touch the destroyed socket. Requests still pending are dropped without
    // an answer.
    life.reset();
    if (connection) connection->Close();
}

void NakamaSocket::Connect(const NakamaSession& session, bool appearOnline, NetDone<NetNothing> done) {
    if (state != State::CLOSED) {
        done(NetResult<NetNothing>::Failure({0, -1, "the realtime socket is already open"}));
        return;
    }
    // State and callback are in place before the connection is made, since the event handlers
    // depend on both.
    state = State::CONNECTING;
    connectDone = std::move(done);
    const std::string target = std::string("/ws?lang=en&status=") + (appearOnline ? "true" : "false") +
                               "&token=" + NakamaClient::UrlEncode(session.authToken);
    // The handlers capture a raw this, and this weak pointer tells them whether the socket still
    // exists.
    std::weak_ptr<int> alive = life;
    WebSocketEvents events;
    events.opened = [this, alive] {
        if (alive.expired() || state != State::CONNECTING) return;
        state = State::OPEN;
        // Emptying connectDone before the call ensures that a later OnClosed cannot answer the
        // same Connect twice.
        if (auto done = std::exchange(connectDone, nullptr)) done({NetNothing{}, {}});
        if (onConnect) onConnect();
    };
    events.message = [this, alive](std::string text) {
        if (!alive.expired()) OnText(text);
    };
    events.closed = [this, alive](std::string reason) {
        if (!alive.expired()) OnClosed(std::move(reason));
    };
    connection = client.Io().OpenWebSocket(client.Address(), target, std::move(events));
}

void NakamaSocket::Close() {
    if (state == State::CLOSED) return;
    if (connection) connection->Close();
    // The connection's own closed event follows; callers see the socket closed from now on.
    OnClosed("");
}

void NakamaSocket::OnClosed(std::string reason) {
    if (state == State::CLOSED) return;
    // onDisconnect reports only the loss of an open connection; a failed attempt to connect is
    // reported through connectDone alone.
    const bool wasOpen = state == State::OPEN;
    // Set before any callback runs, so a Request made from inside one is refused at once instead
    // of joining a dead connection.
    state = State::CLOSED;
    connection.reset();
    // The answers may destroy this socket, so everything is taken out of it first.
    const std::string why = reason.empty() ? "the realtime socket was closed" : reason;
    auto failing = std::exchange(pending, {});
    auto done = std::exchange(connectDone, nullptr);
    auto disconnected = wasOpen ? onDisconnect : nullptr;
    std::weak_ptr<int> alive = life;
    for (auto& [cid, request] : failing) request.answer(nullptr, {0, -1, why});
    if (done) done(NetResult<NetNothing>::Failure({0, -1, why}));
    if (disconnected && !alive.expired()) disconnected(reason);
}

// Without an open connection the answer is called before this method returns, so callers must be
// ready for their callback to run immediately.
void NakamaSocket::Request(json envelope, std::function<void(const json*, NetError)> answer) {
    if (state != State::OPEN || !connection) {
        answer(nullptr, {0, -1, "no realtime connection"});
        return;
    }
    const std::string cid = std::to_string(nextCid++);
    envelope["cid"] = cid;
    // Registered before sending, so the entry exists by the time a reply can arrive.
    pending[cid] = Pending{std::move(answer), now() + requestTimeout};
    connection->Send(envelope.dump());
}

void NakamaSocket::CheckTimeouts() {
    if (pending.empty()) return;
    const auto time = now();
    // Due callbacks are moved out and their entries erased first, because an answer may start a
    // new Request or close the socket, and either changes pending during the loop. A reply that
    // comes later finds no entry and is ignored.
    std::vector<std::function<void(const json*, NetError)>> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->second.deadline <= time) {
            due.push_back(std::move(it->second.answer));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& answer : due) answer(nullptr, {0, -1, "the server did not answer in time"});
}

void NakamaSocket::OnText(const std::string& text) {
    if (state != State::OPEN) return;
    SocketEnvelope envelope = SocketEnvelope::Decode(text);
    using Kind = SocketEnvelope::Kind;
    // An error with a cid belongs to its request and is given to that callback; an error without
    // one goes to onError below.
    if (!envelope.cid.empty() && (envelope.kind == Kind::REPLY || envelope.kind == Kind::ERROR)) {
        const auto found = pending.find(envelope.cid);
        if (found == pending.end()) return;  // an answer we no longer wait for
        auto answer = std::move(found->second.answer);
        // Erased before the call, as the answer may change pending itself. The message it gets a
        // pointer to is local to this method, so it must copy whatever it wants to keep.
        pending.erase(found);
        if (envelope.kind == Kind::ERROR) {
            answer(nullptr, ErrorFromEnvelope(envelope.message));
        } else {
            answer(&envelope.message, {});
        }
        return;
    }
    switch (envelope.kind) {
        case Kind::MALFORMED:
            if (onError) onError({0, -1, "the server sent a message that could not be read"});
            return;
        case Kind::ERROR:
            if (onError) onError(ErrorFromEnvelope(envelope.message));
            return;
        case Kind::MATCHMAKER_MATCHED:
            // A message of a known kind whose content cannot be read is dropped here and in the
            // cases below, without a call to onError.
            if (auto matched = MatchmakerMatchedFrom(envelope.message); matched && onMatchmakerMatched) {
                onMatchmakerMatched(std::move(*matched));
            }
            return;
        case Kind::MATCH_PRESENCE:
            if (auto event = MatchPresenceFrom(envelope.message); event && onMatchPresence) onMatchPresence(std::move(*event));
            return;
        case Kind::MATCH_DATA: {
            // Decode may already have filled in the match state; the JSON message is read only
            // when it has not.
            auto state = envelope.matchState ? std::move(envelope.matchState) : MatchStateFrom(envelope.message);
            if (state && onMatchState) onMatchState(std::move(*state));
            return;
        }
        case Kind::STREAM_DATA:
            if (auto state = StreamStateFrom(envelope.message); state && onStreamState) onStreamState(std::move(*state));
            return;
        case Kind::REPLY:
        case Kind::OTHER:
            return;
    }
}

namespace {

// Accepts strings only; a number gives "" here.
std::string Text(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

void NakamaSocket::Rpc(std::string id, std::string payload, NetDone<std::string> done) {
    json rpc = {{"id", id}};
    // An empty payload is left out, so the server sees no payload field at all.
    if (!payload.empty()) rpc["payload"] = payload;
    Request({{"rpc", rpc}}, [done = std::move(done)](const json* reply, NetError error) {
        if (!reply) return done(NetResult<std::string>::Failure(std::move(error)));
        const auto found = reply->find("rpc");
        if (found == reply->end() || !found->is_object()) {
            return done(NetResult<std::string>::Failure({0, -1, "the server's RPC answer is malformed"}));
        }
        done({Text(*found, "payload"), {}});
    });
}

void NakamaSocket::AddMatchmaker(std::string query, int minCount, int maxCount,
                                 std::map<std::string, std::string> stringProperties,
                                 std::map<std::string, double> numericProperties, NetDone<std::string> done) {
    json add = {{"query", query}, {"min_count", minCount}, {"max_count", maxCount}};
    // Empty property maps are left out of the envelope. On success done receives the ticket, which
    // RemoveMatchmaker needs to withdraw the search.
    if (!stringProperties.empty()) add["string_properties"] = stringProperties;
    if (!numericProperties.empty()) add["numeric_properties"] = numericProperties;
    Request({{"matchmaker_add", add}}, [done = std::move(done)](const json* reply, NetError error) {
        if (!reply) return done(NetResult<std::string>::Failure(std::move(error)));
        const auto found = reply->find("matchmaker_ticket");
        if (found == reply->end() || !found->is_object() || Text(*found, "ticket").empty()) {
            return done(NetResult<std::string>::Failure({0, -1, "the server's matchmaker answer has no ticket"}));
        }
        done({Text(*found, "ticket"), {}});
    });
}

void NakamaSocket::RemoveMatchmaker(std::string ticket, NetDone<NetNothing> done) {
    Request({{"matchmaker_remove", {{"ticket", ticket}}}}, [done = std::move(done)](const json* reply, NetError error) {
        if (!reply) return done(NetResult<NetNothing>::Failure(std::move(error)));
        done({NetNothing{}, {}});
    });
}

void NakamaSocket::JoinMatch(const MatchmakerMatched& matched, NetDone<NakamaMatch> done) {
    // A match is joined by its token when it has one and by its id otherwise; the two are not sent
    // together.
    json join = matched.token.empty() ? json{{"match_id", matched.matchId}} : json{{"token", matched.token}};
    Request({{"match_join", join}}, [done = std::move(done)](const json* reply, NetError error) {
        if (!reply) return done(NetResult<NakamaMatch>::Failure(std::move(error)));
        const auto found = reply->find("match");
        // MatchFrom can give none even when "match" is there, so both cases end in the same error.
        auto match = found != reply->end() ? MatchFrom(*found) : std::nullopt;
        if (!match) return done(NetResult<NakamaMatch>::Failure({0, -1, "the server's join answer has no match"}));
        done({std::move(match), {}});
    });
}

void NakamaSocket::LeaveMatch(std::string matchId, NetDone<NetNothing> done) {
    Request({{"match_leave", {{"match_id", matchId}}}}, [done = std::move(done)](const json* reply, NetError error) {
        if (!reply) return done(NetResult<NetNothing>::Failure(std::move(error)));
        done({NetNothing{}, {}});
    });
}

// Sends without a cid or a pending entry, so no reply is awaited and no timeout applies. Success
// means that the data was handed to the connection, not that the server received it.
NetResult<NetNothing> NakamaSocket::SendMatchState(const std::string& matchId, int64_t opCode, std::string_view data) {
    if (state != State::OPEN || !connection) return NetResult<NetNothing>::Failure({0, -1, "no realtime connection"});
    if (matchId.empty()) return NetResult<NetNothing>::Failure({0, -1, "no match"});
    const json envelope = {
        {"match_data_send", {{"match_id", matchId}, {"op_code", std::to_string(opCode)}, {"data", base64::Encode(data)}}}};
    connection->Send(envelope.dump());
    return {NetNothing{}, {}};
}

}  // namespace arvolt
