// The card dictionary in the real main menu, driven as a player does: every card of the catalogue is an entry, the
// seen ones open and the others face down; the ownership buttons, the name search, the region and the rarity
// steppers filter it with the count following; reset clears it; a known card opens its upgrade tree with the seen
// forms open, a seen form opens the card detail popup, and Escape steps back out. Every step is shot in each
// screenshot setting with a clean layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "cards/ui/CardDetailHelper.h"
#include "cards/view/CardUiManager.h"
#include "collection/DictionaryFilter.h"
#include "dictionary/ui/DictionaryFilterHandler.h"
#include "dictionary/ui/DictionaryItem.h"
#include "dictionary/ui/DictionaryItemHandler.h"
#include "dictionary/ui/DictionaryUpgradeDialogHandler.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "rules/player/PlayerStats.h"
#include "support/SceneShots.h"
#include "ui/TabBar.h"

namespace arvolt {
namespace {

class DictionaryScene : public test::MainMenuFixture {
protected:
    // The player has met the first eight cards of the dictionary order and both second levels of the first one,
    // and its 3A1 form.
    void SeeSomeCards() {
        auto& seen = playerManager->playerStats->cardsSeen;
        seen.clear();
        const auto& cards = cardInstanceManager->dictionaryCards;
        for (size_t i = 0; i < 8 && i < cards.size(); ++i) seen.push_back(cards[i].GetCardBaseName());
        const auto names = cards[0].GetCardBasicNames();
        seen.push_back(names[1]);  // _2A
        seen.push_back(names[5]);  // _2B
        seen.push_back(names[2]);  // _3A1
    }
    // The main menu with some cards seen, turned to the dictionary; the caller checks HasFatalFailure() after it.
    void OpenDictionary() {
        StartMenu();
        if (HasFatalFailure()) return;
        SeeSomeCards();
        Menu().HandleMenuButton(MainScene::MainButton::DICTIONARY);
        Ui().Frames(90);
    }
    DictionaryItemHandler& Page(Engine& e) {
        return *e.scenes.ActiveScene().Find("Canvas/Book/ContentContainer/Right/DictionaryRight")
                    ->GetComponent<DictionaryItemHandler>();
    }
    static int Shown(const DictionaryItemHandler& page) {
        int n = 0;
        for (size_t i = 0; i < page.items.size(); ++i) n += page.IsShown(static_cast<int>(i));
        return n;
    }
    static std::string AmountText(const DictionaryItemHandler& page) { return page.filterHandler->amountText->text; }
};

TEST_F(DictionaryScene, FilterSearchAndOpenAKnownCardsTreeAndDetail) {
    OpenDictionary();
    ASSERT_FALSE(HasFatalFailure());
    DictionaryItemHandler& page = Page(*engine);
    const auto& cards = cardInstanceManager->dictionaryCards;
    ASSERT_EQ(page.items.size(), cards.size());
    EXPECT_EQ(Shown(page), static_cast<int>(cards.size()));
    EXPECT_EQ(AmountText(page), std::to_string(cards.size()) + " cards");
    EXPECT_EQ(page.KnownCount(), 8);
    EXPECT_EQ(page.filterHandler->progressText->text, "8 of " + std::to_string(cards.size()) + " cards discovered");
    EXPECT_EQ(page.items[0]->skin->sprite, cards[0].skin);
    EXPECT_EQ(page.items[9]->skin->sprite, DictionaryItem::UNKNOWN_PICTURE);
    EXPECT_FALSE(page.filterHandler->resetButton->gameObject().activeSelf());

    // Unknown only: the count follows, and every shown entry is face down.
    Ui().Click(*page.filterHandler->ownedButtons->tabs[2]);
    EXPECT_EQ(Shown(page), static_cast<int>(cards.size()) - 8);
    EXPECT_EQ(AmountText(page), std::to_string(cards.size() - 8) + " cards");
    for (size_t i = 0; i < page.items.size(); ++i) {
        if (page.IsShown(static_cast<int>(i))) {
            EXPECT_FALSE(page.items[i]->known) << i;
        }
    }
    EXPECT_TRUE(page.filterHandler->resetButton->gameObject().activeSelf());

    // A search ignores the ownership choice and case.
    Ui().Tap(page.filterHandler->searchField->gameObject());
    Ui().Type("dra");
    EXPECT_EQ(page.filterHandler->dictionaryFilter.searchString, "dra");
    int expected = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        const bool match = DictionaryFilter::UpperCase(localizationManager->GetLocalizedValue(cards[i].jsonKey))
                               .find("DRA") != std::string::npos;
        expected += match;
        EXPECT_EQ(page.IsShown(static_cast<int>(i)), match) << cards[i].jsonKey;
    }
    EXPECT_GT(expected, 0);
    Ui().Key(InputEvent::Key::SUBMIT);  // ends the edit

    // Two steps forward on the region: the swamp, whatever the search said.
    Ui().Click(*page.filterHandler->stageButtons[1]);
    Ui().Click(*page.filterHandler->stageButtons[1]);
    EXPECT_EQ(page.filterHandler->stageText->text, "Region: Swamp");
    EXPECT_EQ(Shown(page), static_cast<int>(cardInstanceManager->swampCards.size()));
    for (const Card& c : cardInstanceManager->swampCards) {
        const auto it = std::find_if(cards.begin(), cards.end(), [&c](const Card& d) { return d.number == c.number; });
        ASSERT_NE(it, cards.end());
        EXPECT_TRUE(page.IsShown(static_cast<int>(it - cards.begin()))) << c.number;
    }
    // Rarity back one step from "all" wraps to legendary, combined with the region.
    Ui().Click(*page.filterHandler->rarityButtons[0]);
    EXPECT_EQ(page.filterHandler->rarityText->text, "Rarity: Legendary");

    // Reset: everything again, the field empty, the button gone.
    Ui().Click(*page.filterHandler->resetButton);
    EXPECT_EQ(Shown(page), static_cast<int>(cards.size()));
    EXPECT_EQ(page.filterHandler->searchField->text(), "");
    EXPECT_EQ(page.filterHandler->stageText->text, "Region: All");
    EXPECT_FALSE(page.filterHandler->resetButton->gameObject().activeSelf());
    EXPECT_EQ(page.filterHandler->ownedButtons->selected, 0);

    // An unknown card's entry opens nothing.
    Ui().Frames(2);
    Ui().Tap(page.items[9]->gameObject());
    Ui().Frames(30);
    EXPECT_FALSE(page.upgradeDialog->IsOpen());
    // The first card's tree: its first level and the two second levels and 3A1 seen, five forms face down.
    Ui().Tap(page.items[0]->gameObject());
    Ui().Frames(60);
    ASSERT_TRUE(page.upgradeDialog->IsOpen());
    int open = 0;
    for (CardUiManager* view : page.upgradeDialog->cardViews) {
        ASSERT_NE(view->GetCard(), nullptr);
        open += view->GetCard()->playerCard == Card::Owner::PLAYER_CARD;
    }
    EXPECT_EQ(open, 4);
    EXPECT_EQ(page.upgradeDialog->cardViews[0]->GetCard()->id, cards[0].GetCardBasicNames()[0]);
    EXPECT_EQ(page.upgradeDialog->knownText->text, "4 of 9 forms seen");
    EXPECT_FALSE(page.upgradeDialog->cardButtons[4]->interactable);
    // A form face down takes no press; the seen 3A1 form opens its detail with three stars.
    Ui().Tap(page.upgradeDialog->cardViews[4]->gameObject());
    Ui().Frames(30);
    EXPECT_FALSE(page.cardDetail->IsShown());
    Ui().Tap(page.upgradeDialog->cardViews[2]->gameObject());
    Ui().Frames(60);
    ASSERT_TRUE(page.cardDetail->IsShown());
    EXPECT_EQ(page.cardDetail->cardView->GetCard()->id, cards[0].GetCardBasicNames()[2]);
    EXPECT_EQ(page.cardDetail->stars[1]->sprite, "star");
    EXPECT_EQ(page.cardDetail->stars[2]->sprite, "star");
    EXPECT_EQ(page.cardDetail->stars[3]->sprite, "star_empty");
    // Escape closes the popup first, then the tree.
    Ui().Escape();
    Ui().Frames(2);
    EXPECT_FALSE(page.cardDetail->IsShown());
    EXPECT_TRUE(page.upgradeDialog->IsOpen());
    // Another form opens with the stars empty again beyond its level.
    Ui().Tap(page.upgradeDialog->cardViews[1]->gameObject());
    Ui().Frames(60);
    ASSERT_TRUE(page.cardDetail->IsShown());
    EXPECT_EQ(page.cardDetail->stars[2]->sprite, "star_empty");
    Ui().Escape();
    Ui().Escape();
    Ui().Frames(2);
    EXPECT_FALSE(page.upgradeDialog->IsOpen());
}

TEST_F(DictionaryScene, AnEntryLearnsItsCardWhenThePageIsShownAgain) {
    OpenDictionary();
    ASSERT_FALSE(HasFatalFailure());
    DictionaryItemHandler& page = Page(*engine);
    ASSERT_FALSE(page.items[9]->known);
    // Back to the main page, and a card met meanwhile (bought in the shop, say).
    Menu().HandleMenuButton(MainScene::MainButton::MAIN);
    Ui().Frames(90);
    EXPECT_FALSE(page.gameObject().activeInHierarchy());
    playerManager->playerStats->cardsSeen.push_back(cardInstanceManager->dictionaryCards[9].GetCardBaseName());
    Menu().HandleMenuButton(MainScene::MainButton::DICTIONARY);
    Ui().Frames(90);
    EXPECT_TRUE(page.items[9]->known);
    EXPECT_EQ(page.KnownCount(), 9);
}

TEST_F(DictionaryScene, KeysWalkTheGridWhichScrollsAlongAndEnterOpensAKnownCard) {
    OpenDictionary();
    ASSERT_FALSE(HasFatalFailure());
    DictionaryItemHandler& page = Page(*engine);
    using Key = InputEvent::Key;
    for (int i = 0; i < 80 && !(engine->events.focused() && engine->events.focused()->parent() == page.content); ++i)
        Ui().Key(Key::TAB);
    ASSERT_NE(engine->events.focused(), nullptr);
    ASSERT_EQ(engine->events.focused()->parent(), page.content);
    // Down, row by row, well past the rows the page shows at once.
    auto focusedIndex = [&] {
        for (size_t i = 0; i < page.items.size(); ++i)
            if (&page.items[i]->gameObject() == engine->events.focused()) return static_cast<int>(i);
        return -1;
    };
    const int first = focusedIndex();
    for (int i = 0; i < 5; ++i) Ui().Key(Key::DOWN);
    EXPECT_EQ(focusedIndex(), first + 5 * DictionaryItemHandler::COLUMNS);
    EXPECT_LT(page.scrollRect->verticalNormalizedPosition(), 1.0f);
    // Back up to the first row, a known card, and Enter opens its tree.
    for (int i = 0; i < 5; ++i) Ui().Key(Key::UP);
    ASSERT_EQ(focusedIndex(), first);
    ASSERT_TRUE(page.items[static_cast<size_t>(first)]->known);
    Ui().Key(Key::SUBMIT);
    Ui().Frames(60);
    EXPECT_TRUE(page.upgradeDialog->IsOpen());
    Ui().Escape();
    Ui().Frames(2);
    EXPECT_FALSE(page.upgradeDialog->IsOpen());
}

TEST_F(DictionaryScene, ShownInEverySettingWithACleanLayout) {
    PrepareShots();
    ASSERT_FALSE(HasFatalFailure());
    SeeSomeCards();
    // A fuller book for the pictures: every fourth card met as well.
    for (size_t i = 8; i < cardInstanceManager->dictionaryCards.size(); i += 4)
        playerManager->playerStats->cardsSeen.push_back(cardInstanceManager->dictionaryCards[i].GetCardBaseName());
    test::ForEachSceneShot(
        BookShots(),
        [&](test::SceneShot& shot) {
            shot.Get<MainScene>("Canvas").HandleMenuButton(MainScene::MainButton::DICTIONARY);
            shot.ui.Settle(90);
            DictionaryItemHandler& page = Page(shot.engine);
            shot.Shoot("dictionary");
            page.filterHandler->SetOwnTypeIndex(DictionaryFilter::OWNED_KNOWN);
            page.filterHandler->SetStage(1);
            shot.Shoot("dictionary_filtered");
            page.filterHandler->ResetValues();
            page.items[0]->OpenDialog();
            shot.Shoot("dictionary_upgrade_tree");
            page.cardDetail->Show(*page.upgradeDialog->cardViews[2]);
            shot.Shoot("dictionary_card_detail");
        });
}

}  // namespace
}  // namespace arvolt
