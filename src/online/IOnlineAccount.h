#pragma once
// What the online screens need of the online client: sign-in state and the sign-in ways, the account's display
// name, the friends list, the leaderboards and online records the rank pages show, and the match search. Every
// result and every event reaches the caller on the main thread; a failed call says why in its error text, which
// is empty on success. Callbacks are called exactly once, also when the player is signed out.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "rules/player/PlayerOnlineStats.h"

namespace arvolt {

class IOnlineAccount {
public:
    // The game types of a search; the three ranks are also the ids of the three leaderboards.
    static constexpr std::string_view GAME_TYPE_ROOKIE = "rookie";
    static constexpr std::string_view GAME_TYPE_MASTER = "master";
    static constexpr std::string_view GAME_TYPE_GOD = "god";
    static constexpr std::string_view GAME_TYPE_RANDOM = "random";
    static constexpr std::string_view GAME_TYPE_CUSTOM = "custom";
    // The online record collections the server keeps per game type.
    static constexpr std::string_view USER_ONLINE_RANDOM = "users.online.random";
    static constexpr std::string_view USER_ONLINE_ROOKIE = "users.online.rookie";
    static constexpr std::string_view USER_ONLINE_MASTER = "users.online.master";
    static constexpr std::string_view USER_ONLINE_GOD = "users.online.god";
    // The score the server rates a player at on a leaderboard where they have no record yet (before their first
    // ranked match there); their first record is that score moved by the match.
    static constexpr int STARTING_LEADERBOARD_SCORE = 1000;

    // One entry of the player's friends list.
    struct Friend {
        // The server's friend state.
        enum class State { FRIEND = 0, INVITE_SENT = 1, INVITE_RECEIVED = 2, BLOCKED = 3 };

        std::string userId;    // the other player's username: the handle adding, blocking and deleting use
        std::string username;  // the other player's display name
        State status = State::FRIEND;
        bool online = false;
        std::string id;  // the other player's user id
        bool operator==(const Friend&) const = default;
    };

    // One leaderboard entry, every member as the server sends it; a member the server left out is none.
    struct LeaderboardRecord {
        std::string ownerId;
        std::optional<std::string> rank;  // 1 for the best
        std::optional<std::string> score;
        std::optional<std::string> username;
        bool operator==(const LeaderboardRecord&) const = default;
    };

    // What a match search sends: "gameType" always; "deck" and "mmr" for a random match, "rank" for a ranked one,
    // "customID" (exactly as typed) for a custom one.
    struct MatchSearch {
        std::string gameType;
        std::optional<int> deck;
        std::optional<int> mmr;
        std::optional<int> rank;
        std::optional<std::string> customID;
        bool operator==(const MatchSearch&) const = default;
    };

    using Done = std::function<void(bool ok, std::string error)>;
    // One page of friends and the cursor of the next page ("" on the last page).
    using FriendsDone = std::function<void(std::vector<Friend> friends, std::string cursor, std::string error)>;
    using LeaderboardDone = std::function<void(std::vector<LeaderboardRecord> records, std::string error)>;
    // The record, or none when the user has none yet or the read failed (then the error says why).
    using OnlineStatsDone = std::function<void(std::optional<PlayerOnlineStats> stats, std::string error)>;

    virtual ~IOnlineAccount() = default;

    // Sign-in state.
    virtual bool IsSessionAvailable() const = 0;
    // An account record exists: the signed-in test of the game.
    virtual bool IsUserLoggedIn() const = 0;
    virtual std::string GetUserId() const = 0;
    virtual std::string GetUsername() const = 0;
    // The display name saved in this run when there is one, else the account's.
    virtual std::string GetDisplayName() const = 0;

    // Sign-in; each ends in OnAuthSuccess (or, for a sign-in that is not the run's first, nothing but the
    // signed-in state) or in OnAuthFailed with the reason, never in silence. create asks for a new account.
    virtual void LoginWithEmail(std::string email, std::string password, bool create) = 0;
    virtual void LoginWithGoogle(bool create) = 0;
    virtual void LoginWithFacebook(bool create) = 0;
    // Ends the session and forgets every stored sign-in.
    virtual void Logout() = 0;
    // Changes the account's display name only; on success GetDisplayName answers the new name.
    virtual void SaveDisplayName(std::string name, Done done) = 0;

    // The first successful sign-in of the run.
    virtual CallbackList<>& OnAuthSuccess() = 0;
    // A sign-in failed; the text says why ("not authenticated" when the platform refused or has no sign-in).
    virtual CallbackList<std::string>& OnAuthFailed() = 0;
    // The realtime connection closed by itself (not during a switch of server instance).
    virtual CallbackList<>& OnDisconnect() = 0;
    // The sign-in created a new account (raised after OnAuthSuccess).
    virtual CallbackList<>& OnRegistration() = 0;

    // Friends. state none lists every state; limit is the page size; cursor "" asks for the first page.
    virtual void ListFriends(std::optional<Friend::State> state, int limit, std::string cursor, FriendsDone done) = 0;
    // Adding a player who sent the player a request accepts it.
    virtual void AddFriend(std::string username, Done done) = 0;
    // Deletes a friend, withdraws or refuses a request, and unblocks a blocked player.
    virtual void DeleteFriend(std::string username, Done done) = 0;
    virtual void BlockFriend(std::string username, Done done) = 0;
    // Raised after the matching operation succeeded, before its done callback.
    virtual CallbackList<>& OnFriendAdded() = 0;
    virtual CallbackList<>& OnFriendDeleted() = 0;
    virtual CallbackList<>& OnFriendBlocked() = 0;

    // Leaderboards: the records around the signed-in player, or the top records, in the server's order.
    virtual void GetLeaderboard(std::string leaderboardName, bool aroundUser, int limit, LeaderboardDone done) = 0;
    // The online record of one game type (a USER_ONLINE_* collection) of a user; userId "" is the player.
    virtual void GetPlayerOnline(std::string collection, std::string userId, OnlineStatsDone done) = 0;

    // Match search. SearchForMatchRPC asks the server for an opponent; OnMatchCreated follows when the server has
    // taken the request, OnMatchJoin when a match was found and joined, OnSearchFailed with the reason when the
    // search cannot go on (no realtime connection, refused request). There is no time limit on a search.
    virtual void SearchForMatchRPC(MatchSearch search) = 0;
    // Withdraws everything pending; done always answers ok once nothing is pending any more.
    virtual void CancleMatchmacking(Done done) = 0;
    // A match is joined.
    virtual bool HasCurrentMatch() const = 0;
    virtual CallbackList<>& OnMatchCreated() = 0;
    virtual CallbackList<>& OnMatchJoin() = 0;
    virtual CallbackList<std::string>& OnSearchFailed() = 0;
};

}  // namespace arvolt
