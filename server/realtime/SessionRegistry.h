#pragma once
// Every open realtime socket by session id and by user: who is online, and sending to one session or to all
// sockets of a user (the user's own stream). Thread-safe.
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/realtime/RealtimeConnection.h"

namespace arvolt {

class SessionRegistry {
public:
    void Add(const std::shared_ptr<RealtimeConnection>& connection);
    void Remove(const std::string& sessionId);
    std::shared_ptr<RealtimeConnection> Find(const std::string& sessionId) const;
    bool IsOnline(const std::string& userId) const;
    size_t Count() const;

    bool SendToSession(const std::string& sessionId, const std::string& text) const;
    void SendToUser(const std::string& userId, const std::string& text) const;
    void CloseAll() const;

    // The presence object of a socket: {"user_id","session_id","username"}.
    static nlohmann::ordered_json Presence(const RealtimeConnection& connection);

private:
    mutable std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<RealtimeConnection>> bySession;
    std::unordered_multimap<std::string, std::string> sessionsByUser;
};

}  // namespace arvolt
