#pragma once
// The HTTP API (v2, JSON) of the game server interface: routes a request to the managers and writes the answer
// in the wire format, errors as {"code","message"} with the matching status. Free of the network library, so
// tests can call it directly and the network layer stays one translation unit.
#include <functional>
#include <string>
#include <vector>

namespace arvolt {

class AuthManager;
class StorageManager;
class FriendsManager;
class LeaderboardManager;
class StorageBackend;
class SessionRegistry;

class HttpApi {
public:
    struct Request {
        std::string method;  // "GET", "POST", ...
        std::string target;  // path and query, the pod prefix already removed
        std::string authorization;
        std::string body;
        std::string remoteAddress;  // the client's IP address, "" when unknown
    };
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::vector<std::pair<std::string, std::string>> headers;
    };
    using RpcCall =
        std::function<std::string(const std::string& id, const std::string& payload, const std::string& userId)>;

    using RpcExists = std::function<bool(const std::string& id)>;

    HttpApi(AuthManager& auth, StorageManager& storage, FriendsManager& friends, LeaderboardManager& leaderboards,
            StorageBackend& backend, SessionRegistry& sessions, RpcCall rpc, RpcExists rpcExists)
        : auth(auth),
          storage(storage),
          friends(friends),
          leaderboards(leaderboards),
          backend(backend),
          sessions(sessions),
          rpc(std::move(rpc)),
          rpcExists(std::move(rpcExists)) {}

    Response Handle(const Request& request);

private:
    Response Route(const Request& request, const std::string& path, const std::string& query);
    Response Rpc(const Request& request, const std::string& id, const std::string& query);

    AuthManager& auth;
    StorageManager& storage;
    FriendsManager& friends;
    LeaderboardManager& leaderboards;
    StorageBackend& backend;
    SessionRegistry& sessions;
    RpcCall rpc;
    RpcExists rpcExists;
};

}  // namespace arvolt
