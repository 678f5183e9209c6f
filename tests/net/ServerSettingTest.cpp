// The server setting an operator writes: which fields it changes, what it refuses, and the URL form the tool and
// the environment use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "online/NakamaServer.h"
#include "online/net/Base64.h"
#include "online/net/ServerAddress.h"

namespace arvolt {
namespace {

// Checks the ways a server address is set: JSON text laid over a base configuration, a settings
// file looked up in a folder, and a URL. Fields the text leaves out come from the base or follow
// from the scheme. Refused JSON or a refused URL gives an empty result, and the JSON reader names
// the broken field in the error text.
TEST(ServerSetting, APartialFileChangesOnlyItsFields) {
    std::string error;
    const auto config = NakamaServer::FromJsonText(R"({"host":"game.example.org","serverKey":"k3y"})",
                                                   NakamaServer::googleServer, error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->requestType, "https");
    EXPECT_EQ(config->url, "game.example.org");
    EXPECT_EQ(config->port, 443);
    // The setting holds the key as plain text while the configuration holds it in base64, so it is
    // decoded before comparing.
    EXPECT_EQ(base64::Decode(config->serverKeyBase64), "k3y");

    const auto local = NakamaServer::FromJsonText(R"({"scheme":"http","host":"127.0.0.1"})", NakamaServer::googleServer, error);
    ASSERT_TRUE(local) << error;
    EXPECT_EQ(local->port, 80) << "the scheme's port unless one is given";
}

TEST(ServerSetting, BrokenFieldsAreRefusedWithTheirName) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each text breaks one rule: 70000 is above the highest port, 65535; "443" is a string where a
    // number is needed; [1] is valid JSON but no object.
    for (const Case& c : {Case{R"({"scheme":"ftp"})", "scheme"}, Case{R"({"host":""})", "host"},
                          Case{R"({"port":70000})", "port"}, Case{R"({"port":"443"})", "port"},
                          Case{R"({"serverKey":5})", "serverKey"}, Case{"[1]", "JSON object"}}) {
        // Declared inside the loop so that a name left over from an earlier case cannot satisfy
        // the check.
        std::string error;
        EXPECT_FALSE(NakamaServer::FromJsonText(c.text, NakamaServer::googleServer, error)) << c.text;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.text << ": " << error;
    }
}

TEST(ServerSetting, TheFileInTheConfigFolderReplacesTheBuiltInServer) {
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() / ("arvolt-server-setting-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    // Without a file the flag decides between the two built-in servers.
    EXPECT_EQ(NakamaServer::Active(false, folder), NakamaServer::googleServer);
    EXPECT_EQ(NakamaServer::Active(true, folder), NakamaServer::localServer);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Active reads it.
    std::ofstream(folder / NakamaServer::SETTINGS_FILE) << R"({"host":"other.example.org","port":8443})";
    const auto active = NakamaServer::Active(true, folder);
    EXPECT_EQ(active.url, "other.example.org");
    EXPECT_EQ(active.port, 8443);
    EXPECT_EQ(active.requestType, "https");
    std::filesystem::remove_all(folder);
}

TEST(ServerSetting, UrlsGiveSchemeHostPortAndInstancePath) {
    std::string error;
    const auto plain = ServerAddress::FromUrl("http://127.0.0.1:7350", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->port, 7350);
    EXPECT_TRUE(plain->IsLoopback());
    const auto secure = ServerAddress::FromUrl("https://game.example.org/pod-a/", error);
    ASSERT_TRUE(secure) << error;
    EXPECT_EQ(secure->port, 443);
    // The trailing slash is dropped, so "/pod-a/" becomes "/pod-a".
    EXPECT_EQ(secure->pathPrefix, "/pod-a");
    EXPECT_FALSE(secure->IsLoopback());
    // In order: no scheme, an unsupported scheme, no host, port 0, a port above 65535, and a port
    // that is not a number.
    for (const char* bad : {"game.example.org", "ftp://x", "http://:80", "http://h:0", "http://h:99999", "http://h:x"}) {
        EXPECT_FALSE(ServerAddress::FromUrl(bad, error)) << bad;
    }
}

}  // namespace
}  // namespace arvolt
