#include "FailingStorage.h"

#include <stdexcept>

namespace arvolt::test {

void FailingStorage::RefuseWhenFull() {
    if (!full) return;
    ++refusedWrites;
    throw std::runtime_error(FULL_MESSAGE);
}

std::optional<UserRecord> FailingStorage::FindUser(UserField field, const std::string& value) {
    return inner->FindUser(field, value);
}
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
void FailingStorage::RunInTransaction(const std::function<void()>& work) {
    inner->RunInTransaction(work);
}

}  // namespace arvolt::test
