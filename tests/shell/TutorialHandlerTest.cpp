/*
 * Checks the shared tutorial handler through a small script subclass placed on a bare game object.
 * The fixture builds two arrow groups with one arrow each, and the tests switch groups, animate
 * arrows and read back activity, tweens and positions. Other tests load the tutorial and
 * localization modules, because step changes act on the tutorial module's step and description
 * texts are looked up by key. The last test covers the card drag switch, which is a template over
 * a screen's click and drop component types.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/TutorialHandler.h"
#include "support/ModuleFixture.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

// A script that only counts how often its step ran.
class CountingTutorial : public TutorialHandler {
public:
    std::vector<int> stepsRun;
    // Stores the step's value at the moment of the call, so a test sees the order of the runs and
    // whether the step had already changed.
    void HandleTutorialSteps() override { stepsRun.push_back(TutorialManager::instance->tutorialStep); }
};

// Stand-ins for a screen's card click and drop handlers.
struct FakeClickComponent : Component {
    // Both flags start false, so finding them true shows that the call set them.
    bool clickable = false;
    bool dragable = false;
};
struct FakeDropComponent : Component {
    bool dropable = false;
};

using Movement = TutorialHandler::Movement;

// Arrow 0 belongs to group 0 and marks (500, 500) with UP; arrow 1 belongs to group 1 and marks
// (800, 300) with LEFT. The tests rely on these indices and points.
class TutorialHandlerTest : public ModuleFixture {
protected:
    TutorialHandlerTest() {
        Paths::SetStreamingAssetsPath(arvolt::test::GameContentDir());
        tutorial = &root.AddComponent<CountingTutorial>();
        // The containers come first because each BuildArrow call takes the container it fills.
        for (int i = 0; i < 2; ++i) tutorial->BuildArrowContainer(root);
        tutorial->BuildArrow(*tutorial->tutorialContainers[0], {500, 500}, Movement::UP);
        tutorial->BuildArrow(*tutorial->tutorialContainers[1], {800, 300}, Movement::LEFT);
    }
    // The path override is set through a static call and is not tied to this object, so it has to
    // be undone for later tests.
    ~TutorialHandlerTest() override { Paths::ResetOverrides(); }

    GameObject root{"Layer"};
    // Points at the component added to root, so it is usable only while root lives.
    CountingTutorial* tutorial = nullptr;
};

TEST_F(TutorialHandlerTest, AnArrowOfAGroupThatIsNotShownIsHiddenAndTheShownGroupsArrowSwings) {
    tutorial->EnableTutorialArrowContainer(0);
    EXPECT_EQ(tutorial->currentTutorialArrowContainer, 0);
    // Arrow 1 is in group 1 while group 0 is shown, so the request hides it and starts no tween.
    tutorial->MoveArrowAnimation(1, 1, Movement::LEFT);
    EXPECT_FALSE(tutorial->arrows[1]->activeSelf());
    EXPECT_EQ(tutorial->arrows[1]->TweenCount(), 0);
    tutorial->MoveArrowAnimation(0, 0, Movement::UP);
    EXPECT_TRUE(tutorial->arrows[0]->activeInHierarchy());
    EXPECT_EQ(tutorial->arrows[0]->TweenCount(), 1);

    // Hiding the group leaves none shown; animating its arrow again now hides it back at its rest.
    tutorial->DisableTutorialArrowContainer(0);
    // -1 stands for no group shown, so it matches no container index.
    EXPECT_EQ(tutorial->currentTutorialArrowContainer, -1);
    EXPECT_FALSE(tutorial->tutorialContainers[0]->activeSelf());
    tutorial->MoveArrowAnimation(0, 0, Movement::UP);
    EXPECT_FALSE(tutorial->arrows[0]->activeSelf());
    // The swing started above may have moved the arrow, so hiding it must also put it back at its
    // rest position.
    EXPECT_EQ(tutorial->arrows[0]->transform.anchoredPosition(), tutorial->ArrowRestPosition(0));
}

TEST_F(TutorialHandlerTest, EachMovementSwingsByTheMovingAmountOnItsAxisWithItsSign) {
    struct Case {
        Movement movement;
        Vec2 offset;
    };
    // The offset is the far end of the swing, not the direction in the name: LEFT gives +15 on x.
    // The left arrow rests at a larger x than its marked point, so it swings away from the point
    // and back.
    const Case cases[] = {
        {Movement::UP, {0, 15}}, {Movement::DOWN, {0, -15}}, {Movement::LEFT, {15, 0}}, {Movement::RIGHT, {-15, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.movement));
        EXPECT_EQ(tutorial->MovementOffset(c.movement), c.offset);
    }
    // The amount is read at each call, so a change applies at once: 15 becomes 40 and RIGHT gives
    // (-40, 0).
    tutorial->movingAmount = 40;
    EXPECT_EQ(tutorial->MovementOffset(Movement::RIGHT), (Vec2{-40, 0}));
}

TEST_F(TutorialHandlerTest, AnArrowRestsWithItsTipOnTheGivenPointAndPointsItsWay) {
    // The picture points down and to the right; the arrow is turned so that it points the movement's way.
    const GameObject& up = *tutorial->arrows[0];
    const GameObject& left = *tutorial->arrows[1];
    // Distance from the arrow's position to its tip. To put the tip on the marked point, the arrow
    // itself sits this far off along one axis: UP at (500, 500 + reach), LEFT at (800 + reach,
    // 300).
    const float reach = TutorialHandler::ARROW_TIP * TutorialHandler::ARROW_SIZE;
    EXPECT_NEAR(up.transform.WorldPosition().x, 500, 0.01f);
    EXPECT_NEAR(up.transform.WorldPosition().y, 500 + reach, 0.01f);
    EXPECT_FLOAT_EQ(up.transform.localRotation(), -135);
    EXPECT_NEAR(left.transform.WorldPosition().x, 800 + reach, 0.01f);
    EXPECT_NEAR(left.transform.WorldPosition().y, 300, 0.01f);
    EXPECT_FLOAT_EQ(left.transform.localRotation(), 135);
    // Arrows are built inactive, so building a tutorial shows none of them yet.
    EXPECT_FALSE(up.activeSelf());
    EXPECT_FALSE(left.activeSelf());
}

TEST_F(TutorialHandlerTest, TheStepOperationsChangeTheModulesStepAndRunTheScriptsStep) {
    ASSERT_TRUE(LoadModule(*tutorialManager));
    // Set after loading, so the count starts from a known value: 4, then 5, 6 and back to 5.
    tutorialManager->tutorialStep = 4;
    tutorial->IncreaseTutorialStep();
    tutorial->IncreaseTutorialStep();
    tutorial->DecreaseTutorialStep();
    EXPECT_EQ(tutorialManager->tutorialStep, 5);
    // The script runs after each change and sees the new value, hence 5, 6, 5 and not 4, 5, 6.
    EXPECT_EQ(tutorial->stepsRun, (std::vector<int>{5, 6, 5}));
}

TEST_F(TutorialHandlerTest, ADescriptionBoxShowsItsTextBesideTheGotItButtonOrAcrossAndHidesTheOtherBox) {
    // Localization must be loaded because the box texts are compared with the values behind keys
    // such as "tut_8".
    ASSERT_TRUE(LoadModule(*localizationManager));
    ASSERT_TRUE(LoadModule(*tutorialManager));
    tutorial->BuildDescriptionBoxes(root, layout::Full().At({0, 0}, {1500, 230}, {210, 850}),
                                    layout::Full().At({0, 0}, {1500, 230}, {210, 20}));
    // The flag picks one of two texts in the box: true uses the one beside the got-it button,
    // false the one across the full width and hides the button. The number chooses the key, here
    // "tut_8".
    tutorial->EnableTopDescription(true, 8);
    EXPECT_TRUE(tutorial->descriptionContainerTop->activeSelf());
    EXPECT_FALSE(tutorial->descriptionContainerBottom->activeSelf());
    EXPECT_EQ(tutorial->descriptionTop->text, localizationManager->GetLocalizedValue("tut_8"));
    EXPECT_TRUE(tutorial->descriptionTop->gameObject().activeSelf());
    EXPECT_FALSE(tutorial->descriptionTopWithoutButton->gameObject().activeSelf());
    EXPECT_TRUE(tutorial->gotItButtonTop->gameObject().activeSelf());

    // Opening one box closes the other, with no separate hide call for the top one.
    tutorial->EnableBottomDescription(false, 3);
    EXPECT_FALSE(tutorial->descriptionContainerTop->activeSelf());
    EXPECT_TRUE(tutorial->descriptionContainerBottom->activeSelf());
    EXPECT_EQ(tutorial->descriptionBottomWithoutButton->text, localizationManager->GetLocalizedValue("tut_3"));
    EXPECT_FALSE(tutorial->descriptionBottom->gameObject().activeSelf());
    EXPECT_FALSE(tutorial->gotItButtonBottom->gameObject().activeSelf());

    // The got-it buttons move the tutorial on.
    tutorialManager->tutorialStep = 2;
    // The top box is hidden by now, but Press() still runs the button's action and moves the step
    // from 2 to 3.
    tutorial->gotItButtonTop->Press();
    EXPECT_EQ(tutorialManager->tutorialStep, 3);
    tutorial->HideBottomDescription();
    EXPECT_FALSE(tutorial->descriptionContainerBottom->activeSelf());
}

TEST_F(TutorialHandlerTest, ActivateCardDragSetsTheClickAndDropFlagsOfEveryCardObject) {
    GameObject hand("Hand");
    GameObject field("Field");
    auto& handClick = hand.AddComponent<FakeClickComponent>();
    auto& fieldClick = field.AddComponent<FakeClickComponent>();
    auto& fieldDrop = field.AddComponent<FakeDropComponent>();
    // The list covers the uneven cases: the hand has no drop component, the field has both, and
    // the null entry must be skipped.
    GameObject* cards[] = {&hand, &field, nullptr};
    TutorialHandler::ActivateCardDrag<FakeClickComponent, FakeDropComponent>(cards, true);
    EXPECT_TRUE(handClick.clickable && handClick.dragable);
    EXPECT_TRUE(fieldClick.clickable && fieldClick.dragable && fieldDrop.dropable);
    // The same call with false has to clear the flags again, since the components keep them
    // between calls.
    TutorialHandler::ActivateCardDrag<FakeClickComponent, FakeDropComponent>(cards, false);
    EXPECT_FALSE(handClick.clickable || handClick.dragable || fieldClick.clickable || fieldDrop.dropable);
}

}  // namespace
}  // namespace arvolt
