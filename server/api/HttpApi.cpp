/*
 * Turns one HTTP request into one answer without touching a socket. Handle separates path and
 * query, answers OPTIONS itself and passes the rest to Route, which matches the path segments,
 * checks the credentials and calls a manager. Helpers report bad input by throwing ApiError, which
 * Handle turns into the JSON error body, so the route code mostly deals with success; Rpc builds
 * its own errors because their shape differs. The object holds references and two callbacks but no
 * state of a request, so calls running at once on several worker threads meet only in what these
 * refer to.
 */
#include "server/api/HttpApi.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/auth/AuthManager.h"
#include "server/core/ApiError.h"
#include "server/core/Encoding.h"
#include "server/core/ServerLog.h"
#include "server/leaderboard/LeaderboardManager.h"
#include "server/realtime/SessionRegistry.h"
#include "server/social/FriendsManager.h"
#include "server/storage/StorageManager.h"
#include "server/storage/WireJson.h"

namespace arvolt {
namespace {

using Json = nlohmann::ordered_json;

// Answers may echo what a request named (an id in an error text), which a query string can give as any bytes:
// bytes that are not UTF-8 are replaced, so writing the answer never fails.
std::string Dump(const Json& body) {
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

HttpApi::Response Ok(const Json& body) {
    return {200, Dump(body), "application/json", {}};
}

// The message goes to the client word for word, so the text of an ApiError has to be fit for
// outsiders.
HttpApi::Response Fail(const ApiError& error) {
    Json body;
    body["code"] = error.code;
    body["message"] = error.what();
    HttpApi::Response response{error.HttpStatus(), Dump(body), "application/json", {}};
    if (error.code == ApiError::UNAUTHENTICATED) response.headers.emplace_back("Www-Authenticate", error.what());
    return response;
}

// The body as a JSON object; an empty body is an empty object. Unknown members are ignored.
nlohmann::json BodyObject(const std::string& body) {
    if (body.empty()) return nlohmann::json::object();
    // The last argument turns exceptions off: text that is not JSON comes back as a discarded
    // value. A body such as [1] parses but fails the object check.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) throw ApiError(ApiError::INVALID_ARGUMENT, "unexpected EOF");
    if (!json.is_object()) throw ApiError(ApiError::INVALID_ARGUMENT, "The request body must be a JSON object.");
    return json;
}

// Missing and null both give "", so callers cannot tell them from an empty string; a value of
// another type is an error. The contains() test must come first, as reading an absent key of a
// const object is undefined.
std::string BodyText(const nlohmann::json& body, const char* name) {
    if (!body.contains(name) || body[name].is_null()) return "";
    if (!body[name].is_string()) throw ApiError(ApiError::INVALID_ARGUMENT, std::string("Invalid ") + name + ".");
    return body[name].get<std::string>();
}

// Gives JSON null when there are no vars. Values have to be strings: {"a":"1"} passes and {"a":1}
// is refused.
nlohmann::json Vars(const nlohmann::json& body) {
    if (!body.contains("vars") || body["vars"].is_null()) return nullptr;
    if (!body["vars"].is_object()) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid vars.");
    for (const auto& [key, value] : body["vars"].items())
        if (!value.is_string()) throw ApiError(ApiError::INVALID_ARGUMENT, "Invalid vars.");
    return body["vars"];
}

int IntParameter(const Encoding::Query& query, const char* name, int fallback) {
    const auto value = Encoding::First(query, name);
    if (!value || value->empty()) return fallback;
    try {
        size_t used = 0;
        const long number = std::stol(*value, &used);
        // "12abc" stops after 2 of 5 characters and is refused. The range keeps the cast to int
        // lossless, and this throw lands in the catch below together with those of std::stol, so
        // every bad number gets the same answer.
        if (used != value->size() || number < -1000000 || number > 1000000) throw std::out_of_range(name);
        return static_cast<int>(number);
    } catch (const std::exception&) {
        throw ApiError(ApiError::INVALID_ARGUMENT, std::string("Invalid ") + name + ".");
    }
}

// Keeps "not given" apart from a given 0. The fallback of 0 is never used, because an empty value
// has already returned.
std::optional<int> OptionalIntParameter(const Encoding::Query& query, const char* name) {
    const auto value = Encoding::First(query, name);
    if (!value || value->empty()) return std::nullopt;
    return IntParameter(query, name, 0);
}

Json SessionJson(const AuthManager::Session& session) {
    Json json;
    // The member is left out, not sent as false, when no account was created.
    if (session.created) json["created"] = true;
    json["token"] = session.token;
    json["refresh_token"] = session.refreshToken;
    return json;
}

AuthManager::SignIn SignInOf(const Encoding::Query& query, const nlohmann::json& body, const std::string& address) {
    AuthManager::SignIn signIn;
    signIn.address = address;
    const auto create = Encoding::First(query, "create");
    // Creating is the default: a missing or empty parameter means yes, while any value other than
    // "true" or "1", such as "yes", means no.
    signIn.create = !create || create->empty() || *create == "true" || *create == "1";
    const auto username = Encoding::First(query, "username");
    if (username && !username->empty()) signIn.username = *username;
    signIn.vars = Vars(body);
    return signIn;
}

// Starts at 1 to skip the leading slash. "/v2/account" gives v2 and account; "/v2/account/" gives
// a third, empty part and so misses the two-part route.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 1;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        // Decoded only after the cut, so an encoded slash stays inside its part: "a%2Fb" becomes
        // the single part "a/b". In the last part slash is npos, and substr stops at the end of
        // the path.
        parts.push_back(Encoding::PercentDecode(path.substr(start, slash - start), false));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

constexpr std::string_view OTHER_SIGN_IN_METHODS[] = {"device",     "apple", "google",
                                                      "gamecenter", "steam", "facebookinstantgame"};

// The HTTP status follows from the code through HttpStatus(), not from this text. A throw copies
// the object, so one constant can serve all threads.
const ApiError METHOD_NOT_ALLOWED(ApiError::UNIMPLEMENTED, "Method Not Allowed");
const ApiError NOT_FOUND_PATH(ApiError::NOT_FOUND, "Not Found");

}  // namespace

HttpApi::Response HttpApi::Handle(const Request& request) {
    const size_t mark = request.target.find('?');
    // Without a question mark, mark is npos and the whole target is the path. "/v2/user?ids=a" has
    // it at 8, giving "/v2/user" and "ids=a".
    const std::string path = request.target.substr(0, mark);
    const std::string query = mark == std::string::npos ? "" : request.target.substr(mark + 1);
    // Browsers send their preflight without credentials, so it is answered for any path before a
    // key or token is looked at.
    if (request.method == "OPTIONS") {
        Response response{200, "", "text/plain", {}};
        response.headers = {{"Access-Control-Allow-Origin", "*"},
                            {"Access-Control-Allow-Methods", "GET, POST, PUT, DELETE, OPTIONS"},
                            {"Access-Control-Allow-Headers", "Authorization, Content-Type, Accept"}};
        return response;
    }
    try {
        Response response = Route(request, path, query);
        response.headers.emplace_back("Access-Control-Allow-Origin", "*");
        return response;
    } catch (const ApiError& error) {
        return Fail(error);
    } catch (const std::exception& error) {
        // The cause goes to the log only; the client gets a fixed text.
        ServerLog::Error(std::string("HTTP ") + request.method + " " + path + " failed: " + error.what());
        return Fail(ApiError(ApiError::INTERNAL, "Internal server error."));
    }
}

HttpApi::Response HttpApi::Route(const Request& request, const std::string& path, const std::string& queryText) {
    const auto query = Encoding::ParseQuery(queryText);
    const auto parts = Split(path);
    const std::string& method = request.method;
    // Matches when the number of parts is equal and each part is the same; "*" stands for any one
    // part, even an empty one.
    const auto is = [&](std::initializer_list<const char*> expected) {
        if (parts.size() != expected.size()) return false;
        size_t i = 0;
        for (const char* part : expected) {
            if (std::string_view(part) != "*" && parts[i] != part) return false;
            ++i;
        }
        return true;
    };
    // Called once the path has matched, so a wrong method is told apart from an unknown path.
    const auto only = [&](const char* allowed) {
        if (method != allowed) throw METHOD_NOT_ALLOWED;
    };

    if (path == "/healthcheck") return Ok(Json::object());

    if (is({"v2", "account", "authenticate", "*"})) {
        only("POST");
        // A client signing in has no token yet, so the server key stands in for one. It is checked
        // before the body is parsed, so a wrong key is reported ahead of a malformed body.
        auth.CheckServerKey(request.authorization);
        const auto body = BodyObject(request.body);
        const auto signIn = SignInOf(query, body, request.remoteAddress);
        const std::string& kind = parts[3];
        if (kind == "email") {
            const std::string email = BodyText(body, "email");
            // An empty e-mail is passed on as none, not as an empty address.
            return Ok(SessionJson(auth.AuthenticateEmail(email.empty() ? std::nullopt : std::optional(email),
                                                         BodyText(body, "password"), signIn)));
        }
        if (kind == "custom") return Ok(SessionJson(auth.AuthenticateCustom(BodyText(body, "id"), signIn)));
        if (kind == "facebook") return Ok(SessionJson(auth.AuthenticateFacebook(BodyText(body, "token"), signIn)));
        // The wire format's other methods exist but are not offered here; any other name is no route at all.
        if (std::find(std::begin(OTHER_SIGN_IN_METHODS), std::end(OTHER_SIGN_IN_METHODS), kind) ==
            std::end(OTHER_SIGN_IN_METHODS))
            throw NOT_FOUND_PATH;
        throw ApiError(ApiError::UNIMPLEMENTED, "This sign-in method is not available on this server.");
    }
    if (is({"v2", "account", "session", "refresh"})) {
        only("POST");
        auth.CheckServerKey(request.authorization);
        const auto body = BodyObject(request.body);
        return Ok(SessionJson(auth.Refresh(BodyText(body, "token"), Vars(body))));
    }

    // Leaves before the bearer check below, because Rpc checks the token itself to answer a
    // failure in its own shape.
    if (is({"v2", "rpc", "*"})) return Rpc(request, parts[2], queryText);

    // Lets an unknown path be "not found" even without a token, while a wrong method on a known
    // path is reported only after the token has passed. A new route that needs a token must be
    // added here as well as below.
    const bool known = is({"v2", "account"}) || is({"v2", "session", "logout"}) || is({"v2", "user"}) ||
                       is({"v2", "storage"}) || is({"v2", "storage", "delete"}) || is({"v2", "storage", "*"}) ||
                       is({"v2", "friend"}) || is({"v2", "friend", "block"}) || is({"v2", "leaderboard", "*"}) ||
                       is({"v2", "leaderboard", "*", "owner", "*"});
    if (!known) throw NOT_FOUND_PATH;
    // From here on the acting user comes from the token, not from anything the request names.
    const auto claims = auth.CheckBearer(request.authorization);
    const std::string& me = claims.userId;

    if (is({"v2", "account"})) {
        if (method == "GET") {
            // The lookup can come back empty although the token passed, so the result is tested
            // before use.
            const auto user = backend.FindUser(StorageBackend::UserField::ID, me);
            if (!user) throw ApiError(ApiError::NOT_FOUND, "User account not found.");
            Json account;
            account["user"] = WireJson::User(*user, sessions.IsOnline(me));
            // A string holding JSON text, not an object.
            account["wallet"] = "{}";
            if (!user->email.empty()) account["email"] = user->email;
            if (!user->customId.empty()) account["custom_id"] = user->customId;
            return Ok(account);
        }
        only("PUT");
        auth.UpdateAccount(me, BodyObject(request.body));
        return Ok(Json::object());
    }
    if (is({"v2", "session", "logout"})) {
        only("POST");
        const auto body = BodyObject(request.body);
        auth.Logout(BodyText(body, "token"), BodyText(body, "refresh_token"));
        return Ok(Json::object());
    }
    if (is({"v2", "user"})) {
        only("GET");
        Json response = Json::object();
        std::vector<std::string> seen;
        // Unknown users are skipped without an error, and one asked for by both id and username is
        // listed once. "users" first appears with the first hit, so no hits give {}.
        const auto add = [&](std::optional<UserRecord> user) {
            if (!user || std::find(seen.begin(), seen.end(), user->id) != seen.end()) return;
            seen.push_back(user->id);
            response["users"].push_back(WireJson::User(*user, sessions.IsOnline(user->id)));
        };
        const auto ids = Encoding::All(query, "ids");
        // All ids are checked before the first lookup, so one bad id fails the request without any
        // database work.
        for (const auto& id : ids)
            if (!Encoding::IsUuid(id))
                throw ApiError(ApiError::INVALID_ARGUMENT, "ID '" + id + "' is not a valid system ID.");
        for (const auto& id : ids) add(backend.FindUser(StorageBackend::UserField::ID, id));
        for (const auto& name : Encoding::All(query, "usernames"))
            add(backend.FindUser(StorageBackend::UserField::USERNAME, name));
        return Ok(response);
    }
    if (is({"v2", "storage"})) {
        if (method == "PUT") return Ok(storage.Write(me, BodyObject(request.body)));
        only("POST");
        return Ok(storage.Read(me, BodyObject(request.body)));
    }
    // Has to stand before the wildcard route, which "delete" would match too and which refuses
    // PUT.
    if (is({"v2", "storage", "delete"})) {
        only("PUT");
        return Ok(storage.Delete(me, BodyObject(request.body)));
    }
    if (is({"v2", "storage", "*"})) {
        only("GET");
        return Ok(storage.List(me, parts[2], Encoding::First(query, "user_id").value_or(""),
                               IntParameter(query, "limit", 100), Encoding::First(query, "cursor").value_or("")));
    }
    if (is({"v2", "friend"})) {
        const auto ids = Encoding::All(query, "ids");
        const auto usernames = Encoding::All(query, "usernames");
        // For this path the users to add or delete come from the query, not the body; a listing
        // ignores them.
        if (method == "GET")
            return Ok(friends.List(me, OptionalIntParameter(query, "state"),
                                   IntParameter(query, "limit", FriendsManager::DEFAULT_LIMIT),
                                   Encoding::First(query, "cursor").value_or("")));
        if (method == "POST") {
            friends.Add(me, ids, usernames);
            return Ok(Json::object());
        }
        only("DELETE");
        friends.Delete(me, ids, usernames);
        return Ok(Json::object());
    }
    if (is({"v2", "friend", "block"})) {
        only("POST");
        friends.Block(me, Encoding::All(query, "ids"), Encoding::All(query, "usernames"));
        return Ok(Json::object());
    }
    if (is({"v2", "leaderboard", "*"})) {
        if (method == "GET")
            return Ok(leaderboards.List(parts[2], IntParameter(query, "limit", 1),
                                        Encoding::First(query, "cursor").value_or(""),
                                        Encoding::All(query, "owner_ids")));
        if (method != "POST" && method != "DELETE") throw METHOD_NOT_ALLOWED;
        // An unknown leaderboard is reported as not found before the refusal below, which applies
        // to existing ones.
        if (!LeaderboardManager::FindRank(parts[2])) throw ApiError(ApiError::NOT_FOUND, "Leaderboard not found.");
        // Scores are the server's verdict on ranked matches; a client may neither set nor remove one.
        throw ApiError(ApiError::PERMISSION_DENIED, method == "POST"
                                                        ? "Leaderboard only allows authoritative score submissions."
                                                        : "Leaderboard only allows authoritative score deletions.");
    }
    // {"v2", "leaderboard", "*", "owner", "*"}
    only("GET");
    // Reached by elimination: a path listed in known without a block of its own above would end
    // here, where parts[4] need not exist.
    return Ok(leaderboards.ListAroundOwner(parts[2], parts[4], IntParameter(query, "limit", 1)));
}

// Checks the token, then the function, then the body, and the first failure decides the answer. A
// wrong method and exceptions other than ApiError leave for Handle and get the ordinary error
// shape.
HttpApi::Response HttpApi::Rpc(const Request& request, const std::string& id, const std::string& queryText) {
    // RPC answers carry their own body shape: {"error","message","code"}.
    const auto fail = [](int status, int code, const std::string& message) {
        Json body;
        body["error"] = message;
        body["message"] = message;
        body["code"] = code;
        return Response{status, Dump(body), "application/json", {}};
    };
    const auto query = Encoding::ParseQuery(queryText);
    std::string userId;
    try {
        userId = auth.CheckBearer(request.authorization).userId;
    } catch (const ApiError& error) {
        // A missing header gets its own text; a token that fails the check gets the reason given
        // by the check.
        const std::string message = request.authorization.empty() ? "Auth token or HTTP key required" : error.what();
        return fail(401, ApiError::UNAUTHENTICATED, message);
    }
    // The function is looked up before the body is read, so an unknown one is "not found" whatever the body.
    if (!rpcExists(id)) return fail(404, ApiError::NOT_FOUND, "RPC function not found");
    // Presence alone counts, so "unwrap=false" switches it on too. The body is then the payload as
    // it stands, whatever the method, and the result is returned equally raw.
    const bool unwrap = Encoding::First(query, "unwrap").has_value();
    std::string payload;
    if (unwrap) {
        payload = request.body;
    } else if (request.method == "POST") {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        // Without unwrap the payload travels as a JSON string: the body "{\"a\":1}", quotes
        // included, yields {"a":1}, while a bare {"a":1} is refused. Text that does not parse is
        // no string either, so this one test covers both. A GET has an empty payload and its body
        // is ignored.
        if (!body.is_string())
            return fail(400, ApiError::INVALID_ARGUMENT, "json: cannot unmarshal object into Go value of type string");
        payload = body.get<std::string>();
    } else if (request.method != "GET") {
        throw METHOD_NOT_ALLOWED;
    }
    try {
        const std::string result = rpc(id, payload, userId);
        if (unwrap) return Response{200, result, "application/json", {}};
        Json body;
        // The result is put in as a string, so a client parses twice when the function returns
        // JSON.
        body["payload"] = result;
        return Ok(body);
    } catch (const ApiError& error) {
        return fail(error.HttpStatus(), error.code, error.what());
    }
}

}  // namespace arvolt
