/*
 * Tests the storage of credentials in an encrypted file and the choice between that file and the
 * desktop's Secret Service. The file tests write through one store and read through a new one on
 * the same folder, so that the values must come from disk. They also look at the raw bytes, the
 * permissions and the log, and damage the files to see how a store recovers. The last two tests
 * break the session bus in different ways and expect the file store each time.
 */
#include "engine/platform/EncryptedFileStore.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <thread>

#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "engine/platform/SecretServiceStore.h"
#include "engine/platform/TempFolder.h"

// GLib's D-Bus machinery keeps a few small blocks after a bus connection closes under it (the private bus
// test below); they belong to the library, so the leak checker of sanitizer builds is told to skip them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libgio-2.0.so\nleak:libglib-2.0.so\n"; }

namespace arvolt {
namespace {

constexpr const char* TOKEN = "eyJhbGciOiJIUzI1NiJ9.session-token-4711";
constexpr const char* PASSWORD = "correct horse battery staple";

// Reads in binary so that encrypted bytes can be compared exactly. A missing file gives an empty
// string, so callers that search the bytes first check that there are some.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

unsigned Mode(const std::filesystem::path& path) {
    // Zeroed first: if the call below fails, the result is 0, which cannot pass for the expected
    // 0600.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Masks off the file type and keeps the permission bits for owner, group and others.
    return info.st_mode & 0777;
}

// Searches the captured messages for a secret, so a store that logs a value fails the test.
bool NoEntryMentions(const LogCapture& log, const std::string& secret) {
    for (const auto& entry : log.Entries()) {
        if (entry.message.find(secret) != std::string::npos) return false;
    }
    return true;
}

TEST(EncryptedFileStore, ValuesSurviveAReopenAndNeverAppearInClear) {
    test::TempFolder folder;
    LogCapture log;
    {
        // Lives in its own block, so it is closed before the folder is opened again.
        EncryptedFileStore store(folder.path);
        ASSERT_TRUE(store.Set("NAKAMA_TOKEN", TOKEN));
        ASSERT_TRUE(store.Set("USER_PASSWORD", PASSWORD));
        // The second write replaces the first value under the same name; the reopened store must
        // return the longer text.
        ASSERT_TRUE(store.Set("USER_PASSWORD", std::string(PASSWORD) + "!"));
        EXPECT_EQ(store.Get("NAKAMA_TOKEN"), TOKEN);
    }
    EncryptedFileStore reopened(folder.path);
    EXPECT_EQ(reopened.error(), "");
    EXPECT_EQ(reopened.Get("NAKAMA_TOKEN"), TOKEN);
    EXPECT_EQ(reopened.Get("USER_PASSWORD"), std::string(PASSWORD) + "!");
    EXPECT_EQ(reopened.Get("FACEBOOK_TOKEN"), std::nullopt);

    std::string bytes = ReadAll(reopened.DataFile());
    ASSERT_FALSE(bytes.empty());
    // Names are searched for as well as values, because they too would tell which accounts are
    // stored. The shorter fragment would reveal a token written only in part.
    for (const char* clear : {TOKEN, PASSWORD, "session-token", "NAKAMA_TOKEN", "USER_PASSWORD"}) {
        EXPECT_EQ(bytes.find(clear), std::string::npos) << clear;
    }
    // Read and write for the owner, nothing for group and others, on the data and the key alike.
    EXPECT_EQ(Mode(reopened.DataFile()), 0600u);
    EXPECT_EQ(Mode(reopened.KeyFile()), 0600u);
    EXPECT_TRUE(NoEntryMentions(log, TOKEN));
    EXPECT_TRUE(NoEntryMentions(log, PASSWORD));
}

TEST(EncryptedFileStore, DeleteAndClearRemoveValuesForGood) {
    test::TempFolder folder;
    EncryptedFileStore store(folder.path);
    store.Set("NAKAMA_TOKEN", TOKEN);
    store.Set("USER_MAIL", "player@example.com");
    ASSERT_TRUE(store.Delete("NAKAMA_TOKEN"));
    // Deleting a name that was not stored counts as success, so callers need not look it up first.
    EXPECT_TRUE(store.Delete("NEVER_SET"));
    // Read through a new store: the entry must be gone from the file and not just from the memory
    // of the first store.
    EXPECT_EQ(EncryptedFileStore(folder.path).Get("NAKAMA_TOKEN"), std::nullopt);
    EXPECT_EQ(EncryptedFileStore(folder.path).Get("USER_MAIL"), "player@example.com");

    ASSERT_TRUE(store.Clear());
    // Clearing removes the data file itself instead of leaving one without entries.
    EXPECT_FALSE(std::filesystem::exists(store.DataFile()));
    EXPECT_EQ(EncryptedFileStore(folder.path).Get("USER_MAIL"), std::nullopt);
}

TEST(EncryptedFileStore, ChangedOrOrphanedFileIsRefusedWithAClearErrorAndKept) {
    struct Case {
        const char* name;
        // A plain function pointer is enough here, as the damaging lambdas capture nothing and get
        // the store as an argument.
        void (*damage)(EncryptedFileStore& store);
        const char* reason;
    };
    const Case cases[] = {
        {"one byte flipped",
         [](EncryptedFileStore& s) {
             std::string bytes = ReadAll(s.DataFile());
             // Flips a single bit near the end and keeps the length, so the file still looks like
             // a credentials file and fails at the integrity check.
             bytes[bytes.size() - 3] ^= 0x01;
             std::ofstream(s.DataFile(), std::ios::binary) << bytes;
         },
         "failed its integrity check"},
        {"cut short",
         [](EncryptedFileStore& s) {
             std::string bytes = ReadAll(s.DataFile());
             // Twenty bytes are too few to be accepted as a credentials file, so the reason is a
             // different one from the flipped bit.
             std::ofstream(s.DataFile(), std::ios::binary) << bytes.substr(0, 20);
         },
         "is not a credentials file"},
        {"key file lost", [](EncryptedFileStore& s) { std::filesystem::remove(s.KeyFile()); }, "key file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        EncryptedFileStore original(folder.path);
        ASSERT_TRUE(original.Set("NAKAMA_TOKEN", TOKEN));
        c.damage(original);
        // Taken after the damage, since the file set aside must match what the store found on
        // opening. With the key file removed, the data itself is unchanged.
        std::string damaged = ReadAll(original.DataFile());

        LogCapture log;
        EncryptedFileStore reopened(folder.path);
        EXPECT_NE(reopened.error().find(c.reason), std::string::npos) << reopened.error();
        EXPECT_EQ(log.CountAt(Debug::Level::ERROR), 1);
        EXPECT_TRUE(log.Contains("Stored credentials in " + reopened.DataFile().string() + " were refused"));
        // A refused file acts like an empty store: the lookup finds nothing, and the reason is in
        // error() and in a single log entry.
        EXPECT_EQ(reopened.Get("NAKAMA_TOKEN"), std::nullopt);
        EXPECT_TRUE(NoEntryMentions(log, TOKEN));

        // Moved aside untouched, and the store works again afterwards.
        bool kept = false;
        // The name ends in a part the test does not know, so the folder is searched by prefix and
        // the contents are compared.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
            if (entry.path().filename().string().starts_with("credentials.bin.broken-")) {
                kept = ReadAll(entry.path()) == damaged;
            }
        }
        EXPECT_TRUE(kept);
        ASSERT_TRUE(reopened.Set("NAKAMA_TOKEN", "fresh"));
        // A second reopen proves that the fresh value was written with a key that can be read
        // back, also after the key file was lost.
        EXPECT_EQ(EncryptedFileStore(folder.path).Get("NAKAMA_TOKEN"), "fresh");
    }
}

TEST(SecureStore, FallsBackToTheEncryptedFileAtOnceWithoutASessionBus) {
    struct Case {
        const char* name;
        std::optional<std::string> address;
        std::optional<std::string> runtime;
    };
    test::TempFolder folder;
    // In the first case the runtime folder exists but holds no bus socket, so looking there leads
    // nowhere either. In the second the address names a socket that does not exist.
    const Case cases[] = {
        {"no bus configured", std::nullopt, folder.path.string()},
        {"bus address leads nowhere", "unix:path=" + (folder.path / "no-bus").string(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
        test::ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
        // Null means no service, and Open on the next line must turn that into a working file
        // store, which the write and read below confirm.
        EXPECT_EQ(SecretServiceStore::Connect(), nullptr);
        std::unique_ptr<SecureStore> store = SecureStore::Open(folder.path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->BackendName(), "encrypted-file");
        ASSERT_TRUE(store->Set("GOOGLE_TOKEN", "g-123"));
        EXPECT_EQ(store->Get("GOOGLE_TOKEN"), "g-123");
    }
}

// A private session bus on which nobody provides the Secret Service: the look-up is refused at once and the
// store falls back to the file.
TEST(SecureStore, FallsBackWhenTheSessionBusHasNoSecretService) {
    test::TempFolder folder;
    std::filesystem::path socket = folder.path / "bus";
    std::filesystem::path config = folder.path / "bus.conf";
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                             "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:path="
                          << socket.string()
                          << "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                             "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    std::string program = "/usr/bin/dbus-daemon";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "dbus-daemon is not installed";
    std::string configArgument = "--config-file=" + config.string();
    // The strings above own this text and have to outlive the spawn call. With --nofork the daemon
    // keeps the process id it was started with, so the signal and the wait at the end reach the
    // right process.
    char* argv[] = {program.data(), configArgument.data(), const_cast<char*>("--nofork"), nullptr};
    pid_t daemon = 0;
    ASSERT_EQ(posix_spawn(&daemon, program.c_str(), nullptr, nullptr, argv, environ), 0);
    // The daemon needs a moment to create its socket. The loop waits at most 200 times 10 ms, two
    // seconds, and goes on as soon as the path exists.
    for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    {
        // The inner block ends the use of this address and closes the store before the daemon is
        // stopped.
        test::ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socket.string());
        EXPECT_EQ(SecretServiceStore::Connect(), nullptr);
        LogCapture log;
        std::unique_ptr<SecureStore> store = SecureStore::Open(folder.path);
        EXPECT_EQ(store->BackendName(), "encrypted-file");
        EXPECT_TRUE(log.Contains("No Secret Service answered; credentials are kept in an encrypted file in " +
                                 folder.path.string()));
        // GLib would end this test program when the bus goes away below.
        if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
            // The session connection is shared within the process, so the setting also holds for
            // the one the store code used. The unref gives back just the reference obtained here.
            g_dbus_connection_set_exit_on_close(bus, FALSE);
            g_object_unref(bus);
        }
    }
    ::kill(daemon, SIGTERM);
    // Waiting for the daemon collects its exit, so no zombie process is left, and it has ended
    // before the folder with its socket goes away.
    int status = 0;
    ::waitpid(daemon, &status, 0);
}

}  // namespace
}  // namespace arvolt
