#pragma once
// The realtime socket's protocol: parses each envelope strictly (an unknown message or field, a wrong type or
// bad base64 closes the socket, as clients of the wire format expect), answers ping, rpc, the matchmaker and
// match messages, and cleans up after a closed socket. The RPCs are shared with the HTTP API.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace arvolt {

class RealtimeConnection;
class SessionRegistry;
class MatchmakingManager;
class MatchmakerQueue;
class MatchManager;
class TokenManager;

class RealtimeHandler {
public:
    RealtimeHandler(SessionRegistry& sessions, MatchmakingManager& pairing, MatchmakerQueue& matchmaker,
                    MatchManager& matches, const TokenManager& tokens, std::function<void()> schedulePairing)
        : sessions(sessions),
          pairing(pairing),
          matchmaker(matchmaker),
          matches(matches),
          tokens(tokens),
          schedulePairing(std::move(schedulePairing)) {}

    void Opened(const std::shared_ptr<RealtimeConnection>& connection, bool appearOnline);
    // false: the envelope was malformed and the socket must be closed.
    bool Received(const std::shared_ptr<RealtimeConnection>& connection, std::string_view text);
    void Closed(const std::shared_ptr<RealtimeConnection>& connection);

    // Runs an RPC for a user; sessionId "" when called over HTTP. Throws ApiError; an unknown id is
    // ApiError::NOT_FOUND "RPC function not found".
    std::string CallRpc(const std::string& id, const std::string& payload, const std::string& userId,
                        const std::string& sessionId);

    static bool HasRpc(const std::string& id) { return id == RPC_MATCHMAKER_ADD || id == RPC_MATCHMAKER_REMOVE; }

    static constexpr const char* RPC_MATCHMAKER_ADD = "matchmaker-add";
    static constexpr const char* RPC_MATCHMAKER_REMOVE = "matchmaker-remove";

private:
    // Answers one well-formed message whose null fields were dropped; false closes the socket.
    bool Dispatch(const std::shared_ptr<RealtimeConnection>& connection, const std::string& cid,
                  const std::string& name, const nlohmann::json& message);

    SessionRegistry& sessions;
    MatchmakingManager& pairing;
    MatchmakerQueue& matchmaker;
    MatchManager& matches;
    const TokenManager& tokens;
    std::function<void()> schedulePairing;
};

}  // namespace arvolt
