/*
 * Drives the event system with synthetic input and checks which object receives which event. Boxes
 * are placed at known coordinates, Probe and Dragged components write what they receive into one
 * journal, and the tests compare its exact order. The cases go from plain raycasts over clicks and
 * bubbling to drags, several fingers, the cancel key and objects that vanish or appear under a
 * pointer. A dragged element can be lifted above its siblings, which changes what a racyast finds
 * until the pointer is released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTestScene.h"

namespace arvolt {
namespace {

// Records every pointer event it receives as "name:Event".
class Probe : public Component,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IDropHandler {
public:
    Probe(std::vector<std::string>& journal) : journal(journal) {}
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    // Adds the name of the dragged object, or "?" when the event carries none, so a drop can be
    // traced to its source.
    void OnDrop(PointerEventData& d) override { Note("Drop:" + (d.pointerDrag ? d.pointerDrag->name : "?")); }

private:
    void Note(const std::string& what) { journal.push_back(gameObject().name + ":" + what); }
    std::vector<std::string>& journal;
};

// A draggable card: lifts itself and follows the pointer; optionally lets raycasts through while dragged.
class Dragged : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // With passThrough set, the object needs a CanvasGroup beside this component, because the
    // begin and end handlers switch its raycast blocking.
    Dragged(std::vector<std::string>& journal, bool passThrough) : journal(journal), passThrough(passThrough) {}
    void OnBeginDrag(PointerEventData& d) override {
        journal.push_back("BeginDrag");
        // The handler asks for the lift through the event data; the event system then reports the
        // object as lifted until the release.
        d.liftWhileDragging = true;
        if (passThrough) gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = false;
    }
    void OnDrag(PointerEventData& d) override {
        ++drags;
        // The object sits at the pointer after each drag event, so a card that blocks raycasts
        // stays under it.
        transform().SetWorldPosition(d.position);
    }
    void OnEndDrag(PointerEventData&) override {
        journal.push_back("EndDrag");
        // Undoes the change from OnBeginDrag; without it the card could not be hit or dragged
        // again.
        if (passThrough) gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
    }
    int drags = 0;

private:
    std::vector<std::string>& journal;
    bool passThrough;
};

class Events : public test::UiTestScene {
protected:
    std::vector<std::string> journal;
    // Presses, moves in even steps and releases at the target. From x 50 to 600 in five steps, the
    // moves land at 160, 270, 380, 490 and 600, and the last one is exactly the end point.
    void Drag(Vec2 from, Vec2 to, int steps = 5, int id = InputEvent::MOUSE_POINTER) {
        Send(InputEvent::PointerDown(from, id));
        for (int i = 1; i <= steps; ++i) Send(InputEvent::PointerMove(Lerp(from, to, float(i) / steps), id));
        Send(InputEvent::PointerUp(to, id));
    }
};

TEST_F(Events, TopMostRaycastTargetTakesTheHitAndCanvasGroupsCanLetItThrough) {
    GameObject& back = Box("back", {0, 0, 400, 400});
    GameObject& front = Box("front", {100, 100, 100, 100});
    // Both boxes contain this point; the later sibling is drawn on top and takes the hit.
    EXPECT_EQ(engine.events.Raycast({150, 150}), &front);
    EXPECT_EQ(engine.events.Raycast({50, 50}), &back);
    EXPECT_EQ(engine.events.Raycast({500, 500}), nullptr);

    // Each block switches off one reason for "front" to be hit and restores it before the next, so
    // the hit on "back" has a single cause each time.
    front.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(engine.events.Raycast({150, 150}), &back);
    front.GetComponent<Image>()->raycastTarget = true;

    auto& group = front.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(engine.events.Raycast({150, 150}), &back);
    group.blocksRaycasts = true;

    front.SetActive(false);
    EXPECT_EQ(engine.events.Raycast({150, 150}), &back);
    front.SetActive(true);

    front.SetAsFirstSibling();  // now drawn below
    EXPECT_EQ(engine.events.Raycast({150, 150}), &back);
}

TEST_F(Events, ClipsHideWhatLiesOutsideThem) {
    GameObject& view = Box("view", {0, 0, 200, 200});
    view.AddComponent<RectMask>();
    GameObject& item = Box("item", {150, 150, 200, 200}, &view);
    // The item covers 150 to 350 on both axes and the view clips at 200. The point 175 lies in
    // both; 300 lies in the item alone and hits nothing.
    EXPECT_EQ(engine.events.Raycast({175, 175}), &item);
    EXPECT_EQ(engine.events.Raycast({300, 300}), nullptr) << "the part outside the clip is not there";
}

TEST_F(Events, ClickNeedsPressAndReleaseOnTheSameControlAndEventsBubbleToTheParent) {
    GameObject& button = Box("button", {0, 0, 200, 100});
    button.AddComponent<Probe>(journal);
    // It covers 10 to 60 on both axes, so the press at 20 and the release at 30 hit the label
    // first and reach the button as its parent.
    GameObject& label = Box("label", {10, 10, 50, 50}, &button);  // a raycast target without handlers
    (void)label;
    Send(InputEvent::PointerMove({20, 20}));
    Send(InputEvent::PointerDown({20, 20}));
    Send(InputEvent::PointerUp({30, 30}));
    // Up is delivered before Click. The move between press and release stays on the same control,
    // so the click counts.
    EXPECT_EQ(journal, (std::vector<std::string>{"button:Enter", "button:Down", "button:Up", "button:Click"}));

    journal.clear();
    Send(InputEvent::PointerDown({20, 20}));
    Send(InputEvent::PointerMove({500, 500}));
    Send(InputEvent::PointerUp({500, 500}));
    // Exit arrives as soon as the pointer leaves, but Up still goes to the control that was
    // pressed and not to what lies under the release.
    EXPECT_EQ(journal, (std::vector<std::string>{"button:Down", "button:Exit", "button:Up"}))
        << "released elsewhere: no click";
}

TEST_F(Events, DragStartsOnlyBeyondTheThresholdAndThenNoClick) {
    GameObject& card = Box("card", {0, 0, 100, 100});
    card.AddComponent<CanvasGroup>();
    auto& dragged = card.AddComponent<Dragged>(journal, false);
    card.AddComponent<Probe>(journal);
    // Set explicitly, since the distances below are chosen around it: (5, 5) is about 7.1 units
    // and (8, 8) about 11.3.
    engine.events.dragThreshold = 10;
    Send(InputEvent::PointerDown({50, 50}));
    Send(InputEvent::PointerMove({55, 55}));  // 7 units: still a press
    EXPECT_FALSE(engine.events.IsDragging());
    Send(InputEvent::PointerMove({58, 58}));  // 11 units: a drag
    EXPECT_TRUE(engine.events.IsDragging());
    EXPECT_TRUE(engine.events.IsLifted(card));
    Send(InputEvent::PointerUp({58, 58}));
    EXPECT_FALSE(engine.events.IsLifted(card));
    // The move that crosses the threshold both begins the drag and delivers the first OnDrag. The
    // release adds none.
    EXPECT_EQ(dragged.drags, 1);
    // No Click follows Up once a drag has begun. The card blocks raycasts and so receives its own
    // drop, which comes before EndDrag.
    EXPECT_EQ(journal, (std::vector<std::string>{"card:Enter", "card:Down", "BeginDrag", "card:Up",
                                                 "card:Drop:card", "EndDrag"}));
}

TEST_F(Events, ALiftedElementThatLetsRaycastsThroughDropsOnTheTargetBelow) {
    GameObject& target = Box("target", {500, 0, 200, 200});
    target.AddComponent<Probe>(journal);
    GameObject& card = Box("card", {0, 0, 100, 100});
    card.AddComponent<CanvasGroup>();
    card.AddComponent<Dragged>(journal, true);
    // Only the last of the five moves, at x 600, is over the target that spans 500 to 700, so it
    // is entered once.
    Drag({50, 50}, {600, 100});
    // Dropped, the card blocks raycasts again where it lies, over the target under the resting mouse.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"BeginDrag", "target:Enter", "target:Drop:card", "EndDrag", "target:Exit"}));
}

TEST_F(Events, ALiftedElementThatBlocksRaycastsCatchesItsOwnDrop) {
    GameObject& target = Box("target", {500, 0, 200, 200});
    target.AddComponent<Probe>(journal);
    GameObject& card = Box("card", {0, 0, 100, 100});
    card.AddComponent<CanvasGroup>();
    card.AddComponent<Dragged>(journal, false);
    Drag({50, 50}, {600, 100});
    // Counts just the drop, because other events on the target do not matter here. The card
    // follows the pointer and takes the hit in its place.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "target:Drop:card"), 0);
}

TEST_F(Events, ALiftedElementIsHitAboveLaterSiblings) {
    GameObject& card = Box("card", {0, 0, 100, 100});
    card.AddComponent<CanvasGroup>();
    card.AddComponent<Dragged>(journal, false);
    GameObject& cover = Box("cover", {0, 0, 1000, 1000});
    card.SetAsFirstSibling();
    EXPECT_EQ(engine.events.Raycast({50, 50}), &cover);
    // The cover is above, so the press goes to it: move the card on top to start the drag.
    card.SetAsLastSibling();
    Send(InputEvent::PointerDown({50, 50}));
    // Sent below the cover after the press but before the drag starts, so that only the lift can
    // bring it above.
    card.SetAsFirstSibling();
    Send(InputEvent::PointerMove({80, 80}));
    EXPECT_TRUE(engine.events.IsLifted(card));
    // By sibling order the cover would win at this point, as it did at (50, 50) above.
    EXPECT_EQ(engine.events.Raycast({80, 80}), &card);
    Send(InputEvent::PointerUp({80, 80}));
}

TEST_F(Events, TouchFingersAreIndependentPointers) {
    GameObject& left = Box("left", {0, 0, 100, 100});
    left.AddComponent<Probe>(journal);
    GameObject& right = Box("right", {200, 0, 100, 100});
    right.AddComponent<Probe>(journal);
    // Finger 0 stays down while finger 1 presses and releases, so each pointer must keep its own
    // pressed and hovered object.
    Send(InputEvent::PointerDown({50, 50}, 0));
    Send(InputEvent::PointerDown({250, 50}, 1));
    Send(InputEvent::PointerUp({250, 50}, 1));
    Send(InputEvent::PointerUp({50, 50}, 0));
    // Unlike a mouse, a finger leaves nothing hovering: Exit follows its Click. Finger 1's release
    // does not touch the state of "left".
    EXPECT_EQ(journal, (std::vector<std::string>{"left:Enter", "left:Down", "right:Enter", "right:Down", "right:Up",
                                                 "right:Click", "right:Exit", "left:Up", "left:Click",
                                                 "left:Exit"}));
}

TEST_F(Events, TheLastPointerKindFollowsWhatPressedMovedOrScrolledLast) {
    using Kind = EventSystem::PointerKind;
    EXPECT_EQ(engine.events.lastPointerKind(), Kind::NONE);
    Send(InputEvent::PointerMove({10, 10}));
    EXPECT_EQ(engine.events.lastPointerKind(), Kind::MOUSE);
    Send(InputEvent::PointerDown({10, 10}, 0));
    EXPECT_EQ(engine.events.lastPointerKind(), Kind::TOUCH);
    Send(InputEvent::Wheel({10, 10}, {0, 1}));
    EXPECT_EQ(engine.events.lastPointerKind(), Kind::MOUSE);
    // A release counts as well: lifting the finger turns the kind back to touch after the wheel
    // had set it to mouse.
    Send(InputEvent::PointerUp({10, 10}, 0));
    EXPECT_EQ(engine.events.lastPointerKind(), Kind::TOUCH);
    // Keys and text say nothing about the pointer.
    Send(InputEvent::KeyDown(InputEvent::Key::TAB));
    Send(InputEvent::Text("a"));
    EXPECT_EQ(engine.events.lastPointerKind(), Kind::TOUCH);
}

// Takes the cancel key while open and closes on it. Returning false hands the key on to the next
// handler, so a closed dialog does not block those below.
class Dialog : public Component, public ICancelHandler {
public:
    Dialog(std::vector<std::string>& journal, bool open) : journal(journal), open(open) {}
    bool OnCancel() override {
        if (!open) return false;
        journal.push_back(gameObject().name + " closes");
        open = false;
        return true;
    }

private:
    std::vector<std::string>& journal;
    bool open;
};

TEST_F(Events, CancelGoesToTheTopMostHandlerThatTakesIt) {
    scene.CreateObject("lower").AddComponent<Dialog>(journal, true);
    scene.CreateObject("upper").AddComponent<Dialog>(journal, true);
    // Created after "upper" and therefore asked first, but it declines, and the key goes on.
    scene.CreateObject("closed").AddComponent<Dialog>(journal, false);
    // Would be the topmost open dialog, but an inactive object is not asked.
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<Dialog>(journal, true);
    hidden.SetActive(false);
    Send(InputEvent::KeyDown(InputEvent::Key::CANCEL));
    EXPECT_EQ(journal, (std::vector<std::string>{"upper closes"}));
    Send(InputEvent::KeyDown(InputEvent::Key::CANCEL));
    // By now both active dialogs are closed, so this press finds no taker and leaves the journal
    // as it was.
    Send(InputEvent::KeyDown(InputEvent::Key::CANCEL));
    EXPECT_EQ(journal, (std::vector<std::string>{"upper closes", "lower closes"}));
}

TEST_F(Events, DestroyedObjectsDropOutOfThePointerState) {
    GameObject& card = Box("card", {0, 0, 100, 100});
    card.AddComponent<CanvasGroup>();
    card.AddComponent<Dragged>(journal, false);
    Send(InputEvent::PointerDown({50, 50}));
    Send(InputEvent::PointerMove({90, 90}));
    // Destroyed in the middle of its drag; the event system still holds it as the dragged object
    // at this moment.
    GameObject::Destroy(&card);
    Send(InputEvent::PointerMove({95, 95}));
    Send(InputEvent::PointerUp({95, 95}));  // no end-drag call into freed memory
    EXPECT_EQ(journal, (std::vector<std::string>{"BeginDrag"}));
}

// A dialog that opens over a control under a resting mouse ends the control's hover; when it goes, the hover is back.
TEST_F(Events, AnObjectShownUnderARestingMouseTakesTheHover) {
    GameObject& button = Box("button", {0, 0, 100, 100});
    button.AddComponent<Probe>(journal);
    Send(InputEvent::PointerMove({50, 50}));
    EXPECT_EQ(journal, (std::vector<std::string>{"button:Enter"}));
    GameObject& dim = Box("dim", {0, 0, 400, 400});
    dim.AddComponent<Probe>(journal);
    // No pointer event is sent: the step itself looks again at what lies under the resting mouse.
    // The old control gets Exit before the new one gets Enter.
    engine.Step(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"button:Enter", "button:Exit", "dim:Enter"}));
    dim.SetActive(false);
    engine.Step(1.0f / 60);
    // The dialog still receives its Exit although it has just been made inactive, so enters and
    // exits stay paired.
    EXPECT_EQ(journal, (std::vector<std::string>{"button:Enter", "button:Exit", "dim:Enter", "dim:Exit", "button:Enter"}));
}

}  // namespace
}  // namespace arvolt
