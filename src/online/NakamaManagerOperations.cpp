// The online client's server operations over a signed-in session: the profile's storage collections, the
// online records, friends, leaderboards, and the match search and match. Each waits for a live session first
// (RefreshSession), and answers its caller exactly once.
#include <algorithm>

#include "base/Log.h"
#include "online/NakamaManager.h"

namespace arvolt {

namespace {

// Wraps a callback so that it runs only while the module that owns life exists. The closure holds
// a weak pointer, so a waiting answer does not prolong life, and the check comes before work can
// touch a captured this. Once the module is gone the answer is dropped, and a done function inside
// it is not called.
template <class F>
auto WhileAlive(const std::shared_ptr<int>& life, F work) {
    return [alive = std::weak_ptr<int>(life), work = std::move(work)](auto&&... args) mutable {
        if (alive.expired()) return;
        work(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

// [SECTION] Storage

std::vector<StorageWrite> NakamaManager::GetUserStorageObjects(const std::vector<StorageObject>& objects) const {
    std::vector<StorageWrite> writes;
    // The user id goes in beside each collection, and ReadCollections asks with the same id for
    // the player's own objects, so the two must change together. Without a session the id is
    // empty; SaveUserCollections checks for one before it calls this.
    const std::string userId = session ? session->userId : "";
    for (const auto& object : objects) writes.push_back({object.collection, userId, object.value, 1, 1});
    return writes;
}

// Starts the call at once when none is running, else leaves it in the queue. With save A, save B
// and read C made in a row, A goes out, B starts when A calls finished, and C when B does. Each
// call must run finished exactly once on every path: without it the queue stands still, and a
// second run would put two calls on the way together.
void NakamaManager::InProfileOrder(std::function<void(std::function<void()> finished)> call) {
    profileCalls.push_back(std::move(call));
    if (!profileCallRunning) RunNextProfileCall();
}

void NakamaManager::RunNextProfileCall() {
    if (profileCalls.empty()) {
        profileCallRunning = false;
        return;
    }
    // The flag is set and the call taken off the queue before it runs, because it may finish at
    // once and come back into this method. A call added meanwhile sees the flag and waits its
    // turn.
    profileCallRunning = true;
    auto call = std::move(profileCalls.front());
    profileCalls.pop_front();
    call(WhileAlive(life, [this] { RunNextProfileCall(); }));
}

void NakamaManager::SaveUserCollections(std::vector<StorageObject> objects) {
    InProfileOrder([this, objects = std::move(objects)](std::function<void()> finished) {
        // RefreshSession also continues when its attempt failed, so the client and session are
        // checked again inside. The writes are built there too, which gives them the user id of
        // the session that is live by then.
        RefreshSession(WhileAlive(life, [this, objects, finished = std::move(finished)] {
            if (!client || !session) {
                Debug::LogWarning("SaveUserCollections Failed: not signed in");
                finished();
                return;
            }
            client->WriteStorageObjects(*session, GetUserStorageObjects(objects),
                                        WhileAlive(life, [finished](NetResult<NetNothing> result) {
                                            if (!result.Ok()) {
                                                Debug::LogWarning("SaveUserCollections Failed: " +
                                                                  result.error.ToString());
                                            }
                                            // Runs after a failed write as well: the save is
                                            // logged and not repeated, and the calls behind it
                                            // still get their turn.
                                            finished();
                                        }));
        }));
    });
}

void NakamaManager::ReadCollections(
    std::vector<std::string> collections, std::string userId,
    std::function<void(std::optional<std::vector<NakamaStorageObject>>, std::string)> done) {
    RefreshSession(WhileAlive(life, [this, collections = std::move(collections), userId, done = std::move(done)]() mutable {
        if (!client || !session) {
            done(std::nullopt, "not signed in");
            return;
        }
        // The owner is settled only after the refresh, since an empty userId stands for whoever is
        // signed in at that moment.
        const std::string owner = userId.empty() ? session->userId : userId;
        std::vector<StorageReadId> ids;
        for (const auto& collection : collections) ids.push_back({collection, owner, owner});
        client->ReadStorageObjects(*session, std::move(ids),
                                   WhileAlive(life, [done = std::move(done)](NetResult<std::vector<NakamaStorageObject>> read) {
                                       if (!read.Ok()) {
                                           Debug::LogWarning("ReadUserCollections Failed: " + read.error.ToString());
                                           done(std::nullopt, read.error.ToString());
                                           return;
                                       }
                                       done(std::move(read.value), "");
                                   }));
    }));
}

void NakamaManager::ReadUserCollections(std::vector<std::string> collections, ReadDone done) {
    InProfileOrder([this, collections = std::move(collections), done = std::move(done)](
                       std::function<void()> finished) mutable {
        ReadCollections(std::move(collections), "",
                        [done = std::move(done), finished = std::move(finished)](
                            std::optional<std::vector<NakamaStorageObject>> read, std::string error) {
                            // The queue is released before the caller gets its answer, on success
                            // and failure alike. A save made inside done therefore joins the end
                            // of the queue, or starts at once when nothing was waiting.
                            finished();
                            if (!read) {
                                done(std::nullopt, std::move(error));
                                return;
                            }
                            std::vector<IProfileCloud::StorageObject> objects;
                            for (auto& object : *read) objects.push_back({object.collection, std::move(object.value)});
                            done(std::move(objects), "");
                        });
    });
}

void NakamaManager::GetPlayerOnline(std::string collection, std::string userId, OnlineStatsDone done) {
    ReadCollections({collection}, userId,
                    [done = std::move(done)](std::optional<std::vector<NakamaStorageObject>> read, std::string error) {
                        if (!read) return done(std::nullopt, std::move(error));
                        // No stored record is not an error: done gets no stats and an empty error
                        // text, which lets the caller tell it from a failed read or an unreadable
                        // record. One collection was asked for, so only the first object matters.
                        if (read->empty() || read->front().value.empty()) return done(std::nullopt, "");
                        // With exceptions switched off, bad text gives a discarded value, which
                        // the object check below turns into an error answer.
                        const auto json = nlohmann::json::parse(read->front().value, nullptr, false);
                        if (!json.is_object()) return done(std::nullopt, "the online record is not readable");
                        PlayerOnlineStats stats;
                        // A key that is absent or not a number counts as 0, so a partly filled
                        // record still gives stats. A record with wins 12 and draws "3" in quotes
                        // gives 12 wins, 0 draws and 0 defeats.
                        const auto number = [&](const char* key) {
                            const auto found = json.find(key);
                            return found != json.end() && found->is_number() ? found->get<float>() : 0.0f;
                        };
                        stats.wins = number("wins");
                        stats.draws = number("draws");
                        stats.defeats = number("defeats");
                        done(stats, "");
                    });
}

// [SECTION] Friends and leaderboards

void NakamaManager::ListFriends(std::optional<Friend::State> state, int limit, std::string cursor, FriendsDone done) {
    RefreshSession(WhileAlive(life, [this, state, limit, cursor = std::move(cursor), done = std::move(done)]() mutable {
        if (!client || !session) return done({}, "", "not signed in");
        std::optional<int> filter;
        // The enum's numeric values are the server's state numbers, here and in the cast back
        // below, so renumbering Friend::State would change both the filter and the shown status.
        if (state) filter = static_cast<int>(*state);
        client->ListFriends(*session, filter, limit, cursor, WhileAlive(life, [done = std::move(done)](NetResult<FriendList> list) {
            if (!list.Ok()) {
                Debug::LogWarning("ListFriends Failed: " + list.error.ToString());
                return done({}, "", list.error.ToString());
            }
            std::vector<Friend> friends;
            for (const auto& entry : list.value->friends) {
                Friend item;
                // The fields cross over: userId carries the username, username carries the display
                // name or, when that is empty, the username, and the server's user id goes into
                // id.
                item.userId = entry.username;
                item.username = entry.displayName.empty() ? entry.username : entry.displayName;
                // The clamp keeps the cast within 0 to 3; a state of 5 from the server would be
                // shown as 3.
                item.status = static_cast<Friend::State>(std::clamp(entry.state, 0, 3));
                item.online = entry.online;
                item.id = entry.userId;
                friends.push_back(std::move(item));
            }
            done(std::move(friends), list.value->cursor, "");
        }));
    }));
}

// Makes one friend method. Name serves as both this class's method and the client's method it
// calls, so the two must be spelled alike. On success the event is raised before done runs; on
// failure only done hears of it.
#define ARVOLT_FRIEND_OPERATION(Name, Event, Message)                                                             \
    void NakamaManager::Name(std::string username, Done done) {                                                   \
        RefreshSession(WhileAlive(life, [this, username = std::move(username), done = std::move(done)]() mutable {     \
            if (!client || !session) return done(false, "not signed in");                                         \
            client->Name(*session, username, WhileAlive(life, [this, done = std::move(done)](NetResult<NetNothing> r) { \
                if (!r.Ok()) {                                                                                    \
                    Debug::LogWarning(std::string(Message) + r.error.ToString());                                 \
                    return done(false, r.error.ToString());                                                       \
                }                                                                                                 \
                Event.Invoke();                                                                                   \
                done(true, "");                                                                                   \
            }));                                                                                                  \
        }));                                                                                                      \
    }

ARVOLT_FRIEND_OPERATION(AddFriend, onFriendAdded, "AddFriend Failed: ")
ARVOLT_FRIEND_OPERATION(DeleteFriend, onFriendDeleted, "DeleteFriend Failed: ")
ARVOLT_FRIEND_OPERATION(BlockFriend, onFriendBlocked, "BlockFriend Failed: ")
#undef ARVOLT_FRIEND_OPERATION

namespace {

// The client's leaderboard list as the screens take it; a failure is logged and answers no records.
auto LeaderboardAnswer(const std::shared_ptr<int>& life, IOnlineAccount::LeaderboardDone done) {
    // Takes life as a parameter because it is a free function, and both leaderboard reads share it
    // as their answer.
    return WhileAlive(life, [done = std::move(done)](NetResult<std::vector<arvolt::LeaderboardRecord>> list) {
        if (!list.Ok()) {
            Debug::LogWarning("GetLeaderboard Failed: " + list.error.ToString());
            return done({}, list.error.ToString());
        }
        std::vector<IOnlineAccount::LeaderboardRecord> records;
        // Filled by position, so this list must follow the field order of
        // IOnlineAccount::LeaderboardRecord.
        for (const auto& record : *list.value) records.push_back({record.ownerId, record.rank, record.score, record.username});
        done(std::move(records), "");
    });
}

}  // namespace

void NakamaManager::GetLeaderboard(std::string leaderboardName, bool aroundUser, int limit, LeaderboardDone done) {
    // The empty owner means the player and is replaced by the session's user id only after the
    // refresh.
    if (aroundUser) return GetLeaderboardAroundOwner(std::move(leaderboardName), "", limit, std::move(done));
    RefreshSession(WhileAlive(life, [this, leaderboardName = std::move(leaderboardName), limit,
                                done = std::move(done)]() mutable {
        if (!client || !session) return done({}, "not signed in");
        client->ListLeaderboardRecords(*session, leaderboardName, limit, LeaderboardAnswer(life, std::move(done)));
    }));
}

void NakamaManager::GetLeaderboardAroundOwner(std::string leaderboardName, std::string ownerId, int limit,
                                              LeaderboardDone done) {
    RefreshSession(WhileAlive(life, [this, leaderboardName = std::move(leaderboardName), ownerId = std::move(ownerId),
                                limit, done = std::move(done)]() mutable {
        if (!client || !session) return done({}, "not signed in");
        client->ListLeaderboardRecordsAroundOwner(*session, leaderboardName, ownerId.empty() ? session->userId : ownerId,
                                                  limit, LeaderboardAnswer(life, std::move(done)));
    }));
}

// [SECTION] Match search

void NakamaManager::SearchForMatchRPC(MatchSearch search) {
    // The outcome is told through onSearchFailed and onMatchCreated, as there is no done. The
    // latter means that the server took the request, not that an opponent was found.
    RefreshSession(WhileAlive(life, [this, search = std::move(search)] {
        if (!client || !session || !IsSocketConnected()) {
            onSearchFailed.Invoke("no realtime connection");
            return;
        }
        nlohmann::json request = {{"gameType", search.gameType}};
        // Unset options are left out of the request instead of being sent as null: a search with
        // only a rank set sends gameType and rank.
        if (search.deck) request["deck"] = *search.deck;
        if (search.mmr) request["mmr"] = *search.mmr;
        if (search.rank) request["rank"] = *search.rank;
        if (search.customID) request["customID"] = *search.customID;
        // Kept for ConnectToFoundMatch, which does nothing without it. It is set before the answer
        // and stays when the request fails.
        lastGameType = search.gameType;
        socket->Rpc("matchmaker-add", request.dump(), WhileAlive(life, [this](NetResult<std::string> ticket) {
            if (!ticket.Ok()) {
                openMatchTicket.reset();
                Debug::LogWarning("SearchForMatchRPC Failed: " + ticket.error.ToString());
                onSearchFailed.Invoke(ticket.error.ToString());
                return;
            }
            // This ticket belongs to the server's own search request and is withdrawn by
            // CancleMatchmakingRPC; matchmakerTicket belongs to the socket's matchmaker and is
            // removed in CancleMatchmacking. Both can be open during one search.
            openMatchTicket = *ticket.value;
            onMatchCreated.Invoke();
        }));
    }));
}

// Only stores the message; HandleStreamMessage acts on it later. A newer message replaces one not
// yet handled. While there is a session, messages about another subject are dropped.
void NakamaManager::OnStreamState(const StreamState& state) {
    if (state.data.empty() || (session && state.subject != session->userId)) return;
    const auto json = nlohmann::json::parse(state.data, nullptr, false);
    if (!json.is_object()) return;
    std::map<std::string, std::string> message;
    for (const auto& [key, value] : json.items()) {
        // Values that are not text are skipped without rejecting the message: connection, matchID
        // and a numeric size would leave the first two.
        if (value.is_string()) message[key] = value.get<std::string>();
    }
    streamMessage = std::move(message);
}

void NakamaManager::HandleStreamMessage() {
    // The caller must have checked that a message is there. Moving the content out leaves the
    // optional filled, so without the reset the message would still count as pending.
    auto message = std::move(*streamMessage);
    streamMessage.reset();
    if (!message.contains("connection") || !message.contains("matchID")) return;
    // The search has been answered, so a later cancel finds no ticket and sends no withdrawal for
    // it.
    openMatchTicket.reset();
    std::string path = message["connection"];
    // Brings the path into the form of specificPod so that they can be compared: "pod-a" becomes
    // "/pod-a", while an empty path stays empty.
    if (!path.empty() && path.front() != '/') path = "/" + path;
    openMatchID = message["matchID"];
    // Already on the right instance, so the wait can start without a reconnect. Otherwise the new
    // path is stored before the client is made anew.
    if (path == specificPod) {
        ConnectToFoundMatch();
        return;
    }
    specificPod = path;
    ReconnectClient();
}

void NakamaManager::ConnectToFoundMatch() {
    if (!openMatchID || !lastGameType) return;
    // The search request goes out after a short wait, so the other player has switched server too; Tick sends it.
    foundMatchAt = SteadyNow() + foundMatchDelay;
}

void NakamaManager::SearchForMatch(std::string query, std::map<std::string, std::string> stringProperties,
                                   std::map<std::string, double> numericProperties) {
    RefreshSession(WhileAlive(life, [this, query = std::move(query), stringProperties = std::move(stringProperties),
                                numericProperties = std::move(numericProperties)]() mutable {
        // With a match already joined the search ends quietly, with no event raised.
        if (currentMatch) return;
        if (!socket || !socket->IsConnected()) {
            matchmakerTicket.reset();
            Debug::LogWarning("SearchForMatch Failed: no realtime connection");
            onSearchFailed.Invoke("no realtime connection");
            return;
        }
        socket->AddMatchmaker(query, 2, 2, std::move(stringProperties), std::move(numericProperties),
                              WhileAlive(life, [this](NetResult<std::string> ticket) {
                                  if (!ticket.Ok()) {
                                      matchmakerTicket.reset();
                                      Debug::LogWarning("SearchForMatch Failed: " + ticket.error.ToString());
                                      onSearchFailed.Invoke(ticket.error.ToString());
                                      return;
                                  }
                                  matchmakerTicket = *ticket.value;
                                  onMatchCreated.Invoke();
                              }));
    }));
}

// Ends both kinds of search, one after the other: first the socket's matchmaker ticket, then the
// server request. A failure in either step is logged, and done still gets true.
void NakamaManager::CancleMatchmacking(Done done) {
    RefreshSession(WhileAlive(life, [this, done = std::move(done)]() mutable {
        auto withdrawRequest = [this, done = std::move(done)]() mutable {
            if (!openMatchTicket) return done(true, "");
            CancleMatchmakingRPC([done = std::move(done)](bool ok) mutable {
                if (!ok) Debug::LogWarning("CancleMatchmakingRPC: the request could not be withdrawn");
                done(true, "");
            });
        };
        if (matchmakerTicket && socket && socket->IsConnected()) {
            // The ticket is copied and cleared before the removal goes out, so a second cancel
            // made meanwhile does not remove it again.
            const std::string ticket = *matchmakerTicket;
            matchmakerTicket.reset();
            socket->RemoveMatchmaker(ticket, WhileAlive(life, [withdrawRequest](NetResult<NetNothing> removed) mutable {
                if (!removed.Ok()) Debug::LogWarning("RemoveMatchmakerAsync: " + removed.error.ToString());
                withdrawRequest();
            }));
            return;
        }
        // Without a connection the ticket is only forgotten here, and the server request is still
        // dealt with.
        matchmakerTicket.reset();
        withdrawRequest();
    }));
}

void NakamaManager::CancleMatchmakingRPC(std::function<void(bool)> done) {
    RefreshSession(WhileAlive(life, [this, done = std::move(done)]() mutable {
        // With nothing to withdraw, or no way to send it, the ticket is dropped and the cancel
        // counts as done.
        if (!openMatchTicket || !session || !socket || !socket->IsConnected()) {
            openMatchTicket.reset();
            return done(true);
        }
        socket->Rpc("matchmaker-remove", *openMatchTicket, WhileAlive(life, [this, done](NetResult<std::string> result) {
            if (!result.Ok()) {
                Debug::LogWarning("CancleMatchmakingRPC: " + result.error.ToString());
                // The ticket is kept after a refusal, so a later cancel can try again.
                return done(false);
            }
            openMatchTicket.reset();
            done(true);
        }));
    }));
}

// [SECTION] The match

void NakamaManager::JoinMatch(MatchmakerMatched matched) {
    RefreshSession(WhileAlive(life, [this, matched = std::move(matched)] {
        matchmakerTicket.reset();
        // Cleared before the join goes out and not in its answer, so that messages arriving ahead
        // of the answer are kept and the scene's index starts from an empty queue.
        matchMessageQueue.clear();
        matchedUsers = matched.users;
        if (!socket || !socket->IsConnected()) {
            Debug::LogWarning("JoinMatch Failed: no realtime connection");
            return;
        }
        socket->JoinMatch(matched, WhileAlive(life, [this](NetResult<NakamaMatch> joined) {
            if (!joined.Ok()) {
                Debug::LogWarning("JoinMatch Failed: " + joined.error.ToString());
                return;
            }
            // Set before the event, so a listener can already call SendMatchState.
            currentMatch = std::move(*joined.value);
            onMatchJoin.Invoke();
        }));
    }));
}

// Sends on the socket as it is, without the refresh the other operations start with. The result
// comes back directly and a failure is only logged.
void NakamaManager::SendMatchState(const nlohmann::json& state) {
    if (!currentMatch || !socket) {
        Debug::LogWarning("SendMatchState Failed: no match");
        return;
    }
    const auto sent = socket->SendMatchState(currentMatch->matchId, MATCH_OP_CODE, state.dump());
    if (!sent.Ok()) Debug::LogWarning("SendMatchState Failed: " + sent.error.ToString());
}

// From here on OnMatchPresence ignores events of the old match and SearchForMatch works again. The
// received messages stay until the next JoinMatch clears them.
void NakamaManager::ForgetMatch() {
    currentMatch.reset();
    matchedUsers.clear();
}

void NakamaManager::OnMatchPresence(const MatchPresenceEvent& event) {
    if (!currentMatch || event.matchId != currentMatch->matchId) return;
    std::vector<UserPresence>& presences = currentMatch->presences;
    // Presences are matched by session and not by user, so one user with two sessions counts
    // twice. The inner lambda refers to the given presence and must not outlive it.
    const auto sameSession = [](const UserPresence& presence) {
        return [&presence](const UserPresence& other) { return other.sessionId == presence.sessionId; };
    };
    // Leaves are handled before joins, so a session named in both ends up in the list. A join
    // already listed is not added twice.
    for (const UserPresence& leave : event.leaves) std::erase_if(presences, sameSession(leave));
    // Our own join comes back to us too; the list holds the others only, as the join's answer does.
    for (const UserPresence& join : event.joins)
        if (join.sessionId != currentMatch->self.sessionId && std::ranges::none_of(presences, sameSession(join)))
            presences.push_back(join);
}

}  // namespace arvolt
