/*
 * Queues players who look for an opponent, pairs those who suit each other, creates their match
 * and tells both where it is. Tickets wait either in this process's own list, guarded by the
 * mutex, or in storage shared with other pods; Shared() picks the path in each operation. Locally,
 * Process takes pairs from the list and calls Pair directly. In the shared case a pairing turn
 * assigns each pair to a host pod, and that pod later collects it in HostGivenPairs and calls
 * Pair, with notices for players on other pods travelling through storage.
 */
#include "server/matchmaking/MatchmakingManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "server/core/ApiError.h"
#include "server/core/Encoding.h"
#include "server/core/ServerLog.h"
#include "server/leaderboard/LeaderboardManager.h"
#include "server/match/MatchDeck.h"
#include "server/match/MatchManager.h"
#include "server/realtime/Envelope.h"
#include "server/realtime/SessionRegistry.h"
#include "server/storage/StorageBackend.h"

namespace arvolt {

std::string MatchmakingManager::Add(const std::string& userId, const std::string& sessionId,
                                    const std::string& payload) {
    // With exceptions turned off, malformed JSON yields a discarded value that is not an object,
    // so it gets the same error as a missing gameType.
    const auto request = nlohmann::json::parse(payload, nullptr, false);
    if (!request.is_object() || !request.contains("gameType") || !request["gameType"].is_string())
        throw ApiError(ApiError::INVALID_ARGUMENT, "matchmaker-add needs a JSON object with a gameType");
    Ticket ticket;
    ticket.userId = userId;
    ticket.sessionId = sessionId;
    ticket.gameType = request["gameType"].get<std::string>();
    const auto* rank = LeaderboardManager::FindRank(ticket.gameType);
    if (!rank && ticket.gameType != "random" && ticket.gameType != "custom")
        throw ApiError(ApiError::INVALID_ARGUMENT, "Unknown gameType: " + ticket.gameType);
    if (ticket.gameType == "custom") {
        if (!request.contains("customID") || !request["customID"].is_string() ||
            request["customID"].get<std::string>().empty() || request["customID"].get<std::string>().size() > 64)
            throw ApiError(ApiError::INVALID_ARGUMENT, "A custom match needs a customID of 1 to 64 characters");
        ticket.customId = request["customID"].get<std::string>();
    }
    // mmr is read for "random" alone; elsewhere a sent value is ignored. It must be finite because
    // Compatible subtracts two of them: an infinite one gives an infinite or NaN gap, which never
    // passes the comparison.
    if (ticket.gameType == "random" && request.contains("mmr")) {
        if (!request["mmr"].is_number() || !std::isfinite(request["mmr"].get<double>()) ||
            request["mmr"].get<double>() < 0)
            throw ApiError(ApiError::INVALID_ARGUMENT, "mmr must be a number of at least 0");
        ticket.mmr = request["mmr"].get<double>();
    }
    std::string error;
    // Loading the deck here refuses an unplayable one before the player waits, and supplies the
    // rarity used for pairing. Pair loads it again, since it may change in the meantime.
    const auto deck = MatchDeck::Load(storage, catalogue, userId, error);
    if (!deck) throw ApiError(ApiError::INVALID_ARGUMENT, "Your current deck cannot be played: " + error);
    ticket.deckRarity = deck->rarity;
    // Both rarity bounds are inclusive. The score is fetched once here, so later changes on the
    // leaderboard do not affect a waiting ticket.
    if (rank) {
        if (deck->rarity < rank->minDeckRarity || deck->rarity > rank->maxDeckRarity)
            throw ApiError(ApiError::INVALID_ARGUMENT,
                           "Your deck's rarity " + std::to_string(deck->rarity) + " is outside the rank's range");
        ticket.score = leaderboards.ScoreOf(ticket.gameType, userId);
    }
    ticket.ticket = Encoding::NewUuid();
    ticket.since = Clock::now();
    ticket.podId = podId;
    if (Shared()) {
        // Before its first pass too, so the pairing turn counts this pod's searches.
        storage.PodAlive(podId, static_cast<int64_t>(matches.Count()));
        // The since value is not handed over; the pairing turn gets the wait back as waitedMs.
        storage.QueueSearch(QueuedSearch{ticket.ticket, userId, sessionId, podId, ticket.gameType, ticket.customId,
                                         ticket.deckRarity, ticket.mmr, ticket.score, 0});
        return ticket.ticket;
    }
    std::lock_guard lock(mutex);
    // One ticket per user, whichever session made it: a new search replaces the old one, goes to
    // the back of the list and starts with no waiting time.
    std::erase_if(tickets, [&](const Ticket& t) { return t.userId == userId; });
    tickets.push_back(ticket);
    return ticket.ticket;
}

std::string MatchmakingManager::NewPodId() {
    return Encoding::NewUuid();
}

bool MatchmakingManager::Shared() const {
    return storage.SharedWithOtherPods();
}

// The user must match as well as the ticket id, so a player cannot cancel someone else's search.
// In the local list an unknown ticket is silently ignored.
void MatchmakingManager::Remove(const std::string& userId, const std::string& ticket) {
    if (Shared()) return storage.DropSearch(ticket, userId);
    std::lock_guard lock(mutex);
    std::erase_if(tickets, [&](const Ticket& t) { return t.ticket == ticket && t.userId == userId; });
}

// Goes by session rather than user, so a local search the same user made from another session
// stays queued. A storage failure is logged and not passed on to the caller.
void MatchmakingManager::SessionClosed(const std::string& sessionId) {
    if (Shared()) {
        try {
            storage.DropSessionSearches(sessionId);
        } catch (const std::exception& e) {
            // Its pod's heartbeat keeps it queued; a pairing then meets an absent player, as after a late close.
            ServerLog::Warning("Dropping the searches of session " + sessionId + " failed: " + e.what());
        }
        return;
    }
    std::lock_guard lock(mutex);
    std::erase_if(tickets, [&](const Ticket& t) { return t.sessionId == sessionId; });
}

void MatchmakingManager::Stopped() {
    if (!Shared()) return;
    try {
        storage.PodStopped(podId);
    } catch (const std::exception& e) {
        // The others count this pod dead once its heartbeat is older than the time-out.
        ServerLog::Warning("Telling the other pods this one stops failed: " + std::string(e.what()));
    }
}

// In the shared case this asks for the searches under this pod's id, not those of the whole queue.
size_t MatchmakingManager::Waiting() const {
    if (Shared()) return storage.CountSearches(podId);
    std::lock_guard lock(mutex);
    return tickets.size();
}

// Custom matches need equal ids and ignore waiting time. For the others the allowed gap starts at
// a base and grows with each second waited, so a lone player gradually accepts opponents further
// away.
bool MatchmakingManager::Compatible(const Ticket& a, const Ticket& b, Clock::time_point now) {
    if (a.userId == b.userId || a.gameType != b.gameType) return false;
    if (a.gameType == "custom") return a.customId == b.customId;
    // The longer waiter's patience decides how far apart the two may be.
    const auto waited = std::max(now - a.since, now - b.since);
    // Fractions of a second count, so the gap widens smoothly. A ticket 30 seconds old and one 2
    // seconds old are compared with 30, which lets a newcomer match a long waiter at once.
    const double seconds = std::chrono::duration<double>(waited).count();
    if (a.gameType == "random")
        return std::abs(a.deckRarity - b.deckRarity) <= RARITY_GAP + RARITY_GAP_PER_SECOND * seconds &&
               std::abs(a.mmr - b.mmr) <= MMR_GAP + MMR_GAP_PER_SECOND * seconds;
    return std::abs(static_cast<double>(a.score - b.score)) <= SCORE_GAP + SCORE_GAP_PER_SECOND * seconds;
}

// Takes the first compatible partner in list order, not the closest one, and removes both from
// waiting. With A, B and C where A suits only C, the result is the pair A and C, and B remains.
// The first of a pair is the one that stood earlier in the list.
std::vector<std::pair<MatchmakingManager::Ticket, MatchmakingManager::Ticket>> MatchmakingManager::TakePairs(
    std::vector<Ticket>& waiting, Clock::time_point now) {
    std::vector<std::pair<Ticket, Ticket>> pairs;
    for (size_t i = 0; i < waiting.size(); ++i) {
        for (size_t j = i + 1; j < waiting.size(); ++j) {
            if (!Compatible(waiting[i], waiting[j], now)) continue;
            pairs.emplace_back(waiting[i], waiting[j]);
            // The later index is erased first, because erasing i would shift j down by one.
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(j));
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
            // The next ticket has moved into slot i, so the index steps back to visit it. At 0 the
            // unsigned index wraps round and the loop's increment brings it back to 0.
            --i;
            break;
        }
    }
    return pairs;
}

void MatchmakingManager::Process(Clock::time_point now) {
    if (Shared()) return ProcessShared(now);
    std::vector<std::pair<Ticket, Ticket>> pairs;
    {
        // The lock covers the pairing alone. Pair may call Requeue, which locks the same mutex, so
        // it has to run after this block ends.
        std::lock_guard lock(mutex);
        pairs = TakePairs(tickets, now);
    }
    for (const auto& [a, b] : pairs) Pair(a, b);
}

// Prefers the pod of one of the two players, the one with fewer matches, and the older ticket's
// pod on a tie: 3 against 3 gives the older's, 4 against 3 the younger's. A pod that is not in the
// live list is passed over, and if neither is there the calling pod hosts.
std::string MatchmakingManager::ChooseHost(const Ticket& older, const Ticket& younger,
                                           const std::vector<PodLoad>& live, const std::string& self) {
    const auto load = [&](const std::string& pod) -> std::optional<int64_t> {
        const auto it = std::find_if(live.begin(), live.end(), [&](const PodLoad& p) { return p.podId == pod; });
        if (it == live.end()) return std::nullopt;
        return it->matches;
    };
    const auto first = load(older.podId);
    const auto second = load(younger.podId);
    if (first && (!second || *first <= *second)) return older.podId;
    if (second) return younger.podId;
    return self;
}

void MatchmakingManager::ProcessShared(Clock::time_point now) {
    std::vector<std::string> given;  // logged once the turn committed
    try {
        // The heartbeat goes first, so the turn below sees this pod as alive with its current
        // number of matches.
        storage.PodAlive(podId, static_cast<int64_t>(matches.Count()));
        // These are notices that Pair on another pod left through PostToPod for players of this
        // pod. They are stored without the envelope, which is added here; text that does not parse
        // to an object is skipped.
        for (auto& [userId, message] : storage.TakePodMessages(podId)) {
            auto push = nlohmann::ordered_json::parse(message, nullptr, false);
            if (push.is_object()) sessions.SendToUser(userId, Envelope::Push("stream_data", std::move(push)));
        }
        storage.PairingTurn(podTimeoutMs, [&](const std::vector<QueuedSearch>& searches,
                                              const std::vector<PodLoad>& pods) {
            // The wait arrives as a duration and becomes a start time on this pod's clock, so
            // Compatible can treat it like a local ticket: a waitedMs of 5000 gives now minus 5
            // seconds.
            std::vector<Ticket> waiting;
            for (const auto& s : searches)
                waiting.push_back(Ticket{s.ticket, s.userId, s.sessionId, s.gameType, s.customId, s.deckRarity,
                                         s.mmr, s.score, now - std::chrono::milliseconds(s.waitedMs), s.podId});
            std::vector<PodLoad> live = pods;
            std::vector<PlacedPair> placed;
            // TakePairs shrinks just this working copy. What the turn decides is passed back
            // through the returned list.
            for (const auto& [a, b] : TakePairs(waiting, now)) {
                // The raised count matters for the next choice: if pods X and Y both have 0
                // matches, a first pair with its older player on X goes to X, and a second such
                // pair then goes to Y, as 1 is more than 0.
                const std::string host = ChooseHost(a, b, live, podId);
                for (auto& pod : live)
                    if (pod.podId == host) ++pod.matches;  // so one turn spreads its pairs too
                placed.push_back(PlacedPair{a.ticket, b.ticket, host});
                given.push_back("Gave the match of " + a.userId + " and " + b.userId + " to pod " + host);
            }
            return placed;
        });
        for (const auto& line : given) ServerLog::Info(line);
    } catch (const std::exception& e) {
        // No pair was given to a host unless the turn's transaction committed; the next pass tries again.
        ServerLog::Warning("Pairing pass failed: " + std::string(e.what()));
    }
    // Runs even when the pass above failed, because pairs from an earlier turn, or from another
    // pod's turn, may already be waiting for this host.
    HostGivenPairs(now);
}

void MatchmakingManager::HostGivenPairs(Clock::time_point now) {
    std::vector<std::pair<QueuedSearch, QueuedSearch>> given;
    try {
        given = storage.TakeHostedPairs(podId);
    } catch (const std::exception& e) {
        // They stay given to this pod, which takes them at its next pass, or, if it never beats again, they go
        // back to the queue once it counts as dead.
        ServerLog::Warning("Taking the pairs to host failed: " + std::string(e.what()));
        return;
    }
    const auto ticketOf = [now](const QueuedSearch& s) {
        return Ticket{s.ticket, s.userId, s.sessionId, s.gameType, s.customId, s.deckRarity,
                      s.mmr, s.score, now - std::chrono::milliseconds(s.waitedMs), s.podId};
    };
    for (const auto& [first, second] : given) {
        const Ticket a = ticketOf(first);
        const Ticket b = ticketOf(second);
        // Each pair has its own try block, so a failure in one does not keep the remaining pairs
        // from getting their matches.
        try {
            Pair(a, b);
        } catch (const std::exception& e) {
            ServerLog::Warning("Pairing " + a.userId + " and " + b.userId + " failed: " + e.what());
        }
    }
}

void MatchmakingManager::Requeue(const Ticket& ticket) {
    if (Shared()) {
        // The ticket keeps the pod id it came with, not that of the pod hosting the pair, so a
        // later notice still goes to the pod where the player searched.
        storage.QueueSearch(QueuedSearch{ticket.ticket, ticket.userId, ticket.sessionId, ticket.podId, ticket.gameType,
                                         ticket.customId, ticket.deckRarity, ticket.mmr, ticket.score, 0});
        return;
    }
    std::lock_guard lock(mutex);
    // The local ticket moves to the back of the list but keeps its since, so the wider gap it has
    // gained by waiting still applies.
    tickets.push_back(ticket);
}

// Creates the match on this pod and notifies both players. Decks and accounts are read afresh, and
// nothing is created unless both are present.
void MatchmakingManager::Pair(const Ticket& a, const Ticket& b) {
    std::array<OnlineMatch::Player, 2> players;
    const Ticket* both[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        std::string error;
        auto deck = MatchDeck::Load(storage, catalogue, both[i]->userId, error);
        const auto user = storage.FindUser(StorageBackend::UserField::ID, both[i]->userId);
        if (!deck || !user) {
            // The deck changed since the ticket was made; the other player keeps waiting.
            ServerLog::Warning("Pairing dropped " + both[i]->userId + ": " + (deck ? "no account" : error));
            // The index 1 - i is the other player: 0 gives 1 and 1 gives 0. If both would fail,
            // the first is dropped now and the second is requeued, to be found out at its next
            // pairing.
            Requeue(*both[1 - i]);
            return;
        }
        players[static_cast<size_t>(i)] = OnlineMatch::Player{user->id, user->username, user->displayName, *deck};
    }
    // The match has to exist before anyone is told, since the message carries its id. Either
    // ticket's gameType would do, as Compatible requires them to be equal.
    const auto match = matches.Create(a.gameType, std::move(players[0]), std::move(players[1]));
    ServerLog::Info("Paired " + a.userId + " and " + b.userId + " for a " + a.gameType + " match " + match->id);
    nlohmann::ordered_json message;
    // This is the path of the pod that runs the match, and it goes to both players, even one whose
    // socket is on another pod.
    message["connection"] = podPath;
    message["matchID"] = match->id;
    for (const Ticket* ticket : both) {
        nlohmann::ordered_json stream;
        stream["stream"]["subject"] = ticket->userId;
        // The message is embedded as a JSON string, not as a nested object, so the receiver has to
        // parse it a second time.
        stream["data"] = message.dump();
        stream["reliable"] = true;
        // An empty pod id counts as local. Otherwise the notice is left in storage, and the
        // player's pod delivers it during its next shared pass.
        if (ticket->podId.empty() || ticket->podId == podId) {
            sessions.SendToUser(ticket->userId, Envelope::Push("stream_data", std::move(stream)));
            continue;
        }
        try {
            storage.PostToPod(ticket->podId, ticket->userId, stream.dump());
            ServerLog::Info("Sent " + ticket->userId + " to match " + match->id + " through pod " + ticket->podId);
        } catch (const std::exception& e) {
            // That player never hears of the match, which then ends by the rules for a player who never joins.
            ServerLog::Warning("Telling " + ticket->userId + " of match " + match->id + " failed: " + e.what());
        }
    }
}

}  // namespace arvolt
