#pragma once
// The panel a start shows when the modules cannot load: why (the file, entry and field of the broken content) and
// a Quit button, pressed by mouse, touch, Enter or Escape. Its texts come from the current language, or from the
// built-in English when the text table is what failed. Built from the engine's widgets in one place, so the start
// screen can show the same panel and the UI kit can give it its look.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

namespace arvolt {

class Button;
class Scene;
class Text;

class LoadErrorDialog : public Component, public ICancelHandler, public ISelectHandler {
public:
    static constexpr const char* TITLE_KEY = "load_error_title";
    static constexpr const char* QUIT_KEY = "load_error_quit";
    static constexpr std::string_view TITLE_ENGLISH = "The game cannot start";
    static constexpr std::string_view QUIT_ENGLISH = "Quit";

    Text* title = nullptr;
    Text* message = nullptr;
    Button* quitButton = nullptr;

    // The panel over the whole canvas, as a new root of the scene, showing the error.
    static LoadErrorDialog& Create(Scene& scene, const std::string& error);
    // The key's text in the current language; the English one while the text module is not ready or lacks it.
    static std::string Label(std::string_view key, std::string_view english);

    // What the Quit button, Enter and Escape do: the app quits.
    void Quit();

    bool OnCancel() override;
    void OnSelect() override {}
    void OnDeselect() override {}
    bool OnKey(const InputEvent& key) override;
    void OnTextInput(std::string_view) override {}

protected:
    // Enter reaches the selected object only, so the panel keeps the keyboard focus while it shows.
    void Update() override;
};

}  // namespace arvolt
