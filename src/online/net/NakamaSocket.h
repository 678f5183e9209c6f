#pragma once
// The game server's realtime socket in its wire format (JSON envelopes over a WebSocket): connect and close,
// RPCs, the matchmaker, joining and leaving matches, match data, and the pushed events the game uses. Requests
// are answered through the client's Poll on the main thread, exactly once each: with the reply, with the
// server's error, with "socket closed" when the connection ends first, or with a time-out.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "online/net/NakamaClient.h"
#include "online/net/SocketEnvelope.h"

namespace arvolt {

class NakamaSocket {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds REQUEST_TIMEOUT{30};

    explicit NakamaSocket(NakamaClient& client);
    ~NakamaSocket();  // closes the connection; nothing is raised afterwards
    NakamaSocket(const NakamaSocket&) = delete;
    NakamaSocket& operator=(const NakamaSocket&) = delete;

    // Events, raised on the main thread.
    std::function<void()> onConnect;
    std::function<void(std::string reason)> onDisconnect;  // after a connection was open; "" after Close
    std::function<void(NetError)> onError;  // an error the server pushed, or a message that could not be read
    std::function<void(MatchmakerMatched)> onMatchmakerMatched;
    std::function<void(MatchPresenceEvent)> onMatchPresence;
    std::function<void(MatchState)> onMatchState;
    std::function<void(StreamState)> onStreamState;

    // The time requests are measured by; tests move it by hand.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    std::chrono::milliseconds requestTimeout = REQUEST_TIMEOUT;

    // done answers once the socket is open, or with why it could not be opened.
    void Connect(const NakamaSession& session, bool appearOnline, NetDone<NetNothing> done);
    void Close();
    bool IsConnected() const { return state == State::OPEN; }
    bool IsConnecting() const { return state == State::CONNECTING; }

    void Rpc(std::string id, std::string payload, NetDone<std::string> done);
    // The ticket.
    void AddMatchmaker(std::string query, int minCount, int maxCount, std::map<std::string, std::string> stringProperties,
                       std::map<std::string, double> numericProperties, NetDone<std::string> done);
    void RemoveMatchmaker(std::string ticket, NetDone<NetNothing> done);
    void JoinMatch(const MatchmakerMatched& matched, NetDone<NakamaMatch> done);
    void LeaveMatch(std::string matchId, NetDone<NetNothing> done);
    // To every member of the match; the server answers nothing. Fails at once without an open socket.
    NetResult<NetNothing> SendMatchState(const std::string& matchId, int64_t opCode, std::string_view data);

    // Fails the requests whose time is up; the owner calls it every frame. Cheap with nothing pending.
    void CheckTimeouts();

private:
    enum class State { CLOSED, CONNECTING, OPEN };
    struct Pending {
        std::function<void(const nlohmann::json* reply, NetError error)> answer;
        Clock::time_point deadline;
    };

    void Request(nlohmann::json envelope, std::function<void(const nlohmann::json*, NetError)> answer);
    void OnText(const std::string& text);
    void OnClosed(std::string reason);

    NakamaClient& client;
    std::shared_ptr<WebSocketConnection> connection;
    std::shared_ptr<int> life = std::make_shared<int>(0);  // posted events of a destroyed socket find it gone
    State state = State::CLOSED;
    NetDone<NetNothing> connectDone;
    std::unordered_map<std::string, Pending> pending;
    uint64_t nextCid = 1;
};

}  // namespace arvolt
