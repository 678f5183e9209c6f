#pragma once
// The realtime socket's envelopes: {"cid":"..","<message>":{..}} replies, pushed messages without a cid, and
// error envelopes with the realtime error numbering (which differs from the HTTP codes).
#include <nlohmann/json.hpp>
#include <string>

namespace arvolt {

class Envelope {
public:
    enum ErrorCode {
        RUNTIME_EXCEPTION = 0,
        UNRECOGNIZED_PAYLOAD = 1,
        MISSING_PAYLOAD = 2,
        BAD_INPUT = 3,
        MATCH_NOT_FOUND = 4,
        MATCH_JOIN_REJECTED = 5,
        RUNTIME_FUNCTION_NOT_FOUND = 6,
        RUNTIME_FUNCTION_EXCEPTION = 7,
    };

    static std::string Reply(const std::string& cid, const char* name, nlohmann::ordered_json body) {
        nlohmann::ordered_json envelope;
        if (!cid.empty()) envelope["cid"] = cid;
        envelope[name] = std::move(body);
        return Dump(envelope);
    }
    static std::string Push(const char* name, nlohmann::ordered_json body) { return Reply("", name, std::move(body)); }
    static std::string Void(const std::string& cid) {
        nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
        if (!cid.empty()) envelope["cid"] = cid;
        return Dump(envelope);
    }
    // Bytes that are not UTF-8 (which no parsed envelope holds, but a text made from other input might) are
    // replaced, so writing an envelope never fails.
    static std::string Dump(const nlohmann::ordered_json& envelope) {
        return envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    static std::string Error(const std::string& cid, int code, const std::string& message) {
        nlohmann::ordered_json error;
        if (code != 0) error["code"] = code;  // 0 is a default and left out
        error["message"] = message;
        return Reply(cid, "error", std::move(error));
    }
};

}  // namespace arvolt
