#pragma once
// One authoritative online match between two paired players. It hands each player the opponent's hand and
// names, draws who starts, runs the turn clock, checks every placement against its own board (the shared rules
// library) before relaying it, decides the result after the sixteenth placement or when a player runs out of
// time or stays away, and writes the results before it announces them. A result the database refuses (disk full)
// is kept and written again with a growing delay until it lands; the players hear that it is pending, and the
// outcome once it is stored. Every timer is armed before the
// message that announces it, so a test moving the match clock never outruns it. All its state is touched only on its strand.
#include <array>
#include <boost/asio/strand.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "rules/fight/Board.h"
#include "server/match/MatchClock.h"
#include "server/match/MatchDeck.h"
#include "server/match/MatchServices.h"

namespace arvolt {

class RealtimeConnection;

class OnlineMatch : public std::enable_shared_from_this<OnlineMatch> {
public:
    static constexpr int64_t OP_CODE = 2;
    static constexpr int FIELD_COUNT = 16;

    // Results as the players report them in "endGame".
    enum class Result { VICTORY = 0, DRAW = 1, DEFEAT = 2 };

    struct Player {
        std::string userId;
        std::string username;
        std::string displayName;
        MatchDeck deck;
    };

    OnlineMatch(MatchServices& services, std::string id, std::string gameType, Player first, Player second);

    // Entry points for the socket layer; each runs on the match's strand. `cid` "" means no reply id.
    void Start();  // starts waiting for the two players
    void Join(std::shared_ptr<RealtimeConnection> connection, std::string cid);
    void Leave(std::shared_ptr<RealtimeConnection> connection, std::string cid);
    void Disconnected(std::string sessionId);
    void Data(std::shared_ptr<RealtimeConnection> connection, int64_t opCode, std::string data, bool reliable);
    void Shutdown();  // server stop: ended without a result, nothing written

    bool HasPlayer(const std::string& userId) const;  // immutable data, any thread
    const std::string id;
    const std::string gameType;

private:
    enum class Phase { WAITING, RUNNING, FINISHED, CLOSED };
    struct Seat {
        Player player;
        std::string sessionId;  // "" while not in the match
        bool joined = false;    // has ever joined
        std::array<bool, MatchDeck::SIZE> played{};
        int placed = 0;
        std::optional<Result> result;  // the server's verdict for this player
        std::optional<int> reported;   // their own "endGame"
        std::unique_ptr<MatchClock::Timer> graceTimer;
        uint64_t graceGeneration = 0;
    };

    void DoJoin(const std::shared_ptr<RealtimeConnection>& connection, const std::string& cid);
    void DoLeave(const std::string& sessionId);
    void DoData(const std::shared_ptr<RealtimeConnection>& connection, int64_t opCode, const std::string& data);
    void Begin();
    void HandlePlacement(int seat, const nlohmann::json& message);
    void HandleReport(int seat, const nlohmann::json& message);
    void StartTurn(int seat);
    void Tick(uint64_t generation);
    void ArmTick(uint64_t generation);
    void StartGrace(int seat);
    void FinishByBoard();
    void FinishByLoss(int loser, bool counted);
    // Writes the result, then announces it; a failed write keeps it pending and tries again later.
    void SettleResult();
    // Writes both players' records (and scores into `scores` when ranked); false when the database refused them.
    bool WriteResults();
    void Announce() const;
    void SendScores() const;
    void CompareReport(int seat);
    void Close();
    void CloseLater();

    int SeatOf(const std::string& sessionId) const;
    int SeatOfUser(const std::string& userId) const;
    void SendTo(int seat, const nlohmann::ordered_json& message) const;  // one match-data message, op code 2
    void SendPresence(const RealtimeConnection& connection, bool join) const;
    void Refuse(int seat, const std::string& reason) const;
    std::string MatchIdText() const { return id; }

    MatchServices& services;
    boost::asio::strand<boost::asio::any_io_executor> strand;
    std::array<Seat, 2> seats;
    Phase phase = Phase::WAITING;
    Board board;
    int current = 0;  // the seat whose turn it is
    int placements = 0;
    int64_t remainingMs = 0;
    std::unique_ptr<MatchClock::Timer> clock;
    uint64_t clockGeneration = 0;
    std::unique_ptr<MatchClock::Timer> waitTimer;  // join deadline, then the linger after the end
    int loser = -1;                                  // announced as "playerLose" when the match ended early
    bool counted = true;                             // false: ended before the start, nothing to write
    std::optional<std::array<int64_t, 2>> scores;    // the new ranked scores once written
    bool resultPending = false;                      // the result waits for the database
    int64_t retryDelayMs = 0;
    std::unique_ptr<MatchClock::Timer> retryTimer;
};

}  // namespace arvolt
