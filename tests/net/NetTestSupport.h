#pragma once
// Runs one client call to its answer: starts it, then drains the client's queue until the answer came.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "LoopbackServer.h"
#include "online/net/NakamaClient.h"

namespace arvolt::test {

template <class T>
NetResult<T> Await(NakamaClient& client, const std::function<void(NetDone<T>)>& start) {
    std::optional<NetResult<T>> result;
    start([&](NetResult<T> answer) { result = std::move(answer); });
    if (!PollUntil(client, [&] { return result.has_value(); })) {
        return NetResult<T>::Failure({0, -1, "test: no answer came"});
    }
    return std::move(*result);
}

}  // namespace arvolt::test
