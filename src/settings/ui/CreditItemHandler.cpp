/*
 * Builds one row of the credits page and opens its link. Build asks IsWebLink once whether the
 * row's parts go on a full-size button or straight on the row. A press runs OpenLink, which tests
 * the stored link again, since it can also be called on a row that got no button.
 */
#include "settings/ui/CreditItemHandler.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

CreditItemHandler& CreditItemHandler::Build(GameObject& parent, const std::string& name, const layout::Area& area,
                                            const CreditItem& item) {
    const Theme& theme = Theme::Standard();
    GameObject& row = layout::Child(parent, name, area);
    auto& handler = row.AddComponent<CreditItemHandler>();
    handler.creditItem = item;
    GameObject* body = &row;
    if (IsWebLink(item.link)) {
        handler.button = &widgets::PlainButton(row, "Link", layout::Full(), theme.secondaryButton);
        handler.button->onClick.AddListener([&handler] { handler.OpenLink(); });
        body = &handler.button->gameObject();
    }
    const auto parts = layout::Columns(layout::Full().Inset({theme.smallGap, 0, theme.margin, 0}),
                                       {theme.iconSize, layout::Share(1), layout::Share(2)}, theme.gap);
    handler.image = &widgets::Picture(*body, "Icon", parts[0].Centred({theme.iconSize, theme.iconSize}), item.icon);
    // On a button the texts take the button's caption style, otherwise the plain label's; the
    // subject then copies the type's style without bold.
    TextStyle type = handler.button ? theme.secondaryButton.caption : theme.label;
    type.alignment = Text::Alignment::LEFT;
    type.wrap = true;
    TextStyle subject = type;
    subject.bold = false;
    // The enum value is the index into TYPE_KEYS, so both must keep one order: MUSIC is 2 and
    // picks "option_credits_type_music".
    handler.typeText =
        &widgets::Label(*body, "Type", parts[1], type, CreditItem::TYPE_KEYS[static_cast<size_t>(item.type)]);
    handler.subjectText = &widgets::Caption(*body, "Subject", parts[2], subject, item.subject);
    return handler;
}

bool CreditItemHandler::IsWebLink(std::string_view link) {
    return link.starts_with("https://") || link.starts_with("http://");
}

bool CreditItemHandler::OpenLink() const {
    if (!IsWebLink(creditItem.link)) {
        return false;
    }
    return Application::OpenURL(creditItem.link);
}

}  // namespace arvolt
