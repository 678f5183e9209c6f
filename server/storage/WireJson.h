#pragma once
// The stored records as the wire format shows them: members in the recorded order, defaults left out, int64
// numbers as strings, times in RFC 3339.
#include <nlohmann/json.hpp>

#include "server/storage/StorageBackend.h"

namespace arvolt {

class WireJson {
public:
    using Json = nlohmann::ordered_json;
    static Json User(const UserRecord& user, bool online);
    static Json Object(const StorageObject& object);
    static Json Ack(const StorageObject& object);
    static Json Record(const LeaderboardEntry& entry, int rank);
};

}  // namespace arvolt
