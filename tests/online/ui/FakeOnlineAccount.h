/*
 * Keeps an online account in memory, with public fields that a test fills beforehand and reads
 * afterwards. The screens call it through IOnlineAccount: operations change or record state, then
 * fire the matching callback list and call done before they return. Sign-in differs, as the Login
 * methods just add to logins, and SucceedLogin or FailLogin later fires the outcome. Lost
 * connections, joined matches and failed searches have no trigger method, so a test invokes their
 * callback lists itself.
 */
#pragma once
// A stand-in for the online client in the online screens' tests: sign-ins wait until the test answers them, the
// friends list and the leaderboards are plain lists the operations change as the server would, and every search
// and cancel is recorded. Answers come at once, on the calling (main) thread.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "online/IOnlineAccount.h"

namespace arvolt::test {

class FakeOnlineAccount : public IOnlineAccount {
public:
    struct Login {
        std::string way;  // "email", "google", "facebook"
        std::string email;
        std::string password;
        bool create = false;
    };

    // Kept apart from loggedIn, so a test can sign the player out while a session is still there.
    bool session = false;
    bool loggedIn = false;
    std::string userId = "u-0001";
    std::string username = "mira";
    std::string displayName = "Mira";
    std::vector<Login> logins;
    std::vector<std::string> savedNames;
    int logouts = 0;

    std::vector<Friend> friends;
    std::set<std::string> knownPlayers;  // usernames that can be added
    std::vector<int> friendPageSizes;    // the size of every page asked
    std::map<std::string, std::vector<LeaderboardRecord>> top;
    std::map<std::string, std::vector<LeaderboardRecord>> around;
    std::map<std::string, PlayerOnlineStats> onlineRecords;  // by collection, the player's own
    std::vector<MatchSearch> searches;
    int cancels = 0;
    bool currentMatch = false;
    bool acceptSearches = true;

    // Sets the state without firing an event, for tests that begin signed in.
    void SignIn() {
        session = true;
        loggedIn = true;
    }
    // The pending sign-in ends.
    void SucceedLogin() {
        // The state changes before the event, so a listener that asks the account already finds
        // the player signed in.
        SignIn();
        authSuccess.Invoke();
    }
    void FailLogin(const std::string& reason) { authFailed.Invoke(reason); }

    bool IsSessionAvailable() const override { return session; }
    bool IsUserLoggedIn() const override { return loggedIn; }
    // Signed out, the three identity getters answer with an empty string, while the stored values
    // stay for the next sign-in.
    std::string GetUserId() const override { return loggedIn ? userId : ""; }
    std::string GetUsername() const override { return loggedIn ? username : ""; }
    std::string GetDisplayName() const override { return loggedIn ? displayName : ""; }

    // No event fires here, so the login form stays in its loading state until the test answers.
    void LoginWithEmail(std::string email, std::string password, bool create) override {
        logins.push_back({"email", std::move(email), std::move(password), create});
    }
    void LoginWithGoogle(bool create) override { logins.push_back({"google", "", "", create}); }
    void LoginWithFacebook(bool create) override { logins.push_back({"facebook", "", "", create}); }
    // Ends both the session and the login but does not fire disconnect.
    void Logout() override {
        ++logouts;
        session = loggedIn = false;
    }
    void SaveDisplayName(std::string name, Done done) override {
        savedNames.push_back(name);
        displayName = name;
        done(true, "");
    }

    CallbackList<>& OnAuthSuccess() override { return authSuccess; }
    CallbackList<std::string>& OnAuthFailed() override { return authFailed; }
    CallbackList<>& OnDisconnect() override { return disconnect; }
    CallbackList<>& OnRegistration() override { return registration; }

    // The cursor is the index of the next entry in the filtered list, written as a number. With 12
    // matches and a limit of 5, the calls cover 0 to 5, 5 to 10 and 10 to 12 and hand back "5",
    // "10" and "". An empty cursor starts the list on the way in and ends it on the way out. The
    // list must not shrink between two pages, as from is not clamped.
    void ListFriends(std::optional<Friend::State> state, int limit, std::string cursor, FriendsDone done) override {
        friendPageSizes.push_back(limit);
        std::vector<Friend> matching;
        for (const Friend& f : friends) {
            if (!state || f.status == *state) matching.push_back(f);
        }
        const size_t from = cursor.empty() ? 0 : std::stoul(cursor);
        const size_t to = std::min(matching.size(), from + static_cast<size_t>(limit));
        std::vector<Friend> page(matching.begin() + static_cast<long>(from), matching.begin() + static_cast<long>(to));
        done(std::move(page), to < matching.size() ? std::to_string(to) : "", "");
    }
    void AddFriend(std::string name, Done done) override {
        for (Friend& f : friends) {
            // In these entries userId holds the username, which is what the friend operations are
            // called with; "id-" plus the name is a separate field.
            if (f.userId != name) continue;
            // Adding someone who has invited the player accepts the invitation. Other states stay
            // as they are and still count as success.
            if (f.status == Friend::State::INVITE_RECEIVED) f.status = Friend::State::FRIEND;
            friendAdded.Invoke();
            done(true, "");
            return;
        }
        // An unknown name changes nothing and fires no event; the reason travels through done
        // alone.
        if (!knownPlayers.contains(name)) {
            done(false, "user not found");
            return;
        }
        friends.push_back({name, "", Friend::State::INVITE_SENT, false, "id-" + name});
        friendAdded.Invoke();
        done(true, "");
    }
    void DeleteFriend(std::string name, Done done) override {
        // A name that is not in the list still reports success.
        std::erase_if(friends, [&](const Friend& f) { return f.userId == name; });
        friendDeleted.Invoke();
        done(true, "");
    }
    void BlockFriend(std::string name, Done done) override {
        for (Friend& f : friends) {
            // The entry keeps its place in the list, so a blocked friend is listed in the old
            // order.
            if (f.userId == name) f.status = Friend::State::BLOCKED;
        }
        friendBlocked.Invoke();
        done(true, "");
    }
    CallbackList<>& OnFriendAdded() override { return friendAdded; }
    CallbackList<>& OnFriendDeleted() override { return friendDeleted; }
    CallbackList<>& OnFriendBlocked() override { return friendBlocked; }

    void GetLeaderboard(std::string name, bool aroundUser, int limit, LeaderboardDone done) override {
        // Works on a copy, so cutting it to the limit leaves the test's data whole. A name without
        // data yields an empty list, not an error.
        std::vector<LeaderboardRecord> records = (aroundUser ? around : top)[name];
        if (static_cast<int>(records.size()) > limit) records.resize(static_cast<size_t>(limit));
        done(std::move(records), "");
    }
    // The player id is ignored. A collection without a record gives nullopt with an empty error,
    // so "nothing yet" differs from a failure.
    void GetPlayerOnline(std::string collection, std::string, OnlineStatsDone done) override {
        const auto found = onlineRecords.find(collection);
        if (found == onlineRecords.end()) {
            done(std::nullopt, "");
        } else {
            done(found->second, "");
        }
    }

    void SearchForMatchRPC(MatchSearch search) override {
        searches.push_back(std::move(search));
        // With acceptSearches off the search is recorded but stays unanswered, as if the server
        // had not yet taken it.
        if (acceptSearches) matchCreated.Invoke();
    }
    void CancleMatchmacking(Done done) override {
        ++cancels;
        done(true, "");
    }
    bool HasCurrentMatch() const override { return currentMatch; }
    CallbackList<>& OnMatchCreated() override { return matchCreated; }
    CallbackList<>& OnMatchJoin() override { return matchJoin; }
    CallbackList<std::string>& OnSearchFailed() override { return searchFailed; }

    CallbackList<> authSuccess;
    CallbackList<std::string> authFailed;
    CallbackList<> disconnect;
    CallbackList<> registration;
    CallbackList<> friendAdded;
    CallbackList<> friendDeleted;
    CallbackList<> friendBlocked;
    CallbackList<> matchCreated;
    CallbackList<> matchJoin;
    CallbackList<std::string> searchFailed;
};

}  // namespace arvolt::test
