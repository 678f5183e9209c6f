#pragma once
// A one-line text field: pressing it takes the keyboard focus, typed text (UTF-8) goes in at the caret within the
// character limit and the content type; Return or Cancel end the edit, as does a press elsewhere. Password fields
// show one '*' per character.
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace arvolt {

class GameObject;
class Image;
class Text;

class InputField : public Selectable, public ISelectHandler {
public:
    enum class ContentType { STANDARD, PASSWORD, EMAIL, INTEGER, ALPHANUMERIC };

    Text* textComponent = nullptr;
    Text* placeholder = nullptr;   // shown while the field is empty
    int characterLimit = 0;        // in characters (code points); 0 is no limit
    ContentType contentType = ContentType::STANDARD;
    Color caretColor = Color::White();
    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    int caretPosition() const { return caret; }  // in characters
    void SetCaretPosition(int position);
    bool isFocused() const { return focused; }
    // Takes or gives up the keyboard focus through the event system.
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    bool OnKey(const InputEvent& key) override;
    void OnTextInput(std::string_view utf8) override;

    // Whether one character (a UTF-8 sequence) is allowed at this position of the text by the content type.
    bool Accepts(std::string_view character, const std::string& current) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void ShowText();
    void EnsureCaret();
    int Length() const;

    std::string value;
    int caret = 0;
    bool focused = false;
    GameObject* caretObject = nullptr;
    Image* caretImage = nullptr;
    double focusTime = 0;
};

}  // namespace arvolt
