// Sign-in, sessions and the server key, through the HTTP API as a client sees it.
#include "ServerFixture.h"
#include "server/core/Encoding.h"
#include "server/storage/StorageBackend.h"

namespace arvolt::test {
namespace {

// The tests of this class need a server that can check custom ids and Facebook tokens; the class
// below runs the same calls with that check switched off.
class SignIn : public ServerFixture {};
class SignInWithoutVerifier : public ServerFixture {
    // With no verifier the server has nothing to confirm an outside identity with, so custom and
    // Facebook sign-in must fail even for an id that SignIn accepts.
    bool WithVerifier() const override { return false; }
};

// The query brings its own question mark and is appended as written, so percent escapes such as
// %FF go out unchanged. The body goes through dump(), which throws on strings that are not UTF-8;
// bad bytes therefore belong in the query here. The default key is the one the server accepts, so
// a case has to pass another one to test the key itself.
HttpReply Authenticate(uint16_t port, const std::string& kind, const std::string& query, const nlohmann::json& body,
                       const std::string& key = BasicAuth("defaultkey")) {
    return HttpCall(port, "POST", "/v2/account/authenticate/" + kind + query, key, body.dump());
}

// Reads the claims out of the middle one of the token's three dot-separated parts. For "aa.bbb.cc"
// the dots are at 2 and 6, so substr(3, 3) gives "bbb". The signature is not checked, so this
// shows what a token says, not that the server would accept it. The token must have both dots.
nlohmann::json TokenPayload(const std::string& token) {
    const size_t a = token.find('.');
    const size_t b = token.find('.', a + 1);
    return nlohmann::json::parse(*Encoding::Base64UrlDecode(token.substr(a + 1, b - a - 1)));
}

TEST_F(SignIn, EmailAccountsAreCreatedSignedInAndRefusedAsTheWireFormatSays) {
    // This account is the ground for the table below: its login, wrong password and taken username
    // cases all need alice to exist with exactly this password.
    const auto created = Authenticate(Port(), "email", "?create=true&username=alice",
                                      {{"email", "alice@example.com"}, {"password", "password123"}});
    ASSERT_EQ(created.status, 200) << created.body;
    EXPECT_TRUE(created.Json()["created"].get<bool>());
    const auto claims = TokenPayload(created.Json()["token"]);
    EXPECT_EQ(claims["usn"], "alice");
    // An exact count, so a claim added to the token fails here until the test is changed with it.
    EXPECT_EQ(claims.size(), 4u);  // uid, usn, exp and the token's own id
    EXPECT_TRUE(claims["jti"].is_string() && !claims["jti"].get<std::string>().empty());

    struct Case {
        const char* name;
        // Includes the question mark. A username in it names the account to create, or with
        // create=false and no e-mail the account to sign in to.
        std::string query;
        nlohmann::json body;
        // Empty means that no server key is given, which is answered with another message than a
        // wrong key.
        std::string key;
        int status;
        // The exact reply expected, as against body, which is the request. Left empty where the
        // reply holds tokens that differ from run to run; then only the status is compared.
        std::string body_;
    };
    const std::string key = BasicAuth("defaultkey");
    // The refused sign-ups use e-mails of their own, so alice's existing account cannot be what
    // decides the answer. %FF can never occur in UTF-8. %C0%AF is a slash spread over two bytes:
    // C0 adds only zero bits and AF adds 101111, which is 0x2F, a value that UTF-8 must write as
    // one byte. The password "short" has 5 characters, below the minimum of 8.
    const std::vector<Case> cases = {
        {"login", "?create=false&", {{"email", "alice@example.com"}, {"password", "password123"}}, key, 200, ""},
        {"create on existing with right password logs in",
         "?create=true",
         {{"email", "alice@example.com"}, {"password", "password123"}},
         key,
         200,
         ""},
        {"wrong password",
         "?create=false",
         {{"email", "alice@example.com"}, {"password", "wrongpass1"}},
         key,
         401,
         R"({"code":16,"message":"Invalid credentials."})"},
        {"create with wrong password",
         "?create=true",
         {{"email", "alice@example.com"}, {"password", "wrongpass1"}},
         key,
         401,
         R"({"code":16,"message":"Invalid credentials."})"},
        {"short password",
         "?create=true&username=bob",
         {{"email", "bob@example.com"}, {"password", "short"}},
         key,
         400,
         R"({"code":3,"message":"Password must be at least 8 characters long."})"},
        {"unknown e-mail",
         "?create=false",
         {{"email", "nobody@example.com"}, {"password", "password123"}},
         key,
         404,
         R"({"code":5,"message":"User account not found."})"},
        {"invalid e-mail",
         "?create=true",
         {{"email", "not-an-email"}, {"password", "password123"}},
         key,
         400,
         R"({"code":3,"message":"Invalid email address format."})"},
        {"username not UTF-8",
         "?create=true&username=al%FFice",
         {{"email", "bad-utf8@example.com"}, {"password", "password123"}},
         key,
         400,
         R"({"code":3,"message":"Username invalid, no spaces or control characters allowed."})"},
        {"username with an overlong slash",
         "?create=true&username=a%C0%AFb",
         {{"email", "overlong@example.com"}, {"password", "password123"}},
         key,
         400,
         R"({"code":3,"message":"Username invalid, no spaces or control characters allowed."})"},
        {"username with a control character",
         "?create=true&username=a%01b",
         {{"email", "control@example.com"}, {"password", "password123"}},
         key,
         400,
         R"({"code":3,"message":"Username invalid, no spaces or control characters allowed."})"},
        {"username taken",
         "?create=true&username=alice",
         {{"email", "other@example.com"}, {"password", "password123"}},
         key,
         409,
         R"({"code":6,"message":"Username is already in use."})"},
        {"no server key",
         "?create=false",
         {{"email", "alice@example.com"}, {"password", "password123"}},
         "",
         401,
         R"({"code":16,"message":"Server key required"})"},
        {"wrong server key",
         "?create=false",
         {{"email", "alice@example.com"}, {"password", "password123"}},
         BasicAuth("wrongkey"),
         401,
         R"({"code":16,"message":"Server key invalid"})"},
        {"username login", "?create=false&username=alice", {{"password", "password123"}}, key, 200, ""},
    };
    // The cases share one server and run in order. The ones that succeed sign in to alice and the
    // others are refused, so none should leave an account that changes the result of a later one.
    for (const auto& c : cases) {
        const auto reply = Authenticate(Port(), "email", c.query, c.body, c.key);
        EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.body;
        if (!c.body_.empty()) {
            EXPECT_EQ(reply.body, c.body_) << c.name;
        }
        // A sign-in to an existing account leaves the field out altogether rather than sending
        // false, even when the request said create=true.
        if (c.status == 200) {
            EXPECT_FALSE(reply.Json().contains("created")) << c.name;
        }
        // Holds for a wrong password as well as for a missing or wrong server key.
        if (c.status == 401) {
            EXPECT_FALSE(reply.wwwAuthenticate.empty()) << c.name;
        }
    }
    // Sent without the helper, because a json value always serializes to well-formed text and this
    // body has to break off after the comma.
    const auto malformed = HttpCall(Port(), "POST", "/v2/account/authenticate/email?create=false", key,
                                    R"({"email":"alice@example.com",)");
    EXPECT_EQ(malformed.status, 400);
    EXPECT_EQ(malformed.Json()["code"], 3);
}

TEST_F(SignIn, ServerGeneratesAUsernameWhenNoneIsGiven) {
    // The username stands in the body here, not in the query. The server must neither refuse the
    // request nor use that name: the token carries a generated one of 10 characters.
    const auto reply = Authenticate(Port(), "email", "?create=true",
                                    {{"email", "erin@example.com"}, {"password", "password123"}, {"username", "erin"}});
    ASSERT_EQ(reply.status, 200);
    const std::string username = TokenPayload(reply.Json()["token"])["usn"];
    EXPECT_EQ(username.size(), 10u);
    EXPECT_NE(username, "erin");
}

TEST_F(SignIn, VerifiedCustomIdsAndFacebookTokensSignIn) {
    const auto created = Authenticate(Port(), "custom", "?create=true&username=carol", {{"id", "verified-carol-1"}});
    ASSERT_EQ(created.status, 200) << created.body;
    EXPECT_TRUE(created.Json().value("created", false));
    // With create=false this can only succeed if the first call stored the id with the account;
    // the equal uid then shows that it is the same account.
    const auto again = Authenticate(Port(), "custom", "?create=false", {{"id", "verified-carol-1"}});
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(TokenPayload(again.Json()["token"])["uid"], TokenPayload(created.Json()["token"])["uid"]);
    const auto account = HttpCall(Port(), "GET", "/v2/account", Bearer(again.Json()["token"])).Json();
    EXPECT_EQ(account["custom_id"], "verified-carol-1");

    // An id the verifier does not confirm is refused with 401 although create=true is given, so
    // knowing or guessing an id is not enough to get an account.
    EXPECT_EQ(Authenticate(Port(), "custom", "?create=true", {{"id", "claimed-by-anyone"}}).status, 401);
    // "abc" has 3 bytes, below the minimum of 6. It gets the format error and not the 401 above,
    // so the length is judged before the identity.
    EXPECT_EQ(Authenticate(Port(), "custom", "?create=true", {{"id", "abc"}}).body,
              R"({"code":3,"message":"Custom ID invalid, must be 6-128 bytes."})");
    // This id passes the verifier but belongs to no account, hence 404 and not 401.
    EXPECT_EQ(Authenticate(Port(), "custom", "?create=false", {{"id", "verified-nobody"}}).status, 404);

    const auto facebook = Authenticate(Port(), "facebook", "?create=true&username=fiona", {{"token", "fb-token-777"}});
    ASSERT_EQ(facebook.status, 200) << facebook.body;
    EXPECT_EQ(Authenticate(Port(), "facebook", "?create=true", {{"token", "forged"}}).status, 401);
}

TEST_F(SignInWithoutVerifier, CustomIdAndFacebookAreRefused) {
    const auto custom = Authenticate(Port(), "custom", "?create=true", {{"id", "verified-carol-1"}});
    EXPECT_EQ(custom.status, 401);
    EXPECT_EQ(custom.Json()["code"], 16);
    EXPECT_EQ(Authenticate(Port(), "facebook", "?create=true", {{"token", "fb-token-1"}}).status, 401);
    // Looks into the storage itself, since a refusal over HTTP does not show whether an account
    // was created on the way.
    EXPECT_EQ(server->Storage().FindUser(StorageBackend::UserField::CUSTOM_ID, "verified-carol-1"), std::nullopt);
}

TEST_F(SignIn, RefreshLogoutAndForgedTokens) {
    const Player alice = SignUp("alice");
    const std::string key = BasicAuth("defaultkey");
    const auto refreshed =
        HttpCall(Port(), "POST", "/v2/account/session/refresh", key,
                 nlohmann::json{{"token", alice.refreshToken}, {"vars", nlohmann::json::object()}}.dump());
    ASSERT_EQ(refreshed.status, 200) << refreshed.body;
    // A refresh hands back the same refresh token, and the rest of the test relies on alice's
    // first one still being good until she logs out.
    EXPECT_EQ(refreshed.Json()["refresh_token"], alice.refreshToken);

    struct Case {
        const char* name;
        std::string authorization;
        std::string token;
        int status;
        // The expected reply this time, compared in every case.
        std::string body;
    };
    // The access token is one the server issued and still accepts, so its refusal shows that the
    // two kinds are not interchangeable. A bearer header in place of the server key counts as a
    // wrong key, not as a missing one.
    const std::vector<Case> refreshCases = {
        {"access token as refresh token", key, alice.token, 401,
         R"({"code":16,"message":"Refresh token invalid or expired."})"},
        {"garbage", key, "garbage", 401, R"({"code":16,"message":"Refresh token invalid or expired."})"},
        {"empty", key, "", 400, R"({"code":3,"message":"Refresh token is required."})"},
        {"no server key", "", alice.refreshToken, 401, R"({"code":16,"message":"Server key required"})"},
        {"bearer instead of key", Bearer(alice.token), alice.refreshToken, 401,
         R"({"code":16,"message":"Server key invalid"})"},
    };
    for (const auto& c : refreshCases) {
        const auto reply = HttpCall(Port(), "POST", "/v2/account/session/refresh", c.authorization,
                                    nlohmann::json{{"token", c.token}}.dump());
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.body, c.body) << c.name;
    }

    // A token signed with another secret, and one whose payload was changed, are both invalid.
    std::string forged = alice.token;
    // Flips the lowest bit of the fifth character after the first dot, which lies in the payload,
    // while the signature stays as it was.
    forged[forged.find('.') + 5] ^= 1;
    // The third value carries a valid token, so only the lower-case scheme name can be the reason
    // for its refusal. The last one shows that the server key does not stand in for a session.
    for (const std::string& authorization : {Bearer("not.a.jwt"), Bearer(forged), "bearer " + alice.token, key}) {
        const auto reply = HttpCall(Port(), "GET", "/v2/account", authorization);
        EXPECT_EQ(reply.status, 401) << authorization;
        EXPECT_EQ(reply.body, R"({"code":16,"message":"Auth token invalid"})") << authorization;
    }
    EXPECT_EQ(HttpCall(Port(), "GET", "/v2/account").body, R"({"code":16,"message":"Auth token required"})");

    // Has to come after the checks above, which need alice's tokens to be live. Both tokens are
    // named in the request, and both must be dead afterwards.
    const auto logout = Call("POST", "/v2/session/logout", alice,
                             nlohmann::json{{"token", alice.token}, {"refresh_token", alice.refreshToken}}.dump());
    EXPECT_EQ(logout.status, 200);
    EXPECT_EQ(Call("GET", "/v2/account", alice).status, 401);
    EXPECT_EQ(HttpCall(Port(), "POST", "/v2/account/session/refresh", key,
                       nlohmann::json{{"token", alice.refreshToken}}.dump())
                  .status,
              401);
}

TEST_F(SignIn, SigningInAgainRightAfterALogoutGivesALiveSession) {
    const Player alice = SignUp("alice");
    const auto logout = Call("POST", "/v2/session/logout", alice,
                             nlohmann::json{{"token", alice.token}, {"refresh_token", alice.refreshToken}}.dump());
    ASSERT_EQ(logout.status, 200);
    // Within the same second as the logout, as an account switch in a client does.
    const auto again = HttpCall(Port(), "POST", "/v2/account/authenticate/email?create=false", BasicAuth("defaultkey"),
                                R"({"email":"alice@example.com","password":"password123"})");
    ASSERT_EQ(again.status, 200) << again.body;
    Player back = alice;
    back.token = again.Json()["token"];
    back.refreshToken = again.Json()["refresh_token"];
    // Two tokens issued to one user in the same second can agree in uid, usn and exp, so the
    // token's own id is what keeps them apart. Were they equal, the logout of the old token would
    // also end the new session.
    EXPECT_NE(back.token, alice.token);
    EXPECT_NE(back.refreshToken, alice.refreshToken);
    EXPECT_EQ(Call("GET", "/v2/account", back).status, 200);
    EXPECT_EQ(HttpCall(Port(), "POST", "/v2/account/session/refresh", BasicAuth("defaultkey"),
                       nlohmann::json{{"token", back.refreshToken}}.dump())
                  .status,
              200);
    EXPECT_TRUE(TestSocket::Open(Port(), back.token));
    // The new session must not bring the old token back to life.
    EXPECT_EQ(Call("GET", "/v2/account", alice).status, 401);
}

TEST_F(SignIn, ALogoutHoldsAfterARestart) {
    const Player alice = SignUp("alice");
    // Bob is the control: if a restart simply made all tokens invalid, the checks on alice alone
    // would still pass.
    const Player bob = SignUp("bob");
    ASSERT_EQ(Call("POST", "/v2/session/logout", alice,
                   nlohmann::json{{"token", alice.token}, {"refresh_token", alice.refreshToken}}.dump())
                  .status,
              200);
    // Whatever the server remembers of the logout only in its memory is gone after this, while
    // alice's tokens have not yet expired by themselves.
    Restart();
    const std::string key = BasicAuth("defaultkey");
    EXPECT_EQ(Call("GET", "/v2/account", alice).body, R"({"code":16,"message":"Auth token invalid"})");
    EXPECT_EQ(HttpCall(Port(), "POST", "/v2/account/session/refresh", key,
                       nlohmann::json{{"token", alice.refreshToken}}.dump())
                  .body,
              R"({"code":16,"message":"Refresh token invalid or expired."})");
    EXPECT_FALSE(TestSocket::Open(Port(), alice.token));
    // Tokens nobody logged out keep working across the restart.
    EXPECT_EQ(Call("GET", "/v2/account", bob).status, 200);
    EXPECT_EQ(HttpCall(Port(), "POST", "/v2/account/session/refresh", key,
                       nlohmann::json{{"token", bob.refreshToken}}.dump())
                  .status,
              200);
}

TEST_F(SignIn, AccountUpdateChangesOnlyTheGivenFields) {
    const Player alice = SignUp("alice");
    // Only needed so that the name bob is taken when alice asks for it.
    SignUp("bob");
    EXPECT_EQ(Call("PUT", "/v2/account", alice, R"({"display_name":"Alice A."})").status, 200);
    const auto account = Call("GET", "/v2/account", alice).Json();
    EXPECT_EQ(account["user"]["display_name"], "Alice A.");
    EXPECT_EQ(account["user"]["username"], "alice");
    EXPECT_EQ(account["email"], "alice@example.com");
    EXPECT_EQ(Call("PUT", "/v2/account", alice, "{}").body, R"({"code":3,"message":"No fields to update."})");
    // The same message comes with code 6 when an account is created, but with code 3 from an
    // update.
    EXPECT_EQ(Call("PUT", "/v2/account", alice, R"({"username":"bob"})").body,
              R"({"code":3,"message":"Username is already in use."})");
    // An empty string is not the same as a missing field: it clears the display name, which then
    // disappears from the reply instead of showing as empty.
    EXPECT_EQ(Call("PUT", "/v2/account", alice, R"({"display_name":""})").status, 200);
    EXPECT_FALSE(Call("GET", "/v2/account", alice).Json()["user"].contains("display_name"));
}

TEST_F(SignIn, AnAccountUpdateRefusesAUsernameThatIsNotText) {
    const Player alice = SignUp("alice");
    struct Case {
        const char* name;
        std::string body;
    };
    // The first two bodies hold raw bytes; the others are plain ASCII whose escapes turn into bad
    // characters only when the server parses the JSON. The overlong case is split into two
    // literals because a hex escape takes in every hex digit that follows, so the letter b would
    // become part of \xAF.
    const std::vector<Case> cases = {
        {"a byte that is no UTF-8", "{\"username\":\"al\xFFice\"}"},
        {"an overlong slash",
         "{\"username\":\"a\xC0\xAF"
         "b\"}"},
        {"a lone surrogate", R"({"username":"a\udc80b"})"},
        {"a control character", R"({"username":"a\u0007b"})"},
        {"a line break", R"({"username":"a\nb"})"},
    };
    for (const auto& c : cases) {
        const auto reply = Call("PUT", "/v2/account", alice, c.body);
        // Only the status is compared for all cases; the exact message is checked below for the
        // control character.
        EXPECT_EQ(reply.status, 400) << c.name << ": " << reply.body;
    }
    EXPECT_EQ(Call("PUT", "/v2/account", alice, R"({"username":"a\u0007b"})").body,
              R"({"code":3,"message":"Username invalid, no spaces or control characters allowed."})");
    EXPECT_EQ(Call("GET", "/v2/account", alice).Json()["user"]["username"], "alice");
    // The name still signs in and still shows in a friend's list.
    const Player bob = SignUp("bob");
    ASSERT_EQ(Call("POST", "/v2/friend?usernames=alice", bob).status, 200);
    EXPECT_EQ(Call("GET", "/v2/friend", bob).Json()["friends"][0]["user"]["username"], "alice");
}

TEST_F(SignIn, PathsMethodsAndHealth) {
    EXPECT_EQ(HttpCall(Port(), "GET", "/healthcheck").body, "{}");
    // No credentials are sent, so an unknown path is reported as such before any token is asked
    // for.
    EXPECT_EQ(HttpCall(Port(), "GET", "/v2/nosuchpath").body, R"({"code":5,"message":"Not Found"})");
    // The path exists, but for POST only, which must be told apart from a path that does not
    // exist.
    EXPECT_EQ(HttpCall(Port(), "GET", "/v2/account/authenticate/email", BasicAuth("defaultkey")).body,
              R"({"code":12,"message":"Method Not Allowed"})");
    // Answered without a token, unlike a GET of the same path: a browser's preflight request
    // carries no credentials.
    EXPECT_EQ(HttpCall(Port(), "OPTIONS", "/v2/account").status, 200);
}

}  // namespace
}  // namespace arvolt::test
