/*
 * Builds the HTTP requests for sign-in, account, storage, friends, leaderboards and RPCs, and
 * turns their answers into typed results. Each public call makes a path, a query and a JSON body
 * and hands them to Send with a handler for the answer. The handler first runs ObjectBody, which
 * yields either a parsed object or a NetError, and then calls done with a value or that error.
 * Sign-in and refresh identify themselves with the server key, the other calls with the session's
 * auth token. The handlers own what they need and do not capture the client.
 */
#include "online/net/NakamaClient.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "online/net/Base64.h"

namespace arvolt {

using nlohmann::json;

// Status 0 means that no HTTP answer came, so no number is shown. Otherwise the status follows the
// text: message "not found" with status 404 reads "not found (404)".
std::string NetError::ToString() const {
    if (status == 0) return message.empty() ? std::string("no answer from the server") : message;
    return (message.empty() ? std::string("server error") : message) + " (" + std::to_string(status) + ")";
}

NetError ErrorFromResponse(const HttpResponse& response) {
    NetError error;
    error.status = response.status;
    // Without an HTTP answer there is no body to read, and the transport's own text is the whole
    // explanation.
    if (response.status == 0) {
        error.message = response.transportError;
        return error;
    }
    // The false argument turns exceptions off: a body that is not JSON, such as a proxy's HTML
    // page, becomes a discarded value, which is_object() then rejects.
    const json body = json::parse(response.body, nullptr, false);
    if (body.is_object()) {
        if (body["code"].is_number_integer()) error.code = body["code"].get<int>();
        if (body["message"].is_string()) error.message = body["message"].get<std::string>();
    }
    // Keeps the message from being empty for any answered request: a 502 without a usable message
    // becomes "the server answered 502".
    if (error.message.empty()) error.message = "the server answered " + std::to_string(response.status);
    return error;
}

namespace {

// The body of a successful answer as a JSON object; none (with the error) when it is not one.
std::optional<json> ObjectBody(const HttpResponse& response, NetError& error) {
    if (response.status < 200 || response.status >= 300) {
        error = ErrorFromResponse(response);
        return std::nullopt;
    }
    json body = json::parse(response.body, nullptr, false);
    // A 2xx status is not enough. An empty body or a JSON array fails here too, so even the calls
    // that return NetNothing need an object, if only {}.
    if (!body.is_object()) {
        error.status = response.status;
        error.message = "the server's answer is not a JSON object";
        return std::nullopt;
    }
    return body;
}

// Reads a field as text without throwing. A number is written out, so 42 and "42" both give "42";
// a missing field, null, a boolean or a nested value gives "", which callers treat as absent.
std::string Text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return "";
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return found->dump();
    return "";
}

// Unlike Text, keeps a missing or null field apart from an empty string, and writes any other
// value that is not a string as its JSON text.
std::optional<std::string> OptionalText(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    return found->dump();
}

// Returns void so that a handler can write "return Fail(done, error)" and leave in one statement,
// which keeps done from being called a second time further down.
template <class T>
void Fail(const NetDone<T>& done, NetError error) {
    done(NetResult<T>::Failure(std::move(error)));
}

// Gives none for an entry that is not an object, and ParseRecords then skips it. Rank and username
// stay unset when the server sent none, so a caller must test them before use.
std::optional<LeaderboardRecord> RecordFrom(const json& entry) {
    if (!entry.is_object()) return std::nullopt;
    LeaderboardRecord record;
    record.ownerId = Text(entry, "owner_id");
    record.rank = OptionalText(entry, "rank");
    record.score = OptionalText(entry, "score");
    record.username = OptionalText(entry, "username");
    // The server leaves a zero score out of its answer.
    if (!record.score) record.score = "0";
    return record;
}

// The query needs the words; std::to_string on a bool would give "1" or "0".
std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

NakamaClient::NakamaClient(ServerAddress address, NetOptions options)
    : address(std::move(address)), io(std::make_unique<NetIo>(options)) {}

NakamaClient::~NakamaClient() = default;

// Keeps letters, digits and - _ . ~ and writes each other byte as % and two hex digits: "a b&c"
// becomes "a%20b%26c". It works on bytes, so a character of several UTF-8 bytes gives several
// escapes.
std::string NakamaClient::UrlEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // With a signed char, bytes from 0x80 up would be negative, which std::isalnum does not
        // accept and which would index HEX out of range.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
    }
    return out;
}

// HTTP Basic credentials are "user:password" in Base64. The server key is the user name and the
// password is empty, so the colon must stay.
std::string NakamaClient::ServerKeyAuthorization() const {
    return "Basic " + base64::Encode(address.serverKey + ":");
}

// The one way from this class to the network. target must already be encoded, since it goes into
// the request as it stands, and authorization is the complete header value including "Basic " or
// "Bearer ".
void NakamaClient::Send(std::string method, std::string target, std::string authorization, std::string body,
                        Parse parse) {
    HttpRequest request;
    request.method = std::move(method);
    request.target = std::move(target);
    request.authorization = std::move(authorization);
    request.body = std::move(body);
    io->Http(address, std::move(request), std::move(parse));
}

// Shared by the three sign-in calls: kind is the last part of the path, and body holds the
// credentials of that kind. The query is appended unchanged, so callers encode the values they put
// in it.
void NakamaClient::Authenticate(std::string kind, std::string query, std::string body, NetDone<NakamaSession> done) {
    Send("POST", "/v2/account/authenticate/" + kind + "?" + query, ServerKeyAuthorization(), std::move(body),
         [done = std::move(done)](const HttpResponse& response) {
             NetError error;
             const auto answer = ObjectBody(response, error);
             if (!answer) return Fail(done, error);
             // User id and expiry are read out of the auth token itself, so the two tokens are all
             // that is needed from the answer. A refresh token that cannot be decoded does not
             // fail the sign-in; the session just comes without one.
             auto session = NakamaSession::Restore(Text(*answer, "token"), Text(*answer, "refresh_token"));
             if (!session) {
                 error.status = response.status;
                 error.message = "the server's answer holds no readable session";
                 return Fail(done, error);
             }
             const auto created = answer->find("created");
             // The type is tested before get<bool>(), which throws on other types. An absent field
             // counts as an existing account.
             session->created = created != answer->end() && created->is_boolean() && created->get<bool>();
             done({std::move(session), {}});
         });
}

void NakamaClient::AuthenticateEmail(std::string email, std::string password, bool create,
                                     std::optional<std::string> username, NetDone<NakamaSession> done) {
    std::string query = "create=" + Bool(create);
    // An absent username leaves the parameter out altogether, which differs from sending an empty
    // one. With create true and "a b" the query is "create=true&username=a%20b".
    if (username) query += "&username=" + UrlEncode(*username);
    Authenticate("email", query, json{{"email", email}, {"password", password}}.dump(), std::move(done));
}

void NakamaClient::AuthenticateCustom(std::string id, bool create, std::optional<std::string> username,
                                      NetDone<NakamaSession> done) {
    std::string query = "create=" + Bool(create);
    if (username) query += "&username=" + UrlEncode(*username);
    Authenticate("custom", query, json{{"id", id}}.dump(), std::move(done));
}

void NakamaClient::AuthenticateFacebook(std::string token, bool create, std::optional<std::string> username,
                                        NetDone<NakamaSession> done) {
    std::string query = "create=" + Bool(create) + "&import=true";
    if (username) query += "&username=" + UrlEncode(*username);
    Authenticate("facebook", query, json{{"token", token}}.dump(), std::move(done));
}

// Uses the server key because the auth token may already have expired. It does not test
// CanRefresh, so a caller who wants to save a pointless request asks that first.
void NakamaClient::SessionRefresh(const NakamaSession& session, NetDone<NakamaSession> done) {
    Send("POST", "/v2/account/session/refresh", ServerKeyAuthorization(),
         json{{"token", session.refreshToken}}.dump(),
         [done = std::move(done), refreshToken = session.refreshToken](const HttpResponse& response) {
             NetError error;
             const auto answer = ObjectBody(response, error);
             if (!answer) return Fail(done, error);
             std::string newRefresh = Text(*answer, "refresh_token");
             // When the answer brings a refresh token it replaces the old one; otherwise the old
             // one is carried over, as the new session would have none and could not be refreshed
             // again.
             auto session = NakamaSession::Restore(Text(*answer, "token"), newRefresh.empty() ? refreshToken : newRefresh);
             if (!session) {
                 error.status = response.status;
                 error.message = "the server's answer holds no readable session";
                 return Fail(done, error);
             }
             done({std::move(session), {}});
         });
}

void NakamaClient::GetAccount(const NakamaSession& session, NetDone<NakamaAccount> done) {
    Send("GET", "/v2/account", "Bearer " + session.authToken, "", [done = std::move(done)](const HttpResponse& response) {
        NetError error;
        const auto answer = ObjectBody(response, error);
        if (!answer) return Fail(done, error);
        const auto user = answer->find("user");
        // The user id is the one field an account cannot do without. A missing username or display
        // name is passed on as "".
        if (user == answer->end() || !user->is_object() || Text(*user, "id").empty()) {
            error.status = response.status;
            error.message = "the server's account answer has no user";
            return Fail(done, error);
        }
        done({NakamaAccount{Text(*user, "id"), Text(*user, "username"), Text(*user, "display_name")}, {}});
    });
}

void NakamaClient::UpdateAccount(const NakamaSession& session, std::string displayName, NetDone<NetNothing> done) {
    Send("PUT", "/v2/account", "Bearer " + session.authToken, json{{"display_name", displayName}}.dump(),
         [done = std::move(done)](const HttpResponse& response) {
             NetError error;
             // Only success matters here: the object is checked for and its content is not read.
             if (!ObjectBody(response, error)) return Fail(done, error);
             done({NetNothing{}, {}});
         });
}

void NakamaClient::WriteStorageObjects(const NakamaSession& session, std::vector<StorageWrite> objects,
                                       NetDone<NetNothing> done) {
    // Starts as an array, not as the default null, so that an empty list is sent as [].
    json list = json::array();
    for (const auto& object : objects) {
        list.push_back({{"collection", object.collection},
                        {"key", object.key},
                        {"value", object.value},
                        {"permission_read", object.permissionRead},
                        {"permission_write", object.permissionWrite}});
    }
    Send("PUT", "/v2/storage", "Bearer " + session.authToken, json{{"objects", list}}.dump(),
         [done = std::move(done)](const HttpResponse& response) {
             NetError error;
             if (!ObjectBody(response, error)) return Fail(done, error);
             done({NetNothing{}, {}});
         });
}

void NakamaClient::ReadStorageObjects(const NakamaSession& session, std::vector<StorageReadId> ids,
                                      NetDone<std::vector<NakamaStorageObject>> done) {
    // The ids travel in the body, which is why this read is a POST. As above, no ids still gives
    // an array.
    json list = json::array();
    for (const auto& id : ids) {
        list.push_back({{"collection", id.collection}, {"key", id.key}, {"user_id", id.userId}});
    }
    Send("POST", "/v2/storage", "Bearer " + session.authToken, json{{"object_ids", list}}.dump(),
         [done = std::move(done)](const HttpResponse& response) {
             NetError error;
             const auto answer = ObjectBody(response, error);
             if (!answer) return Fail(done, error);
             std::vector<NakamaStorageObject> objects;
             const auto found = answer->find("objects");
             // An answer without "objects" is a success with an empty list; the field with another
             // type is an error. Entries that are not objects are skipped, so results must be
             // matched by collection and key and not by their position in ids.
             if (found != answer->end()) {
                 if (!found->is_array()) {
                     error.status = response.status;
                     error.message = "the server's storage answer is malformed";
                     return Fail(done, error);
                 }
                 for (const auto& entry : *found) {
                     if (!entry.is_object()) continue;
                     objects.push_back({Text(entry, "collection"), Text(entry, "key"), Text(entry, "user_id"),
                                        Text(entry, "value")});
                 }
             }
             done({std::move(objects), {}});
         });
}

void NakamaClient::ListFriends(const NakamaSession& session, std::optional<int> state, int limit, std::string cursor,
                               NetDone<FriendList> done) {
    std::string target = "/v2/friend?limit=" + std::to_string(limit);
    // The state is optional because 0 is a value that can be asked for: limit 20 and state 0 give
    // "/v2/friend?limit=20&state=0".
    if (state) target += "&state=" + std::to_string(*state);
    if (!cursor.empty()) target += "&cursor=" + UrlEncode(cursor);
    Send("GET", target, "Bearer " + session.authToken, "", [done = std::move(done)](const HttpResponse& response) {
        NetError error;
        const auto answer = ObjectBody(response, error);
        if (!answer) return Fail(done, error);
        FriendList list;
        // Pass this cursor to the next call for the following page. It is "" when the answer has
        // none, and a paging loop must stop there, because "" would ask for the first page again.
        list.cursor = Text(*answer, "cursor");
        const auto found = answer->find("friends");
        if (found != answer->end() && found->is_array()) {
            for (const auto& entry : *found) {
                // contains() has to come first: indexing a const JSON object with a key it lacks
                // is undefined. An entry without a user object is skipped and the rest of the list
                // is kept.
                if (!entry.is_object() || !entry.contains("user") || !entry["user"].is_object()) continue;
                const json& user = entry["user"];
                NakamaFriend friendEntry;
                friendEntry.userId = Text(user, "id");
                friendEntry.username = Text(user, "username");
                friendEntry.displayName = Text(user, "display_name");
                friendEntry.online = user.contains("online") && user["online"].is_boolean() && user["online"].get<bool>();
                // An absent state becomes 0, so the caller cannot tell it from a state of 0 that
                // was sent.
                friendEntry.state = entry.contains("state") && entry["state"].is_number_integer() ? entry["state"].get<int>() : 0;
                list.friends.push_back(std::move(friendEntry));
            }
        }
        done({std::move(list), {}});
    });
}

void NakamaClient::AddFriend(const NakamaSession& session, std::string username, NetDone<NetNothing> done) {
    // The name goes in the query and the body stays empty. Encoding keeps a '&' or '#' in a name
    // from ending the parameter early.
    Send("POST", "/v2/friend?usernames=" + UrlEncode(username), "Bearer " + session.authToken, "",
         [done = std::move(done)](const HttpResponse& response) {
             NetError error;
             if (!ObjectBody(response, error)) return Fail(done, error);
             done({NetNothing{}, {}});
         });
}

void NakamaClient::DeleteFriend(const NakamaSession& session, std::string username, NetDone<NetNothing> done) {
    Send("DELETE", "/v2/friend?usernames=" + UrlEncode(username), "Bearer " + session.authToken, "",
         [done = std::move(done)](const HttpResponse& response) {
             NetError error;
             if (!ObjectBody(response, error)) return Fail(done, error);
             done({NetNothing{}, {}});
         });
}

void NakamaClient::BlockFriend(const NakamaSession& session, std::string username, NetDone<NetNothing> done) {
    Send("POST", "/v2/friend/block?usernames=" + UrlEncode(username), "Bearer " + session.authToken, "",
         [done = std::move(done)](const HttpResponse& response) {
             NetError error;
             if (!ObjectBody(response, error)) return Fail(done, error);
             done({NetNothing{}, {}});
         });
}

namespace {
// Shared by both leaderboard calls. No "records" array means an empty list and not an error, so a
// leaderboard without entries is a normal result; the records keep the order the server sent.
void ParseRecords(const HttpResponse& response, const NetDone<std::vector<LeaderboardRecord>>& done) {
    NetError error;
    const auto answer = ObjectBody(response, error);
    if (!answer) return Fail(done, error);
    std::vector<LeaderboardRecord> records;
    const auto found = answer->find("records");
    if (found != answer->end() && found->is_array()) {
        for (const auto& entry : *found) {
            if (auto record = RecordFrom(entry)) records.push_back(std::move(*record));
        }
    }
    done({std::move(records), {}});
}
}  // namespace

void NakamaClient::ListLeaderboardRecords(const NakamaSession& session, std::string leaderboardId, int limit,
                                          NetDone<std::vector<LeaderboardRecord>> done) {
    // Encoding also turns '/' into %2F, so an id stays a single part of the path.
    Send("GET", "/v2/leaderboard/" + UrlEncode(leaderboardId) + "?limit=" + std::to_string(limit),
         "Bearer " + session.authToken, "",
         [done = std::move(done)](const HttpResponse& response) { ParseRecords(response, done); });
}

void NakamaClient::ListLeaderboardRecordsAroundOwner(const NakamaSession& session, std::string leaderboardId,
                                                     std::string ownerId, int limit,
                                                     NetDone<std::vector<LeaderboardRecord>> done) {
    Send("GET",
         "/v2/leaderboard/" + UrlEncode(leaderboardId) + "/owner/" + UrlEncode(ownerId) +
             "?limit=" + std::to_string(limit),
         "Bearer " + session.authToken, "",
         [done = std::move(done)](const HttpResponse& response) { ParseRecords(response, done); });
}

void NakamaClient::Rpc(const NakamaSession& session, std::string id, std::string payload, NetDone<std::string> done) {
    // The payload is sent as a JSON string, not as nested JSON: the text {"a":1} goes out as
    // "{\"a\":1}". Callers therefore pass plain text and must not quote it themselves.
    Send("POST", "/v2/rpc/" + UrlEncode(id), "Bearer " + session.authToken, json(payload).dump(),
         [done = std::move(done)](const HttpResponse& response) {
             NetError error;
             const auto answer = ObjectBody(response, error);
             if (!answer) return Fail(done, error);
             // An answer without a payload is a success with "", not an error.
             done({Text(*answer, "payload"), {}});
         });
}

}  // namespace arvolt
