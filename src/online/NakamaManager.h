#pragma once
// The online client module: the player's game server session and everything done over it. It signs in (e-mail,
// Google Play player id as custom id, Facebook token), restores and refreshes the stored session at start,
// keeps the account and the realtime socket, mirrors the profile's storage collections, lists friends and
// leaderboards, and runs the match search and the joined match's messages. All of it runs on the main thread:
// the client's network thread hands answers and socket events over through the client's queue, which Tick
// drains once a frame. Credentials and tokens live only in the SecureStore and never reach the log.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/platform/SecureStore.h"
#include "online/IOnlineAccount.h"
#include "online/IProfileCloud.h"
#include "online/NakamaServer.h"
#include "online/net/NakamaClient.h"
#include "online/net/NakamaSocket.h"
#include "shell/Singleton.h"

namespace arvolt {

class NakamaManager : public Singleton<NakamaManager>, public IProfileCloud, public IOnlineAccount {
public:
    // Stored keys: the three credentials in the SecureStore, the e-mail and the Google id in the preferences.
    static constexpr const char* NAKAMA_TOKEN = "NAKAMA_TOKEN";
    static constexpr const char* NAKAMA_REFRESH_TOKEN = "NAKAMA_REFRESH_TOKEN";
    static constexpr const char* USER_MAIL = "USER_MAIL";
    static constexpr const char* USER_PASSWORD = "USER_PASSWORD";
    static constexpr const char* GOOGLE_TOKEN = "GOOGLE_TOKEN";
    static constexpr const char* FACEBOOK_TOKEN = "FACEBOOK_TOKEN";
    static constexpr int MATCH_OP_CODE = 2;
    static constexpr std::chrono::seconds FOUND_MATCH_DELAY{2};

    using CredentialDone = std::function<void(std::optional<std::string> credential, std::string error)>;
    using CredentialRequest = std::function<void(CredentialDone)>;

    // Set before the module loads (the app, a test, the tool). Unset: an in-memory store, the server of
    // NakamaServer::Active, the system clocks, and platform sign-ins that answer "not authenticated".
    std::shared_ptr<SecureStore> secureStore;
    std::optional<NakamaServerConfig> serverConfig;
    std::filesystem::path configFolder;  // where the server setting is looked for
    NetOptions netOptions;
    std::function<int64_t()> nowUnixSeconds;
    std::function<std::chrono::steady_clock::time_point()> steadyNow;
    std::chrono::milliseconds foundMatchDelay = FOUND_MATCH_DELAY;
    CredentialRequest googlePlayerId;  // the Google Play player id, from the platform sign-in module
    CredentialRequest facebookToken;

    // Module state.
    std::unique_ptr<NakamaClient> client;
    std::optional<NakamaSession> session;
    std::optional<NakamaAccount> account;
    std::unique_ptr<NakamaSocket> socket;
    std::optional<std::string> tempDisplayName;
    std::string specificPod;  // "" or "/pod-a": the server instance in use
    bool reconnect = false;
    bool authSuccessAlreadyFired = false;

    // Match search and match.
    std::optional<std::string> openMatchTicket;
    std::optional<std::string> lastGameType;
    std::optional<std::map<std::string, std::string>> streamMessage;
    std::optional<std::string> openMatchID;
    std::optional<std::string> matchmakerTicket;
    std::optional<NakamaMatch> currentMatch;  // its presences follow the match's join and leave events
    // The players the matchmaker paired for the current match, ourselves among them, from the matched event.
    std::vector<UserPresence> matchedUsers;
    // The received game messages of the current match, in arrival order; the match scene reads it by index.
    std::vector<nlohmann::json> matchMessageQueue;

    CallbackList<> onAuthSuccess;
    CallbackList<> onRegistration;
    CallbackList<std::string> onAuthFailed;
    CallbackList<> onDisconnect;
    CallbackList<> onMatchCreated;
    CallbackList<> onMatchJoin;
    CallbackList<std::string> onSearchFailed;
    CallbackList<> onFriendAdded;
    CallbackList<> onFriendDeleted;
    CallbackList<> onFriendBlocked;

    ~NakamaManager() override;

    // Session and sign-in.
    void InitClient();
    void InitSession();
    // Reads the signed-in account; done gets none on success, else the failure. It leaves the stored session to
    // the caller, which deletes it only when the server said the session is no longer valid.
    void InitAccount(std::function<void(std::optional<NetError> failure)> done);
    void InitSocket();
    void SetSession(std::optional<NakamaSession> newSession);
    // Calls then once a live session and socket exist, or the attempt to make them has ended.
    void RefreshSession(std::function<void()> then);
    void TriggerAuthFailure(const std::string& error);
    bool IsTokenSet() const;
    bool IsUserRegisteredWithEmail() const;
    bool IsUserRegisteredWithGoogle() const;
    bool IsUserRegisteredWithFacebook() const;
    void DeleteSessionToken();
    void Disconnect();
    void ReconnectClient();
    bool IsSocketConnected() const { return socket && socket->IsConnected(); }
    // How many realtime sockets this module has opened: one per sign-in and per reconnect.
    uint64_t SocketsMade() const { return socketsMade; }
    bool IsReady() const { return isReady; }
    // The per-frame step: answers and socket events, the pending stream message, a requested reconnect.
    void Tick();
    void OnAppBackground();
    void OnAppForeground();

    // IOnlineAccount.
    bool IsSessionAvailable() const override { return session.has_value(); }
    bool IsUserLoggedIn() const override { return account.has_value(); }
    std::string GetUserId() const override { return account ? account->userId : ""; }
    std::string GetUsername() const override { return account ? account->username : ""; }
    std::string GetDisplayName() const override;
    void LoginWithEmail(std::string email, std::string password, bool create) override;
    void LoginWithGoogle(bool create) override;
    void LoginWithFacebook(bool create) override;
    void Logout() override;
    void SaveDisplayName(std::string name, Done done) override;
    CallbackList<>& OnAuthSuccess() override { return onAuthSuccess; }
    CallbackList<std::string>& OnAuthFailed() override { return onAuthFailed; }
    CallbackList<>& OnDisconnect() override { return onDisconnect; }
    CallbackList<>& OnRegistration() override { return onRegistration; }
    void ListFriends(std::optional<Friend::State> state, int limit, std::string cursor, FriendsDone done) override;
    void AddFriend(std::string username, Done done) override;
    void DeleteFriend(std::string username, Done done) override;
    void BlockFriend(std::string username, Done done) override;
    CallbackList<>& OnFriendAdded() override { return onFriendAdded; }
    CallbackList<>& OnFriendDeleted() override { return onFriendDeleted; }
    CallbackList<>& OnFriendBlocked() override { return onFriendBlocked; }
    void GetLeaderboard(std::string leaderboardName, bool aroundUser, int limit, LeaderboardDone done) override;
    // The records around any player, that player's own among them when they have one.
    void GetLeaderboardAroundOwner(std::string leaderboardName, std::string ownerId, int limit, LeaderboardDone done);
    void GetPlayerOnline(std::string collection, std::string userId, OnlineStatsDone done) override;
    void SearchForMatchRPC(MatchSearch search) override;
    void CancleMatchmacking(Done done) override;
    bool HasCurrentMatch() const override { return currentMatch.has_value(); }
    CallbackList<>& OnMatchCreated() override { return onMatchCreated; }
    CallbackList<>& OnMatchJoin() override { return onMatchJoin; }
    CallbackList<std::string>& OnSearchFailed() override { return onSearchFailed; }

    // IProfileCloud.
    bool IsSignedIn() const override { return IsUserLoggedIn(); }
    bool HasAccount() const override { return IsUserLoggedIn(); }
    // The signed-in player's objects; a failed read answers none, so the caller never takes it for an empty
    // profile and writes over the server's.
    void ReadUserCollections(std::vector<std::string> collections, ReadDone done) override;
    void SaveUserCollections(std::vector<StorageObject> objects) override;
    CallbackList<>& OnNewRegistration() override { return onRegistration; }

    // Storage for any user; userId "" is the player. done gets none and the error when the read failed.
    void ReadCollections(std::vector<std::string> collections, std::string userId,
                         std::function<void(std::optional<std::vector<NakamaStorageObject>>, std::string)> done);
    std::vector<StorageWrite> GetUserStorageObjects(const std::vector<StorageObject>& objects) const;

    // Matchmaking and the match.
    void HandleStreamMessage();
    void ConnectToFoundMatch();
    void SearchForMatch(std::string query, std::map<std::string, std::string> stringProperties,
                        std::map<std::string, double> numericProperties);
    void CancleMatchmakingRPC(std::function<void(bool)> done);
    void JoinMatch(MatchmakerMatched matched);
    void SendMatchState(const nlohmann::json& state);
    // The match scene is left: the match is forgotten here; the server is not told.
    void ForgetMatch();

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return true; }

private:
    enum class SignInWay { EMAIL, GOOGLE, FACEBOOK };
    void SignIn(SignInWay way, std::string credential, std::string password, bool create);
    void SilentSignIn();
    // A stored session whose account read the server refuses is refreshed once (mayRefresh) before it is dropped.
    void StartWithRestored(NakamaSession restored, bool mayRefresh = true);
    void RunWhenReady();
    // The player's own profile reads and saves go out one at a time, in the order they were made: on parallel
    // connections an older save of a collection could land after a newer one, or a read overtake the save made
    // before it. `call` gets the function to run once it has its answer.
    void InProfileOrder(std::function<void(std::function<void()> finished)> call);
    void RunNextProfileCall();
    void RetireSocket();
    void OnSocketConnect();
    void OnSocketDisconnect();
    void OnStreamState(const StreamState& state);
    void OnMatchPresence(const MatchPresenceEvent& event);
    int64_t NowUnix() const;
    std::chrono::steady_clock::time_point SteadyNow() const;
    std::string SecureGet(const char* key) const;
    void SecureSet(const char* key, const std::string& value);
    // A callback made for the current sign-in state; it does nothing once that state was dropped (Disconnect).
    template <class F>
    auto Guard(F work);
    // A callback that only needs this module to still exist: the answers the caller waits for (exactly once).
    template <class F>
    auto Alive(F work);

    std::vector<std::function<void()>> readyWaiters;
    std::deque<std::function<void(std::function<void()>)>> profileCalls;  // waiting for the one under way
    bool profileCallRunning = false;
    std::vector<std::unique_ptr<NakamaSocket>> retiredSockets;
    std::vector<std::unique_ptr<NakamaClient>> retiredClients;
    std::optional<std::chrono::steady_clock::time_point> foundMatchAt;
    std::shared_ptr<std::function<void()>> frameStep;
    std::optional<int> pauseListener;
    uint64_t generation = 0;
    uint64_t socketsMade = 0;  // the current socket's number: answers to a replaced one are told apart
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace arvolt
