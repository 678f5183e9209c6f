// arvolt-tool online-check --server URL --key KEY [--insecure-http]: runs the game client's standard operations
// against a game server (ours or any Nakama-compatible one) and prints one JSON line per step with its outcome.
// Steps that need the game's own server module (its leaderboards) are marked so and do not fail the check.
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "online/net/NakamaClient.h"
#include "online/net/NakamaSocket.h"

namespace arvolt::tool {

namespace {

// Applies to each step on its own, not to the whole run.
constexpr auto STEP_LIMIT = std::chrono::seconds(60);

// Runs the steps one after another on the calling thread and keeps the tally for the summary. It
// holds the client by reference, so the client has to outlive it.
class Check {
public:
    explicit Check(NakamaClient& client) : client(client) {}

    // Runs one call to its answer (at most STEP_LIMIT) and prints its line; answers the value when it worked.
    template <class T>
    std::optional<T> Step(const std::string& name, const std::function<void(NetDone<T>)>& start,
                          const std::function<std::string(const T&)>& verify = nullptr, bool needsGameModule = false) {
        // The steady clock keeps a change of the system time from stretching or cutting the limit.
        const auto began = std::chrono::steady_clock::now();
        // Stays empty until the callback delivers an answer, which is how the loop below tells
        // "still waiting" from "answered with an error".
        std::optional<NetResult<T>> result;
        start([&](NetResult<T> answer) { result = std::move(answer); });
        // The answer arrives while this thread pumps the client, so without these calls the step
        // would just run into its limit. The limit is looked at only between rounds, so a step can
        // overrun it by the length of one round.
        while (!result && std::chrono::steady_clock::now() - began < STEP_LIMIT) {
            client.WaitForWork(std::chrono::milliseconds(200));
            client.Poll();
        }
        // An empty text means success. The checks go from no answer, to an error answer, to a
        // refused value, so verify only ever sees a value that really came.
        std::string error;
        if (!result) {
            error = "no answer within " + std::to_string(STEP_LIMIT.count()) + " s";
        } else if (!result->Ok()) {
            error = result->error.ToString();
        } else if (verify) {
            error = verify(*result->value);
        }
        Print(name, error, began, needsGameModule);
        // A value that verify refuses is withheld too: callers get nothing although the server
        // answered.
        if (!error.empty()) return std::nullopt;
        return std::move(result->value);
    }

    // Also called directly for outcomes that involve no client call. Each call raises exactly one
    // of the three counters, so their sum is the number of lines printed.
    void Print(const std::string& name, const std::string& error, std::chrono::steady_clock::time_point began,
               bool needsGameModule) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
        // This JSON type sorts its keys, so a line reads {"ms":120,"ok":true,"step":"sign-up"}
        // whatever the order here.
        nlohmann::json line = {{"step", name}, {"ok", error.empty()}, {"ms", ms}};
        if (!error.empty()) line["error"] = error;
        if (needsGameModule) line["needsGameModule"] = true;
        // Flushed so that a finished step shows at once, even through a pipe, while the next one
        // may wait up to its limit.
        std::cout << line.dump() << "\n" << std::flush;
        if (error.empty()) {
            ++passed;
        } else if (needsGameModule) {
            // Counted apart from the real failures so that a plain Nakama server without the
            // leaderboards can still pass.
            ++failedGameModule;
        } else {
            ++failed;
        }
    }

    NakamaClient& client;
    int passed = 0;
    int failed = 0;
    int failedGameModule = 0;
};

// Gives "check" and ten random letters from a to z, about 1.4e14 possibilities, so that repeated
// or parallel runs against one server do not meet each other's accounts or matches.
std::string RandomName() {
    std::random_device random;
    std::string name = "check";
    for (int i = 0; i < 10; ++i) name += static_cast<char>('a' + random() % 26);
    return name;
}

// Compares parsed values, not text, because a server may store JSON with other spacing or key
// order: {"a":1,"b":2} equals {"b":2, "a":1}. Parsing is told not to throw, so a broken value does
// not end the run.
bool SameJson(const std::string& a, const std::string& b) {
    return nlohmann::json::parse(a, nullptr, false) == nlohmann::json::parse(b, nullptr, false);
}

}  // namespace

int RunOnlineCheckCommand(std::span<char*> args) {
    std::string url;
    std::string key = "defaultkey";
    NetOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // An option that needs a value but comes last falls through to the unknown argument
        // branch, so it is reported instead of reading past the end.
        if (arg == "--server" && i + 1 < args.size()) {
            url = args[++i];
        } else if (arg == "--key" && i + 1 < args.size()) {
            key = args[++i];
        } else if (arg == "--insecure-http") {
            options.allowInsecureRemote = true;
        } else {
            std::cerr << "online-check: unknown argument " << arg << "\n";
            return 1;
        }
    }
    std::string error;
    auto address = ServerAddress::FromUrl(url, error);
    if (!address) {
        // A missing --server also ends up here, as an empty URL, and gets a message of its own.
        std::cerr << "online-check: " << (url.empty() ? std::string("--server URL is needed") : error) << "\n";
        return 1;
    }
    address->serverKey = key;
    NakamaClient client(*address, options);
    Check check(client);
    const std::string name = RandomName();
    const std::string email = name + "@example.com";
    const std::string password = "check-password-1";

    const auto signUp = check.Step<NakamaSession>(
        "sign-up", [&](auto done) { client.AuthenticateEmail(email, password, true, name, done); },
        [](const NakamaSession& s) { return s.created ? "" : "the account was not new"; });
    // Every later step needs an account, so the run ends here. Exit code 2 stands for a failed
    // check, 1 for bad arguments.
    if (!signUp) {
        std::cout << nlohmann::json{{"step", "summary"}, {"ok", false}, {"passed", check.passed}, {"failed", check.failed + 1}}.dump()
                  << "\n";
        return 2;
    }
    auto session = check.Step<NakamaSession>(
        "sign-in", [&](auto done) { client.AuthenticateEmail(email, password, false, std::nullopt, done); },
        [&](const NakamaSession& s) { return s.userId == signUp->userId ? "" : "another user id"; });
    // When sign-in fails, the session from sign-up carries the remaining steps, so one failure
    // does not hide the results of the others.
    NakamaSession live = session.value_or(*signUp);
    {
        // Restoring works from the two tokens alone and returns directly, without a callback, so
        // it is timed and printed by hand. The null test has to come first because the other two
        // read the restored session.
        const auto began = std::chrono::steady_clock::now();
        const auto restored = NakamaSession::Restore(live.authToken, live.refreshToken);
        std::string why;
        if (!restored) why = "the stored token could not be read";
        else if (restored->userId != live.userId) why = "the restored session names another user";
        else if (restored->HasExpired(NakamaSession::NowUnixSeconds())) why = "the restored session has expired";
        check.Print("session-restore", why, began, false);
    }
    // The session is replaced only after a verified refresh; otherwise the steps below go on with
    // the old one.
    if (auto refreshed = check.Step<NakamaSession>(
            "session-refresh", [&](auto done) { client.SessionRefresh(live, done); },
            [&](const NakamaSession& s) { return s.userId == live.userId ? "" : "another user id"; })) {
        live = *refreshed;
    }
    check.Step<NakamaAccount>("account-get", [&](auto done) { client.GetAccount(live, done); },
                              [&](const NakamaAccount& a) { return a.userId == live.userId ? "" : "another user id"; });
    check.Step<NetNothing>("account-update", [&](auto done) { client.UpdateAccount(live, "Check " + name, done); });
    // The update answers with no data, so only a second read shows that the new display name was
    // stored.
    check.Step<NakamaAccount>("account-read-back", [&](auto done) { client.GetAccount(live, done); },
                              [&](const NakamaAccount& a) {
                                  return a.displayName == "Check " + name ? "" : "the display name did not change";
                              });

    // Each entry has a collection of its own; the read check below relies on this, as it pairs
    // objects by collection alone.
    const std::vector<StorageWrite> writes = {
        {"users.money", live.userId, R"({"money":150,"moneyTotal":400})"},
        {"users.decks", live.userId, R"({"currentDeck":0,"cardDeckOne":["0_Wall","0_Wall"]})"},
        {"users.metadata", live.userId, R"({"created":1,"lastSave":2})"},
    };
    check.Step<NetNothing>("storage-write", [&](auto done) { client.WriteStorageObjects(live, writes, done); });
    check.Step<std::vector<NakamaStorageObject>>(
        "storage-read",
        [&](auto done) {
            std::vector<StorageReadId> ids;
            for (const auto& write : writes) ids.push_back({write.collection, live.userId, live.userId});
            client.ReadStorageObjects(live, ids, done);
        },
        [&](const std::vector<NakamaStorageObject>& objects) -> std::string {
            // The count is compared first, so extra or missing objects are named as such. After
            // that the order of the answer does not matter: each write looks for its match among
            // all objects.
            if (objects.size() != writes.size()) return std::to_string(objects.size()) + " objects came back";
            for (const auto& write : writes) {
                bool found = false;
                for (const auto& object : objects) found |= object.collection == write.collection && SameJson(object.value, write.value);
                if (!found) return write.collection + " came back changed";
            }
            return "";
        });

    // There is no verify here, so an empty leaderboard passes; the final true marks the step as
    // needing the game module.
    check.Step<std::vector<LeaderboardRecord>>(
        "leaderboard-top", [&](auto done) { client.ListLeaderboardRecords(live, "rookie", 10, done); }, nullptr, true);
    check.Step<std::vector<LeaderboardRecord>>(
        "leaderboard-around-me",
        [&](auto done) { client.ListLeaderboardRecordsAroundOwner(live, "rookie", live.userId, 10, done); }, nullptr,
        true);

    // The extra letter keeps the second account's name and address distinct from the first, and as
    // unique per run.
    const std::string friendName = name + "f";
    const auto other = check.Step<NakamaSession>("friend-sign-up", [&](auto done) {
        client.AuthenticateEmail(friendName + "@example.com", password, true, friendName, done);
    });
    check.Step<NetNothing>("friend-add", [&](auto done) { client.AddFriend(live, friendName, done); });
    check.Step<FriendList>("friend-list", [&](auto done) { client.ListFriends(live, std::nullopt, 5, "", done); },
                           [&](const FriendList& list) -> std::string {
                               // The second account never accepts, so the friendship has to stay
                               // in state 1, Nakama's value for an invitation that was sent.
                               for (const auto& f : list.friends)
                                   if (f.username == friendName) return f.state == 1 ? "" : "the invitation is in state " + std::to_string(f.state);
                               return "the friend is not listed";
                           });
    check.Step<NetNothing>("friend-delete", [&](auto done) { client.DeleteFriend(live, friendName, done); });
    check.Step<FriendList>("friend-list-after-delete",
                           [&](auto done) { client.ListFriends(live, std::nullopt, 5, "", done); },
                           [&](const FriendList& list) -> std::string {
                               for (const auto& f : list.friends)
                                   if (f.username == friendName) return "the deleted friend is still listed";
                               return "";
                           });
    (void)other;

    NakamaSocket socket(client);
    check.Step<NetNothing>("socket-connect", [&](auto done) { socket.Connect(live, true, done); });
    // The random key is both the ticket's property and its query, so it cannot pair with a
    // stranger's ticket. As two players are required and only one ticket exists, it stays open
    // until it is removed.
    const std::string matchKey = RandomName();
    const auto ticket = check.Step<std::string>("matchmaker-add", [&](auto done) {
        socket.AddMatchmaker("+properties.openMatchID:" + matchKey, 2, 2, {{"openMatchID", matchKey}, {"gameType", "custom"}},
                             {}, done);
    });
    if (ticket) {
        check.Step<NetNothing>("matchmaker-remove", [&](auto done) { socket.RemoveMatchmaker(*ticket, done); });
    } else {
        // Printed as a failure so that the step still shows up in the output and in the counts.
        check.Print("matchmaker-remove", "no ticket to remove", std::chrono::steady_clock::now(), false);
    }
    socket.Close();

    // Failures that need the game module are reported but not judged. With 17 steps passed and
    // both leaderboard steps failed, the summary says ok and the exit code is 0.
    const bool ok = check.failed == 0;
    std::cout << nlohmann::json{{"step", "summary"},
                                {"ok", ok},
                                {"passed", check.passed},
                                {"failed", check.failed},
                                {"failedNeedingGameModule", check.failedGameModule}}
                     .dump()
              << "\n";
    return ok ? 0 : 2;
}

}  // namespace arvolt::tool
