#pragma once
// The puzzle module: the puzzles of the three difficulties in display order, the puzzle handed to the next match
// (activePuzzle), and the development mode that generates candidate puzzles from random hands, books how each
// fared in its matches and writes each batch of 100 to a result file.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/cards/Card.h"
#include "rules/cards/CardCatalogue.h"
#include "rules/puzzles/Puzzle.h"
#include "rules/puzzles/PuzzleData.h"
#include "rules/puzzles/PuzzleGeneratorResult.h"
#include "shell/Singleton.h"

namespace arvolt {

class PuzzleManager : public Singleton<PuzzleManager> {
public:
    enum class PuzzlePage { EASY = 0, MEDIUM = 1, HARD = 2 };

    static constexpr int PUZZLE_MONEY = Puzzle::PUZZLE_MONEY;
    static constexpr int BATCH_SIZE = 100;    // candidates per result file
    static constexpr std::string_view ALL_CARDS_SET = "allCards";
    static constexpr std::string_view RESULTS_FOLDER = "PuzzleResults";

    std::vector<Puzzle> easyPuzzles;
    std::vector<Puzzle> mediumPuzzles;
    std::vector<Puzzle> hardPuzzles;
    std::optional<Puzzle> activePuzzle;
    PuzzlePage currentPage = PuzzlePage::EASY;
    std::filesystem::path dataFile;  // where OnLoad reads the puzzles; empty: "puzzles.json" of the content
    // The card catalogue puzzles are checked against and generated from: the card module's at load, unless a
    // tool or test set one before.
    const CardCatalogue* catalogue = nullptr;

    // Generator mode (development only).
    bool puzzleGenerator = false;
    std::map<std::string, std::vector<Card>> allCards;  // card sets to generate from, by name
    std::vector<std::string> keyList;                    // sets still to do; the first is the current one
    std::vector<std::shared_ptr<PuzzleGeneratorResult>> currentResults;
    std::shared_ptr<PuzzleGeneratorResult> lastGeneratedPuzzleResult;
    int maxAttempts = 25;
    int counter = 0;
    std::filesystem::path resultsParent;  // the folder that holds "PuzzleResults"; a development setting
    bool generatorFinished = false;       // the last set was written and the app asked to quit

    void SetPuzzleData(PuzzleData data);
    std::vector<Puzzle> GetAllPuzzles() const;
    // The record's rule (Puzzle), so the profile module, which loads first, books the same money.
    static int GetMoneyByDifficulty(Puzzle::Difficulty difficulty) { return Puzzle::GetMoneyByDifficulty(difficulty); }
    static std::string GetNameByID(const std::string& id);
    // Unsolved puzzles first, solved ones after, each group in content order.
    static std::vector<Puzzle> GetPuzzlesInCorrectOrder(const std::vector<Puzzle>& puzzles,
                                                        const std::vector<std::string>& puzzlesDone);
    const std::vector<Puzzle>& GetPuzzlesOfPage(PuzzlePage page) const;

    // Generator: fills allCards with every catalogue card but the wall and prepares the first candidate.
    void StartGenerator();
    void GeneratePuzzle();
    // What the match scene does at the end of a generator match, before it asks for the next puzzle.
    void BookGeneratorMatch(int enemyScore, int playerScore);
    Puzzle CreateRandomPuzzle(bool unique);
    static void AddRandomToCardList(std::vector<Card>& pool, std::vector<Card>& cards, int rarity, bool unique);
    void WritePuzzleResults(const std::string& setName);

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return false; }  // broken puzzle data fails the module
};

}  // namespace arvolt
