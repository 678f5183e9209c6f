#pragma once
// All online matches of this server instance by id, and which socket sits in which match, so a closing socket
// reaches its match. Thread-safe; each match guards its own state on its strand.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/match/OnlineMatch.h"

namespace arvolt {

class MatchManager {
public:
    explicit MatchManager(MatchServices& services) : services(services) {}

    // A new match for two paired players; its id ends with "." as the wire format's match ids do.
    std::shared_ptr<OnlineMatch> Create(const std::string& gameType, OnlineMatch::Player first,
                                        OnlineMatch::Player second);
    std::shared_ptr<OnlineMatch> Find(const std::string& matchId) const;
    void Remove(const std::string& matchId);
    size_t Count() const;

    void BindSession(const std::string& sessionId, const std::string& matchId);
    void UnbindSession(const std::string& sessionId, const std::string& matchId);
    void Disconnected(const std::string& sessionId);  // a socket closed
    void ShutdownAll();

    static bool IsValidMatchId(const std::string& matchId);

private:
    MatchServices& services;
    mutable std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<OnlineMatch>> matches;
    std::unordered_multimap<std::string, std::string> sessionMatches;
};

}  // namespace arvolt
