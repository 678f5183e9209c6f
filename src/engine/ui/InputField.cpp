/*
 * Keeps one line of UTF-8 text, edits it at a caret and mirrors it into a text component. The
 * caret counts characters, so an edit turns it into byte offsets before touching the string.
 * Typing, Backspace and Delete change a copy, which Set trims to the limit, stores, shows and
 * announces. Update draws the caret, blinking from a focus time that typing and keys restart.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/input/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/task/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace arvolt {

namespace {
constexpr std::string_view EMAIL_SPECIALS = "!#$%&'*+-/=?^_`{|}~.@";
}

void InputField::Awake() {
    Selectable::Awake();
    ShowText();
}

// Does nothing once the caret exists or while there is no text component, so Update can call it
// each frame. The caret is anchored to the text's left edge at mid height, which lets Update use a
// measured text width directly as its x.
void InputField::EnsureCaret() {
    // Scene code sets textComponent after adding the field, so the caret is made on first use.
    if (caretObject || !textComponent) return;
    caretObject = &textComponent->gameObject().CreateChild("Caret");
    caretObject->transform.SetAnchors({0, 0.5f}, {0, 0.5f});
    caretObject->transform.SetPivot({0, 0.5f});
    caretObject->transform.SetSize({3, textComponent->fontSize * 1.1f});
    caretImage = &caretObject->AddComponent<Image>("", caretColor);
    caretImage->raycastTarget = false;
    caretImage->SetEnabled(false);
}

int InputField::Length() const { return Utf8::Length(value); }

void InputField::SetCaretPosition(int position) {
    caret = std::clamp(position, 0, Length());
    focusTime = Time::unscaledTime;
}

// The limit is applied before the comparison: with a limit of 3 and the value "abc", setting
// "abcd" changes nothing and raises no callback. The content type is checked for typed text, not
// here.
void InputField::Set(std::string text, bool notify) {
    if (characterLimit > 0 && Utf8::Length(text) > characterLimit)
        text = text.substr(0, Utf8::ByteOffset(text, characterLimit));
    if (text == value) {
        ShowText();
        return;
    }
    value = std::move(text);
    caret = std::min(caret, Length());
    ShowText();
    if (notify) onValueChanged.Invoke(value);
}

void InputField::ShowText() {
    if (textComponent) {
        textComponent->richText = false;  // typed text is shown as typed
        textComponent->wrap = false;
        if (contentType == ContentType::PASSWORD)
            textComponent->text.assign(static_cast<std::size_t>(Length()), '*');
        else
            textComponent->text = value;
    }
    if (placeholder) placeholder->SetEnabled(value.empty());
}

void InputField::ActivateInputField() {
    if (EngineContext* engine = EngineContext::Current(); engine && engine->events)
        engine->events->SetSelected(&gameObject());
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    EngineContext* engine = EngineContext::Current();
    if (engine && engine->events && engine->events->selected() == &gameObject())
        engine->events->SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnSelect() {
    if (!IsInteractable() || focused) return;
    focused = true;
    EnsureCaret();
    caret = Length();
    focusTime = Time::unscaledTime;
}

void InputField::OnDeselect() {
    if (!focused) return;
    // Cleared before onEndEdit, so a handler that deactivates the field again returns early
    // instead of raising the event twice.
    focused = false;
    if (caretImage) caretImage->SetEnabled(false);
    onEndEdit.Invoke(value);
}

bool InputField::Accepts(std::string_view ch, const std::string& current) const {
    // Control characters and DEL are refused for every content type. The cast matters: as a signed
    // char, the lead byte of a multi-byte character would be negative and be refused too.
    if (ch.empty() || static_cast<unsigned char>(ch[0]) < 0x20 || ch == "\x7f") return false;
    bool ascii = ch.size() == 1;
    unsigned char c = static_cast<unsigned char>(ch[0]);
    switch (contentType) {
        case ContentType::STANDARD:
        case ContentType::PASSWORD: return true;
        case ContentType::INTEGER: return ascii && (std::isdigit(c) || (c == '-' && caret == 0 && current.find('-') == std::string::npos));
        case ContentType::ALPHANUMERIC: return ascii && std::isalnum(c);
        case ContentType::EMAIL:
            if (!ascii) return false;
            if (c == '@') return current.find('@') == std::string::npos;
            return std::isalnum(c) || EMAIL_SPECIALS.find(static_cast<char>(c)) != std::string_view::npos;
    }
    return false;
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused || !IsInteractable()) return;
    std::string text = value;
    int position = caret;
    // Editing a copy gives one change event for the whole input. With a limit of 5, the value
    // "abc" and the caret at 1, "XYZ" gives "aXYbc" with the caret at 3; Z is dropped. A refused
    // character is skipped, and later ones still go in.
    for (std::string_view ch : Utf8::Characters(utf8)) {
        if (characterLimit > 0 && Utf8::Length(text) >= characterLimit) break;
        // Checks against the growing copy: "a@b@c" pasted into an empty EMAIL field becomes
        // "a@bc".
        if (!Accepts(ch, text)) continue;
        text.insert(Utf8::ByteOffset(text, position), ch);
        ++position;
    }
    caret = position;
    focusTime = Time::unscaledTime;
    Set(std::move(text), true);
}

bool InputField::OnKey(const InputEvent& key) {
    if (!focused) return false;
    using Key = InputEvent::Key;
    focusTime = Time::unscaledTime;
    switch (key.key) {
        case Key::BACKSPACE:
            if (caret > 0) {
                std::string text = value;
                std::size_t from = Utf8::ByteOffset(text, caret - 1), to = Utf8::ByteOffset(text, caret);
                text.erase(from, to - from);
                // Must come before Set: at the end of "abc" Set would clamp the caret to 2, and a
                // decrement after that would leave it at 1.
                --caret;
                Set(std::move(text), true);
            }
            return true;
        case Key::DELETE:
            if (caret < Length()) {
                std::string text = value;
                std::size_t from = Utf8::ByteOffset(text, caret), to = Utf8::ByteOffset(text, caret + 1);
                text.erase(from, to - from);
                Set(std::move(text), true);
            }
            return true;
        case Key::LEFT: SetCaretPosition(caret - 1); return true;
        case Key::RIGHT: SetCaretPosition(caret + 1); return true;
        case Key::HOME: SetCaretPosition(0); return true;
        case Key::END: SetCaretPosition(Length()); return true;
        case Key::SUBMIT:
        case Key::CANCEL:
            // Leaving the field uses the key, so a dialog behind it does not also close on Cancel.
            DeactivateInputField();
            return true;
        default: return false;
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();  // a hidden field keeps no keyboard focus
}

void InputField::Update() {
    Selectable::Update();
    // OnKey does not test interactability, so a field that becomes non-interactable during an edit
    // gives up its focus here.
    if (focused && !IsInteractable()) DeactivateInputField();
    if (focused) EnsureCaret();
    if (!caretImage) return;
    // Lit for the first half of each second since focusTime: shown 0.3 s after a key, hidden at
    // 0.7 s. Steady typing therefore keeps the caret visible.
    bool blinkOn = std::fmod(Time::unscaledTime - focusTime, 1.0) < 0.5;
    caretImage->SetEnabled(focused && blinkOn);
    caretImage->color = caretColor;
    if (!focused) return;
    Renderer* renderer = EngineContext::Current() ? EngineContext::Current()->renderer : nullptr;
    float x = 0;
    if (renderer && textComponent) {
        // Measures the displayed text, not the value, so in a password field the caret follows the
        // asterisks.
        std::string shown = textComponent->text.substr(0, Utf8::ByteOffset(textComponent->text, caret));
        x = renderer->MeasureText(FontSpec{textComponent->fontSize, textComponent->bold}, shown).x;
    }
    caretObject->transform.SetAnchoredPosition({x, 0});
}

}  // namespace arvolt
