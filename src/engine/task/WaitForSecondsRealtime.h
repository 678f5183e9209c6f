#pragma once
// Awaitable: resumes the task once the given number of unscaled seconds has passed, also while timeScale is 0.
#include "engine/task/WaitForClock.h"

namespace arvolt {

using WaitForSecondsRealtime = WaitForClock<Time::unscaledTime>;

}  // namespace arvolt
