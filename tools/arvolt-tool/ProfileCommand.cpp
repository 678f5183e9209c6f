// arvolt-tool profile: decode a local profile file to its JSON, encode a JSON profile into a file the game
// reads, and check whether a file loads and why not.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "rules/player/PlayerStats.h"
#include "rules/player/PlayerStatsFile.h"
#include "rules/player/RecordJson.h"

namespace arvolt::tool {

namespace {
constexpr const char* USAGE =
    "usage: arvolt-tool profile decode FILE | profile encode < JSON > FILE | profile check FILE\n";

// Opened in binary mode so that no line end translation changes the encoded bytes. On failure it
// has already written the message to stderr and leaves text alone. An empty file counts as read
// and gives an empty text, which is left to the decoder to judge.
bool ReadFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "profile: cannot open %s\n", path);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = std::move(content).str();
    return true;
}

// Returns a complete JSON string with its quotes, as Check places it directly after a key in a
// line it builds by hand.
std::string JsonString(std::string_view text) {
    std::string out;
    RecordJson::AppendString(out, text);
    return out;
}

int Decode(const char* path) {
    std::string text;
    if (!ReadFile(path, text)) {
        return 1;
    }
    try {
        // A decoding error throws before anything is inserted, so a file that fails leaves
        // standard output empty.
        std::cout << PlayerStatsFile::DecodeJson(text) << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "profile: %s: %s\n", path, e.what());
        return 1;
    }
}

int Encode() {
    // Reads standard input to its end; the empty braces are the end iterator.
    const std::string json{std::istreambuf_iterator<char>(std::cin), {}};
    try {
        // Parsing first means only a profile the game can read is written, with every member in its place.
        std::cout << PlayerStatsFile::Encode(PlayerStats::FromString(json));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "profile: the input is not a profile: %s\n", e.what());
        return 1;
    }
}

// Unlike Decode, it prints a JSON line for failures as well, so a script can read the outcome from
// standard output; the message for people goes to stderr.
int Check(const char* path) {
    std::string text;
    if (!ReadFile(path, text)) {
        std::cout << R"({"loads":false,"error":)" << JsonString("cannot open the file") << "}\n";
        return 1;
    }
    try {
        const PlayerStats stats = PlayerStatsFile::Decode(text);
        std::cout << R"({"loads":true,"money":)" << stats.money << R"(,"created":)" << stats.created
                  << R"(,"lastSave":)" << stats.lastSave << R"(,"cardsInBag":)" << stats.cardsInBag.size()
                  << R"(,"cardsSeen":)" << stats.cardsSeen.size() << R"(,"stagesPlayed":)" << stats.stagesPlayed.size()
                  << "}\n";
        return 0;
    } catch (const std::exception& e) {
        std::cout << R"({"loads":false,"error":)" << JsonString(e.what()) << "}\n";
        std::fprintf(stderr, "profile: %s does not load: %s\n", path, e.what());
        return 1;
    }
}
}  // namespace

// The argument count has to fit exactly: "decode" with two files matches no branch and gets the
// usage text and exit code 1, as does an empty command line.
int RunProfileCommand(std::span<char*> args) {
    const std::string_view action = args.empty() ? "" : args[0];
    if (action == "decode" && args.size() == 2) {
        return Decode(args[1]);
    }
    if (action == "encode" && args.size() == 1) {
        return Encode();
    }
    if (action == "check" && args.size() == 2) {
        return Check(args[1]);
    }
    std::fputs(USAGE, stderr);
    return 1;
}

}  // namespace arvolt::tool
