/*
 * Checks how a hand of eight card slots is filled from a list of ids and which cards may then be
 * dragged. InitDeck builds the slots, DisableSlot marks one as used, and LockContainer works out
 * the drag flags from the turn, the tutorial and the walls still in hand. The tests therefore call
 * LockContainer after using up slots and before reading the flags. AiHand gives the same hand as
 * the computer player gets it, with used slots not available.
 */
#include <gtest/gtest.h>

#include "rules/cards/RulesFixtures.h"
#include "base/Log.h"
#include "rules/fight/MatchHand.h"

namespace arvolt {
namespace {

using test::FixtureCatalogue;

const std::vector<std::string> DECK = {"0_Wall", "0_Wall", "1_1", "2_1", "3_1", "1_2A", "2_4B", "3_3B2"};

// Collects the drag flags in slot order, so that a whole hand compares in one assertion.
std::vector<bool> Dragable(const MatchHand& hand) {
    std::vector<bool> flags;
    for (const auto& slot : hand.slots) flags.push_back(slot.dragable);
    return flags;
}

TEST(MatchHands, FillsEightSlotsWithOwnedCardsAndSumsTheirRarity) {
    const CardCatalogue catalogue = FixtureCatalogue();
    for (bool enemy : {false, true}) {
        MatchHand hand;
        hand.enemy = enemy;
        ASSERT_EQ(hand.InitDeck(catalogue, DECK), MatchHand::FillResult::FILLED);
        int rarity = 0;
        for (size_t slot = 0; slot < 8; ++slot) {
            ASSERT_TRUE(hand.slots[slot].card);
            EXPECT_EQ(hand.slots[slot].card->id, DECK[slot]);
            EXPECT_EQ(hand.slots[slot].card->playerCard, enemy ? Card::Owner::ENEMY_CARD : Card::Owner::PLAYER_CARD);
            // Summed from the catalogue's cards, not from the hand's, so the hand cannot confirm
            // its own mistake.
            rarity += catalogue.GetInstanceOfCard(DECK[slot])->GetCardRarity();
        }
        EXPECT_EQ(hand.deckRarity, rarity);
        EXPECT_TRUE(hand.initialized);
        // A second build (the login notification) gives the same rarity.
        hand.InitDeck(catalogue, DECK);
        // A sum that ran on from the first build would come out doubled here.
        EXPECT_EQ(hand.deckRarity, rarity);
    }
}

TEST(MatchHands, EmptyIdsLeaveSlotsUsedAndUnknownIdsStopTheFill) {
    const CardCatalogue catalogue = FixtureCatalogue();
    MatchHand hand;
    std::vector<std::string> ids = DECK;
    // An empty id is a valid entry: its slot gets no card and counts as used, and the fill goes
    // on, so slot 5 is still available.
    ids[4] = "";
    EXPECT_EQ(hand.InitDeck(catalogue, ids), MatchHand::FillResult::FILLED);
    EXPECT_TRUE(hand.slots[4].disabled);
    EXPECT_FALSE(hand.slots[4].card);
    EXPECT_FALSE(hand.AiHand().available[4]);
    EXPECT_TRUE(hand.AiHand().available[5]);

    MatchHand broken;
    // No catalogue card has this id. The fill ends at slot 4: slot 3 keeps its card, slot 5 gets
    // none, and the hand counts as initialized all the same.
    ids[4] = "77_1";
    LogCapture log;
    EXPECT_EQ(broken.InitDeck(catalogue, ids), MatchHand::FillResult::UNKNOWN_CARD);
    // Both messages must come in this order, with nothing else logged.
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"This card is not in All cards: 77", "One of the cards does not exist"}));
    EXPECT_TRUE(broken.initialized);
    EXPECT_TRUE(broken.slots[3].card);
    EXPECT_FALSE(broken.slots[5].card);
}

TEST(MatchHands, ARebuildDuringTheMatchNeverOffersAUsedSlotAgain) {
    const CardCatalogue catalogue = FixtureCatalogue();
    for (bool enemy : {false, true}) {
        SCOPED_TRACE(enemy ? "enemy" : "player");
        MatchHand hand;
        hand.enemy = enemy;
        std::vector<std::string> ids = DECK;
        // Slot 6 is used from the start because its id is empty, slots 0 and 3 become used through
        // DisableSlot. The second InitDeck gets the same ids and must keep all three used.
        ids[6] = "";
        ASSERT_EQ(hand.InitDeck(catalogue, ids), MatchHand::FillResult::FILLED);
        const int rarity = hand.deckRarity;
        hand.DisableSlot(0);
        hand.DisableSlot(3);
        ASSERT_EQ(hand.InitDeck(catalogue, ids), MatchHand::FillResult::FILLED);
        // Cards already placed still count: the rarity belongs to the whole deck, not to what is
        // left in hand.
        EXPECT_EQ(hand.deckRarity, rarity);
        const EnemyAi::Hand ai = hand.AiHand();
        for (size_t slot = 0; slot < 8; ++slot) {
            const bool used = slot == 0 || slot == 3 || slot == 6;
            EXPECT_EQ(hand.slots[slot].disabled, used) << "slot " << slot;
            EXPECT_EQ(ai.available[slot], !used) << "slot " << slot;
        }
        // One wall is still in hand: the walls-first lock offers only that one.
        hand.LockContainer(true, true);
        // Slot 0 held the other wall and is used, which leaves slot 1. An enemy hand without the
        // debug flag offers nothing at all.
        EXPECT_EQ(Dragable(hand), enemy ? std::vector<bool>(8, false)
                                        : (std::vector<bool>{false, true, false, false, false, false, false, false}));
    }
}

TEST(MatchHands, MissingOrShortIdListsWait) {
    const CardCatalogue catalogue = FixtureCatalogue();
    MatchHand hand;
    LogCapture log;
    EXPECT_EQ(hand.InitDeck(catalogue, std::nullopt), MatchHand::FillResult::WAITING);
    // One id short of a full deck is treated like no list at all: the hand stays uninitialized and
    // nothing is logged, as waiting is not an error.
    const std::vector<std::string> seven(DECK.begin(), DECK.end() - 1);
    EXPECT_EQ(hand.InitDeck(catalogue, seven), MatchHand::FillResult::WAITING);
    EXPECT_FALSE(hand.initialized);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(MatchHands, OnlyWallsMayBeDraggedUntilBothArePlaced) {
    const CardCatalogue catalogue = FixtureCatalogue();
    MatchHand hand;
    hand.InitDeck(catalogue, DECK);
    // The first argument says whether it is this side's turn, the second whether the tutorial has
    // reached its free step.
    EXPECT_EQ(hand.LockContainer(true, true), (MatchHand::LockView{false, true, true, true}));
    EXPECT_EQ(Dragable(hand), (std::vector<bool>{true, true, false, false, false, false, false, false}));
    hand.DisableSlot(0);
    hand.LockContainer(true, true);
    // One wall placed out of two is not enough, so the lock stays on and slot 1 is the card left
    // to drag.
    EXPECT_FALSE(hand.WallsPlaced());
    EXPECT_TRUE(hand.slots[1].dragable);
    EXPECT_FALSE(hand.slots[2].dragable);
    hand.DisableSlot(1);
    EXPECT_EQ(hand.LockContainer(true, true), (MatchHand::LockView{false, false, false, false}));
    // Every card still in hand; the placed walls are not offered again.
    EXPECT_EQ(Dragable(hand), (std::vector<bool>{false, false, true, true, true, true, true, true}));
    // Not this side's turn: everything covered.
    EXPECT_EQ(hand.LockContainer(false, true), (MatchHand::LockView{true, false, true, true}));
    EXPECT_EQ(Dragable(hand), std::vector<bool>(8, false));
}

TEST(MatchHands, BeforeTheFreeTutorialStepTheTutorialDecides) {
    const CardCatalogue catalogue = FixtureCatalogue();
    MatchHand hand;
    hand.InitDeck(catalogue, DECK);
    // With both walls gone the walls-first lock cannot interfere, so the result depends on the
    // tutorial argument.
    hand.DisableSlot(0);
    hand.DisableSlot(1);
    // One flag is on and one off, so a LockContainer that wrote the same value to the whole hand
    // would fail either way.
    hand.slots[5].dragable = true;  // set by the tutorial step
    hand.slots[6].dragable = false;
    EXPECT_EQ(hand.LockContainer(true, false), (MatchHand::LockView{false, false, false, false}));
    EXPECT_TRUE(hand.slots[5].dragable);
    EXPECT_FALSE(hand.slots[6].dragable);
}

TEST(MatchHands, EnemyHandCanBeOpenedOnlyInPuzzlesAndDraggedOnlyInDebug) {
    const CardCatalogue catalogue = FixtureCatalogue();
    struct Case {
        bool puzzle, debug, dragable, clickable;
    };
    // Puzzle mode lets the enemy's cards be opened but not dragged; debug allows both.
    for (const Case c :
         {Case{false, false, false, false}, Case{true, false, false, true}, Case{false, true, true, true}}) {
        MatchHand hand;
        hand.enemy = true;
        hand.puzzle = c.puzzle;
        hand.debug = c.debug;
        hand.InitDeck(catalogue, DECK);
        // Slot 3 holds no wall, yet in debug it is draggable right after InitDeck: the walls-first
        // rule takes effect with LockContainer.
        EXPECT_EQ(hand.slots[3].dragable, c.dragable);
        EXPECT_EQ(hand.slots[3].clickable, c.clickable);
        hand.LockContainer(true, true);  // the walls are not placed: the enemy's walls are not draggable either
        EXPECT_EQ(Dragable(hand), std::vector<bool>(8, false));
        hand.DisableSlot(0);
        hand.DisableSlot(1);
        hand.LockContainer(true, true);
        // Once the walls are placed, debug alone decides; the puzzle hand stays fixed.
        EXPECT_EQ(hand.slots[4].dragable, c.debug);
    }
}

TEST(MatchHands, HelpHand) {
    const CardCatalogue catalogue = FixtureCatalogue();
    MatchHand hand;
    hand.InitHelpDeck(catalogue);
    const char* ids[] = {"0_Wall", "0_Wall", "1_1", "2_1"};
    for (size_t slot = 0; slot < 4; ++slot) {
        ASSERT_TRUE(hand.slots[slot].card);
        EXPECT_EQ(hand.slots[slot].card->id, ids[slot]);
        EXPECT_EQ(hand.slots[slot].card->playerCard, Card::Owner::PLAYER_CARD);
    }
    EXPECT_FALSE(hand.slots[4].card);
    // The expected sum names just the two plain cards, so the two walls must add nothing to it.
    EXPECT_EQ(hand.deckRarity, catalogue.GetInstanceOfCard("1_1")->GetCardRarity() +
                                   catalogue.GetInstanceOfCard("2_1")->GetCardRarity());
}

}  // namespace
}  // namespace arvolt
