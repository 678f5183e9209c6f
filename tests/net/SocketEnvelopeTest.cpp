// Reading the realtime socket's envelopes: the match-data fast path gives exactly what the general reading gives,
// and anything it does not take is read the general way or refused.
#include <gtest/gtest.h>

#include "online/net/Base64.h"
#include "online/net/SocketEnvelope.h"

namespace arvolt {
namespace {

// Feeds hand-written envelopes to Decode, which sorts them by kind and, on the fast path, already
// fills in matchState. Otherwise the parsed message is kept, and MatchStateFrom reads the state
// from it. Read joins both ways, so a test sees one result whichever path was taken, and nothing
// for another kind or a refused message. GameMessageFrom then takes the game's JSON object out of
// a state.
std::optional<MatchState> Read(const std::string& text) {
    const SocketEnvelope envelope = SocketEnvelope::Decode(text);
    if (envelope.kind != SocketEnvelope::Kind::MATCH_DATA) return std::nullopt;
    return envelope.matchState ? envelope.matchState : MatchStateFrom(envelope.message);
}

TEST(SocketEnvelope, MatchDataReadsTheSameOnBothPaths) {
    const std::string data = base64::Encode(R"({"gameField":5,"card":"12_3"})");
    struct Case {
        const char* name;
        std::string text;
        bool fastPath;
    };
    const std::vector<Case> cases = {
        {"plain", R"({"match_data":{"match_id":"m1.","presence":{"user_id":"u1","session_id":"s1","username":"bob"},"op_code":"2","data":")" + data + R"(","reliable":true}})", true},
        {"spaces", R"( {"match_data": { "match_id" : "m1." , "presence":{"user_id":"u1","session_id":"s1","username":"bob"}, "op_code": 2, "data": ")" + data + R"(" } } )", false},
        {"numeric op code", R"({"match_data":{"match_id":"m1.","presence":{"user_id":"u1","session_id":"s1","username":"bob"},"op_code":2,"data":")" + data + R"("}})", true},
        {"escaped name", R"({"match_data":{"match_id":"m1.","presence":{"user_id":"u1","session_id":"s1","username":"b\u006fb"},"op_code":"2","data":")" + data + R"("}})", true},
    };
    for (const Case& c : cases) {
        const SocketEnvelope envelope = SocketEnvelope::Decode(c.text);
        ASSERT_EQ(envelope.kind, SocketEnvelope::Kind::MATCH_DATA) << c.name;
        const auto state = Read(c.text);
        ASSERT_TRUE(state) << c.name;
        EXPECT_EQ(state->matchId, "m1.") << c.name;
        EXPECT_EQ(state->presence.userId, "u1") << c.name;
        EXPECT_EQ(state->presence.username, "bob") << c.name;
        EXPECT_EQ(state->opCode, 2) << c.name;
        EXPECT_EQ(state->data, R"({"gameField":5,"card":"12_3"})") << c.name;
        const auto message = GameMessageFrom(*state);
        ASSERT_TRUE(message) << c.name;
        EXPECT_EQ((*message)["gameField"], 5) << c.name;
    }
    // These two checks pick cases by position, so reordering the list changes what they test. Case
    // 3 was read correctly above although matchState is empty here, which shows that its state
    // came from MatchStateFrom.
    EXPECT_TRUE(SocketEnvelope::Decode(cases[0].text).matchState) << "the server's own form takes the fast path";
    EXPECT_FALSE(SocketEnvelope::Decode(cases[3].text).matchState) << "an escape goes the general way";
}

TEST(SocketEnvelope, DefaultsAndRefusals) {
    const auto empty = Read(R"({"match_data":{"match_id":"m.","presence":{"user_id":"u"}}})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->opCode, 0) << "op code 0 is left out of the wire format";
    EXPECT_EQ(empty->data, "");
    // Op code 0 is not the game's, so a state that reads without error can still carry no game
    // message.
    EXPECT_FALSE(GameMessageFrom(*empty));

    EXPECT_FALSE(Read(R"({"match_data":{"match_id":"m.","op_code":"2","data":"%%%"}})")) << "data that is no base64";
    // The string "2" is taken as a number in the cases above, but "two" refuses the message
    // instead of falling back to op code 0.
    EXPECT_FALSE(Read(R"({"match_data":{"match_id":"m.","op_code":"two"}})"));
    // The match data is complete here, yet text after the closing brace spoils the envelope: the
    // reading has to reach the end of the input. The next text is cut off before its braces close.
    EXPECT_EQ(SocketEnvelope::Decode(R"({"match_data":{"match_id":"m."}} trailing)").kind,
              SocketEnvelope::Kind::MALFORMED);
    EXPECT_EQ(SocketEnvelope::Decode(R"({"match_data":{"match_id":"m.")").kind, SocketEnvelope::Kind::MALFORMED);

    MatchState other;
    // First a proper object under the wrong op code, then the right op code with an array, so each
    // check fails for one reason only.
    other.opCode = 1;
    other.data = R"({"a":1})";
    EXPECT_FALSE(GameMessageFrom(other)) << "only op code 2 carries the game's messages";
    other.opCode = 2;
    other.data = "[1,2]";
    EXPECT_FALSE(GameMessageFrom(other)) << "a game message is one JSON object";
}

TEST(SocketEnvelope, RepliesErrorsAndOtherMessagesAreToldApart) {
    EXPECT_EQ(SocketEnvelope::Decode(R"({"cid":"3","rpc":{"id":"x"}})").kind, SocketEnvelope::Kind::REPLY);
    const auto error = SocketEnvelope::Decode(R"({"cid":"4","error":{"code":6,"message":"RPC function not found"}})");
    // Both envelopes have a cid; the "error" key is what makes this one an error. The cid is still
    // kept, as text, so that the failure can be matched to its request.
    EXPECT_EQ(error.kind, SocketEnvelope::Kind::ERROR);
    EXPECT_EQ(error.cid, "4");
    EXPECT_EQ(ErrorFromEnvelope(error.message).code, 6);
    // An object with an unfamiliar key is a valid message of another kind, while an array is no
    // envelope at all.
    EXPECT_EQ(SocketEnvelope::Decode(R"({"status_presence_event":{}})").kind, SocketEnvelope::Kind::OTHER);
    EXPECT_EQ(SocketEnvelope::Decode("[]").kind, SocketEnvelope::Kind::MALFORMED);
    const auto matched = SocketEnvelope::Decode(
        R"({"matchmaker_matched":{"ticket":"t","token":"a.eyJtaWQiOiJtOS4ifQ.c","self":{"presence":{"user_id":"u"}}}})");
    ASSERT_EQ(matched.kind, SocketEnvelope::Kind::MATCHMAKER_MATCHED);
    const auto record = MatchmakerMatchedFrom(matched.message);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->matchId, "m9.") << "the match id is read from the token's claims";
    // The user id sits one level down, in the presence inside "self".
    EXPECT_EQ(record->self.userId, "u");
}

}  // namespace
}  // namespace arvolt
