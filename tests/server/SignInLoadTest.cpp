// Sign-ins under load: password hashing on threads of its own, so other requests stay answered while every
// hashing thread is busy, and failed sign-ins limited per account and per address, also while the database
// refuses to count them.
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "FailingStorage.h"
#include "ServerFixture.h"
#include "server/core/ServerLog.h"

namespace arvolt::test {
namespace {

// A stand-in hasher the test controls: hashes are plain text, and while held every check waits at a sync point
// until the test lets it go, as a slow hash under load does.
class HeldHasher : public PasswordHasher {
public:
    std::string Hash(const std::string& password) override { return "plain:" + password; }
    bool Verify(const std::string& hash, const std::string& password) override {
        ++checks;
        std::unique_lock lock(mutex);
        if (held) {
            ++waiting;
            changed.notify_all();
            // Bounded, so a broken test ends instead of hanging.
            changed.wait_for(lock, std::chrono::seconds(20), [this] { return !held; });
            --waiting;
        }
        return hash == "plain:" + password;
    }
    void Hold() {
        std::lock_guard lock(mutex);
        held = true;
    }
    void Release() {
        std::lock_guard lock(mutex);
        held = false;
        changed.notify_all();
    }
    bool WaitUntilWaiting(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return waiting >= count; });
    }
    std::atomic<int> checks{0};

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    int waiting = 0;
};

HttpReply EmailSignIn(uint16_t port, const std::string& name, const std::string& password) {
    return HttpCall(port, "POST", "/v2/account/authenticate/email?create=false", BasicAuth("defaultkey"),
                    nlohmann::json{{"email", name + "@example.com"}, {"password", password}}.dump());
}

class SignInLoad : public ServerFixture {
protected:
    void Configure(ServerConfig& config) override {
        config.threads = 2;
        config.signInThreads = 2;
        config.signInFailuresPerAccount = 3;
        config.signInFailuresPerAddress = 5;
    }
    std::shared_ptr<PasswordHasher> Hasher() override { return hasher; }

    std::shared_ptr<HeldHasher> hasher = std::make_shared<HeldHasher>();
};

TEST_F(SignInLoad, OtherRequestsAreAnsweredWhileEverySignInThreadHashes) {
    const Player alice = SignUp("alice");
    hasher->Hold();
    // More sign-ins than hashing threads: two hash, the others wait for a hashing thread.
    std::vector<std::future<HttpReply>> signIns;
    for (int i = 0; i < 4; ++i)
        signIns.push_back(std::async(std::launch::async, [this] { return EmailSignIn(Port(), "alice", "password123"); }));
    const bool hashing = hasher->WaitUntilWaiting(2);
    auto health = std::async(std::launch::async, [this] { return HttpCall(Port(), "GET", "/healthcheck"); });
    auto account = std::async(std::launch::async, [&] { return Call("GET", "/v2/account", alice); });
    // The bound is only there to end the test; an answer comes at once or, before hashing had its own
    // threads, not until the hashes are let go.
    const bool healthAnswered = health.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    const bool accountAnswered = account.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    hasher->Release();
    EXPECT_TRUE(hashing) << "the sign-ins never reached the hasher";
    EXPECT_TRUE(healthAnswered) << "/healthcheck waited for the password hashes";
    EXPECT_TRUE(accountAnswered) << "GET /v2/account waited for the password hashes";
    EXPECT_EQ(health.get().body, "{}");
    EXPECT_EQ(account.get().status, 200);
    for (auto& signIn : signIns) EXPECT_EQ(signIn.get().status, 200);
}

TEST_F(SignInLoad, FailedSignInsAreLimitedPerAccountAndPerAddress) {
    ServerLogCapture log;
    SignUp("alice");
    SignUp("bob");
    SignUp("carol");
    const std::string refused = R"({"code":16,"message":"Invalid credentials."})";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(EmailSignIn(Port(), "alice", "wrong-password").body, refused) << i;
    EXPECT_EQ(hasher->checks, 3);
    // The account has reached its limit: even the right password is refused, as a wrong one is, unchecked.
    const auto locked = EmailSignIn(Port(), "alice", "password123");
    EXPECT_EQ(locked.status, 401);
    EXPECT_EQ(locked.body, refused);
    EXPECT_EQ(locked.wwwAuthenticate, "Invalid credentials.");
    EXPECT_EQ(hasher->checks, 3);
    EXPECT_TRUE(log.Contains("Sign-in for email:alice@example.com from 127.0.0.1 refused: too many failed sign-ins"));
    // Other accounts from the same address sign in, until the address has failed five times in all.
    EXPECT_EQ(EmailSignIn(Port(), "bob", "password123").status, 200);
    EXPECT_EQ(EmailSignIn(Port(), "bob", "wrong-password").status, 401);
    EXPECT_EQ(EmailSignIn(Port(), "nobody", "wrong-password").status, 404);  // probing counts too
    const int checked = hasher->checks;
    EXPECT_EQ(EmailSignIn(Port(), "carol", "password123").body, refused);
    EXPECT_EQ(hasher->checks, checked);
}

// The database refuses writes (a full disk): on PostgreSQL the shared counts cannot be written, and the pod's own
// counts hold the limit meanwhile; on SQLite they are the only counts anyway.
class SignInLimitsOnAFullDisk : public SignInLoad {
protected:
    GameServer::StorageWrapper WrapStorage() override {
        return [this](std::unique_ptr<StorageBackend> inner) -> std::unique_ptr<StorageBackend> {
            auto failing = std::make_unique<FailingStorage>(std::move(inner));
            disk = failing.get();
            return failing;
        };
    }
    FailingStorage* disk = nullptr;
};

TEST_F(SignInLimitsOnAFullDisk, TheLimitHoldsWhileTheCountsCannotBeWritten) {
    ServerLogCapture log;
    SignUp("alice");
    ASSERT_TRUE(disk);
    disk->full = true;
    const std::string refused = R"({"code":16,"message":"Invalid credentials."})";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(EmailSignIn(Port(), "alice", "wrong-password").body, refused) << i;
    EXPECT_EQ(hasher->checks, 3);
    EXPECT_EQ(EmailSignIn(Port(), "alice", "password123").body, refused);
    EXPECT_EQ(hasher->checks, 3);
    if (database) {
        EXPECT_GE(disk->refusedWrites.load(), 3);
        EXPECT_TRUE(log.Contains("Counting a failed sign-in in the database failed: " +
                                 std::string(FailingStorage::FULL_MESSAGE)));
    }
}

}  // namespace
}  // namespace arvolt::test
