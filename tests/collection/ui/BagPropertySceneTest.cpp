// Thousands of random things a player does on the bag page, through the real screen and its event system: drags by
// mouse and finger between any places and onto the buttons, drags called off by a lost focus, choosing by taps and
// keys, page turns, the trunk filtered and sorted through its dialog, the chosen card's detail popup, sales confirmed
// or cancelled, upgrades chosen, refused or cancelled. After every step the cards held (deck and bag), together
// with what was sold and what was upgraded, are the cards the player had; the money
// is what the sales and upgrades say; the deck is playable with its rarity right; and the profile on disk is the
// live one; the trunk shows exactly the bag positions the filter lets through, in the bag's order, and a sort
// holds that order sorted. Seeded, so a failure repeats with its step.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cards/ui/CardDetailHelper.h"
#include "cards/view/CardUiManager.h"
#include "collection/BagManager.h"
#include "collection/TrunkFilter.h"
#include "collection/ui/BagActionButton.h"
#include "collection/ui/BagDeckHandler.h"
#include "collection/ui/BagPageHandler.h"
#include "collection/ui/BagSlot.h"
#include "collection/ui/CardTrunkInitManager.h"
#include "collection/ui/SellCardDialog.h"
#include "collection/ui/TrunkFilterHandler.h"
#include "collection/ui/UpgradeCardDialog.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "ui/MinMaxSlider.h"
#include "ui/TabBar.h"
#include "menu/ui/MainMenuFixture.h"
#include "menu/ui/MainScene.h"
#include "player/PlayerStatsStore.h"
#include "ui/DialogShell.h"

namespace arvolt {
namespace {

using Names = std::vector<std::string>;
using Place = BagManager::Place;
using Multiset = std::map<std::string, int>;

constexpr int STEPS = 3000;
constexpr unsigned SEED = 20270102;
constexpr int OPEN_FRAMES = 46;  // a dialog panel grows for 0.75 s

class BagProperty : public test::MainMenuFixture {
protected:
    PlayerStats& Stats() { return *playerManager->playerStats; }
    BagPageHandler& Page() { return *Menu().bag; }
    static Vec2 Centre(const GameObject& o) { return o.transform.WorldBounds().Center(); }

    Multiset Held() {
        Multiset held;
        for (const std::string& id : *Stats().GetCurrentDeck()) ++held[id];
        for (const std::string& id : Stats().cardsInBag) ++held[id];
        return held;
    }

    // A drag by the mouse or finger 0, in a few moves, optionally called off by a lost focus halfway.
    void Drag(Vec2 from, Vec2 to, bool touch, bool loseFocus, int moves) {
        const int id = touch ? 0 : InputEvent::MOUSE_POINTER;
        engine->QueueInput(InputEvent::PointerMove(from, id));
        engine->QueueInput(InputEvent::PointerDown(from, id));
        Ui().Frames(1);
        for (int i = 1; i <= moves; ++i) {
            engine->QueueInput(InputEvent::PointerMove(from + (to - from) * (static_cast<float>(i) / moves), id));
            Ui().Frames(1);
            if (loseFocus && i == moves / 2) {
                Application::onFocus.Invoke(false);
                Application::onFocus.Invoke(true);
            }
        }
        engine->QueueInput(InputEvent::PointerUp(to, id));
        Ui().Frames(1);
    }
};

TEST_F(BagProperty, NoSequenceOfActionsLosesOrMakesCardsOrCoins) {
    ASSERT_GT(LoadAll(), 0);
    if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
    tutorialManager->SetTutorialComplete();
    tutorialManager->CompleteBagHelpShown();
    std::mt19937 random(SEED);
    Names bag;
    for (int i = 0; i < 26; ++i) {
        const int number = static_cast<int>(random() % 30) + 1;
        const char* level[] = {"_1", "_1", "_2A", "_2B", "_3A1", "_3B2", "_4A"};
        bag.push_back(std::to_string(number) + level[random() % 7]);
    }
    Stats().cardsInBag = bag;
    playerManager->SaveAll();
    StartMenu(30000);
    playerManager->SaveAll();
    Ui().Click(SectionButton("Right/MainMenuRight/BagButton"));
    Ui().Frames(10);
    ASSERT_TRUE(Menu().bagRight->activeInHierarchy());

    // What the player had, and what left or changed since.
    Multiset expected = Held();
    int expectedMoney = Stats().money;
    int sales = 0;
    int upgrades = 0;
    int swaps = 0;  // steps that moved cards and neither sold nor upgraded one
    int filterChanges = 0;
    int details = 0;       // card detail popups opened and checked
    int sortedSteps = 0;   // steps that ended with a sort active
    int narrowSteps = 0;   // steps that ended with the trunk showing fewer cards than the bag holds
    Names lastCards;
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Any place or button of the page, or the parchment.
    auto anyTarget = [&]() -> GameObject* {
        switch (pick(6)) {
            case 0: return &Page().deck->slots[static_cast<size_t>(pick(8))]->gameObject();
            case 1: return &Page().sellButton->gameObject();
            case 2: return &Page().upgradeButton->gameObject();
            case 3: return &Page().hint->gameObject();
            default: return &Page().trunk->slots[static_cast<size_t>(pick(9))]->gameObject();
        }
    };
    auto anySource = [&]() -> BagSlot* {
        return pick(3) == 0 ? Page().deck->slots[static_cast<size_t>(pick(8))]
                            : Page().trunk->slots[static_cast<size_t>(pick(9))];
    };
    // Answers whichever dialog the step opened, as the player might.
    auto answerDialogs = [&] {
        SellCardDialog& sell = *Page().sellDialog;
        UpgradeCardDialog& upgrade = *Page().upgradeDialog;
        if (sell.IsOpen()) {
            // A press lands where the button is drawn once the panel has grown; while it grows the button moves
            // away from under a still pointer between press and release.
            Ui().Frames(OPEN_FRAMES + pick(40));
            const std::optional<Card> card = bagManager->CardAt(sell.place);
            ASSERT_TRUE(card.has_value());
            ASSERT_TRUE(sell.place.IsBag());
            if (pick(3) == 0) {
                Ui().Click(pick(2) ? *sell.cancelButton : *sell.shell->closeButton);
            } else {
                Ui().Click(*sell.sellButton);
                Ui().Frames(1);
                --expected[card->id];
                expectedMoney += card->GetCardRarity() * 5;
                ++sales;
            }
            Ui().Frames(2);
        }
        if (upgrade.IsOpen()) {
            Ui().Frames(OPEN_FRAMES + pick(40));
            const std::optional<Card> card = bagManager->CardAt(upgrade.place);
            ASSERT_TRUE(card.has_value());
            const Names targets = upgrade.targets;
            const bool affordable = Stats().money >= card->GetUpgradeCosts();
            const int choice = pick(4);  // top, middle, bottom, or cancel
            if (choice == 3) {
                Ui().Escape();
            } else {
                const bool offered = !targets.empty() && (choice == 1) == (targets.size() == 1);
                if (upgrade.choices[static_cast<size_t>(choice)].root->activeSelf())
                    Ui().Click(*upgrade.choices[static_cast<size_t>(choice)].button);
                else
                    upgrade.UpgradeCard(static_cast<UpgradeCardDialog::UpgradePosition>(choice));  // a stray press
                Ui().Frames(2);
                if (offered && affordable) {
                    --expected[card->id];
                    ++expected[targets[choice == 2 ? 1 : 0]];
                    expectedMoney -= card->GetUpgradeCosts();
                    ++upgrades;
                }
                Ui().Frames(pick(2) ? 400 : 20);  // watch the hammer to the end, or close early
                if (upgrade.IsOpen()) Ui().Escape();
            }
            Ui().Frames(2);
        }
    };

    // The filter dialog through the page's button: a few changes of ranges, sort columns, the type or a reset,
    // then back to the trunk by the show button, the close button or Escape.
    auto filterStep = [&] {
        Ui().Click(*Page().filterButton);
        Ui().Frames(OPEN_FRAMES);  // the panel grows before its buttons sit where they are drawn
        GameObject* dialog = Page().dialogs->Find(TrunkFilterHandler::NAME);
        ASSERT_NE(dialog, nullptr);
        TrunkFilterHandler& filter = *dialog->GetComponent<TrunkFilterHandler>();
        ASSERT_TRUE(filter.IsOpen());
        const std::string before = Page().filter.ToString();
        for (int n = pick(3) + 1; n > 0; --n) {
            const int column = pick(TrunkFilterHandler::COLUMNS);
            MinMaxSlider& slider = *filter.sliders[static_cast<size_t>(column)];
            const int limit = TrunkFilter::UpperLimit(column);
            switch (pick(6)) {
                case 0: slider.SetLow(pick(limit / 2 + 1)); break;
                case 1: slider.SetHigh(limit - pick(limit / 2 + 1)); break;
                case 2: Ui().Click(*filter.attackType->tabs[static_cast<size_t>(pick(4))]); break;
                case 3: Ui().Click(*filter.resetButton); break;
                default: Ui().Click(*filter.sortButtons[static_cast<size_t>(column)]); break;
            }
            Ui().Frames(1);
        }
        if (Page().filter.ToString() != before) ++filterChanges;
        switch (pick(3)) {
            case 0: Ui().Click(*filter.showButton); break;
            case 1: Ui().Click(*filter.shell->closeButton); break;
            default: Ui().Escape(); break;
        }
        Ui().Frames(2);
        ASSERT_FALSE(filter.IsOpen());
    };

    // The chosen card's info button: the popup shows the card on that place, and closing it leaves the card chosen.
    auto detailStep = [&] {
        const std::optional<Place> chosen = Page().Chosen();
        BagSlot* wearer = nullptr;
        for (BagSlot* slot : Page().deck->slots)
            if (slot->info->gameObject().activeInHierarchy()) wearer = slot;
        for (BagSlot* slot : Page().trunk->slots)
            if (slot->info->gameObject().activeInHierarchy()) wearer = slot;
        ASSERT_EQ(wearer != nullptr, chosen.has_value());
        if (!wearer) return;
        ASSERT_EQ(wearer->Where(), *chosen);
        Ui().Click(*wearer->info);
        Ui().Frames(OPEN_FRAMES);
        ASSERT_TRUE(Page().cardDetail && Page().cardDetail->IsShown());
        ASSERT_EQ(Page().cardDetail->cardView->GetCard()->id, *bagManager->IdAt(*chosen));
        ++details;
    };

    for (int step = 0; step < STEPS; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int changesBefore = sales + upgrades;
        const int action = pick(12);
        if (action <= 4) {
            BagSlot* source = anySource();
            GameObject* target = anyTarget();
            Drag(Centre(source->gameObject()), Centre(*target), pick(2) == 0, pick(12) == 0, pick(5) + 2);
        } else if (action == 5) {
            // Choosing by taps: a place, then a place or a button.
            Ui().Tap(anySource()->gameObject());
            GameObject* target = anyTarget();
            if (Page().Chosen() && pick(3) == 0) {
                detailStep();
            } else if (Button* button = target->GetComponent<Button>()) {
                Ui().Click(*button);
            } else if (auto* action = target->GetComponent<BagActionButton>()) {
                Ui().Click(*action->button);
            } else {
                Ui().Tap(*target);
            }
        } else if (action == 6) {
            // Keys walk the page's places and buttons; Enter only on the bag's own controls (the book's back
            // button and the other sections are not this test's subject).
            Ui().Key(InputEvent::Key::TAB, pick(2) == 0);
            GameObject* focused = engine->events.focused();
            auto within = [&](GameObject* root) {
                for (GameObject* o = focused; o; o = o->parent())
                    if (o == root) return true;
                return false;
            };
            if (focused && (within(Page().left) || within(Page().right))) Ui().Key(InputEvent::Key::SUBMIT);
        } else if (action == 7) {
            CardTrunkInitManager& trunk = *Page().trunk;
            Button* turn = pick(2) ? trunk.rightButton : trunk.leftButton;
            if (turn->gameObject().activeInHierarchy()) Ui().Click(*turn);
        } else if (action == 8) {
            if (Page().Chosen()) Ui().Escape();  // lets go of the chosen card
        } else if (action == 9) {
            filterStep();
        } else {
            Ui().Frames(pick(5) + 1);
        }
        answerDialogs();
        if (HasFatalFailure()) return;
        if (Page().cardDetail && Page().cardDetail->IsShown()) {
            if (pick(2)) {
                Ui().Escape();
            } else {
                Ui().Click(*Page().cardDetail->closeButton);
            }
            Ui().Frames(2);
            ASSERT_FALSE(Page().cardDetail->IsShown());
        }
        if (Menu().settingsActive) Menu().ToggleSettings(false);

        // The cards, the money and the deck agree with what was done, here and on disk.
        Multiset held = Held();
        std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
        ASSERT_EQ(held, expected);
        ASSERT_EQ(Stats().money, expectedMoney);
        ASSERT_GE(Stats().money, 0);
        ASSERT_EQ(Stats().sellsDone, sales);
        ASSERT_EQ(Stats().upgradesDone, upgrades);
        const Names& deck = *Stats().GetCurrentDeck();
        ASSERT_TRUE(bagManager->IsPlayableDeck(deck));
        int rarity = 0;
        for (const std::string& id : deck) rarity += cardInstanceManager->GetInstanceOfCard(id)->GetCardRarity();
        ASSERT_EQ(Stats().GetCurrentDeckRarity(), rarity);
        const auto saved = PlayerStatsStore(playerManager->LocalFilePath()).Load();
        ASSERT_TRUE(saved.has_value());
        ASSERT_EQ(saved->ToString(), Stats().ToString());
        // Every place shows what the profile holds there.
        for (BagSlot* slot : Page().deck->slots)
            ASSERT_EQ(slot->view->GetCard()->id, deck[static_cast<size_t>(slot->view->deckIndex)]);
        for (BagSlot* slot : Page().trunk->slots) {
            if (slot->HasCard()) {
                ASSERT_EQ(slot->view->GetCard()->id, Stats().cardsInBag[static_cast<size_t>(slot->view->bagIndex)]);
            }
        }
        // The trunk shows what the filter lets through, in bag order, and a sort keeps the bag sorted.
        const TrunkFilter& filter = Page().filter;
        const Names& inBag = Stats().cardsInBag;
        std::vector<int> passing;
        for (int i = 0; i < static_cast<int>(inBag.size()); ++i)
            if (filter.Passes(*cardInstanceManager->GetInstanceOfCard(inBag[static_cast<size_t>(i)]))) passing.push_back(i);
        ASSERT_EQ(Page().trunk->filteredPositions, passing);
        if (passing.size() < inBag.size()) ++narrowSteps;
        if (const int column = filter.SortedColumn(); column >= 0) {
            ++sortedSteps;
            const int factor = filter.SortState(column) == TrunkFilter::SORT_ASCENDING ? 1 : -1;
            for (size_t i = 1; i < inBag.size(); ++i) {
                const int a = factor * TrunkFilter::Key(*cardInstanceManager->GetInstanceOfCard(inBag[i - 1]), column);
                const int b = factor * TrunkFilter::Key(*cardInstanceManager->GetInstanceOfCard(inBag[i]), column);
                ASSERT_TRUE(a < b || (a == b && inBag[i - 1] <= inBag[i])) << inBag[i - 1] << " before " << inBag[i];
            }
        }
        const int first = (Page().trunk->currentPage - 1) * CardTrunkInitManager::PAGE_SIZE;
        for (int i = 0; i < CardTrunkInitManager::PAGE_SIZE; ++i) {
            const size_t shown = static_cast<size_t>(first + i);
            BagSlot& slot = *Page().trunk->slots[static_cast<size_t>(i)];
            ASSERT_EQ(slot.HasCard(), shown < passing.size());
            if (slot.HasCard()) ASSERT_EQ(slot.view->bagIndex, passing[shown]);
        }
        ASSERT_EQ(bagManager->sellCardIndex, -1);
        ASSERT_EQ(bagManager->upgradeCardBagIndex, -1);
        ASSERT_EQ(bagManager->upgradeCardDeckIndex, -1);
        Names cards = deck;
        cards.insert(cards.end(), Stats().cardsInBag.begin(), Stats().cardsInBag.end());
        if (cards != lastCards && sales + upgrades == changesBefore && step > 0) ++swaps;
        lastCards = std::move(cards);
    }
    // The walk did what it was meant to: sales, upgrades and swaps all happened.
    EXPECT_GT(sales, 20);
    EXPECT_GT(upgrades, 20);
    EXPECT_GT(swaps, 100);
    EXPECT_GT(filterChanges, 50);
    EXPECT_GT(details, 20);
    EXPECT_GT(sortedSteps, 200);
    EXPECT_GT(narrowSteps, 200);
    std::cout << "bag walk: " << STEPS << " steps, " << swaps << " swaps, " << sales << " sales, " << upgrades
              << " upgrades, " << filterChanges << " filter changes, " << sortedSteps << " steps sorted, "
              << narrowSteps << " filtered, " << details << " details\n";
    EXPECT_GT(playerManager->playerStats->lastSave, 0);
}

}  // namespace
}  // namespace arvolt
