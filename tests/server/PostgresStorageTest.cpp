// The PostgreSQL backend on its own, on a fresh database of the test PostgreSQL (skipped without one): migration
// once and idempotent, all-or-nothing transactions that nest, read-then-write transactions that take turns, and a
// taken name that leaves the rest of its transaction in; the shared pairing queue with its one-pod-at-a-time turn,
// pairs waiting for their host pod, and the failed sign-ins every pod counts; callers' transactions batched into
// shared commits, each caller still all-or-nothing on its own, and a batch that hands its earlier callers to their
// commit rather than wait for an item another pod holds.
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "TestDatabase.h"
#include "TestGate.h"
#include "server/storage/PostgresStorage.h"

namespace arvolt::test {
namespace {

StorageObject Object(const std::string& key, const std::string& value) {
    StorageObject object;
    object.collection = "saves";
    object.key = key;
    object.userId = "u1";
    object.value = value;
    object.version = "v1";
    return object;
}

UserRecord User(const std::string& id, const std::string& username) {
    UserRecord user;
    user.id = id;
    user.username = username;
    user.createTime = user.updateTime = 1;
    return user;
}

class Postgres : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestDatabase::ServerUrl())
            GTEST_SKIP() << "no test PostgreSQL (run under tests/server/postgres/with-postgres)";
        std::string error;
        database = TestDatabase::Create(error);
        ASSERT_TRUE(database) << error;
        storage = PostgresStorage::Open(database->Url(), 4, error);
        ASSERT_TRUE(storage) << error;
    }
    void TearDown() override {
        storage.reset();
        database.reset();
    }

    std::optional<TestDatabase> database;
    std::unique_ptr<PostgresStorage> storage;
};

TEST_F(Postgres, OpeningAgainKeepsTheDataAndPodsStartingTogetherMigrateOnce) {
    storage->WriteObject(Object("kept", R"({"n":1})"));
    std::vector<std::thread> pods;
    std::atomic<int> opened{0};
    for (int i = 0; i < 4; ++i)
        pods.emplace_back([&] {
            std::string error;
            if (auto other = PostgresStorage::Open(database->Url(), 1, error);
                other && other->ReadObject("saves", "kept", "u1"))
                ++opened;
        });
    for (auto& pod : pods) pod.join();
    EXPECT_EQ(opened, 4);
}

TEST_F(Postgres, ATransactionLandsWholeOrNotAtAllAndNests) {
    EXPECT_THROW(storage->RunInTransaction([&] {
        storage->WriteObject(Object("a", R"({"n":1})"));
        storage->WriteObject(Object("b", R"({"n":2})"));
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_FALSE(storage->ReadObject("saves", "a", "u1"));
    storage->RunInTransaction([&] {
        storage->WriteObject(Object("outer", R"({"n":1})"));
        EXPECT_TRUE(storage->ReadObject("saves", "outer", "u1"));
        EXPECT_THROW(storage->RunInTransaction([&] {
            storage->WriteObject(Object("inner", R"({"n":2})"));
            throw std::runtime_error("inner refused");
        }),
                     std::runtime_error);
    });
    EXPECT_TRUE(storage->ReadObject("saves", "outer", "u1"));
    EXPECT_FALSE(storage->ReadObject("saves", "inner", "u1"));
}

TEST_F(Postgres, ReadThenWriteTransactionsTakeTurnsSoNoUpdateIsLost) {
    storage->WriteObject(Object("counter", "0"));
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < ROUNDS; ++i)
                storage->RunInTransaction([&] {
                    const auto current = storage->ReadObject("saves", "counter", "u1");
                    storage->WriteObject(Object("counter", std::to_string(std::stoi(current->value) + 1)));
                });
        });
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(storage->ReadObject("saves", "counter", "u1")->value, std::to_string(THREADS * ROUNDS));
}

TEST_F(Postgres, ATakenNameIsRefusedWithoutUndoingTheRestOfItsTransaction) {
    ASSERT_TRUE(storage->CreateUser(User("id-1", "alice")));
    ASSERT_TRUE(storage->CreateUser(User("id-2", "bob")));
    storage->RunInTransaction([&] {
        EXPECT_FALSE(storage->CreateUser(User("id-3", "alice")));
        UserRecord bob = *storage->FindUser(StorageBackend::UserField::ID, "id-2");
        bob.username = "alice";
        EXPECT_FALSE(storage->UpdateUser(bob));
        storage->WriteObject(Object("after", R"({"n":1})"));
    });
    EXPECT_TRUE(storage->ReadObject("saves", "after", "u1"));
    EXPECT_EQ(storage->FindUser(StorageBackend::UserField::ID, "id-2")->username, "bob");
    EXPECT_FALSE(storage->FindUser(StorageBackend::UserField::ID, "id-3"));
}

TEST_F(Postgres, KeysListInByteOrderAsOnSqlite) {
    for (const char* key : {"b", "B", "a", "_", "A1", "a1"}) storage->WriteObject(Object(key, "{}"));
    std::vector<std::string> keys;
    const auto listed = storage->ListObjects("saves", "u1", 0, {}, 10);
    for (const auto& object : listed) keys.push_back(object.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A1", "B", "_", "a", "a1", "b"}));
    const StorageBackend::ListPosition afterUnderscore{listed[2].permissionRead, "_", "u1"};
    EXPECT_EQ(storage->ListObjects("saves", "u1", 0, afterUnderscore, 10).front().key, "a");
}

QueuedSearch Search(const std::string& ticket, const std::string& userId, const std::string& podId) {
    return QueuedSearch{ticket, userId, "session-" + userId, podId, "random", "", 100, 1.5, 0, 0};
}

TEST_F(Postgres, OnePodAtATimeTakesThePairingTurnAndSeesOnlyLivePodsSearches) {
    storage->PodAlive("pod-a", 0);
    storage->PodAlive("pod-b", 0);
    storage->QueueSearch(Search("t1", "u1", "pod-a"));
    storage->QueueSearch(Search("t2", "u2", "pod-b"));
    storage->QueueSearch(Search("t3", "u3", "pod-gone"));  // a pod that never passed: its sockets are nowhere
    storage->QueueSearch(Search("t4", "u1", "pod-a"));     // replaces u1's earlier search
    EXPECT_EQ(storage->CountSearches("pod-a"), 1u);

    PostgresStorage::PairingPick busy = [](const std::vector<QueuedSearch>&, const std::vector<PodLoad>&) {
        return std::vector<PlacedPair>{};
    };
    std::vector<std::string> seen;
    bool otherGotTurn = true;
    const bool turn = storage->PairingTurn(10'000, [&](const std::vector<QueuedSearch>& searches,
                                                       const std::vector<PodLoad>&) {
        for (const auto& s : searches) seen.push_back(s.ticket + "@" + s.podId);
        // Another pod asking meanwhile is told the turn is taken.
        std::string error;
        auto podB = PostgresStorage::Open(database->Url(), 1, error);
        EXPECT_TRUE(podB) << error;
        std::thread ask([&] { otherGotTurn = podB && podB->PairingTurn(10'000, busy); });
        ask.join();
        return std::vector<PlacedPair>{{"t4", "t2", "pod-b"}};
    });
    EXPECT_TRUE(turn);
    EXPECT_FALSE(otherGotTurn);
    EXPECT_EQ(seen, (std::vector<std::string>{"t2@pod-b", "t4@pod-a"}));
    EXPECT_EQ(storage->CountSearches("pod-gone"), 0u);
    // The pair waits for the pod chosen to host it, which takes it, the older search first.
    EXPECT_TRUE(storage->TakeHostedPairs("pod-a").empty());
    const auto hosted = storage->TakeHostedPairs("pod-b");
    ASSERT_EQ(hosted.size(), 1u);
    EXPECT_EQ(hosted[0].first.ticket, "t2");
    EXPECT_EQ(hosted[0].second.ticket, "t4");
    EXPECT_EQ(hosted[0].second.userId, "u1");
    EXPECT_TRUE(storage->TakeHostedPairs("pod-b").empty());
    EXPECT_EQ(storage->CountSearches("pod-a"), 0u);
    EXPECT_EQ(storage->CountSearches("pod-b"), 0u);

    storage->QueueSearch(Search("t5", "u2", "pod-b"));
    EXPECT_EQ(storage->CountSearches("pod-b"), 1u);
    storage->DropSessionSearches("session-u2");
    EXPECT_EQ(storage->CountSearches("pod-b"), 0u);
    // With the turn free again, the next pod gets it.
    EXPECT_TRUE(storage->PairingTurn(10'000, busy));

    storage->PostToPod("pod-b", "u2", "first");
    storage->PostToPod("pod-b", "u2", "second");
    storage->PostToPod("pod-a", "u1", "elsewhere");
    EXPECT_EQ(storage->TakePodMessages("pod-b"),
              (std::vector<std::pair<std::string, std::string>>{{"u2", "first"}, {"u2", "second"}}));
    EXPECT_TRUE(storage->TakePodMessages("pod-b").empty());
    EXPECT_EQ(storage->TakePodMessages("pod-a").size(), 1u);
    // Messages for a pod that is gone are cleared at the next turn.
    storage->PostToPod("pod-gone", "u3", "lost");
    EXPECT_TRUE(storage->PairingTurn(10'000, busy));
    EXPECT_TRUE(storage->TakePodMessages("pod-gone").empty());
}

TEST_F(Postgres, APairWaitsForItsHostAndReturnsToTheQueueWhenTheHostOrThePartnerGoes) {
    storage->PodAlive("pod-a", 3);
    storage->PodAlive("pod-b", 1);
    storage->QueueSearch(Search("t1", "u1", "pod-a"));
    storage->QueueSearch(Search("t2", "u2", "pod-b"));
    std::vector<PodLoad> loads;
    std::vector<std::string> seen;
    const auto pickNothing = [&](const std::vector<QueuedSearch>& searches, const std::vector<PodLoad>& pods) {
        loads = pods;
        seen.clear();
        for (const auto& s : searches) seen.push_back(s.ticket);
        return std::vector<PlacedPair>{};
    };
    ASSERT_TRUE(storage->PairingTurn(10'000, [&](const std::vector<QueuedSearch>& searches,
                                                 const std::vector<PodLoad>& pods) {
        pickNothing(searches, pods);
        return std::vector<PlacedPair>{{"t1", "t2", "pod-b"}};
    }));
    EXPECT_EQ(loads, (std::vector<PodLoad>{{"pod-a", 3}, {"pod-b", 1}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"t1", "t2"}));
    // Given to pod B: no longer for the turn to pair, and counted as one more match on B until B takes it.
    ASSERT_TRUE(storage->PairingTurn(10'000, pickNothing));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(loads, (std::vector<PodLoad>{{"pod-a", 3}, {"pod-b", 2}}));
    storage->PodAlive("pod-b", 0);  // its heartbeat still counts the pair it has not taken
    ASSERT_TRUE(storage->PairingTurn(10'000, pickNothing));
    EXPECT_EQ(loads, (std::vector<PodLoad>{{"pod-a", 3}, {"pod-b", 1}}));

    // Pod B falls silent (its heartbeat aged past the time-out here, instead of waiting): its player's search
    // goes, and the one on pod A is free to pair again, its wait kept.
    std::string error;
    ASSERT_TRUE(database->Run("UPDATE pods SET seen = seen - 60000 WHERE pod_id = 'pod-b'", error)) << error;
    ASSERT_TRUE(storage->PairingTurn(10'000, pickNothing));
    EXPECT_EQ(seen, (std::vector<std::string>{"t1"}));
    EXPECT_EQ(loads, (std::vector<PodLoad>{{"pod-a", 3}}));
    EXPECT_TRUE(storage->TakeHostedPairs("pod-b").empty());

    // A partner withdrawn before the host takes the pair: the host gets nothing and the other search is back.
    storage->QueueSearch(Search("t3", "u3", "pod-a"));
    ASSERT_TRUE(storage->PairingTurn(10'000, [&](const std::vector<QueuedSearch>& searches,
                                                 const std::vector<PodLoad>& pods) {
        pickNothing(searches, pods);
        return std::vector<PlacedPair>{{"t1", "t3", "pod-a"}};
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"t1", "t3"}));
    storage->DropSessionSearches("session-u3");
    EXPECT_TRUE(storage->TakeHostedPairs("pod-a").empty());
    ASSERT_TRUE(storage->PairingTurn(10'000, pickNothing));
    EXPECT_EQ(seen, (std::vector<std::string>{"t1"}));
    // A new search replaces a given one and is free to pair.
    storage->QueueSearch(Search("t4", "u4", "pod-a"));
    ASSERT_TRUE(storage->PairingTurn(10'000, [&](const std::vector<QueuedSearch>& searches,
                                                 const std::vector<PodLoad>& pods) {
        pickNothing(searches, pods);
        return std::vector<PlacedPair>{{"t1", "t4", "pod-a"}};
    }));
    storage->QueueSearch(Search("t5", "u4", "pod-a"));
    ASSERT_TRUE(storage->PairingTurn(10'000, pickNothing));
    EXPECT_EQ(seen, (std::vector<std::string>{"t1", "t5"}));  // t1's partner is gone, so t1 is free again
}

TEST_F(Postgres, FailedSignInsCountInWindowsEveryPodSees) {
    std::string error;
    auto otherPod = PostgresStorage::Open(database->Url(), 1, error);
    ASSERT_TRUE(otherPod) << error;
    EXPECT_EQ(storage->SignInFailures("account a", 1000, 60), 0);
    EXPECT_EQ(storage->CountSignInFailure("account a", 1000, 60), 1);
    EXPECT_EQ(otherPod->CountSignInFailure("account a", 1010, 60), 2);
    EXPECT_EQ(otherPod->CountSignInFailure("address 10.0.0.1", 1010, 60), 1);
    EXPECT_EQ(storage->SignInFailures("account a", 1059, 60), 2);
    // The window runs from the first failure: past it the count is gone, and the next failure starts a new one.
    EXPECT_EQ(storage->SignInFailures("account a", 1060, 60), 0);
    EXPECT_EQ(storage->CountSignInFailure("account a", 1060, 60), 1);
    EXPECT_EQ(otherPod->SignInFailures("account a", 1119, 60), 1);
    otherPod->ClearSignInFailures("account a");
    EXPECT_EQ(storage->SignInFailures("account a", 1061, 60), 0);
    EXPECT_EQ(storage->SignInFailures("address 10.0.0.1", 1061, 60), 1);
    storage->DropSignInFailuresBefore(1011);
    EXPECT_EQ(storage->SignInFailures("address 10.0.0.1", 1061, 60), 0);
    // Tries at the same moment on several pods each count.
    std::vector<std::thread> tries;
    std::vector<std::unique_ptr<PostgresStorage>> pods;
    for (int i = 0; i < 4; ++i) {
        pods.push_back(PostgresStorage::Open(database->Url(), 1, error));
        ASSERT_TRUE(pods.back()) << error;
    }
    for (auto& pod : pods)
        tries.emplace_back([&pod] {
            for (int i = 0; i < 5; ++i) pod->CountSignInFailure("account b", 2000, 60);
        });
    for (auto& t : tries) t.join();
    EXPECT_EQ(storage->SignInFailures("account b", 2000, 60), 20);
}

TEST_F(Postgres, APodThatStopsGivesBackItsPairsAtOnce) {
    storage->PodAlive("pod-a", 0);
    storage->PodAlive("pod-b", 0);
    storage->QueueSearch(Search("t1", "u1", "pod-a"));
    storage->QueueSearch(Search("t2", "u2", "pod-b"));
    storage->QueueSearch(Search("t3", "u3", "pod-a"));
    storage->PostToPod("pod-b", "u2", "unread");
    std::vector<std::string> seen;
    std::vector<PodLoad> loads;
    ASSERT_TRUE(storage->PairingTurn(10'000, [&](const std::vector<QueuedSearch>&, const std::vector<PodLoad>&) {
        return std::vector<PlacedPair>{{"t1", "t3", "pod-b"}};
    }));
    storage->PodStopped("pod-b");
    // Long before the time-out: B is no longer live, its search and messages are gone, its pair is free again.
    ASSERT_TRUE(storage->PairingTurn(10'000, [&](const std::vector<QueuedSearch>& searches,
                                                 const std::vector<PodLoad>& pods) {
        for (const auto& s : searches) seen.push_back(s.ticket);
        loads = pods;
        return std::vector<PlacedPair>{};
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"t1", "t3"}));
    EXPECT_EQ(loads, (std::vector<PodLoad>{{"pod-a", 0}}));
    EXPECT_TRUE(storage->TakePodMessages("pod-b").empty());
}

// One writer thread (two connections: one writer, one for single calls), so callers queued together share a batch.
class PostgresBatches : public Postgres {
protected:
    void SetUp() override {
        Postgres::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        batched = PostgresStorage::Open(database->Url(), 2, error);
        ASSERT_TRUE(batched) << error;
    }
    void TearDown() override {
        batched.reset();
        Postgres::TearDown();
    }
    // Waits (bounded) until `count` callers' transactions are queued behind the one the writer runs.
    bool WaitUntilQueued(size_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (batched->QueuedWrites() < count && std::chrono::steady_clock::now() < end) std::this_thread::yield();
        return batched->QueuedWrites() >= count;
    }
    std::future<void> Later(std::function<void()> work) {
        return std::async(std::launch::async, [this, work = std::move(work)] { batched->RunInTransaction(work); });
    }
    static bool Ready(std::future<void>& call) {
        return call.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }

    std::unique_ptr<PostgresStorage> batched;
};

TEST_F(PostgresBatches, ARefusedCallerInABatchTakesNoOtherCallersWriteWithIt) {
    Gate gate;
    auto holder = Later([&] {
        batched->WriteObject(Object("held", R"({"n":0})"));
        gate.Wait();
    });
    ASSERT_TRUE(gate.WaitUntilReached());
    // These queue behind the held one and run as one batch once it is let go. The refused ones fail on the
    // database's side, in a write sent ahead with the next caller's statements (a value that is not UTF-8), and in
    // their own work.
    auto first = Later([&] { batched->WriteObject(Object("kept-1", R"({"n":1})")); });
    ASSERT_TRUE(WaitUntilQueued(1));
    auto refusedByDatabase = Later([&] { batched->WriteObject(Object("refused-1", "{\"n\":\"\xff\"}")); });
    ASSERT_TRUE(WaitUntilQueued(2));
    auto second = Later([&] {
        EXPECT_TRUE(batched->ReadObject("saves", "kept-1", "u1"));
        batched->WriteObject(Object("kept-2", R"({"n":2})"));
    });
    ASSERT_TRUE(WaitUntilQueued(3));
    auto refusedByWork = Later([&] {
        batched->WriteObject(Object("refused-2", R"({"n":3})"));
        throw std::invalid_argument("version check failed");
    });
    ASSERT_TRUE(WaitUntilQueued(4));
    auto last = Later([&] { batched->WriteObject(Object("kept-3", R"({"n":4})")); });
    ASSERT_TRUE(WaitUntilQueued(5));
    // A reader is not held up by the open batch, and does not see its writes before the commit.
    EXPECT_FALSE(batched->ReadObject("saves", "held", "u1"));
    gate.Open();
    holder.get();
    first.get();
    EXPECT_THROW(refusedByDatabase.get(), std::runtime_error);
    second.get();
    EXPECT_THROW(refusedByWork.get(), std::invalid_argument);
    last.get();
    for (const char* key : {"held", "kept-1", "kept-2", "kept-3"})
        EXPECT_TRUE(batched->ReadObject("saves", key, "u1")) << key;
    for (const char* key : {"refused-1", "refused-2"}) EXPECT_FALSE(batched->ReadObject("saves", key, "u1")) << key;
}

TEST_F(PostgresBatches, ACallerWaitingForAnItemAnotherPodHoldsLetsTheCallersBeforeItLandFirst) {
    storage->WriteObject(Object("shared", R"({"n":1})"));
    // Another pod's transaction holds the shared item until the test lets it go.
    Gate otherPod;
    auto holding = std::async(std::launch::async, [&] {
        storage->RunInTransaction([&] {
            const auto current = storage->ReadObject("saves", "shared", "u1");
            otherPod.Wait();
            storage->WriteObject(Object("shared", R"({"n":2})"));
        });
    });
    ASSERT_TRUE(otherPod.WaitUntilReached());
    Gate batchStart;
    auto holder = Later([&] { batchStart.Wait(); });
    ASSERT_TRUE(batchStart.WaitUntilReached());
    auto before = Later([&] { batched->WriteObject(Object("before", R"({"n":1})")); });
    ASSERT_TRUE(WaitUntilQueued(1));
    std::string seen;
    auto waiting = Later([&] {
        seen = batched->ReadObject("saves", "shared", "u1")->value;
        batched->WriteObject(Object("shared", R"({"n":3})"));
    });
    ASSERT_TRUE(WaitUntilQueued(2));
    batchStart.Open();
    // The callers before it are answered, and their writes are in, while the shared item is still held.
    ASSERT_TRUE(Ready(holder));
    ASSERT_TRUE(Ready(before));
    holder.get();
    before.get();
    EXPECT_TRUE(storage->ReadObject("saves", "before", "u1"));
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    otherPod.Open();
    holding.get();
    ASSERT_TRUE(Ready(waiting));
    waiting.get();
    // It read the item only once the other pod's write was in.
    EXPECT_EQ(seen, R"({"n":2})");
    EXPECT_EQ(storage->ReadObject("saves", "shared", "u1")->value, R"({"n":3})");
}

TEST_F(PostgresBatches, ACallerAloneWhoseWriteTheDatabaseRefusesHearsItAndTheNextLands) {
    // Alone in its batch, the write goes with the commit; the database refuses the value (not UTF-8).
    EXPECT_THROW(batched->RunInTransaction([&] {
        batched->WriteObject(Object("first", R"({"n":1})"));
        batched->WriteObject(Object("refused", "{\"n\":\"\xff\"}"));
    }),
                 std::runtime_error);
    EXPECT_FALSE(batched->ReadObject("saves", "first", "u1"));
    EXPECT_THROW(batched->RunInTransaction([&] { throw std::invalid_argument("refused by the work"); }),
                 std::invalid_argument);
    batched->RunInTransaction([&] { batched->WriteObject(Object("next", R"({"n":2})")); });
    EXPECT_TRUE(batched->ReadObject("saves", "next", "u1"));
}

TEST_F(PostgresBatches, ManyThreadsWritingAtOnceAllLandAndReadBackTheirOwn) {
    constexpr int THREADS = 16;
    constexpr int WRITES = 20;
    std::vector<std::thread> writers;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < THREADS; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < WRITES; ++i) {
                const std::string key = "t" + std::to_string(t) + "-" + std::to_string(i);
                const std::string value = "{\"i\":" + std::to_string(i) + "}";
                batched->RunInTransaction([&] {
                    if (batched->ReadObject("saves", key, "u1")) ++mismatches;  // not written yet
                    batched->WriteObject(Object(key, value));
                });
                // A write answered is a write every reader sees.
                const auto back = batched->ReadObject("saves", key, "u1");
                if (!back || back->value != value) ++mismatches;
            }
        });
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(batched->ListObjects("saves", "u1", 0, {}, 1000).size(), static_cast<size_t>(THREADS * WRITES));
}

}  // namespace
}  // namespace arvolt::test
