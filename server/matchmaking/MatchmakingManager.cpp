#include "server/matchmaking/MatchmakingManager.h"

#include <algorithm>
#include <cmath>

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
    if (ticket.gameType == "random" && request.contains("mmr")) {
        if (!request["mmr"].is_number() || !std::isfinite(request["mmr"].get<double>()) ||
            request["mmr"].get<double>() < 0)
            throw ApiError(ApiError::INVALID_ARGUMENT, "mmr must be a number of at least 0");
        ticket.mmr = request["mmr"].get<double>();
    }
    std::string error;
    const auto deck = MatchDeck::Load(storage, catalogue, userId, error);
    if (!deck) throw ApiError(ApiError::INVALID_ARGUMENT, "Your current deck cannot be played: " + error);
    ticket.deckRarity = deck->rarity;
    if (rank) {
        if (deck->rarity < rank->minDeckRarity || deck->rarity > rank->maxDeckRarity)
            throw ApiError(ApiError::INVALID_ARGUMENT,
                           "Your deck's rarity " + std::to_string(deck->rarity) + " is outside the rank's range");
        ticket.score = leaderboards.ScoreOf(ticket.gameType, userId);
    }
    ticket.ticket = Encoding::NewUuid();
    ticket.since = Clock::now();
    std::lock_guard lock(mutex);
    std::erase_if(tickets, [&](const Ticket& t) { return t.userId == userId; });
    tickets.push_back(ticket);
    return ticket.ticket;
}

void MatchmakingManager::Remove(const std::string& userId, const std::string& ticket) {
    std::lock_guard lock(mutex);
    std::erase_if(tickets, [&](const Ticket& t) { return t.ticket == ticket && t.userId == userId; });
}

void MatchmakingManager::SessionClosed(const std::string& sessionId) {
    std::lock_guard lock(mutex);
    std::erase_if(tickets, [&](const Ticket& t) { return t.sessionId == sessionId; });
}

size_t MatchmakingManager::Waiting() const {
    std::lock_guard lock(mutex);
    return tickets.size();
}

bool MatchmakingManager::Compatible(const Ticket& a, const Ticket& b, Clock::time_point now) {
    if (a.userId == b.userId || a.gameType != b.gameType) return false;
    if (a.gameType == "custom") return a.customId == b.customId;
    // The longer waiter's patience decides how far apart the two may be.
    const auto waited = std::max(now - a.since, now - b.since);
    const double seconds = std::chrono::duration<double>(waited).count();
    if (a.gameType == "random")
        return std::abs(a.deckRarity - b.deckRarity) <= RARITY_GAP + RARITY_GAP_PER_SECOND * seconds &&
               std::abs(a.mmr - b.mmr) <= MMR_GAP + MMR_GAP_PER_SECOND * seconds;
    return std::abs(static_cast<double>(a.score - b.score)) <= SCORE_GAP + SCORE_GAP_PER_SECOND * seconds;
}

void MatchmakingManager::Process(Clock::time_point now) {
    std::vector<std::pair<Ticket, Ticket>> pairs;
    {
        std::lock_guard lock(mutex);
        // Oldest tickets first, each paired with the closest compatible one after it.
        for (size_t i = 0; i < tickets.size(); ++i) {
            for (size_t j = i + 1; j < tickets.size(); ++j) {
                if (!Compatible(tickets[i], tickets[j], now)) continue;
                pairs.emplace_back(tickets[i], tickets[j]);
                tickets.erase(tickets.begin() + static_cast<std::ptrdiff_t>(j));
                tickets.erase(tickets.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                break;
            }
        }
    }
    for (const auto& [a, b] : pairs) Pair(a, b);
}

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
            std::lock_guard lock(mutex);
            tickets.push_back(*both[1 - i]);
            return;
        }
        players[static_cast<size_t>(i)] = OnlineMatch::Player{user->id, user->username, user->displayName, *deck};
    }
    const auto match = matches.Create(a.gameType, std::move(players[0]), std::move(players[1]));
    ServerLog::Info("Paired " + a.userId + " and " + b.userId + " for a " + a.gameType + " match " + match->id);
    nlohmann::ordered_json message;
    message["connection"] = podPath;
    message["matchID"] = match->id;
    for (const Ticket* ticket : both) {
        nlohmann::ordered_json stream;
        stream["stream"]["subject"] = ticket->userId;
        stream["data"] = message.dump();
        stream["reliable"] = true;
        sessions.SendToUser(ticket->userId, Envelope::Push("stream_data", std::move(stream)));
    }
}

}  // namespace arvolt
