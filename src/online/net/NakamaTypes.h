#pragma once
// The records the game server's API hands back, as the client passes them on: only the members the game uses,
// with the server's defaults filled in where its wire format leaves them out.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace arvolt {

// Why a call failed. status is the HTTP status (0 when no answer came); code is the server's error code
// (-1 when it sent none).
struct NetError {
    int status = 0;
    int code = -1;
    std::string message;

    bool IsAuthFailure() const { return status == 401; }
    // "Invalid credentials. (401)", "connecting to example.com: timed out".
    std::string ToString() const;
};

template <class T>
struct NetResult {
    std::optional<T> value;
    NetError error;
    bool Ok() const { return value.has_value(); }
    static NetResult Failure(NetError error) { return NetResult{std::nullopt, std::move(error)}; }
};

struct NetNothing {};

template <class T>
using NetDone = std::function<void(NetResult<T>)>;

struct NakamaAccount {
    std::string userId;
    std::string username;
    std::string displayName;
};

struct StorageWrite {
    std::string collection;
    std::string key;
    std::string value;  // a JSON object's text
    int permissionRead = 1;
    int permissionWrite = 1;
};

struct StorageReadId {
    std::string collection;
    std::string key;
    std::string userId;
};

struct NakamaStorageObject {
    std::string collection;
    std::string key;
    std::string userId;
    std::string value;
};

struct NakamaFriend {
    std::string userId;
    std::string username;
    std::string displayName;
    bool online = false;
    int state = 0;  // 0 friends, 1 invite sent, 2 invite received, 3 blocked
};

struct FriendList {
    std::vector<NakamaFriend> friends;
    std::string cursor;  // "" on the last page
};

struct LeaderboardRecord {
    std::string ownerId;
    std::optional<std::string> rank;
    std::optional<std::string> score;
    std::optional<std::string> username;
};

struct UserPresence {
    std::string userId;
    std::string sessionId;
    std::string username;
};

struct MatchmakerMatched {
    std::string ticket;
    std::string token;
    std::string matchId;
    std::vector<UserPresence> users;
    UserPresence self;
};

struct NakamaMatch {
    std::string matchId;
    UserPresence self;
    std::vector<UserPresence> presences;
};

struct MatchPresenceEvent {
    std::string matchId;
    std::vector<UserPresence> joins;
    std::vector<UserPresence> leaves;
};

struct MatchState {
    std::string matchId;
    UserPresence presence;
    int64_t opCode = 0;
    std::string data;  // decoded bytes
};

struct StreamState {
    std::string subject;  // the stream's subject: a user id for a player's own stream
    std::string label;
    int mode = 0;
    std::string data;
};

}  // namespace arvolt
