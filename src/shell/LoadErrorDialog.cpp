/*
 * Builds the panel that reports a failed start and quits the app from it. Create assembles a
 * dimmed full-canvas root, the panel and its widgets in code, then hands back the dialog component
 * that sits on the root. Label picks each fixed text, falling back to built-in English when the
 * text module cannot supply one. The button's click, OnCancel and OnKey all end in Quit, and
 * Update keeps the keyboard focus from being empty so that the key handlers can be reached.
 */
#include "shell/LoadErrorDialog.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Place.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"

namespace arvolt {

namespace {

// Plain colours, no pictures: the panel must show even when the content's pictures are what is broken.
const Color DIM = Color{0.03f, 0.04f, 0.08f, 0.92f};
const Color PANEL = Color::FromRgb(0x232A40);
const Color TITLE = Color::FromRgb(0xF2EBDD);
const Color MESSAGE = Color::FromRgb(0xD8DCE8);
const Color BUTTON = Color::FromRgb(0xB23A3A);
constexpr float PANEL_WIDTH = 1240;
constexpr float PANEL_HEIGHT = 600;
constexpr float PADDING = 60;
constexpr float TITLE_HEIGHT = 90;
constexpr float BUTTON_WIDTH = 320;
constexpr float BUTTON_HEIGHT = 100;

}  // namespace

LoadErrorDialog& LoadErrorDialog::Create(Scene& scene, const std::string& error) {
    GameObject& root = scene.CreateObject("LoadErrorDialog");
    root.transform.Stretch();
    root.AddComponent<Image>("", DIM);  // takes every press, so nothing behind the panel reacts
    auto& dialog = root.AddComponent<LoadErrorDialog>();

    GameObject& panel = Place(root, "Panel", {(CANVAS_WIDTH - PANEL_WIDTH) / 2, (CANVAS_HEIGHT - PANEL_HEIGHT) / 2,
                                              PANEL_WIDTH, PANEL_HEIGHT});
    panel.AddComponent<Image>("", PANEL);
    const float inner = PANEL_WIDTH - 2 * PADDING;
    dialog.title = &Place(panel, "Title", {PADDING, PADDING, inner, TITLE_HEIGHT})
                        .AddComponent<Text>(Label(TITLE_KEY, TITLE_ENGLISH), 56, TITLE);
    dialog.title->bold = true;
    dialog.title->alignment = Text::Alignment::CENTER;

    // The message fills what title and button leave free: it starts at 60 + 90 + 20 = 170, the
    // button at 600 - 60 - 100 = 440, so with a gap of 30 the text gets 440 - 30 - 170 = 240 units
    // of height. Changing one of the sizes above moves these along.
    const float messageTop = PADDING + TITLE_HEIGHT + 20;
    const float buttonTop = PANEL_HEIGHT - PADDING - BUTTON_HEIGHT;
    dialog.message = &Place(panel, "Message", {PADDING, messageTop, inner, buttonTop - 30 - messageTop})
                          .AddComponent<Text>(error, 34, MESSAGE);
    dialog.message->richText = false;  // content errors quote the file as it stands
    dialog.message->alignment = Text::Alignment::TOP;
    dialog.message->bestFit = true;
    dialog.message->minFontSize = 20;

    GameObject& quit =
        Place(panel, "QuitButton", {(PANEL_WIDTH - BUTTON_WIDTH) / 2, buttonTop, BUTTON_WIDTH, BUTTON_HEIGHT});
    quit.AddComponent<Image>("", BUTTON);
    dialog.quitButton = &quit.AddComponent<Button>();
    // The listener keeps a reference to the dialog, so the button must not be pressed after the
    // dialog component is gone.
    dialog.quitButton->onClick.AddListener([&dialog] { dialog.Quit(); });
    Text& caption =
        Place(quit, "Label", {0, 0, BUTTON_WIDTH, BUTTON_HEIGHT}).AddComponent<Text>(Label(QUIT_KEY, QUIT_ENGLISH), 44);
    caption.bold = true;
    caption.alignment = Text::Alignment::CENTER;
    return dialog;
}

std::string LoadErrorDialog::Label(std::string_view key, std::string_view english) {
    const LocalizationManager* texts = LocalizationManager::instance;
    if (texts == nullptr || !texts->GetIsReady()) {
        return std::string(english);
    }
    // A lookup reports an unknown key by returning the marker text, so comparing with that marker
    // is how a missing key is noticed here.
    std::string text = texts->GetLocalizedValue(key);
    return text == texts->missingTextString ? std::string(english) : text;
}

void LoadErrorDialog::Quit() { Application::Quit(); }

bool LoadErrorDialog::OnCancel() {
    Quit();
    return true;
}

bool LoadErrorDialog::OnKey(const InputEvent& key) {
    // Only the press counts; a release or another key event is reported as not handled.
    if (key.type != InputEvent::Type::KEY_DOWN) {
        return false;
    }
    if (key.key == InputEvent::Key::SUBMIT) {
        Quit();
        return true;
    }
    return false;  // Escape goes on to OnCancel
}

void LoadErrorDialog::Update() {
    // Takes the focus only when nothing holds it, so a selection made elsewhere is left alone.
    if (Engine* engine = Engine::Current(); engine != nullptr && engine->events.selected() == nullptr) {
        engine->events.SetSelected(&gameObject());
    }
}

}  // namespace arvolt
