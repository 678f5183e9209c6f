// The online client module against a real server on loopback: sign-up and sign-in, the stored session at the
// next start, refresh, the silent re-sign-in and its order, logout, the cloud save, friends, leaderboards, the
// loss of the connection, and the match search's stream message.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "HostilePeer.h"
#include "LoopbackServer.h"
#include "NetTestSupport.h"
#include "app/OnlineMatchQueue.h"
#include "base/Log.h"
#include "engine/app/Engine.h"
#include "online/MemorySecureStore.h"
#include "online/NakamaManager.h"
#include "shell/Prefs.h"

namespace arvolt::test {
namespace {

// Runs the online client module against a loopback server that belongs to each test, with an
// in-memory secure store and in-memory Prefs. `Start` stands for a launch of the game: it replaces
// the module but keeps the store, Prefs, clock shift and recorded events, so a second `Start` in
// one test sees what the first run saved. Nothing advances by itself: `Frames` ticks the module on
// the test's thread until a condition holds, and the module's callbacks append to `events`, whose
// exact content the tests compare. State to be checked after a restart must be copied out before
// it.
class NakamaManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Prefs and the module's instance are static and outlive the fixture object, so both are
        // replaced here; a value left by an earlier test would otherwise look like a stored
        // sign-in.
        ASSERT_TRUE(server.Running()) << server.StartError();
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
        NakamaManager::ResetInstanceForTest();
    }
    void TearDown() override {
        // The module goes first because its callbacks capture the fixture. Left to the members'
        // reverse destruction order, `events` would be gone before the module that writes to it.
        manager.reset();
        NakamaManager::ResetInstanceForTest();
        Prefs::SetStore(std::make_unique<Prefs::MemoryStore>());
    }

    // A fresh module, as at a new start of the game, over the same stored keys; talking to the loopback server or
    // to the given address.
    NakamaManager& Start(std::optional<ServerAddress> at = std::nullopt) {
        // The old module is destroyed before the new one is built, so the two never overlap. A
        // reference returned by an earlier `Start` dangles from here on.
        manager.reset();
        NakamaManager::ResetInstanceForTest();
        manager = std::make_unique<NakamaManager>();
        manager->secureStore = store;
        const ServerAddress address = at ? *at : server.Address();
        manager->serverConfig = NakamaServerConfig{"http", address.host, address.port, "ZGVmYXVsdGtleQ=="};
        // The shift is read at each call, not copied, so a test may change `clockShift` before or
        // after `Start`. A shift of 7200 makes the module believe it is two hours later, while the
        // machine's clock stays as it is.
        manager->nowUnixSeconds = [this] { return NakamaSession::NowUnixSeconds() + clockShift; };
        manager->foundMatchDelay = std::chrono::milliseconds(0);
        manager->googlePlayerId = [this](NakamaManager::CredentialDone done) {
            ++googleAsked;
            done(std::string("verified-google-player"), "");
        };
        // The handlers are attached before `Load`, so that events raised while a stored session is
        // restored are recorded too.
        manager->onAuthSuccess += [this] { events.push_back("success"); };
        manager->onRegistration += [this] { events.push_back("registration"); };
        manager->onAuthFailed += [this](std::string error) { events.push_back("failed: " + error); };
        manager->onDisconnect += [this] { events.push_back("disconnect"); };
        manager->Load();
        return *manager;
    }

    // Runs frames until the condition holds; each frame waits (bounded) for the network thread's next answer.
    bool Frames(const std::function<bool()>& done, int rounds = 300) {
        // Each round ticks, then checks, then waits up to 100 ms, so the default 300 rounds wait
        // at most about 30 seconds. Without a client there is nothing to wait on and the rounds
        // run straight through. A condition that is always false simply runs the given number of
        // frames.
        for (int i = 0; i < rounds; ++i) {
            manager->Tick();
            if (done()) return true;
            if (manager->client) manager->client->WaitForWork(std::chrono::milliseconds(100));
        }
        return done();
    }
    bool SignedInAndReady() {
        // All three are needed: the module is also ready after a failed sign-in, and the sign-in's
        // events come before its socket exists. If the state already holds, this returns after one
        // tick.
        return Frames([&] { return manager->IsReady() && manager->IsUserLoggedIn() && manager->IsSocketConnected(); });
    }

    LoopbackServer server;
    // Shared with each module that `Start` builds, which is how tokens and the password survive a
    // simulated restart.
    std::shared_ptr<MemorySecureStore> store = std::make_shared<MemorySecureStore>();
    std::unique_ptr<NakamaManager> manager;
    // Kept across `Start`, so a test that cares only about the second run clears it first.
    std::vector<std::string> events;
    // Seconds added to the module's clock; used to make stored tokens look expired without
    // waiting.
    int64_t clockShift = 0;
    int googleAsked = 0;
};

TEST_F(NakamaManagerTest, FirstStartWithNothingStoredIsReadyAtOnceWithoutAClient) {
    NakamaManager& online = Start();
    // No frame has run yet, so readiness has to come from `Load` itself when there is no session
    // to restore.
    EXPECT_TRUE(online.IsReady());
    EXPECT_FALSE(online.client);
    EXPECT_FALSE(online.IsUserLoggedIn());
    EXPECT_TRUE(events.empty());
}

TEST_F(NakamaManagerTest, SignUpRaisesSuccessThenRegistrationAndKeepsCredentialsOnlyInTheSecureStore) {
    NakamaManager& online = Start();
    // Opened before the sign-up so that the log lines of the whole sign-in are searched for the
    // password and the token below.
    LogCapture log;
    online.LoginWithEmail("alice@example.com", "secret-password-1", true);
    ASSERT_TRUE(SignedInAndReady()) << ::testing::PrintToString(events);
    // Comparing the whole vector checks order and count together: a repeated or swapped event
    // fails it.
    EXPECT_EQ(events, (std::vector<std::string>{"success", "registration"}));
    EXPECT_FALSE(online.GetUserId().empty());
    EXPECT_FALSE(online.GetUsername().empty());
    EXPECT_FALSE(store->Get(NakamaManager::NAKAMA_TOKEN).value_or("").empty());
    EXPECT_EQ(store->Get(NakamaManager::USER_PASSWORD), "secret-password-1");
    // The credentials are split: the mail address lies in Prefs, the password and token in the
    // secure store. The two `HasKey` checks catch a secret that is written to both places.
    EXPECT_EQ(Prefs::GetString(NakamaManager::USER_MAIL), "alice@example.com");
    EXPECT_FALSE(Prefs::HasKey(NakamaManager::USER_PASSWORD));
    EXPECT_FALSE(Prefs::HasKey(NakamaManager::NAKAMA_TOKEN));
    EXPECT_FALSE(log.Contains("secret-password-1"));
    EXPECT_FALSE(log.Contains(online.session->authToken));

    // A second sign-in of the same run raises neither event again.
    online.LoginWithEmail("alice@example.com", "secret-password-1", false);
    ASSERT_TRUE(SignedInAndReady());
    EXPECT_EQ(events, (std::vector<std::string>{"success", "registration"}));
}

// The profile reads and saves its collections from the sign-up's own events, before the sign-in has made its
// socket: those operations wait for that socket. They once signed in again each, and every second sign-in's socket
// replaced the one a search had just been sent on.
TEST_F(NakamaManagerTest, OperationsStartedFromTheSignUpEventsWaitForItsSocket) {
    NakamaManager& online = Start();
    int answered = 0;
    // Runs once for each of the two sign-up events, so two reads are expected in `answered`. The
    // saves pass no callback and are not counted.
    const auto readAndSave = [&] {
        online.ReadUserCollections({std::string(IProfileCloud::USER_MONEY)},
                                   [&](std::optional<std::vector<IProfileCloud::StorageObject>> read, std::string error) {
                                       EXPECT_TRUE(read) << error;
                                       ++answered;
                                   });
        online.SaveUserCollections({{std::string(IProfileCloud::USER_MONEY), R"({"money":5})"}});
    };
    online.onAuthSuccess += readAndSave;
    online.onRegistration += readAndSave;
    LogCapture log;
    online.LoginWithEmail("hanna@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    ASSERT_TRUE(Frames([&] { return answered == 2; }));
    std::vector<std::string> failures;
    online.onSearchFailed += [&](std::string reason) { failures.push_back(reason); };
    const nlohmann::json deck = {{"currentDeck", 0}, {"cardDeckOne", SomeDeck()}};
    // Written through the client directly and awaited, so the deck is confirmed on the server
    // before the search starts; the server pairs only players who have one stored.
    auto written = Await<NetNothing>(*online.client, [&](auto done) {
        online.client->WriteStorageObjects(*online.session,
                                           {{std::string(IProfileCloud::USER_DECKS), online.GetUserId(), deck.dump()}},
                                           done);
    });
    ASSERT_TRUE(written.Ok()) << written.error.ToString();
    online.SearchForMatchRPC({.gameType = "custom", .customID = "room"});
    // Either outcome ends the wait, so a refused search fails at once with its reason instead of
    // running into the frame limit.
    ASSERT_TRUE(Frames([&] { return online.openMatchTicket.has_value() || !failures.empty(); }));
    // The message is evaluated only when the expectation fails, that is when `failures` has an
    // entry, so `front()` is never called on an empty vector.
    EXPECT_TRUE(failures.empty()) << failures.front();
    // The count covers the whole run: the sign-up, the two reads, the two saves, the deck and the
    // search must all share one socket.
    EXPECT_EQ(online.SocketsMade(), 1u) << "one sign-up, one socket";
    EXPECT_FALSE(log.Contains("InitSocket Failed"));
}

TEST_F(NakamaManagerTest, TheNextStartRestoresTheStoredSessionWithoutSigningIn) {
    Start().LoginWithEmail("bob@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    // Copied now, because the next `Start` destroys the module they are compared against.
    const std::string userId = manager->GetUserId();
    const std::string token = *store->Get(NakamaManager::NAKAMA_TOKEN);
    store->Set(NakamaManager::USER_PASSWORD, "");  // only the token can sign in now
    events.clear();
    NakamaManager& online = Start();
    // Checked before any frame has run: with a stored session, unlike an empty store, `Load` must
    // leave the module not ready until the account has been read.
    EXPECT_FALSE(online.IsReady()) << "the loader waits for the restore";
    ASSERT_TRUE(Frames([&] { return online.IsReady(); }));
    EXPECT_TRUE(online.IsUserLoggedIn());
    EXPECT_EQ(online.GetUserId(), userId);
    // An unchanged token shows that the stored session itself was used and neither refreshed nor
    // replaced by a new sign-in.
    EXPECT_EQ(online.session->authToken, token);
    EXPECT_EQ(events, (std::vector<std::string>{"success"}));
}

TEST_F(NakamaManagerTest, AnExpiredStoredTokenIsRefreshedWithoutThePassword) {
    Start().LoginWithEmail("carol@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    const std::string userId = manager->GetUserId();
    // With the password blanked, the e-mail sign-in cannot hide a refresh that failed; only the
    // refresh token is left to bring the user back.
    store->Set(NakamaManager::USER_PASSWORD, "");
    clockShift = 2 * 3600;  // past the session's hour, inside the refresh token's week
    NakamaManager& online = Start();
    ASSERT_TRUE(Frames([&] { return online.IsReady(); }));
    ASSERT_TRUE(online.IsUserLoggedIn()) << ::testing::PrintToString(events);
    EXPECT_EQ(online.GetUserId(), userId);
}

// A restored session whose account read fails: only an answer that the session is no longer valid, which its
// refresh cannot mend, deletes the stored session. A server out of reach or failing keeps it (and says why), so
// the next start signs in with it even when nothing else is stored.
TEST_F(NakamaManagerTest, OnlyARefusedSessionIsDeletedWhenTheAccountReadAfterARestoreFails) {
    Start().LoginWithEmail("mia@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    const std::string userId = manager->GetUserId();
    const std::string token = *store->Get(NakamaManager::NAKAMA_TOKEN);
    const std::string refreshToken = *store->Get(NakamaManager::NAKAMA_REFRESH_TOKEN);
    store->Set(NakamaManager::USER_PASSWORD, "");  // the stored session is the only way back in
    using Answer = HostilePeer::Answer;
    const Answer closed{200, "", true};
    const Answer unavailable{503, R"({"code":14,"message":"Service unavailable."})"};
    const Answer refused{401, R"({"code":16,"message":"Auth token invalid"})"};
    const Answer refreshRefused{401, R"({"code":16,"message":"Refresh token invalid or expired."})"};
    // The refresh hands back the very tokens already stored, so the comparison with `token` and
    // `refreshToken` below can tell kept from deleted in the mended case as well.
    const Answer refreshed{200, nlohmann::json{{"token", token}, {"refresh_token", refreshToken}}.dump()};
    const Answer account{200, nlohmann::json{{"user", {{"id", userId}, {"username", "mia"}}}}.dump()};
    // One row scripts the server and states the outcome. The length of `accountReads` is also the
    // number of reads expected, and a present `refresh` means exactly one refresh request is
    // expected.
    struct Case {
        const char* name;
        std::vector<Answer> accountReads;   // one per read, in order
        std::optional<Answer> refresh;      // none: the refresh must not be asked
        bool kept;                          // the stored session after the start
        bool signedIn;
    };
    // Traced for the row the refresh mends: the first read gets 401, the refresh answers with
    // tokens, the second read gets 200, so two reads, one refresh, session kept and signed in. In
    // the last row the second read is 401 again; the module must then delete the session and not
    // refresh a second time.
    const Case cases[] = {
        {"the server out of reach", {closed}, std::nullopt, true, false},
        {"a server fault", {unavailable}, std::nullopt, true, false},
        {"a refused session whose refresh is refused too", {refused}, refreshRefused, false, false},
        {"a refused session whose refresh does not get through", {refused}, closed, true, false},
        {"a refused session the refresh mends", {refused, account}, refreshed, true, true},
        {"a refresh that is refused at once again", {refused, refused}, refreshed, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row, since a row that expects deletion leaves the store without
        // them.
        store->Set(NakamaManager::NAKAMA_TOKEN, token);
        store->Set(NakamaManager::NAKAMA_REFRESH_TOKEN, refreshToken);
        // The peer's handler and the checks at the end of the loop both use `asked` and
        // `accountReads`, so both take this mutex. All three are declared before the peer and
        // therefore outlive it.
        std::mutex mutex;
        std::vector<std::string> asked;
        size_t accountReads = 0;
        HostilePeer peer;
        peer.acceptWebSockets = false;  // the realtime socket is not part of this
        peer.http = [&](const std::string& method, const std::string& target, const std::string&) -> Answer {
            std::lock_guard lock(mutex);
            asked.push_back(method + " " + target);
            // Scripted answers are handed out in order. A request the row does not provide for
            // falls through to `closed`, but is still listed in `asked` for the failure message.
            if (method == "GET" && target == "/v2/account" && accountReads < c.accountReads.size())
                return c.accountReads[accountReads++];
            if (target == "/v2/account/session/refresh" && c.refresh) return *c.refresh;
            return closed;
        };
        events.clear();
        NakamaManager& online = Start(peer.Address());
        ASSERT_TRUE(Frames([&] { return online.IsReady(); }));
        // One more frame after readiness, so that work finishing just behind it is in place before
        // the checks.
        Frames([] { return false; }, 1);
        EXPECT_EQ(online.IsUserLoggedIn(), c.signedIn) << ::testing::PrintToString(events);
        EXPECT_EQ(store->Get(NakamaManager::NAKAMA_TOKEN).value_or("") == token, c.kept);
        EXPECT_EQ(store->Get(NakamaManager::NAKAMA_REFRESH_TOKEN).value_or("") == refreshToken, c.kept);
        ASSERT_FALSE(events.empty());
        // `rfind` with position 0 matches only at the start of the string. The failure must come
        // first in each row, even in the one that ends signed in.
        EXPECT_EQ(events.front().rfind("failed: ", 0), 0u) << "the failed read is reported: " << events.front();
        std::lock_guard lock(mutex);
        EXPECT_EQ(accountReads, c.accountReads.size()) << ::testing::PrintToString(asked);
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "POST /v2/account/session/refresh"), c.refresh ? 1 : 0)
            << ::testing::PrintToString(asked);
    }

    // Back in reach, the kept session signs in without a password.
    store->Set(NakamaManager::NAKAMA_TOKEN, token);
    store->Set(NakamaManager::NAKAMA_REFRESH_TOKEN, refreshToken);
    // This start talks to the real loopback server again, where the account from the beginning of
    // the test still exists, so the same user id must come back.
    NakamaManager& online = Start();
    ASSERT_TRUE(Frames([&] { return online.IsReady(); }));
    EXPECT_TRUE(online.IsUserLoggedIn());
    EXPECT_EQ(online.GetUserId(), userId);
}

TEST_F(NakamaManagerTest, ExpiredTokensFallBackToTheStoredEmailSignInWithoutCreating) {
    Start().LoginWithEmail("dave@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    const std::string userId = manager->GetUserId();
    // 8 * 86400 is 691200 seconds, more than the 604800 of a week. The password stays stored here,
    // as it is the way in being tested.
    clockShift = 8 * 86400;  // past the refresh token too
    events.clear();
    NakamaManager& online = Start();
    ASSERT_TRUE(SignedInAndReady()) << ::testing::PrintToString(events);
    EXPECT_EQ(online.GetUserId(), userId);
    EXPECT_EQ(events, (std::vector<std::string>{"success"})) << "no registration: the account existed";
}

TEST_F(NakamaManagerTest, WithGoogleAndEmailStoredOnlyGoogleIsTried) {
    NakamaManager& first = Start();
    first.LoginWithGoogle(true);
    ASSERT_TRUE(SignedInAndReady()) << ::testing::PrintToString(events);
    const std::string googleUser = first.GetUserId();
    first.LoginWithEmail("erin@example.com", "password123", true);
    // The module may still count as ready and signed in from the Google session, so the changed
    // user id is what proves that the e-mail sign-in has finished.
    ASSERT_TRUE(Frames([&] { return first.IsReady() && first.GetUserId() != googleUser && first.IsUserLoggedIn(); }));
    EXPECT_TRUE(first.IsUserRegisteredWithGoogle());
    EXPECT_TRUE(first.IsUserRegisteredWithEmail());
    clockShift = 8 * 86400;
    // Set back to zero so that the count of 1 below belongs to the restart alone.
    googleAsked = 0;
    NakamaManager& online = Start();
    ASSERT_TRUE(SignedInAndReady());
    EXPECT_EQ(googleAsked, 1);
    EXPECT_EQ(online.GetUserId(), googleUser) << "signed in as the Google account, not by e-mail";
}

TEST_F(NakamaManagerTest, AFailedSignInRaisesAuthFailedOnceAndLeavesTheModuleReady) {
    NakamaManager& online = Start();
    online.LoginWithEmail("frank@example.com", "password123", false);  // no such account
    ASSERT_TRUE(Frames([&] { return !events.empty(); }));
    // Three extra frames give a second report of the same failure the chance to appear; the
    // comparison of the whole vector then shows there was only one.
    Frames([] { return false; }, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"failed: User account not found. (404)"}));
    EXPECT_TRUE(online.IsReady());
    EXPECT_FALSE(online.IsUserLoggedIn());

    online.googlePlayerId = nullptr;  // a desktop has no Google sign-in
    online.LoginWithGoogle(true);
    // No frame runs between the call and this check, so without the Google hook the failure has to
    // be raised inside `LoginWithGoogle`.
    EXPECT_EQ(events.back(), "failed: not authenticated");
    EXPECT_TRUE(online.IsReady());
}

TEST_F(NakamaManagerTest, LogoutClearsEveryKeyAndTheNextSignInIsTheRunsFirstAgain) {
    NakamaManager& online = Start();
    online.LoginWithEmail("gina@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    online.Logout();
    EXPECT_FALSE(online.IsUserLoggedIn());
    EXPECT_FALSE(online.IsSessionAvailable());
    for (const char* key : {NakamaManager::NAKAMA_TOKEN, NakamaManager::USER_PASSWORD, NakamaManager::FACEBOOK_TOKEN}) {
        // A missing key and an empty value count the same here.
        EXPECT_EQ(store->Get(key).value_or(""), "") << key;
    }
    // The default "x" would come back for a missing key, so this expects the key to be present and
    // blank.
    EXPECT_EQ(Prefs::GetString(NakamaManager::USER_MAIL, "x"), "");
    EXPECT_EQ(Prefs::GetString(NakamaManager::GOOGLE_TOKEN, "x"), "");
    events.clear();
    online.LoginWithEmail("gina@example.com", "password123", false);
    ASSERT_TRUE(SignedInAndReady());
    // In the same run a repeated sign-in normally raises nothing; after a logout "success" is
    // raised again. "registration" stays out because the account already exists.
    EXPECT_EQ(events, (std::vector<std::string>{"success"}));
}

TEST_F(NakamaManagerTest, CloudSaveRoundTripAndAFailedReadAnswersNone) {
    NakamaManager& online = Start();
    online.LoginWithEmail("hank@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    // None means the read failed, an empty vector means it succeeded and found nothing. The
    // module's users rely on that difference, so it is checked both ways.
    std::optional<std::vector<IProfileCloud::StorageObject>> read;
    bool answered = false;
    online.ReadUserCollections({"users.money"}, [&](auto objects, std::string) {
        read = std::move(objects);
        answered = true;
    });
    ASSERT_TRUE(Frames([&] { return answered; }));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty()) << "a new account has nothing stored";

    online.SaveUserCollections({{"users.money", R"({"money":42})"}, {"users.metadata", R"({"lastSave":7})"}});
    // These saves have no callback, so the client going idle is the sign that the write was
    // answered.
    ASSERT_TRUE(Frames([&] { return !online.client->Busy(); })) << "the write is answered";
    answered = false;
    // Three collections are asked for but only two were written; the third is left out of the
    // answer rather than returned empty.
    online.ReadUserCollections({"users.money", "users.metadata", "users.quests"}, [&](auto objects, std::string) {
        read = std::move(objects);
        answered = true;
    });
    ASSERT_TRUE(Frames([&] { return answered; }));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    for (const auto& object : *read) {
        const auto value = nlohmann::json::parse(object.value);
        if (object.collection == "users.money") EXPECT_EQ(value["money"], 42);
        else EXPECT_EQ(value["lastSave"], 7);
    }

    // Filled beforehand with a dummy record, so the check for none can pass only if the callback
    // really cleared it.
    std::optional<PlayerOnlineStats> stats{PlayerOnlineStats{1, 1, 1}};
    answered = false;
    online.GetPlayerOnline("users.online.random", "", [&](auto record, std::string) {
        stats = record;
        answered = true;
    });
    ASSERT_TRUE(Frames([&] { return answered; }));
    EXPECT_FALSE(stats) << "no online record yet";

    server.Stop();
    std::string error;
    answered = false;
    // Holds an empty list before the call for the same reason: a callback that never assigned
    // would leave a value and fail the test.
    read = std::vector<IProfileCloud::StorageObject>{};
    online.ReadUserCollections({"users.money"}, [&](auto objects, std::string why) {
        read = std::move(objects);
        error = why;
        answered = true;
    });
    ASSERT_TRUE(Frames([&] { return answered; }));
    EXPECT_FALSE(read) << "a failed read must not look like an empty profile";
    EXPECT_FALSE(error.empty());
}

// Saves made in a row, and the read after them, go out one at a time in their order: on parallel connections an
// older save of a collection may land after the newer one, and the server keeps the older value.
TEST_F(NakamaManagerTest, ProfileSavesAndReadsGoOutOneAtATimeInTheirOrder) {
    NakamaManager& online = Start();
    online.LoginWithEmail("ivy@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    // The sign-in's own requests must be finished first, or they would be counted as overlapping
    // profile calls.
    ASSERT_TRUE(Frames([&] { return !online.client->Busy(); }));
    for (int money = 1; money <= 5; ++money)
        online.SaveUserCollections({{"users.money", nlohmann::json{{"money", money}}.dump()}});
    std::optional<std::vector<IProfileCloud::StorageObject>> read;
    bool answered = false;
    online.ReadUserCollections({"users.money"}, [&](auto objects, std::string) {
        read = std::move(objects);
        answered = true;
    });
    int mostAtOnce = 0;
    // The number of requests under way is sampled after each tick. Expecting exactly 1 rules out
    // overlap, and also a sampling that never saw a request.
    ASSERT_TRUE(Frames([&] {
        mostAtOnce = std::max(mostAtOnce, online.client->Io().Outstanding());
        return answered;
    }));
    EXPECT_EQ(mostAtOnce, 1) << "profile calls overlapped";
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    // The saves wrote 1 to 5 without waiting in between, so 5 shows that they landed in order and
    // that the read went out after the last.
    EXPECT_EQ(nlohmann::json::parse((*read)[0].value)["money"], 5) << "the read did not see the last save";
}

TEST_F(NakamaManagerTest, FriendsAndLeaderboardsThroughTheModule) {
    LoopbackServer& s = server;
    // Ivan is signed up through a bare client, outside the module under test, so that there is
    // another account to befriend. `PollUntil` drives it, because `Frames` ticks only the module.
    NakamaClient other(s.Address());
    std::optional<NetResult<NakamaSession>> ivan;
    other.AuthenticateEmail("ivan@example.com", "password123", true, std::string("ivan"), [&](auto r) { ivan = r; });
    ASSERT_TRUE(PollUntil(other, [&] { return ivan.has_value(); }));
    ASSERT_TRUE(ivan->Ok());

    NakamaManager& online = Start();
    online.LoginWithEmail("judy@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    int added = 0;
    online.onFriendAdded += [&] { ++added; };
    std::optional<std::pair<bool, std::string>> result;
    online.AddFriend("ivan", [&](bool ok, std::string error) { result = {ok, error}; });
    ASSERT_TRUE(Frames([&] { return result.has_value(); }));
    EXPECT_TRUE(result->first) << result->second;
    EXPECT_EQ(added, 1);
    std::vector<IOnlineAccount::Friend> friends;
    bool listed = false;
    online.ListFriends(std::nullopt, 5, "", [&](auto list, std::string, std::string) {
        friends = list;
        listed = true;
    });
    ASSERT_TRUE(Frames([&] { return listed; }));
    ASSERT_EQ(friends.size(), 1u);
    // `userId` of a friend carries the user name, while `id` holds the account's id, as the next
    // line shows. Mixing up the two would address the wrong field.
    EXPECT_EQ(friends[0].userId, "ivan");
    EXPECT_EQ(friends[0].id, ivan->value->userId);
    EXPECT_EQ(friends[0].status, IOnlineAccount::Friend::State::INVITE_SENT);

    result.reset();
    online.AddFriend("no-such-player", [&](bool ok, std::string error) { result = {ok, error}; });
    ASSERT_TRUE(Frames([&] { return result.has_value(); }));
    EXPECT_FALSE(result->first);
    // Still 1 from the first request: a refused friend request must answer its callback but not
    // raise `onFriendAdded`.
    EXPECT_EQ(added, 1);

    // None means not answered yet, an empty string means answered without an error.
    std::optional<std::string> boardError;
    online.GetLeaderboard("rookie", true, 10, [&](auto records, std::string error) {
        EXPECT_TRUE(records.empty());
        boardError = error;
    });
    ASSERT_TRUE(Frames([&] { return boardError.has_value(); }));
    EXPECT_EQ(*boardError, "");
}

// The match queue reads a player who has no record on a leaderboard yet at the server's starting score, so the
// first ranked match shows a change like every later one; a read the server refuses gives none.
TEST_F(NakamaManagerTest, TheMatchQueueReadsAPlayerWithoutARecordAtTheStartingScore) {
    NakamaManager& online = Start();
    online.LoginWithEmail("lena@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    OnlineMatchQueue queue(online);
    using Entry = MatchMessageQueue::LeaderboardEntry;
    // The outer optional is empty when the read never completed within the frames, the inner one
    // when it completed without an entry. Keeping them apart stops a timeout from passing as a
    // refused read.
    const auto read = [&](const std::string& leaderboard) -> std::optional<std::optional<Entry>> {
        Completion<std::optional<Entry>> reading = queue.ReadOwnLeaderboardRecord(leaderboard);
        if (!Frames([&] { return reading.IsComplete(); })) return std::nullopt;
        // Taken directly, without a coroutine, which is right only after `IsComplete` has returned
        // true.
        return reading.await_resume();
    };
    const std::optional<std::optional<Entry>> first = read(std::string(IOnlineAccount::GAME_TYPE_ROOKIE));
    ASSERT_TRUE(first.has_value()) << "the read never completed";
    ASSERT_TRUE(first->has_value()) << "no entry for a player without a record";
    EXPECT_EQ((*first)->score, std::to_string(IOnlineAccount::STARTING_LEADERBOARD_SCORE));
    EXPECT_EQ((*first)->rank, std::nullopt) << "no place on the board before the first ranked match";

    const std::optional<std::optional<Entry>> refused = read("no-such-board");
    ASSERT_TRUE(refused.has_value()) << "the read never completed";
    EXPECT_FALSE(refused->has_value()) << "a failed read is no starting score";
}

TEST_F(NakamaManagerTest, AServerRestartRaisesDisconnectAndTheNextCallReconnects) {
    NakamaManager& online = Start();
    online.LoginWithEmail("kim@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    server.Restart();
    ASSERT_TRUE(server.Running()) << server.StartError();
    // The socket flag and the event are waited for separately, since the event may arrive in a
    // later frame than the loss itself.
    ASSERT_TRUE(Frames([&] { return !online.IsSocketConnected(); }));
    ASSERT_TRUE(Frames([&] { return !events.empty() && events.back() == "disconnect"; }))
        << ::testing::PrintToString(events);
    EXPECT_TRUE(online.IsUserLoggedIn()) << "the loss of the socket keeps the sign-in";
    std::optional<std::string> saved;
    // An ordinary call after the loss is enough to bring the connection back: it must succeed, and
    // the socket must then be up again without a new `LoginWithEmail`.
    online.SaveDisplayName("Kim", [&](bool, std::string error) { saved = error; });
    ASSERT_TRUE(Frames([&] { return saved.has_value(); }));
    EXPECT_EQ(*saved, "");
    EXPECT_EQ(online.GetDisplayName(), "Kim");
    EXPECT_TRUE(Frames([&] { return online.IsSocketConnected(); }));
}

TEST_F(NakamaManagerTest, StreamMessagesPickTheServerInstance) {
    NakamaManager& online = Start();
    online.lastGameType = "custom";
    // The messages are put into the module by hand, so no server or sign-in takes part. This first
    // one goes through `Tick`, the later ones straight to the handler.
    online.streamMessage = std::map<std::string, std::string>{{"connection", "pod-a"}};
    online.Tick();
    EXPECT_FALSE(online.openMatchID) << "a message without a match id changes nothing";
    EXPECT_FALSE(online.reconnect);

    // The stored instance has a leading slash while the message's "connection" has none: "pod-a"
    // must compare equal to "/pod-a" and lead to no reconnect.
    online.specificPod = "/pod-a";
    online.openMatchTicket = "ticket";
    online.streamMessage = std::map<std::string, std::string>{{"connection", "pod-a"}, {"matchID", "m1."}};
    online.HandleStreamMessage();
    EXPECT_EQ(online.specificPod, "/pod-a");
    EXPECT_FALSE(online.reconnect) << "the same instance joins without reconnecting";
    EXPECT_FALSE(online.openMatchTicket);
    EXPECT_EQ(online.openMatchID, "m1.");

    // With no instance chosen yet, "pod-b" differs from the empty value, so it is stored as
    // "/pod-b" and a reconnect is requested.
    online.specificPod = "";
    online.streamMessage = std::map<std::string, std::string>{{"connection", "pod-b"}, {"matchID", "m2."}};
    online.HandleStreamMessage();
    EXPECT_EQ(online.specificPod, "/pod-b");
    EXPECT_TRUE(online.reconnect);
    EXPECT_EQ(online.openMatchID, "m2.");
}

TEST_F(NakamaManagerTest, TheEnginesFramesDriveTheModuleWithoutAnyOtherCall) {
    Engine engine;
    NakamaManager& online = Start();
    online.LoginWithEmail("lena@example.com", "password123", true);
    // `Frames` is not used here because it ticks the module itself and would hide an engine that
    // does not.
    for (int frame = 0; frame < 300 && !(online.IsReady() && online.IsSocketConnected()); ++frame) {
        engine.Step(1.0f / 60, false);
        if (online.client) online.client->WaitForWork(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(online.IsUserLoggedIn());
    EXPECT_TRUE(online.IsSocketConnected());
    EXPECT_EQ(events, (std::vector<std::string>{"success", "registration"}));
}

TEST_F(NakamaManagerTest, CancellingWithNothingPendingAnswersAtOnce) {
    NakamaManager& online = Start();
    std::optional<bool> cancelled;
    online.CancleMatchmacking([&](bool ok, std::string) { cancelled = ok; });
    // There has been no sign-in, so the answer cannot depend on a server; five frames are ample.
    ASSERT_TRUE(Frames([&] { return cancelled.has_value(); }, 5));
    EXPECT_TRUE(*cancelled);
}

}  // namespace
}  // namespace arvolt::test

namespace arvolt::test {
namespace {

// Two players' modules search the same custom match: request, stream message, the standard matchmaker, the
// join and the server's first messages of the match.
TEST_F(NakamaManagerTest, TwoPlayersFindEachOtherByCustomIdAndReceiveTheMatchsFirstMessages) {
    NakamaManager& alice = Start();
    alice.LoginWithEmail("alice-m@example.com", "password123", true);
    ASSERT_TRUE(SignedInAndReady());
    // The second player's module is not the registered one; it works the same for everything but loading.
    NakamaManager bob;
    // A store of his own keeps Bob's tokens and password from overwriting Alice's in the fixture's
    // store.
    bob.secureStore = std::make_shared<MemorySecureStore>();
    bob.serverConfig = alice.serverConfig;
    bob.foundMatchDelay = std::chrono::milliseconds(0);
    bob.LoginWithEmail("bob-m@example.com", "password123", true);
    // Plays the part of `Frames` for two modules: a match needs both sides to advance, and ticking
    // only one would leave the other's answers unhandled. The waits are short, as each one holds
    // up the other player.
    const auto both = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            alice.Tick();
            bob.Tick();
            if (bob.client) bob.client->WaitForWork(std::chrono::milliseconds(20));
            if (alice.client) alice.client->WaitForWork(std::chrono::milliseconds(20));
        }
        return done();
    };
    ASSERT_TRUE(both([&] { return bob.IsUserLoggedIn() && bob.IsSocketConnected(); }));

    // The server pairs only players with a stored deck.
    const nlohmann::json deck = {{"currentDeck", 0}, {"cardDeckOne", SomeDeck()}, {"deckRarityOne", 0}};
    for (NakamaManager* player : {&alice, &bob}) player->SaveUserCollections({{"users.decks", deck.dump()}});
    // Both decks must have reached the server before either search starts.
    ASSERT_TRUE(both([&] { return !alice.client->Busy() && !bob.client->Busy(); }));

    int created = 0, joined = 0;
    std::vector<std::string> failures;
    for (NakamaManager* player : {&alice, &bob}) {
        player->onMatchCreated += [&] { ++created; };
        player->onMatchJoin += [&] { ++joined; };
        player->onSearchFailed += [&](std::string why) { failures.push_back(why); };
        // The fields are given by position: the game type first and the custom id last, with the
        // three between left unset. The shared id is what brings the two players together.
        player->SearchForMatchRPC({"custom", std::nullopt, std::nullopt, std::nullopt, std::string("room-42")});
    }
    ASSERT_TRUE(both([&] { return joined == 2 || !failures.empty(); })) << created << " created";
    ASSERT_TRUE(failures.empty()) << failures[0];
    // A lower bound only, so the test does not depend on the event being raised exactly once per
    // player; joining is counted exactly.
    EXPECT_GE(created, 2);
    ASSERT_TRUE(alice.HasCurrentMatch() && bob.HasCurrentMatch());
    // Equal ids prove that the two were paired with each other and not each placed in a match of
    // their own.
    EXPECT_EQ(alice.currentMatch->matchId, bob.currentMatch->matchId);
    EXPECT_FALSE(alice.openMatchTicket);
    EXPECT_FALSE(alice.matchmakerTicket);

    // Looks through the queued messages without taking them out, so the same queue can be searched
    // for several keys.
    const auto has = [](const NakamaManager& player, const char* key) {
        for (const auto& message : player.matchMessageQueue)
            if (message.contains(key)) return true;
        return false;
    };
    ASSERT_TRUE(both([&] { return has(alice, "playerStart") && has(bob, "playerStart"); }));
    EXPECT_TRUE(has(alice, "enemyDeck"));
    EXPECT_TRUE(has(bob, "self"));
    // Done while both modules still exist: Bob is destroyed at the end of this scope, the
    // fixture's module in `TearDown`.
    NakamaManager::ResetInstanceForTest();
}

}  // namespace
}  // namespace arvolt::test
