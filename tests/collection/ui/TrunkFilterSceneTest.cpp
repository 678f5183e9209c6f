// The bag's filter dialog over a stand-in bag, driven as a player does: the knobs narrow the ranges and the trunk is
// told once per real change, the sort buttons cycle and hand the sort from column to column, the type tabs pick the
// attack type, reset clears everything, a reopened dialog shows the filter as it was left, and the dialog is shot in
// every screenshot setting with a clean layout.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "collection/TrunkFilter.h"
#include "collection/ui/TrunkFilterHandler.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/LayoutCheck.h"
#include "support/ModuleFixture.h"
#include "support/ScreenshotSettings.h"
#include "support/UiDriver.h"
#include "ui/DialogShell.h"
#include "ui/MinMaxSlider.h"
#include "ui/TabBar.h"

namespace arvolt {
namespace {

// The modules, a bag and its filter; the dialog opens in whichever engine a test makes.
class TrunkFilterBase : public ModuleFixture {
protected:
    TrunkFilterBase() {
        Paths::SetStreamingAssetsPath(test::GameContentDir());
        EXPECT_TRUE(LoadModule(*localizationManager));
        EXPECT_TRUE(LoadModule(*cardInstanceManager));
        // A bag of every first-level card of the catalogue and the second levels of the first ten.
        for (const Card& c : cardInstanceManager->allCards) {
            if (c.isWall) continue;
            for (const char* level : {"_1", "_2A"}) {
                if (level[1] == '2' && c.number > 10) continue;
                if (auto card = cardInstanceManager->GetInstanceOfCard(std::to_string(c.number) + level))
                    bag.push_back(*card);
            }
        }
    }
    ~TrunkFilterBase() override { Paths::ResetOverrides(); }

    void Open(Engine& e) {
        GameObject& canvas = e.scenes.ActiveScene().CreateObject("Canvas");
        canvas.transform.SetAnchors({0, 0}, {0, 0});
        canvas.transform.SetPivot({0, 0});
        canvas.transform.SetSize({CANVAS_WIDTH, CANVAS_HEIGHT});
        canvas.AddComponent<Image>("menu_background");
        root = &canvas;
        Reopen();
    }
    void Reopen() {
        handler = &TrunkFilterHandler::Open(
            *root, filter, [this] { ++applied; }, [this] { return Shown(); });
    }
    int Shown() const { return static_cast<int>(filter.Apply(bag).visible.size()); }
    int Count(Card::AttackType type) const {
        int n = 0;
        for (const Card& c : bag) n += c.attackType == type;
        return n;
    }
    MinMaxSlider& Slider(int column) { return *handler->sliders[static_cast<size_t>(column)]; }
    Vec2 Knob(int column, bool low) {
        return (low ? Slider(column).lowHandle : Slider(column).highHandle)->transform().WorldBounds().Center();
    }
    std::string Sign(int column) { return handler->sortSigns[static_cast<size_t>(column)]->text; }

    std::vector<Card> bag;
    TrunkFilter filter;
    int applied = 0;
    GameObject* root = nullptr;
    TrunkFilterHandler* handler = nullptr;
};

class TrunkFilterScene : public TrunkFilterBase {
protected:
    TrunkFilterScene() { engine.SetRenderer(&renderer); }

    NullRenderer renderer;
    Engine engine;
    test::UiDriver ui{engine, true};
};

class TrunkFilterShots : public TrunkFilterBase {};

TEST_F(TrunkFilterScene, AKnobNarrowsItsRangeAndTheTrunkIsToldOncePerChange) {
    Open(engine);
    ui.Settle(60);
    ASSERT_TRUE(handler->IsOpen());
    EXPECT_EQ(handler->filteredItems->text, std::to_string(bag.size()) + " cards shown");
    EXPECT_EQ(handler->maxTexts[0]->text, "Max: 60");
    EXPECT_EQ(handler->maxTexts[1]->text, "Max: 9");
    EXPECT_EQ(handler->minTexts[2]->text, "Min: 0");
    // The attack range's low knob halfway along.
    const RectF track = Slider(1).transform().WorldBounds();
    ui.Drag(Knob(1, true), {track.x + track.w / 2, Knob(1, true).y});
    const int low = filter.attackMin;
    EXPECT_GT(low, 2);
    EXPECT_LT(low, 7);
    EXPECT_EQ(Slider(1).Low(), low);
    EXPECT_EQ(handler->minTexts[1]->text, "Min: " + std::to_string(low));
    EXPECT_EQ(applied, low);  // one step at a time, each a change
    EXPECT_EQ(handler->filteredItems->text, std::to_string(Shown()) + " cards shown");
    EXPECT_LT(Shown(), static_cast<int>(bag.size()));
    for (const Card& c : bag) {
        if (c.attackPower < low) {
            EXPECT_FALSE(filter.Passes(c)) << c.id;
        }
    }
    // The same whole value again changes nothing the trunk would see.
    const int before = applied;
    handler->ChangeMin(1, low);
    EXPECT_EQ(applied, before);
    // The magical defence's high knob pulled down by a finger.
    const Vec2 from = Knob(3, false);
    engine.QueueInput(InputEvent::PointerDown(from, 0));
    ui.Frames(1);
    for (int i = 1; i <= 6; ++i) {
        engine.QueueInput(InputEvent::PointerMove(from - Vec2{track.w * 0.5f * i / 6, 0}, 0));
        ui.Frames(1);
    }
    engine.QueueInput(InputEvent::PointerUp(from - Vec2{track.w * 0.5f, 0}, 0));
    ui.Frames(1);
    EXPECT_LT(filter.magDefMax, 7);
    EXPECT_EQ(handler->maxTexts[3]->text, "Max: " + std::to_string(filter.magDefMax));
}

TEST_F(TrunkFilterScene, SortButtonsCycleAndHandTheSortOn) {
    Open(engine);
    ui.Settle(60);
    EXPECT_EQ(Sign(1), "↕");
    ui.Click(*handler->sortButtons[1]);
    EXPECT_EQ(filter.attackSort, 1);
    EXPECT_EQ(Sign(1), "▲");
    ui.Click(*handler->sortButtons[1]);
    EXPECT_EQ(filter.attackSort, 2);
    EXPECT_EQ(Sign(1), "▼");
    // Rarity after attack: attack back to none, rarity ascending.
    ui.Click(*handler->sortButtons[0]);
    EXPECT_EQ(filter.attackSort, 0);
    EXPECT_EQ(filter.raritySort, 1);
    EXPECT_EQ(Sign(1), "↕");
    EXPECT_EQ(Sign(0), "▲");
    ui.Click(*handler->sortButtons[0]);
    ui.Click(*handler->sortButtons[0]);
    EXPECT_EQ(filter.raritySort, 0);
    EXPECT_EQ(Sign(0), "↕");
    EXPECT_EQ(applied, 5);
}

TEST_F(TrunkFilterScene, TheTypeTabsPickTheAttackType) {
    Open(engine);
    ui.Settle(60);
    ui.Click(*handler->attackType->tabs[1]);
    EXPECT_EQ(filter.attackType, Card::AttackType::CARD_ATTACK_TYPE_PHY);
    EXPECT_EQ(Shown(), Count(Card::AttackType::CARD_ATTACK_TYPE_PHY));
    EXPECT_EQ(handler->filteredItems->text, std::to_string(Shown()) + " cards shown");
    ui.Click(*handler->attackType->tabs[3]);
    EXPECT_EQ(filter.attackType, Card::AttackType::CARD_ATTACK_TYPE_EXTRA);
    ui.Click(*handler->attackType->tabs[0]);
    EXPECT_EQ(filter.attackType, Card::AttackType::CARD_ATTACK_TYPE_NONE);
    EXPECT_EQ(Shown(), static_cast<int>(bag.size()));
}

TEST_F(TrunkFilterScene, ResetClearsEverythingAndAReopenedDialogShowsTheFilterAsLeft) {
    Open(engine);
    ui.Settle(60);
    Slider(0).SetLow(20);
    Slider(2).SetHigh(4);
    ui.Click(*handler->sortButtons[3]);
    ui.Click(*handler->attackType->tabs[2]);
    // Closed by the way back to the trunk, then opened again by the bag's filter button.
    ui.Click(*handler->showButton);
    ui.Settle(5);
    EXPECT_FALSE(handler->IsOpen());
    Reopen();
    ui.Settle(60);
    EXPECT_EQ(Slider(0).Low(), 20);
    EXPECT_EQ(Slider(2).High(), 4);
    EXPECT_EQ(handler->minTexts[0]->text, "Min: 20");
    EXPECT_EQ(handler->maxTexts[2]->text, "Max: 4");
    EXPECT_EQ(Sign(3), "▲");
    EXPECT_EQ(handler->attackType->selected, 2);
    const int before = applied;
    ui.Click(*handler->resetButton);
    EXPECT_EQ(filter.ToString(), TrunkFilter{}.ToString());
    EXPECT_EQ(applied, before + 1);
    EXPECT_EQ(Slider(0).Low(), 0);
    EXPECT_EQ(Slider(2).High(), 9);
    EXPECT_EQ(handler->minTexts[0]->text, "Min: 0");
    EXPECT_EQ(Sign(3), "↕");
    EXPECT_EQ(handler->attackType->selected, 0);
    // A second reset finds nothing new to tell.
    ui.Click(*handler->resetButton);
    EXPECT_EQ(applied, before + 1);
}

TEST_F(TrunkFilterScene, KeysReachTheKnobsAndEscapeGoesBackToTheTrunk) {
    Open(engine);
    ui.Settle(60);
    using Key = InputEvent::Key;
    // Tab to the attack range's low knob (the rarity's two come first), take it and move it up three steps.
    GameObject* target = &Slider(1).lowHandle->gameObject();
    for (int i = 0; i < 30 && engine.events.focused() != target; ++i) ui.Key(Key::TAB);
    ASSERT_EQ(engine.events.focused(), target);
    ui.Key(Key::SUBMIT);
    for (int i = 0; i < 3; ++i) ui.Key(Key::RIGHT);
    ui.Key(Key::SUBMIT);
    EXPECT_EQ(filter.attackMin, 3);
    EXPECT_TRUE(handler->IsOpen());
    ui.Escape();
    ui.Frames(2);
    EXPECT_FALSE(handler->IsOpen());
}

TEST_F(TrunkFilterShots, ShownInEverySettingWithACleanLayout) {
    test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const test::ScreenshotSetting& setting) {
        filter.Reset();
        Engine e;
        e.SetRenderer(&sdl);
        test::UiDriver driver(e, true);
        Open(e);
        driver.Settle(60);
        test::ExpectCleanLayout(e);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("trunk_filter")));
        handler->sliders[0]->SetLow(18);
        handler->sliders[1]->SetHigh(6);
        handler->SortByIndex(2);
        handler->SortByIndex(2);
        handler->attackType->Select(1);
        driver.Settle(2);
        test::ExpectCleanLayout(e);
        EXPECT_TRUE(sdl.SaveScreenshot(setting.File("trunk_filter_narrowed")));
    });
}

}  // namespace
}  // namespace arvolt
