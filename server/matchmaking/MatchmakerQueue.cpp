/*
 * Matches sockets whose tickets name the same existing match, and hands both players a token for
 * it. Add checks a request and appends a ticket; Process compares the waiting tickets two by two,
 * takes out those that fit and passes them to SendMatched, which builds the events. Remove and
 * SessionClosed take a ticket out before it is matched. The ticket list is the shared state, and
 * the methods that touch it hold the mutex while they do.
 */
#include "server/matchmaking/MatchmakerQueue.h"

#include <algorithm>
#include <sstream>

#include "server/auth/TokenManager.h"
#include "server/core/ApiError.h"
#include "server/core/Encoding.h"
#include "server/match/MatchManager.h"
#include "server/realtime/RealtimeConnection.h"
#include "server/realtime/SessionRegistry.h"

namespace arvolt {
namespace {

constexpr const char* PROPERTY_PREFIX = "+properties.";
constexpr size_t MAX_PROPERTIES = 16;

}  // namespace

std::string MatchmakerQueue::Add(const std::shared_ptr<RealtimeConnection>& connection, const nlohmann::json& message) {
    const int minCount = message.value("min_count", 0);
    const int maxCount = message.value("max_count", 0);
    if (minCount < 2) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid minimum count, must be >= 2");
    if (maxCount < minCount)
        throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid maximum count, must be >= minimum count");
    // Together with the two checks above, this leaves min_count 2 with max_count 2 as the one
    // accepted combination: 3 and 3 pass both of them and fail here.
    if (maxCount != 2) throw ApiError(ApiError::INVALID_ARGUMENT, "Matches on this server have exactly two players");
    Ticket ticket;
    ticket.connection = connection;
    std::istringstream terms(message.value("query", std::string()));
    for (std::string term; terms >> term;) {
        if (term == "*") continue;
        // The first colon ends the name, so a value may hold further colons. The prefix contains
        // none, so after a prefix match the length below cannot underflow: in
        // "+properties.openMatchID:abc" the prefix takes 12 characters, the colon is at index 23
        // and the name is the 11 characters between.
        const size_t colon = term.find(':');
        if (term.rfind(PROPERTY_PREFIX, 0) != 0 || colon == std::string::npos)
            throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid matchmaker query");
        const std::string name = term.substr(std::char_traits<char>::length(PROPERTY_PREFIX),
                                             colon - std::char_traits<char>::length(PROPERTY_PREFIX));
        ticket.required.emplace_back(name, term.substr(colon + 1));
    }
    if (message.contains("string_properties")) {
        for (const auto& [name, value] : message["string_properties"].items()) {
            if (!value.is_string()) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid string property");
            ticket.stringProperties[name] = value.get<std::string>();
        }
    }
    if (message.contains("numeric_properties")) {
        for (const auto& [name, value] : message["numeric_properties"].items()) {
            if (!value.is_number()) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid numeric property");
            ticket.numericProperties[name] = value.get<double>();
        }
    }
    // String and numeric properties share one limit, while the query terms are counted on their
    // own: 10 strings and 7 numbers make 17 and are refused.
    if (ticket.stringProperties.size() + ticket.numericProperties.size() > MAX_PROPERTIES ||
        ticket.required.size() > MAX_PROPERTIES)
        throw ApiError(ApiError::INVALID_ARGUMENT, "Too many matchmaker properties");
    ticket.ticket = Encoding::NewUuid();
    std::lock_guard lock(mutex);
    // One ticket per socket: a repeated search replaces the previous one.
    std::erase_if(tickets, [&](const Ticket& t) { return t.connection->sessionId == connection->sessionId; });
    tickets.push_back(ticket);
    return ticket.ticket;
}

// The ticket must also belong to the calling socket, so knowing another player's ticket id is not
// enough to cancel it. A ticket that Process has already matched is gone and gives false.
bool MatchmakerQueue::Remove(const std::string& sessionId, const std::string& ticket) {
    std::lock_guard lock(mutex);
    return std::erase_if(tickets, [&](const Ticket& t) {
               return t.ticket == ticket && t.connection->sessionId == sessionId;
           }) > 0;
}

void MatchmakerQueue::SessionClosed(const std::string& sessionId) {
    std::lock_guard lock(mutex);
    std::erase_if(tickets, [&](const Ticket& t) { return t.connection->sessionId == sessionId; });
}

// Checks one direction, so Process calls it both ways round. Numeric properties play no part, and
// a ticket without requirements accepts any other.
bool MatchmakerQueue::Accepts(const Ticket& a, const Ticket& b) const {
    for (const auto& [name, value] : a.required) {
        const auto it = b.stringProperties.find(name);
        if (it == b.stringProperties.end() || it->second != value) return false;
    }
    return true;
}

void MatchmakerQueue::Process() {
    std::vector<std::tuple<Ticket, Ticket, std::string>> matched;
    {
        std::lock_guard lock(mutex);
        for (size_t i = 0; i < tickets.size(); ++i) {
            for (size_t j = i + 1; j < tickets.size(); ++j) {
                const Ticket& a = tickets[i];
                const Ticket& b = tickets[j];
                if (a.connection->userId == b.connection->userId) continue;
                if (!Accepts(a, b) || !Accepts(b, a)) continue;
                const auto matchA = a.stringProperties.find("openMatchID");
                const auto matchB = b.stringProperties.find("openMatchID");
                if (matchA == a.stringProperties.end() || matchB == b.stringProperties.end() ||
                    matchA->second != matchB->second)
                    continue;
                // The id comes from the clients' own properties, so the match is looked up and
                // both users are checked against it. If that fails, both tickets stay queued.
                const auto match = matches.Find(matchA->second);
                if (!match || !match->HasPlayer(a.connection->userId) || !match->HasPlayer(b.connection->userId))
                    continue;
                // The copies must be made before the erasures, because a and b refer into the
                // vector. The higher index j goes first so that i still points at the right
                // ticket.
                matched.emplace_back(a, b, match->id);
                tickets.erase(tickets.begin() + static_cast<std::ptrdiff_t>(j));
                tickets.erase(tickets.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                break;
            }
        }
    }
    // Sent after the lock is released, so building the events does not hold up callers of Add or
    // Remove.
    for (const auto& [a, b, matchId] : matched) SendMatched(a, b, matchId);
}

// Both players get the same token, valid for TOKEN_SECONDS from now, and the same user list in the
// same order; "ticket" and "self" differ.
void MatchmakerQueue::SendMatched(const Ticket& a, const Ticket& b, const std::string& matchId) const {
    const std::string token = tokens.IssueMatchToken(matchId, Encoding::NowSeconds() + TOKEN_SECONDS);
    const auto userOf = [](const Ticket& t) {
        nlohmann::ordered_json user;
        user["presence"] = SessionRegistry::Presence(*t.connection);
        if (!t.stringProperties.empty()) user["string_properties"] = t.stringProperties;
        if (!t.numericProperties.empty()) user["numeric_properties"] = t.numericProperties;
        return user;
    };
    for (const Ticket* own : {&a, &b}) {
        nlohmann::ordered_json body;
        body["ticket"] = own->ticket;
        body["token"] = token;
        body["users"].push_back(userOf(a));
        body["users"].push_back(userOf(b));
        body["self"] = userOf(*own);
        nlohmann::ordered_json envelope;
        envelope["matchmaker_matched"] = std::move(body);
        own->connection->Send(envelope.dump());
    }
}

}  // namespace arvolt
