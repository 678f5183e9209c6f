#include "dictionary/ui/DictionaryUpgradeDialogHandler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "cards/CardInstanceManager.h"
#include "cards/ui/CardDetailHelper.h"
#include "cards/view/CardUiManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DialogShell.h"
#include "ui/FocusRing.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float CARD_SIZE = 156;
constexpr float LINK_WIDTH = 6;
// Where each form stands: its row (level) and its place across the row, in eighths of the width. The A branch
// grows on the left, the B branch on the right, each third level's pair under its second level.
struct Place {
    int row;
    float across;
};
constexpr std::array<Place, Card::BASIC_NAME_COUNT> PLACES = {{
    {0, 4},                           // _1
    {1, 2},   {2, 1}, {2, 3}, {3, 2},  // _2A, _3A1, _3A2, _4A
    {1, 6},   {2, 5}, {2, 7}, {3, 6},  // _2B, _3B1, _3B2, _4B
}};
// Each upgrade as (from, to): the first level splits in two, each second level in two, and each pair of third
// levels joins again in its fourth level.
constexpr std::array<std::pair<int, int>, 10> UPGRADES = {
    {{0, 1}, {0, 5}, {1, 2}, {1, 3}, {5, 6}, {5, 7}, {2, 4}, {3, 4}, {6, 8}, {7, 8}}};

}  // namespace

DictionaryUpgradeDialogHandler& DictionaryUpgradeDialogHandler::Build(GameObject& layer, CardDetailHelper* detail) {
    const Theme& theme = Theme::Standard();
    DialogShell& shell = DialogShell::Build(layer, NAME, theme.largeDialog, theme, {.titleKey = {}, .closeButton = true});
    auto& d = shell.gameObject().AddComponent<DictionaryUpgradeDialogHandler>();
    d.shell = &shell;
    d.cardDetail = detail;
    shell.onBack = [&d] { d.CloseDialog(); };
    shell.defaultButton = shell.closeButton;
    // The card's name in the title bar, beside the close button.
    const layout::Area inside = widgets::Content(theme.dialogPanel);
    const layout::Area bar = inside.Top(theme.closeButtonSize).Inset(
        {theme.closeButtonSize + theme.gap, 0, theme.closeButtonSize + theme.gap, 0});
    d.titleText = &widgets::Caption(*shell.panel, "Title", bar, theme.title);

    GameObject& content = *shell.content;
    const auto rows = layout::Rows(layout::Full(), {theme.lineHeight * 0.7f, layout::Fill}, theme.smallGap);
    TextStyle known = theme.label;
    known.alignment = Text::Alignment::CENTER;
    known.wrap = false;
    d.knownText = &widgets::Caption(content, "Known", rows[0], known);
    GameObject& tree = layout::Child(content, "Tree", rows[1]);
    const auto levels = layout::Rows(layout::Full(), 4, theme.smallGap);
    auto slotArea = [&levels](int i) {
        const Place p = PLACES[static_cast<size_t>(i)];
        const layout::Area row = levels[static_cast<size_t>(p.row)];
        const float at = p.across / 8;
        return row.Part({at, 0}, {at, 1}).Inset({-CARD_SIZE / 2, 0, -CARD_SIZE / 2, 0});
    };
    // The links first, so the cards stand on them: from a form's centre across at its row's middle to above the
    // form it upgrades to, then down to that form's centre. A joining pair meets in the bar between them.
    int link = 0;
    for (const auto& [from, to] : UPGRADES) {
        const Place a = PLACES[static_cast<size_t>(from)], b = PLACES[static_cast<size_t>(to)];
        const float x0 = std::min(a.across, b.across) / 8, x1 = std::max(a.across, b.across) / 8;
        const float yCross = (a.row + 0.5f) / 4, yEnd = (b.row + 0.5f) / 4;
        const float downX = b.across / 8;
        const layout::Area across{{x0, yCross}, {x1, yCross}, {-LINK_WIDTH / 2, -LINK_WIDTH / 2}, {LINK_WIDTH / 2, LINK_WIDTH / 2}};
        const layout::Area down{{downX, yCross}, {downX, yEnd}, {-LINK_WIDTH / 2, 0}, {LINK_WIDTH / 2, 0}};
        ++link;
        for (const auto& [name, area] : {std::pair{"Across", across}, std::pair{"Down", down}})
            layout::Child(tree, "Link " + std::to_string(link) + name, area)
                .AddComponent<Image>("", theme.colors.gold)
                .raycastTarget = false;
    }
    for (int i = 0; i < Card::BASIC_NAME_COUNT; ++i) {
        GameObject& slot = layout::Child(tree, "Form " + std::to_string(i), slotArea(i));
        CardUiManager& view = CardUiManager::Build(slot, "Card", {CARD_SIZE / 2, 0}, CARD_SIZE);
        // Centred in the slot's height, whatever the window.
        view.transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        view.transform().SetAnchoredPosition({0, 0});
        Button& button = view.gameObject().AddComponent<Button>();
        button.onClick.AddListener([&d, i] {
            if (d.cardDetail && d.seen[static_cast<size_t>(i)] && d.cardViews[static_cast<size_t>(i)]->GetCard())
                d.cardDetail->Show(*d.cardViews[static_cast<size_t>(i)]);
        });
        FocusRing::Attach(view.gameObject(), theme);
        d.cardViews[static_cast<size_t>(i)] = &view;
        d.cardButtons[static_cast<size_t>(i)] = &button;
    }
    return d;
}

void DictionaryUpgradeDialogHandler::InitDialog(const Card& card, const std::vector<std::string>& cardsSeen) {
    titleText->text = !card.jsonKey.empty() ? widgets::Localized(card.jsonKey) : card.name;
    const auto names = card.GetCardBasicNames();
    int count = 0;
    for (int i = 0; i < Card::BASIC_NAME_COUNT; ++i) {
        const std::string& id = names[static_cast<size_t>(i)];
        const bool isSeen = debug || std::find(cardsSeen.begin(), cardsSeen.end(), id) != cardsSeen.end();
        seen[static_cast<size_t>(i)] = isSeen;
        count += isSeen;
        std::optional<Card> instance =
            CardInstanceManager::instance ? CardInstanceManager::instance->GetInstanceOfCard(id) : std::nullopt;
        CardUiManager& view = *cardViews[static_cast<size_t>(i)];
        if (instance) instance->playerCard = isSeen ? Card::Owner::PLAYER_CARD : Card::Owner::ENEMY_CARD;
        view.gameFieldPos = -1;
        view.SetCard(instance, false, false);
        view.ChangeUiBasedOnCard();
        cardButtons[static_cast<size_t>(i)]->interactable = isSeen;
    }
    widgets::SetKey(*knownText, "dictionary_tree_known",
                    {{"known", std::to_string(count)}, {"all", std::to_string(Card::BASIC_NAME_COUNT)}});
}

void DictionaryUpgradeDialogHandler::Show() { shell->Open(); }

void DictionaryUpgradeDialogHandler::CloseDialog() { shell->Close(); }

bool DictionaryUpgradeDialogHandler::IsOpen() const { return shell && shell->IsOpen(); }

}  // namespace arvolt
