/*
 * Builds a card catalogue from JSON text and answers lookups on it. The Read helpers each check
 * and convert one piece of the data and throw DataError at the first problem, so a value that
 * comes back has passed its checks. FromJson collects the cards by number, checks the numbering as
 * a whole, copies them into the class and stage-group lists, then has BuildLookups derive the id
 * lists and the dictionary order. Both kinds of data error are caught there, so the caller gets
 * either a complete catalogue or one error text. Later lookups copy a template out of allCards by
 * its index.
 */
#include "rules/cards/CardCatalogue.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <set>

#include "base/Log.h"

namespace arvolt {

namespace {

using Json = nlohmann::json;

// Thrown only inside FromJson and turned into its error text there.
struct DataError {
    std::string message;
};

// Because this never returns, callers go on to use an iterator or optional right after the check
// without an else branch. The where text grows as parsing goes deeper, giving for example
// "cards.json: card 12: values[3].phyDef: missing".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw DataError{where + ": " + what};
}

int ReadStat(const Json& block, const char* key, const std::string& where) {
    const auto found = block.find(key);
    if (found == block.end()) Fail(where + "." + key, "missing");
    if (!found->is_number_integer()) Fail(where + "." + key, "must be an integer 0..9");
    // Read as 64 bits so that a large number is still seen whole by the range check; narrowing to
    // int first could bring it into 0..9. A value written as 5.0 has already been refused, since
    // it is not an integer in JSON terms.
    const auto value = found->get<int64_t>();
    if (value < 0 || value > 9) Fail(where + "." + key, "must be 0..9");
    return static_cast<int>(value);
}

// Reads one of the nine stat blocks of a card. All five fields are required, even when the card
// has no attack type or no arrows, and the arrows keep the order of the file.
CardValues ReadValues(const Json& block, const std::string& where) {
    if (!block.is_object()) Fail(where, "must be an object");
    CardValues values;
    const auto type = block.find("attackType");
    if (type == block.end()) Fail(where + ".attackType", "missing");
    if (!type->is_string()) Fail(where + ".attackType", "must be \"P\", \"M\", \"X\" or \"\"");
    const auto parsed = Card::AttackTypeFromLetter(type->get<std::string>());
    if (!parsed) Fail(where + ".attackType", "unknown type \"" + type->get<std::string>() + "\" (P, M, X or \"\")");
    values.cardAttackType = *parsed;
    values.cardAttackPower = ReadStat(block, "attackPower", where);
    values.cardPhyDef = ReadStat(block, "phyDef", where);
    values.cardMagDef = ReadStat(block, "magDef", where);
    const auto arrows = block.find("directions");
    if (arrows == block.end()) Fail(where + ".directions", "missing");
    if (!arrows->is_array()) Fail(where + ".directions", "must be a list of \"N\", \"NE\", .. \"NW\"");
    std::set<Card::Direction> seen;
    for (size_t i = 0; i < arrows->size(); ++i) {
        const auto& name = (*arrows)[i];
        const std::string at = where + ".directions[" + std::to_string(i) + "]";
        if (!name.is_string()) Fail(at, "must be one of N, NE, E, SE, S, SW, W, NW");
        const auto direction = Card::DirectionFromName(name.get<std::string>());
        if (!direction) Fail(at, "unknown direction \"" + name.get<std::string>() + "\"");
        // insert reports false in second when the arrow is already in the set, so ["N", "E", "N"]
        // fails at directions[2].
        if (!seen.insert(*direction).second) Fail(at, "arrow \"" + name.get<std::string>() + "\" listed twice");
        values.directions.push_back(*direction);
    }
    return values;
}

// An optional text that is absent becomes an empty string, but one that is present with another
// JSON type fails even when it is not required.
std::string ReadText(const Json& card, const char* key, const std::string& where, bool required) {
    const auto found = card.find(key);
    if (found == card.end()) {
        if (required) Fail(where + ": " + std::string(key), "missing");
        return "";
    }
    if (!found->is_string()) Fail(where + ": " + std::string(key), "must be a text");
    return found->get<std::string>();
}

// Card has no field for the rarity class or stage group, so both travel beside it until FromJson
// files the card in the matching lists.
struct ParsedCard {
    Card card;
    int rarityClass = -1;  // -1: in no class
    int stageGroup = -1;   // -1: in no group
};

// Reads one entry of "cards" or "otherCards". Errors name the position in the list until the
// number is known, and the card number after that. Rules that concern several cards, such as
// unique numbers, are left to the caller.
ParsedCard ReadCard(const Json& json, const std::string& fileLabel, size_t position) {
    std::string where = fileLabel + ": cards[" + std::to_string(position) + "]";
    if (!json.is_object()) Fail(where, "must be an object");
    const auto number = json.find("number");
    if (number == json.end()) Fail(where + ": number", "missing");
    // The type test must stay first, because get would throw on a text. The upper limit keeps the
    // number inside int32_t and bounds the size of the table that FromJson resizes to number + 1.
    if (!number->is_number_integer() || number->get<int64_t>() < 0 || number->get<int64_t>() > 1000000) {
        Fail(where + ": number", "must be a non-negative integer");
    }
    ParsedCard parsed;
    Card& card = parsed.card;
    card.number = static_cast<int32_t>(number->get<int64_t>());
    where = fileLabel + ": card " + std::to_string(card.number);
    card.jsonKey = ReadText(json, "nameKey", where, true);
    card.skin = ReadText(json, "picture", where, true);
    card.background = ReadText(json, "background", where, false);
    if (const auto wall = json.find("isWall"); wall != json.end()) {
        if (!wall->is_boolean()) Fail(where + ": isWall", "must be true or false");
        card.isWall = wall->get<bool>();
    }
    if (const auto rarity = json.find("rarityClass"); rarity != json.end()) {
        if (!rarity->is_number_integer() || rarity->get<int64_t>() < 0 || rarity->get<int64_t>() > 4) {
            Fail(where + ": rarityClass", "must be 0..4 (common .. legendary)");
        }
        parsed.rarityClass = static_cast<int>(rarity->get<int64_t>());
    }
    if (const auto group = json.find("stageGroup"); group != json.end()) {
        const auto& labels = CardCatalogue::STAGE_GROUPS;
        const auto label = group->is_string() ? group->get<std::string>() : std::string();
        const auto found = std::find(labels.begin(), labels.end(), label);
        if (found == labels.end()) Fail(where + ": stageGroup", "must be one of SG_1 .. SG_9");
        // The position in STAGE_GROUPS becomes the group index, so "SG_3" is stored as 2.
        parsed.stageGroup = static_cast<int>(found - labels.begin());
    }
    const auto values = json.find("values");
    if (card.isWall) {
        // A wall may leave "values" out or give an empty list; anything else fails.
        if (values != json.end() && !(values->is_array() && values->empty())) {
            Fail(where + ": values", "a wall has no stat blocks");
        }
        // This creates a list that is present but empty. An absent list would mark the blank card
        // of an empty field instead.
        card.directions.emplace();  // no arrows
        return parsed;
    }
    if (values == json.end()) Fail(where + ": values", "missing");
    // The position of a block is its level: index 0 is _1 and index 4 is _4A, as in
    // Card::LEVEL_SUFFIXES. A missing block would shift the stats of those after it, so the count
    // must be exact.
    if (!values->is_array() || values->size() != Card::BASIC_NAME_COUNT) {
        Fail(where + ": values", "must hold exactly 9 stat blocks (_1, _2A, _3A1, _3A2, _4A, _2B, _3B1, _3B2, _4B)");
    }
    for (size_t i = 0; i < values->size(); ++i) {
        card.cardValues.push_back(ReadValues((*values)[i], where + ": values[" + std::to_string(i) + "]"));
    }
    // A template describes its first level until an instance takes the stats of its own id.
    const CardValues& first = card.cardValues.front();
    card.attackType = first.cardAttackType;
    card.attackPower = first.cardAttackPower;
    card.phyDef = first.cardPhyDef;
    card.magDef = first.cardMagDef;
    card.directions = first.directions;
    return parsed;
}

RgbaColor ReadColor(const Json& json, const std::string& where) {
    if (!json.is_array() || json.size() != 4) Fail(where, "must be [r, g, b, a]");
    float parts[4];
    for (size_t i = 0; i < 4; ++i) {
        // The range is checked on the double, before the value is narrowed to float.
        if (!json[i].is_number() || json[i].get<double>() < 0 || json[i].get<double>() > 1) {
            Fail(where + "[" + std::to_string(i) + "]", "must be a number 0..1");
        }
        parts[i] = json[i].get<float>();
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

// One switch serves both const and mutable catalogues: Self carries the constness, so FromJson can
// append to the list while ClassCards returns a const reference. Index 0 and any index outside
// 1..4 select the common cards.
template <class Self>
auto& CardCatalogue::ClassCardsOf(Self& self, int rarityClass) {
    switch (rarityClass) {
        case 1:
            return self.uncommonCards;
        case 2:
            return self.rareCards;
        case 3:
            return self.epicCards;
        case 4:
            return self.legendaryCards;
        default:
            return self.commonCards;
    }
}

// The cases must match those of ClassCardsOf, because BuildLookups fills the id list of an index
// from the card list of the same index.
template <class Self>
auto& CardCatalogue::ClassCardIdsOf(Self& self, int rarityClass) {
    switch (rarityClass) {
        case 1:
            return self.uncommonCardIds;
        case 2:
            return self.rareCardIds;
        case 3:
            return self.epicCardIds;
        case 4:
            return self.legendaryCardIds;
        default:
            return self.commonCardIds;
    }
}

// The cases follow the order of STAGE_GROUPS, not the order in which the header declares the
// lists: 1 is beasts and 2 is swamp. Index 0 and any index outside 1..8 select the farm cards.
template <class Self>
auto& CardCatalogue::StageGroupCardsOf(Self& self, int groupIndex) {
    switch (groupIndex) {
        case 1:
            return self.beastsCards;
        case 2:
            return self.swampCards;
        case 3:
            return self.orcsCards;
        case 4:
            return self.ghostsCards;
        case 5:
            return self.graveyardCards;
        case 6:
            return self.mountainCards;
        case 7:
            return self.dragonCards;
        case 8:
            return self.demonCards;
        default:
            return self.farmCards;
    }
}

CardCatalogueLoadResult CardCatalogue::FromJson(std::string_view jsonText, std::string_view fileName) {
    const std::string file(fileName);
    CardCatalogueLoadResult result;
    try {
        // The last two arguments make the parser throw on bad syntax, which the second catch below
        // turns into the error text, and accept comments in the card data.
        const Json json = Json::parse(jsonText.begin(), jsonText.end(), nullptr, true, true);
        if (!json.is_object()) Fail(file, "must be an object with a \"cards\" list");
        const auto cards = json.find("cards");
        if (cards == json.end() || !cards->is_array()) Fail(file, "\"cards\" must be a list");

        CardCatalogue catalogue;
        std::vector<std::optional<ParsedCard>> byNumber;
        std::vector<int32_t> fileOrder;
        for (size_t i = 0; i < cards->size(); ++i) {
            ParsedCard parsed = ReadCard((*cards)[i], file, i);
            const auto number = static_cast<size_t>(parsed.card.number);
            // Slots are indexed by card number, so the file may list cards in any order. Numbers 0
            // and 3 alone give four slots with 1 and 2 empty, and the gap check below then reports
            // card 1.
            if (byNumber.size() <= number) byNumber.resize(number + 1);
            if (byNumber[number]) Fail(file + ": card " + std::to_string(number), "number listed twice");
            fileOrder.push_back(parsed.card.number);
            byNumber[number] = std::move(parsed);
        }
        // Once this loop passes, each slot holds a card, and the code below relies on that when it
        // dereferences them without a check.
        for (size_t n = 0; n < byNumber.size(); ++n) {
            if (!byNumber[n])
                Fail(file, "card numbers must run from 0 without gaps: card " + std::to_string(n) + " is missing");
        }
        if (byNumber.empty() || !byNumber[0]->card.isWall)
            Fail(file + ": card 0", "must be the wall (\"isWall\": true)");
        for (size_t n = 1; n < byNumber.size(); ++n) {
            if (byNumber[n]->card.isWall) Fail(file + ": card " + std::to_string(n), "only card 0 may be the wall");
        }

        // The class and stage-group lists keep the order of the card data.
        catalogue.stageGroupOfNumber.assign(byNumber.size(), -1);
        for (const int32_t number : fileOrder) {
            const ParsedCard& parsed = *byNumber[static_cast<size_t>(number)];
            catalogue.stageGroupOfNumber[static_cast<size_t>(number)] = parsed.stageGroup;
            // The lists receive their own copies, so a later change to a card in allCards does not
            // reach its copy in a class or group list.
            if (parsed.rarityClass >= 0) ClassCardsOf(catalogue, parsed.rarityClass).push_back(parsed.card);
            if (parsed.stageGroup >= 0) StageGroupCardsOf(catalogue, parsed.stageGroup).push_back(parsed.card);
        }
        // The cards are moved out here, so this has to follow the loop above, which still copies
        // them. Going through the slots in order makes the index in allCards equal to the card
        // number.
        for (auto& entry : byNumber) catalogue.allCards.push_back(std::move(entry->card));

        if (const auto others = json.find("otherCards"); others != json.end()) {
            if (!others->is_array()) Fail(file, "\"otherCards\" must be a list");
            for (size_t i = 0; i < others->size(); ++i) {
                // These cards pass the same field checks, but their rarity class and stage group
                // are dropped and their numbers are not compared with any other card.
                catalogue.otherCards.push_back(ReadCard((*others)[i], file + ": otherCards", i).card);
            }
        }
        if (const auto colors = json.find("packRarityColors"); colors != json.end()) {
            if (!colors->is_array() || colors->size() != RARITY_CLASS_COUNT) {
                Fail(file + ": packRarityColors", "must hold 5 colours");
            }
            for (size_t i = 0; i < RARITY_CLASS_COUNT; ++i) {
                catalogue.packRarityColors[i] =
                    ReadColor((*colors)[i], file + ": packRarityColors[" + std::to_string(i) + "]");
            }
        }
        catalogue.BuildLookups();
        // The catalogue is handed over only after the last step that can fail, so an error never
        // comes with a half-filled catalogue.
        result.catalogue = std::move(catalogue);
    } catch (const DataError& error) {
        result.error = error.message;
    } catch (const Json::exception& error) {
        result.error = file + ": not valid JSON: " + error.what();
    }
    return result;
}

// Clears its results first, so it can run again after the class lists change. The ids keep the
// order of the class list, while the dictionary goes class by class and by number within each.
// With common cards 7, 3 and uncommon card 5, the common ids are 7, 3 and the dictionary reads 3,
// 7, 5.
void CardCatalogue::BuildLookups() {
    dictionaryCards.clear();
    for (int c = 0; c < RARITY_CLASS_COUNT; ++c) {
        auto& ids = ClassCardIdsOf(*this, c);
        ids.clear();
        // Sorting works on a copy, which leaves the class list in the order of the card data.
        std::vector<Card> sorted = ClassCards(c);
        for (const Card& card : sorted) ids.push_back(card.number);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Card& a, const Card& b) { return a.number < b.number; });
        dictionaryCards.insert(dictionaryCards.end(), sorted.begin(), sorted.end());
    }
}

std::optional<Card> CardCatalogue::GetInstanceOfCard(std::optional<std::string_view> cardId) const {
    if (!cardId) {
        Debug::LogError("This card is null!!!");
        return std::nullopt;
    }
    // The number is the part before the first underscore, so "12_3A1" gives 12. Without an
    // underscore, find returns npos and substr takes the whole id.
    const std::string_view numberPart = cardId->substr(0, cardId->find('_'));
    int64_t number = -1;
    const auto [end, error] = std::from_chars(numberPart.data(), numberPart.data() + numberPart.size(), number);
    // from_chars stops at the first character that is not a digit, so comparing end with the end
    // of the text is what refuses "12x". A number too large for 64 bits arrives here as an error
    // code.
    if (numberPart.empty() || error != std::errc() || end != numberPart.data() + numberPart.size() || number < 0) {
        Debug::LogError("This card id is not valid: " + std::string(*cardId));
        return std::nullopt;
    }
    if (number >= static_cast<int64_t>(allCards.size())) {
        Debug::LogError("This card is not in All cards: " + std::to_string(number));
        return std::nullopt;
    }
    // The template is copied before Init changes it, so allCards stays as loaded and the caller
    // owns the result. Only the number was checked here; the suffix goes to Init as it is.
    Card instance = allCards[static_cast<size_t>(number)];
    instance.Init(*cardId, static_cast<int32_t>(number));
    return instance;
}

// Searches the id lists, not the card lists, so BuildLookups must have run since the classes last
// changed. If a number is in several classes, the lowest class wins.
int CardCatalogue::GetRarityByCard(const Card& card) const {
    for (int c = 0; c < RARITY_CLASS_COUNT; ++c) {
        const auto& ids = ClassCardIds(c);
        if (std::find(ids.begin(), ids.end(), card.number) != ids.end()) return c;
    }
    return 0;
}

RgbaColor CardCatalogue::GetRarityColor(int index) const {
    return index >= 0 && index < RARITY_CLASS_COUNT ? packRarityColors[static_cast<size_t>(index)]
                                                    : packRarityColors[0];
}

const std::vector<Card>& CardCatalogue::ClassCards(int rarityClass) const {
    return ClassCardsOf(*this, rarityClass);
}

const std::vector<int32_t>& CardCatalogue::ClassCardIds(int rarityClass) const {
    return ClassCardIdsOf(*this, rarityClass);
}

const std::vector<Card>& CardCatalogue::StageGroupCards(int groupIndex) const {
    return StageGroupCardsOf(*this, groupIndex);
}

// FromJson fills stageGroupOfNumber and BuildLookups does not, so a catalogue whose lists were
// filled by hand gives -1 here.
int CardCatalogue::StageGroupOf(int32_t number) const {
    if (number < 0 || static_cast<size_t>(number) >= stageGroupOfNumber.size()) return -1;
    return stageGroupOfNumber[static_cast<size_t>(number)];
}

}  // namespace arvolt
