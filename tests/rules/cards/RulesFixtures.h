#pragma once
// Shared helpers of the rules tests: the hand-made card set and small card builders.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "rules/cards/Card.h"
#include "rules/cards/CardCatalogue.h"
#include "support/TestPaths.h"

namespace arvolt::test {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline CardCatalogue FixtureCatalogue() {
    auto loaded = CardCatalogue::FromJson(ReadText(arvolt::test::FixturesDir().string() + "/rules/cards.json"));
    EXPECT_TRUE(loaded) << loaded.error;
    return loaded ? std::move(*loaded.catalogue) : CardCatalogue{};
}

// A card that is already set up (as an instance): values, arrows, owner.
inline Card MakeCard(Card::AttackType type, int attack, int phy, int mag, std::vector<Card::Direction> arrows,
                     Card::Owner owner = Card::Owner::PLAYER_CARD) {
    Card card;
    card.number = 1;
    card.attackType = type;
    card.attackPower = attack;
    card.phyDef = phy;
    card.magDef = mag;
    card.directions = std::move(arrows);
    card.playerCard = owner;
    return card;
}

}  // namespace arvolt::test
