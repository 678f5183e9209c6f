#pragma once
// The player's profile: money and activity counters, the three decks, the bag, the cards seen, quest, stage and
// puzzle progress and three time stamps (Windows file times). Its JSON text lists the fields in declaration order;
// the record converters cut it into the nine records the game server stores.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arvolt {

struct PlayerStats {
    static constexpr int NEW_PLAYER_MONEY = 600;
    static constexpr int NEW_PLAYER_DECK_RARITY = 55;
    static constexpr size_t DECK_SIZE = 8;

    int money = NEW_PLAYER_MONEY;
    int moneyEarned = 0;
    int moneySpent = 0;
    int moneyEarnedToday = 0;
    int moneySpentToday = 0;
    int upgradesDone = 0;
    int upgradesDoneToday = 0;
    int sellsDone = 0;
    int sellsDoneToday = 0;
    int cardsBought = 0;
    int cardsBoughtToday = 0;
    int64_t lastLogin = 0;  // time of the last daily reset
    int64_t lastSave = 0;
    int64_t created = 0;  // identity of this profile's history
    int dailyLogins = 0;
    int currentDeck = 0;  // 0 deck one, 1 two, 2 three
    std::vector<std::string> cardDeckOne = NewPlayerDeck();
    int deckRarityOne = NEW_PLAYER_DECK_RARITY;
    std::vector<std::string> cardDeckTwo;  // carried along unchanged; an absent deck reads back as empty
    int deckRarityTwo = 0;
    std::vector<std::string> cardDeckThree;
    int deckRarityThree = 0;
    std::vector<std::string> cardsInBag = {"6_1", "1_1", "4_1"};  // one entry per owned copy
    std::vector<std::string> cardsSeen = NewPlayerCardsSeen();
    std::vector<std::string> stagesPlayed;
    std::vector<std::string> dailyQuestsDoneAndTaken;
    std::vector<std::string> dailyQuestsDone;
    std::vector<std::string> dailyQuests;
    std::vector<std::string> staticQuestsDoneAndTaken;
    std::vector<std::string> staticQuestsDone;
    std::vector<std::string> adventureQuestsDoneAndTaken;
    std::vector<std::string> adventureQuestsDone;
    std::vector<std::string> dailyStages;
    std::vector<std::string> easyPuzzles;
    std::vector<std::string> mediumPuzzles;
    std::vector<std::string> hardPuzzles;

    // A new player's profile, created now.
    PlayerStats();
    // A new player's profile with the given creation time (tests and tools that need a fixed history).
    explicit PlayerStats(int64_t createdFileTime);

    static std::vector<std::string> NewPlayerDeck();
    static std::vector<std::string> NewPlayerCardsSeen();

    // The deck selected by currentDeck; none for a currentDeck other than 0..2.
    std::vector<std::string>* GetCurrentDeck();
    const std::vector<std::string>* GetCurrentDeck() const;
    void SetCurrentDeck(std::vector<std::string> deck);
    int GetCurrentDeckRarity() const;
    void SetCurrentDeckRarity(int rarity);

    // The compact JSON text of all 36 fields.
    std::string ToString() const;
    // Parses a profile's JSON text; members it lacks keep the new-player values. Throws RecordJson::Error.
    static PlayerStats FromString(std::string_view json);

    std::string GetMoneyPlayerStats() const;
    std::string GetUpgradesPlayerStats() const;
    std::string GetSellsPlayerStats() const;
    std::string GetCardBoughtsPlayerStats() const;
    std::string GetMetadataPlayerStats() const;
    std::string GetPlayerDecks() const;
    std::string GetPlayerCards() const;
    std::string GetPlayerCardsSeen() const;
    std::string GetPlayerQuests() const;
    std::string GetPlayerPuzzles() const;
    // Each setter copies all fields of the record into the profile (a member missing from the text gives the
    // record's default: 0 or empty). A text that is no valid record throws RecordJson::Error and changes nothing.
    // Puzzle progress is never taken back from the server, so it has no setter.
    void SetMoneyPlayerStats(std::string_view json);
    void SetUpgradesPlayerStats(std::string_view json);
    void SetSellsPlayerStats(std::string_view json);
    void SetCardBoughtsPlayerStats(std::string_view json);
    void SetMetadataPlayerStats(std::string_view json);
    void SetPlayerDecks(std::string_view json);
    void SetPlayerCards(std::string_view json);
    void SetPlayerCardsSeen(std::string_view json);
    void SetPlayerQuests(std::string_view json);

    bool operator==(const PlayerStats&) const = default;

    template <typename S, typename V>
    static void Fields(S& s, V&& v) {
        v("money", s.money);
        v("moneyEarned", s.moneyEarned);
        v("moneySpent", s.moneySpent);
        v("moneyEarnedToday", s.moneyEarnedToday);
        v("moneySpentToday", s.moneySpentToday);
        v("upgradesDone", s.upgradesDone);
        v("upgradesDoneToday", s.upgradesDoneToday);
        v("sellsDone", s.sellsDone);
        v("sellsDoneToday", s.sellsDoneToday);
        v("cardsBought", s.cardsBought);
        v("cardsBoughtToday", s.cardsBoughtToday);
        v("lastLogin", s.lastLogin);
        v("lastSave", s.lastSave);
        v("created", s.created);
        v("dailyLogins", s.dailyLogins);
        v("currentDeck", s.currentDeck);
        v("cardDeckOne", s.cardDeckOne);
        v("deckRarityOne", s.deckRarityOne);
        v("cardDeckTwo", s.cardDeckTwo);
        v("deckRarityTwo", s.deckRarityTwo);
        v("cardDeckThree", s.cardDeckThree);
        v("deckRarityThree", s.deckRarityThree);
        v("cardsInBag", s.cardsInBag);
        v("cardsSeen", s.cardsSeen);
        v("stagesPlayed", s.stagesPlayed);
        v("dailyQuestsDoneAndTaken", s.dailyQuestsDoneAndTaken);
        v("dailyQuestsDone", s.dailyQuestsDone);
        v("dailyQuests", s.dailyQuests);
        v("staticQuestsDoneAndTaken", s.staticQuestsDoneAndTaken);
        v("staticQuestsDone", s.staticQuestsDone);
        v("adventureQuestsDoneAndTaken", s.adventureQuestsDoneAndTaken);
        v("adventureQuestsDone", s.adventureQuestsDone);
        v("dailyStages", s.dailyStages);
        v("easyPuzzles", s.easyPuzzles);
        v("mediumPuzzles", s.mediumPuzzles);
        v("hardPuzzles", s.hardPuzzles);
    }
};

}  // namespace arvolt
