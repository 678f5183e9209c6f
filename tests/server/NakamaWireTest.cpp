// Answers a stock Nakama client can tell apart, held to what a real Nakama 3.15.0 answers: error statuses, codes
// and texts, listing orders and defaults, socket events. Where the server keeps a safer answer, docs/protocol.md
// says why and the test holds that answer instead.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "ServerFixture.h"
#include "server/core/Encoding.h"
#include "server/storage/StorageBackend.h"

namespace arvolt::test {
namespace {

// Adds nothing to ServerFixture and overrides no setting, so the limits and defaults held below
// are those of the server as the fixture starts it.
class NakamaWire : public ServerFixture {};

// Builds one entry for the "objects" list of a storage write. The value is JSON text carried as a
// string, so callers pass R"({"n":1})" rather than a nested object. The write permission is left
// out, so the server's default applies to it.
nlohmann::json Object(const std::string& collection, const std::string& key, const std::string& value, int read) {
    return {{"collection", collection}, {"key", key}, {"value", value}, {"permission_read", read}};
}

// Runs a table of single requests against one server and compares status and body exactly. Bodies
// are compared as raw text, so the order of the keys and the spacing count too: the RPC errors put
// "code" last, the others put it first.
TEST_F(NakamaWire, ErrorsAnswerWithNakamasStatusCodeAndText) {
    const Player alice = SignUp("alice");
    // A well-formed id that belongs to no account. It takes the request past the format check that
    // stops "not-a-uuid", which is why its case expects 200 and "{}" where the malformed id
    // expects 400.
    const std::string unknownId = Encoding::NewUuid();
    // Chooses the credentials of a case: the sign-in cases send the server key, all the others
    // send alice's session token.
    enum class As { SERVER_KEY, ALICE };
    struct Case {
        const char* name;
        As as;
        const char* method;
        std::string target;
        std::string body;
        int status;
        std::string reply;
    };
    // The replies to ids that are not UTF-8 are ordinary literals because a raw string would leave
    // \xEF\xBF\xBD, the UTF-8 bytes of U+FFFD, as plain text. Each bad byte gets its own
    // replacement: %FF gives one, %C0%AF gives two. Friend states 4 and -1 lie just outside the
    // two ends of the accepted range 0 to 3. The cases share one server and one alice, so a new
    // case that succeeds in changing something can affect those after it and the empty friend list
    // checked at the end.
    const std::vector<Case> cases = {
        {"score written by a client", As::ALICE, "POST", "/v2/leaderboard/rookie", R"({"score":"10"})", 403,
         R"({"code":7,"message":"Leaderboard only allows authoritative score submissions."})"},
        {"score deleted by a client", As::ALICE, "DELETE", "/v2/leaderboard/rookie", "", 403,
         R"({"code":7,"message":"Leaderboard only allows authoritative score deletions."})"},
        {"user by a malformed id", As::ALICE, "GET", "/v2/user?ids=not-a-uuid", "", 400,
         R"({"code":3,"message":"ID 'not-a-uuid' is not a valid system ID."})"},
        // An id that is not even text comes back in the error with its bad bytes replaced, never as a fault.
        {"user by an id that is not UTF-8", As::ALICE, "GET", "/v2/user?ids=ab%FF", "", 400,
         "{\"code\":3,\"message\":\"ID 'ab\xEF\xBF\xBD' is not a valid system ID.\"}"},
        {"friend by an id that is not UTF-8", As::ALICE, "POST", "/v2/friend?ids=%C0%AF", "", 400,
         "{\"code\":3,\"message\":\"Invalid user ID '\xEF\xBF\xBD\xEF\xBF\xBD'.\"}"},
        {"storage read with a malformed owner", As::ALICE, "POST", "/v2/storage",
         R"({"object_ids":[{"collection":"saves","key":"slot","user_id":"not-a-uuid"}]})", 400,
         R"({"code":3,"message":"Invalid user ID - make sure user ID is a valid UUID."})"},
        {"storage list with a malformed owner", As::ALICE, "GET", "/v2/storage/saves?user_id=not-a-uuid", "", 400,
         R"({"code":3,"message":"Invalid user ID - make sure user ID is a valid UUID."})"},
        {"leaderboard around a malformed owner", As::ALICE, "GET", "/v2/leaderboard/rookie/owner/not-a-uuid", "", 400,
         R"({"code":3,"message":"Invalid owner ID provided."})"},
        {"friend by an unknown id", As::ALICE, "POST", "/v2/friend?ids=" + unknownId, "", 200, "{}"},
        {"friend by a malformed id", As::ALICE, "POST", "/v2/friend?ids=not-a-uuid", "", 400,
         R"({"code":3,"message":"Invalid user ID 'not-a-uuid'."})"},
        {"friend by an unknown username", As::ALICE, "POST", "/v2/friend?usernames=nobody", "", 400,
         R"({"code":3,"message":"No valid ID or username was provided."})"},
        {"sign-in by an unknown username", As::SERVER_KEY, "POST",
         "/v2/account/authenticate/email?create=false&username=nobody", R"({"password":"password123"})", 404,
         R"({"code":5,"message":"User account not found."})"},
        {"sign-in by an unknown method", As::SERVER_KEY, "POST", "/v2/account/authenticate/nosuch", "{}", 404,
         R"({"code":5,"message":"Not Found"})"},
        {"sign-in by a method of the wire format not offered here", As::SERVER_KEY, "POST",
         "/v2/account/authenticate/device", R"({"id":"device-0123456789"})", 501,
         R"({"code":12,"message":"This sign-in method is not available on this server."})"},
        {"unknown RPC with an object body", As::ALICE, "POST", "/v2/rpc/nosuch", R"({"a":1})", 404,
         R"({"error":"RPC function not found","message":"RPC function not found","code":5})"},
        {"known RPC with an object body", As::ALICE, "POST", "/v2/rpc/matchmaker-remove", R"({"a":1})", 400,
         R"({"error":"json: cannot unmarshal object into Go value of type string",)"
         R"("message":"json: cannot unmarshal object into Go value of type string","code":3})"},
        {"storage write without a value", As::ALICE, "PUT", "/v2/storage",
         R"({"objects":[{"collection":"saves","key":"slot"}]})", 400,
         R"({"code":3,"message":"Invalid collection or key value supplied. They must be set."})"},
        {"storage write without a collection", As::ALICE, "PUT", "/v2/storage",
         R"({"objects":[{"collection":"","key":"slot","value":"{}"}]})", 400,
         R"({"code":3,"message":"Invalid collection or key value supplied. They must be set."})"},
        {"storage write without a key", As::ALICE, "PUT", "/v2/storage",
         R"({"objects":[{"collection":"saves","key":"","value":"{}"}]})", 400,
         R"({"code":3,"message":"Invalid collection or key value supplied. They must be set."})"},
        {"read permission 3", As::ALICE, "PUT", "/v2/storage",
         R"({"objects":[{"collection":"saves","key":"slot","value":"{}","permission_read":3}]})", 400,
         R"({"code":3,"message":"Invalid Read permission supplied. It must be either 0, 1 or 2."})"},
        {"write permission 2", As::ALICE, "PUT", "/v2/storage",
         R"({"objects":[{"collection":"saves","key":"slot","value":"{}","permission_write":2}]})", 400,
         R"({"code":3,"message":"Invalid Write permission supplied. It must be either 0 or 1."})"},
        {"storage list with a bad cursor", As::ALICE, "GET", "/v2/storage/saves?cursor=garbage", "", 400,
         R"({"code":3,"message":"Malformed cursor was used."})"},
        {"leaderboard with a bad cursor", As::ALICE, "GET", "/v2/leaderboard/rookie?cursor=garbage", "", 400,
         R"({"code":3,"message":"Cursor is invalid or expired."})"},
        {"friends in state 4", As::ALICE, "GET", "/v2/friend?state=4", "", 400,
         R"({"code":3,"message":"Invalid state - state must be between 0 and 3."})"},
        {"friends in state -1", As::ALICE, "GET", "/v2/friend?state=-1", "", 400,
         R"({"code":3,"message":"Invalid state - state must be between 0 and 3."})"},
    };
    for (const auto& c : cases) {
        const std::string authorization = c.as == As::SERVER_KEY ? BasicAuth("defaultkey") : Bearer(alice.token);
        // Goes through HttpCall instead of Call because the Authorization header changes from case
        // to case, while Call takes a signed-in player.
        const auto reply = HttpCall(Port(), c.method, c.target, authorization, c.body);
        // EXPECT rather than ASSERT, so one wrong answer doesn't hide the cases after it; the name
        // tells which row failed.
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body, c.reply) << c.name;
    }
    // The unknown id added nobody.
    EXPECT_EQ(Call("GET", "/v2/friend", alice).body, "{}");
}

// Three players invite alice, which gives her three friend entries in state 2. With pages of two,
// the first page must then leave a cursor, both with the filter state=2 and without it.
TEST_F(NakamaWire, FriendCursorsMustBePercentEncodedAndKeepTheirStateFilter) {
    const Player alice = SignUp("alice");
    for (const char* name : {"bob", "carol", "dave"}) {
        const Player other = SignUp(name);
        ASSERT_EQ(Call("POST", "/v2/friend?usernames=alice", other).status, 200);
    }
    // No state filter here: the cursor is tied to that choice, and the checks below use it both
    // with and without a filter.
    const auto first = Call("GET", "/v2/friend?limit=2", alice).Json();
    ASSERT_TRUE(first.contains("cursor"));
    const std::string cursor = first["cursor"];
    EXPECT_EQ(
        Call("GET", "/v2/friend?limit=2&cursor=" + Encoding::PercentEncode(cursor), alice).Json()["friends"].size(),
        1u);
    // Unencoded, its '+' is read as a space.
    ASSERT_NE(cursor.find('+'), std::string::npos);
    // The assertion just before keeps this check meaningful: without a '+' the raw cursor might
    // survive URL decoding unchanged and be accepted.
    EXPECT_EQ(Call("GET", "/v2/friend?limit=2&cursor=" + cursor, alice).body,
              R"({"code":3,"message":"Cursor is invalid."})");
    // Encoded correctly this time, so the refusal can only come from the filter: the cursor was
    // made without a state and is sent with state=2.
    EXPECT_EQ(Call("GET", "/v2/friend?limit=2&state=2&cursor=" + Encoding::PercentEncode(cursor), alice).body,
              R"({"code":3,"message":"Cursor is invalid."})");
    // A cursor made under a state filter pages that filter only.
    const std::string invited = Call("GET", "/v2/friend?limit=2&state=2", alice).Json()["cursor"];
    EXPECT_EQ(Call("GET", "/v2/friend?limit=2&state=2&cursor=" + Encoding::PercentEncode(invited), alice).status, 200);
    // The reverse mismatch: a cursor made under state=2 is refused when the request names no
    // state.
    EXPECT_EQ(Call("GET", "/v2/friend?limit=2&cursor=" + Encoding::PercentEncode(invited), alice).status, 400);
}

// Checks who sees which objects and in what order. Read permission 2 makes an object public, 1
// shows it to its owner only, and 0 keeps it out of client listings, even the owner's.
TEST_F(NakamaWire, StorageListingsFollowNakamasOwnersAndOrder) {
    const Player alice = SignUp("alice");
    const Player bob = SignUp("bob");
    // Written in the order d, a, c, b, e, so a listing that merely returned insertion order would
    // fail. Object "e" has read permission 0 and must appear in none of the listings below.
    const nlohmann::json aliceObjects = {{"objects",
                                          {Object("cards", "d", R"({"n":1})", 2), Object("cards", "a", R"({"n":2})", 2),
                                           Object("cards", "c", R"({"n":3})", 1), Object("cards", "b", R"({"n":4})", 1),
                                           Object("cards", "e", R"({"n":5})", 0)}}};
    ASSERT_EQ(Call("PUT", "/v2/storage", alice, aliceObjects.dump()).status, 200);
    // Bob's "a" shares its key with alice's, which forces the listing of all owners to break a tie
    // by owner. His "z" is private and must stay out of alice's view.
    const nlohmann::json bobObjects = {
        {"objects", {Object("cards", "a", R"({"n":6})", 2), Object("cards", "z", R"({"n":7})", 1)}}};
    ASSERT_EQ(Call("PUT", "/v2/storage", bob, bobObjects.dump()).status, 200);

    // Turns a listing into strings such as "b@private". Every permission other than 1 is labelled
    // public, so if "e" leaked it would show up as "e@public" and break the comparison.
    const auto keysOf = [](const nlohmann::json& listing) {
        std::vector<std::string> keys;
        for (const auto& object : listing["objects"])
            keys.push_back(object["key"].get<std::string>() + "@" +
                           (object["permission_read"] == 1 ? "private" : "public"));
        return keys;
    };
    // One's own objects, the private ones first, each group by key; in pages of two that keep the order.
    std::vector<std::string> walked;
    std::string cursor;
    std::vector<size_t> pages;
    // Two pages are expected; the bound of five ends the loop even if the server kept handing out
    // cursors.
    for (int page = 0; page < 5; ++page) {
        const auto listing = Call("GET",
                                  "/v2/storage/cards?limit=2&user_id=" + alice.userId +
                                      (cursor.empty() ? "" : "&cursor=" + Encoding::PercentEncode(cursor)),
                                  alice)
                                 .Json();
        const auto keys = keysOf(listing);
        pages.push_back(keys.size());
        walked.insert(walked.end(), keys.begin(), keys.end());
        // A listing without a cursor is the last page, and its keys have already been added above.
        if (!listing.contains("cursor")) break;
        cursor = listing["cursor"];
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"b@private", "c@private", "a@public", "d@public"}));
    // Four visible objects fill two pages exactly. The second page must therefore come without a
    // cursor: one more request would have added another entry, giving for example {2, 2, 0}.
    EXPECT_EQ(pages, (std::vector<size_t>{2, 2}));
    // Someone else's: their public objects only.
    EXPECT_EQ(keysOf(Call("GET", "/v2/storage/cards?user_id=" + alice.userId, bob).Json()),
              (std::vector<std::string>{"a@public", "d@public"}));
    // No owner named: the public objects of every owner, by key then owner; private ones of the caller too stay out.
    const auto everyone = Call("GET", "/v2/storage/cards", alice).Json();
    std::vector<std::string> owners;
    for (const auto& object : everyone["objects"])
        owners.push_back(object["key"].get<std::string>() + "@" +
                         (object["user_id"] == alice.userId ? "alice" : "bob"));
    std::vector<std::string> expected = {"a@alice", "a@bob", "d@alice"};
    // The test doesn't choose the user ids, so either player may sort first. Only the two "a"
    // entries depend on that; "d" has the greater key and stays last.
    if (bob.userId < alice.userId) expected = {"a@bob", "a@alice", "d@alice"};
    EXPECT_EQ(owners, expected);
}

// Three records and no limit in the request: each page must hold a single record, starting from
// the highest score.
TEST_F(NakamaWire, ALeaderboardListingWithoutALimitHoldsOneRecord) {
    const Player alice = SignUp("alice");
    for (int i = 0; i < 3; ++i) {
        const std::string owner = Encoding::NewUuid();
        // Written straight into the storage, since a client may not submit scores to this
        // leaderboard. The scores rise with i (1000, 1001, 1002), so the best record is the last
        // one written and insertion order can't pass for rank order.
        server->Storage().PutRecord({"rookie", owner, "player" + std::to_string(i), 1000 + i, 0, 1, "{}", 1, 1});
    }
    const auto first = Call("GET", "/v2/leaderboard/rookie", alice).Json();
    ASSERT_EQ(first["records"].size(), 1u);
    // Scores travel as JSON strings, hence "1002" in quotes.
    EXPECT_EQ(first["records"][0]["score"], "1002");
    ASSERT_TRUE(first.contains("next_cursor"));
    // The default of one record must hold on a continued listing too: the cursor leads to 1001
    // alone, not to both remaining records.
    const auto second =
        Call("GET", "/v2/leaderboard/rookie?cursor=" + Encoding::PercentEncode(first["next_cursor"].get<std::string>()),
             alice)
            .Json();
    ASSERT_EQ(second["records"].size(), 1u);
    EXPECT_EQ(second["records"][0]["score"], "1001");
}

// Follows one socket through three updates: set a status, go offline, come back. Events are
// compared whole, so a "joins" or "leaves" key that shouldn't be there fails the test just as a
// wrong status does.
TEST_F(NakamaWire, AStatusUpdateIsAnEventOnTheSocketsOwnStatusStream) {
    const Player alice = SignUp("alice");
    auto socket = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(socket);
    // The presence expected for this socket; only the status differs between events. The session
    // id is part of it, so the event must name this very connection and not just the user.
    const auto presence = [&](const char* status) {
        return nlohmann::json{
            {"user_id", alice.userId}, {"session_id", socket->sessionId}, {"username", "alice"}, {"status", status}};
    };
    // Called once after each update. The test relies on each call returning the event of the
    // latest update and not an earlier one again.
    const auto event = [&] {
        return socket->WaitFor([](const nlohmann::json& f) { return f.contains("status_presence_event"); });
    };
    socket->Send({{"cid", "1"}, {"status_update", {{"status", "in a game"}}}});
    ASSERT_TRUE(socket->WaitForCid("1"));
    auto update = event();
    ASSERT_TRUE(update);
    // A change of status is a leave with the old status plus a join with the new one. The socket
    // starts out present with an empty status, so even the first update has something to leave.
    EXPECT_EQ((*update)["status_presence_event"],
              (nlohmann::json{{"leaves", {presence("")}}, {"joins", {presence("in a game")}}}));
    // No status: appearing offline, a leave only.
    socket->Send({{"cid", "2"}, {"status_update", nlohmann::json::object()}});
    ASSERT_TRUE(socket->WaitForCid("2"));
    update = event();
    ASSERT_TRUE(update);
    // The leave carries the status being given up, "in a game", and there is no "joins" key.
    EXPECT_EQ((*update)["status_presence_event"], (nlohmann::json{{"leaves", {presence("in a game")}}}));
    // Online again: a join only.
    socket->Send({{"cid", "3"}, {"status_update", {{"status", "back"}}}});
    ASSERT_TRUE(socket->WaitForCid("3"));
    update = event();
    ASSERT_TRUE(update);
    // The previous update left no presence behind, so nothing leaves this time.
    EXPECT_EQ((*update)["status_presence_event"], (nlohmann::json{{"joins", {presence("back")}}}));
}

TEST_F(NakamaWire, ABinaryFrameClosesTheSocket) {
    const Player alice = SignUp("alice");
    auto socket = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(socket);
    // The payload is a well-formed ping, so the kind of frame is the only thing wrong with it.
    ASSERT_TRUE(socket->SendBinary(R"({"cid":"1","ping":{}})"));
    EXPECT_TRUE(socket->WaitClosed());
    // Checked after the close, when no further frame can arrive: the ping was not answered before
    // the socket went down.
    EXPECT_FALSE(socket->Has([](const nlohmann::json& f) { return f.contains("pong"); }));
}

// A join with neither a match id nor a token gets an error under its own cid, so the client can
// tie the refusal to its request.
TEST_F(NakamaWire, AMatchJoinNamingNothingIsRefused) {
    const Player alice = SignUp("alice");
    auto socket = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(socket);
    socket->Send({{"cid", "1"}, {"match_join", nlohmann::json::object()}});
    const auto reply = socket->WaitForCid("1");
    ASSERT_TRUE(reply);
    // The frame was parsed and is dumped again, which sorts the keys; unlike the HTTP table above,
    // this doesn't check the order of keys on the wire.
    EXPECT_EQ(reply->dump(), R"({"cid":"1","error":{"code":3,"message":"No match ID or token found"}})");
}

// A body over the limit is refused at its header; the client still sends all of it and must get the answer.
TEST_F(NakamaWire, ABodyOverTheLimitIsAnsweredAfterTheClientSentItAll) {
    namespace beast = boost::beast;
    namespace http = beast::http;
    // Speaks HTTP through Beast directly, so that sending and receiving are separate steps, each
    // with its own error to check.
    boost::asio::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(20));
    stream.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), Port()));
    http::request<http::string_body> request(http::verb::post, "/v2/account/authenticate/email", 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::authorization, BasicAuth("defaultkey"));
    // 2 << 20 is 2,097,152 bytes, or 2 MiB. The filler isn't JSON either, so the exact message
    // expected at the end shows that the size was refused and not the content.
    request.body() = std::string(2 << 20, 'x');
    // Sets Content-Length from the body, which lets the server see the size before any of the body
    // arrives. It must come after the body is assigned.
    request.prepare_payload();
    beast::error_code written;
    http::write(stream, request, written);
    // A server that closed the connection as soon as it had refused the header could make this
    // write fail partway through the body.
    ASSERT_FALSE(written) << written.message();
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    beast::error_code read;
    http::read(stream, buffer, response, read);
    // Closing a TCP connection with unread data can reset it and lose an answer already sent. A
    // clean read here shows that the reply reached the client.
    ASSERT_FALSE(read) << read.message();
    EXPECT_EQ(response.result_int(), 400u);
    EXPECT_EQ(response.body(), R"({"code":3,"message":"http: request body too large"})");
}

}  // namespace
}  // namespace arvolt::test
