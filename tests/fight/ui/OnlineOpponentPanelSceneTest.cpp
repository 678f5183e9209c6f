// The online opponent on the match scene's panels: their face and name as the match gives them, both standings on
// the rank's leaderboard in a ranked match, a marker with the seconds waited while the opponent is away or our own
// connection is down, and the turn clock, which turns red in its last seconds. Offline none of it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/MatchMessageQueue.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchSceneFixture.h"
#include "fight/ui/OnlineOpponentHandler.h"
#include "support/SceneShots.h"
#include "support/TestPaths.h"
#include "ui/Theme.h"

namespace arvolt {
namespace {

using Connection = MatchMessageQueue::Opponent::Connection;
using Entry = MatchMessageQueue::LeaderboardEntry;

// The online module as the panel sees it: the opponent and both connections as the test sets them, and
// leaderboard reads the test answers.
class PanelMatchQueue : public MatchMessageQueue {
public:
    using Kind = Message::Kind;
    // The id that stands for the local player: BeginTurns names it in START so that they move
    // first, and AnswerStandings files their record under it.
    std::string own = "u-me";
    // Messages are only appended, so an index passed to At keeps naming the same message until the
    // Screenshots test assigns a whole new queue. At does not check its index, which must lie
    // between 0 and Count() - 1.
    std::vector<Message> messages;
    std::optional<std::string> rankedGameType;
    Opponent opponent{"u-rival", "rival_77", Connection::PRESENT};
    bool connected = true;
    // Owners in the order they were asked for, repeats included. An empty list shows that no
    // leaderboard was read.
    std::vector<std::string> readOwners;

    bool HasCurrentMatch() const override { return true; }
    const std::string& OwnUserId() const override { return own; }
    int Count() const override { return static_cast<int>(messages.size()); }
    const Message& At(int index) const override { return messages[static_cast<size_t>(index)]; }
    // What the match sends is dropped and nothing is echoed into messages, so the opponent moves
    // only when a test pushes a PLACEMENT.
    void SendPlacement(int, const std::string&) override {}
    void SendEndGame(int) override {}
    void ClearMatch() override {}
    std::optional<std::string> RankedGameType() const override { return rankedGameType; }
    // Our own record takes the same path as the opponent's, so it also lands in readOwners and is
    // answered by Answer with our id.
    Completion<std::optional<LeaderboardEntry>> ReadOwnLeaderboardRecord(const std::string& leaderboard) override {
        return ReadLeaderboardRecord(leaderboard, own);
    }
    Opponent CurrentOpponent() const override { return opponent; }
    bool IsConnected() const override { return connected; }
    // The leaderboard's name is ignored and answers go by owner alone. A read whose answer is
    // already known completes before it is returned; any other is kept in waiting until Answer is
    // called for that owner. The kept copy and the returned one have to share their state, or the
    // later completion would not reach the caller.
    Completion<std::optional<LeaderboardEntry>> ReadLeaderboardRecord(const std::string&,
                                                                      const std::string& ownerId) override {
        readOwners.push_back(ownerId);
        Completion<std::optional<LeaderboardEntry>> read;
        if (const auto answer = answers.find(ownerId); answer != answers.end()) {
            read.Complete(answer->second);
        } else {
            waiting.emplace(ownerId, read);
        }
        return read;
    }
    // Answers the reads of the owner's record, those waiting and those to come.
    void Answer(const std::string& ownerId, std::optional<LeaderboardEntry> entry) {
        // The answer is stored before the waiting reads complete, so a read of the same owner
        // started during the loop finds it here instead of joining the range being walked.
        answers[ownerId] = entry;
        const auto [from, to] = waiting.equal_range(ownerId);
        for (auto read = from; read != to; ++read) read->second.Complete(entry);
        // Completed reads are removed so that a second Answer for the same owner does not complete
        // them again. With nothing waiting the range is empty, and both the loop and this erase do
        // nothing.
        waiting.erase(from, to);
    }
    // A key holding nullopt is an answer, namely that the owner has no record; a missing key means
    // the read has to wait.
    std::map<std::string, std::optional<LeaderboardEntry>> answers;
    // A multimap, because several reads of one owner may be waiting at the same time.
    std::multimap<std::string, Completion<std::optional<LeaderboardEntry>>> waiting;

    // Appends one message, with defaults for the parts its kind does not use. The field comes last
    // here but before the text in Message, so the two orders must not be mixed up when either
    // changes.
    void Push(Kind kind, std::string userId = "", std::vector<std::string> cardIds = {}, std::string text = "",
              int field = -1) {
        messages.push_back({kind, std::move(userId), std::move(cardIds), field, std::move(text)});
    }
};

// Runs the match scene against the scripted queue. A test sets up the queue, calls StartOnline,
// usually BeginTurns, then changes the queue's state or pushes messages and steps frames before
// reading the panels. StartOnline and BeginTurns use fatal assertions, which leave only the helper
// itself, so callers check HasFatalFailure before they go on to use the match.
class OnlineOpponentPanelSceneTest : public test::MatchSceneFixture {
protected:
    // The scene goes first: the match controller tells the queue, which the fixture holds, when it leaves.
    ~OnlineOpponentPanelSceneTest() override {
        // The base destructor resets the engine too, but it runs after this class's members are
        // destroyed, when the queue would already be gone.
        engine.reset();
        // The static pointer outlives the fixture and would otherwise lead the next test to a
        // destroyed queue.
        MatchMessageQueue::game = nullptr;
    }

    void StartOnline(Renderer* renderer = nullptr) {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::NONE);
        // The online flag and the queue are both in place before the scene loads, as the match
        // controller has to find an online match when it starts; the last assertion here checks
        // that it did.
        stageCardManager->online = true;
        MatchMessageQueue::game = &queue;
        engine = std::make_unique<Engine>();
        if (renderer) engine->SetRenderer(renderer);
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        Ui().Frames(3);
        fight = Find("Canvas/Content")->GetComponent<FightManager>();
        ASSERT_NE(fight, nullptr);
        ASSERT_TRUE(fight->onlineMatch);
    }

    // The opponent's hand, the names and the start, with the local player moving first.
    void BeginTurns() {
        // The opponent's eight cards include the 0_Wall that the Screenshots test later has them
        // place.
        queue.Push(PanelMatchQueue::Kind::ENEMY_DECK, "", {"0_Wall", "0_Wall", "1_1", "2_1", "3_1", "4_1", "5_1", "6_1"});
        queue.Push(PanelMatchQueue::Kind::OWN_NAME, "", {}, "Ada");
        queue.Push(PanelMatchQueue::Kind::ENEMY_NAME, "", {}, "Rival Queen");
        queue.Push(PanelMatchQueue::Kind::REMAINING_TIME, "", {}, "42");
        // START carries the id of the side that moves first. With our own id the wait below can
        // end in the player's turn.
        queue.Push(PanelMatchQueue::Kind::START, queue.own);
        ASSERT_TRUE(Driver().StepUntil([&] { return !fight->playerDecisionContainer->activeSelf() && fight->playerTurn &&
                                                fight->playerTurnText->gameObject().activeSelf(); },
                                   600));
        Driver().Frames(1);  // the panel follows the turn in the frame after
    }

    // Works before or after the reads are made, since the queue holds either side until the other
    // arrives. An entry is the score, then the rank, both as text: 1240 points at rank 12 for the
    // opponent.
    void AnswerStandings() {
        queue.Answer(queue.opponent.userId, Entry{"1240", "12"});
        queue.Answer(queue.own, Entry{"980", "40"});
    }

    // The engine showing the scene: the fixture's, or a screenshot setting's.
    Engine& Current() { return shown ? *shown : *engine; }
    // Helpers shared with the Screenshots test step frames through this and not through Ui(),
    // which dereferences the fixture's own engine; that one is never created there.
    test::UiDriver Driver() { return test::UiDriver(Current()); }
    GameObject* Find(const std::string& path) { return Current().scenes.ActiveScene().Find(path); }
    GameObject& Row(bool enemy) {
        return *Find(std::string("Canvas/Content/OnlineStatus/") + (enemy ? "EnemyRow" : "PlayerRow"));
    }
    // A hidden row reads as empty text, so comparing with a label also checks that the row is on
    // show.
    std::string RowText(bool enemy) {
        return Row(enemy).activeInHierarchy() ? Row(enemy).Find("Text")->GetComponent<Text>()->text : "";
    }
    GameObject& EmblemObject(bool enemy) {
        return *Find(std::string("Canvas/Content/OnlineStatus/") + (enemy ? "EnemyRowEmblem" : "PlayerRowEmblem"));
    }
    // Empty when the emblem is hidden, so a picture's name proves both the choice of picture and
    // its visibility.
    std::string Emblem(bool enemy) {
        return EmblemObject(enemy).activeInHierarchy() ? EmblemObject(enemy).GetComponent<Image>()->sprite : "";
    }
    Image& Portrait() { return *Find("Canvas/Content/EnemyPanel/Portrait/Picture")->GetComponent<Image>(); }
    Text& Clock() { return *Find("Canvas/Content/OnlineStatus/Clock/Seconds")->GetComponent<Text>(); }
    // Fills the first occurrence of each placeholder: with seconds given as 12, "${seconds}"
    // becomes "12". A text that lacks a given placeholder makes replace throw std::out_of_range,
    // so a translation without it fails the test.
    std::string Localized(const std::string& key, const std::map<std::string, std::string>& values = {}) {
        std::string text = localizationManager->GetLocalizedValue(key);
        for (const auto& [name, value] : values) {
            const std::string placeholder = "${" + name + "}";
            text.replace(text.find(placeholder), placeholder.size(), value);
        }
        return text;
    }

    PanelMatchQueue queue;
    FightManager* fight = nullptr;
    // Points at a screenshot's engine only while its shots are taken; null means the fixture's
    // engine is in use.
    Engine* shown = nullptr;
};

TEST_F(OnlineOpponentPanelSceneTest, TheOpponentIsNamedByTheMatchUntilTheServerNamesThem) {
    StartOnline();
    ASSERT_FALSE(HasFatalFailure());
    Ui().Frames(2);
    EXPECT_EQ(fight->onlineEnemyText->text, "rival_77") << "the username the match gives, before any message";
    EXPECT_EQ(fight->onlinePlayerText->text, Localized(OnlineOpponentHandler::OWN_NAME_KEY));
    // The face is chosen from the user id and not from the name, which is why it can stay the same
    // when the ENEMY_NAME message changes the name below.
    EXPECT_EQ(Portrait().sprite, OnlineOpponentHandler::AvatarFor("u-rival"));
    BeginTurns();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(fight->onlineEnemyText->text, "Rival Queen");
    EXPECT_EQ(fight->onlinePlayerText->text, "Ada");
    EXPECT_EQ(Portrait().sprite, OnlineOpponentHandler::AvatarFor("u-rival")) << "the face stays with the player";
    EXPECT_TRUE(queue.readOwners.empty()) << "a random match reads no leaderboard";
    EXPECT_FALSE(Row(true).activeInHierarchy());
}

TEST_F(OnlineOpponentPanelSceneTest, ARankedMatchShowsBothStandingsWhileTheTurnTextIsAway) {
    queue.rankedGameType = "master";
    StartOnline();
    ASSERT_FALSE(HasFatalFailure());
    AnswerStandings();
    BeginTurns();
    ASSERT_FALSE(HasFatalFailure());
    // Compared as a set, because neither the order of the two reads nor a repeated one matters.
    EXPECT_EQ(std::set<std::string>(queue.readOwners.begin(), queue.readOwners.end()),
              (std::set<std::string>{"u-rival", "u-me"}));
    // The player moves: the opponent's row shows their standing, ours says whose turn it is; the turn labels,
    // which hold the names online, are not drawn.
    EXPECT_EQ(RowText(true), Localized(OnlineOpponentHandler::RANK_KEY, {{"score", "1240"}, {"rank", "12"}}));
    EXPECT_EQ(Emblem(true), "rank_master");
    EXPECT_EQ(RowText(false), Localized(FightManager::YOUR_TURN_KEY));
    EXPECT_EQ(Emblem(false), "rank_master") << "the emblem stays while the row tells the turn";
    EXPECT_EQ(fight->playerTurnText->text, "Ada");
    // Only the text component is switched off. Its object stays active, so the glow, a child of
    // that object, still marks whose turn it is.
    EXPECT_FALSE(fight->playerTurnText->enabled());
    EXPECT_TRUE(fight->playerTurnText->gameObject().Find("Glow")->activeInHierarchy());
    // The opponent's turn: the other way round.
    fight->playerTurn = false;
    // The turn is handed over directly, without a placement, and the frames that follow let the
    // panels pick it up.
    fight->LockDecks();
    Ui().Frames(2);
    EXPECT_EQ(RowText(true), Localized(FightManager::ENEMY_TURN_KEY));
    EXPECT_FALSE(fight->enemyTurnText->enabled());
    EXPECT_EQ(RowText(false), Localized(OnlineOpponentHandler::RANK_KEY, {{"score", "980"}, {"rank", "40"}}));
}

TEST_F(OnlineOpponentPanelSceneTest, AnOpponentWithoutARecordIsNotRankedYet) {
    queue.rankedGameType = "rookie";
    StartOnline();
    ASSERT_FALSE(HasFatalFailure());
    queue.Answer(queue.opponent.userId, std::nullopt);
    // The other shape of having no standing: a record that exists but holds neither score nor
    // rank, unlike the opponent's missing record above.
    queue.Answer(queue.own, Entry{std::nullopt, std::nullopt});
    BeginTurns();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(RowText(true), Localized(OnlineOpponentHandler::NO_RANK_KEY));
    // The emblem follows the match's ranked game type, so it shows even without a record.
    EXPECT_EQ(Emblem(true), "rank_rookie");
}

TEST_F(OnlineOpponentPanelSceneTest, AnOpponentWhoLeftIsMarkedWithTheSecondsWaitedUntilTheyAreBack) {
    StartOnline();
    ASSERT_FALSE(HasFatalFailure());
    BeginTurns();
    ASSERT_FALSE(HasFatalFailure());
    fight->playerTurn = false;  // their turn, so their turn text would stand where the marker goes
    fight->LockDecks();
    Ui().Frames(2);
    ASSERT_TRUE(fight->enemyTurnText->gameObject().activeSelf());
    queue.opponent.connection = Connection::AWAY;
    Ui().Frames(1);
    EXPECT_EQ(RowText(true), Localized(OnlineOpponentHandler::AWAY_KEY, {{"seconds", "0"}}));
    EXPECT_EQ(Emblem(true), OnlineOpponentHandler::AWAY_PICTURE);
    EXPECT_EQ(Row(true).Find("Text")->GetComponent<Text>()->color, Theme::Standard().colors.bonus);
    EXPECT_FALSE(fight->enemyTurnText->enabled()) << "the row stands in for the turn label";
    EXPECT_TRUE(fight->enemyTurnText->gameObject().Find("Glow")->activeInHierarchy()) << "the turn glow stays";
    EXPECT_EQ(Portrait().color, Theme::Standard().colors.muted);
    // The marker shows whole seconds. The extra 0.2 keeps the count clear of the step from 11 to
    // 12, so small rounding in the frame times cannot change the result.
    Ui().Seconds(12.2f);
    EXPECT_EQ(RowText(true), Localized(OnlineOpponentHandler::AWAY_KEY, {{"seconds", "12"}}));

    queue.opponent.connection = Connection::PRESENT;
    Ui().Frames(1);
    EXPECT_EQ(RowText(true), Localized(FightManager::ENEMY_TURN_KEY)) << "back, and it is still their turn";
    EXPECT_EQ(Emblem(true), "");
    EXPECT_EQ(Portrait().color, Color::White());
    // Away again later: the count starts over.
    queue.opponent.connection = Connection::AWAY;
    // A count that carried on from the first absence would show 14 here (12.2 + 2.1 seconds)
    // instead of 2.
    Ui().Seconds(2.1f);
    EXPECT_EQ(RowText(true), Localized(OnlineOpponentHandler::AWAY_KEY, {{"seconds", "2"}}));
}

TEST_F(OnlineOpponentPanelSceneTest, AnOpponentNotYetInTheMatchIsJoining) {
    // Set before the scene starts, and BeginTurns is left out, so the row is read while no turn
    // has begun.
    queue.opponent.connection = Connection::JOINING;
    StartOnline();
    ASSERT_FALSE(HasFatalFailure());
    Ui().Frames(2);
    EXPECT_EQ(RowText(true), Localized(OnlineOpponentHandler::JOINING_KEY));
    EXPECT_EQ(Emblem(true), "");
}

TEST_F(OnlineOpponentPanelSceneTest, OurOwnLostConnectionIsMarkedOnOurPanel) {
    StartOnline();
    ASSERT_FALSE(HasFatalFailure());
    BeginTurns();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(RowText(false), Localized(FightManager::YOUR_TURN_KEY));
    EXPECT_EQ(Emblem(false), "");
    // Only our own connection drops, during our own turn, so the offline marker has to displace
    // the turn text in our row and give it back once connected again.
    queue.connected = false;
    Ui().Seconds(5.1f);
    EXPECT_EQ(RowText(false), Localized(OnlineOpponentHandler::OFFLINE_KEY, {{"seconds", "5"}}));
    EXPECT_EQ(Emblem(false), OnlineOpponentHandler::AWAY_PICTURE);
    queue.connected = true;
    Ui().Frames(1);
    EXPECT_EQ(RowText(false), Localized(FightManager::YOUR_TURN_KEY));
    EXPECT_EQ(Emblem(false), "");
}

TEST_F(OnlineOpponentPanelSceneTest, TheClockShowsTheServersSecondsAndTurnsRedInTheLastTen) {
    StartOnline();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Clock().gameObject().activeInHierarchy());
    EXPECT_EQ(Clock().text, "65") << "until the server's first count";
    BeginTurns();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Clock().text, "42");
    EXPECT_EQ(Clock().color, Theme::Standard().colors.light);
    // Ten is the first value shown in red and eleven the last in the light colour, so the two
    // pushes pin both sides of the limit. Going back up to 11 also shows that the red does not
    // stick.
    queue.Push(PanelMatchQueue::Kind::REMAINING_TIME, "", {}, "10");
    Ui().Frames(2);
    EXPECT_EQ(Clock().text, "10");
    EXPECT_EQ(Clock().color, Theme::Standard().colors.worse);
    queue.Push(PanelMatchQueue::Kind::REMAINING_TIME, "", {}, "11");
    Ui().Frames(2);
    EXPECT_EQ(Clock().color, Theme::Standard().colors.light);
}

TEST_F(OnlineOpponentPanelSceneTest, AnOfflineMatchShowsNoneOfIt) {
    // Neither the online flag nor the queue is set on this path, so the scene starts as a plain
    // story match.
    fight = StartStoryMatch(Stage::Difficulty::EASY, 5, nullptr, 30);
    ASSERT_NE(fight, nullptr);
    EXPECT_FALSE(Row(true).activeInHierarchy());
    EXPECT_FALSE(Row(false).activeInHierarchy());
    EXPECT_FALSE(Clock().gameObject().activeInHierarchy());
    EXPECT_NE(Portrait().sprite, OnlineOpponentHandler::AvatarFor("u-rival"));
}

TEST(OnlineOpponentAvatars, AreTheSameForOnePlayerSpreadOverPlayersAndAllInTheGamesPictures) {
    EXPECT_EQ(OnlineOpponentHandler::AvatarFor("u-1"), OnlineOpponentHandler::AvatarFor("u-1"));
    std::set<std::string> seen;
    // The ids are fixed, so the faces they meet are the same on each run as long as AvatarFor
    // depends on the id alone.
    for (int i = 0; i < 200; ++i) seen.insert(OnlineOpponentHandler::AvatarFor("user-" + std::to_string(i)));
    EXPECT_EQ(seen.size(), OnlineOpponentHandler::AVATARS.size()) << "200 players meet every face";
    for (const char* avatar : OnlineOpponentHandler::AVATARS)
        EXPECT_TRUE(std::filesystem::exists(test::GameContentDir() / "pictures" / (std::string(avatar) + ".png")))
            << avatar;
    // The string_view makes the comparison go by characters; comparing two const char pointers
    // would compare addresses.
    EXPECT_EQ(std::count(OnlineOpponentHandler::AVATARS.begin(), OnlineOpponentHandler::AVATARS.end(),
                         std::string_view("speaker_hero")),
              0)
        << "the hero is the player's own face";
}

// The online panels in every screenshot setting, through the layout check: a ranked match whose opponent is still
// joining, the same match under way, a few moves on at the opponent's turn, and with the opponent away for a while
// and our own connection down.
TEST_F(OnlineOpponentPanelSceneTest, Screenshots) {
    // StartOnline is not used here, because the screenshot helper supplies the engine. Its share
    // of the preparation is repeated here and in the prepare step.
    ASSERT_GT(LoadAll(), 0);
    if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
    fightSettings->SetAnimationTime(FightSettings::AnimationSpeed::NONE);
    test::ForEachSceneShot(
        {.scene = FightScene::NAME,
         .registerScenes = [](SceneManager& scenes) { FightScene::Register(scenes); },
         .prepare =
             [&] {
                 // Assigning a fresh queue clears the messages, answers and waiting reads of the
                 // previous setting, while the object keeps its address, so the game pointer stays
                 // good.
                 queue = PanelMatchQueue{};
                 queue.rankedGameType = "master";
                 queue.opponent.connection = Connection::JOINING;
                 stageCardManager->online = true;
                 MatchMessageQueue::game = &queue;
             }},
        [&](test::SceneShot& shot) {
            // Sends Find, Driver and the row helpers to this shot's engine; BeginTurns and
            // AnswerStandings then work here unchanged.
            shown = &shot.engine;
            fight = &shot.Get<FightManager>("Canvas/Content");
            ASSERT_TRUE(fight->onlineMatch);
            AnswerStandings();
            shot.Shoot("fight_online_joining");

            queue.opponent.connection = Connection::PRESENT;
            BeginTurns();
            ASSERT_FALSE(HasFatalFailure());
            shot.Shoot("fight_online_ranked");

            // A few moves on: the player places twice, the opponent once, and it is the opponent's turn.
            for (int move = 0; move < 3; ++move) {
                // Taken before the move, so that the wait at the end of the loop sees the turn
                // count rise above it.
                const int turn = fight->currentTurn;
                if (move == 1) {
                    // The opponent's card goes to field 10, while the player's two go to fields 5
                    // and 6, so no move meets an occupied field.
                    queue.Push(PanelMatchQueue::Kind::PLACEMENT, "u-rival", {"0_Wall"}, "", 10);
                } else {
                    // A drag made while a card is still being placed or the hand is locked might
                    // not count, so the hand must be ready first.
                    ASSERT_TRUE(shot.ui.StepUntil([&] { return fight->playerTurn && !fight->placementRunning &&
                                                               !fight->playerDeckManager->lockContainerTrigger &&
                                                               fight->playerDeckManager->activate; }, 600));
                    // Guards the front() below, which is undefined on an empty vector. The slots
                    // are looked up anew for each move, since the last placement may have changed
                    // which ones can be dragged.
                    ASSERT_FALSE(DragableSlotsOf(*fight).empty());
                    shot.ui.Drag(FightScene::SlotCentre(false, DragableSlotsOf(*fight).front()),
                                 FightScene::FieldCentre(move == 0 ? 5 : 6));
                }
                ASSERT_TRUE(shot.ui.StepUntil([&] { return fight->currentTurn > turn && !fight->placementRunning; },
                                              600))
                    << "move " << move;
            }
            // The moves alternate player, opponent, player, which leaves the turn with the
            // opponent.
            ASSERT_FALSE(fight->playerTurn);
            queue.Push(PanelMatchQueue::Kind::REMAINING_TIME, "", {}, "23");
            shot.Shoot("fight_online_their_turn");

            queue.opponent.connection = Connection::AWAY;
            queue.connected = false;
            // Seven lies within the last ten seconds, so this picture also shows the red clock,
            // unlike the 23 in the shot before.
            queue.Push(PanelMatchQueue::Kind::REMAINING_TIME, "", {}, "7");
            shot.ui.Seconds(13.2f);  // and the shot's settling second
            shot.Shoot("fight_online_connection_lost");
            // The shot's engine is not the fixture's to keep, so the pointer is dropped before the
            // shot ends.
            shown = nullptr;
        });
}

}  // namespace
}  // namespace arvolt
