#pragma once
// Awaitable: resumes the task once the given number of scaled seconds (Time::time) has passed.
#include "engine/task/WaitForClock.h"

namespace arvolt {

using WaitForSeconds = WaitForClock<Time::time>;

}  // namespace arvolt
