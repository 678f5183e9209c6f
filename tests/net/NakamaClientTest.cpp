// The client's HTTP API against a real server on loopback: every operation the game uses, and the errors a
// player can meet.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "online/net/NakamaClient.h"

namespace arvolt::test {
namespace {

// Googletest builds a new fixture for each test, so each one starts with a fresh server and data
// folder. Names such as "alice" need to be unique only within their own test.
class NakamaClientTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a server that did not start is
    // reported once with its reason and not as a string of connection errors.
    void SetUp() override { ASSERT_TRUE(server.Running()) << server.StartError(); }

    NakamaSession SignUp(const std::string& name) {
        auto result = Await<NakamaSession>(client, [&](auto done) {
            client.AuthenticateEmail(name + "@example.com", "password123", true, name, done);
        });
        EXPECT_TRUE(result.Ok()) << result.error.ToString();
        return result.value.value_or(NakamaSession{});
    }

    // Must be declared before the client, whose initializer asks the running server for its
    // address and port.
    LoopbackServer server;
    NakamaClient client{server.Address()};
};

TEST_F(NakamaClientTest, SignUpCreatesTheAccountAndSignInFindsIt) {
    const NakamaSession created = SignUp("alice");
    EXPECT_TRUE(created.created);
    EXPECT_FALSE(created.userId.empty());
    EXPECT_EQ(created.username, "alice");
    EXPECT_FALSE(created.HasExpired(NakamaSession::NowUnixSeconds()));

    // Create is false and no username is given, so success means that the account was found by its
    // address and password.
    auto signIn = Await<NakamaSession>(client, [&](auto done) {
        client.AuthenticateEmail("alice@example.com", "password123", false, std::nullopt, done);
    });
    ASSERT_TRUE(signIn.Ok()) << signIn.error.ToString();
    EXPECT_FALSE(signIn.value->created);
    EXPECT_EQ(signIn.value->userId, created.userId);
}

// With create set to false, an unknown address must be refused and not quietly registered. The two
// cases differ in status and in text: 401 for the password, 404 for the account.
TEST_F(NakamaClientTest, WrongPasswordAndUnknownAddressSayWhy) {
    SignUp("bob");
    auto wrong = Await<NakamaSession>(client, [&](auto done) {
        client.AuthenticateEmail("bob@example.com", "wrong-password", false, std::nullopt, done);
    });
    ASSERT_FALSE(wrong.Ok());
    EXPECT_EQ(wrong.error.status, 401);
    EXPECT_EQ(wrong.error.message, "Invalid credentials.");

    auto unknown = Await<NakamaSession>(client, [&](auto done) {
        client.AuthenticateEmail("nobody@example.com", "password123", false, std::nullopt, done);
    });
    ASSERT_FALSE(unknown.Ok());
    EXPECT_EQ(unknown.error.status, 404);
    EXPECT_EQ(unknown.error.message, "User account not found.");
}

TEST_F(NakamaClientTest, WrongServerKeyIsRefused) {
    // Only the key in this copy of the address is changed. Create is true, so an unknown account
    // cannot be the cause of the refusal.
    ServerAddress address = server.Address();
    address.serverKey = "not-the-key";
    NakamaClient other(address);
    auto result = Await<NakamaSession>(other, [&](auto done) {
        other.AuthenticateEmail("carol@example.com", "password123", true, std::nullopt, done);
    });
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error.status, 401);
    EXPECT_EQ(result.error.message, "Server key invalid");
}

// The server under test uses TestVerifier, which accepts ids starting with "verified-" and tokens
// starting with "fb-token-". "someone-else" has neither prefix, so it is turned away although
// create is true.
TEST_F(NakamaClientTest, CustomIdAndFacebookSignInPassThroughTheServersCheck) {
    auto custom = Await<NakamaSession>(client, [&](auto done) {
        client.AuthenticateCustom("verified-player-1", true, std::nullopt, done);
    });
    ASSERT_TRUE(custom.Ok()) << custom.error.ToString();
    EXPECT_TRUE(custom.value->created);
    auto refused = Await<NakamaSession>(client, [&](auto done) {
        client.AuthenticateCustom("someone-else", true, std::nullopt, done);
    });
    EXPECT_FALSE(refused.Ok());
    auto facebook = Await<NakamaSession>(client, [&](auto done) {
        client.AuthenticateFacebook("fb-token-12345", true, std::nullopt, done);
    });
    ASSERT_TRUE(facebook.Ok()) << facebook.error.ToString();
    // The two ways of signing in were not linked, so they must lead to two separate accounts.
    EXPECT_NE(facebook.value->userId, custom.value->userId);
}

TEST_F(NakamaClientTest, StoredTokenRestoresTheSessionAndRefreshGivesAWorkingToken) {
    const NakamaSession session = SignUp("dave");
    // Restore rebuilds the session from the two token strings without asking the server, which is
    // why the user id and expiry time can be compared with the original straight away.
    const auto restored = NakamaSession::Restore(session.authToken, session.refreshToken);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->userId, session.userId);
    EXPECT_EQ(restored->expireTime, session.expireTime);
    EXPECT_TRUE(restored->CanRefresh(NakamaSession::NowUnixSeconds()));
    // The first text has two parts separated by dots, the second has three that hold no readable
    // content. Both must give no session, so a damaged stored token cannot pass for a login.
    EXPECT_FALSE(NakamaSession::Restore("not.a-token"));
    EXPECT_FALSE(NakamaSession::Restore("a.b.c"));

    auto refreshed = Await<NakamaSession>(client, [&](auto done) { client.SessionRefresh(*restored, done); });
    ASSERT_TRUE(refreshed.Ok()) << refreshed.error.ToString();
    EXPECT_EQ(refreshed.value->userId, session.userId);
    // A refresh renews the auth token and leaves the refresh token as it was.
    EXPECT_EQ(refreshed.value->refreshToken, session.refreshToken);
    // Uses the new token in a real call, as a session that merely looks right would not show that
    // the server accepts it.
    auto account = Await<NakamaAccount>(client, [&](auto done) { client.GetAccount(*refreshed.value, done); });
    ASSERT_TRUE(account.Ok()) << account.error.ToString();
    EXPECT_EQ(account.value->username, "dave");
}

TEST_F(NakamaClientTest, AccountDisplayNameChangesAlone) {
    const NakamaSession session = SignUp("erin");
    auto update = Await<NetNothing>(client, [&](auto done) { client.UpdateAccount(session, "Erin the Bold", done); });
    ASSERT_TRUE(update.Ok()) << update.error.ToString();
    auto account = Await<NakamaAccount>(client, [&](auto done) { client.GetAccount(session, done); });
    ASSERT_TRUE(account.Ok());
    EXPECT_EQ(account.value->userId, session.userId);
    // The username must survive, since the update sent a display name alone.
    EXPECT_EQ(account.value->username, "erin");
    EXPECT_EQ(account.value->displayName, "Erin the Bold");

    // A copy with nothing but the auth token spoiled, so the refusal can come from nothing else.
    // IsAuthFailure is checked because it tells a rejected session from other errors.
    NakamaSession garbage = session;
    garbage.authToken = "garbage";
    auto refused = Await<NakamaAccount>(client, [&](auto done) { client.GetAccount(garbage, done); });
    ASSERT_FALSE(refused.Ok());
    EXPECT_TRUE(refused.error.IsAuthFailure());
}

TEST_F(NakamaClientTest, StorageRoundTripKeepsTheValuesAndDropsWhatIsMissing) {
    const NakamaSession session = SignUp("frank");
    std::vector<StorageWrite> writes = {
        {"users.money", session.userId, R"({"money":120,"moneyTotal":300})"},
        {"users.decks", session.userId, R"({"decks":[[1,2,3]],"current":0})"},
    };
    auto written = Await<NetNothing>(client, [&](auto done) { client.WriteStorageObjects(session, writes, done); });
    ASSERT_TRUE(written.Ok()) << written.error.ToString();
    // Asks for three collections although two were written. The missing "users.quests" must simply
    // be left out, giving two objects and no error.
    auto read = Await<std::vector<NakamaStorageObject>>(client, [&](auto done) {
        client.ReadStorageObjects(session,
                                  {{"users.money", session.userId, session.userId},
                                   {"users.decks", session.userId, session.userId},
                                   {"users.quests", session.userId, session.userId}},
                                  done);
    });
    ASSERT_TRUE(read.Ok()) << read.error.ToString();
    ASSERT_EQ(read.value->size(), 2u);
    for (const auto& object : *read.value) {
        // The expected value is chosen by collection name, so the test does not depend on the
        // order of the answer.
        const auto& expected = object.collection == "users.money" ? writes[0] : writes[1];
        // Both sides are parsed before comparing, so a change in spacing or key order made on the
        // way does not count as a difference.
        EXPECT_EQ(nlohmann::json::parse(object.value), nlohmann::json::parse(expected.value)) << object.collection;
    }
    // "[1,2]" is valid JSON but an array. A stored value has to be an object, so the server
    // answers 400.
    auto notAnObject = Await<NetNothing>(client, [&](auto done) {
        client.WriteStorageObjects(session, {{"users.money", session.userId, "[1,2]"}}, done);
    });
    EXPECT_FALSE(notAnObject.Ok());
    EXPECT_EQ(notAnObject.error.status, 400);
}

// Follows one friendship through its states as the calls show them: 1 for a request sent, 2 for
// one received, 0 once both sides have added each other, and 3 for a blocked user. The second
// argument of ListFriends filters by these numbers, and nullopt lists them without a filter.
TEST_F(NakamaClientTest, FriendsAddListAcceptDeleteAndBlock) {
    const NakamaSession gina = SignUp("gina");
    const NakamaSession hank = SignUp("hank");
    // The session is not needed, since ivan acts on nothing and just has to exist under that name.
    SignUp("ivan");
    ASSERT_TRUE(Await<NetNothing>(client, [&](auto done) { client.AddFriend(gina, "hank", done); }).Ok());
    auto ginaList = Await<FriendList>(client, [&](auto done) { client.ListFriends(gina, std::nullopt, 5, "", done); });
    ASSERT_TRUE(ginaList.Ok());
    ASSERT_EQ(ginaList.value->friends.size(), 1u);
    EXPECT_EQ(ginaList.value->friends[0].username, "hank");
    EXPECT_EQ(ginaList.value->friends[0].state, 1);
    // The same request seen from the other side: hank finds gina under state 2, with nothing
    // accepted yet.
    auto hankList = Await<FriendList>(client, [&](auto done) { client.ListFriends(hank, 2, 5, "", done); });
    ASSERT_TRUE(hankList.Ok());
    ASSERT_EQ(hankList.value->friends.size(), 1u);
    EXPECT_EQ(hankList.value->friends[0].userId, gina.userId);

    // There is no separate call to accept. Adding someone whose request is waiting completes the
    // friendship, and gina's entry for hank moves from 1 to 0.
    ASSERT_TRUE(Await<NetNothing>(client, [&](auto done) { client.AddFriend(hank, "gina", done); }).Ok());
    ginaList = Await<FriendList>(client, [&](auto done) { client.ListFriends(gina, 0, 5, "", done); });
    ASSERT_EQ(ginaList.value->friends.size(), 1u);
    EXPECT_EQ(ginaList.value->friends[0].state, 0);

    // Blocking needs no earlier friendship: gina and ivan had no relation before this.
    ASSERT_TRUE(Await<NetNothing>(client, [&](auto done) { client.BlockFriend(gina, "ivan", done); }).Ok());
    ginaList = Await<FriendList>(client, [&](auto done) { client.ListFriends(gina, 3, 5, "", done); });
    ASSERT_EQ(ginaList.value->friends.size(), 1u);
    EXPECT_EQ(ginaList.value->friends[0].username, "ivan");

    ASSERT_TRUE(Await<NetNothing>(client, [&](auto done) { client.DeleteFriend(gina, "hank", done); }).Ok());
    // Filtered to state 0, so the blocked ivan does not appear and the list is empty once hank is
    // deleted.
    ginaList = Await<FriendList>(client, [&](auto done) { client.ListFriends(gina, 0, 5, "", done); });
    EXPECT_TRUE(ginaList.value->friends.empty());

    auto unknown = Await<NetNothing>(client, [&](auto done) { client.AddFriend(gina, "nobody-here", done); });
    ASSERT_FALSE(unknown.Ok());
    EXPECT_EQ(unknown.error.message, "No valid ID or username was provided.");
}

// Seven friends with a page size of five give pages of five and two. The first request passes an
// empty cursor, and an empty cursor in an answer means that no page follows.
TEST_F(NakamaClientTest, FriendPagesFollowThePercentEncodedCursor) {
    const NakamaSession owner = SignUp("pager");
    for (int i = 0; i < 7; ++i) {
        SignUp("pal" + std::to_string(i));
        ASSERT_TRUE(Await<NetNothing>(client, [&](auto done) {
                        client.AddFriend(owner, "pal" + std::to_string(i), done);
                    }).Ok());
    }
    auto first = Await<FriendList>(client, [&](auto done) { client.ListFriends(owner, std::nullopt, 5, "", done); });
    ASSERT_TRUE(first.Ok());
    EXPECT_EQ(first.value->friends.size(), 5u);
    // Must stop the test here: with an empty cursor the next call would fetch the first page again
    // and the count of two would fail for a misleading reason.
    ASSERT_FALSE(first.value->cursor.empty());
    auto second = Await<FriendList>(client, [&](auto done) {
        client.ListFriends(owner, std::nullopt, 5, first.value->cursor, done);
    });
    ASSERT_TRUE(second.Ok()) << second.error.ToString();
    EXPECT_EQ(second.value->friends.size(), 2u);
    EXPECT_TRUE(second.value->cursor.empty());
}

// No scores were submitted to this fresh server, so "rookie" and "master" exist but are empty.
// That has to be a successful answer with no records, to be told apart from a board that does not
// exist, which is an error.
TEST_F(NakamaClientTest, EmptyLeaderboardsListNoRecordsAndUnknownOnesFail) {
    const NakamaSession session = SignUp("judy");
    auto top = Await<std::vector<LeaderboardRecord>>(client, [&](auto done) {
        client.ListLeaderboardRecords(session, "rookie", 20, done);
    });
    ASSERT_TRUE(top.Ok()) << top.error.ToString();
    EXPECT_TRUE(top.value->empty());
    auto around = Await<std::vector<LeaderboardRecord>>(client, [&](auto done) {
        client.ListLeaderboardRecordsAroundOwner(session, "master", session.userId, 20, done);
    });
    ASSERT_TRUE(around.Ok()) << around.error.ToString();
    EXPECT_TRUE(around.value->empty());
    auto unknown = Await<std::vector<LeaderboardRecord>>(client, [&](auto done) {
        client.ListLeaderboardRecords(session, "no-such-board", 20, done);
    });
    EXPECT_FALSE(unknown.Ok());
}

TEST_F(NakamaClientTest, PlainHttpToARemoteHostIsRefusedBeforeAnyConnection) {
    // The copied address keeps the scheme "http", which is accepted for loopback; changing the
    // host alone is enough to have it refused.
    ServerAddress remote = server.Address();
    remote.host = "game.example.com";
    NakamaClient other(remote);
    auto result = Await<NakamaSession>(other, [&](auto done) {
        other.AuthenticateEmail("x@example.com", "password123", true, std::nullopt, done);
    });
    ASSERT_FALSE(result.Ok());
    // Status 0 means that no HTTP answer was received, so the error came from the client itself.
    // The text has to mention https, which tells the player what the address lacks.
    EXPECT_EQ(result.error.status, 0);
    EXPECT_NE(result.error.message.find("https"), std::string::npos) << result.error.message;
}

TEST_F(NakamaClientTest, AStoppedServerGivesAConnectionError) {
    // Read before Stop, because Port() gives 0 once the server is gone. Address() still works then
    // but carries that 0, so the saved port is put back below.
    const uint16_t port = server.Port();
    server.Stop();
    ServerAddress address = server.Address();
    address.port = port;
    NakamaClient other(address);
    auto result = Await<NakamaSession>(other, [&](auto done) {
        other.AuthenticateEmail("x@example.com", "password123", true, std::nullopt, done);
    });
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error.status, 0);
    // The message names the step that failed and the host, so a player can tell an unreachable
    // server from a refused login.
    EXPECT_NE(result.error.message.find("connecting to 127.0.0.1"), std::string::npos) << result.error.message;
}

}  // namespace
}  // namespace arvolt::test
