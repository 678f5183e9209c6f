#include "collection/ui/BagSlot.h"

#include "cards/view/CardUiManager.h"
#include "collection/ui/BagCardClickHandler.h"
#include "collection/ui/BagCardEnterHandler.h"
#include "collection/ui/BagPageHandler.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteGlow.h"
#include "engine/ui/Text.h"
#include "ui/FocusRing.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float GLOW_SPREAD = 30;   // canvas units the light reaches beyond the card
constexpr float RING_WIDTH = 6;     // the lit frame around the card
constexpr float SOCKET_SIZE = 1.06f;
constexpr float HOVER_SCALE = 1.08f;  // a place under the carried card leans towards it
constexpr float INFO_SIZE = 0.36f;    // the info button, as a part of the card's side
constexpr float INFO_OVERHANG = 0.12f;  // how far it sits out past the card's corner, as a part of the card's side
constexpr const char* INFO_SIGN = "i";

}  // namespace

BagSlot& BagSlot::Build(GameObject& parent, const std::string& name, const layout::Area& area, float cardSize,
                        BagPageHandler& page, const Theme& theme) {
    GameObject& root = layout::Child(parent, name, area);
    auto& slot = root.AddComponent<BagSlot>();
    GameObject& glow = layout::Child(root, "Glow", layout::Full().Centred({cardSize, cardSize}));
    glow.AddComponent<LayoutOptOut>("a place's light shines around its card");
    slot.glow = &glow.AddComponent<SpriteGlow>();
    slot.glow->spread = GLOW_SPREAD;
    // A lit frame just outside the card, so a place that takes the card reads on parchment as well as in the chest.
    const float ringSize = cardSize + 2 * RING_WIDTH;
    GameObject& ring = layout::Child(glow, "Ring", layout::Full().Centred({ringSize, ringSize}));
    const layout::Area sides[] = {layout::Full().Top(RING_WIDTH), layout::Full().Bottom(RING_WIDTH),
                                  layout::Full().Left(RING_WIDTH), layout::Full().Right(RING_WIDTH)};
    for (int i = 0; i < 4; ++i) {
        Image& side = layout::Child(ring, "Side " + std::to_string(i), sides[i]).AddComponent<Image>("");
        side.raycastTarget = false;
        slot.ring[static_cast<size_t>(i)] = &side;
    }
    glow.SetActive(false);
    GameObject& socket = layout::Child(root, "Socket", layout::Full().Centred({cardSize * SOCKET_SIZE, cardSize * SOCKET_SIZE}));
    slot.socket = &socket.AddComponent<Image>("hand_slot");
    slot.socket->raycastTarget = true;  // an empty place still takes the pointer
    slot.view = &CardUiManager::Build(root, "Card", {0, 0}, cardSize);
    slot.view->bagIndex = 0;  // a bag-screen view: no blank board card
    GameObject& view = slot.view->gameObject();
    view.transform.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    view.transform.SetAnchoredPosition({0, 0});
    slot.button = &root.AddComponent<Button>();
    slot.button->targetGraphic = slot.socket;
    slot.button->onClick.AddListener([&page, &slot] { page.Press(slot); });
    FocusRing::Attach(root, theme);
    slot.drag = &view.AddComponent<BagCardClickHandler>();
    slot.drag->slot = &slot;
    slot.drag->page = &page;
    slot.drop = &root.AddComponent<BagCardEnterHandler>();
    slot.drop->slot = &slot;
    slot.drop->page = &page;
    // Drawn after the card, so it takes the press over the card and the focus moves to it from its place.
    const float info = cardSize * INFO_SIZE;
    const float reach = cardSize / 2 + cardSize * INFO_OVERHANG - info / 2;
    GameObject& infoObject = layout::Child(root, "Info", layout::Full().At({0.5f, 0.5f}, {info, info}, {reach, -reach}));
    infoObject.AddComponent<LayoutOptOut>("the info button sits on the chosen card's corner");
    slot.info = &widgets::PlainButton(infoObject, "Button", layout::Full(), theme.secondaryButton);
    TextStyle sign = theme.secondaryButton.caption;
    sign.size = info * 0.6f;
    sign.bold = true;
    sign.alignment = Text::Alignment::CENTER;
    widgets::Caption(slot.info->gameObject(), "Sign", layout::Full(), sign).text = INFO_SIGN;
    slot.info->onClick.AddListener([&page, &slot] { page.ShowDetail(slot); });
    infoObject.SetActive(false);
    return slot;
}

BagManager::Place BagSlot::Where() const {
    if (!view || !HasCard()) return {};
    return BagManager::Place::Of(view->deckIndex, view->bagIndex);
}

bool BagSlot::HasCard() const {
    const Card* card = view ? view->GetCard() : nullptr;
    return card && view->gameObject().activeSelf() && card->playerCard == Card::Owner::PLAYER_CARD;
}

void BagSlot::Show(BagManager::Place place) {
    BagManager* bag = BagManager::instance;
    std::optional<Card> card = bag ? bag->CardAt(place) : std::nullopt;
    view->deckIndex = place.IsDeck() ? place.index : -1;
    view->bagIndex = place.IsBag() ? place.index : -1;
    // The socket shows only where no card covers it: the trunk draws 17 pictures fewer a frame.
    socket->color.a = card ? 0 : 1;
    if (!card) {
        view->SetCard(std::nullopt, false, false);
        view->gameObject().SetActive(false);
        return;
    }
    view->gameObject().SetActive(true);
    view->SetCard(std::move(card), false, false);
    view->ChangeUiBasedOnCard();
}

void BagSlot::SetLight(Light newLight) {
    if (newLight == light) return;
    light = newLight;
    info->gameObject().parent()->SetActive(light == Light::CHOSEN);
    const float scale = light == Light::HOVER ? HOVER_SCALE : 1;
    view->gameObject().transform.SetLocalScale({scale, scale});
    // The socket a carried card left shows while the card is away.
    socket->color.a = !HasCard() || light == Light::CARRIED ? 1 : 0;
    if (light == Light::NONE) {
        glow->gameObject().SetActive(false);
        return;
    }
    const Theme& theme = Theme::Standard();
    glow->gameObject().SetActive(true);
    Color color = theme.colors.focus;
    switch (light) {
        case Light::TARGET:
            color = theme.colors.focus;
            glow->minAlpha = 0.35f;
            glow->maxAlpha = 0.8f;
            break;
        case Light::HOVER:
            color = theme.colors.better;
            glow->minAlpha = 0.9f;
            glow->maxAlpha = 1;
            break;
        default:
            color = theme.colors.player;
            glow->minAlpha = 0.7f;
            glow->maxAlpha = 1;
            break;
    }
    glow->color = color;
    if (light == Light::CARRIED) glow->color.a = 0;  // only the ring: the card's socket lies open
    for (Image* side : ring) side->color = color;
}

}  // namespace arvolt
