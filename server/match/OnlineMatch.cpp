/*
 * Runs one match between two players from the join deadline to the stored result. Joins, leaves,
 * data and shutdown are posted to a strand where the timers run too, so seats, board and phase are
 * changed by one handler at a time. DoJoin calls Begin once both players sit; HandlePlacement then
 * plays cards and passes the turn with StartTurn, while Tick counts it down. FinishByBoard or
 * FinishByLoss ends the match, and SettleResult writes the result, trying again after a failure,
 * before it is announced. Close drops the match from the manager.
 */
#include "server/match/OnlineMatch.h"

#include <sodium.h>

#include <boost/asio/post.hpp>
#include <chrono>

#include "rules/cards/CardCatalogue.h"
#include "rules/fight/AttackResolver.h"
#include "server/core/Encoding.h"
#include "server/core/ServerConfig.h"
#include "server/core/ServerLog.h"
#include "server/leaderboard/EloRating.h"
#include "server/leaderboard/LeaderboardManager.h"
#include "server/match/MatchManager.h"
#include "server/realtime/Envelope.h"
#include "server/realtime/SessionRegistry.h"
#include "server/storage/StorageManager.h"

namespace arvolt {
namespace {

// A value used "through its text form": a whole number, or a text holding one.
std::optional<int64_t> WholeNumber(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (d == static_cast<double>(static_cast<int64_t>(d))) return static_cast<int64_t>(d);
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // The largest int64_t has 19 digits, so a text of at most 18 characters can't overflow
        // std::stoll.
        if (text.empty() || text.size() > 18) return std::nullopt;
        // Digits only, with an optional minus: std::stoll would also take leading blanks and a plus sign.
        const size_t digitsFrom = text[0] == '-' ? 1 : 0;
        if (digitsFrom == text.size()) return std::nullopt;
        for (size_t i = digitsFrom; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
        size_t used = 0;
        try {
            const int64_t number = std::stoll(text, &used);
            if (used == text.size()) return number;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

std::chrono::milliseconds Ms(int64_t ms) {
    return std::chrono::milliseconds(ms);
}

}  // namespace

// Builds the timers but arms none, because their callbacks hold shared_from_this, which works only
// once a shared_ptr owns the match; Start comes after that. The timers are made on the strand, so
// their callbacks never run beside a posted handler.
OnlineMatch::OnlineMatch(MatchServices& services, std::string id, std::string gameType, Player first, Player second)
    : id(std::move(id)),
      gameType(std::move(gameType)),
      services(services),
      strand(boost::asio::make_strand(services.executor)),
      clock(services.clock.NewTimer(strand)),
      waitTimer(services.clock.NewTimer(strand)),
      retryTimer(services.clock.NewTimer(strand)) {
    seats[0].player = std::move(first);
    seats[1].player = std::move(second);
    for (auto& seat : seats) seat.graceTimer = services.clock.NewTimer(strand);
}

bool OnlineMatch::HasPlayer(const std::string& userId) const {
    return seats[0].player.userId == userId || seats[1].player.userId == userId;
}

int OnlineMatch::SeatOf(const std::string& sessionId) const {
    // A vacant seat has an empty session id, so an empty id must not be compared or it would find
    // that seat.
    for (int i = 0; i < 2; ++i)
        if (!sessionId.empty() && seats[i].sessionId == sessionId) return i;
    return -1;
}

int OnlineMatch::SeatOfUser(const std::string& userId) const {
    for (int i = 0; i < 2; ++i)
        if (seats[i].player.userId == userId) return i;
    return -1;
}

void OnlineMatch::Start() {
    boost::asio::post(strand, [self = shared_from_this()] {
        // Whoever has not arrived by the deadline counts as gone.
        self->waitTimer->Start(Ms(self->services.config.disconnectGraceMs), [self] {
            // Begin cancels this wait, but a callback already handed to the strand still runs and
            // must do nothing.
            if (self->phase != Phase::WAITING) return;
            // Who is not there now counts as gone, whether they never came or came and left again. With
            // neither there, the order they left in is chance, so nobody is named and nothing counted.
            const bool present[2] = {!self->seats[0].sessionId.empty(), !self->seats[1].sessionId.empty()};
            if (!present[0] && !present[1]) {
                self->phase = Phase::FINISHED;
                self->Close();
                // Said once the match is gone, so whoever acts on the line finds it closed.
                ServerLog::Info("Match " + self->id + " ended before the start: neither player is there");
                return;
            }
            // Exactly one player is missing here: DoJoin calls Begin as soon as both sit, and that
            // ends WAITING. The loss is not counted, so the present player is told but no record
            // changes.
            const int absent = present[0] ? 1 : 0;
            ServerLog::Info("Match " + self->id + " ended: " + self->seats[absent].player.userId +
                            " is not there at the start");
            self->FinishByLoss(absent, false);
        });
    });
}

void OnlineMatch::Join(std::shared_ptr<RealtimeConnection> connection, std::string cid) {
    boost::asio::post(strand, [self = shared_from_this(), connection = std::move(connection), cid = std::move(cid)] {
        self->DoJoin(connection, cid);
    });
}

void OnlineMatch::Leave(std::shared_ptr<RealtimeConnection> connection, std::string cid) {
    boost::asio::post(strand, [self = shared_from_this(), connection = std::move(connection), cid = std::move(cid)] {
        connection->Send(Envelope::Void(cid));
        self->DoLeave(connection->sessionId);
    });
}

void OnlineMatch::Disconnected(std::string sessionId) {
    boost::asio::post(strand,
                      [self = shared_from_this(), sessionId = std::move(sessionId)] { self->DoLeave(sessionId); });
}

void OnlineMatch::Data(std::shared_ptr<RealtimeConnection> connection, int64_t opCode, std::string data, bool) {
    boost::asio::post(strand, [self = shared_from_this(), connection = std::move(connection), opCode,
                               data = std::move(data)] { self->DoData(connection, opCode, data); });
}

void OnlineMatch::Shutdown() {
    boost::asio::post(strand, [self = shared_from_this()] {
        if (self->phase == Phase::WAITING || self->phase == Phase::RUNNING)
            ServerLog::Info("Match " + self->id + " ended without a result: the server stops");
        if (self->phase == Phase::FINISHED && self->resultPending) {
            // Said in full, so an operator can enter it by hand once the disk has room again.
            std::string outcome;
            // Each result can be dereferenced: resultPending is set only when WriteResults has
            // failed, and both finish methods fill in both results before a counted result is
            // written.
            for (const auto& seat : self->seats)
                outcome += " " + seat.player.userId + "=" + std::to_string(static_cast<int>(*seat.result));
            ServerLog::Error("Match " + self->id + " (" + self->gameType +
                             "): the server stops before its result could be written; lost result:" + outcome);
        }
        self->Close();
    });
}

void OnlineMatch::DoJoin(const std::shared_ptr<RealtimeConnection>& connection, const std::string& cid) {
    const int seat = SeatOfUser(connection->userId);
    // A caller may have got the match from the manager just before Close removed it.
    if (phase == Phase::CLOSED) {
        connection->Send(Envelope::Error(cid, Envelope::MATCH_NOT_FOUND, "Match not found"));
        return;
    }
    if (seat < 0) {
        ServerLog::Warning("Match " + id + ": join refused for " + connection->userId + ", not a player of it");
        connection->Send(Envelope::Error(cid, Envelope::MATCH_JOIN_REJECTED, "Match join rejected"));
        return;
    }
    Seat& own = seats[seat];
    Seat& other = seats[1 - seat];
    if (!own.sessionId.empty() && own.sessionId != connection->sessionId) {
        // The same player on a new socket takes the seat over.
        DoLeave(own.sessionId);
    }
    own.sessionId = connection->sessionId;
    // Ends a running grace period. Cancel can't take back a callback that is already queued, so
    // the generation is raised as well and the late callback sees a number that is no longer its
    // own.
    ++own.graceGeneration;
    own.graceTimer->Cancel();
    services.matches->BindSession(connection->sessionId, id);

    nlohmann::ordered_json match;
    match["match_id"] = id;
    match["authoritative"] = true;
    if (!other.sessionId.empty()) {
        match["size"] = 1;
        if (const auto otherConnection = services.sessions.Find(other.sessionId))
            match["presences"].push_back(SessionRegistry::Presence(*otherConnection));
    }
    match["self"] = SessionRegistry::Presence(*connection);
    connection->Send(Envelope::Reply(cid, "match", std::move(match)));
    SendPresence(*connection, true);

    const bool firstArrival = !own.joined;
    own.joined = true;
    // joined stays true after a leave, so the session ids are checked too: if one player came and
    // left before the other arrived, the match keeps waiting.
    if (phase == Phase::WAITING && seats[0].joined && seats[1].joined && !seats[0].sessionId.empty() &&
        !seats[1].sessionId.empty()) {
        Begin();
    } else if (phase == Phase::RUNNING && !firstArrival) {
        ServerLog::Info("Match " + id + ": " + connection->userId + " came back");
        SendTo(seat, {{"remainingTime", (remainingMs + 999) / 1000}});
    }
}

void OnlineMatch::DoLeave(const std::string& sessionId) {
    const int seat = SeatOf(sessionId);
    // A Leave followed by the socket's closing can arrive here twice; the second time the seat no
    // longer holds the session and nothing happens.
    if (seat < 0) return;
    services.matches->UnbindSession(sessionId, id);
    // The leave goes to both seats, the leaver's own socket too while it is still open.
    std::vector<std::string> recipients;
    for (const auto& other : seats)
        if (!other.sessionId.empty()) recipients.push_back(other.sessionId);
    nlohmann::ordered_json event;
    event["match_id"] = id;
    if (const auto connection = services.sessions.Find(sessionId)) {
        event["leaves"].push_back(SessionRegistry::Presence(*connection));
    } else {
        // With the session gone from the registry, the presence is built from the seat's player
        // data and the closed socket is taken off the recipients.
        nlohmann::ordered_json presence;
        presence["user_id"] = seats[seat].player.userId;
        presence["session_id"] = sessionId;
        presence["username"] = seats[seat].player.username;
        event["leaves"].push_back(presence);
        std::erase(recipients, sessionId);
    }
    seats[seat].sessionId.clear();
    if (phase == Phase::RUNNING) {
        ServerLog::Info("Match " + id + ": " + seats[seat].player.userId + " left, grace period started");
        StartGrace(seat);
    } else {
        ServerLog::Info("Match " + id + ": " + seats[seat].player.userId + " left");
    }
    const std::string text = Envelope::Push("match_presence_event", event);
    for (const auto& recipient : recipients) services.sessions.SendToSession(recipient, text);
    // A pending result keeps an empty match open, because Close would cancel the retry and the
    // result would be lost.
    if (phase == Phase::FINISHED && !resultPending && seats[0].sessionId.empty() && seats[1].sessionId.empty())
        Close();
}

void OnlineMatch::StartGrace(int seat) {
    Seat& s = seats[seat];
    // Each new grace period and each join raises the seat's generation, so only the latest grace
    // period can end the match.
    const uint64_t generation = ++s.graceGeneration;
    s.graceTimer->Start(Ms(services.config.disconnectGraceMs), [self = shared_from_this(), seat, generation] {
        if (generation != self->seats[seat].graceGeneration || self->phase != Phase::RUNNING) return;
        if (!self->seats[seat].sessionId.empty()) return;
        // With a grace of 30 s, say one player leaves at 0 s and the other at 20 s: at 30 s both
        // seats are empty and the match ends without a result. If the other is back at 25 s, the
        // first one loses.
        if (self->seats[1 - seat].sessionId.empty()) {
            // Both are away: who left first is timing, not play, so neither wins and nothing is counted.
            self->phase = Phase::FINISHED;
            self->Close();
            ServerLog::Info("Match " + self->id + " ended without a result: both players are away");  // once gone
            return;
        }
        ServerLog::Info("Match " + self->id + ": " + self->seats[seat].player.userId + " did not come back");
        self->FinishByLoss(seat, true);
    });
}

void OnlineMatch::SendPresence(const RealtimeConnection& connection, bool join) const {
    nlohmann::ordered_json event;
    event["match_id"] = id;
    event[join ? "joins" : "leaves"].push_back(SessionRegistry::Presence(connection));
    const std::string text = Envelope::Push("match_presence_event", event);
    for (const auto& seat : seats)
        if (!seat.sessionId.empty()) services.sessions.SendToSession(seat.sessionId, text);
}

void OnlineMatch::SendTo(int seat, const nlohmann::ordered_json& message) const {
    // A message for a vacant seat is dropped and not sent later, so callers need not check who is
    // there.
    if (seats[seat].sessionId.empty()) return;
    nlohmann::ordered_json data;
    data["match_id"] = id;
    data["op_code"] = std::to_string(OP_CODE);
    data["data"] = Encoding::Base64Encode(message.dump());
    data["reliable"] = true;
    services.sessions.SendToSession(seats[seat].sessionId, Envelope::Push("match_data", std::move(data)));
}

void OnlineMatch::Begin() {
    phase = Phase::RUNNING;
    waitTimer->Cancel();
    // randombytes_uniform(2) yields 0 or 1 with equal chance, so neither the pairing order nor the
    // join order decides who starts.
    const int starter = static_cast<int>(randombytes_uniform(2));
    for (int seat = 0; seat < 2; ++seat) {
        const Player& own = seats[seat].player;
        const Player& enemy = seats[1 - seat].player;
        SendTo(seat, {{"self", own.displayName.empty() ? own.username : own.displayName}});
        SendTo(seat, {{"enemy", enemy.displayName.empty() ? enemy.username : enemy.displayName}});
        SendTo(seat, {{"enemyDeck", enemy.deck.cardIds}});
        SendTo(seat, {{"playerStart", seats[starter].player.userId}});
    }
    ServerLog::Info("Match " + id + " started, " + seats[starter].player.userId + " moves first");
    StartTurn(starter);
}

// Gives the seat a full clock. Raising clockGeneration makes a tick of the previous turn that is
// already queued return without taking time from the new one.
void OnlineMatch::StartTurn(int seat) {
    current = seat;
    remainingMs = services.config.turnClockMs;
    const uint64_t generation = ++clockGeneration;
    ArmTick(generation);
    // Rounds up to whole seconds, so 1 ms left still shows as 1 and a turn with time left never
    // shows 0.
    const nlohmann::ordered_json time = {{"remainingTime", (remainingMs + 999) / 1000}};
    SendTo(0, time);
    SendTo(1, time);
}

void OnlineMatch::Tick(uint64_t generation) {
    if (generation != clockGeneration || phase != Phase::RUNNING) return;
    // The time goes down by the configured tick, not by measured time. With a clock of 2500 ms and
    // ticks of 1000 ms the value goes 1500, 500, -500: players see 3, 2, 1, and the third tick
    // ends the match.
    remainingMs -= services.config.clockTickMs;
    if (remainingMs <= 0) {
        ServerLog::Info("Match " + id + ": " + seats[current].player.userId + " ran out of time");
        FinishByLoss(current, true);
        return;
    }
    ArmTick(generation);
    const nlohmann::ordered_json time = {{"remainingTime", (remainingMs + 999) / 1000}};
    SendTo(0, time);
    SendTo(1, time);
}

void OnlineMatch::ArmTick(uint64_t generation) {
    clock->Start(Ms(services.config.clockTickMs), [self = shared_from_this(), generation] { self->Tick(generation); });
}

void OnlineMatch::DoData(const std::shared_ptr<RealtimeConnection>& connection, int64_t opCode,
                         const std::string& data) {
    const int seat = SeatOf(connection->sessionId);
    if (seat < 0) return;  // not in this match: dropped, as for any match one has not joined
    if (opCode != OP_CODE) return;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object
    // either, so one test covers both.
    const auto message = nlohmann::json::parse(data, nullptr, false);
    if (!message.is_object()) {
        ServerLog::Warning("Match " + id + ": message from " + connection->userId + " is not a JSON object");
        return;
    }
    // A message with both placement keys is a placement even if it holds "endGame" too. The
    // handlers read these keys without asking whether they exist, so they rely on the tests here.
    if (message.contains("gameField") && message.contains("card"))
        HandlePlacement(seat, message);
    else if (message.contains("endGame"))
        HandleReport(seat, message);
}

// Only logs: the player is sent nothing, the board stays as it is and the turn clock runs on.
void OnlineMatch::Refuse(int seat, const std::string& reason) const {
    ServerLog::Warning("Placement refused in match " + id + " from " + seats[seat].player.userId + ": " + reason);
}

// Checks everything before it changes anything, so a refused placement leaves hand, board and turn
// untouched.
void OnlineMatch::HandlePlacement(int seat, const nlohmann::json& message) {
    if (phase != Phase::RUNNING) return Refuse(seat, "the match is not running");
    if (seat != current) return Refuse(seat, "not their turn");
    if (message.contains("userId") && message["userId"] != seats[seat].player.userId)
        return Refuse(seat, "the message names another player");
    const auto field = WholeNumber(message["gameField"]);
    if (!field || *field < 0 || *field >= FIELD_COUNT) return Refuse(seat, "no such field");
    if (board[static_cast<int>(*field)].IsSet()) return Refuse(seat, "the field is taken");
    if (!message["card"].is_string()) return Refuse(seat, "no card id");
    const std::string cardId = message["card"].get<std::string>();
    Seat& own = seats[seat];
    int slot = -1;
    for (int i = 0; i < MatchDeck::SIZE; ++i) {
        // Played slots are skipped, so a card id held twice could be placed twice, once from each
        // slot.
        if (own.player.deck.cardIds[static_cast<size_t>(i)] == cardId && !own.played[static_cast<size_t>(i)]) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return Refuse(seat, "the card is not in their hand or was played");
    // Slots 0 and 1 hold the walls. With one card placed, slot 5 is refused; from the third
    // placement on, any unplayed slot will do.
    if (own.placed < MatchDeck::WALLS && slot >= MatchDeck::WALLS) return Refuse(seat, "the walls come first");
    auto card = services.catalogue.GetInstanceOfCard(cardId);
    if (!card) return Refuse(seat, "unknown card");

    own.played[static_cast<size_t>(slot)] = true;
    ++own.placed;
    // The owner is set before the card is turned into a board card. FinishByBoard counts by the
    // same mapping: seat 0 owns PLAYER_CARD, seat 1 ENEMY_CARD.
    card->playerCard = seat == 0 ? Card::Owner::PLAYER_CARD : Card::Owner::ENEMY_CARD;
    board[static_cast<int>(*field)] = BoardCard::FromCard(*card);
    AttackResolver::SimulatePlacement(board, static_cast<int>(*field));
    ++placements;
    SendTo(1 - seat, {{"gameField", *field}, {"card", cardId}, {"userId", own.player.userId}});
    if (placements == FIELD_COUNT)
        FinishByBoard();
    else
        StartTurn(1 - seat);
}

void OnlineMatch::HandleReport(int seat, const nlohmann::json& message) {
    const auto reported = WholeNumber(message["endGame"]);
    if (!reported || *reported < 0 || *reported > 2) {
        ServerLog::Warning("Match " + id + ": unreadable endGame report from " + seats[seat].player.userId);
        return;
    }
    // The report never decides the result. One that comes before the end is kept, and
    // FinishByBoard compares it once the board is full.
    seats[seat].reported = static_cast<int>(*reported);
    if (phase == Phase::FINISHED)
        CompareReport(seat);
    else
        ServerLog::Warning("Match " + id + ": endGame report from " + seats[seat].player.userId +
                           " before the board was full");
}

void OnlineMatch::CompareReport(int seat) {
    const Seat& s = seats[seat];
    if (!s.reported || !s.result) return;
    if (*s.reported != static_cast<int>(*s.result))
        ServerLog::Warning("Match " + id + ": endGame report of " + s.player.userId + " is " +
                           std::to_string(*s.reported) + " but the board says " +
                           std::to_string(static_cast<int>(*s.result)));
}

void OnlineMatch::FinishByBoard() {
    const int first = board.CountOwned(Card::Owner::PLAYER_CARD);
    const int second = board.CountOwned(Card::Owner::ENEMY_CARD);
    phase = Phase::FINISHED;
    ++clockGeneration;
    clock->Cancel();
    if (first == second) {
        seats[0].result = seats[1].result = Result::DRAW;
    } else {
        seats[0].result = first > second ? Result::VICTORY : Result::DEFEAT;
        seats[1].result = first > second ? Result::DEFEAT : Result::VICTORY;
    }
    ServerLog::Info("Match " + id + " ended on the board " + std::to_string(first) + ":" + std::to_string(second));
    SettleResult();
    CompareReport(0);
    CompareReport(1);
}

void OnlineMatch::FinishByLoss(int loserSeat, bool countedLoss) {
    phase = Phase::FINISHED;
    ++clockGeneration;
    clock->Cancel();
    loser = loserSeat;
    counted = countedLoss;
    // For an uncounted loss both results stay empty and SettleResult skips the write, but loser is
    // set, so the players still get "playerLose".
    if (counted) {
        seats[loser].result = Result::DEFEAT;
        seats[1 - loser].result = Result::VICTORY;
    }
    SettleResult();
}

void OnlineMatch::SettleResult() {
    // A retry that was already queued when Close ran ends here.
    if (phase != Phase::FINISHED) return;
    if (!counted || WriteResults()) {
        // Announced once the records exist, so a client that reads them on "playerLose" finds them.
        if (resultPending) {
            ServerLog::Info("Match " + id + ": the kept result is written");
            SendTo(0, {{"resultPending", false}});
            SendTo(1, {{"resultPending", false}});
            resultPending = false;
        }
        Announce();
        CloseLater();
        return;
    }
    // The next try is armed before anything is said, so a test that moves the clock on hearing it never outruns it.
    const auto& retry = services.config;
    const bool firstFailure = !resultPending;
    // The delay doubles up to a cap. With a first delay of 1000 and a maximum of 5000 the tries
    // wait 1000, 2000, 4000, 5000, 5000 ms. The inner max keeps a maximum configured below the
    // first delay from shortening it.
    retryDelayMs = firstFailure ? retry.resultRetryMs
                                : std::min(retryDelayMs * 2, std::max(retry.resultRetryMs, retry.resultRetryMaxMs));
    resultPending = true;
    retryTimer->Start(Ms(retryDelayMs), [self = shared_from_this()] { self->SettleResult(); });
    ServerLog::Warning("Match " + id + ": the result is kept and written again in " + std::to_string(retryDelayMs) +
                       " ms");
    // Sent at the first failure only, not at each retry; the matching false follows when a retry
    // succeeds.
    if (firstFailure) {
        SendTo(0, {{"resultPending", true}});
        SendTo(1, {{"resultPending", true}});
    }
}

void OnlineMatch::Announce() const {
    if (loser >= 0) {
        const nlohmann::ordered_json lose = {{"playerLose", seats[loser].player.userId}};
        SendTo(0, lose);
        SendTo(1, lose);
    }
    SendScores();
}

// Writes both players' counters, and for a ranked game their scores, in one transaction. It
// returns true also when the game type has nothing to write, and false after an exception;
// SettleResult then runs it again later from fresh reads.
bool OnlineMatch::WriteResults() {
    const bool ranked = LeaderboardManager::FindRank(gameType) != nullptr;
    if (!ranked && gameType != "random") return true;  // custom matches are friendly games and count for nobody
    const std::string collection = std::string(StorageManager::SERVER_ONLY_PREFIX) + gameType;
    ServerLog::Debug("Match " + id + ": writing the results");
    std::array<int64_t, 2> newScores{};
    try {
        services.storage.RunInTransaction([&] {
            std::array<int64_t, 2> oldScores{};
            // Both old scores are read before either is written. When two players at 1000 meet and
            // seat 0 wins, they get 1016 and 984; reading seat 0's score again after its write
            // would rate seat 1 against 1016 and give 985.
            for (int seat = 0; seat < 2; ++seat)
                oldScores[seat] = ranked ? services.leaderboards.ScoreOf(gameType, seats[seat].player.userId) : 0;
            for (int seat = 0; seat < 2; ++seat) {
                const std::string& userId = seats[seat].player.userId;
                // Starts from zero and takes over only numeric counters, so a missing or
                // unreadable record counts as 0, 0, 0 and other fields are not carried over.
                nlohmann::json record = {{"wins", 0}, {"draws", 0}, {"defeats", 0}};
                if (const auto stored = services.storage.ReadObject(collection, userId, userId)) {
                    const auto parsed = nlohmann::json::parse(stored->value, nullptr, false);
                    if (parsed.is_object())
                        for (const char* name : {"wins", "draws", "defeats"})
                            if (parsed.contains(name) && parsed[name].is_number()) record[name] = parsed[name];
                }
                const Result result = *seats[seat].result;
                const char* counter = result == Result::VICTORY ? "wins" : result == Result::DRAW ? "draws" : "defeats";
                record[counter] = record[counter].get<double>() + 1;
                // nlohmann::json sorts its keys, so the counters are copied to an ordered object
                // to be stored as wins, draws, defeats; llround makes them whole numbers again
                // after the sum in double.
                nlohmann::ordered_json ordered;
                for (const char* name : {"wins", "draws", "defeats"})
                    ordered[name] = std::llround(record[name].get<double>());
                services.storageManager.WriteAsServer(collection, userId, ordered.dump());
                if (ranked) {
                    const double score = result == Result::VICTORY ? 1.0 : result == Result::DRAW ? 0.5 : 0.0;
                    newScores[seat] = EloRating::Update(oldScores[seat], oldScores[1 - seat], score);
                    services.leaderboards.SetScore(gameType, userId, newScores[seat]);
                }
            }
        });
    } catch (const std::exception& error) {
        ServerLog::Error("Match " + id + ": results could not be written: " + error.what());
        return false;
    }
    // Set only after the transaction has gone through, so SendScores never reports a score whose
    // write failed.
    if (ranked) scores = newScores;
    return true;
}

void OnlineMatch::SendScores() const {
    // scores is empty for unranked games and uncounted losses. Otherwise each player gets only
    // their own score.
    if (!scores) return;
    SendTo(0, {{"leaderboardScore", (*scores)[0]}});
    SendTo(1, {{"leaderboardScore", (*scores)[1]}});
}

void OnlineMatch::CloseLater() {
    // Takes over waitTimer, whose join deadline is over by now. During the linger a late endGame
    // report can still be compared.
    waitTimer->Start(Ms(services.config.matchLingerMs), [self = shared_from_this()] { self->Close(); });
}

void OnlineMatch::Close() {
    if (phase == Phase::CLOSED) return;
    phase = Phase::CLOSED;
    ++clockGeneration;
    clock->Cancel();
    waitTimer->Cancel();
    retryTimer->Cancel();
    for (auto& seat : seats) {
        ++seat.graceGeneration;
        seat.graceTimer->Cancel();
        if (!seat.sessionId.empty()) services.matches->UnbindSession(seat.sessionId, id);
    }
    // Drops the manager's shared_ptr; the running handler holds its own, so the match lives at
    // least until that handler returns.
    services.matches->Remove(id);
}

}  // namespace arvolt
