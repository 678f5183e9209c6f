/*
 * Drives two clients from search to a joined match over their sockets. PairAndJoin sends both
 * searches, then EnterMatchmaker turns each client's stream message into a matchmaker ticket, and
 * Join trades the resulting token for a match id. Requests carry a fresh cid, by which the reply
 * is found among the other frames. Failed steps are recorded as test failures, and the helpers
 * return early where the next step would lack its data.
 */
#include "MatchFlow.h"

#include "server/core/Encoding.h"

namespace arvolt::test {

nlohmann::json MatchClient::Rpc(const std::string& id, const std::string& payload) {
    const std::string c = NextCid();
    socket->Send({{"cid", c}, {"rpc", {{"id", id}, {"payload", payload}}}});
    // Without a reply this is a null JSON value, on which contains() is false, so callers can test
    // it like any other reply.
    return socket->WaitForCid(c).value_or(nlohmann::json());
}

void MatchClient::SendMatchData(const nlohmann::json& message, const std::string& opCode) {
    socket->Send({{"match_data_send",
                   {{"match_id", matchId},
                    {"op_code", opCode},
                    {"data", Encoding::Base64Encode(message.dump())},
                    {"presences", nlohmann::json::array()}}}});
}

void MatchClient::Sync() {
    EXPECT_TRUE(socket->Sync()) << player.username << " got no pong";
}

void MatchClient::Place(int field, const std::string& card) {
    // Names the sender as the placing player; a placement that names the other player is refused.
    SendMatchData({{"gameField", field}, {"card", card}, {"userId", player.userId}});
}

namespace {

bool EnterMatchmaker(MatchClient& client, const std::string& gameType) {
    const auto stream = client.socket->WaitFor([](const nlohmann::json& f) { return f.contains("stream_data"); });
    EXPECT_TRUE(stream) << client.player.username << " got no stream message";
    if (!stream) return false;
    EXPECT_EQ((*stream)["stream_data"]["stream"]["subject"], client.player.userId);
    const auto message = nlohmann::json::parse((*stream)["stream_data"]["data"].get<std::string>());
    EXPECT_EQ(message["connection"], "");
    // This id only ties the two searches together. The id of the match itself arrives with the
    // reply to match_join.
    const std::string matchId = message["matchID"];
    const std::string c = client.NextCid();
    // The query demands the same openMatchID that the ticket carries as its own property, and both
    // counts are 2, so the pair finds each other and not some other searcher.
    client.socket->Send({{"cid", c},
                         {"matchmaker_add",
                          {{"min_count", 2},
                           {"max_count", 2},
                           {"query", "+properties.openMatchID:" + matchId},
                           {"string_properties", {{"openMatchID", matchId}, {"gameType", gameType}}}}}});
    const auto ticket = client.socket->WaitForCid(c);
    EXPECT_TRUE(ticket && ticket->contains("matchmaker_ticket")) << (ticket ? ticket->dump() : "no reply");
    return ticket && ticket->contains("matchmaker_ticket");
}

bool Join(MatchClient& client) {
    const auto matched =
        client.socket->WaitFor([](const nlohmann::json& f) { return f.contains("matchmaker_matched"); });
    EXPECT_TRUE(matched) << client.player.username << " was not matched";
    if (!matched) return false;
    EXPECT_EQ((*matched)["matchmaker_matched"]["users"].size(), 2u);
    const std::string c = client.NextCid();
    // Joins by the token from the matched frame; matchId is set only once the server has confirmed
    // the join.
    client.socket->Send({{"cid", c}, {"match_join", {{"token", (*matched)["matchmaker_matched"]["token"]}}}});
    const auto joined = client.socket->WaitForCid(c);
    EXPECT_TRUE(joined && joined->contains("match")) << (joined ? joined->dump() : "no reply");
    if (!joined || !joined->contains("match")) return false;
    client.matchId = (*joined)["match"]["match_id"];
    return true;
}

}  // namespace

std::string PairAndJoin(MatchClient& a, MatchClient& b, const nlohmann::json& payloadA,
                        const nlohmann::json& payloadB, const std::function<bool()>& betweenJoins) {
    // Both searches go out before either client waits for its stream message, because a pair needs
    // two searchers. The same holds for the two matchmaker tickets, which are both placed before
    // the first Join.
    const auto ticketA = a.Rpc("matchmaker-add", payloadA.dump());
    const auto ticketB = b.Rpc("matchmaker-add", payloadB.dump());
    EXPECT_TRUE(ticketA.contains("rpc")) << ticketA.dump();
    EXPECT_TRUE(ticketB.contains("rpc")) << ticketB.dump();
    const std::string gameType = payloadA["gameType"];
    if (!EnterMatchmaker(a, gameType) || !EnterMatchmaker(b, gameType)) return "";
    if (!Join(a)) return "";
    // Returns a's match id, not "", so a caller that stops b on purpose can tell this from a
    // failed step.
    if (betweenJoins && !betweenJoins()) return a.matchId;
    if (!Join(b)) return "";
    EXPECT_EQ(a.matchId, b.matchId);
    return a.matchId;
}

}  // namespace arvolt::test
