#pragma once
// The storage API on top of the backend: writes always go to the caller's own objects, reads return only what
// the read permission allows, and the online result collections ("users.online.*") are written by the server
// alone. Values must be JSON objects; a version makes a write conditional. A listing holds a bounded number of
// objects at a time and ends its page early, with a cursor, once the values reach `maxListBytes`.
#include <nlohmann/json.hpp>
#include <string>

#include "server/storage/StorageBackend.h"

namespace arvolt {

class StorageManager {
public:
    static constexpr const char* SERVER_ONLY_PREFIX = "users.online.";
    static constexpr const char* NIL_USER = "00000000-0000-0000-0000-000000000000";

    static constexpr size_t DEFAULT_MAX_LIST_BYTES = 1 << 20;
    explicit StorageManager(StorageBackend& backend, size_t maxListBytes = DEFAULT_MAX_LIST_BYTES)
        : backend(backend), maxListBytes(maxListBytes) {}

    nlohmann::ordered_json Write(const std::string& userId, const nlohmann::json& request);   // {"objects":[...]}
    nlohmann::ordered_json Read(const std::string& userId, const nlohmann::json& request);    // {"object_ids":[...]}
    nlohmann::ordered_json Delete(const std::string& userId, const nlohmann::json& request);  // {"object_ids":[...]}
    nlohmann::ordered_json List(const std::string& callerId, const std::string& collection, const std::string& ownerId,
                                int limit, const std::string& cursor);

    // The server's own write, used for the online result records: public read, no client write.
    void WriteAsServer(const std::string& collection, const std::string& ownerId, const std::string& value);
    static bool IsServerOnly(const std::string& collection);

private:
    StorageBackend& backend;
    const size_t maxListBytes;
};

}  // namespace arvolt
