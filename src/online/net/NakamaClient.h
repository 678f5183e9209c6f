#pragma once
// The game server's HTTP API in its wire format: sign-in, session refresh, account, storage, friends and
// leaderboards. Requests run on the client's network thread; every answer comes back through Poll, on the thread
// that calls it (the main thread), exactly once per call, as a value or an error. The realtime socket is made by
// NakamaSocket on the same client.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/net/NakamaSession.h"
#include "online/net/NakamaTypes.h"
#include "online/net/NetIo.h"
#include "online/net/ServerAddress.h"

namespace arvolt {

class NakamaClient {
public:
    explicit NakamaClient(ServerAddress address, NetOptions options = {});
    ~NakamaClient();  // answers still on the way are dropped

    const ServerAddress& Address() const { return address; }
    NetIo& Io() { return *io; }
    // Runs the answers and socket events that arrived since the last call; cheap when there are none.
    int Poll() { return io->Queue().RunPending(); }
    // Answers are still owed.
    bool Busy() const { return io->Outstanding() > 0; }
    // For callers without a frame loop: waits (bounded) for something to poll.
    bool WaitForWork(std::chrono::milliseconds wait) { return io->Queue().WaitForWork(wait); }

    // Sign-in. username is sent only when given (the server then names the new account so).
    void AuthenticateEmail(std::string email, std::string password, bool create, std::optional<std::string> username,
                           NetDone<NakamaSession> done);
    void AuthenticateCustom(std::string id, bool create, std::optional<std::string> username,
                            NetDone<NakamaSession> done);
    // Facebook friends are imported.
    void AuthenticateFacebook(std::string token, bool create, std::optional<std::string> username,
                              NetDone<NakamaSession> done);
    // A new auth token for the session's refresh token; the refresh token stays.
    void SessionRefresh(const NakamaSession& session, NetDone<NakamaSession> done);

    void GetAccount(const NakamaSession& session, NetDone<NakamaAccount> done);
    // Changes the display name only.
    void UpdateAccount(const NakamaSession& session, std::string displayName, NetDone<NetNothing> done);

    void WriteStorageObjects(const NakamaSession& session, std::vector<StorageWrite> objects, NetDone<NetNothing> done);
    void ReadStorageObjects(const NakamaSession& session, std::vector<StorageReadId> ids,
                            NetDone<std::vector<NakamaStorageObject>> done);

    // state none lists every state; cursor "" is the first page.
    void ListFriends(const NakamaSession& session, std::optional<int> state, int limit, std::string cursor,
                     NetDone<FriendList> done);
    void AddFriend(const NakamaSession& session, std::string username, NetDone<NetNothing> done);
    void DeleteFriend(const NakamaSession& session, std::string username, NetDone<NetNothing> done);
    void BlockFriend(const NakamaSession& session, std::string username, NetDone<NetNothing> done);

    void ListLeaderboardRecords(const NakamaSession& session, std::string leaderboardId, int limit,
                                NetDone<std::vector<LeaderboardRecord>> done);
    void ListLeaderboardRecordsAroundOwner(const NakamaSession& session, std::string leaderboardId,
                                           std::string ownerId, int limit,
                                           NetDone<std::vector<LeaderboardRecord>> done);

    // An RPC over HTTP: the payload text in, the payload text out.
    void Rpc(const NakamaSession& session, std::string id, std::string payload, NetDone<std::string> done);

    static std::string UrlEncode(std::string_view text);

private:
    using Parse = std::function<void(HttpResponse)>;
    void Send(std::string method, std::string target, std::string authorization, std::string body, Parse parse);
    void Authenticate(std::string kind, std::string query, std::string body, NetDone<NakamaSession> done);
    std::string ServerKeyAuthorization() const;

    ServerAddress address;
    std::unique_ptr<NetIo> io;
};

// The error a failed HTTP answer carries: the server's message when its body has one, else the status or why no
// answer came.
NetError ErrorFromResponse(const HttpResponse& response);

}  // namespace arvolt
