/*
 * Wraps a real storage and can be switched to behave like one that is full. Calls that change
 * something first pass through RefuseWhenFull, which throws while the switch is on; otherwise they
 * go to the inner storage with the same arguments and their result comes back as it is. Plain
 * reads skip that check, so data stored earlier stays readable while writes fail. A new method
 * that changes data needs the same check as its first step, or it would still succeed on a full
 * storage.
 */
#include "FailingStorage.h"

#include <stdexcept>

namespace arvolt::test {

// Throws before the inner storage is touched, so a refused call leaves no partial change behind.
// The counter goes up before the throw and lets a test see that a write was tried even if the
// caller swallows the exception. With the switch off nothing is counted.
void FailingStorage::RefuseWhenFull() {
    if (!full) return;
    ++refusedWrites;
    throw std::runtime_error(FULL_MESSAGE);
}

std::optional<UserRecord> FailingStorage::FindUser(UserField field, const std::string& value) {
    return inner->FindUser(field, value);
}
// While full this throws and does not return false, so a caller can tell a storage failure from
// the inner storage's own false answer.
bool FailingStorage::CreateUser(const UserRecord& user) {
    RefuseWhenFull();
    return inner->CreateUser(user);
}
bool FailingStorage::UpdateUser(const UserRecord& user) {
    RefuseWhenFull();
    return inner->UpdateUser(user);
}
std::optional<StorageObject> FailingStorage::ReadObject(const std::string& collection, const std::string& key,
                                                        const std::string& userId) {
    return inner->ReadObject(collection, key, userId);
}
void FailingStorage::WriteObject(const StorageObject& object) {
    RefuseWhenFull();
    inner->WriteObject(object);
}
// Deleting is refused as well: being full here stops changes of any kind, not just those that need
// more room.
bool FailingStorage::DeleteObject(const std::string& collection, const std::string& key, const std::string& userId) {
    RefuseWhenFull();
    return inner->DeleteObject(collection, key, userId);
}
std::vector<StorageObject> FailingStorage::ListObjects(const std::string& collection, const std::string& userId,
                                                       int minRead, const ListPosition& after, int limit) {
    return inner->ListObjects(collection, userId, minRead, after, limit);
}
std::optional<FriendEdge> FailingStorage::GetEdge(const std::string& userId, const std::string& friendId) {
    return inner->GetEdge(userId, friendId);
}
void FailingStorage::PutEdge(const FriendEdge& edge) {
    RefuseWhenFull();
    inner->PutEdge(edge);
}
void FailingStorage::DeleteEdge(const std::string& userId, const std::string& friendId) {
    RefuseWhenFull();
    inner->DeleteEdge(userId, friendId);
}
std::vector<FriendEdge> FailingStorage::ListEdges(const std::string& userId, int state, int offset, int limit) {
    return inner->ListEdges(userId, state, offset, limit);
}
std::optional<LeaderboardEntry> FailingStorage::GetRecord(const std::string& leaderboardId,
                                                          const std::string& ownerId) {
    return inner->GetRecord(leaderboardId, ownerId);
}
void FailingStorage::PutRecord(const LeaderboardEntry& entry) {
    RefuseWhenFull();
    inner->PutRecord(entry);
}
std::vector<LeaderboardEntry> FailingStorage::ListRecords(const std::string& leaderboardId, int offset, int limit) {
    return inner->ListRecords(leaderboardId, offset, limit);
}
int FailingStorage::RankOf(const std::string& leaderboardId, const std::string& ownerId) {
    return inner->RankOf(leaderboardId, ownerId);
}
int FailingStorage::CountRecords(const std::string& leaderboardId) {
    return inner->CountRecords(leaderboardId);
}
void FailingStorage::RevokeToken(const std::string& tokenId, int64_t expiry, int64_t now) {
    RefuseWhenFull();
    inner->RevokeToken(tokenId, expiry, now);
}
std::vector<std::pair<std::string, int64_t>> FailingStorage::ListRevokedTokens(int64_t now) {
    return inner->ListRevokedTokens(now);
}
// Still answers while full, so tokens revoked earlier stay revoked even though no new one can be
// added.
bool FailingStorage::IsTokenRevoked(const std::string& tokenId, int64_t now) {
    return inner->IsTokenRevoked(tokenId, now);
}
bool FailingStorage::SharedWithOtherPods() const {
    return inner->SharedWithOtherPods();
}
void FailingStorage::QueueSearch(const QueuedSearch& search) {
    RefuseWhenFull();
    inner->QueueSearch(search);
}
void FailingStorage::DropSearch(const std::string& ticket, const std::string& userId) {
    RefuseWhenFull();
    inner->DropSearch(ticket, userId);
}
void FailingStorage::DropSessionSearches(const std::string& sessionId) {
    RefuseWhenFull();
    inner->DropSessionSearches(sessionId);
}
size_t FailingStorage::CountSearches(const std::string& podId) {
    return inner->CountSearches(podId);
}
// A pod's sign of life is a write too, so while full it throws and the inner storage does not hear
// from the pod.
void FailingStorage::PodAlive(const std::string& podId, int64_t runningMatches) {
    RefuseWhenFull();
    inner->PodAlive(podId, runningMatches);
}
void FailingStorage::PodStopped(const std::string& podId) {
    RefuseWhenFull();
    inner->PodStopped(podId);
}
// The check comes before the inner call, so while full the pick callback is not run from here and
// no pairing begins.
bool FailingStorage::PairingTurn(int64_t staleMs, const PairingPick& pick) {
    RefuseWhenFull();
    return inner->PairingTurn(staleMs, pick);
}
// Looks like a read but takes the pairs out, so it counts as a change. Refusing it up front leaves
// them in the inner storage for a later call.
std::vector<std::pair<QueuedSearch, QueuedSearch>> FailingStorage::TakeHostedPairs(const std::string& podId) {
    RefuseWhenFull();
    return inner->TakeHostedPairs(podId);
}
void FailingStorage::PostToPod(const std::string& podId, const std::string& userId, const std::string& message) {
    RefuseWhenFull();
    inner->PostToPod(podId, userId, message);
}
// Refused for the same reason as taking pairs: messages must not be removed by a call that then
// fails.
std::vector<std::pair<std::string, std::string>> FailingStorage::TakePodMessages(const std::string& podId) {
    RefuseWhenFull();
    return inner->TakePodMessages(podId);
}
// Counting a failure records it and is refused while full, whereas SignInFailures below only asks
// for the number and keeps working.
int FailingStorage::CountSignInFailure(const std::string& key, int64_t now, int64_t windowSeconds) {
    RefuseWhenFull();
    return inner->CountSignInFailure(key, now, windowSeconds);
}
int FailingStorage::SignInFailures(const std::string& key, int64_t now, int64_t windowSeconds) {
    return inner->SignInFailures(key, now, windowSeconds);
}
void FailingStorage::ClearSignInFailures(const std::string& key) {
    RefuseWhenFull();
    inner->ClearSignInFailures(key);
}
void FailingStorage::DropSignInFailuresBefore(int64_t windowStart) {
    RefuseWhenFull();
    inner->DropSignInFailuresBefore(windowStart);
}
// Has no check of its own, so a transaction that only reads works while full. Writes that the work
// makes through this wrapper are refused one by one, and the exception then passes out of the work
// into the inner storage's transaction. Work that called the inner storage directly would bypass
// the refusal.
void FailingStorage::RunInTransaction(const std::function<void()>& work) {
    inner->RunInTransaction(work);
}

}  // namespace arvolt::test
