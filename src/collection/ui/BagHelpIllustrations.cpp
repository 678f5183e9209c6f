/*
 * Builds the three bag help pictures on one shared area and returns their objects in page order,
 * so a list index picks its page's picture.
 */
#include "collection/ui/BagHelpIllustrations.h"

#include "collection/ui/BagChangeCard.h"
#include "collection/ui/BagSellUpgradeCard.h"
#include "collection/ui/BagTrunkFilter.h"
#include "engine/core/GameObject.h"

namespace arvolt {

std::vector<GameObject*> BagHelpIllustrations::BuildBagPages(GameObject& area) {
    return {&BagChangeCard::Build(area).gameObject(), &BagSellUpgradeCard::Build(area).gameObject(), &BagTrunkFilter::Build(area).gameObject()};
}

}  // namespace arvolt
