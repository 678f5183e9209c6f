/*
 * Runs the player profile module through loading, saving, daily resets, rewards and the choice
 * between a local and a server copy, with a fake cloud in place of the server. LoadWithQuests
 * prepares content, cards and quests, hands over the fake and then loads the module. A load that
 * finds no copy leaves no profile, so such tests call SaveNewPlayerStats before they touch
 * Stats(). Results are read in up to three places: the live profile, the file through
 * PlayerStatsStore, and the reads and saves recorded by the fake. Time is the fixture's now, which
 * tests move by hand.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/Log.h"
#include "player/PlayerManager.h"
#include "rules/player/PlayerStatsFile.h"
#include "rules/puzzles/Puzzle.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

using SaveType = PlayerManager::PlayerSaveType;
// In the units of now: 3600 seconds times 10,000,000, so one unit is 100 nanoseconds.
constexpr int64_t HOUR = 36'000'000'000;

// The online client as the profile module sees it: a signed-in state, the stored objects it answers with (at
// once or when the test says so), and every save handed to it.
class FakeProfileCloud : public IProfileCloud {
public:
    // The two flags are independent: signedIn decides whether a load asks the server, account
    // whether a save is sent to it. A test can therefore let the module read without receiving its
    // saves.
    bool signedIn = false;
    bool account = false;
    bool answerAtOnce = true;
    // When set, it takes precedence over the stored objects and every answer is a failure with
    // this text.
    std::optional<std::string> failWith;
    std::vector<StorageObject> stored;
    std::vector<std::vector<std::string>> reads;
    std::vector<std::vector<StorageObject>> saves;
    // Holds one callback only. A second read replaces it, so a test that needs the first one has
    // to move it out before.
    ReadDone pending;
    CallbackList<> authSuccess;
    CallbackList<> newRegistration;

    bool IsSignedIn() const override { return signedIn; }
    bool HasAccount() const override { return account; }
    // The names are recorded but do not filter the answer: the module gets everything in stored,
    // including collections it did not ask for. The callback is kept first, so immediate and
    // delayed answers take the same path.
    void ReadUserCollections(std::vector<std::string> collections, ReadDone done) override {
        reads.push_back(collections);
        pending = std::move(done);
        if (answerAtOnce) {
            Answer();
        }
    }
    void Answer() {
        // Moved into a local first, because the callback may start another read, which assigns
        // pending while this one is still running. Each read can be answered once.
        ReadDone done = std::move(pending);
        if (failWith) {
            // A failure is an empty optional with a reason; a success is the objects with an empty
            // text.
            done(std::nullopt, *failWith);
        } else {
            done(stored, "");
        }
    }
    void SaveUserCollections(std::vector<StorageObject> objects) override { saves.push_back(std::move(objects)); }
    CallbackList<>& OnAuthSuccess() override { return authSuccess; }
    CallbackList<>& OnNewRegistration() override { return newRegistration; }

    // Builds the records at once, so the profile has to be complete before the call. Two of the
    // eleven go beyond what a load asks for: users.puzzles and users.unknown, which the module has
    // to pass over.
    void StoreProfile(const PlayerStats& stats) {
        stored = {{"users.money", stats.GetMoneyPlayerStats()},
                  {"users.metadata", stats.GetMetadataPlayerStats()},
                  {"users.cards.seen", stats.GetPlayerCardsSeen()},
                  {"users.quests", stats.GetPlayerQuests()},
                  {"users.card.boughts", stats.GetCardBoughtsPlayerStats()},
                  {"users.decks", stats.GetPlayerDecks()},
                  {"users.cards", stats.GetPlayerCards()},
                  {"users.sells", stats.GetSellsPlayerStats()},
                  {"users.upgrades", stats.GetUpgradesPlayerStats()},
                  {"users.puzzles", stats.GetPlayerPuzzles()},
                  {"users.unknown", "{}"}};
    }
};

// Keeps order and duplicates, so a comparison with the result checks both.
std::vector<std::string> Collections(const std::vector<IProfileCloud::StorageObject>& objects) {
    std::vector<std::string> names;
    for (const auto& object : objects) {
        names.push_back(object.collection);
    }
    return names;
}

class PlayerManagerTest : public ModuleFixture {
protected:
    ~PlayerManagerTest() override { playerManager.reset(); }  // it unsubscribes from the cloud, which goes first

    // The cards and quests are loaded first and the cloud is set before the module's own load,
    // which already asks it. Pass false when the fake holds its answer back, as the module is then
    // not ready yet. An ASSERT in here leaves only this helper, not the calling test.
    void LoadWithQuests(bool expectReady = true) {
        UseFixtureContent();
        ASSERT_TRUE(LoadModule(*cardInstanceManager));
        ASSERT_TRUE(LoadModule(*questManager));
        playerManager->profileCloud = &cloud;
        EXPECT_EQ(LoadModule(*playerManager, 3), expectReady);
    }
    // Has to run before the load that should find the file. A second call turns the first profile
    // into the backup.
    void WriteLocal(const PlayerStats& stats) { PlayerStatsStore(playerManager->LocalFilePath()).Save(stats); }
    // Dereferences without a check, so a profile must exist.
    PlayerStats& Stats() { return *playerManager->playerStats; }

    FakeProfileCloud cloud;
};

// With neither copy available the login event still fires, once, but no balance is announced
// because there is none. The deck is then eight empty strings rather than an empty list, and a
// signed-out module sends no read.
TEST_F(PlayerManagerTest, NoLocalFileAndSignedOutGivesAReadyModuleWithoutProfile) {
    int logins = 0;
    int moneyChanges = 0;
    playerManager->onPlayerLogin.AddListener([&] { ++logins; });
    playerManager->onMoneyChange.AddListener([&](int) { ++moneyChanges; });
    LoadWithQuests();
    EXPECT_TRUE(playerManager->GetIsReady());
    EXPECT_EQ(playerManager->playerStats, nullptr);
    EXPECT_EQ(playerManager->GetDeckCards(), std::vector<std::string>(8));
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(moneyChanges, 0);
    EXPECT_TRUE(cloud.reads.empty());
}

// The event fires inside the load, so the exception ends up in the load's own error handling: it
// is logged as a failed load and the module becomes ready all the same.
TEST_F(PlayerManagerTest, AFailingLoginListenerDoesNotHoldTheStart) {
    playerManager->onPlayerLogin.AddListener([] { throw std::runtime_error("listener broke"); });
    LogCapture log;
    LoadWithQuests();
    EXPECT_TRUE(playerManager->GetIsReady());
    EXPECT_EQ(log.Count("LoadPlayerStats failed: listener broke"), 1);
}

TEST_F(PlayerManagerTest, NewGameMakesADailyResetAndSavesTheProfile) {
    LoadWithQuests();
    playerManager->SaveNewPlayerStats();
    ASSERT_NE(playerManager->playerStats, nullptr);
    EXPECT_EQ(Stats().created, now);
    EXPECT_EQ(Stats().dailyQuests.size(), 9u);
    EXPECT_EQ(Stats().dailyQuests.front(), "QD_BONUS");
    EXPECT_EQ(Stats().dailyLogins, 1);
    EXPECT_EQ(Stats().lastLogin, now);
    // The bonus quest counts as done through the reset itself, without any action by the player.
    EXPECT_EQ(Stats().dailyQuestsDone, std::vector<std::string>{"QD_BONUS"});
    // Read back from disk, which shows that the save happened after the reset and not before it:
    // the file already holds the first login.
    const auto saved = PlayerStatsStore(playerManager->LocalFilePath()).Load();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->lastSave, now);
    EXPECT_EQ(saved->dailyLogins, 1);
}

TEST_F(PlayerManagerTest, DailyResetComesAfterTwentyFourHoursNotTwentyThree) {
    LoadWithQuests();
    playerManager->SaveNewPlayerStats();
    // A marker for the daily counters: it has to survive the check at 23 hours and be cleared by
    // the one at 24.
    Stats().moneyEarnedToday = 70;
    const int64_t firstReset = now;
    now = firstReset + 23 * HOUR;
    playerManager->CheckForDailyQuests();
    EXPECT_EQ(Stats().dailyLogins, 1);
    EXPECT_EQ(Stats().moneyEarnedToday, 70);
    // Exactly 24 hours is already enough, so the limit is inclusive.
    now = firstReset + 24 * HOUR;
    playerManager->CheckForDailyQuests();
    EXPECT_EQ(Stats().dailyLogins, 2);
    EXPECT_EQ(Stats().moneyEarnedToday, 0);
    EXPECT_EQ(Stats().lastLogin, now);
}

TEST_F(PlayerManagerTest, MoneyAndCountersAddUpAndAnnounceTheBalance) {
    LoadWithQuests();
    playerManager->SaveNewPlayerStats();
    std::vector<int> announced;
    // Added after the new game, so only the two changes below are collected.
    playerManager->onMoneyChange.AddListener([&](int money) { announced.push_back(money); });
    playerManager->IncreaseMoney(250);
    // A new profile starts with 600, so 600 + 250 = 850, and 850 - 1000 = -150 further down.
    // Listeners get the new balance, not the difference.
    EXPECT_EQ(Stats().money, 850);
    EXPECT_EQ(Stats().moneyEarned, 250);
    EXPECT_EQ(Stats().moneyEarnedToday, 250);
    playerManager->DecreaseMoney(1000);
    EXPECT_EQ(Stats().money, -150);  // callers only offer what the player can pay; the module does not test it
    EXPECT_EQ(Stats().moneySpent, 1000);
    EXPECT_EQ(Stats().moneySpentToday, 1000);
    EXPECT_EQ(announced, (std::vector<int>{850, -150}));
    playerManager->IncreaseUpgradesDone(2);
    playerManager->IncreaseSellsDone(1);
    playerManager->IncreaseCardBoughts(3);
    EXPECT_EQ(Stats().upgradesDone, 2);
    EXPECT_EQ(Stats().upgradesDoneToday, 2);
    EXPECT_EQ(Stats().sellsDone, 1);
    EXPECT_EQ(Stats().sellsDoneToday, 1);
    EXPECT_EQ(Stats().cardsBought, 3);
    EXPECT_EQ(Stats().cardsBoughtToday, 3);
    // The quest checks ran on every change: money earned, money spent, upgrades and sells are done today.
    for (const char* quest : {"QD_E_EARN", "QD_M_SPEND", "QD_H_UPGRADE", "QD_E_SELL", "QD_M_BUY"}) {
        // The test does not assume which quests were chosen for the day. It ties the two lists
        // together: a quest among today's has to be done, and one that is not must stay out of the
        // done list.
        const bool inToday =
            std::find(Stats().dailyQuests.begin(), Stats().dailyQuests.end(), quest) != Stats().dailyQuests.end();
        const bool done = std::find(Stats().dailyQuestsDone.begin(), Stats().dailyQuestsDone.end(), quest) !=
                          Stats().dailyQuestsDone.end();
        EXPECT_EQ(done, inToday) << quest;
    }
    playerManager->NotifyMoneyChange();
    EXPECT_EQ(announced.back(), -150);
}

TEST_F(PlayerManagerTest, WinningTheSameStageTwiceOnOneDayPaysTheBonusOnce) {
    LoadWithQuests();
    playerManager->SaveNewPlayerStats();
    const int first = playerManager->SaveWonStage(40, "1_1_EASY", 6);
    const int second = playerManager->SaveWonStage(40, "1_1_EASY", 6);
    EXPECT_GE(first, PlayerManager::MIN_FIRST_WIN_BONUS);
    // -1 stands for no bonus, which keeps it apart from any real amount.
    EXPECT_EQ(second, -1);
    // 600 at the start plus 40 for each win: the second win still pays its 40, only the bonus is
    // missing. The stage is listed once in both lists below.
    EXPECT_EQ(Stats().money, 680);
    EXPECT_EQ(Stats().stagesPlayed, std::vector<std::string>{"1_1_EASY"});
    EXPECT_EQ(Stats().dailyStages, std::vector<std::string>{"1_1_EASY"});
    EXPECT_EQ(PlayerStatsStore(playerManager->LocalFilePath()).Load()->money, 680);
}

TEST_F(PlayerManagerTest, WinningAStageGroupCompletesItsAdventureQuest) {
    LoadWithQuests();
    playerManager->SaveNewPlayerStats();
    // Three of the group's four stages are not enough. They are won with 0 money, which leaves the
    // reward of the quest as the amount to look at.
    for (const char* stage : {"1_1_EASY", "1_2_EASY", "1_3_EASY"}) {
        playerManager->SaveWonStage(0, stage, 5);
    }
    EXPECT_TRUE(Stats().adventureQuestsDone.empty());
    playerManager->SaveWonStage(0, "1_4_EASY", 5);
    EXPECT_EQ(Stats().adventureQuestsDone, std::vector<std::string>{"QA_GROUP_1"});
    // Taken after the last win, so the difference of 250 is the quest reward alone.
    const int before = Stats().money;
    playerManager->TakeQuest("QA_GROUP_1");
    EXPECT_EQ(Stats().money, before + 250);
    EXPECT_EQ(Stats().adventureQuestsDoneAndTaken, std::vector<std::string>{"QA_GROUP_1"});
    // Taking the quest again has to leave the balance where it was after the first time.
    playerManager->TakeQuest("QA_GROUP_1");
    EXPECT_EQ(Stats().money, before + 250);
}

TEST_F(PlayerManagerTest, ASolvedPuzzlePaysOnlyTheFirstTime) {
    LoadWithQuests();
    playerManager->SaveNewPlayerStats();
    Puzzle puzzle;
    puzzle.id = "PM_3";
    puzzle.difficulty = Puzzle::Difficulty::MEDIUM;
    EXPECT_EQ(playerManager->SaveWonPuzzle(puzzle), PuzzleManager::GetMoneyByDifficulty(puzzle.difficulty));
    // A copy on purpose: a reference would follow the second win and the comparisons below would
    // compare the profile with itself.
    const PlayerStats afterFirst = Stats();
    EXPECT_EQ(afterFirst.mediumPuzzles, std::vector<std::string>{"PM_3"});
    EXPECT_TRUE(afterFirst.easyPuzzles.empty());
    EXPECT_EQ(playerManager->SaveWonPuzzle(puzzle), -1);
    EXPECT_EQ(Stats().money, afterFirst.money);
    EXPECT_EQ(Stats().moneyEarned, afterFirst.moneyEarned);
    EXPECT_EQ(Stats().moneyEarnedToday, afterFirst.moneyEarnedToday);
    EXPECT_EQ(PlayerStatsStore(playerManager->LocalFilePath()).Load()->mediumPuzzles, std::vector<std::string>{"PM_3"});
}

// The types are sent in the given order and duplicates are not merged, so MONEY twice gives two
// money records. Asking for METADATA alone does not double it. ALL gives nine records plus the
// metadata, and later tests recognise a full save by that count of ten.
TEST_F(PlayerManagerTest, ASaveSendsTheRecordsOfItsTypesAndAlwaysTheMetadataLast) {
    LoadWithQuests();
    playerManager->SaveNewPlayerStats();
    cloud.account = true;
    struct Case {
        std::vector<SaveType> types;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {{SaveType::MONEY, SaveType::MONEY}, {"users.money", "users.money", "users.metadata"}},
        {{SaveType::METADATA}, {"users.metadata"}},
        {{SaveType::QUESTS, SaveType::MONEY}, {"users.quests", "users.money", "users.metadata"}},
        {{SaveType::ALL},
         {"users.money", "users.upgrades", "users.sells", "users.card.boughts", "users.decks", "users.cards",
          "users.cards.seen", "users.quests", "users.puzzles", "users.metadata"}},
    };
    for (const Case& c : cases) {
        cloud.saves.clear();
        // Gives each case its own time, so the check of lastSave cannot pass on the value left by
        // the case before.
        now += 1000;
        playerManager->SavePlayerStats(c.types);
        ASSERT_EQ(cloud.saves.size(), 1u);
        EXPECT_EQ(Collections(cloud.saves.front()), c.sent);
        // The record has to match the profile as it stands after the save, so a save must finish
        // its changes to the metadata before it builds the record.
        EXPECT_EQ(cloud.saves.front().back().value, Stats().GetMetadataPlayerStats());
        EXPECT_EQ(Stats().lastSave, now);
    }
    // Without an account even a full save stays local.
    cloud.account = false;
    cloud.saves.clear();
    playerManager->SaveAll();
    EXPECT_TRUE(cloud.saves.empty());
}

TEST_F(PlayerManagerTest, SavingUpdatesTheDeckRarityFromTheCatalogue) {
    LoadWithQuests();
    playerManager->SaveNewPlayerStats();
    // A wrong value on purpose, so the sum can only come from the save recalculating it.
    Stats().deckRarityOne = 0;
    playerManager->SaveDeckAndBagCards();
    int expected = 0;
    for (const std::string& id : Stats().cardDeckOne) {
        expected += cardInstanceManager->GetInstanceOfCard(id)->GetCardRarity();
    }
    EXPECT_EQ(Stats().deckRarityOne, expected);
    // Guards the check above: with an empty deck both sides would be 0 and it would pass without
    // testing anything.
    EXPECT_GT(expected, 0);
}

TEST_F(PlayerManagerTest, ABrokenLocalFileIsLoggedAndTheBackupLoads) {
    // Two saves are needed: the second makes the first, with 111, the backup. Spoiling the main
    // file then leaves 111 as the only readable copy, while 222 is lost.
    PlayerStats older(START_TIME);
    older.money = 111;
    WriteLocal(older);
    PlayerStats newer(START_TIME);
    newer.money = 222;
    WriteLocal(newer);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load starts.
    std::ofstream(playerManager->LocalFilePath(), std::ios::trunc) << "not a profile";
    LogCapture log;
    LoadWithQuests();
    ASSERT_NE(playerManager->playerStats, nullptr);
    EXPECT_EQ(Stats().money, 111);
    EXPECT_EQ(log.Count("LoadPlayerStats failed: "), 1);
}

TEST_F(PlayerManagerTest, AFailedSaveIsLoggedAndTheNextSaveWritesTheProfile) {
    LoadWithQuests();
    playerManager->SaveNewPlayerStats();
    // A plain file cannot contain a folder, so a data path below it makes every save fail without
    // relying on file permissions.
    const std::filesystem::path blocked = dataFolder / "blocked";
    std::ofstream(blocked) << "a file where the data folder should be";
    playerManager->persistentDataPath = blocked / "data";
    std::vector<std::string> told;
    playerManager->onSaveFailed.AddListener([&](const std::string& reason) { told.push_back(reason); });
    LogCapture log;
    // Changes the balance in memory only. The single log entry after both calls comes from
    // SaveMoney.
    playerManager->IncreaseMoney(5);
    playerManager->SaveMoney();
    EXPECT_EQ(log.Count("SavePlayerStats failed: "), 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].empty());
    EXPECT_EQ(playerManager->lastSaveError, told[0]);
    // 600 + 5: a failed save does not roll the profile back, so the next one that works can still
    // write the amount.
    EXPECT_EQ(Stats().money, 605);
    playerManager->persistentDataPath = dataFolder;
    playerManager->SaveMoney();
    EXPECT_EQ(PlayerStatsStore(playerManager->LocalFilePath()).Load()->money, 605);
    // A save that works tells the listener nothing and clears the stored error.
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(playerManager->lastSaveError, "");
}

TEST_F(PlayerManagerTest, LogoutDeletesTheProfileAndItsFiles) {
    LoadWithQuests();
    playerManager->SaveNewPlayerStats();
    // A second save, so that a backup exists as well when the profile is deleted.
    playerManager->SaveAll();
    playerManager->DeleteLocalPlayerStats();
    EXPECT_EQ(playerManager->playerStats, nullptr);
    EXPECT_FALSE(std::filesystem::exists(playerManager->LocalFilePath()));
    // The check for the main file is not enough, as Load falls back to the backup. Getting nothing
    // here means that both are gone.
    EXPECT_FALSE(PlayerStatsStore(playerManager->LocalFilePath()).Load().has_value());
}

// ---- Which copy wins -------------------------------------------------------------------------------------------

TEST_F(PlayerManagerTest, CopyWinningRules) {
    auto profile = [](int64_t created, int64_t lastSave) {
        auto stats = std::make_unique<PlayerStats>(created);
        stats->lastSave = lastSave;
        return stats;
    };
    // The copies are made by functions because the call under test takes ownership of both, so
    // each case needs fresh ones.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<PlayerStats>()> local;
        std::function<std::unique_ptr<PlayerStats>()> online;
        bool localWins;
    };
    // Same history, different saves: the server copy has more seen cards and more money earned, but fewer stages,
    // less money spent and fewer cards bought — two of five criteria, so the local copy wins.
    auto localWithStages = [&] {
        auto local = profile(5, 10);
        local->stagesPlayed = {"1_1_EASY"};
        return local;
    };
    auto twoCriteria = [&] {
        auto online = profile(5, 20);
        online->cardsSeen.push_back("7_1");
        online->moneyEarned = 10;
        online->moneySpent = -1;
        online->stagesPlayed = {};
        online->cardsBought = -1;
        return online;
    };
    // Raises cardsBought from -1 to 0, which equals the local value. A tie counts for the server,
    // so it now has three of five criteria and wins.
    auto threeCriteria = [&] {
        auto online = twoCriteria();
        online->cardsBought = 0;
        return online;
    };
    // The numbers in profile are created and lastSave. A server copy with 0 in either loses to the
    // local one. Different created values, 5 against 6, mean another history, and the server wins.
    // It also wins with equal saves, and with 10 against 11 when all else is equal, since ties go
    // its way.
    const Case cases[] = {
        {"no local copy", [] { return nullptr; }, [&] { return profile(5, 10); }, false},
        {"no online copy", [&] { return profile(5, 10); }, [] { return nullptr; }, true},
        {"fresh account without saves", [&] { return profile(5, 10); }, [&] { return profile(5, 0); }, true},
        {"online copy without history", [&] { return profile(5, 10); }, [&] { return profile(0, 10); }, true},
        {"another history", [&] { return profile(5, 10); }, [&] { return profile(6, 10); }, false},
        {"same save", [&] { return profile(5, 10); }, [&] { return profile(5, 10); }, false},
        {"two criteria for the server", localWithStages, twoCriteria, true},
        {"three criteria for the server", localWithStages, threeCriteria, false},
        {"all equal but the save time", [&] { return profile(5, 10); }, [&] { return profile(5, 11); }, false},
    };
    for (const Case& c : cases) {
        auto local = c.local();
        auto online = c.online();
        // The raw pointer is read before the move empties both owners. Afterwards it is only
        // compared as an address, which shows that the winning object itself became the profile
        // and not a copy of the other.
        const PlayerStats* expected = c.localWins ? local.get() : online.get();
        EXPECT_EQ(playerManager->IsLocalPlayerNewer(std::move(local), std::move(online)), c.localWins) << c.what;
        EXPECT_EQ(playerManager->playerStats.get(), expected) << c.what;
    }
}

TEST_F(PlayerManagerTest, SignedInLoadWhereTheLocalCopyWinsSendsEverything) {
    // Same created value but different saves, so the criteria decide. The server leads in seen
    // cards and money earned, the local copy in stages, money spent and cards bought: two of five
    // for the server, so the local copy stays, although it would also be the later save.
    PlayerStats local(START_TIME);
    local.lastSave = START_TIME + 10;
    local.stagesPlayed = {"1_1_EASY", "1_2_EASY"};
    local.moneySpent = 300;
    local.cardsBought = 4;
    WriteLocal(local);
    PlayerStats server(START_TIME);
    server.lastSave = START_TIME + 5;
    server.cardsSeen.push_back("9_1");
    server.moneyEarned = 900;
    cloud.StoreProfile(server);
    cloud.signedIn = true;
    cloud.account = true;
    LoadWithQuests();
    ASSERT_EQ(cloud.reads.size(), 1u);
    EXPECT_EQ(cloud.reads.front(), (std::vector<std::string>{"users.card.boughts", "users.cards", "users.cards.seen",
                                                             "users.decks", "users.metadata", "users.money",
                                                             "users.quests", "users.sells", "users.upgrades"}));
    ASSERT_NE(playerManager->playerStats, nullptr);
    EXPECT_EQ(Stats().stagesPlayed, local.stagesPlayed);
    // The daily reset saves once, then the winning local copy is sent with ALL.
    ASSERT_FALSE(cloud.saves.empty());
    bool sentAll = false;
    for (const auto& save : cloud.saves) {
        // Ten records mark a save with ALL. The whole list is searched, because smaller saves may
        // come before it.
        sentAll = sentAll || save.size() == 10;
    }
    EXPECT_TRUE(sentAll);
}

TEST_F(PlayerManagerTest, SignedInLoadTakesTheServerCopyWhenItIsAhead) {
    PlayerStats local(START_TIME);
    local.lastSave = START_TIME + 10;
    WriteLocal(local);
    // Nothing here puts the local copy ahead: the criteria are equal or better for the server, so
    // it wins.
    PlayerStats server(START_TIME);
    server.lastSave = START_TIME + 50;
    server.money = 4321;
    server.cardsInBag = {"5_1"};
    server.hardPuzzles = {"PH_1"};  // puzzle progress is never taken back from the server
    cloud.StoreProfile(server);
    cloud.signedIn = true;
    cloud.answerAtOnce = false;
    LoadWithQuests(false);
    EXPECT_FALSE(playerManager->GetIsReady());  // waits for the server
    cloud.Answer();
    EXPECT_TRUE(playerManager->GetIsReady());
    EXPECT_EQ(Stats().money, 4321);
    EXPECT_EQ(Stats().cardsInBag, std::vector<std::string>{"5_1"});
    // The fake does deliver the puzzle record, so the empty list shows that the module left it
    // aside.
    EXPECT_TRUE(Stats().hardPuzzles.empty());
}

TEST_F(PlayerManagerTest, ALateServerAnswerAfterTheModuleIsGoneChangesNothing) {
    cloud.signedIn = true;
    cloud.answerAtOnce = false;
    LoadWithQuests(false);
    // Without a read in flight the rest of the test would prove nothing.
    ASSERT_TRUE(cloud.pending);
    // The callback lives in the fake and outlives the module, so it has to find out by itself that
    // its target is gone.
    playerManager.reset();
    cloud.Answer();  // must not touch the destroyed module
    EXPECT_EQ(PlayerManager::instance, nullptr);
}

TEST_F(PlayerManagerTest, AnOlderLoadsAnswerIsIgnoredWhenASignInStartedANewOne) {
    cloud.signedIn = true;
    cloud.answerAtOnce = false;
    LoadWithQuests(false);
    // Has to be moved out now, since the read started by the sign-in would overwrite it.
    auto firstAnswer = std::move(cloud.pending);
    PlayerStats server(START_TIME);
    server.lastSave = START_TIME + 5;
    server.money = 555;
    cloud.StoreProfile(server);
    cloud.answerAtOnce = true;
    // Starts a second load that is answered at once and sets 555. The first answer, arriving
    // afterwards with 1, must not replace it.
    cloud.authSuccess.Invoke();
    EXPECT_EQ(Stats().money, 555);
    firstAnswer(std::vector<IProfileCloud::StorageObject>{{"users.money", R"({"money":1})"}}, "");
    EXPECT_EQ(Stats().money, 555);
}

TEST_F(PlayerManagerTest, AFailedServerReadPlaysTheLocalCopyWithoutOverwritingTheServer) {
    PlayerStats local(START_TIME);
    local.money = 77;
    WriteLocal(local);
    cloud.signedIn = true;
    // With an account the module is able to send, so the check on the saves below has something to
    // catch.
    cloud.account = true;
    cloud.failWith = "connection refused";
    LogCapture log;
    LoadWithQuests();
    EXPECT_TRUE(playerManager->GetIsReady());
    EXPECT_EQ(Stats().money, 77);
    EXPECT_EQ(log.Count("LoadPlayerStats failed: connection refused"), 1);
    // Small saves, such as the one after a daily reset, are allowed. A full one is not: the server
    // copy was never read, so it could be the better one and would be lost.
    for (const auto& save : cloud.saves) {
        EXPECT_NE(save.size(), 10u) << "the local copy was pushed over the server copy";
    }
}

TEST_F(PlayerManagerTest, ABrokenServerRecordFailsTheOnlineLoad) {
    cloud.signedIn = true;
    // The read itself succeeds, but the text where a number belongs makes the record unreadable.
    // That is handled like a failed read: logged once, and the module still becomes ready.
    cloud.stored = {{"users.money", R"({"money":"many"})"}};
    LogCapture log;
    LoadWithQuests();
    EXPECT_TRUE(playerManager->GetIsReady());
    EXPECT_EQ(log.Count("LoadPlayerStats failed: member \"money\" is not an integer"), 1);
}

TEST_F(PlayerManagerTest, SignInReloadsAndANewRegistrationSendsEverything) {
    LoadWithQuests();
    EXPECT_EQ(playerManager->playerStats, nullptr);
    PlayerStats server(START_TIME);
    server.lastSave = START_TIME + 5;
    server.money = 999;
    cloud.StoreProfile(server);
    cloud.signedIn = true;
    int logins = 0;
    // Added after the first load, so the one call counted is that of the reload after the sign-in.
    playerManager->onPlayerLogin.AddListener([&] { ++logins; });
    cloud.authSuccess.Invoke();
    EXPECT_EQ(logins, 1);
    ASSERT_NE(playerManager->playerStats, nullptr);
    EXPECT_EQ(Stats().money, 999);

    // Only now may saves go out, and the list is emptied so that it holds nothing but the save
    // made by the registration.
    cloud.account = true;
    cloud.saves.clear();
    cloud.newRegistration.Invoke();
    ASSERT_EQ(cloud.saves.size(), 1u);
    EXPECT_EQ(cloud.saves.front().size(), 10u);

    // Destroyed here while the fake is still alive, so its listener counts can be read. The reset
    // in the fixture's destructor then finds an empty pointer and does nothing.
    playerManager.reset();
    EXPECT_EQ(cloud.authSuccess.Count(), 0);  // the module unsubscribes when it goes away
    EXPECT_EQ(cloud.newRegistration.Count(), 0);
}

}  // namespace
}  // namespace arvolt
