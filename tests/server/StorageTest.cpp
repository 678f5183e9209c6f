// Storage through the HTTP API: owner keying, read permissions, server-only collections, versions, bad values.
#include "ServerFixture.h"
#include "server/core/Encoding.h"

namespace arvolt::test {
namespace {

class Storage : public ServerFixture {};
class StorageWithSmallLists : public ServerFixture {
    // Three values of 1,000 bytes fill this limit, so the test below can reach it with ten small
    // writes.
    void Configure(ServerConfig& config) override { config.maxListBytes = 3'000; }
};

// The value is a string that holds JSON text, not nested JSON, so dump() escapes its quotes. The
// extra brace level makes "objects" an array of one: nlohmann turns a list of string-keyed pairs
// into an object and other lists into an array. By default both permissions are 1, which lets the
// owner read and write.
nlohmann::json WriteBody(const std::string& collection, const std::string& key, const std::string& value, int read = 1,
                         int write = 1) {
    return {{"objects",
             {{{"collection", collection},
               {"key", key},
               {"value", value},
               {"permission_read", read},
               {"permission_write", write}}}}};
}

nlohmann::json ReadBody(const std::string& collection, const std::string& key, const std::string& userId) {
    return {{"object_ids", {{{"collection", collection}, {"key", key}, {"user_id", userId}}}}};
}

TEST_F(Storage, PlayersReadTheirOwnObjectsAndOnlyPublicOnesOfOthers) {
    const Player alice = SignUp("alice");
    const Player bob = SignUp("bob");
    // The owner's id serves as the key here, so Alice's and Bob's objects differ in key as well as
    // in owner.
    const auto ack =
        Call("PUT", "/v2/storage", alice, WriteBody("users.money", alice.userId, R"({"money":100})").dump());
    ASSERT_EQ(ack.status, 200) << ack.body;
    EXPECT_EQ(ack.Json()["acks"][0]["user_id"], alice.userId);
    ASSERT_EQ(Call("PUT", "/v2/storage", bob, WriteBody("users.money", bob.userId, R"({"money":5})").dump()).status,
              200);
    // Read permission 2 makes this object readable by other players, unlike Bob's money above,
    // which keeps the default of 1.
    ASSERT_EQ(Call("PUT", "/v2/storage", bob, WriteBody("public", bob.userId, R"({"t":"Bob"})", 2).dump()).status, 200);

    // Asks in one request for an own object, another player's private one, another player's public
    // one, and one that does not exist.
    const nlohmann::json read = {{"object_ids",
                                  {{{"collection", "users.money"}, {"key", alice.userId}, {"user_id", alice.userId}},
                                   {{"collection", "users.money"}, {"key", bob.userId}, {"user_id", bob.userId}},
                                   {{"collection", "public"}, {"key", bob.userId}, {"user_id", bob.userId}},
                                   {{"collection", "missing"}, {"key", alice.userId}, {"user_id", alice.userId}}}}};
    const auto objects = Call("POST", "/v2/storage", alice, read.dump()).Json()["objects"];
    // Bob's money and the missing object are left out without an error, so four ids give two
    // objects. The indexes below also rely on the reply keeping the order of the request.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["value"], R"({"money":100})");
    EXPECT_EQ(objects[0]["permission_read"], 1);
    EXPECT_EQ(objects[1]["collection"], "public");
    EXPECT_EQ(objects[1]["permission_read"], 2);

    // Nothing readable is an empty object, not an empty list.
    EXPECT_EQ(Call("POST", "/v2/storage", alice, ReadBody("users.money", bob.userId, bob.userId).dump()).body, "{}");
}

TEST_F(Storage, AWriteNamingAnotherUserStillWritesTheCallersOwnObject) {
    const Player alice = SignUp("alice");
    const Player bob = SignUp("bob");
    // Bob's object has the same collection and key that Alice writes below, so the owner is the
    // one thing that keeps the two apart.
    ASSERT_EQ(Call("PUT", "/v2/storage", bob, WriteBody("saves", "slot", R"({"coins":5})").dump()).status, 200);
    nlohmann::json attack = WriteBody("saves", "slot", R"({"coins":999})");
    attack["objects"][0]["user_id"] = bob.userId;
    const auto ack = Call("PUT", "/v2/storage", alice, attack.dump());
    // The owner comes from the caller's session. The user_id in the body is neither obeyed nor a
    // reason to refuse, and the ack names Alice.
    EXPECT_EQ(ack.Json()["acks"][0]["user_id"], alice.userId);
    const auto bobs = Call("POST", "/v2/storage", bob, ReadBody("saves", "slot", bob.userId).dump()).Json();
    EXPECT_EQ(bobs["objects"][0]["value"], R"({"coins":5})");
}

TEST_F(Storage, BadWritesAreRefusedAndChangeNothing) {
    const Player alice = SignUp("alice");
    const auto first = Call("PUT", "/v2/storage", alice, WriteBody("saves", "slot", R"({"coins":1})").dump());
    // Kept for two uses: to show that the refused writes leave the version alone, and to make the
    // matching write at the end.
    const std::string version = first.Json()["acks"][0]["version"];
    struct Case {
        const char* name;
        nlohmann::json body;
        std::string reply;
    };
    nlohmann::json stale = WriteBody("saves", "slot", R"({"coins":2})");
    stale["objects"][0]["version"] = "0123456789abcdef0123456789abcdef";
    // Permission numbers past 32 bits are refused, not wrapped to a small valid one.
    nlohmann::json wrapsToOne = WriteBody("saves", "slot", R"({"coins":5})");
    // Cut to 32 bits, 2^32 + 1 becomes 1, a valid read permission, so the range has to be checked
    // on the full number.
    wrapsToOne["objects"][0]["permission_read"] = 4294967297LL;
    nlohmann::json wrapsToZero = WriteBody("saves", "slot", R"({"coins":6})");
    // Cut to 32 bits, 2^32 becomes 0, which is valid for writing.
    wrapsToZero["objects"][0]["permission_write"] = 4294967296LL;
    nlohmann::json wrapsFromBelow = WriteBody("saves", "slot", R"({"coins":7})");
    // This is 2 - 2^32, whose low 32 bits hold 2, the public permission. It covers the negative
    // side, which a check against an upper bound alone would let through.
    wrapsFromBelow["objects"][0]["permission_read"] = -4294967294LL;
    nlohmann::json createOnly = WriteBody("saves", "slot", R"({"coins":3})");
    // A version of "*" asks for the write to succeed only if the object does not exist yet; the
    // first write above has already created it.
    createOnly["objects"][0]["version"] = "*";
    // The cases run in order against one stored object. None of their values equals the stored
    // {"coins":1}, so an accepted write to the slot would show in the check after the loop.
    const std::vector<Case> cases = {
        {"array value", WriteBody("saves", "slot", "[1,2,3]"),
         R"({"code":3,"message":"Value must be a JSON object."})"},
        {"not JSON", WriteBody("saves", "slot", "hello"), R"({"code":3,"message":"Value must be a JSON object."})"},
        {"server-only collection", WriteBody("users.online.random", alice.userId, R"({"wins":99})"),
         R"({"code":3,"message":"Storage write rejected - permission denied."})"},
        {"stale version", stale, R"({"code":3,"message":"Storage write rejected - version check failed."})"},
        {"create only on an existing key", createOnly,
         R"({"code":3,"message":"Storage write rejected - version check failed."})"},
        {"bad permission", WriteBody("saves", "slot", "{}", 5),
         R"({"code":3,"message":"Invalid Read permission supplied. It must be either 0, 1 or 2."})"},
        {"read permission 2^32 + 1", wrapsToOne,
         R"({"code":3,"message":"Invalid Read permission supplied. It must be either 0, 1 or 2."})"},
        {"write permission 2^32", wrapsToZero,
         R"({"code":3,"message":"Invalid Write permission supplied. It must be either 0 or 1."})"},
        {"read permission 2 - 2^32", wrapsFromBelow,
         R"({"code":3,"message":"Invalid Read permission supplied. It must be either 0, 1 or 2."})"},
    };
    for (const auto& c : cases) {
        const auto reply = Call("PUT", "/v2/storage", alice, c.body.dump());
        EXPECT_EQ(reply.status, 400) << c.name;
        // Compares the whole body as text, so the order of the fields and the punctuation of the
        // message count too.
        EXPECT_EQ(reply.body, c.reply) << c.name;
    }
    const auto stored = Call("POST", "/v2/storage", alice, ReadBody("saves", "slot", alice.userId).dump()).Json();
    EXPECT_EQ(stored["objects"][0]["value"], R"({"coins":1})");
    // A refused write must not renew the version either, or a client holding the current one would
    // fail its next write.
    EXPECT_EQ(stored["objects"][0]["version"], version);
    // The server-only case went to a different collection, so the check on the slot would miss it.
    // An empty reply shows that no object was created there.
    EXPECT_EQ(
        Call("POST", "/v2/storage", alice, ReadBody("users.online.random", alice.userId, alice.userId).dump()).body,
        "{}");

    // The version from the first ack still passes after nine refusals, which also shows that the
    // check accepts a current version and does not simply refuse writes that carry one.
    nlohmann::json matching = WriteBody("saves", "slot", R"({"coins":4})");
    matching["objects"][0]["version"] = version;
    EXPECT_EQ(Call("PUT", "/v2/storage", alice, matching.dump()).status, 200);
}

TEST_F(Storage, ListingAndDeletingOwnObjects) {
    const Player alice = SignUp("alice");
    for (const char* key : {"a", "b", "c"})
        ASSERT_EQ(Call("PUT", "/v2/storage", alice, WriteBody("saves", key, "{}").dump()).status, 200);
    const auto page = Call("GET", "/v2/storage/saves?user_id=" + alice.userId + "&limit=2", alice).Json();
    ASSERT_EQ(page["objects"].size(), 2u);
    // A cursor is present when more objects follow: limit 2 out of three leaves one.
    ASSERT_TRUE(page.contains("cursor"));
    // The cursor is percent-encoded because characters such as & or + have a meaning of their own
    // in a query string.
    const auto rest = Call("GET",
                           "/v2/storage/saves?user_id=" + alice.userId +
                               "&limit=2&cursor=" + Encoding::PercentEncode(page["cursor"].get<std::string>()),
                           alice)
                          .Json();
    ASSERT_EQ(rest["objects"].size(), 1u);
    EXPECT_EQ(rest["objects"][0]["key"], "c");
    // The last page carries no cursor, and the paging loops in the tests below stop on that.
    EXPECT_FALSE(rest.contains("cursor"));
    // No user_id is given, so the delete applies to the caller's own object.
    const nlohmann::json remove = {{"object_ids", {{{"collection", "saves"}, {"key", "a"}}}}};
    EXPECT_EQ(Call("PUT", "/v2/storage/delete", alice, remove.dump()).status, 200);
    // The first call has removed the object, so repeating it is an error and not a silent success.
    EXPECT_EQ(Call("PUT", "/v2/storage/delete", alice, remove.dump()).status, 400);
}

TEST_F(StorageWithSmallLists, AListingOfLargeValuesEndsItsPageEarlyAndTheCursorBringsTheRest) {
    const Player alice = SignUp("alice");
    // The wrapper {"pad":""} takes 10 bytes, and 990 letters bring the text to 1,000.
    const std::string value = nlohmann::json{{"pad", std::string(990, 'x')}}.dump();  // 1,000 bytes
    ASSERT_EQ(value.size(), 1'000u);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(
            Call("PUT", "/v2/storage", alice, WriteBody("saves", "k" + std::to_string(i), value).dump()).status,
            200);
    std::vector<std::string> keys;
    std::string cursor;
    // Ten rounds are enough even at one object a page, and they keep a cursor that does not end
    // from looping forever. At three a page the ten objects take four rounds: 3, 3, 3 and 1.
    for (int page = 0; page < 10; ++page) {
        const auto reply = Call("GET",
                                "/v2/storage/saves?user_id=" + alice.userId + "&limit=100" +
                                    (cursor.empty() ? "" : "&cursor=" + Encoding::PercentEncode(cursor)),
                                alice)
                               .Json();
        ASSERT_TRUE(reply.contains("objects")) << reply.dump();
        // The limit of 100 would admit all ten objects, so the byte limit is what ends the page:
        // 3,000 / 1,000 = 3. This is an upper bound, and shorter pages pass too.
        EXPECT_LE(reply["objects"].size(), 3u) << "page " << page << " holds more than its bytes allow";
        for (const auto& object : reply["objects"]) keys.push_back(object["key"]);
        if (!reply.contains("cursor")) break;
        cursor = reply["cursor"];
    }
    const std::vector<std::string> all = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"};
    // Comparing the full list in order catches an object that is skipped, repeated or misplaced
    // where one page meets the next.
    EXPECT_EQ(keys, all);
}

TEST_F(Storage, ListingPagesAcrossMoreObjectsThanTheBackendReadsAtOnce) {
    const Player alice = SignUp("alice");
    std::vector<std::string> all;
    // Numbers from 10 to 29 have two digits throughout, so the keys sort as text in the order they
    // are created; k9 would sort after k10.
    for (int i = 10; i < 30; ++i) {
        all.push_back("k" + std::to_string(i));
        ASSERT_EQ(Call("PUT", "/v2/storage", alice, WriteBody("saves", all.back(), "{}").dump()).status, 200);
    }
    std::vector<std::string> keys;
    std::vector<size_t> sizes;
    std::string cursor;
    // Twenty objects at seven a page need three rounds. The two spare rounds let a surplus page
    // show up in `sizes`.
    for (int page = 0; page < 5; ++page) {
        const auto reply = Call("GET",
                                "/v2/storage/saves?user_id=" + alice.userId + "&limit=7" +
                                    (cursor.empty() ? "" : "&cursor=" + Encoding::PercentEncode(cursor)),
                                alice)
                               .Json();
        sizes.push_back(reply["objects"].size());
        for (const auto& object : reply["objects"]) keys.push_back(object["key"]);
        if (!reply.contains("cursor")) break;
        cursor = reply["cursor"];
    }
    // The third page is short and must be the last: a cursor on it would lead to a fourth request
    // and one more entry here.
    EXPECT_EQ(sizes, (std::vector<size_t>{7, 7, 6}));
    EXPECT_EQ(keys, all);
}

}  // namespace
}  // namespace arvolt::test
