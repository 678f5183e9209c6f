#pragma once
// Two scripted players in the test: search through "matchmaker-add", follow the stream message into the
// standard matchmaker, join the match and play placements as the game client does.
#include <functional>
#include <string>
#include <vector>

#include "ServerFixture.h"

namespace arvolt::test {

struct MatchClient {
    Player player;
    std::unique_ptr<TestSocket> socket;
    std::vector<std::string> deck;
    std::string matchId;
    size_t nextSlot = 0;
    int cid = 0;

    std::string NextCid() { return "c" + std::to_string(++cid); }
    // The RPC's reply frame (rpc or error envelope).
    nlohmann::json Rpc(const std::string& id, const std::string& payload);
    void SendMatchData(const nlohmann::json& message, const std::string& opCode = "2");
    void Place(int field, const std::string& card);
    void PlaceNext(int field) { Place(field, deck[nextSlot++]); }
    // A ping answered: every frame sent before it has been handed to the match, whose strand takes them in order.
    void Sync();
};

// Both clients search with `payload`, are paired, enter the matchmaker and join; returns the match id, or ""
// (with test failures) when a step did not happen.
// `betweenJoins` runs after a has joined and before b joins; b does not join when it returns false.
std::string PairAndJoin(MatchClient& a, MatchClient& b, const nlohmann::json& payloadA, const nlohmann::json& payloadB,
                        const std::function<bool()>& betweenJoins = nullptr);

}  // namespace arvolt::test
