/*
 * Turns client storage requests into backend calls and wire answers. Write, Read and Delete take
 * their batch through ListOf, pull out members with Text and Permission, and give up the whole
 * call with an ApiError at the first bad item. Write and Delete collect their work first and
 * change stored data only after the last item has passed its checks. List walks a collection in
 * small backend pages and hands out a cursor when it stops early, while WriteAsServer stores a
 * record without the client checks. Between calls the class keeps only the backend reference and
 * the byte limit.
 */
#include "server/storage/StorageManager.h"

#include "server/core/ApiError.h"
#include "server/core/Cursor.h"
#include "server/core/Encoding.h"
#include "server/storage/WireJson.h"

namespace arvolt {
namespace {

constexpr size_t MAX_BATCH = 100;

// A missing member and an explicit null both read as "", so callers test for empty instead of for
// presence. A member of another type is an error and is not converted.
std::string Text(const nlohmann::json& object, const char* name) {
    if (!object.contains(name) || object[name].is_null()) return "";
    if (!object[name].is_string()) throw ApiError(ApiError::INVALID_ARGUMENT, std::string("Invalid ") + name + ".");
    return object[name].get<std::string>();
}

// Accepts 0 up to `highest` as a JSON number or a one-character string; missing or null gives
// `fallback`. Floats, booleans and longer strings leave the -1 in place and are rejected by the
// range check.
int Permission(const nlohmann::json& object, const char* name, int fallback, int highest) {
    if (!object.contains(name) || object[name].is_null()) return fallback;
    const auto& value = object[name];
    // Read at full width: a narrower read would wrap 4294967297 to a valid 1.
    int64_t permission = -1;
    // The unsigned case has to come first, because is_number_integer() is true for unsigned values
    // as well. The comparison is made in uint64_t, so a value above INT64_MAX cannot turn negative
    // or small on the way.
    if (value.is_number_unsigned())
        permission = value.get<uint64_t>() > static_cast<uint64_t>(highest) ? -1 : value.get<int64_t>();
    else if (value.is_number_integer())
        permission = value.get<int64_t>();
    else if (value.is_string() && value.get<std::string>().size() == 1)
        permission = value.get<std::string>()[0] - '0';
    // A one-character string is checked here too: "2" becomes 2, while "a" becomes 49 and falls
    // outside the range.
    if (permission < 0 || permission > highest)
        throw ApiError(ApiError::INVALID_ARGUMENT,
                       highest == 2 ? "Invalid Read permission supplied. It must be either 0, 1 or 2."
                                    : "Invalid Write permission supplied. It must be either 0 or 1.");
    return static_cast<int>(permission);
}

// Returns a reference into `request` or to the static empty list, so the request must outlive the
// result. A missing or null list counts as empty and the call then succeeds with nothing to do;
// 100 entries pass, 101 are refused.
const nlohmann::json& ListOf(const nlohmann::json& request, const char* name) {
    static const nlohmann::json EMPTY = nlohmann::json::array();
    if (!request.is_object() || !request.contains(name) || request[name].is_null()) return EMPTY;
    if (!request[name].is_array()) throw ApiError(ApiError::INVALID_ARGUMENT, std::string("Invalid ") + name + ".");
    if (request[name].size() > MAX_BATCH) throw ApiError(ApiError::INVALID_ARGUMENT, "Too many objects in one call.");
    return request[name];
}

}  // namespace

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
// The prefix ends in a dot, so "users.online.x" matches and "users.online" does not.
bool StorageManager::IsServerOnly(const std::string& collection) {
    return collection.rfind(SERVER_ONLY_PREFIX, 0) == 0;
}

nlohmann::ordered_json StorageManager::Write(const std::string& userId, const nlohmann::json& request) {
    const auto& objects = ListOf(request, "objects");
    const int64_t now = Encoding::NowSeconds();
    std::vector<StorageObject> writes;
    // Checks and writes in one transaction, so two writers cannot both pass the same version check.
    backend.RunInTransaction([&] {
        for (const auto& item : objects) {
            if (!item.is_object()) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid object.");
            StorageObject object;
            object.collection = Text(item, "collection");
            object.key = Text(item, "key");
            object.userId = userId;  // a client always writes its own objects, whatever it names
            object.value = Text(item, "value");
            // Sizes are in bytes, so a name with multi-byte UTF-8 characters reaches the limit of
            // 128 before it has 128 characters.
            if (object.collection.empty() || object.key.empty() || object.value.empty() ||
                object.collection.size() > 128 || object.key.size() > 128)
                throw ApiError(ApiError::INVALID_ARGUMENT,
                               "Invalid collection or key value supplied. They must be set.");
            // With exceptions switched off, parse returns a discarded value on broken text, which
            // lets the same ApiError cover bad syntax and valid JSON that is not an object, such
            // as [1].
            const auto value = nlohmann::json::parse(object.value, nullptr, false);
            if (value.is_discarded() || !value.is_object())
                throw ApiError(ApiError::INVALID_ARGUMENT, "Value must be a JSON object.");
            object.permissionRead = Permission(item, "permission_read", 1, 2);
            object.permissionWrite = Permission(item, "permission_write", 1, 1);
            if (IsServerOnly(object.collection))
                throw ApiError(ApiError::INVALID_ARGUMENT, "Storage write rejected - permission denied.");
            // Empty means write unconditionally, "*" means only create, and any other text must
            // equal the version of the stored object.
            const std::string version = Text(item, "version");
            const auto existing = backend.ReadObject(object.collection, object.key, userId);
            if (existing && existing->permissionWrite == 0)
                throw ApiError(ApiError::INVALID_ARGUMENT, "Storage write rejected - permission denied.");
            // With a stored version "abc", a request with "abc" or no version passes, while "*"
            // and "abd" fail. With nothing stored, "*" passes and "abc" fails.
            if ((version == "*" && existing) ||
                (!version.empty() && version != "*" && (!existing || existing->version != version)))
                throw ApiError(ApiError::INVALID_ARGUMENT, "Storage write rejected - version check failed.");
            // The version depends on the value text alone: writing the same text again gives the
            // same version, and a change of only the permissions does not alter it.
            object.version = Encoding::Md5Hex(object.value);
            // An overwrite keeps the first creation time; only the update time moves.
            object.createTime = existing ? existing->createTime : now;
            object.updateTime = now;
            writes.push_back(std::move(object));
        }
        // Kept apart from the checking loop so that a rejected item leaves through its exception
        // before the first object is written.
        for (const auto& object : writes) backend.WriteObject(object);
    });
    nlohmann::ordered_json response = nlohmann::ordered_json::object();
    // Acks follow the order of the request. An empty batch yields {} without an "acks" member.
    for (const auto& object : writes) response["acks"].push_back(WireJson::Ack(object));
    return response;
}

nlohmann::ordered_json StorageManager::Read(const std::string& userId, const nlohmann::json& request) {
    nlohmann::ordered_json response = nlohmann::ordered_json::object();
    for (const auto& id : ListOf(request, "object_ids")) {
        if (!id.is_object()) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid object id.");
        // Objects without an owner in the request are looked up under the nil UUID, which also
        // passes the UUID check below.
        std::string owner = Text(id, "user_id");
        if (owner.empty()) owner = NIL_USER;
        if (!Encoding::IsUuid(owner))
            throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid user ID - make sure user ID is a valid UUID.");
        const auto object = backend.ReadObject(Text(id, "collection"), Text(id, "key"), owner);
        // Missing objects and objects the caller may not read are both left out without an error,
        // so the answer does not tell them apart.
        if (!object) continue;
        // 2 is readable by everyone and 1 by the owner only. 0 is hidden from clients altogether,
        // the owner included.
        const bool readable = object->permissionRead == 2 || (object->permissionRead == 1 && owner == userId);
        if (readable) response["objects"].push_back(WireJson::Object(*object));
    }
    return response;
}

nlohmann::ordered_json StorageManager::Delete(const std::string& userId, const nlohmann::json& request) {
    const auto& ids = ListOf(request, "object_ids");
    std::vector<StorageObject> deletes;
    for (const auto& id : ids) {
        if (!id.is_object()) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid object id.");
        // The lookup uses the caller's id and ignores a "user_id" in the request, so another
        // user's object is simply not found.
        const auto object = backend.ReadObject(Text(id, "collection"), Text(id, "key"), userId);
        const std::string version = Text(id, "version");
        // One failing id rejects the whole batch, and the shared message does not say which of the
        // three reasons applied. An empty version skips the version test.
        if (!object || object->permissionWrite == 0 || (!version.empty() && version != object->version))
            throw ApiError(ApiError::INVALID_ARGUMENT,
                           "Storage delete rejected - not found, version check failed, or permission denied.");
        deletes.push_back(*object);
    }
    backend.RunInTransaction([&] {
        for (const auto& object : deletes) backend.DeleteObject(object.collection, object.key, object.userId);
    });
    return nlohmann::ordered_json::object();
}

nlohmann::ordered_json StorageManager::List(const std::string& callerId, const std::string& collection,
                                            const std::string& ownerId, int limit, const std::string& cursor) {
    if (limit < 1 || limit > 100)
        throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid limit - limit must be between 1 and 100.");
    if (!ownerId.empty() && !Encoding::IsUuid(ownerId))
        throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid user ID - make sure user ID is a valid UUID.");
    StorageBackend::ListPosition after;
    if (!cursor.empty()) {
        const auto fields = Cursor::Decode(cursor);
        // The cursor comes back from the client, so its types are checked before get() reads them:
        // "r" is the read permission, "k" the key and "u" the owner of the last object listed.
        if (!fields || !(*fields)["r"].is_number_integer() || !(*fields)["k"].is_string() ||
            !(*fields)["u"].is_string())
            throw ApiError(ApiError::INVALID_ARGUMENT, "Malformed cursor was used.");
        after = {(*fields)["r"].get<int>(), (*fields)["k"].get<std::string>(), (*fields)["u"].get<std::string>()};
    }
    // The caller's own listing holds their private objects too, first; anyone else's, and the listing across
    // every owner (no user id), only the public ones.
    const int minRead = ownerId == callerId ? 1 : 2;
    nlohmann::ordered_json response = nlohmann::ordered_json::object();
    // Small backend pages, so a listing of large values never holds more than a few of them beside its answer.
    constexpr int BACKEND_PAGE = 16;
    StorageBackend::ListPosition last = after;
    int listed = 0;
    size_t bytes = 0;
    // An object beyond a full page means there is a next one.
    for (;;) {
        const auto page = backend.ListObjects(collection, ownerId, minRead, after, BACKEND_PAGE);
        for (const auto& object : page) {
            // The first object is let through whatever its size; otherwise a value above the limit
            // would return an empty page with an unchanged position. With the default of 1048576
            // bytes, values of 600000 and 500000 end the page after the first.
            if (listed == limit || (listed > 0 && bytes + object.value.size() > maxListBytes)) {
                // The cursor names the last object already returned, not the one that did not fit,
                // because listing resumes after the position.
                response["cursor"] = Cursor::Encode({{"r", last.read}, {"k", last.key}, {"u", last.userId}});
                return response;
            }
            response["objects"].push_back(WireJson::Object(object));
            bytes += object.value.size();
            last = {object.permissionRead, object.key, object.userId};
            // Moves the start of the next backend query; the page being walked is already fetched
            // and is not affected.
            after = last;
            ++listed;
        }
        // A short page means the backend has no more. Exactly 16 objects cost one further query,
        // which may come back empty, and the answer then ends without a cursor.
        if (static_cast<int>(page.size()) < BACKEND_PAGE) break;
    }
    return response;
}

void StorageManager::WriteAsServer(const std::string& collection, const std::string& ownerId,
                                   const std::string& value) {
    const int64_t now = Encoding::NowSeconds();
    // The owner id serves as the key as well, so a collection holds one such record per owner and
    // a new write replaces it.
    const auto existing = backend.ReadObject(collection, ownerId, ownerId);
    // The fields are filled by position: 2 makes the record public, and 0 makes Write and Delete
    // refuse it for clients.
    StorageObject object{
        collection, ownerId, ownerId, value, Encoding::Md5Hex(value), 2, 0, existing ? existing->createTime : now, now};
    backend.WriteObject(object);
}

}  // namespace arvolt
