#pragma once
// What the client tests share: running one client call to its answer, and session tokens for peers that are no
// real server.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "LoopbackServer.h"
#include "online/net/Base64.h"
#include "online/net/NakamaClient.h"
#include "online/net/NakamaSession.h"

namespace arvolt::test {

// A session token the client can read: it is never checked by the client, only by a server. By default it expires
// in an hour.
inline std::string TokenFor(const std::string& userId, int64_t expires = NakamaSession::NowUnixSeconds() + 3600) {
    const auto part = [](const std::string& text) {
        std::string encoded = base64::Encode(text);
        for (char& c : encoded) c = c == '+' ? '-' : c == '/' ? '_' : c;
        while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
        return encoded;
    };
    return part(R"({"alg":"HS256","typ":"JWT"})") + "." +
           part(nlohmann::json{{"uid", userId}, {"usn", "peer"}, {"exp", expires}}.dump()) + ".signature";
}

// Runs one client call to its answer: starts it, then drains the client's queue until the answer came.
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
