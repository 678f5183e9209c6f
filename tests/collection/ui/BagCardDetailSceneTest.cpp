// The card detail popup from the bag: the chosen card wears an info button that opens the popup for that card by
// mouse, finger and keys; the card stays chosen behind it, so choosing a place, dragging and the sorted trunk work
// as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/ui/CardDetailHelper.h"
#include "cards/view/CardUiManager.h"
#include "collection/BagManager.h"
#include "collection/ui/BagDeckHandler.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/BagSlot.h"
#include "collection/ui/CardTrunkInitManager.h"
#include "collection/ui/TrunkFilterHandler.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"

namespace arvolt {
namespace {

using Names = std::vector<std::string>;
using Place = BagManager::Place;

constexpr int OPEN_FRAMES = 46;  // a dialog panel grows for 0.75 s

class BagCardDetail : public test::MainMenuFixture {
protected:
    void OpenBag(const Names& bag) {
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        tutorialManager->SetTutorialComplete();
        tutorialManager->CompleteBagHelpShown();
        Stats().cardsInBag = bag;
        playerManager->SaveAll();
        StartMenu(500);
        Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
        Ui().Frames(30);
        ASSERT_TRUE(Menu().bagRight->activeInHierarchy());
    }
    PlayerStats& Stats() { return *playerManager->playerStats; }
    BagPageHandler& Page() { return *Menu().bag; }
    BagSlot& DeckSlot(int i) { return *Page().deck->slots[static_cast<size_t>(i)]; }
    BagSlot& TrunkSlot(int i) { return *Page().trunk->slots[static_cast<size_t>(i)]; }
    static Vec2 Centre(const GameObject& o) { return o.transform.WorldBounds().Center(); }
    bool InfoShown(BagSlot& slot) { return slot.info->gameObject().activeInHierarchy(); }
    int InfoButtonsShown() {
        int shown = 0;
        for (BagSlot* slot : Page().deck->slots) shown += InfoShown(*slot);
        for (BagSlot* slot : Page().trunk->slots) shown += InfoShown(*slot);
        return shown;
    }
    // The popup's card, or "" while it is closed.
    std::string Detail() {
        CardDetailHelper* popup = Page().cardDetail;
        if (!popup || !popup->IsShown() || !popup->cardView->GetCard()) return "";
        return popup->cardView->GetCard()->id;
    }
    void FingerTap(const GameObject& o) {
        engine->QueueInput(InputEvent::PointerDown(Centre(o), 0));
        Ui().Frames(1);
        engine->QueueInput(InputEvent::PointerUp(Centre(o), 0));
        Ui().Frames(1);
    }
};

TEST_F(BagCardDetail, TheChosenCardsInfoButtonOpensItsDetailAndTheCardStaysChosen) {
    OpenBag({"5_1", "1_1", "4_1"});
    EXPECT_EQ(InfoButtonsShown(), 0);
    Ui().Click(*TrunkSlot(1).button);
    ASSERT_EQ(Page().Chosen(), Place::Bag(1));
    EXPECT_TRUE(InfoShown(TrunkSlot(1)));
    EXPECT_EQ(InfoButtonsShown(), 1);
    Ui().Click(*TrunkSlot(1).info);
    Ui().Frames(OPEN_FRAMES);
    EXPECT_EQ(Detail(), "1_1");
    EXPECT_EQ(Stats().cardsInBag, (Names{"5_1", "1_1", "4_1"}));  // looking changes nothing
    // Escape closes the popup only; the card is still chosen and goes where the next press says.
    Ui().Escape();
    Ui().Frames(2);
    EXPECT_EQ(Detail(), "");
    ASSERT_EQ(Page().Chosen(), Place::Bag(1));
    const std::string deckCard = (*Stats().GetCurrentDeck())[3];
    Ui().Click(*DeckSlot(3).button);
    Ui().Frames(2);
    EXPECT_EQ((*Stats().GetCurrentDeck())[3], "1_1");
    EXPECT_EQ(Stats().cardsInBag[1], deckCard);
    EXPECT_EQ(InfoButtonsShown(), 0);
}

TEST_F(BagCardDetail, AFingerAndTheKeysOpenItTooAndADragStillSwaps) {
    OpenBag({"5_1", "1_1", "4_1"});
    // A finger: a tap chooses the deck card, a tap on its info button opens it.
    FingerTap(DeckSlot(4).gameObject());
    ASSERT_EQ(Page().Chosen(), Place::Deck(4));
    FingerTap(DeckSlot(4).info->gameObject());
    Ui().Frames(OPEN_FRAMES);
    EXPECT_EQ(Detail(), (*Stats().GetCurrentDeck())[4]);
    Page().cardDetail->Close();
    Ui().Frames(2);
    Ui().Escape();  // lets go of the card
    Ui().Frames(1);
    EXPECT_FALSE(Page().Chosen().has_value());

    // Keys: Enter chooses the focused card, Tab reaches its info button, Enter opens the popup.
    engine->events.SetFocus(&TrunkSlot(2).gameObject());
    Ui().Key(InputEvent::Key::SUBMIT);
    ASSERT_EQ(Page().Chosen(), Place::Bag(2));
    Ui().Key(InputEvent::Key::TAB);
    EXPECT_EQ(engine->events.focused(), &TrunkSlot(2).info->gameObject());
    Ui().Key(InputEvent::Key::SUBMIT);
    Ui().Frames(OPEN_FRAMES);
    EXPECT_EQ(Detail(), "4_1");
    Ui().Escape();
    Ui().Frames(2);
    EXPECT_EQ(Detail(), "");

    // A drag of the chosen card still carries it; its info button goes while it is away.
    Ui().Press(Centre(TrunkSlot(2).gameObject()));
    Ui().MoveTo(Centre(TrunkSlot(2).gameObject()) + Vec2{40, 40});
    EXPECT_EQ(InfoButtonsShown(), 0);
    for (int i = 1; i <= 6; ++i)
        Ui().MoveTo(Centre(TrunkSlot(2).gameObject()) + (Centre(TrunkSlot(0).gameObject()) - Centre(TrunkSlot(2).gameObject())) * (i / 6.0f));
    Ui().Release(Centre(TrunkSlot(0).gameObject()));
    Ui().Frames(2);
    EXPECT_EQ(Stats().cardsInBag, (Names{"4_1", "1_1", "5_1"}));
    EXPECT_EQ(Detail(), "");
}

TEST_F(BagCardDetail, OnASortedTrunkTheInfoButtonShowsTheCardOnThatPlace) {
    OpenBag({"1_1", "10_4A", "3_1", "8_4A"});
    Ui().Click(*Page().filterButton);
    Ui().Frames(OPEN_FRAMES);
    TrunkFilterHandler& filter = *Page().dialogs->Find(TrunkFilterHandler::NAME)->GetComponent<TrunkFilterHandler>();
    Ui().Click(*filter.sortButtons[0]);
    Ui().Click(*filter.sortButtons[0]);  // rarity, descending
    Ui().Click(*filter.showButton);
    Ui().Frames(2);
    const Names sorted = Stats().cardsInBag;
    ASSERT_NE(sorted, (Names{"1_1", "10_4A", "3_1", "8_4A"}));
    Ui().Click(*TrunkSlot(3).button);
    Ui().Click(*TrunkSlot(3).info);
    Ui().Frames(OPEN_FRAMES);
    EXPECT_EQ(Detail(), sorted[3]);
}

}  // namespace
}  // namespace arvolt
