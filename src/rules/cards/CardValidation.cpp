/*
 * Checks a catalogue against the content rules of the game: numbering, the wall, class and group
 * membership, the rarity curve of each upgrade tree, and a few cards that other parts depend on. A
 * Checker goes through these in a fixed order and collects the findings as errors or warnings
 * instead of stopping at the first one. It only reads the catalogue and judges levels on copies
 * set up by Card::Init. The overload for JSON text loads the catalogue first and reports a failed
 * load as a single error.
 */
#include "rules/cards/CardValidation.h"

#include <algorithm>
#include <set>

namespace arvolt {

namespace {

// Keeps a reference to the catalogue, which must outlive it, and serves for one Run, because Run
// moves the report out.
class Checker {
public:
    Checker(const CardCatalogue& catalogue, std::string_view fileName) : catalogue(catalogue), file(fileName) {}

    CardValidationReport Run() {
        CheckNumbering();
        CheckWall();
        int extraBlocks = 0;
        int blocks = 0;
        // Starts at 1 because the wall has no class, group or stat block requirements; CheckWall
        // covers it.
        for (size_t n = 1; n < catalogue.allCards.size(); ++n) {
            const Card& card = catalogue.allCards[n];
            CheckMembership(card);
            CheckLevels(card);
            for (const auto& values : card.cardValues) {
                ++blocks;
                if (values.cardAttackType == Card::AttackType::CARD_ATTACK_TYPE_EXTRA) ++extraBlocks;
            }
        }
        // Multiplying instead of dividing keeps the one-in-ten limit exact in integers. With 18
        // blocks, one extra block gives 10 and passes, while two give 20 and warn.
        if (blocks > 0 && extraBlocks * 10 > blocks) {
            Warning(file + ": " + std::to_string(extraBlocks) + " of " + std::to_string(blocks) +
                    " stat blocks have the extra type \"X\"; it should stay rare (at most one in ten)");
        }
        CheckClasses();
        CheckStageGroups();
        CheckFixedPoints();
        // report is a member, so a plain return would copy it; the move is needed to hand it over.
        return std::move(report);
    }

private:
    const CardCatalogue& catalogue;
    std::string file;
    CardValidationReport report;

    void Error(std::string message) {
        report.issues.push_back({CardValidationIssue::Severity::ERROR, std::move(message)});
    }
    void Warning(std::string message) {
        report.issues.push_back({CardValidationIssue::Severity::WARNING, std::move(message)});
    }
    std::string CardLabel(int number) const { return file + ": card " + std::to_string(number); }

    // The card data is checked without the catalogue's lookup log: every id asked for here exists.
    std::optional<Card> Instance(const std::string& id) const {
        // stoi stops at the underscore, so "36_1" gives 36. The index is not checked here, which
        // is why callers ask Exists first.
        const Card& templ = catalogue.allCards[static_cast<size_t>(std::stoi(id))];
        Card card = templ;
        card.Init(id, templ.number);
        return card;
    }

    // A wrong card count does not end the check; each template present is still compared with its
    // index. The index matters because card ids are resolved by position in allCards.
    void CheckNumbering() {
        if (catalogue.allCards.size() != static_cast<size_t>(CardValidation::CARD_COUNT)) {
            Error(file + ": the card set must have " + std::to_string(CardValidation::CARD_COUNT) +
                  " card numbers 0.." + std::to_string(CardValidation::CARD_COUNT - 1) + ", it has " +
                  std::to_string(catalogue.allCards.size()));
        }
        for (size_t n = 0; n < catalogue.allCards.size(); ++n) {
            if (catalogue.allCards[n].number != static_cast<int32_t>(n)) {
                Error(CardLabel(static_cast<int>(n)) + ": number: the template at index " + std::to_string(n) +
                      " has number " + std::to_string(catalogue.allCards[n].number));
            }
        }
    }

    void CheckWall() {
        if (catalogue.allCards.empty()) return;
        const Card& wall = catalogue.allCards[0];
        if (!wall.isWall) Error(CardLabel(0) + ": isWall: card 0 must be the wall");
        // An absent arrow list and an empty one both pass.
        if (wall.directions && !wall.directions->empty()) Error(CardLabel(0) + ": the wall has no arrows");
        if (wall.attackType != Card::AttackType::CARD_ATTACK_TYPE_NONE)
            Error(CardLabel(0) + ": the wall has no attack type");
        if (wall.GetCardRarity() != 0) Error(CardLabel(0) + ": the wall has rarity 0");
    }

    void CheckMembership(const Card& card) {
        int classes = 0;
        for (int c = 0; c < CardCatalogue::RARITY_CLASS_COUNT; ++c) {
            const auto& ids = catalogue.ClassCardIds(c);
            // Counts occurrences over all five classes, so the test for exactly 1 catches a card
            // in no class as well as one listed twice, whether in two classes or in the same one.
            classes += static_cast<int>(std::count(ids.begin(), ids.end(), card.number));
        }
        if (classes != 1) Error(CardLabel(card.number) + ": rarityClass: every card needs one rarity class 0..4");
        if (catalogue.StageGroupOf(card.number) < 0) {
            Error(CardLabel(card.number) + ": stageGroup: every card needs a stage group SG_1 .. SG_9");
        }
    }

    // Builds all nine levels of a card and compares their rarities and top stats. Without exactly
    // nine blocks the fixed indices used below would not match the levels, so it reports that and
    // leaves.
    void CheckLevels(const Card& templ) {
        if (templ.cardValues.size() != static_cast<size_t>(Card::BASIC_NAME_COUNT)) {
            Error(CardLabel(templ.number) + ": values: must hold exactly 9 stat blocks");
            return;
        }
        std::array<int, Card::BASIC_NAME_COUNT> rarity{};
        std::array<Card, Card::BASIC_NAME_COUNT> levels;
        const auto names = templ.GetCardBasicNames();
        for (size_t i = 0; i < names.size(); ++i) {
            levels[i] = templ;
            // Each level starts from a fresh copy of the template, and Init then takes the stats
            // that belong to names[i]. The names come in suffix order, so index i means the same
            // level in names, levels, rarity and cardValues.
            levels[i].Init(names[i], templ.number);
            rarity[i] = levels[i].GetCardRarity();
            const std::string where =
                CardLabel(templ.number) + ": values[" + std::to_string(i) + "] (" + names[i] + ")";
            if (rarity[i] > CardValidation::MAX_RARITY) {
                Error(where + ": rarity " + std::to_string(rarity[i]) + " is above " +
                      std::to_string(CardValidation::MAX_RARITY));
            }
            const auto& values = templ.cardValues[i];
            if (values.cardAttackType == Card::AttackType::CARD_ATTACK_TYPE_EXTRA && values.cardAttackPower < 5) {
                Warning(where + ": an extra-type attack should be strong (attackPower 5 or more)");
            }
        }
        // Each upgrade step along the tree must raise the rarity: _1 -> _2A -> _3A1/_3A2 -> _4A, same for B.
        static constexpr std::pair<int, int> STEPS[] = {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4},
                                                        {0, 5}, {5, 6}, {5, 7}, {6, 8}, {7, 8}};
        for (const auto& [from, to] : STEPS) {
            // Equal rarity fails too. The steps {2, 4} and {3, 4} mean that _4A must exceed both
            // _3A1 and _3A2: if those have 22 and 26, then 26 for _4A is an error and 27 is
            // accepted.
            if (rarity[static_cast<size_t>(to)] <= rarity[static_cast<size_t>(from)]) {
                Error(CardLabel(templ.number) + ": values[" + std::to_string(to) + "] (" +
                      names[static_cast<size_t>(to)] + "): rarity " + std::to_string(rarity[static_cast<size_t>(to)]) +
                      " must be above " + std::to_string(rarity[static_cast<size_t>(from)]) + " of " +
                      names[static_cast<size_t>(from)]);
            }
        }
        if (rarity[0] < 5 || rarity[0] > 20) {
            Warning(CardLabel(templ.number) + ": values[0] (" + names[0] + "): level-1 rarity " +
                    std::to_string(rarity[0]) + " is outside the usual 5..20");
        }
        // Indices 4 and 8 are _4A and _4B, the ends of the two branches.
        for (size_t i : {size_t{4}, size_t{8}}) {
            if (rarity[i] < 25 || rarity[i] > 45) {
                Warning(CardLabel(templ.number) + ": values[" + std::to_string(i) + "] (" + names[i] +
                        "): level-4 rarity " + std::to_string(rarity[i]) + " is outside the usual 25..45");
            }
        }
        const Card& topA = levels[4];
        const Card& topB = levels[8];
        // Gives 0 for a card whose arrow list is absent, so the sums below need no special case.
        const auto arrows = [](const Card& card) {
            return card.directions ? static_cast<int>(card.directions->size()) : 0;
        };
        // Equal attack is accepted; only an A branch that is weaker than B draws the warning.
        if (topA.attackPower < topB.attackPower) {
            Warning(CardLabel(templ.number) + ": the A branch should lean to attack (" + names[4] + " attack " +
                    std::to_string(topA.attackPower) + " < " + names[8] + " attack " +
                    std::to_string(topB.attackPower) + ")");
        }
        // Defences and arrows count one for one. If _4A has 3 + 2 defence and 4 arrows, making 9,
        // then _4B passes with 9 in any mix and is warned about at 8.
        if (topB.phyDef + topB.magDef + arrows(topB) < topA.phyDef + topA.magDef + arrows(topA)) {
            Warning(CardLabel(templ.number) + ": the B branch should lean to defence or arrows (" + names[8] +
                    " has less defence and arrows than " + names[4] + ")");
        }
    }

    void CheckClasses() {
        static constexpr const char* NAMES[] = {"common", "uncommon", "rare", "epic", "legendary"};
        for (int c = 0; c < CardCatalogue::RARITY_CLASS_COUNT; ++c) {
            const size_t size = catalogue.ClassCards(c).size();
            if (size < 6) {
                Error(file + ": rarity class " + std::to_string(c) + " (" + NAMES[c] + ") has " + std::to_string(size) +
                      " cards; a shop pack of six needs at least 6");
            }
        }
    }

    void CheckStageGroups() {
        for (int g = 0; g < CardCatalogue::STAGE_GROUP_COUNT; ++g) {
            // The set keeps each class once, so ten cards of one class still count as 1 and fail,
            // as does an empty group with 0. A card in no class counts as class 0 here, and
            // CheckMembership reports it separately.
            std::set<int> classes;
            for (const Card& card : catalogue.StageGroupCards(g)) classes.insert(catalogue.GetRarityByCard(card));
            if (classes.size() < 2) {
                Error(file + ": stage group " + std::string(CardCatalogue::STAGE_GROUPS[static_cast<size_t>(g)]) +
                      " needs cards of several rarity classes, it has " + std::to_string(classes.size()));
            }
        }
    }

    bool Exists(int number) const { return number >= 0 && static_cast<size_t>(number) < catalogue.allCards.size(); }

    // Checks values tied to particular cards: the rarity total of the starting deck and the arrows
    // shown in the help. A deck card that does not exist ends the method at once, since the total
    // would mean nothing, and the arrows are then not looked at.
    void CheckFixedPoints() {
        int deckRarity = 0;
        for (const auto id : CardValidation::NEW_PLAYER_DECK) {
            if (!Exists(std::stoi(std::string(id)))) {
                Error(file + ": the new-player deck needs card " + std::string(id));
                return;
            }
            // An id that occurs several times in the deck adds its rarity each time.
            deckRarity += Instance(std::string(id))->GetCardRarity();
        }
        if (deckRarity != CardValidation::NEW_PLAYER_DECK_RARITY) {
            Error(file + ": the new-player deck (0_Wall, 0_Wall, 3_1, 2_1, 2_1, 5_1, 2_1, 2_1) sums to rarity " +
                  std::to_string(deckRarity) + ", it must be " +
                  std::to_string(CardValidation::NEW_PLAYER_DECK_RARITY));
        }
        // The help illustration of a combo shows these attacks, each met by an arrow back (a battle).
        static constexpr std::pair<const char*, Card::Direction> ARROWS[] = {
            {"10_1", Card::Direction::DIRECTION_NW}, {"36_1", Card::Direction::DIRECTION_SE},
            {"36_1", Card::Direction::DIRECTION_S},  {"16_1", Card::Direction::DIRECTION_N},
            {"16_1", Card::Direction::DIRECTION_NE}, {"6_1", Card::Direction::DIRECTION_SW}};
        // Each pair is checked separately, so card 36_1, listed with SE and with S, can produce
        // two errors.
        for (const auto& [id, direction] : ARROWS) {
            if (!Exists(std::stoi(id))) continue;  // reported by the numbering check
            const auto card = Instance(id);
            // The test for an absent list must come before the search, which dereferences it; a
            // card without a list counts as lacking the arrow.
            const bool has = card->directions && std::find(card->directions->begin(), card->directions->end(),
                                                           direction) != card->directions->end();
            if (!has) {
                Error(CardLabel(card->number) + ": " + id + " needs an arrow " +
                      std::string(Card::DirectionName(direction)) + " (the combo help illustration)");
            }
        }
    }
};

}  // namespace

int CardValidationReport::ErrorCount() const {
    return static_cast<int>(std::count_if(issues.begin(), issues.end(), [](const CardValidationIssue& issue) {
        return issue.severity == CardValidationIssue::Severity::ERROR;
    }));
}

// Derived from the error count, so whatever is not an error counts as a warning and the two always
// add up to the number of issues.
int CardValidationReport::WarningCount() const {
    return static_cast<int>(issues.size()) - ErrorCount();
}

CardValidationReport ValidateCards(const CardCatalogue& catalogue, std::string_view fileName) {
    return Checker(catalogue, fileName).Run();
}

// FromJson stops at its first problem, so a failed load yields exactly one error and none of the
// content checks run. Those findings appear only once the text loads.
CardValidationReport ValidateCards(std::string_view jsonText, std::string_view fileName) {
    auto loaded = CardCatalogue::FromJson(jsonText, fileName);
    if (!loaded) {
        CardValidationReport report;
        report.issues.push_back({CardValidationIssue::Severity::ERROR, loaded.error});
        return report;
    }
    return ValidateCards(*loaded.catalogue, fileName);
}

}  // namespace arvolt
