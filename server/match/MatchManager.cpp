/*
 * Keeps the open matches by id and the sessions bound to them, both under one mutex. Create
 * registers a match and starts it; the match later binds and unbinds its sessions and removes
 * itself through this class. Calls into matches are made after the mutex is released, on shared
 * pointers that keep them alive.
 */
#include "server/match/MatchManager.h"

#include <vector>

#include "server/core/Encoding.h"

namespace arvolt {

bool MatchManager::IsValidMatchId(const std::string& matchId) {
    const size_t dot = matchId.find('.');
    // The dot must be at index 36, right behind the UUID; what follows the dot is not checked.
    return dot == 36 && Encoding::IsUuid(std::string_view(matchId).substr(0, 36));
}

std::shared_ptr<OnlineMatch> MatchManager::Create(const std::string& gameType, OnlineMatch::Player first,
                                                  OnlineMatch::Player second) {
    auto match = std::make_shared<OnlineMatch>(services, Encoding::NewUuid() + ".", gameType, std::move(first),
                                               std::move(second));
    {
        // Registered before Start, so that the match can be found by the time its first handler
        // runs.
        std::lock_guard lock(mutex);
        matches[match->id] = match;
    }
    match->Start();
    return match;
}

std::shared_ptr<OnlineMatch> MatchManager::Find(const std::string& matchId) const {
    std::lock_guard lock(mutex);
    const auto it = matches.find(matchId);
    return it == matches.end() ? nullptr : it->second;
}

void MatchManager::Remove(const std::string& matchId) {
    std::lock_guard lock(mutex);
    matches.erase(matchId);
}

size_t MatchManager::Count() const {
    std::lock_guard lock(mutex);
    return matches.size();
}

void MatchManager::BindSession(const std::string& sessionId, const std::string& matchId) {
    std::lock_guard lock(mutex);
    const auto range = sessionMatches.equal_range(sessionId);
    // A repeated bind of the same pair adds nothing, so one UnbindSession is enough to clear it.
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == matchId) return;
    sessionMatches.emplace(sessionId, matchId);
}

void MatchManager::UnbindSession(const std::string& sessionId, const std::string& matchId) {
    std::lock_guard lock(mutex);
    // Only this match's binding: the same socket may already sit in the next match.
    const auto range = sessionMatches.equal_range(sessionId);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == matchId) {
            sessionMatches.erase(it);
            return;
        }
    }
}

void MatchManager::Disconnected(const std::string& sessionId) {
    std::vector<std::shared_ptr<OnlineMatch>> affected;
    {
        std::lock_guard lock(mutex);
        const auto range = sessionMatches.equal_range(sessionId);
        for (auto it = range.first; it != range.second; ++it) {
            const auto match = matches.find(it->second);
            if (match != matches.end()) affected.push_back(match->second);
        }
    }
    // The bindings are not erased here; each match takes its own out through UnbindSession when it
    // handles the leave.
    for (const auto& match : affected) match->Disconnected(sessionId);
}

void MatchManager::ShutdownAll() {
    std::vector<std::shared_ptr<OnlineMatch>> all;
    {
        std::lock_guard lock(mutex);
        for (const auto& [id, match] : matches) all.push_back(match);
    }
    // Shutdown only posts to the match's strand, so matches may still be open when this returns.
    for (const auto& match : all) match->Shutdown();
}

}  // namespace arvolt
