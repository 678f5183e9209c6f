// Friends through the HTTP API: the four states, blocking, removing, and paging by cursor.
#include <set>

#include "ServerFixture.h"
#include "server/core/Encoding.h"

namespace arvolt::test {
namespace {

class Friends : public ServerFixture {};

// Turns a friends page into (username, state) pairs in reply order, so comparing with Rows checks
// the order too. A page without "friends" gives an empty vector, which is how an empty list
// arrives: its body is "{}".
std::vector<std::pair<std::string, int>> Listed(const nlohmann::json& page) {
    std::vector<std::pair<std::string, int>> rows;
    if (page.contains("friends"))
        for (const auto& row : page["friends"]) rows.emplace_back(row["user"]["username"], row["state"]);
    return rows;
}

TEST_F(Friends, InviteAcceptBlockAndRemove) {
    const Player alice = SignUp("alice");
    const Player bob = SignUp("bob");
    const Player carol = SignUp("carol");
    using Rows = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(Call("GET", "/v2/friend?limit=5", alice).body, "{}");

    // One invite writes two sides: alice sees bob with state 1 and bob sees alice with state 2.
    EXPECT_EQ(Call("POST", "/v2/friend?usernames=bob", alice).body, "{}");
    EXPECT_EQ(Listed(Call("GET", "/v2/friend?limit=5", alice).Json()), (Rows{{"bob", 1}}));
    EXPECT_EQ(Listed(Call("GET", "/v2/friend?limit=5", bob).Json()), (Rows{{"alice", 2}}));
    // Accepting is the same POST as inviting. Because bob already holds alice's invite (state 2),
    // it moves both sides to 0 instead of adding a second row.
    EXPECT_EQ(Call("POST", "/v2/friend?ids=" + alice.userId, bob).status, 200);
    EXPECT_EQ(Listed(Call("GET", "/v2/friend?limit=5", alice).Json()), (Rows{{"bob", 0}}));
    EXPECT_EQ(Listed(Call("GET", "/v2/friend?limit=5", bob).Json()), (Rows{{"alice", 0}}));
    // The friend state is present even when it is 0.
    EXPECT_NE(Call("GET", "/v2/friend?limit=5", bob).body.find("\"state\":0"), std::string::npos);

    // A block shows in the blocker's list only: alice gets carol with state 3, while carol's list
    // stays empty.
    EXPECT_EQ(Call("POST", "/v2/friend/block?usernames=carol", alice).status, 200);
    EXPECT_EQ(Listed(Call("GET", "/v2/friend?limit=5", alice).Json()), (Rows{{"bob", 0}, {"carol", 3}}));
    EXPECT_EQ(Call("GET", "/v2/friend?limit=5", carol).body, "{}");
    EXPECT_EQ(Call("POST", "/v2/friend?usernames=alice", carol).status, 200);  // silently nothing
    EXPECT_EQ(Call("GET", "/v2/friend?limit=5", carol).body, "{}");
    // The state filter drops bob, whose state is 0, and keeps the blocked row.
    EXPECT_EQ(Listed(Call("GET", "/v2/friend?limit=5&state=3", alice).Json()), (Rows{{"carol", 3}}));

    // Removing takes away both sides, so bob's list empties although alice made the call.
    EXPECT_EQ(Call("DELETE", "/v2/friend?usernames=bob", alice).status, 200);
    EXPECT_EQ(Call("GET", "/v2/friend?limit=5", bob).body, "{}");
    EXPECT_EQ(Call("DELETE", "/v2/friend?usernames=carol", alice).status, 200);  // unblock
    EXPECT_EQ(Call("GET", "/v2/friend?limit=5", alice).body, "{}");

    EXPECT_EQ(Call("POST", "/v2/friend?usernames=nosuchuser", alice).body,
              R"({"code":3,"message":"No valid ID or username was provided."})");
    EXPECT_EQ(Call("POST", "/v2/friend?usernames=alice", alice).body,
              R"({"code":3,"message":"Cannot add self as friend."})");
    // The friendship with bob ended further up, so this checks that removing someone who is no
    // longer a friend still answers 200.
    EXPECT_EQ(Call("DELETE", "/v2/friend?usernames=bob", alice).status, 200);
}

TEST_F(Friends, TwelveFriendsComeInPagesOfFiveFiveAndTwo) {
    const Player pager = SignUp("pager");
    std::string query = "/v2/friend?";
    // All twelve names go into one request as repeated "usernames" parameters; each account is
    // created before that request is sent.
    for (int i = 1; i <= 12; ++i) {
        SignUp("f" + std::to_string(i));
        query += "usernames=f" + std::to_string(i) + "&";
    }
    ASSERT_EQ(Call("POST", query, pager).status, 200);
    std::vector<size_t> pages;
    std::set<std::string> seen;
    std::string cursor;
    // Three rounds are expected. The bound of 20 ends the test with a failure, not an endless
    // loop, should the server keep handing out cursors.
    for (int page = 0; page < 20; ++page) {
        const auto reply = Call(
            "GET", "/v2/friend?limit=5&" + (cursor.empty() ? "" : "cursor=" + Encoding::PercentEncode(cursor)), pager);
        ASSERT_EQ(reply.status, 200) << reply.body;
        const auto json = reply.Json();
        pages.push_back(json["friends"].size());
        for (const auto& row : json["friends"]) seen.insert(row["user"]["username"].get<std::string>());
        // The last page is the one without a cursor, and its size is already in `pages` at this
        // point.
        if (!json.contains("cursor")) break;
        cursor = json["cursor"];
    }
    EXPECT_EQ(pages, (std::vector<size_t>{5, 5, 2}));
    // The pages hold 5 + 5 + 2 = 12 rows, so twelve distinct names mean that no friend came twice
    // and none was skipped.
    EXPECT_EQ(seen.size(), 12u);

    // Exactly twelve rows fill this page. A cursor here would lead to an empty page.
    EXPECT_FALSE(Call("GET", "/v2/friend?limit=12", pager).Json().contains("cursor"));
    EXPECT_EQ(Call("GET", "/v2/friend?limit=5&cursor=garbage", pager).body,
              R"({"code":3,"message":"Cursor is invalid."})");
    for (const char* limit : {"0", "1001"})
        EXPECT_EQ(Call("GET", std::string("/v2/friend?limit=") + limit, pager).body,
                  R"({"code":3,"message":"Invalid limit - limit must be between 1 and 1000."})");
}

TEST_F(Friends, OnlineShowsWhileTheFriendHasASocket) {
    const Player alice = SignUp("alice");
    const Player bob = SignUp("bob");
    ASSERT_EQ(Call("POST", "/v2/friend?usernames=bob", alice).status, 200);
    // Bob has not accepted the invite, yet his presence is already shown to alice. While he has no
    // socket the field is left out, not sent as false.
    EXPECT_FALSE(Call("GET", "/v2/friend", alice).Json()["friends"][0]["user"].contains("online"));
    auto socket = TestSocket::Open(Port(), bob.token);
    ASSERT_TRUE(socket);
    EXPECT_TRUE(Call("GET", "/v2/friend", alice).Json()["friends"][0]["user"].value("online", false));
}

}  // namespace
}  // namespace arvolt::test
