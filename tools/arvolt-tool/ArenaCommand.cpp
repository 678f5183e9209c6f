// arvolt-tool arena --player EASY|MEDIUM|HARD --enemy EASY|MEDIUM|HARD --games N --seed S [--decks FILE]
// [--cards FILE]: plays N whole offline matches headless and prints one JSON line with the player side's wins,
// draws and losses and the matches per second. Decks come from FILE ({"decks": [[8 ids], ...]}, both sides draw
// a deck per match) or are drawn from the card set (two walls, six random cards at random levels).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Command.h"
#include "RulesCommandSupport.h"
#include "rules/fight/HeadlessMatch.h"
#include "rules/fight/MatchHand.h"
#include "rules/fight/RulesJson.h"

namespace arvolt::tool {

namespace {

// Number of decks drawn when no file is given; the matches pick from this pool, so a deck can play
// many times.
constexpr int RANDOM_DECK_POOL = 64;

// Reads the decks into hands the matches can use. One bad deck refuses the whole file: the reason
// goes to stderr and the caller gets nullopt, never a partial list.
std::optional<std::vector<EnemyAi::Hand>> LoadDecks(const std::string& path, const CardCatalogue& catalogue) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "arvolt-tool: cannot read the decks file %s\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // check catches.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    // The order matters: json is const, so "decks" may only be indexed once contains has found it.
    // An empty list is refused because each match has to pick a deck.
    if (json.is_discarded() || !json.is_object() || !json.contains("decks") || !json["decks"].is_array() ||
        json["decks"].empty()) {
        std::fprintf(stderr, "arvolt-tool: %s: must be {\"decks\": [[8 card ids], ...]}\n", path.c_str());
        return std::nullopt;
    }
    std::vector<EnemyAi::Hand> decks;
    for (size_t i = 0; i < json["decks"].size(); ++i) {
        const auto& deck = json["decks"][i];
        std::vector<std::string> ids;
        if (deck.is_array()) {
            // An entry that is not a string still takes its place, so the count stays true and
            // InitDeck judges the ids. A deck that is not an array leaves ids empty and fails the
            // count.
            for (const auto& id : deck) ids.push_back(id.is_string() ? id.get<std::string>() : std::string());
        }
        MatchHand hand;
        if (ids.size() != MatchHand::SLOT_COUNT || hand.InitDeck(catalogue, ids) != MatchHand::FillResult::FILLED) {
            std::fprintf(stderr, "arvolt-tool: %s: decks[%zu]: must be 8 card ids the card set knows\n", path.c_str(),
                         i);
            return std::nullopt;
        }
        decks.push_back(hand.AiHand());
    }
    return decks;
}

// Draws from the caller's generator, so the seed fixes the decks too. Numbers are drawn
// independently, so a deck may hold the same card twice.
std::vector<EnemyAi::Hand> RandomDecks(const CardCatalogue& catalogue, RandomGenerator& random) {
    std::vector<EnemyAi::Hand> decks;
    for (int d = 0; d < RANDOM_DECK_POOL; ++d) {
        std::vector<std::string> ids = {std::string(Card::WALL), std::string(Card::WALL)};
        // Two walls are in already, so this adds six ids, each a card number followed by a level
        // suffix.
        while (ids.size() < MatchHand::SLOT_COUNT) {
            const int number = random.Range(1, static_cast<int>(catalogue.allCards.size()));
            ids.push_back(std::to_string(number) +
                          std::string(Card::LEVEL_SUFFIXES[static_cast<size_t>(random.Range(0, 9))]));
        }
        MatchHand hand;
        hand.InitDeck(catalogue, ids);
        decks.push_back(hand.AiHand());
    }
    return decks;
}

}  // namespace

// Returns 0 after printing the result line and 1 on any refusal. Options are checked before the
// card set is loaded, and nothing is played until the decks are ready.
int RunArenaCommand(std::span<char*> args) {
    RulesOptions options;
    if (!ParseRulesOptions(args, options)) return 1;
    std::optional<EnemyAi::Difficulty> player, enemy;
    long long games = 1000;
    uint64_t seed = 1;
    std::optional<std::string> decksFile;
    const auto& rest = options.rest;
    for (size_t i = 0; i < rest.size(); ++i) {
        // Guards each ++i below: an option that ends the line without its value falls through to
        // the last branch and is reported there.
        const bool hasValue = i + 1 < rest.size();
        const std::string& arg = rest[i];
        try {
            if (arg == "--player" && hasValue) {
                player = RulesJson::ParseDifficulty(rest[++i]);
            } else if (arg == "--enemy" && hasValue) {
                enemy = RulesJson::ParseDifficulty(rest[++i]);
            } else if (arg == "--games" && hasValue) {
                games = std::stoll(rest[++i]);
            } else if (arg == "--seed" && hasValue) {
                seed = std::stoull(rest[++i]);
            } else if (arg == "--decks" && hasValue) {
                decksFile = rest[++i];
            } else {
                std::fprintf(stderr, "arvolt-tool arena: unknown or incomplete option '%s'\n", arg.c_str());
                return 1;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "arvolt-tool arena: '%s' needs a number\n", arg.c_str());
            return 1;
        }
    }
    // Covers three cases at once: an option not given, a name ParseDifficulty does not know, and
    // TUTORIAL. The value is read only after d is known to hold one.
    const auto playable = [](const std::optional<EnemyAi::Difficulty>& d) {
        return d && *d != EnemyAi::Difficulty::TUTORIAL;
    };
    if (!playable(player) || !playable(enemy) || games < 1) {
        std::fprintf(stderr,
                     "usage: arvolt-tool arena --player EASY|MEDIUM|HARD --enemy EASY|MEDIUM|HARD --games N (>= 1) "
                     "--seed S [--decks FILE] [--cards FILE]\n");
        return 1;
    }
    const auto catalogue = LoadCatalogue(options);
    if (!catalogue) return 1;
    // One generator serves the random decks, the picks and the matches in turn. Adding or moving a
    // draw therefore changes every later result for the same seed.
    RandomGenerator random(seed);
    std::vector<EnemyAi::Hand> decks;
    if (decksFile) {
        auto loaded = LoadDecks(*decksFile, *catalogue);
        if (!loaded) return 1;
        decks = std::move(*loaded);
    } else {
        decks = RandomDecks(*catalogue, random);
    }

    long long wins = 0, draws = 0, losses = 0;
    const int deckCount = static_cast<int>(decks.size());
    // Started once the decks are ready, so the rate counts matches and not loading. The steady
    // clock does not jump when the system time is set.
    const auto start = std::chrono::steady_clock::now();
    for (long long game = 0; game < games; ++game) {
        // The two picks are independent, so both sides can get the same deck.
        const auto& playerDeck = decks[static_cast<size_t>(random.Range(0, deckCount))];
        const auto& enemyDeck = decks[static_cast<size_t>(random.Range(0, deckCount))];
        // A negative score is a win for the player side, 0 a draw and a positive one a loss.
        // Exactly one counter rises per match, so the three add up to games.
        const int score = HeadlessMatch::Play(playerDeck, enemyDeck, *player, *enemy, random).Score();
        (score < 0 ? wins : score == 0 ? draws : losses) += 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    nlohmann::ordered_json reply;
    reply["games"] = games;
    reply["wins"] = wins;
    reply["draws"] = draws;
    reply["losses"] = losses;
    reply["seconds"] = seconds;
    // 1000 games in 4 seconds give 250; a run too short for the clock to measure reports 0 instead
    // of dividing by zero.
    reply["matchesPerSecond"] = seconds > 0 ? static_cast<double>(games) / seconds : 0.0;
    std::cout << reply.dump() << '\n';
    return 0;
}

}  // namespace arvolt::tool
