/*
 * Sorts the loaded puzzles into three difficulty lists and, in generator mode, builds candidate
 * puzzles from random hands. OnLoad is the entry: it reads and checks the data, fills the lists,
 * then starts the generator when puzzleGenerator is set. The generator has no loop of its own:
 * GeneratePuzzle puts a puzzle in activePuzzle, BookGeneratorMatch records the match's score, and
 * the following GeneratePuzzle call reads that record to decide between a replay and a new
 * candidate. keyList, counter, currentResults and lastGeneratedPuzzleResult carry the progress
 * from call to call.
 */
#include "puzzles/PuzzleManager.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <system_error>

#include "cards/CardInstanceManager.h"
#include "engine/platform/Application.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/FileTime.h"
#include "shell/ContentFile.h"
#include "shell/LocalizationManager.h"

namespace arvolt {

void PuzzleManager::OnLoad() {
    if (catalogue == nullptr) {
        catalogue = CardInstanceManager::instance;
    }
    PuzzleData data = ContentFile::LoadData<PuzzleData>(
        dataFile, [this](PuzzleData& parsed) { parsed.Check(PuzzleData::CardIdChecker(catalogue)); });
    // A single error fails the load before SetPuzzleData, so the three lists stay as they were and
    // no generator starts on half-checked data.
    if (!data.errors.empty()) {
        Fail(data.errors);
        return;
    }
    SetPuzzleData(std::move(data));
    if (puzzleGenerator) {
        StartGenerator();
    }
}

// Clearing first makes a second call replace the puzzles instead of appending to them. The
// parameter is the method's own copy, so its puzzles can be moved out; each list keeps the order
// they had in the data.
void PuzzleManager::SetPuzzleData(PuzzleData data) {
    easyPuzzles.clear();
    mediumPuzzles.clear();
    hardPuzzles.clear();
    for (Puzzle& puzzle : data.puzzles) {
        switch (puzzle.difficulty) {
            case Puzzle::Difficulty::EASY: easyPuzzles.push_back(std::move(puzzle)); break;
            case Puzzle::Difficulty::MEDIUM: mediumPuzzles.push_back(std::move(puzzle)); break;
            case Puzzle::Difficulty::HARD: hardPuzzles.push_back(std::move(puzzle)); break;
        }
    }
}

std::vector<Puzzle> PuzzleManager::GetAllPuzzles() const {
    std::vector<Puzzle> all = easyPuzzles;
    all.insert(all.end(), mediumPuzzles.begin(), mediumPuzzles.end());
    all.insert(all.end(), hardPuzzles.begin(), hardPuzzles.end());
    return all;
}



// Swaps the id's prefix for a localized word and puts the localized word for a puzzle in front:
// "PM_12" becomes that word, a space, the text of puzzle_rage, a space and "12". An id with none
// of the three prefixes gives only the leading word and its trailing space.
std::string PuzzleManager::GetNameByID(const std::string& id) {
    const std::string name = LocalizationManager::Text("main_scene_btn_puzzle") + " ";
    const std::pair<std::string_view, std::string_view> prefixes[] = {
        {"PE_", "puzzle_trouble"}, {"PM_", "puzzle_rage"}, {"PH_", "puzzle_hate"}};
    for (auto [prefix, key] : prefixes) {
        // The prefix counts anywhere in the id, not just at its start, and the first match in the
        // table's order wins.
        if (id.find(prefix) != std::string::npos) {
            return name + LocalizationManager::ReplaceAll(id, prefix, LocalizationManager::Text(key) + " ");
        }
    }
    return name;
}

std::vector<Puzzle> PuzzleManager::GetPuzzlesInCorrectOrder(const std::vector<Puzzle>& puzzles,
                                                             const std::vector<std::string>& puzzlesDone) {
    std::vector<Puzzle> ordered = puzzles;
    // The partition has to be the stable one to keep content order inside both groups: A, B, C, D
    // with B solved becomes A, C, D, B.
    std::stable_partition(ordered.begin(), ordered.end(), [&](const Puzzle& puzzle) {
        return std::find(puzzlesDone.begin(), puzzlesDone.end(), puzzle.id) == puzzlesDone.end();
    });
    return ordered;
}

// The reference points into the manager's own list, so copy it before anything calls
// SetPuzzleData.
const std::vector<Puzzle>& PuzzleManager::GetPuzzlesOfPage(PuzzlePage page) const {
    switch (page) {
        case PuzzlePage::MEDIUM: return mediumPuzzles;
        case PuzzlePage::HARD: return hardPuzzles;
        default: return easyPuzzles;
    }
}

void PuzzleManager::StartGenerator() {
    std::vector<Card> set;
    if (catalogue != nullptr) {
        for (const Card& card : catalogue->allCards) {
            // Number 0 marks the wall, which must not turn up in a generated hand.
            if (card.number != 0) {
                set.push_back(card);
            }
        }
    }
    allCards.clear();
    allCards.emplace(std::string(ALL_CARDS_SET), std::move(set));
    keyList.clear();
    for (const auto& [name, cards] : allCards) {
        keyList.push_back(name);
    }
    GeneratePuzzle();
}

// Takes the generator one step on: write a full batch, replay the last candidate, or create a new
// one. It returns at once when no set is left, which is also the case before StartGenerator has
// run.
void PuzzleManager::GeneratePuzzle() {
    if (keyList.empty()) {
        return;
    }
    if (counter == BATCH_SIZE) {
        WritePuzzleResults(keyList.front());
        if (keyList.size() == 1) {
            generatorFinished = true;
            Application::Quit();
            return;
        }
        currentResults.clear();
        keyList.erase(keyList.begin());
        counter = 0;
    }
    // A candidate that has not won is replayed without raising counter. With maxAttempts 25 it is
    // played as generated while winAttempts is 0 to 24, with the player to move first from 25 to
    // 49, and is given up at 50.
    if (lastGeneratedPuzzleResult != nullptr && !lastGeneratedPuzzleResult->won &&
        lastGeneratedPuzzleResult->winAttempts < 2 * maxAttempts) {
        if (lastGeneratedPuzzleResult->winAttempts >= maxAttempts) {
            lastGeneratedPuzzleResult->puzzle.playerTurn = true;
        }
        activePuzzle = lastGeneratedPuzzleResult->puzzle;
        return;
    }
    auto result = std::make_shared<PuzzleGeneratorResult>();
    result->puzzle = CreateRandomPuzzle(Random::Value() >= 0.5f);
    result->usedSettings = keyList.front();
    lastGeneratedPuzzleResult = result;
    // The batch and lastGeneratedPuzzleResult share one object, so matches booked later still
    // reach the result that is written out.
    currentResults.push_back(result);
    counter += 1;
    Debug::LogDebug("GeneratePuzzle for " + keyList.front() + " Step: " + std::to_string(counter) + "/" +
               std::to_string(BATCH_SIZE));
    activePuzzle = result->puzzle;
}

// Must run before the next GeneratePuzzle, which reads the outcome booked here. The difference is
// positive when the enemy scored more.
void PuzzleManager::BookGeneratorMatch(int enemyScore, int playerScore) {
    if (lastGeneratedPuzzleResult != nullptr) {
        lastGeneratedPuzzleResult->AddMatch(enemyScore - playerScore);
    }
}

Puzzle PuzzleManager::CreateRandomPuzzle(bool unique) {
    std::vector<Card> pool;
    long long raritySum = 0;
    const auto set = keyList.empty() ? allCards.end() : allCards.find(keyList.front());
    if (set != allCards.end() && catalogue != nullptr) {
        for (const Card& card : set->second) {
            for (const std::string& id : card.GetCardBasicNames()) {
                if (auto instance = catalogue->GetInstanceOfCard(id)) {
                    // The rarity is read before the instance is moved into the pool.
                    raritySum += instance->GetCardRarity();
                    pool.push_back(std::move(*instance));
                }
            }
        }
    }
    Puzzle puzzle;
    if (pool.empty()) {
        return puzzle;
    }
    // The early return above keeps the divisor from being zero. The size is cast to a signed type
    // so that the whole division is signed; the fraction is dropped.
    const int average = static_cast<int>(raritySum / static_cast<long long>(pool.size()));
    std::vector<Card> enemy;
    std::vector<Card> player;
    // With d = 0 the limits are unbounded: every card qualifies for the last pick of each side.
    auto limited = [&pool](double limit, std::vector<Card>& filtered) -> std::vector<Card>& {
        filtered.clear();
        std::copy_if(pool.begin(), pool.end(), std::back_inserter(filtered),
                     [limit](const Card& card) { return card.GetCardRarity() <= limit; });
        // When no card is within the limit the whole pool is offered, so a low limit cannot cost a
        // side its pick.
        return filtered.empty() ? pool : filtered;
    };
    std::vector<Card> enemyPool;
    std::vector<Card> playerPool;
    // A set with fewer card numbers than picks runs out under unique picks; it starts over then, so every
    // side still gets its six cards.
    const std::vector<Card> all = pool;
    auto refilled = [&]() -> std::vector<Card>& {
        if (pool.empty()) {
            pool = all;
        }
        return pool;
    };
    for (int i = 1; i <= 6; ++i) {
        // The first three rounds draw from the whole pool, the later ones under a rarity limit
        // that loosens. With an average of 30, rounds 4, 5 and 6 have d = 2, 1 and 0: the enemy's
        // limits are 15, 30 and none, the player's 12.5, 25 and none.
        const int d = 6 - i;
        if (i <= 3) {
            AddRandomToCardList(refilled(), enemy, average, unique);
            AddRandomToCardList(refilled(), player, average, unique);
            continue;
        }
        const double enemyLimit = d == 0 ? std::numeric_limits<double>::infinity() : double(average) / d;
        const double playerLimit = d == 0 ? std::numeric_limits<double>::infinity() : double(average - 5) / d;
        // limited reads pool directly, so an emptied pool must be filled again before each call.
        refilled();
        AddRandomToCardList(limited(enemyLimit, enemyPool), enemy, average, unique);
        refilled();
        AddRandomToCardList(limited(playerLimit, playerPool), player, average, unique);
    }
    // Bounded by both sizes, so neither the picks nor the puzzle's id slots are overrun.
    for (size_t i = 0; i < enemy.size() && i < puzzle.enemyCardIds.size(); ++i) {
        puzzle.enemyCardIds[i] = enemy[i].id;
    }
    for (size_t i = 0; i < player.size() && i < puzzle.playerCardIds.size(); ++i) {
        puzzle.playerCardIds[i] = player[i].id;
    }
    return puzzle;
}

void PuzzleManager::AddRandomToCardList(std::vector<Card>& pool, std::vector<Card>& cards, int, bool unique) {
    if (pool.empty()) {
        return;
    }
    // A copy, not a reference: the erase below moves the pool's elements while picked.number is
    // still being compared.
    const Card picked = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
    cards.push_back(picked);
    if (unique) {
        // Removal goes by number, so every card that shares the picked card's number leaves the
        // pool, not just the picked id.
        std::erase_if(pool, [&](const Card& card) { return card.number == picked.number; });
    }
}

void PuzzleManager::WritePuzzleResults(const std::string& setName) {
    // Sorts a copy, highest scoreSum first; equal sums keep the order in which they were
    // generated.
    std::vector<std::shared_ptr<PuzzleGeneratorResult>> sorted = currentResults;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->scoreSum > b->scoreSum; });
    std::string text = "[";
    for (size_t i = 0; i < sorted.size(); ++i) {
        text += (i == 0 ? "" : ",") + sorted[i]->ToString();
    }
    text += "]";
    const std::filesystem::path folder = resultsParent / RESULTS_FOLDER;
    const std::filesystem::path file = folder / ("pgr_" + setName + "_" + std::to_string(FileTime::Now()) + ".json");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is not an error here. A real failure is logged and the batch is
    // not written, but the generator carries on.
    if (error) {
        Debug::LogError("WritePuzzleResults: " + error.message());
        return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the check flushes the buffer, so a write that fails only then, as on a full
    // disk, is still reported.
    out.close();
    if (!out) {
        Debug::LogError("WritePuzzleResults: cannot write " + file.string());
    }
}

}  // namespace arvolt
