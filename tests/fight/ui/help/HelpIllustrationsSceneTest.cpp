/*
 * Plays the animated help pages frame by frame inside the dialog and checks that they capture
 * cards, finish a loop and start afresh. A separate test needs no scene: it sets up the combo
 * page's board and compares the chain shown there with the one AttackResolver works out. The last
 * test renders the settings and two help pages to image files for each screenshot setting,
 * checking the layout before each one is saved.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "rules/cards/CardCatalogue.h"
#include "engine/render/SdlRenderer.h"
#include "cards/view/CardUiManager.h"
#include "fight/ui/help/FightAttack.h"
#include "fight/ui/help/FightAttackCombo.h"
#include "fight/ui/help/HelpIllustrations.h"
#include "fight/ui/help/FightDialogsScene.h"
#include "support/LayoutCheck.h"
#include "support/ScreenshotSettings.h"
#include "rules/fight/AttackResolver.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// The fixture's scene with the real battle illustrations in place of the plain objects. A page's
// step is still its index in fightHelpAnimations.
class HelpIllustrationPages : public FightDialogs {
protected:
    HelpIllustrationPages() : FightDialogs(&HelpIllustrations::BuildFightPages) {}
};

TEST_F(HelpIllustrationPages, TheAttackIllustrationCapturesTheEnemyCardAndStartsAgain) {
    tutorialManager->helpType = TutorialManager::HelpType::FIGHT;
    Help().Show();
    Help().Forward();  // battles: the attack wins
    auto& attack = *Help().fightHelpAnimations[1]->GetComponent<FightAttack>();
    Frames(1);
    CardUiManager& enemyField = *attack.gamefieldCardUIManagers[0];
    // Before the enemy card arrives the field is empty, yet the values that decide the attack are
    // already coloured and enlarged.
    EXPECT_FALSE(enemyField.IsCardSet());
    EXPECT_EQ(attack.playerValues[0]->color, FightAttack::GREEN);
    EXPECT_FLOAT_EQ(attack.card0Values[2]->gameObject().transform.localScale().x, FightAttack::HIGHLIGHT_SCALE);
    EXPECT_EQ(attack.card0Values[2]->color, FightAttack::RED);
    // One second of delay and 0.75 of flight, plus 0.1 so that the landing is surely over: 1.85
    // seconds in all.
    Seconds(1 + 0.75f + 0.1f);
    ASSERT_TRUE(enemyField.IsCardSet());
    EXPECT_EQ(enemyField.GetCard()->id, "1_3A2");
    EXPECT_EQ(enemyField.GetCard()->playerCard, Card::Owner::ENEMY_CARD);
    // Flight, direction, attack and capture: the card turns to the player before the loop clears the board.
    bool captured = false;
    // The limit of 180 frames keeps a stalled animation from hanging the test.
    for (int frame = 0; frame < 180 && attack.CompletedLoops() == 0; ++frame) {
        Frames(1);
        // Looked at in every frame and kept once seen, because the captured card is gone again
        // when the loop ends. IsCardSet comes first since the field can be empty.
        captured |= enemyField.IsCardSet() && enemyField.GetCard()->playerCard == Card::Owner::PLAYER_CARD;
    }
    EXPECT_TRUE(captured);
    // Tells a finished loop from one that merely ran into the frame limit.
    EXPECT_EQ(attack.CompletedLoops(), 1);
    EXPECT_FALSE(enemyField.IsCardSet());
    Seconds(1 + 0.75f + 0.1f);
    EXPECT_EQ(enemyField.GetCard()->playerCard, Card::Owner::ENEMY_CARD);  // the next round starts fresh
}

TEST_F(HelpIllustrationPages, TheComboIllustrationTakesAllThreeEnemyCards) {
    tutorialManager->helpType = TutorialManager::HelpType::FIGHT;
    Help().Show();
    // Five steps lead from page 0 to page 5, the combos. No frames run in between, so the pages
    // passed over do not play.
    for (int i = 0; i < 5; ++i) Help().Forward();
    auto& combo = *Help().fightHelpAnimations[5]->GetComponent<FightAttackCombo>();
    Frames(1);
    // Views 0 to 2 hold the enemy cards from the first frame on, unlike the attack page, where the
    // card flies in. View 3 is the player's.
    for (size_t view = 0; view < 3; ++view) {
        EXPECT_EQ(combo.gamefieldCardUIManagers[view]->GetCard()->id, FightAttackCombo::ENEMY_CARDS[view]);
    }
    bool allTaken = false;
    for (int frame = 0; frame < 600 && combo.CompletedLoops() == 0; ++frame) {
        Frames(1);
        // Starts out true in each frame, so all three cards must be the player's at the same
        // moment. Two taken and one still the enemy's gives false, and captures seen in different
        // frames do not add up.
        bool taken = true;
        for (size_t view = 0; view < 3; ++view) {
            taken &= combo.gamefieldCardUIManagers[view]->GetCard()->playerCard == Card::Owner::PLAYER_CARD;
        }
        allTaken |= taken;
    }
    EXPECT_TRUE(allTaken);
    EXPECT_EQ(combo.CompletedLoops(), 1);
    // No frame runs after the loop has ended, so the board must already be reset in the frame that
    // raises the count.
    EXPECT_EQ(combo.gamefieldCardUIManagers[0]->GetCard()->playerCard, Card::Owner::ENEMY_CARD);
    EXPECT_FALSE(combo.gamefieldCardUIManagers[3]->IsCardSet());
}

// The combo page's board, played out by the battle rules with the game's cards: the placed card wins a battle and
// the card it takes attacks on, twice, in the order and directions the page animates.
TEST(HelpComboBoard, IsAChainTheBattleRulesMakeWithTheGamesCards) {
    std::ifstream file(arvolt::test::GameContentDir() / "cards.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    const CardCatalogueLoadResult loaded = CardCatalogue::FromJson(text.str());
    // Must hold before the catalogue is dereferenced on the next line.
    ASSERT_TRUE(loaded) << loaded.error;
    // Refers into the load result, which therefore has to stay alive to the end of the test.
    const CardCatalogue& catalogue = *loaded.catalogue;
    // The miniature board is the top-left corner of a match board: views 0 1 / 2 3 on fields 0 1 / 4 5.
    constexpr std::array<int, 4> FIELD_OF_VIEW = {0, 1, 4, 5};
    Board board;
    for (size_t view = 0; view < FightAttackCombo::ENEMY_CARDS.size(); ++view) {
        std::optional<Card> card = catalogue.GetInstanceOfCard(FightAttackCombo::ENEMY_CARDS[view]);
        ASSERT_TRUE(card) << FightAttackCombo::ENEMY_CARDS[view];
        // The side is set before the board card is made from the card.
        card->playerCard = Card::Owner::ENEMY_CARD;
        board[FIELD_OF_VIEW[view]] = BoardCard::FromCard(*card);
    }
    std::optional<Card> placed = catalogue.GetInstanceOfCard(FightAttackCombo::PLAYER_CARD);
    ASSERT_TRUE(placed);
    placed->playerCard = Card::Owner::PLAYER_CARD;
    // A match row is four fields wide, so view 3, in the second row and second column, is field 4
    // + 1 = 5. The card must lie on the board before the resolver is asked about that field.
    board[FIELD_OF_VIEW[3]] = BoardCard::FromCard(*placed);

    const PlacementResolution resolution = AttackResolver::ResolvePlacementSteps(board, FIELD_OF_VIEW[3]);
    // Stops on a difference, because the loop below reads both lists with the same index.
    ASSERT_EQ(resolution.steps.size(), FightAttackCombo::CHAIN.size());
    EXPECT_EQ(resolution.captured, 3);
    for (size_t i = 0; i < FightAttackCombo::CHAIN.size(); ++i) {
        SCOPED_TRACE("attack " + std::to_string(i));
        const FightAttackCombo::Step& shown = FightAttackCombo::CHAIN[i];
        const AttackStep& step = resolution.steps[i];
        // The page counts in views and the resolver in fields, so both ends of an attack are
        // translated first: view 2 is compared as field 4.
        EXPECT_EQ(step.attacker, FIELD_OF_VIEW[shown.attacker]);
        EXPECT_EQ(step.direction, shown.direction);
        EXPECT_EQ(step.defender, FIELD_OF_VIEW[shown.target]);
        EXPECT_EQ(step.newOwner, Card::Owner::PLAYER_CARD);
        // Only a card taken in battle attacks on: every attack but the last must be a battle won.
        if (i + 1 < FightAttackCombo::CHAIN.size()) {
            EXPECT_EQ(step.kind, AttackStep::Kind::BATTLE_WON);
        } else {
            // Nothing attacks on from the last card, so any kind of capture will do here.
            EXPECT_TRUE(step.Captures());
        }
    }
}

// The settings and two help pages rendered offscreen, kept for people to look at.
TEST(FightDialogsScreenshot, SettingsOptionsAndHelpPages) {
    // This test is not built on the fixture but needs its modules. TestBody is pure virtual in
    // gtest, so it is overridden to allow a plain object, and the using lines make the protected
    // members reachable from outside.
    struct Modules : ModuleFixture {
        void TestBody() override {}
        using ModuleFixture::cardInstanceManager;
        using ModuleFixture::fightSettings;
        using ModuleFixture::LoadModule;
        using ModuleFixture::localizationManager;
        using ModuleFixture::tutorialManager;
    } modules;
    Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
    ASSERT_TRUE(Modules::LoadModule(*modules.localizationManager));
    ASSERT_TRUE(Modules::LoadModule(*modules.cardInstanceManager));
    ASSERT_TRUE(Modules::LoadModule(*modules.tutorialManager));
    ASSERT_TRUE(Modules::LoadModule(*modules.fightSettings));
    arvolt::test::ForEachScreenshotSetting([&](SdlRenderer& sdl, const arvolt::test::ScreenshotSetting& setting) {
        // A new engine for each setting, so the dialogs start closed again; only the modules are
        // shared between the rounds.
        Engine engine;
        engine.SetRenderer(&sdl);
        engine.scenes.Register("Dialogs", [](Scene& scene) { BuildDialogsScene(scene, &HelpIllustrations::BuildFightPages); });
        engine.scenes.LoadScene("Dialogs");
        test::UiDriver ui(engine, true);
        ui.Frames(1);
        auto& settings = *engine.scenes.ActiveScene().Find(std::string("Canvas/") + MainSettingsDialogHandler::NAME)
                              ->GetComponent<MatchSettingsHandler>();
        // Lets the given number of frames pass, checks the layout, then saves the image, so each
        // picture kept shows the same state that was checked.
        auto shoot = [&](int frames, const std::string& name) {
            ui.Settle(frames);
            arvolt::test::ExpectCleanLayout(engine);
            EXPECT_TRUE(sdl.SaveScreenshot(setting.File(name)));
        };
        settings.Toggle();
        shoot(60, "fight_settings");
        settings.settings->ToggleOptions();
        shoot(60, "fight_settings_options");
        settings.settings->optionsDialog->CloseDialog();
        ui.Settle(60);
        settings.ShowSurrenderQuestion(true);
        // Two frames are enough here, as the question only takes the main page's place in a dialog
        // that is already open.
        shoot(2, "fight_settings_surrender_question");
        settings.ShowSurrenderQuestion(false);
        settings.ShowHelpDialog();
        HelpDialogHandler& help = *settings.helpDialog;
        help.Forward();
        shoot(60 + 45 + 20, "help_fight_battle");  // the delay, the flight and the player card's flight
        // Goes from page 1 to page 5 without running frames in between.
        for (int i = 0; i < 4; ++i) help.Forward();
        shoot(60 + 45 + 30, "help_fight_combo");
    });
    // Done by hand, since this test has no FightDialogs destructor to reset the path.
    Paths::ResetOverrides();
}

}  // namespace
}  // namespace arvolt
