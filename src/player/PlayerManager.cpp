/*
 * Owns the player's profile in memory and keeps it in step with a local file and, when an online
 * client is there, with server storage. A load reads the file first, then fetches the server copy
 * if signed in, lets IsLocalPlayerNewer choose one and ends in FinishLoad, which runs the daily
 * check and tells the listeners. Game events change counters in playerStats, let the quest rules
 * look at them and then call one of the Save methods, which meet in SavePlayerStats. Changing a
 * counter does not save by itself, and playerStats may be null, so methods check it before use.
 */
#include "player/PlayerManager.h"

#include <algorithm>

#include "cards/CardInstanceManager.h"
#include "base/Log.h"
#include "base/UtilsService.h"
#include "engine/platform/Paths.h"
#include "online/NakamaManager.h"
#include "base/FileTime.h"
#include "rules/puzzles/Puzzle.h"
#include "quests/QuestManager.h"
#include "quests/QuestProgress.h"
#include "story/StageCardManager.h"
#include "rules/story/Stage.h"
#include "story/StageDifficultyManager.h"

namespace arvolt {

PlayerManager::~PlayerManager() {
    // Uses the cloud the listeners were added to, not profileCloud, since the listener numbers
    // mean something only to that object. It must still exist at this point, because the listeners
    // capture this.
    if (subscribedCloud != nullptr) {
        subscribedCloud->OnAuthSuccess().RemoveListener(authSuccessListener);
        subscribedCloud->OnNewRegistration().RemoveListener(newRegistrationListener);
    }
}

void PlayerManager::OnLoad() {
    // A cloud set before loading takes precedence over the global client.
    if (profileCloud == nullptr && NakamaManager::instance != nullptr) {
        profileCloud = NakamaManager::instance;
    }
    // Loads once before subscribing, so a profile can be there without any sign-in. A later
    // sign-in repeats the load through the listener, while a new registration has no server copy
    // to compare and saves the present profile in full.
    LoadPlayerStats();
    if (profileCloud != nullptr) {
        subscribedCloud = profileCloud;
        authSuccessListener = profileCloud->OnAuthSuccess().AddListener([this] { LoadPlayerStats(); });
        newRegistrationListener = profileCloud->OnNewRegistration().AddListener([this] { SaveAll(); });
    }
}

std::filesystem::path PlayerManager::LocalFilePath() const {
    const std::filesystem::path folder = persistentDataPath.empty() ? Paths::PersistentDataPath() : persistentDataPath;
    // The two parts are joined as plain strings and nothing here puts a separator between them, so
    // PLAYER_STATS_SAVE_PATH has to fit directly behind the folder.
    return std::filesystem::path(folder.string() + std::string(PLAYER_STATS_SAVE_PATH));
}

// The store is replaced when the path has changed since the last call, for example through a new
// persistentDataPath. The returned reference refers to the store of the moment, so fetch it anew
// instead of keeping it.
PlayerStatsStore& PlayerManager::Store() {
    if (!store || store->File() != LocalFilePath()) {
        store.emplace(LocalFilePath());
    }
    return *store;
}

// ---- Loading ---------------------------------------------------------------------------------------------------

void PlayerManager::LoadPlayerStats() {
    // Each load takes a new number, and only the latest may deliver. If load 1 is waiting when a
    // sign-in starts load 2, the first answer finds 1 against 2 and is dropped, leaving
    // pendingLocal to the second.
    const int generation = ++loadGeneration;
    std::unique_ptr<PlayerStats> local = LoadPlayerStatsLocal();
    if (profileCloud == nullptr || !profileCloud->IsSignedIn()) {
        playerStats = std::move(local);
        FinishLoad();
        return;
    }
    // Held in a member while the server answers; playerStats keeps its former value until then.
    // When the load completes the profile object is replaced, so pointers into the old one must
    // not be kept.
    pendingLocal = std::move(local);
    std::weak_ptr<const void> alive = life;
    LoadPlayerStatsOnline([this, alive, generation](std::unique_ptr<PlayerStats> online, std::string error) {
        // The test for life has to come first: loadGeneration is a member and may not be read once
        // the module is gone.
        if (alive.expired() || generation != loadGeneration) {
            return;  // the module is gone, or a later load (another sign-in) has taken over
        }
        if (!online) {
            // Without the server copy the local one is played, but not pushed over a server copy that may be
            // newer; the next load after a sign-in compares them again.
            Debug::LogError("LoadPlayerStats failed: " + error);
            playerStats = std::move(pendingLocal);
        } else if (IsLocalPlayerNewer(std::move(pendingLocal), std::move(online))) {
            SaveAll();
        }
        FinishLoad();
    });
}

void PlayerManager::FinishLoad() {
    // A failing daily check or listener must not hold the start forever: the module reports ready with the
    // profile it has.
    try {
        // The daily check comes before the events so that listeners see the day's quests already
        // renewed. onPlayerLogin fires even without a profile, so its listeners must cope with a
        // null playerStats. An exception skips the remaining steps, and isReady is still false
        // while the listeners run.
        if (playerStats) {
            CheckForDailyQuests();
        }
        if (playerStats) {
            onMoneyChange.Invoke(playerStats->money);
        }
        onPlayerLogin.Invoke();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("LoadPlayerStats failed: ") + e.what());
    }
    isReady = true;
}

std::unique_ptr<PlayerStats> PlayerManager::LoadPlayerStatsLocal() {
    std::optional<PlayerStats> stats = Store().Load();
    // A successful load clears the list, so entries in it mean that the latest local load yielded
    // no profile and the store had set unreadable files aside.
    unreadableProfileKept = stats ? std::vector<std::filesystem::path>{} : Store().keptBroken;
    return stats ? std::make_unique<PlayerStats>(std::move(*stats)) : nullptr;
}

void PlayerManager::LoadPlayerStatsOnline(std::function<void(std::unique_ptr<PlayerStats>, std::string error)> done) {
    if (profileCloud == nullptr) {
        done(nullptr, "there is no online client");
        return;
    }
    std::vector<std::string> collections;
    for (const std::string_view name :
         {IProfileCloud::USER_CARD_BOUGHTS, IProfileCloud::USER_CARDS, IProfileCloud::USER_CARDS_SEEN,
          IProfileCloud::USER_DECKS, IProfileCloud::USER_METADATA, IProfileCloud::USER_MONEY,
          IProfileCloud::USER_QUESTS, IProfileCloud::USER_SELLS, IProfileCloud::USER_UPGRADES}) {
        collections.emplace_back(name);
    }
    // Starts from a default PlayerStats and applies each returned object through the setter for
    // its collection. A collection the server does not return leaves the default values, and one
    // that is not in the table is ignored.
    profileCloud->ReadUserCollections(
        std::move(collections),
        [done = std::move(done)](std::optional<std::vector<IProfileCloud::StorageObject>> objects, std::string error) {
            if (!objects) {
                done(nullptr, std::move(error));
                return;
            }
            auto stats = std::make_unique<PlayerStats>();
            using Setter = void (PlayerStats::*)(std::string_view);
            static constexpr std::pair<std::string_view, Setter> SETTERS[] = {
                {IProfileCloud::USER_MONEY, &PlayerStats::SetMoneyPlayerStats},
                {IProfileCloud::USER_SELLS, &PlayerStats::SetSellsPlayerStats},
                {IProfileCloud::USER_UPGRADES, &PlayerStats::SetUpgradesPlayerStats},
                {IProfileCloud::USER_METADATA, &PlayerStats::SetMetadataPlayerStats},
                {IProfileCloud::USER_CARD_BOUGHTS, &PlayerStats::SetCardBoughtsPlayerStats},
                {IProfileCloud::USER_QUESTS, &PlayerStats::SetPlayerQuests},
                {IProfileCloud::USER_DECKS, &PlayerStats::SetPlayerDecks},
                {IProfileCloud::USER_CARDS_SEEN, &PlayerStats::SetPlayerCardsSeen},
                {IProfileCloud::USER_CARDS, &PlayerStats::SetPlayerCards},
            };
            // One unreadable object rejects the whole answer, so a half-filled profile never
            // reaches the comparison, where its low counters could make the local copy win and be
            // pushed to the server.
            try {
                for (const auto& object : *objects) {
                    for (const auto& [collection, setter] : SETTERS) {
                        if (object.collection == collection) {
                            ((*stats).*setter)(object.value);
                        }
                    }
                }
            } catch (const std::exception& e) {
                done(nullptr, e.what());
                return;
            }
            // Stands outside the try block: an exception thrown by done itself would otherwise be
            // caught above and make it run a second time with an error.
            done(std::move(stats), "");
        });
}

bool PlayerManager::IsLocalPlayerNewer(std::unique_ptr<PlayerStats> localPlayerStats,
                                       std::unique_ptr<PlayerStats> onlinePlayerStats) {
    const PlayerStats* local = localPlayerStats.get();
    const PlayerStats* online = onlinePlayerStats.get();
    bool localWins = false;
    // With no local profile the server copy is taken whatever it holds, even if it has only
    // default values.
    if (local == nullptr) {
        // A lastSave or created of 0 counts as a server copy without a real save, so an existing
        // local profile wins over it.
        localWins = false;
    } else if (online == nullptr || online->lastSave == 0 || online->created == 0) {
        // Different creation times mean two separate profiles, and the server's is kept. Equal
        // save times mean both copies come from the same save, so there is nothing to push.
        localWins = true;
    } else if (online->created != local->created || online->lastSave == local->lastSave) {
        localWins = false;
    } else {
        // Save times are only tested for equality above; which copy is ahead is decided by five
        // measures of progress, and ties count for the server. Suppose it has 40 cards seen
        // against 38, 5 stages against 5, and less in spending, earnings and purchases: that makes
        // 2 points, below 3, so the local copy wins. With 3 points or more the server's does.
        const int onlineAhead = (online->cardsSeen.size() >= local->cardsSeen.size() ? 1 : 0) +
                                (online->moneySpent >= local->moneySpent ? 1 : 0) +
                                (online->moneyEarned >= local->moneyEarned ? 1 : 0) +
                                (online->stagesPlayed.size() >= local->stagesPlayed.size() ? 1 : 0) +
                                (online->cardsBought >= local->cardsBought ? 1 : 0);
        localWins = onlineAhead < 3;
    }
    playerStats = localWins ? std::move(localPlayerStats) : std::move(onlinePlayerStats);
    return localWins;
}

void PlayerManager::SaveNewPlayerStats() {
    playerStats = std::make_unique<PlayerStats>();
    // Runs before the full save so that the first quests are part of it, together with the
    // progress of the daily bonus, which CheckForDailyQuests itself does not save.
    CheckForDailyQuests();
    SaveAll();
}

void PlayerManager::DeleteLocalPlayerStats() {
    // The profile in memory is dropped even if deleting the file fails, which is only logged. The
    // server copy is not touched.
    playerStats.reset();
    try {
        Store().Delete();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("LoadPlayerStats deleting failed: ") + e.what());
    }
}

// ---- Saving ----------------------------------------------------------------------------------------------------

void PlayerManager::SavePlayerStats(const std::vector<PlayerSaveType>& saveTypes) {
    if (!playerStats) {
        Debug::LogError("SavePlayerStats failed: there is no profile");
        return;
    }
    try {
        // Rarity and save time are set before either copy is written, so both carry the same
        // values. IsLocalPlayerNewer depends on this when it takes equal save times for the same
        // save.
        UpdateDeckRarity(playerStats->currentDeck);
        playerStats->lastSave = FileTime::Now();
        SavePlayerStatsOnline(saveTypes);
        Store().Save(*playerStats);
        lastSaveError.clear();
    } catch (const std::exception& e) {
        SaveFailed(e.what());
    }
}

std::vector<IProfileCloud::StorageObject> PlayerManager::BuildOnlineSave(
    const std::vector<PlayerSaveType>& saveTypes) const {
    std::vector<IProfileCloud::StorageObject> objects;
    if (!playerStats) {
        return objects;
    }
    const PlayerStats& s = *playerStats;
    // Turns one save type into one storage object. ALL adds nothing here because the loop below
    // spreads it into the single types first.
    auto add = [&](PlayerSaveType type) {
        switch (type) {
            case PlayerSaveType::MONEY:
                objects.push_back({std::string(IProfileCloud::USER_MONEY), s.GetMoneyPlayerStats()});
                break;
            case PlayerSaveType::UPGRADES:
                objects.push_back({std::string(IProfileCloud::USER_UPGRADES), s.GetUpgradesPlayerStats()});
                break;
            case PlayerSaveType::SELLS:
                objects.push_back({std::string(IProfileCloud::USER_SELLS), s.GetSellsPlayerStats()});
                break;
            case PlayerSaveType::CARD_BOUGHTS:
                objects.push_back({std::string(IProfileCloud::USER_CARD_BOUGHTS), s.GetCardBoughtsPlayerStats()});
                break;
            case PlayerSaveType::DECKS:
                objects.push_back({std::string(IProfileCloud::USER_DECKS), s.GetPlayerDecks()});
                break;
            case PlayerSaveType::CARDS:
                objects.push_back({std::string(IProfileCloud::USER_CARDS), s.GetPlayerCards()});
                break;
            case PlayerSaveType::CARDS_SEEN:
                objects.push_back({std::string(IProfileCloud::USER_CARDS_SEEN), s.GetPlayerCardsSeen()});
                break;
            case PlayerSaveType::QUESTS:
                objects.push_back({std::string(IProfileCloud::USER_QUESTS), s.GetPlayerQuests()});
                break;
            case PlayerSaveType::PUZZLE:
                objects.push_back({std::string(IProfileCloud::USER_PUZZLES), s.GetPlayerPuzzles()});
                break;
            case PlayerSaveType::METADATA:  // goes along with every save anyway
            case PlayerSaveType::ALL:
                break;
        }
    };
    // Metadata is appended once at the end whatever was asked. {QUESTS, MONEY} therefore gives
    // three objects and {ALL} gives ten: nine types plus metadata. Repeats are not filtered, so
    // {ALL, MONEY} would hold the money object twice.
    for (const PlayerSaveType type : saveTypes) {
        if (type == PlayerSaveType::ALL) {
            for (const PlayerSaveType each :
                 {PlayerSaveType::MONEY, PlayerSaveType::UPGRADES, PlayerSaveType::SELLS, PlayerSaveType::CARD_BOUGHTS,
                  PlayerSaveType::DECKS, PlayerSaveType::CARDS, PlayerSaveType::CARDS_SEEN, PlayerSaveType::QUESTS,
                  PlayerSaveType::PUZZLE}) {
                add(each);
            }
        } else {
            add(type);
        }
    }
    objects.push_back({std::string(IProfileCloud::USER_METADATA), s.GetMetadataPlayerStats()});
    return objects;
}

void PlayerManager::SavePlayerStatsOnline(const std::vector<PlayerSaveType>& saveTypes) {
    // Asks for an account, while loading asks for a signed-in session. Without one the call does
    // nothing and raises no error, which leaves offline play with the local file alone.
    if (profileCloud != nullptr && profileCloud->HasAccount() && playerStats) {
        profileCloud->SaveUserCollections(BuildOnlineSave(saveTypes));
    }
}

void PlayerManager::SavePlayerStatsLocal() {
    if (!playerStats) {
        return;
    }
    try {
        // Writes the profile as it stands: unlike SavePlayerStats, this renews neither lastSave
        // nor the deck rarity.
        Store().Save(*playerStats);
        lastSaveError.clear();
    } catch (const std::exception& e) {
        SaveFailed(e.what());
    }
}

void PlayerManager::SaveFailed(const std::string& reason) {
    Debug::LogError("SavePlayerStats failed: " + reason);
    // The reason stays readable until a later save succeeds and clears it, so it can also be shown
    // by something that was not listening at the time.
    lastSaveError = reason;
    onSaveFailed.Invoke(reason);
}

void PlayerManager::UpdateDeckRarity(int currentDeck) {
    const CardInstanceManager* cards = CardInstanceManager::instance;
    // Leaves the stored rarity alone while the card data is not ready, because a sum taken then
    // would replace a good value with one that is too low.
    if (cards == nullptr || !cards->GetIsReady() || !playerStats || currentDeck != playerStats->currentDeck) {
        return;
    }
    const std::vector<std::string>* deck = playerStats->GetCurrentDeck();
    if (deck == nullptr) {
        return;
    }
    // Ids without a card instance are passed over and add nothing: rarities of 5 and 3 with one
    // unknown id give 8. The ranked page reads this sum through GetCurrentDeckRarity, so it
    // reflects the last save made with card data at hand.
    int rarity = 0;
    for (const std::string& cardId : *deck) {
        if (const auto card = cards->GetInstanceOfCard(cardId)) {
            rarity += card->GetCardRarity();
        }
    }
    playerStats->SetCurrentDeckRarity(rarity);
}

using T = PlayerManager::PlayerSaveType;
// This and the following wrappers differ only in the collections they send to the server. Choose
// the one that covers everything changed since the last save, or the server copy falls behind the
// file.
void PlayerManager::SaveAll() {
    SavePlayerStats({T::ALL});
}
void PlayerManager::SaveMoney() {
    SavePlayerStats({T::MONEY});
}
void PlayerManager::SaveBagCards() {
    SavePlayerStats({T::CARDS});
}
void PlayerManager::SaveDeckAndBagCards() {
    SavePlayerStats({T::DECKS, T::CARDS});
}
void PlayerManager::SaveMoneyAndQuests() {
    SavePlayerStats({T::QUESTS, T::MONEY});
}
void PlayerManager::SaveMoneyAndPuzzle() {
    SavePlayerStats({T::PUZZLE, T::MONEY});
}
// Leaves out decks and puzzles as well as the owned and seen cards. Naming METADATA has no effect
// of its own, since it goes along in any case.
void PlayerManager::SaveAllExceptOfCards() {
    SavePlayerStats({T::QUESTS, T::MONEY, T::CARD_BOUGHTS, T::UPGRADES, T::METADATA, T::SELLS});
}
void PlayerManager::SaveSellAndMoneyAndCards() {
    SavePlayerStats({T::SELLS, T::MONEY, T::CARDS});
}
void PlayerManager::SaveUpgradesAndMoneyAndCards() {
    SavePlayerStats({T::UPGRADES, T::MONEY, T::CARDS});
}
void PlayerManager::SaveUpgradesAndMoneyAndDecks() {
    SavePlayerStats({T::UPGRADES, T::MONEY, T::DECKS});
}
void PlayerManager::SaveCardsAndCardsSeenAndCardsBought() {
    SavePlayerStats({T::CARDS, T::CARDS_SEEN, T::CARD_BOUGHTS});
}

// ---- Money and counters ----------------------------------------------------------------------------------------

void PlayerManager::IncreaseMoney(int amount) {
    if (!playerStats) {
        return;
    }
    playerStats->money += amount;
    playerStats->moneyEarned += amount;
    playerStats->moneyEarnedToday += amount;
    CheckForQuestDone(Quest::QuestType::MONEY_EARNED);
    onMoneyChange.Invoke(playerStats->money);
}

void PlayerManager::DecreaseMoney(int amount) {
    if (!playerStats) {
        return;
    }
    // The balance is not compared with the amount, so callers must have made sure that it is
    // covered. The spent totals grow by the same amount, and the lifetime one also counts in
    // IsLocalPlayerNewer.
    playerStats->money -= amount;
    playerStats->moneySpent += amount;
    playerStats->moneySpentToday += amount;
    CheckForQuestDone(Quest::QuestType::MONEY_SPENT);
    onMoneyChange.Invoke(playerStats->money);
}

// This counter and the two after it follow one pattern: raise the lifetime and the daily value,
// then let the quests look at them. Saving is again left to the caller.
void PlayerManager::IncreaseUpgradesDone(int amount) {
    if (playerStats) {
        playerStats->upgradesDone += amount;
        playerStats->upgradesDoneToday += amount;
        CheckForQuestDone(Quest::QuestType::UPGRADES_DONE);
    }
}

void PlayerManager::IncreaseSellsDone(int amount) {
    if (playerStats) {
        playerStats->sellsDone += amount;
        playerStats->sellsDoneToday += amount;
        CheckForQuestDone(Quest::QuestType::SELLS_DONE);
    }
}

void PlayerManager::IncreaseCardBoughts(int amount) {
    if (playerStats) {
        playerStats->cardsBought += amount;
        playerStats->cardsBoughtToday += amount;
        CheckForQuestDone(Quest::QuestType::CARDS_BOUGHT);
    }
}

void PlayerManager::NotifyMoneyChange() {
    if (playerStats && !onMoneyChange.Empty()) {
        onMoneyChange.Invoke(playerStats->money);
    }
}

std::vector<std::string> PlayerManager::GetDeckCards() const {
    if (playerStats) {
        if (const auto* deck = playerStats->GetCurrentDeck()) {
            return *deck;
        }
    }
    // Without a deck the result still has DECK_SIZE entries, all empty strings, so callers can go
    // through the slots as usual. In both cases they get a copy, and changing it does not alter
    // the profile.
    return std::vector<std::string>(PlayerStats::DECK_SIZE);
}

// ---- Match results ---------------------------------------------------------------------------------------------

int PlayerManager::SaveWonStage(int extraMoney, const std::string& stageId, int score) {
    if (!playerStats) {
        return -1;
    }
    UtilsService::AddtoArrayOnce(playerStats->stagesPlayed, stageId);
    int result = -1;
    if (UtilsService::AddtoArrayOnce(playerStats->dailyStages, stageId)) {
        // The minimum also covers a missing StageCardManager, for which CurrentStageReward gives
        // 0.
        result = std::max(CurrentStageReward(), MIN_FIRST_WIN_BONUS);
    }
    IncreaseMoney(extraMoney);
    // Follows the payment and precedes the save, so money and quest progress from this win go out
    // in a single save.
    CheckForQuestDone(Quest::QuestType::STAGE, stageId, score);
    SaveMoneyAndQuests();
    return result;
}

int PlayerManager::SaveWonPuzzle(const Puzzle& puzzle) {
    if (!playerStats) {
        return -1;
    }
    // A reference into the profile, so adding the id below changes the profile directly. A
    // difficulty other than HARD or MEDIUM ends in the easy list.
    std::vector<std::string>& solved = puzzle.difficulty == Puzzle::Difficulty::HARD     ? playerStats->hardPuzzles
                                       : puzzle.difficulty == Puzzle::Difficulty::MEDIUM ? playerStats->mediumPuzzles
                                                                                         : playerStats->easyPuzzles;
    int result = -1;
    // Money is paid only when the id is new to its list. Solving the same puzzle again returns -1
    // and pays nothing, though the save still takes place.
    if (UtilsService::AddtoArrayOnce(solved, puzzle.id)) {
        result = Puzzle::GetMoneyByDifficulty(puzzle.difficulty);
        IncreaseMoney(result);
    }
    SaveMoneyAndPuzzle();
    return result;
}

void PlayerManager::SaveWonOnline(int extraMoney) {
    IncreaseMoney(extraMoney);
    SaveMoneyAndQuests();
}

// ---- Story state -----------------------------------------------------------------------------------------------

std::string PlayerManager::CurrentStoryDifficultyName() {
    return StageDifficultyManager::instance != nullptr
               ? std::string(Stage::DifficultyName(StageDifficultyManager::instance->difficulty))
               : std::string();
}

int PlayerManager::CurrentStageReward() {
    return StageCardManager::instance != nullptr ? StageCardManager::instance->GetStageReward() : 0;
}

// ---- Quests ----------------------------------------------------------------------------------------------------

std::optional<QuestProgress> PlayerManager::QuestRules() {
    if (!playerStats || QuestManager::instance == nullptr || !QuestManager::instance->GetIsReady()) {
        return std::nullopt;
    }
    return QuestProgress(*playerStats, *QuestManager::instance, CurrentStoryDifficultyName());
}

void PlayerManager::CheckForDailyQuests() {
    auto rules = QuestRules();
    // The reset is saved at once. The check for the daily bonus comes after that save, so its
    // progress waits in memory for the next one.
    if (rules && rules->ResetDailyQuestsIfDue(FileTime::Now())) {
        SaveAllExceptOfCards();
        rules->CheckForQuestDone(Quest::QuestType::DAILY_BONUS);
    }
}

void PlayerManager::CheckForQuestDone(Quest::QuestType type, std::string_view stageId, int score) {
    if (auto rules = QuestRules()) {
        rules->CheckForQuestDone(type, stageId, score);
    }
}

void PlayerManager::TakeQuest(const std::string& questID) {
    auto rules = QuestRules();
    if (!rules) {
        return;
    }
    const int money = rules->TakeQuest(questID);
    // A negative amount means that the quest gave nothing, and then nothing is saved. A reward of
    // 0 passes and is saved. IncreaseMoney may advance earning quests as well, which is why the
    // save comes last.
    if (money >= 0) {
        IncreaseMoney(money);
        SaveMoneyAndQuests();
    }
}

// Works through the global instances and not through this object's profile. Without them it
// computes with EASY and a default PlayerStats, so an amount can be given before any profile is
// loaded.
int PlayerManager::GetStageMoney(const Stage& stage, int enemyDeckRarity) {
    const Stage::Difficulty difficulty = StageDifficultyManager::instance != nullptr
                                             ? StageDifficultyManager::instance->difficulty
                                             : Stage::Difficulty::EASY;
    if (instance != nullptr && instance->playerStats) {
        return stage.GetStageMoney(enemyDeckRarity, difficulty, *instance->playerStats);
    }
    return stage.GetStageMoney(enemyDeckRarity, difficulty, PlayerStats{});
}

}  // namespace arvolt
