#pragma once
// The game's own pairing behind the RPCs "matchmaker-add" and "matchmaker-remove". Random matches pair by deck
// rarity and the "mmr" number, ranked matches pair within one rank by leaderboard score (and only decks inside
// the rank's rarity range), custom matches pair equal "customID"s; the accepted gap widens the longer a ticket
// waits. A pair gets a new match and both players a stream message naming the pod and the match id.
#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace arvolt {

class StorageBackend;
class CardCatalogue;
class LeaderboardManager;
class MatchManager;
class SessionRegistry;

class MatchmakingManager {
public:
    using Clock = std::chrono::steady_clock;

    struct Ticket {
        std::string ticket;
        std::string userId;
        std::string sessionId;
        std::string gameType;
        std::string customId;
        int deckRarity = 0;
        double mmr = 0;
        int64_t score = 0;
        Clock::time_point since;
    };

    // Gap widening per waited second; documented in docs/operations.md.
    static constexpr double RARITY_GAP = 10, RARITY_GAP_PER_SECOND = 2;
    static constexpr double MMR_GAP = 5, MMR_GAP_PER_SECOND = 2;
    static constexpr double SCORE_GAP = 100, SCORE_GAP_PER_SECOND = 20;

    MatchmakingManager(StorageBackend& storage, const CardCatalogue& catalogue, LeaderboardManager& leaderboards,
                       MatchManager& matches, SessionRegistry& sessions, std::string podPath)
        : storage(storage),
          catalogue(catalogue),
          leaderboards(leaderboards),
          matches(matches),
          sessions(sessions),
          podPath(std::move(podPath)) {}

    // "matchmaker-add": validates the request and the stored deck, queues a ticket and returns it. A player
    // holds at most one ticket; a new one replaces the old. Throws ApiError.
    std::string Add(const std::string& userId, const std::string& sessionId, const std::string& payload);
    // "matchmaker-remove": the payload is the ticket; unknown tickets are ignored.
    void Remove(const std::string& userId, const std::string& ticket);
    void SessionClosed(const std::string& sessionId);

    static bool Compatible(const Ticket& a, const Ticket& b, Clock::time_point now);

    // Pairs what can be paired now; the server calls it after every add and on a timer.
    void Process(Clock::time_point now);
    size_t Waiting() const;

private:
    void Pair(const Ticket& a, const Ticket& b);

    StorageBackend& storage;
    const CardCatalogue& catalogue;
    LeaderboardManager& leaderboards;
    MatchManager& matches;
    SessionRegistry& sessions;
    std::string podPath;
    mutable std::mutex mutex;
    std::vector<Ticket> tickets;
};

}  // namespace arvolt
