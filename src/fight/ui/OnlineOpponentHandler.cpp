#include "fight/ui/OnlineOpponentHandler.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/task/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/ui/FightManager.h"
#include "ui/Layout.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr Vec2 CLOCK_SIZE{150, 58};
constexpr float CLOCK_TUCK = 6;  // the chip starts a little under the plaque's lower edge, as if it hung from it

layout::Area AreaOf(RectF r) { return layout::Full().At({0, 0}, {r.w, r.h}, {r.x, r.y}); }

constexpr float EMBLEM_SIZE = 60;

OnlineOpponentHandler::Row BuildRow(GameObject& content, const std::string& name, RectF place, RectF portrait,
                                    bool enemy) {
    const Theme& theme = Theme::Standard();
    OnlineOpponentHandler::Row row;
    row.root = &layout::Child(content, name, AreaOf(place));
    TextStyle style = theme.boxText;
    style.size = 32;
    style.minSize = 18;
    style.bold = true;
    style.wrap = false;
    style.alignment = enemy ? Text::Alignment::RIGHT : Text::Alignment::LEFT;
    row.text = &widgets::Caption(*row.root, "Text", layout::Full(), style);
    row.root->SetActive(false);
    // Pinned on the portrait's outer upper corner, like a medal on a frame, above the padlock on the lower one; so
    // it covers none of the name and stays inside the panel.
    const layout::Area corner = AreaOf(portrait).At({enemy ? 1.f : 0.f, 0}, {EMBLEM_SIZE, EMBLEM_SIZE},
                                                    {enemy ? EMBLEM_SIZE / 3 : -EMBLEM_SIZE / 3, -EMBLEM_SIZE / 4});
    row.emblem = &widgets::Picture(content, name + "Emblem", corner, "");
    row.emblem->gameObject().SetActive(false);
    return row;
}

// The seconds since a moment of the game's clock, whole and never negative.
int SecondsSince(double since) { return std::max(0, static_cast<int>(std::floor(Time::time - since))); }

}  // namespace

OnlineOpponentHandler& OnlineOpponentHandler::Build(GameObject& content, FightManager& fight, Image& enemyPortrait,
                                                    const Places& places) {
    const Theme& theme = Theme::Standard();
    GameObject& root = content.CreateChild(NAME);
    root.transform.Stretch();
    auto& handler = root.AddComponent<OnlineOpponentHandler>();
    handler.fight = &fight;
    handler.enemyPortrait = &enemyPortrait;
    handler.player = BuildRow(root, "PlayerRow", places.playerRow, places.playerPortrait, false);
    handler.enemy = BuildRow(root, "EnemyRow", places.enemyRow, places.enemyPortrait, true);

    // The turn clock: a dark chip under the score plaque, over the board tray's upper rim.
    const layout::Area plaque = AreaOf(places.scorePlaque);
    GameObject& clock = layout::Child(root, "Clock", plaque.At({0.5f, 1}, CLOCK_SIZE, {0, CLOCK_SIZE.y - CLOCK_TUCK}));
    widgets::Sliced(clock, theme.descriptionBox.picture).raycastTarget = false;
    TextStyle seconds = theme.counter;
    seconds.color = theme.colors.light;
    seconds.bold = true;
    seconds.size = 40;
    handler.clock = &clock;
    handler.clockText = &widgets::Caption(clock, "Seconds", layout::Full().Inset({theme.smallGap, 0, theme.smallGap, 0}),
                                          seconds);
    clock.SetActive(false);
    fight.onlineTimerContainer = &clock;
    fight.timerText = handler.clockText;
    return handler;
}

std::string OnlineOpponentHandler::AvatarFor(const std::string& userId) {
    // FNV-1a: the same on every machine and every run, unlike std::hash.
    uint32_t hash = 2166136261u;
    for (unsigned char c : userId) hash = (hash ^ c) * 16777619u;
    return AVATARS[hash % AVATARS.size()];
}

void OnlineOpponentHandler::Show(bool shown) {
    if (shown) return;
    for (Row* row : {&player, &enemy}) {
        row->root->SetActive(false);
        row->emblem->gameObject().SetActive(false);
    }
}

void OnlineOpponentHandler::Update() {
    MatchMessageQueue* queue = fight ? fight->matchMessages : nullptr;
    // The controller shows the online parts once its set-up is done; until then, and offline, nothing shows.
    const bool shown = queue && fight->onlineMatch && fight->onlinePlayersContainer &&
                       fight->onlinePlayersContainer->activeSelf() && !fight->matchOver;
    Show(shown);
    if (!shown) return;
    UpdateClock();

    // Written as text, not recorded as the label's key: the server's name replaces it (the offline label, which
    // shows the same key, is the one the layout check knows it by).
    if (fight->onlinePlayerText && fight->onlinePlayerText->text.empty())
        fight->onlinePlayerText->text = widgets::Localized(OWN_NAME_KEY);
    const MatchMessageQueue::Opponent opponent = queue->CurrentOpponent();
    if (!opponent.userId.empty()) {
        if (enemyPortrait) enemyPortrait->sprite = AvatarFor(opponent.userId);
        // The match names them by username until the server sends the name they chose to show.
        if (fight->onlineEnemyText && fight->onlineEnemyText->text.empty())
            fight->onlineEnemyText->text = opponent.username;
        if (const std::optional<std::string> leaderboard = queue->RankedGameType())
            ReadStandings(*queue, *leaderboard, opponent.userId);
    }
    if (connection != opponent.connection) {
        connection = opponent.connection;
        connectionSince = Time::time;
    }
    const bool connected = queue->IsConnected();
    if (connected != wasConnected) {
        wasConnected = connected;
        offlineSince = Time::time;
    }

    const Theme& theme = Theme::Standard();
    const bool away = opponent.connection == MatchMessageQueue::Opponent::Connection::AWAY;
    if (enemyPortrait) enemyPortrait->color = away ? theme.colors.muted : Color::White();
    // Online the turn labels hold the sides' names, which the name row shows already; the status row takes their
    // place and says whose turn it is, while the labels' glow still lights the panel of the side that moves.
    for (Text* turn : {fight->playerTurnText, fight->enemyTurnText})
        if (turn) turn->SetEnabled(false);
    const std::optional<std::string> leaderboard = queue->RankedGameType();
    const auto turnOf = [](const Text* turn) { return turn && turn->gameObject().activeSelf(); };

    if (away) {
        ShowMarker(enemy, AWAY_KEY, connectionSince);
    } else if (opponent.connection == MatchMessageQueue::Opponent::Connection::JOINING) {
        ShowMarker(enemy, JOINING_KEY, connectionSince);
    } else {
        ShowStanding(enemy, opponentStanding, leaderboard);
        if (turnOf(fight->enemyTurnText)) ShowTurn(enemy, *fight->enemyTurnText, FightManager::ENEMY_TURN_KEY);
    }
    if (!connected) {
        ShowMarker(player, OFFLINE_KEY, offlineSince);
    } else {
        ShowStanding(player, ownStanding, leaderboard);
        if (turnOf(fight->playerTurnText)) ShowTurn(player, *fight->playerTurnText, FightManager::YOUR_TURN_KEY);
    }
}

void OnlineOpponentHandler::UpdateClock() {
    if (!clockText) return;
    const Theme& theme = Theme::Standard();
    int seconds = 0;
    const std::string& text = clockText->text;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), seconds);
    const bool hurry = parsed.ec == std::errc() && seconds <= CLOCK_WARNING_SECONDS;
    clockText->color = hurry ? theme.colors.worse : theme.colors.light;
}

void OnlineOpponentHandler::ReadStandings(MatchMessageQueue& queue, const std::string& leaderboard,
                                          const std::string& opponentId) {
    if (standingsFor == opponentId) return;
    standingsFor = opponentId;
    ownStanding = {};
    opponentStanding = {};
    Run(Read(queue.ReadLeaderboardRecord(leaderboard, opponentId), true));
    Run(Read(queue.ReadLeaderboardRecord(leaderboard, queue.OwnUserId()), false));
}

Task<> OnlineOpponentHandler::Read(Completion<std::optional<MatchMessageQueue::LeaderboardEntry>> read,
                                   bool ofOpponent) {
    std::optional<MatchMessageQueue::LeaderboardEntry> entry = co_await read;
    Standing& standing = ofOpponent ? opponentStanding : ownStanding;
    standing.read = true;
    standing.entry = std::move(entry);
}

void OnlineOpponentHandler::ShowStanding(Row& row, const Standing& standing,
                                         const std::optional<std::string>& leaderboard) {
    const bool shown = leaderboard && standing.read;
    row.emblem->gameObject().SetActive(shown);
    row.root->SetActive(shown);
    if (!shown) return;
    row.emblem->sprite = RANK_PICTURE_PREFIX + *leaderboard;
    row.text->color = Theme::Standard().colors.light;
    const std::optional<MatchMessageQueue::LeaderboardEntry>& entry = standing.entry;
    if (!entry) {
        widgets::SetKey(*row.text, NO_RANK_KEY);
    } else if (entry->rank) {
        widgets::SetKey(*row.text, RANK_KEY, {{"score", entry->score.value_or("0")}, {"rank", *entry->rank}});
    } else {
        widgets::SetKey(*row.text, SCORE_KEY, {{"score", entry->score.value_or("0")}});
    }
}

void OnlineOpponentHandler::ShowTurn(Row& row, const Text& turnLabel, const char* key) {
    // The emblem of a ranked match stays on the portrait meanwhile.
    row.root->SetActive(true);
    row.text->color = turnLabel.color;
    widgets::SetKey(*row.text, key);
}

void OnlineOpponentHandler::ShowMarker(Row& row, const char* key, double since) {
    const Theme& theme = Theme::Standard();
    const bool waiting = key == JOINING_KEY;
    row.root->SetActive(true);
    row.emblem->gameObject().SetActive(!waiting);
    row.emblem->sprite = AWAY_PICTURE;
    // The game's bright yellow reads on both sides' banners, where the red of a loss would sink into the enemy's.
    row.text->color = waiting ? theme.colors.muted : theme.colors.bonus;
    widgets::SetKey(*row.text, key, {{"seconds", std::to_string(SecondsSince(since))}});
}

}  // namespace arvolt
