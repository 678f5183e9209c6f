#pragma once
// Forwards the server's old include path to the rules library; removed once server/ includes rules/fight/Board.h.
#include "rules/fight/Board.h"
