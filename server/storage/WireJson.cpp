/*
 * Builds the JSON answers for users, storage objects, write acknowledgements and leaderboard
 * records, one function per shape and without shared state. An ordered_json keeps members in the
 * order they are assigned, so moving a line here changes the output.
 */
#include "server/storage/WireJson.h"

#include "server/core/Encoding.h"

namespace arvolt {

WireJson::Json WireJson::User(const UserRecord& user, bool online) {
    Json json;
    json["id"] = user.id;
    json["username"] = user.username;
    // Empty optional texts are left out, whereas the metadata further down is written even when
    // empty.
    if (!user.displayName.empty()) json["display_name"] = user.displayName;
    if (!user.langTag.empty()) json["lang_tag"] = user.langTag;
    json["metadata"] = user.metadata;
    if (!user.facebookId.empty()) json["facebook_id"] = user.facebookId;
    if (online) json["online"] = true;
    json["create_time"] = Encoding::Rfc3339(user.createTime);
    json["update_time"] = Encoding::Rfc3339(user.updateTime);
    return json;
}

WireJson::Json WireJson::Object(const StorageObject& o) {
    Json json;
    json["collection"] = o.collection;
    json["key"] = o.key;
    json["user_id"] = o.userId;
    json["value"] = o.value;
    json["version"] = o.version;
    // A client has to read a missing permission as 0, since 0 is the value that is not written.
    if (o.permissionRead != 0) json["permission_read"] = o.permissionRead;
    if (o.permissionWrite != 0) json["permission_write"] = o.permissionWrite;
    json["create_time"] = Encoding::Rfc3339(o.createTime);
    json["update_time"] = Encoding::Rfc3339(o.updateTime);
    return json;
}

WireJson::Json WireJson::Ack(const StorageObject& o) {
    Json json;
    json["collection"] = o.collection;
    json["key"] = o.key;
    json["version"] = o.version;
    json["user_id"] = o.userId;
    return json;
}

WireJson::Json WireJson::Record(const LeaderboardEntry& e, int rank) {
    Json json;
    json["leaderboard_id"] = e.leaderboardId;
    json["owner_id"] = e.ownerId;
    if (!e.username.empty()) json["username"] = e.username;
    // Zero scores are omitted. The others go out as text, because JSON readers that use doubles
    // lose exactness above 2^53.
    if (e.score != 0) json["score"] = std::to_string(e.score);
    if (e.subscore != 0) json["subscore"] = std::to_string(e.subscore);
    if (e.numScore != 0) json["num_score"] = e.numScore;
    json["metadata"] = e.metadata;
    json["create_time"] = Encoding::Rfc3339(e.createTime);
    json["update_time"] = Encoding::Rfc3339(e.updateTime);
    // Rank 0 stands for no rank and leaves the member out.
    if (rank != 0) json["rank"] = std::to_string(rank);
    json["max_num_score"] = 1000000;
    return json;
}

}  // namespace arvolt
