/*
 * Translates the online client's raw JSON queue into typed match messages and sends the player's
 * moves back as JSON. Count, At and CurrentOpponent first run Catch, which reads only the entries
 * that came in since the last call and starts over when the match changes. The cached state is
 * mutable because these reads are const. The leaderboard calls answer later through a Completion,
 * and CurrentOpponent combines the matchmaker's users, the live presences and the messages seen so
 * far.
 */
#include "app/OnlineMatchQueue.h"

#include "online/NakamaManager.h"
#include "online/OnlineManager.h"

namespace arvolt {
namespace {

// Every value is used through its text form: a number 5 reads as "5".
std::string TextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    // Other types become their JSON text, so true reads as "true" and null as "null".
    return value.dump();
}

// A board field 0..15, as a number or its text; none otherwise.
std::optional<int> FieldOf(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const int64_t field = value.get<int64_t>();
        if (field >= 0 && field < 16) return static_cast<int>(field);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double field = value.get<double>();
        // Accepts whole numbers only: 7.0 gives field 7, while 7.5 differs from its truncated
        // value and gives none.
        if (field == static_cast<int>(field) && field >= 0 && field < 16) return static_cast<int>(field);
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Checking for one or two digits first means stoi can neither throw nor overflow. "07"
        // gives 7, "-1" is refused here, and "16" passes this test but fails the range check
        // below.
        if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int field = std::stoi(text);
        if (field < 16) return field;
    }
    return std::nullopt;
}

}  // namespace

// Keys are tested in a fixed order and the first match decides, so a message with both
// "playerStart" and "enemyDeck" is a start. A recognised key with an unusable value ends the
// search instead of trying later keys.
std::optional<MatchMessageQueue::Message> OnlineMatchQueue::Read(const nlohmann::json& received) {
    using Kind = Message::Kind;
    if (!received.is_object()) return std::nullopt;
    Message message;
    if (received.contains("playerStart")) {
        message.kind = Kind::START;
        message.userId = TextOf(received["playerStart"]);
        return message;
    }
    if (received.contains("enemyDeck")) {
        const nlohmann::json& deck = received["enemyDeck"];
        if (!deck.is_array()) return std::nullopt;
        message.kind = Kind::ENEMY_DECK;
        for (const nlohmann::json& id : deck) message.cardIds.push_back(TextOf(id));
        return message;
    }
    // Both keys are required; a message with just one of them goes on to the text keys. The
    // sender's id is optional and stays empty when absent.
    if (received.contains("gameField") && received.contains("card")) {
        const std::optional<int> field = FieldOf(received["gameField"]);
        if (!field) return std::nullopt;
        message.kind = Kind::PLACEMENT;
        message.field = *field;
        message.cardIds.push_back(TextOf(received["card"]));
        if (received.contains("userId")) message.userId = TextOf(received["userId"]);
        return message;
    }
    static const std::pair<const char*, Kind> TEXT_KEYS[] = {
        {"playerLose", Kind::LOSE},      {"remainingTime", Kind::REMAINING_TIME},
        {"enemy", Kind::ENEMY_NAME},     {"self", Kind::OWN_NAME},
        {"leaderboardScore", Kind::LEADERBOARD_SCORE},
    };
    for (const auto& [key, kind] : TEXT_KEYS) {
        if (!received.contains(key)) continue;
        message.kind = kind;
        // The value of "playerLose" names a user, so it goes into userId; the other keys here fill
        // text.
        if (kind == Kind::LOSE) {
            message.userId = TextOf(received[key]);
        } else {
            message.text = TextOf(received[key]);
        }
        return message;
    }
    return std::nullopt;
}

void OnlineMatchQueue::Catch() const {
    const std::string current = online.currentMatch ? online.currentMatch->matchId : std::string();
    // A queue shorter than what was already read must have been emptied, even under the same match
    // id. With 5 entries read and 2 now present, reading restarts at 0.
    if (current != matchId || online.matchMessageQueue.size() < readCount) {
        matchId = current;
        readCount = 0;
        messages.clear();
        opponentSeen = false;
    }
    // readCount counts received entries, including skipped ones, so it can exceed messages.size():
    // 5 received with 1 unusable gives 5 and 4. Using the message count as the position would read
    // entries twice.
    for (; readCount < online.matchMessageQueue.size(); ++readCount) {
        std::optional<Message> message = Read(online.matchMessageQueue[readCount]);
        if (!message) continue;
        // The server starts a match only once both players are in it.
        if (message->kind == Message::Kind::START) opponentSeen = true;
        messages.push_back(std::move(*message));
    }
}

bool OnlineMatchQueue::HasCurrentMatch() const { return online.HasCurrentMatch(); }

// A socket that closed by itself is not reopened during a match, so a joined match without an open socket is lost.
bool OnlineMatchQueue::ConnectionLost() const { return online.HasCurrentMatch() && !online.IsSocketConnected(); }

// The id is fetched on each call into a member so that the returned reference outlives the call; a
// later call may change the text behind it.
const std::string& OnlineMatchQueue::OwnUserId() const {
    ownUserId = online.GetUserId();
    return ownUserId;
}

int OnlineMatchQueue::Count() const {
    Catch();
    return static_cast<int>(messages.size());
}

// An index out of range throws std::out_of_range, and a negative one does too, since it converts
// to a huge size_t. Don't hold the reference across later calls: Catch may grow or clear the
// vector.
const MatchMessageQueue::Message& OnlineMatchQueue::At(int index) const {
    Catch();
    return messages.at(static_cast<size_t>(index));
}

// Uses the same keys that Read recognises as a placement, so the two have to change together.
void OnlineMatchQueue::SendPlacement(int field, const std::string& cardId) {
    online.SendMatchState({{"gameField", field}, {"card", cardId}, {"userId", online.GetUserId()}});
}

void OnlineMatchQueue::SendEndGame(int result) { online.SendMatchState({{"endGame", result}}); }

void OnlineMatchQueue::ClearMatch() { online.ForgetMatch(); }

// Any type other than custom and random counts as ranked, so a new unranked type has to be
// excluded here.
std::optional<std::string> OnlineMatchQueue::RankedGameType() const {
    if (!OnlineManager::instance || !OnlineManager::instance->currentGameType) return std::nullopt;
    const std::string& type = *OnlineManager::instance->currentGameType;
    if (type == IOnlineAccount::GAME_TYPE_CUSTOM || type == IOnlineAccount::GAME_TYPE_RANDOM) return std::nullopt;
    return type;
}

// A failed request completes with nothing, which callers can tell apart from a player without a
// record, who gets the starting score and no rank. The owner id is captured by value because the
// answer may come after this function has returned.
Completion<std::optional<MatchMessageQueue::LeaderboardEntry>> OnlineMatchQueue::ReadOwnLeaderboardRecord(
    const std::string& leaderboard) {
    Completion<std::optional<LeaderboardEntry>> read;
    const std::string ownerId = online.GetUserId();
    online.GetLeaderboardAroundOwner(
        leaderboard, ownerId, 1,
        [read, ownerId](std::vector<IOnlineAccount::LeaderboardRecord> records, std::string error) mutable {
            if (!error.empty()) return void(read.Complete(std::nullopt));
            for (const IOnlineAccount::LeaderboardRecord& record : records)
                if (record.ownerId == ownerId) return void(read.Complete(LeaderboardEntry{record.score, record.rank}));
            // Before the first ranked match the server rates the player at its starting score, which the first
            // match's change is measured from like every later one.
            read.Complete(LeaderboardEntry{std::to_string(IOnlineAccount::STARTING_LEADERBOARD_SCORE), std::nullopt});
        });
    return read;
}

// Unlike the player's own read, a missing record gives no entry rather than the starting score.
// The error is not examined, so a failure that brings no records also ends as none.
Completion<std::optional<MatchMessageQueue::LeaderboardEntry>> OnlineMatchQueue::ReadLeaderboardRecord(
    const std::string& leaderboard, const std::string& ownerId) {
    Completion<std::optional<LeaderboardEntry>> read;
    // The records around the player begin with their own only when they are at the top, so the list is searched.
    online.GetLeaderboardAroundOwner(
        leaderboard, ownerId, 1,
        [read, ownerId](std::vector<IOnlineAccount::LeaderboardRecord> records, std::string) mutable {
            for (const IOnlineAccount::LeaderboardRecord& record : records)
                if (record.ownerId == ownerId) return void(read.Complete(LeaderboardEntry{record.score, record.rank}));
            read.Complete(std::nullopt);
        });
    return read;
}

MatchMessageQueue::Opponent OnlineMatchQueue::CurrentOpponent() const {
    Opponent opponent;
    if (!online.currentMatch) return opponent;
    // Must run before opponentSeen is used: it clears the flag left from a previous match and sets
    // it when a start message has arrived.
    Catch();
    const std::string own = online.GetUserId();
    for (const UserPresence& user : online.matchedUsers)
        if (user.userId != own) opponent = {user.userId, user.username, Opponent::Connection::JOINING};
    bool present = false;
    for (const UserPresence& presence : online.currentMatch->presences) {
        if (presence.userId == own) continue;
        present = true;
        // Presences supply the name only when the matchmaker's list had nobody but the player.
        if (opponent.userId.empty()) opponent = {presence.userId, presence.username, Opponent::Connection::JOINING};
    }
    // Once set, the flag stays for the match, which separates not yet arrived from gone. An
    // opponent goes from JOINING to PRESENT on appearing, then to AWAY when the presence vanishes.
    opponentSeen = opponentSeen || present;
    opponent.connection = present        ? Opponent::Connection::PRESENT
                          : opponentSeen ? Opponent::Connection::AWAY
                                         : Opponent::Connection::JOINING;
    return opponent;
}

bool OnlineMatchQueue::IsConnected() const { return online.IsSocketConnected(); }

}  // namespace arvolt
