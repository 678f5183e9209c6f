#pragma once
// The popup a tap on a card opens during a match: the card detail popup the bag and the dictionary share.
#include "cards/ui/CardDetailHelper.h"

namespace arvolt {

using MatchCardDetailDialog = CardDetailHelper;

}  // namespace arvolt
