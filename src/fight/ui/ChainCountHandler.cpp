/*
 * One hidden box is built and reused for every placement: Begin resets it and picks the side,
 * Count runs as the chain grows, and End starts the fade. Begin and Count first kill the running
 * tweens, so the delayed fade of an earlier chain cannot hide the count of a new one.
 */
#include "fight/ui/ChainCountHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Layout.h"
#include "ui/LayoutOptOut.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace arvolt {

namespace {

constexpr float TAKEN_HEIGHT = 64;

}  // namespace

ChainCountHandler& ChainCountHandler::Build(GameObject& parent) {
    const Theme& theme = Theme::Standard();
    GameObject& root = parent.CreateChild(NAME);
    root.transform.SetAnchors({0, 0}, {0, 0});
    // The centre pivot makes the two spots the centre of the box.
    root.transform.SetPivot({0.5f, 0.5f});
    root.transform.SetSize(BOX_SIZE);
    auto& chain = root.AddComponent<ChainCountHandler>();
    chain.group = &root.AddComponent<CanvasGroup>();
    chain.group->blocksRaycasts = false;
    chain.group->interactable = false;
    // On the value strip's dark backing, so it reads over any picture.
    Image& backing = root.AddComponent<Image>("card_value_panel");
    backing.raycastTarget = false;
    const auto rows = layout::Rows(layout::Full().Inset({8, 2, 8, 4}), {TAKEN_HEIGHT, layout::Fill}, 0);
    TextStyle taken = theme.display;
    taken.color = theme.colors.light;
    taken.size = 58;
    taken.minSize = 30;
    chain.takenText = &widgets::Caption(root, "Taken", rows[0], taken);
    TextStyle combo = theme.label;
    combo.color = theme.colors.gold;
    combo.alignment = Text::Alignment::CENTER;
    combo.bold = true;
    combo.bestFit = true;
    combo.wrap = false;
    combo.size = 30;
    combo.minSize = 18;
    chain.comboText = &widgets::Caption(root, "Combo", rows[1], combo);
    root.SetActive(false);
    return chain;
}

void ChainCountHandler::Begin(bool enemy) {
    GameObject& self = gameObject();
    self.KillTweens();
    taken = 0;
    combo = 0;
    self.transform.SetAnchoredPosition(enemy ? enemySpot : playerSpot);
    self.SetActive(false);
}

void ChainCountHandler::Count(int takenSoFar, int links) {
    taken = takenSoFar;
    combo = links;
    GameObject& self = gameObject();
    self.KillTweens();
    // A count of zero hides the box again.
    self.SetActive(taken > 0);
    if (taken <= 0) return;
    // A fade that was cut short or completed leaves the alpha below 1, so it is restored here.
    group->alpha = 1;
    takenText->text = TakenText(taken);
    // Three cards taken with one link show "+3" alone; with two links the combo line appears too,
    // with count 2.
    comboText->gameObject().SetActive(combo >= COMBO_FROM);
    if (combo >= COMBO_FROM) widgets::SetKey(*comboText, COMBO_KEY, {{"count", std::to_string(combo)}});
    // A killed punch can leave the scale off, and the next one would start from there.
    self.transform.SetLocalScale({1, 1});
    Tween::PunchScale(self, {0.25f, 0.25f}, POP_TIME);
}

void ChainCountHandler::End() {
    // A chain that took nothing never showed the box, so there is nothing to fade.
    if (!gameObject().activeSelf()) return;
    GameObject& self = gameObject();
    Tween::Fade(*group, 0, FADE_TIME).SetDelay(STAY_TIME).OnComplete([&self] { self.SetActive(false); });
}

// A box faded to zero counts as hidden even while its object is still active.
bool ChainCountHandler::IsShown() const { return gameObject().activeInHierarchy() && group->alpha > 0; }

}  // namespace arvolt
