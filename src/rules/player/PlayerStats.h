#pragma once
// The player's profile: money and activity counters, the three decks, the bag, the cards seen, quest, stage and
// puzzle progress and three time stamps (Windows file times). Its JSON text lists the fields in declaration order;
// the record converters cut it into the nine records the game server stores.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/player/PlayerCards.h"
#include "rules/player/PlayerCardsSeen.h"
#include "rules/player/PlayerDecks.h"
#include "rules/player/PlayerPuzzles.h"
#include "rules/player/PlayerQuests.h"
#include "rules/player/PlayerStatsCardBoughts.h"
#include "rules/player/PlayerStatsMetaData.h"
#include "rules/player/PlayerStatsMoney.h"
#include "rules/player/PlayerStatsSells.h"
#include "rules/player/PlayerStatsUpgrades.h"

namespace arvolt {

// The records follow each other in the profile's field order, so the profile is exactly their sequence.
struct PlayerStats : PlayerStatsMoney,
                     PlayerStatsUpgrades,
                     PlayerStatsSells,
                     PlayerStatsCardBoughts,
                     PlayerStatsMetaData,
                     PlayerDecks,
                     PlayerCards,
                     PlayerCardsSeen,
                     PlayerQuests,
                     PlayerPuzzles {
    static constexpr int NEW_PLAYER_MONEY = 600;
    static constexpr int NEW_PLAYER_DECK_RARITY = 55;
    static constexpr size_t DECK_SIZE = 8;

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
        PlayerStatsMoney::Fields(s, v);
        PlayerStatsUpgrades::Fields(s, v);
        PlayerStatsSells::Fields(s, v);
        PlayerStatsCardBoughts::Fields(s, v);
        PlayerStatsMetaData::Fields(s, v);
        PlayerDecks::Fields(s, v);
        PlayerCards::Fields(s, v);
        PlayerCardsSeen::Fields(s, v);
        PlayerQuests::Fields(s, v);
        PlayerPuzzles::Fields(s, v);
    }
};

}  // namespace arvolt
