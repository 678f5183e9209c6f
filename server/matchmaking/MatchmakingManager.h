#pragma once
// The game's own pairing behind the RPCs "matchmaker-add" and "matchmaker-remove". Random matches pair by deck
// rarity and the "mmr" number, ranked matches pair within one rank by leaderboard score (and only decks inside
// the rank's rarity range), custom matches pair equal "customID"s; the accepted gap widens the longer a ticket
// waits. A pair gets a new match and both players a stream message naming the pod and the match id.
// On a database several pods share, the searches wait in the database's pairing queue instead: one pod at a
// time takes the pairing turn, pairs every pod's searches and gives each pair to a host (ChooseHost); the host
// makes the match at its next pass and sends the stream message to a player on another pod through that pod,
// which takes its messages at every pass.
#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/storage/StorageBackend.h"

namespace arvolt {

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
        std::string podId;  // the pod holding the player's socket (shared queue only)
    };

    // Gap widening per waited second; documented in docs/operations.md.
    static constexpr double RARITY_GAP = 10, RARITY_GAP_PER_SECOND = 2;
    static constexpr double MMR_GAP = 5, MMR_GAP_PER_SECOND = 2;
    static constexpr double SCORE_GAP = 100, SCORE_GAP_PER_SECOND = 20;
    // `podTimeoutMs`: a pod whose heartbeat (one per pass) is older than this is taken for dead, its searches
    // dropped and the pairs given to it put back.
    MatchmakingManager(StorageBackend& storage, const CardCatalogue& catalogue, LeaderboardManager& leaderboards,
                       MatchManager& matches, SessionRegistry& sessions, std::string podPath, int64_t podTimeoutMs)
        : storage(storage),
          catalogue(catalogue),
          leaderboards(leaderboards),
          matches(matches),
          sessions(sessions),
          podPath(std::move(podPath)),
          podTimeoutMs(podTimeoutMs),
          podId(NewPodId()) {}

    // "matchmaker-add": validates the request and the stored deck, queues a ticket and returns it. A player
    // holds at most one ticket; a new one replaces the old. Throws ApiError.
    std::string Add(const std::string& userId, const std::string& sessionId, const std::string& payload);
    // "matchmaker-remove": the payload is the ticket; unknown tickets are ignored.
    void Remove(const std::string& userId, const std::string& ticket);
    void SessionClosed(const std::string& sessionId);

    static bool Compatible(const Ticket& a, const Ticket& b, Clock::time_point now);
    // The pod to host a pair's match: of the two players' pods the live one running fewer matches, the older
    // search's pod on a tie; `self` (the pairing pod, alive by taking the turn) when neither is live.
    static std::string ChooseHost(const Ticket& older, const Ticket& younger, const std::vector<PodLoad>& live,
                                  const std::string& self);

    // Pairs what can be paired now; the server calls it after every add and on a timer. On a shared queue it
    // also delivers the messages other pods posted for this pod's players.
    void Process(Clock::time_point now);
    size_t Waiting() const;  // this pod's searches
    // The server stops and no pass runs any more: on a shared queue the other pods learn it at once.
    void Stopped();
    const std::string& PodId() const { return podId; }

private:
    bool Shared() const;
    void ProcessShared(Clock::time_point now);
    void HostGivenPairs(Clock::time_point now);
    // Takes pairs out of `waiting`, oldest tickets first, each with the closest compatible one after it.
    static std::vector<std::pair<Ticket, Ticket>> TakePairs(std::vector<Ticket>& waiting, Clock::time_point now);
    void Requeue(const Ticket& ticket);
    void Pair(const Ticket& a, const Ticket& b);
    static std::string NewPodId();

    StorageBackend& storage;
    const CardCatalogue& catalogue;
    LeaderboardManager& leaderboards;
    MatchManager& matches;
    SessionRegistry& sessions;
    std::string podPath;
    const int64_t podTimeoutMs;
    const std::string podId;
    mutable std::mutex mutex;
    std::vector<Ticket> tickets;
};

}  // namespace arvolt
