#pragma once
// Who the player faces in an online match, on the side panels: the opponent's portrait (one of the game's faces,
// the same for the same player every time), their name as the match names them until the server's display name
// comes, their score and place on the rank's leaderboard in a ranked match, and whether each side is connected: a
// marker with the seconds waited while the opponent is away (the server holds the match for them a while) or
// while our own connection is down. The row under each name says whose turn it is in place of the turn labels,
// which online hold the names. The turn clock hangs under the score plaque. Offline it shows nothing.
#include <array>
#include <optional>
#include <string>

#include "base/Geometry.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "fight/MatchMessageQueue.h"

namespace arvolt {

class FightManager;
class GameObject;
class Image;
class Text;

class OnlineOpponentHandler : public Component {
public:
    static constexpr const char* NAME = "OnlineStatus";
    static constexpr const char* OWN_NAME_KEY = "fight_scene_you";          // until the server names us
    static constexpr const char* RANK_KEY = "fight_online_rank";          // "${score} points · #${rank}"
    static constexpr const char* SCORE_KEY = "fight_online_score";        // without a place
    static constexpr const char* NO_RANK_KEY = "fight_online_no_rank";
    static constexpr const char* JOINING_KEY = "fight_online_joining";
    static constexpr const char* AWAY_KEY = "fight_online_opponent_away";  // "${seconds}"
    static constexpr const char* OFFLINE_KEY = "fight_online_offline";     // "${seconds}"
    static constexpr const char* RANK_PICTURE_PREFIX = "rank_";
    static constexpr const char* AWAY_PICTURE = "icon_cancel";
    static constexpr int CLOCK_WARNING_SECONDS = 10;  // the clock turns red from here down
    // The faces an opponent may get: the story's speakers but the hero (the player's own) and the people among the
    // cards.
    static constexpr std::array<const char*, 10> AVATARS = {
        "speaker_mentor", "speaker_elder", "speaker_villain", "card_5",  "card_13",
        "card_40",        "card_53",       "card_77",         "card_83", "card_91",
    };

    // Where the parts go, on the canvas: each side's row under its name (the turn text's row), each side's
    // portrait, whose inner upper corner takes the emblem, and the plaque the clock hangs under.
    struct Places {
        RectF playerRow;
        RectF enemyRow;
        RectF playerPortrait;
        RectF enemyPortrait;
        RectF scorePlaque;
    };

    // One side's status: its line under the name and the emblem on its portrait (the rank, or the marker of a
    // lost connection).
    struct Row {
        GameObject* root = nullptr;
        Text* text = nullptr;
        Image* emblem = nullptr;
    };

    FightManager* fight = nullptr;
    Image* enemyPortrait = nullptr;
    Row player;
    Row enemy;
    GameObject* clock = nullptr;
    Text* clockText = nullptr;

    // Builds the rows and the clock on the content (the clock becomes the controller's timer) and the handler.
    static OnlineOpponentHandler& Build(GameObject& content, FightManager& fight, Image& enemyPortrait,
                                        const Places& places);
    // The face of the player with this user id: always the same one for them.
    static std::string AvatarFor(const std::string& userId);

protected:
    void Update() override;

private:
    struct Standing {
        bool read = false;
        std::optional<MatchMessageQueue::LeaderboardEntry> entry;
    };

    void Show(bool shown);
    void ReadStandings(MatchMessageQueue& queue, const std::string& leaderboard, const std::string& opponentId);
    Task<> Read(Completion<std::optional<MatchMessageQueue::LeaderboardEntry>> read, bool ofOpponent);
    void ShowStanding(Row& row, const Standing& standing, const std::optional<std::string>& leaderboard);
    void ShowTurn(Row& row, const Text& turnLabel, const char* key);
    void ShowMarker(Row& row, const char* key, double since);
    void UpdateClock();

    std::string standingsFor;  // the opponent whose standing is read or being read
    Standing ownStanding;
    Standing opponentStanding;
    std::optional<MatchMessageQueue::Opponent::Connection> connection;
    double connectionSince = 0;
    bool wasConnected = true;
    double offlineSince = 0;
};

}  // namespace arvolt
