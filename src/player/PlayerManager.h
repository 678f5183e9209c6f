#pragma once
// The profile module: owns the live PlayerStats, loads it from the device and the game server and picks the copy
// that wins; keeps money and counters, books won stages and puzzles, runs the quest rules, and saves.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "online/IProfileCloud.h"
#include "rules/player/PlayerStats.h"
#include "player/PlayerStatsStore.h"
#include "quests/Quest.h"
#include "quests/QuestProfile.h"
#include "shell/Singleton.h"

namespace arvolt {

class Puzzle;
class Stage;
class QuestProgress;

class PlayerManager : public Singleton<PlayerManager>, public QuestProfile {
public:
    enum class PlayerSaveType {
        ALL = 0,
        MONEY = 1,
        UPGRADES = 2,
        SELLS = 3,
        CARD_BOUGHTS = 4,
        METADATA = 5,
        DECKS = 6,
        CARDS = 7,
        CARDS_SEEN = 8,
        QUESTS = 9,
        PUZZLE = 10
    };

    static constexpr std::string_view PLAYER_STATS_SAVE_PATH = "/unimportantFileYouCanDeleteIt.not";
    static constexpr std::string_view PLAYER_STATS_SAVE_ANALYSE_PATH = "/analyse";
    static constexpr std::string_view PLAYER_STATS_SAVE_DEBUG_JSON_PATH = "/debugPlayerStats";
    static constexpr std::string_view DATE_FORMAT = "YYYY-MM-DDThh:mm";
    static constexpr int MIN_FIRST_WIN_BONUS = 150;

    std::unique_ptr<PlayerStats> playerStats;  // none before loading, after logout, or with no profile yet
    CallbackList<int> onMoneyChange;
    CallbackList<> onPlayerLogin;
    // A save of the profile that did not reach the disk (read-only data folder, full disk), with the reason; the
    // game tells the player, as a lost save would otherwise go unnoticed until the next start.
    CallbackList<const std::string&> onSaveFailed;
    std::string lastSaveError;  // the last failed save's reason; empty once a save succeeds again
    // The profile and its backup were both unreadable at the last load, so a new game begins: where the broken
    // files were kept (the game tells the player before the new profile is saved over the old names).
    std::vector<std::filesystem::path> unreadableProfileKept;

    // The persistent data folder; set by the app (or a test) before the module loads.
    std::filesystem::path persistentDataPath;
    // The online client; when none is set at load, the NakamaManager module is taken if it exists.
    IProfileCloud* profileCloud = nullptr;

    ~PlayerManager() override;

    // Loading
    void LoadPlayerStats();
    std::unique_ptr<PlayerStats> LoadPlayerStatsLocal();
    // The server copy, or none with the error; done runs once, on the main thread.
    void LoadPlayerStatsOnline(std::function<void(std::unique_ptr<PlayerStats>, std::string error)> done);
    bool IsLocalPlayerNewer(std::unique_ptr<PlayerStats> localPlayerStats,
                            std::unique_ptr<PlayerStats> onlinePlayerStats);
    void SaveNewPlayerStats();
    void DeleteLocalPlayerStats();

    // Saving
    void SavePlayerStats(const std::vector<PlayerSaveType>& saveTypes);
    void SavePlayerStatsOnline(const std::vector<PlayerSaveType>& saveTypes);
    void SavePlayerStatsLocal();
    void UpdateDeckRarity(int currentDeck);
    void SaveAll();
    void SaveMoney();
    void SaveBagCards();
    void SaveDeckAndBagCards();
    void SaveMoneyAndQuests();
    void SaveMoneyAndPuzzle();
    void SaveAllExceptOfCards();
    void SaveSellAndMoneyAndCards();
    void SaveUpgradesAndMoneyAndCards();
    void SaveUpgradesAndMoneyAndDecks();
    void SaveCardsAndCardsSeenAndCardsBought();

    // Money and counters; the caller saves afterwards.
    void IncreaseMoney(int amount);
    void DecreaseMoney(int amount);
    void IncreaseUpgradesDone(int amount);
    void IncreaseSellsDone(int amount);
    void IncreaseCardBoughts(int amount);
    void NotifyMoneyChange();
    std::vector<std::string> GetDeckCards() const;

    // Match results
    int SaveWonStage(int extraMoney, const std::string& stageId, int score);
    // Victory money of a stage at the current story difficulty for the live profile (a new player's when there is
    // none). Here rather than on Stage, because the story modules load before the profile.
    static int GetStageMoney(const Stage& stage, int enemyDeckRarity);
    int SaveWonPuzzle(const Puzzle& puzzle);
    void SaveWonOnline(int extraMoney);

    // Quests: the daily reset and collecting a reward; the progress checks run inside the operations above.
    void CheckForDailyQuests();
    void CheckForQuestDone(Quest::QuestType type, std::string_view stageId = "", int score = 0);
    void TakeQuest(const std::string& questID) override;
    const PlayerStats* QuestStats() const override { return playerStats.get(); }

    // The record list a save sends to the server for these save types (metadata always last).
    std::vector<IProfileCloud::StorageObject> BuildOnlineSave(const std::vector<PlayerSaveType>& saveTypes) const;
    std::filesystem::path LocalFilePath() const;
    PlayerStatsStore& Store();
    // Logs the reason, keeps it in lastSaveError and tells onSaveFailed.
    void SaveFailed(const std::string& reason);

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return true; }

private:
    void FinishLoad();
    std::optional<QuestProgress> QuestRules();
    static std::string CurrentStoryDifficultyName();
    static int CurrentStageReward();

    std::optional<PlayerStatsStore> store;
    std::unique_ptr<PlayerStats> pendingLocal;                    // the local copy while the server copy is on its way
    int loadGeneration = 0;                                       // a newer load makes an older one's late answer void
    std::shared_ptr<const void> life = std::make_shared<int>(0);  // a late server answer checks it first
    IProfileCloud* subscribedCloud = nullptr;
    CallbackList<>::Id authSuccessListener = 0;
    CallbackList<>::Id newRegistrationListener = 0;
};

}  // namespace arvolt
