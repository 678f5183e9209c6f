/*
 * Fills a new player's profile, gives access to the selected deck and converts the profile to and
 * from JSON. PlayerStats inherits every server record, so the record type handed to RecordJson
 * decides which of its fields are written or replaced. Getters write straight from the profile,
 * while setters parse into a separate record first and copy it over afterwards.
 */
#include "rules/player/PlayerStats.h"

#include "base/FileTime.h"
#include "rules/player/RecordJson.h"

namespace arvolt {

PlayerStats::PlayerStats() : PlayerStats(FileTime::Now()) {}

// Fields not set here keep their record defaults; currentDeck stays 0, so the starting deck is the
// selected one.
PlayerStats::PlayerStats(int64_t createdFileTime) {
    // A record alone defaults to 0 and empty; a new profile starts with money, a deck, a bag and cards seen.
    money = NEW_PLAYER_MONEY;
    created = createdFileTime;
    cardDeckOne = NewPlayerDeck();
    deckRarityOne = NEW_PLAYER_DECK_RARITY;
    cardsInBag = {"6_1", "1_1", "4_1"};
    cardsSeen = NewPlayerCardsSeen();
}

// Eight entries, as DECK_SIZE says, with repeats for further copies. NEW_PLAYER_DECK_RARITY is not
// computed from this list, so the two must be changed together.
std::vector<std::string> PlayerStats::NewPlayerDeck() {
    return {"0_Wall", "0_Wall", "3_1", "2_1", "2_1", "5_1", "2_1", "2_1"};
}

// Gives 19 names: the wall, then three levels for each number from 1 to 6, in the order 1_1, 1_2A,
// 1_2B, 2_1 and so on.
std::vector<std::string> PlayerStats::NewPlayerCardsSeen() {
    std::vector<std::string> seen = {"0_Wall"};
    for (int number = 1; number <= 6; ++number) {
        for (const char* level : {"_1", "_2A", "_2B"}) {
            seen.push_back(std::to_string(number) + level);
        }
    }
    return seen;
}

// The pointer leads into this profile, so writing through it changes the profile, and it must not
// outlive it.
std::vector<std::string>* PlayerStats::GetCurrentDeck() {
    switch (currentDeck) {
        case 0:
            return &cardDeckOne;
        case 1:
            return &cardDeckTwo;
        case 2:
            return &cardDeckThree;
        default:
            return nullptr;
    }
}

const std::vector<std::string>* PlayerStats::GetCurrentDeck() const {
    // The cast only shares the switch above, which modifies nothing; the result is const again for
    // the caller.
    return const_cast<PlayerStats*>(this)->GetCurrentDeck();
}

// Leaves the rarity sum as it was, so SetCurrentDeckRarity has to follow. With a currentDeck
// outside 0..2 the new deck is dropped silently.
void PlayerStats::SetCurrentDeck(std::vector<std::string> deck) {
    if (auto* current = GetCurrentDeck()) {
        *current = std::move(deck);
    }
}

int PlayerStats::GetCurrentDeckRarity() const {
    switch (currentDeck) {
        case 0:
            return deckRarityOne;
        case 1:
            return deckRarityTwo;
        case 2:
            return deckRarityThree;
        default:
            return 0;
    }
}

void PlayerStats::SetCurrentDeckRarity(int rarity) {
    switch (currentDeck) {
        case 0:
            deckRarityOne = rarity;
            break;
        case 1:
            deckRarityTwo = rarity;
            break;
        case 2:
            deckRarityThree = rarity;
            break;
        default:
            break;
    }
}

std::string PlayerStats::ToString() const {
    return RecordJson::Write<PlayerStats>(*this);
}

PlayerStats PlayerStats::FromString(std::string_view json) {
    // The creation time of a text without "created" is that of a new player, as for every other missing member.
    PlayerStats stats;
    // Reads over the new player's values: {"money":5} changes the money and keeps the starting
    // deck. On an error the half-filled local profile is discarded.
    RecordJson::ReadInto<PlayerStats>(RecordJson::ParseText(json), stats);
    return stats;
}

std::string PlayerStats::GetMoneyPlayerStats() const {
    return RecordJson::Write<PlayerStatsMoney>(*this);
}
std::string PlayerStats::GetUpgradesPlayerStats() const {
    return RecordJson::Write<PlayerStatsUpgrades>(*this);
}
std::string PlayerStats::GetSellsPlayerStats() const {
    return RecordJson::Write<PlayerStatsSells>(*this);
}
std::string PlayerStats::GetCardBoughtsPlayerStats() const {
    return RecordJson::Write<PlayerStatsCardBoughts>(*this);
}
std::string PlayerStats::GetMetadataPlayerStats() const {
    return RecordJson::Write<PlayerStatsMetaData>(*this);
}
std::string PlayerStats::GetPlayerDecks() const {
    return RecordJson::Write<PlayerDecks>(*this);
}
std::string PlayerStats::GetPlayerCards() const {
    return RecordJson::Write<PlayerCards>(*this);
}
std::string PlayerStats::GetPlayerCardsSeen() const {
    return RecordJson::Write<PlayerCardsSeen>(*this);
}
std::string PlayerStats::GetPlayerQuests() const {
    return RecordJson::Write<PlayerQuests>(*this);
}
std::string PlayerStats::GetPlayerPuzzles() const {
    return RecordJson::Write<PlayerPuzzles>(*this);
}

namespace {
// Parsing finishes before the first field is copied, so an error cannot leave the profile half
// updated. The record starts from its own defaults, not from the profile: {"cardsBought":4} also
// sets cardsBoughtToday to 0.
template <typename R>
void SetRecord(PlayerStats& stats, std::string_view json) {
    const R record = RecordJson::Parse<R>(json);
    RecordJson::Copy<R>(record, stats);
}
}  // namespace

void PlayerStats::SetMoneyPlayerStats(std::string_view json) {
    SetRecord<PlayerStatsMoney>(*this, json);
}
void PlayerStats::SetUpgradesPlayerStats(std::string_view json) {
    SetRecord<PlayerStatsUpgrades>(*this, json);
}
void PlayerStats::SetSellsPlayerStats(std::string_view json) {
    SetRecord<PlayerStatsSells>(*this, json);
}
void PlayerStats::SetCardBoughtsPlayerStats(std::string_view json) {
    SetRecord<PlayerStatsCardBoughts>(*this, json);
}
// Replaces the creation time too; a text without "created" sets it to 0, unlike FromString.
void PlayerStats::SetMetadataPlayerStats(std::string_view json) {
    SetRecord<PlayerStatsMetaData>(*this, json);
}
// May also switch currentDeck, so a pointer taken earlier from GetCurrentDeck can then lead to a
// deck that is no longer selected.
void PlayerStats::SetPlayerDecks(std::string_view json) {
    SetRecord<PlayerDecks>(*this, json);
}
void PlayerStats::SetPlayerCards(std::string_view json) {
    SetRecord<PlayerCards>(*this, json);
}
void PlayerStats::SetPlayerCardsSeen(std::string_view json) {
    SetRecord<PlayerCardsSeen>(*this, json);
}
void PlayerStats::SetPlayerQuests(std::string_view json) {
    SetRecord<PlayerQuests>(*this, json);
}

}  // namespace arvolt
