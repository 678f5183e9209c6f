#pragma once
// Awaitable: waits as long as the condition holds (the reverse of WaitUntil).
#include "engine/task/WaitUntil.h"

namespace arvolt {

class WaitWhile : public WaitUntil {
public:
    explicit WaitWhile(std::function<bool()> condition)
        : WaitUntil([c = std::move(condition)] { return !c(); }) {}
};

}  // namespace arvolt
