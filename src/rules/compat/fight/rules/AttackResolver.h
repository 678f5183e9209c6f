#pragma once
// Forwards the server's old include path to the rules library; removed once server/ includes rules/fight/AttackResolver.h.
#include "rules/fight/AttackResolver.h"
