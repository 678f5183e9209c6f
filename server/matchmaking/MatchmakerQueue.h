#pragma once
// The standard matchmaker of the socket ("matchmaker_add"), as the game uses it after a pairing: two tickets
// whose queries "+properties.<name>:<value>" each hold for the other's string properties are matched. Because
// every match on this server is an authoritative match made by the pairing, two tickets only match when their
// "openMatchID" names such a match and both players are its players; the matched event then carries a
// short-lived join token for it.
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace arvolt {

class RealtimeConnection;
class MatchManager;
class TokenManager;

class MatchmakerQueue {
public:
    static constexpr int64_t TOKEN_SECONDS = 30;

    struct Ticket {
        std::string ticket;
        std::shared_ptr<RealtimeConnection> connection;
        std::vector<std::pair<std::string, std::string>> required;  // property -> value the other must have
        std::map<std::string, std::string> stringProperties;
        std::map<std::string, double> numericProperties;
    };

    MatchmakerQueue(MatchManager& matches, const TokenManager& tokens) : matches(matches), tokens(tokens) {}

    // Validates a "matchmaker_add" message; returns the ticket or throws ApiError (realtime code BAD_INPUT).
    std::string Add(const std::shared_ptr<RealtimeConnection>& connection, const nlohmann::json& message);
    bool Remove(const std::string& sessionId, const std::string& ticket);  // false: no such ticket
    void SessionClosed(const std::string& sessionId);
    void Process();  // matches what can be matched and sends the matched events

private:
    bool Accepts(const Ticket& a, const Ticket& b) const;
    void SendMatched(const Ticket& a, const Ticket& b, const std::string& matchId) const;

    MatchManager& matches;
    const TokenManager& tokens;
    std::mutex mutex;
    std::vector<Ticket> tickets;
};

}  // namespace arvolt
