#pragma once
// Forwards the server's old include path to the rules library; removed once server/ includes rules/cards/CardCatalogue.h.
#include "rules/cards/CardCatalogue.h"
