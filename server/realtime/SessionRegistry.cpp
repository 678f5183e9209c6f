/*
 * Keeps two indexes of the open sockets in step behind one mutex: session id to connection, and
 * user id to that user's session ids. Add and Remove change both under a single lock. Sending and
 * closing copy shared pointers under the lock and use them after its release, so Send and Close
 * run with the registry unlocked and a socket removed meanwhile stays alive until they return.
 */
#include "server/realtime/SessionRegistry.h"

namespace arvolt {

void SessionRegistry::Add(const std::shared_ptr<RealtimeConnection>& connection) {
    std::lock_guard lock(mutex);
    bySession[connection->sessionId] = connection;
    sessionsByUser.emplace(connection->userId, connection->sessionId);
}

void SessionRegistry::Remove(const std::string& sessionId) {
    std::lock_guard lock(mutex);
    const auto it = bySession.find(sessionId);
    if (it == bySession.end()) return;
    // The user id is read from the connection, so this index is cleaned before the bySession entry
    // goes. Just the matching row is erased: a user with two sockets stays online when one closes.
    const auto range = sessionsByUser.equal_range(it->second->userId);
    for (auto user = range.first; user != range.second; ++user) {
        if (user->second == sessionId) {
            sessionsByUser.erase(user);
            break;
        }
    }
    bySession.erase(it);
}

std::shared_ptr<RealtimeConnection> SessionRegistry::Find(const std::string& sessionId) const {
    std::lock_guard lock(mutex);
    const auto it = bySession.find(sessionId);
    return it == bySession.end() ? nullptr : it->second;
}

bool SessionRegistry::IsOnline(const std::string& userId) const {
    std::lock_guard lock(mutex);
    return sessionsByUser.count(userId) > 0;
}

size_t SessionRegistry::Count() const {
    std::lock_guard lock(mutex);
    return bySession.size();
}

// True means the text was handed to the connection, not that it arrived: a closed socket drops it.
bool SessionRegistry::SendToSession(const std::string& sessionId, const std::string& text) const {
    const auto connection = Find(sessionId);
    if (!connection) return false;
    connection->Send(text);
    return true;
}

void SessionRegistry::SendToUser(const std::string& userId, const std::string& text) const {
    std::vector<std::shared_ptr<RealtimeConnection>> targets;
    {
        std::lock_guard lock(mutex);
        const auto range = sessionsByUser.equal_range(userId);
        // at() throws on an unknown session, so every id listed here must also be in bySession.
        for (auto it = range.first; it != range.second; ++it) targets.push_back(bySession.at(it->second));
    }
    for (const auto& target : targets) target->Send(text);
}

void SessionRegistry::CloseAll() const {
    std::vector<std::shared_ptr<RealtimeConnection>> all;
    {
        std::lock_guard lock(mutex);
        for (const auto& [id, connection] : bySession) all.push_back(connection);
    }
    for (const auto& connection : all) connection->Close();
}

nlohmann::ordered_json SessionRegistry::Presence(const RealtimeConnection& connection) {
    nlohmann::ordered_json presence;
    presence["user_id"] = connection.userId;
    presence["session_id"] = connection.sessionId;
    presence["username"] = connection.username;
    return presence;
}

}  // namespace arvolt
