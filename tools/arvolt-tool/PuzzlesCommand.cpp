// arvolt-tool puzzles: the puzzle generator run headless, the winnability check of puzzles against the hard
// opponent, and the choice of content puzzles from generator results.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "rules/cards/CardCatalogue.h"
#include "base/Random.h"
#include "rules/puzzles/PuzzleData.h"
#include "puzzles/PuzzleManager.h"
#include "rules/puzzles/PuzzleMatch.h"
#include "base/TextFile.h"
#include "engine/platform/Paths.h"

namespace arvolt::tool {

namespace {

// Settings shared by the three subcommands; each reads only the ones it needs. The defaults hold
// unless ParseOptions overwrites them, and content, cards and puzzles are filled in there when not
// given.
struct Options {
    std::string sub;
    std::filesystem::path content;
    std::filesystem::path cards;
    std::filesystem::path puzzles;
    // Parent folder only: the generator's results go into PuzzleManager::RESULTS_FOLDER below it.
    std::filesystem::path out = ".";
    std::vector<std::filesystem::path> results;
    uint64_t seed = 1;
    int games = 200;
    int batches = 1;
    int perDifficulty = 12;
    // A fraction, not a percentage: 0.2 of 200 games asks for 40 wins.
    double minShare = 0.2;
};

std::filesystem::path DefaultContent() {
    if (const char* dir = std::getenv("ARVOLT_CONTENT_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    return Paths::ContentFile("");
}

// The first argument is taken as the subcommand unchecked; RunPuzzlesCommand compares it later.
// False means that the command must stop and show the usage.
bool ParseOptions(std::span<char*> args, Options& options) {
    if (args.empty()) {
        return false;
    }
    options.sub = args[0];
    options.content = DefaultContent();
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string arg = args[i];
        // Moves i onto the value, so the loop's own step then goes to the next option. Gives null
        // when the option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < args.size() ? args[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--results") {
            // Takes every following word up to the next one that starts with "--", so "--results
            // a.json b.json --games 50" adds two files. A second --results adds to the list
            // instead of replacing it.
            while (i + 1 < args.size() && std::strncmp(args[i + 1], "--", 2) != 0) {
                options.results.emplace_back(args[++i]);
            }
            continue;
        }
        if ((v = value()) == nullptr) {
            std::fprintf(stderr, "puzzles: %s needs a value\n", arg.c_str());
            return false;
        }
        if (arg == "--content") {
            options.content = v;
        } else if (arg == "--cards") {
            options.cards = v;
        } else if (arg == "--puzzles") {
            options.puzzles = v;
        } else if (arg == "--out") {
            options.out = v;
        } else if (arg == "--seed") {
            options.seed = std::strtoull(v, nullptr, 10);
        } else if (arg == "--games") {
            // At least one game is played: "--games 0" and "--games x" both give 1, since atoi
            // returns 0 for text that is no number.
            options.games = std::max(1, std::atoi(v));
        } else if (arg == "--batches") {
            options.batches = std::max(1, std::atoi(v));
        } else if (arg == "--per-difficulty") {
            options.perDifficulty = std::max(1, std::atoi(v));
        } else if (arg == "--min-share") {
            options.minShare = std::atof(v);
        } else {
            std::fprintf(stderr, "puzzles: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    // Done after the loop so that --content counts wherever it stands. A path given with --cards
    // or --puzzles is kept, whatever the content folder is.
    if (options.cards.empty()) {
        options.cards = options.content / "cards.json";
    }
    if (options.puzzles.empty()) {
        options.puzzles = options.content / PuzzleData::FILE_NAME;
    }
    return true;
}

std::optional<CardCatalogue> LoadCatalogue(const std::filesystem::path& file) {
    auto text = TextFile::Read(file);
    if (!text) {
        std::fprintf(stderr, "puzzles: %s\n", text.Error().c_str());
        return std::nullopt;
    }
    auto loaded = CardCatalogue::FromJson(*text, file.filename().string());
    if (!loaded) {
        std::fprintf(stderr, "puzzles: %s\n", loaded.error.c_str());
        return std::nullopt;
    }
    return std::move(loaded.catalogue);
}

struct Shares {
    int wins = 0;
    int draws = 0;
    int losses = 0;
    // Draws count as games not won: 50 wins, 10 draws and 140 losses give 50 / 200 = 0.25. The max
    // keeps the division valid when no game was played; the share is then 0.
    double WinShare() const { return double(wins) / std::max(1, wins + draws + losses); }
};

Shares PlayMany(const Puzzle& puzzle, const CardCatalogue& catalogue, EnemyAi::Difficulty player, int games,
                RandomGenerator& random) {
    Shares shares;
    for (int game = 0; game < games; ++game) {
        auto result = PuzzleMatch::Play(puzzle, catalogue, player, random);
        if (!result) {
            break;
        }
        const int score = result->Score();
        (score < 0 ? shares.wins : score == 0 ? shares.draws : shares.losses) += 1;
    }
    return shares;
}

// One batch of the development generator per run: the candidates' matches are played with the player side
// moving at random (as the match scene's fake player does) against the hard opponent.
int Generate(const Options& options, const CardCatalogue& catalogue) {
    Random::InitState(options.seed);
    RandomGenerator random(options.seed);
    int written = 0;
    for (int batch = 0; batch < options.batches; ++batch) {
        PuzzleManager generator;
        generator.catalogue = &catalogue;
        generator.resultsParent = options.out;
        generator.StartGenerator();
        int matches = 0;
        while (!generator.generatorFinished && generator.activePuzzle) {
            auto result = PuzzleMatch::Play(*generator.activePuzzle, catalogue, EnemyAi::Difficulty::EASY, random);
            if (!result) {
                std::fprintf(stderr, "puzzles: a generated puzzle names an unknown card\n");
                return 1;
            }
            generator.BookGeneratorMatch(result->enemyScore, result->playerScore);
            generator.GeneratePuzzle();
            matches += 1;
        }
        written += 1;
        std::printf("%s\n", nlohmann::json{{"batch", batch + 1}, {"candidates", PuzzleManager::BATCH_SIZE},
                                           {"matches", matches}}
                                .dump()
                                .c_str());
    }
    std::printf("%s\n", nlohmann::json{{"written", written},
                                       {"folder", (options.out / PuzzleManager::RESULTS_FOLDER).string()}}
                            .dump()
                            .c_str());
    return 0;
}

int Check(const Options& options, const CardCatalogue& catalogue) {
    auto text = TextFile::Read(options.puzzles);
    if (!text) {
        std::fprintf(stderr, "puzzles: %s\n", text.Error().c_str());
        return 1;
    }
    PuzzleData data = PuzzleData::Parse(*text, options.puzzles.filename().string());
    data.Check(PuzzleData::CardIdChecker(&catalogue), options.puzzles.filename().string());
    for (const std::string& error : data.errors) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    if (!data.errors.empty()) {
        return 1;
    }
    RandomGenerator random(options.seed);
    int failing = 0;
    for (const Puzzle& puzzle : data.puzzles) {
        const Shares hard = PlayMany(puzzle, catalogue, EnemyAi::Difficulty::HARD, options.games, random);
        const bool ok = hard.WinShare() >= options.minShare;
        failing += ok ? 0 : 1;
        std::printf("%s\n", nlohmann::json{{"id", puzzle.id},
                                           {"games", options.games},
                                           {"wins", hard.wins},
                                           {"draws", hard.draws},
                                           {"losses", hard.losses},
                                           {"winShare", hard.WinShare()},
                                           {"ok", ok}}
                                .dump()
                                .c_str());
    }
    return failing == 0 ? 0 : 1;
}

// One candidate with one side to move first, played with both player behaviours against the hard opponent.
struct Reading {
    size_t candidate = 0;  // index into the candidates
    bool playerTurn = false;
    Shares random;  // the player side moving at random
    Shares hard;    // the player side playing the hard strategy
};

Reading Read(Puzzle puzzle, size_t candidate, bool playerTurn, const CardCatalogue& catalogue, int games,
             RandomGenerator& random) {
    puzzle.playerTurn = playerTurn;
    Reading reading{candidate, playerTurn, {}, {}};
    reading.hard = PlayMany(puzzle, catalogue, EnemyAi::Difficulty::HARD, games, random);
    reading.random = PlayMany(puzzle, catalogue, EnemyAi::Difficulty::EASY, games, random);
    return reading;
}

Puzzle::Difficulty Band(const Reading& reading) {
    const double randomShare = reading.random.WinShare();
    return randomShare >= 0.3 ? Puzzle::Difficulty::EASY
           : randomShare >= 0.08 ? Puzzle::Difficulty::MEDIUM
                                 : Puzzle::Difficulty::HARD;
}

nlohmann::json SharesJson(const Reading& reading) {
    return {{"hardWinShare", reading.hard.WinShare()}, {"randomWinShare", reading.random.WinShare()}};
}

// Chooses content puzzles from generator results. Who starts belongs to the puzzle, so every candidate is read
// twice, once with the computer and once with the player moving first; each reading is played with a player
// moving at random and with a player using the hard strategy, both against the hard opponent. A reading
// qualifies when the hard strategy wins at least --min-share of its games; how often a random player wins it
// sets its difficulty (often: EASY, now and then: MEDIUM, hardly ever: HARD). Moving second is the easier side
// (the last placement cannot be answered), so player-first readings win less often and would never be taken on
// win share alone; each band therefore takes the best readings of both first movers in turn, a candidate at
// most once.
int Select(const Options& options, const CardCatalogue& catalogue) {
    std::vector<Puzzle> candidates;
    for (const auto& file : options.results) {
        auto text = TextFile::Read(file);
        nlohmann::json results = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!results.is_array()) {
            std::fprintf(stderr, "puzzles: %s: not a generator result file\n", file.string().c_str());
            return 1;
        }
        for (const auto& entry : results) {
            nlohmann::json puzzleJson = entry.value("puzzle", nlohmann::json::object());
            puzzleJson["id"] = "candidate";
            std::string error;
            auto puzzle = Puzzle::FromJson(puzzleJson, error);
            if (!puzzle) {
                std::fprintf(stderr, "puzzles: %s: %s\n", file.string().c_str(), error.c_str());
                return 1;
            }
            candidates.push_back(std::move(*puzzle));
        }
    }
    RandomGenerator random(options.seed);
    std::map<Puzzle::Difficulty, std::vector<Reading>> bands;
    for (size_t i = 0; i < candidates.size(); ++i) {
        for (bool playerTurn : {false, true}) {
            Reading reading = Read(candidates[i], i, playerTurn, catalogue, options.games, random);
            if (reading.hard.WinShare() >= options.minShare) {
                bands[Band(reading)].push_back(reading);
            }
        }
    }
    std::map<Puzzle::Difficulty, std::vector<std::string>> lines;
    std::vector<bool> taken(candidates.size(), false);
    // The scarce bands choose first, so a candidate whose two readings fall into two bands serves the harder one.
    for (Puzzle::Difficulty difficulty :
         {Puzzle::Difficulty::HARD, Puzzle::Difficulty::MEDIUM, Puzzle::Difficulty::EASY}) {
        // Within a band the readings that good play wins most often come first, then those a random player
        // wins least: clearly solvable, and as puzzling as the band allows.
        auto better = [](const Reading& a, const Reading& b) {
            if (a.hard.WinShare() != b.hard.WinShare()) {
                return a.hard.WinShare() > b.hard.WinShare();
            }
            return a.random.WinShare() < b.random.WinShare();
        };
        std::array<std::vector<Reading>, 2> byFirstMover;  // the computer first, the player first
        for (const Reading& reading : bands[difficulty]) {
            byFirstMover[reading.playerTurn ? 1 : 0].push_back(reading);
        }
        for (auto& readings : byFirstMover) {
            std::stable_sort(readings.begin(), readings.end(), better);
        }
        // The band takes the best reading of either first mover in turn, so it holds puzzles that are answered
        // and puzzles that are opened; where one side runs out of qualifying readings the other fills the band.
        std::vector<Reading> chosen;
        std::array<size_t, 2> next{0, 0};
        for (int side = 0; chosen.size() < static_cast<size_t>(options.perDifficulty); side = 1 - side) {
            auto& readings = byFirstMover[side];
            while (next[side] < readings.size() && taken[readings[next[side]].candidate]) {
                next[side] += 1;
            }
            if (next[side] < readings.size()) {
                taken[readings[next[side]].candidate] = true;
                chosen.push_back(readings[next[side]]);
            } else if (next[1 - side] >= byFirstMover[1 - side].size()) {
                break;
            }
        }
        std::stable_sort(chosen.begin(), chosen.end(), better);
        int playerFirst = 0;
        for (const Reading& reading : chosen) {
            playerFirst += reading.playerTurn ? 1 : 0;
            Puzzle puzzle = candidates[reading.candidate];
            puzzle.playerTurn = reading.playerTurn;
            puzzle.difficulty = difficulty;
            puzzle.id = std::string(PuzzleData::IdPrefix(difficulty)) + std::to_string(lines[difficulty].size() + 1);
            puzzle.itemSprite = "puzzle_" + std::string(Puzzle::DifficultyName(difficulty)).substr(0, 1) + "_icon";
            auto json = puzzle.ToJson();
            json["check"] = SharesJson(reading);
            json["check"]["games"] = options.games;
            lines[difficulty].push_back(json.dump());
        }
        std::fprintf(stderr, "%s: %zu readings qualified, %zu taken, %d with the player first\n",
                     std::string(Puzzle::DifficultyName(difficulty)).c_str(), bands[difficulty].size(),
                     lines[difficulty].size(), playerFirst);
    }
    // One puzzle a line, so a change of the content shows as a change of its puzzles.
    std::vector<std::string> all;
    for (Puzzle::Difficulty difficulty :
         {Puzzle::Difficulty::EASY, Puzzle::Difficulty::MEDIUM, Puzzle::Difficulty::HARD}) {
        all.insert(all.end(), lines[difficulty].begin(), lines[difficulty].end());
    }
    std::printf("{\n  \"puzzles\": [\n");
    for (size_t i = 0; i < all.size(); ++i) {
        std::printf("    %s%s\n", all[i].c_str(), i + 1 < all.size() ? "," : "");
    }
    std::printf("  ]\n}\n");
    return 0;
}

}  // namespace

// The card set is loaded before the subcommand is looked at, because all three need it. It stays
// in this function for the whole run, so the subcommands can hold references and pointers to it.
int RunPuzzlesCommand(std::span<char*> args) {
    Options options;
    if (!ParseOptions(args, options)) {
        std::fprintf(stderr, "usage: arvolt-tool puzzles generate|check|select [options]\n");
        return 1;
    }
    auto catalogue = LoadCatalogue(options.cards);
    if (!catalogue) {
        return 1;
    }
    if (options.sub == "generate") {
        return Generate(options, *catalogue);
    }
    if (options.sub == "check") {
        return Check(options, *catalogue);
    }
    if (options.sub == "select") {
        return Select(options, *catalogue);
    }
    std::fprintf(stderr, "puzzles: unknown subcommand %s\n", options.sub.c_str());
    return 1;
}

}  // namespace arvolt::tool
