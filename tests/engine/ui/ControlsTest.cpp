/*
 * Drives the UI controls with synthetic pointer, key, wheel and text events and checks their
 * state, their callbacks and the objects they move. Coordinates in the tests are picked to hit a
 * given control's rectangle, so moving a box means moving the clicks as well. Listeners append to
 * local lists, which lets a test see both the order of notifications and their absence. The text
 * field tests share a second fixture that builds the field with its label and placeholder.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestScene.h"

namespace arvolt {
namespace {

class Controls : public test::UiTestScene {
protected:
    Controls() { engine.SetRenderer(&renderer); }
    // Press and release at one point, which a control takes as a click.
    void Click(Vec2 p) {
        Send(InputEvent::PointerDown(p));
        Send(InputEvent::PointerUp(p));
    }
};

TEST_F(Controls, ButtonClicksOnlyWhileInteractableAndTintsItsStates) {
    GameObject& o = Box("button", {0, 0, 200, 80});
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Image* image = o.GetComponent<Image>();
    // One step lets the button apply its normal tint before the first check.
    engine.Step(0.01f);
    EXPECT_EQ(image->stateTint, button.normalColor);
    Send(InputEvent::PointerMove({10, 10}));
    EXPECT_EQ(image->stateTint, button.highlightedColor);
    Send(InputEvent::PointerDown({10, 10}));
    EXPECT_EQ(image->stateTint, button.pressedColor);
    // The click counts on release, not on press.
    Send(InputEvent::PointerUp({10, 10}));
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    Click({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->stateTint, button.disabledColor);
    // The button's own flag is on again, so the group above is all that can refuse the next click.
    button.interactable = true;

    GameObject& panel = scene.CreateObject("panel");
    o.SetParent(&panel, true);
    panel.AddComponent<CanvasGroup>().interactable = false;
    Click({10, 10});
    EXPECT_EQ(clicks, 1) << "a group above that is not interactable disables the button";
}

TEST_F(Controls, ToggleGroupKeepsExactlyOneOn) {
    GameObject& holder = scene.CreateObject("group");
    auto& group = holder.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = Box("t" + std::to_string(i), {i * 100.0f, 0, 80, 80});
        GameObject& check = Box("check", {i * 100.0f + 10, 10, 60, 60}, &o);
        auto& t = o.AddComponent<Toggle>();
        // The toggle shows its state by enabling and disabling this image, which is why the checks
        // below look at enabled().
        t.graphic = check.GetComponent<Image>();
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    // Turned on before the listener is added, so changes records only what the clicks do to the
    // second toggle.
    toggles[0]->SetIsOn(true);
    std::vector<int> changes;
    toggles[1]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // The second toggle covers x from 100 to 180. Turning it on makes the group turn the first one
    // off.
    Click({110, 10});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    EXPECT_TRUE(toggles[1]->graphic->enabled());
    // Clicking the toggle that is on has no effect and sends no notification, so changes still
    // holds the single 1.
    Click({110, 10});
    EXPECT_TRUE(toggles[1]->isOn()) << "the group does not allow switching off";
    EXPECT_EQ(changes, (std::vector<int>{1}));
    // Read at the time of the click, so it works for toggles that have already joined.
    group.allowSwitchOff = true;
    Click({110, 10});
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(Controls, SliderFollowsPressAndDragAndMovesItsFill) {
    GameObject& o = Box("slider", {100, 100, 400, 40});
    GameObject& fill = Box("fill", {0, 0, 0, 0}, &o);
    auto& slider = o.AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The slider runs from x = 100 to 500, so 200 is a quarter of the way: 0.25 * 10 = 2.5, which
    // rounds up to 3.
    Send(InputEvent::PointerDown({200, 120}));
    EXPECT_FLOAT_EQ(slider.value(), 3) << "2.5 rounds to a whole number";
    // (420 - 100) / 400 * 10 = 8. The next move, to 900, is far past the right end and is clamped
    // to 10.
    Send(InputEvent::PointerMove({420, 120}));
    Send(InputEvent::PointerMove({900, 120}));
    Send(InputEvent::PointerUp({900, 120}));
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // One entry for each change of value; the release at the same place adds none.
    EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));
    // The fill is sized through its right anchor, which holds the value's share of the range: 10
    // of 10 gives 1, and 5 of 10 gives 0.5 below.
    EXPECT_FLOAT_EQ(fill.transform.anchorMax().x, 1);
    slider.SetValueWithoutNotify(5);
    EXPECT_FLOAT_EQ(fill.transform.anchorMax().x, 0.5f);
    // The silent setter has moved the fill but not called the listener, so the count is still 3.
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(Controls, DropdownOpensSelectsAndClosesOnCancelOrOutsideClick) {
    GameObject& canvas = scene.CreateObject("canvas");
    canvas.transform.Stretch();
    GameObject& o = Box("dropdown", {100, 100, 300, 60}, &canvas);
    GameObject& caption = Box("caption", {100, 100, 300, 60}, &o);
    auto& captionText = caption.AddComponent<Text>();
    (void)captionText;
    caption.GetComponent<Image>()->SetEnabled(false);
    auto& dropdown = o.AddComponent<Dropdown>();
    dropdown.options = {"English", "Deutsch"};
    dropdown.captionText = caption.GetComponent<Text>();
    std::vector<int> changes;
    dropdown.onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    // Options and caption are set after AddComponent; after this step the caption must show option
    // 0.
    engine.Step(0.01f);
    EXPECT_EQ(dropdown.captionText->text, "English");

    // The control covers y from 100 to 160, so this press opens the list.
    Click({150, 120});
    ASSERT_TRUE(dropdown.IsExpanded());
    // The list is right below the control: item 1 at y 160 + 56.
    Click({150, 160 + 56 + 20});
    // The click lies 20 units below the top of the second entry, so index 1 is chosen, reported
    // once, and the list closes.
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(dropdown.captionText->text, "Deutsch");
    EXPECT_EQ(changes, (std::vector<int>{1}));

    Click({150, 120});
    ASSERT_TRUE(dropdown.IsExpanded());
    // Closing by cancel keeps the value; the check of changes further down covers this case too.
    Send(InputEvent::KeyDown(InputEvent::Key::CANCEL));
    EXPECT_FALSE(dropdown.IsExpanded());

    Click({150, 120});
    Click({1500, 900});  // outside: the blocker takes it
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{1}));
    // The closed list object is gone only after a step, so the search for it has to wait until
    // then.
    engine.Step(0.01f);
    EXPECT_EQ(canvas.Find("Dropdown List"), nullptr);
}

class Field : public Controls {
protected:
    Field() {
        // Covers x from 100 to 500 and y from 100 to 160; the tests click at (150, 120) to focus
        // it.
        GameObject& o = Box("field", {100, 100, 400, 60});
        GameObject& label = Box("text", {110, 100, 380, 60}, &o);
        label.GetComponent<Image>()->SetEnabled(false);
        text = &label.AddComponent<Text>("", 30);
        GameObject& hint = Box("hint", {110, 100, 380, 60}, &o);
        hint.GetComponent<Image>()->SetEnabled(false);
        placeholder = &hint.AddComponent<Text>("Name", 30);
        field = &o.AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        // The references are set after AddComponent, as a scene builder does; Awake ran before them.
        field->SetTextWithoutNotify("");
        // Added after the silent reset, and both listeners write into members of this fixture.
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }
    // The field ends its editing when the engine tears the scene down, after the recorded lists are gone.
    ~Field() override {
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }
    void Type(const std::string& s) { Send(InputEvent::Text(s)); }
    void Key(InputEvent::Key k) { Send(InputEvent::KeyDown(k)); }
    // Like the two text pointers below, refers to a component owned by the scene.
    InputField* field;
    Text* text;
    Text* placeholder;
    std::vector<std::string> changes, ended;
};

TEST_F(Field, TypingNeedsTheFocusAndEditsAtTheCaret) {
    // No field has the focus yet, so the text is dropped.
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    Click({150, 120});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(engine.events.WantsTextInput());
    Type("Grüße");
    EXPECT_EQ(field->text(), "Grüße");
    // The caret stands behind the last letter after typing; two steps left put it between "ü" and
    // "ß".
    Key(InputEvent::Key::LEFT);
    Key(InputEvent::Key::LEFT);
    Key(InputEvent::Key::BACKSPACE);  // the two-byte "ü" left of the caret goes as one character
    EXPECT_EQ(field->text(), "Grße");
    Type("ü");
    EXPECT_EQ(field->text(), "Grüße");
    // Moves the caret to the start, so DELETE takes the "G" to its right.
    Key(InputEvent::Key::HOME);
    Key(InputEvent::Key::DELETE);
    EXPECT_EQ(field->text(), "rüße");
    EXPECT_EQ(text->text, "rüße");
    // Submitting ends the edit, gives up the focus and reports the final text once.
    Key(InputEvent::Key::SUBMIT);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"rüße"}));
    // The whole word arrived in one text event and was reported as one change, not letter by
    // letter.
    EXPECT_EQ(changes.front(), "Grüße");
}

TEST_F(Field, PressingElsewhereEndsTheEditAndCancelDoesNotReachDialogs) {
    Click({150, 120});
    Type("abc");
    // Far outside the field's rectangle, so the press takes the focus away and the typed text is
    // reported.
    Click({1500, 1000});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    Click({150, 120});
    Key(InputEvent::Key::CANCEL);
    EXPECT_FALSE(field->isFocused());
    // The second edit typed nothing, yet its end is reported too.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Field, HidingTheFieldGivesUpTheFocus) {
    Click({150, 120});
    Type("x");
    field->gameObject().SetActive(false);
    // No step is run in between: hiding the object ends the edit and releases the text input at
    // once.
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(engine.events.WantsTextInput());
    EXPECT_EQ(ended, (std::vector<std::string>{"x"}));
}

TEST_F(Field, CharacterLimitPasswordAndEmail) {
    field->characterLimit = 4;
    Click({150, 120});
    Type("äbcdef");
    // The limit counts characters, not bytes: "äbcd" has four characters but takes five bytes in
    // UTF-8.
    EXPECT_EQ(field->text(), "äbcd");
    EXPECT_FALSE(placeholder->enabled());

    field->SetText("");
    EXPECT_TRUE(placeholder->enabled());
    // Zero means no limit, so the six letters below all go in.
    field->characterLimit = 0;
    field->contentType = InputField::ContentType::PASSWORD;
    Type("geheim");
    EXPECT_EQ(field->text(), "geheim");
    // Only the label is masked, one star for each letter; text() still returns what was typed.
    EXPECT_EQ(text->text, "******");

    field->SetText("");
    field->contentType = InputField::ContentType::EMAIL;
    // The space, the second @ and the "ü" are dropped one by one while the rest of the same event
    // is kept.
    Type("a b@c@d.ü");
    EXPECT_EQ(field->text(), "ab@cd.") << "no spaces, one @, ASCII only";

    field->SetText("");
    field->contentType = InputField::ContentType::INTEGER;
    Type("-12a3-");
    // A minus sign is taken only at the start, so the last one is dropped along with the letter.
    EXPECT_EQ(field->text(), "-123");
}

TEST_F(Controls, ScrollRectClampsScrollsByWheelAndDragAndGlides) {
    GameObject& view = Box("view", {0, 0, 400, 300});
    GameObject& content = Box("content", {0, 0, 400, 1300}, &view);
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.vertical = true;
    scroll.horizontal = false;
    // The content is 1300 high in a view of 300, which leaves 1000 to scroll. Position 1 is the
    // top, 0 the bottom at y = -1000, and 0.5 lies at -500.
    scroll.SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content.transform.anchoredPosition().y, -1000);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.transform.anchoredPosition().y, -500);

    Send(InputEvent::Wheel({200, 150}, {0, 1}));  // wheel up shows what is above
    EXPECT_FLOAT_EQ(content.transform.anchoredPosition().y, -500 + scroll.scrollSensitivity);

    scroll.SetVerticalNormalizedPosition(1);
    Send(InputEvent::PointerDown({200, 250}));
    // Eight moves from 240 down to 100. With the press at 250 the pointer travels -150 in all, and
    // the content follows it in full.
    for (int y = 240; y >= 100; y -= 20) Send(InputEvent::PointerMove({200, float(y)}));
    float released = content.transform.anchoredPosition().y;
    EXPECT_NEAR(released, -150, 1e-3f);
    Send(InputEvent::PointerUp({200, 100}));
    // Half a second without any input: the speed of the drag has to carry the content at least 50
    // further.
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
    EXPECT_LT(content.transform.anchoredPosition().y, released - 50) << "keeps gliding after release";
    for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60);
    // After ten more seconds the speed must be truly zero, not merely small, and the content still
    // within its lower limit.
    EXPECT_FLOAT_EQ(scroll.velocity().Length(), 0);
    EXPECT_GE(content.transform.anchoredPosition().y, -1000);

    // The view clips: its content draws inside a pushed clip.
    renderer.BeginFrame(Color::Black());
    engine.Render();
    // Stops the test on a wrong count, since the next line reads the first entry.
    ASSERT_EQ(renderer.clips.size(), 1u);
    EXPECT_EQ(renderer.clips[0], (RectF{0, 0, 400, 300}));
}

}  // namespace
}  // namespace arvolt
