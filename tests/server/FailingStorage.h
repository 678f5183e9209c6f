#pragma once
// A storage backend in front of the real one that refuses every write while the test says the disk is full, as
// SQLite does on a full disk; reads go through. Lets a test fill the disk at an exact moment. The pods' calls
// (pairing queue, heartbeats, pod messages, shared sign-in counts) pass through it too, so a pod whose database
// refuses writes falls silent as a pod that died does.
#include <atomic>
#include <memory>

#include "server/storage/StorageBackend.h"

namespace arvolt::test {

class FailingStorage : public StorageBackend {
public:
    static constexpr const char* FULL_MESSAGE = "SQL step failed: database or disk is full";

    explicit FailingStorage(std::unique_ptr<StorageBackend> inner) : inner(std::move(inner)) {}

    std::atomic<bool> full{false};
    std::atomic<int> refusedWrites{0};

    std::optional<UserRecord> FindUser(UserField field, const std::string& value) override;
    bool CreateUser(const UserRecord& user) override;
    bool UpdateUser(const UserRecord& user) override;
    std::optional<StorageObject> ReadObject(const std::string& collection, const std::string& key,
                                            const std::string& userId) override;
    void WriteObject(const StorageObject& object) override;
    bool DeleteObject(const std::string& collection, const std::string& key, const std::string& userId) override;
    std::vector<StorageObject> ListObjects(const std::string& collection, const std::string& userId, int minRead,
                                           const ListPosition& after, int limit) override;
    std::optional<FriendEdge> GetEdge(const std::string& userId, const std::string& friendId) override;
    void PutEdge(const FriendEdge& edge) override;
    void DeleteEdge(const std::string& userId, const std::string& friendId) override;
    std::vector<FriendEdge> ListEdges(const std::string& userId, int state, int offset, int limit) override;
    std::optional<LeaderboardEntry> GetRecord(const std::string& leaderboardId, const std::string& ownerId) override;
    void PutRecord(const LeaderboardEntry& entry) override;
    std::vector<LeaderboardEntry> ListRecords(const std::string& leaderboardId, int offset, int limit) override;
    int RankOf(const std::string& leaderboardId, const std::string& ownerId) override;
    int CountRecords(const std::string& leaderboardId) override;
    void RevokeToken(const std::string& tokenId, int64_t expiry, int64_t now) override;
    std::vector<std::pair<std::string, int64_t>> ListRevokedTokens(int64_t now) override;
    bool IsTokenRevoked(const std::string& tokenId, int64_t now) override;
    bool SharedWithOtherPods() const override;
    void QueueSearch(const QueuedSearch& search) override;
    void DropSearch(const std::string& ticket, const std::string& userId) override;
    void DropSessionSearches(const std::string& sessionId) override;
    size_t CountSearches(const std::string& podId) override;
    void PodAlive(const std::string& podId, int64_t runningMatches) override;
    void PodStopped(const std::string& podId) override;
    bool PairingTurn(int64_t staleMs, const PairingPick& pick) override;
    std::vector<std::pair<QueuedSearch, QueuedSearch>> TakeHostedPairs(const std::string& podId) override;
    void PostToPod(const std::string& podId, const std::string& userId, const std::string& message) override;
    std::vector<std::pair<std::string, std::string>> TakePodMessages(const std::string& podId) override;
    int CountSignInFailure(const std::string& key, int64_t now, int64_t windowSeconds) override;
    int SignInFailures(const std::string& key, int64_t now, int64_t windowSeconds) override;
    void ClearSignInFailures(const std::string& key) override;
    void DropSignInFailuresBefore(int64_t windowStart) override;
    void RunInTransaction(const std::function<void()>& work) override;

private:
    void RefuseWhenFull();
    std::unique_ptr<StorageBackend> inner;
};

}  // namespace arvolt::test
