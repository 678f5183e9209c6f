/*
 * Builds the common frame of a dialog (dim, panel, optional title and close button, content area)
 * and animates its opening and closing. Build leaves the container inactive and the panel at scale
 * zero; Open grows the panel, and Update waits for full size before it moves the focus. Close ends
 * at once, while Shrink animates first and then calls Close. The close button and OnCancel both go
 * through onBack, so replacing that one function changes both ways out.
 */
#include "ui/DialogShell.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DialogBackgroundManager.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

DialogShell& DialogShell::Build(GameObject& parent, const std::string& name, Vec2 panelSize, const Theme& theme,
                                const Options& options) {
    GameObject& container = layout::Child(parent, name, layout::Full());
    auto& background = container.AddComponent<DialogBackgroundManager>();
    background.dialogContainer = &container;
    auto& shell = container.AddComponent<DialogShell>();
    shell.background = &background;
    shell.openTime = theme.openTime;
    shell.closeTime = theme.closeTime;
    // The dim takes the presses meant for the screen behind.
    layout::Child(container, "Background", layout::Full()).AddComponent<Image>("", theme.colors.dim);

    shell.panel = &layout::Child(container, "Dialog", layout::Full().Centred(panelSize));
    widgets::Sliced(*shell.panel, theme.dialogPanel.picture);
    layout::Area inside = widgets::Content(theme.dialogPanel);
    if (!options.titleKey.empty() || options.closeButton) {
        // The bar is as high as the taller of title and close button, so the button does not reach
        // into the content below.
        const float bar = std::max(theme.titleHeight, options.closeButton ? theme.closeButtonSize : 0.0f);
        const auto rows = layout::Rows(inside, {bar, layout::Fill}, theme.gap);
        // The title keeps clear of the close button on both sides, so it stays centred.
        const float side = options.closeButton ? theme.closeButtonSize + theme.gap : 0;
        if (!options.titleKey.empty())
            shell.title = &widgets::Label(*shell.panel, "Title", rows[0].Inset({side, 0, side, 0}), theme.title,
                                          options.titleKey);
        if (options.closeButton) {
            shell.closeButton = &widgets::IconButton(
                *shell.panel, "CloseButton", rows[0].At({1, 0.5f}, {theme.closeButtonSize, theme.closeButtonSize}),
                theme.closeButton, "icon_close");
            shell.closeButton->onClick.AddListener([&shell] {
                // onBack is looked up at the press, so a function assigned after Build takes
                // effect.
                if (shell.onBack) shell.onBack();
            });
            shell.onBack = [&shell] { shell.Close(); };
        }
        inside = rows[1];
    }
    shell.content = &layout::Child(*shell.panel, "Content", inside);
    shell.panel->transform.SetLocalScale({0, 0});
    container.SetActive(false);
    return shell;
}

bool DialogShell::IsOpen() const { return gameObject().activeSelf(); }

Tween& DialogShell::Open() {
    background->Open();
    // A player who moves by keys finds the focus on the default button once the panel has grown and can be reached.
    Engine* engine = Engine::Current();
    // Decided at opening: if nothing holds the focus then, as with a player using the mouse, the
    // default button is not focused later.
    focusWhenGrown = engine && engine->events.focused() && defaultButton;
    // A shrink still running would pull against the growth and call Close on the reopened dialog
    // when it finished.
    panel->KillTweens();
    panel->transform.SetLocalScale({0, 0});
    Tween& grow = Tween::Scale(*panel, {1, 1}, openTime).SetEase(Ease::Type::OUT_QUINT);
    return grow;
}

void DialogShell::Close() {
    panel->KillTweens();
    panel->transform.SetLocalScale({0, 0});
    background->Close();
}

Tween& DialogShell::Shrink(bool horizontalOnly) {
    panel->KillTweens();
    // The horizontal form leaves the height alone; Close then sets both scales to zero.
    Tween& shrink = horizontalOnly ? Tween::ScaleX(*panel, 0, closeTime) : Tween::Scale(*panel, {0, 0}, closeTime);
    return shrink.SetEase(Ease::Type::OUT_QUINT).OnComplete([this] { Close(); });
}

void DialogShell::Update() {
    // Both axes must have reached 1, so a dialog closed while growing gets no focus.
    if (!focusWhenGrown || panel->transform.localScale().x < 1 || panel->transform.localScale().y < 1) return;
    focusWhenGrown = false;
    if (Engine* engine = Engine::Current(); engine && defaultButton)
        engine->events.SetFocus(&defaultButton->gameObject());
}

bool DialogShell::OnCancel() {
    // Without onBack the cancel is reported as not handled.
    if (!IsOpen() || !onBack) return false;
    onBack();
    return true;
}

}  // namespace arvolt
