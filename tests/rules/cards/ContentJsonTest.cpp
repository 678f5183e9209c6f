// The shared content readers: field errors, enumeration names, the file object and lists of records with the
// names their broken entries get.
#include <gtest/gtest.h>

#include "base/EnumNames.h"
#include "rules/cards/ContentJson.h"

namespace arvolt {
namespace {

using nlohmann::json;

TEST(ContentJson, FieldReadersNameTheFieldAndTheProblem) {
    const json entry = {{"name", "Ann"}, {"count", 3}, {"flag", true}, {"bad", 1.5}};
    std::string error;
    std::string text = "kept";
    EXPECT_TRUE(ContentJson::ReadText(entry, "name", text, true, error));
    EXPECT_EQ(text, "Ann");
    // A missing optional field counts as success, so a caller can put its default in the variable
    // before reading.
    EXPECT_TRUE(ContentJson::ReadText(entry, "absent", text, false, error));
    EXPECT_EQ(text, "Ann") << "an absent optional field leaves the value";
    EXPECT_FALSE(ContentJson::ReadText(entry, "absent", text, true, error));
    EXPECT_EQ(error, "absent: missing");
    // Optional covers absence alone: a field that is present with the wrong type fails even when
    // it is not required.
    EXPECT_FALSE(ContentJson::ReadText(entry, "count", text, false, error));
    EXPECT_EQ(error, "count: must be a string");

    // ReadInt takes no required argument; an absent field succeeds and the -1 set here survives.
    int number = -1;
    EXPECT_TRUE(ContentJson::ReadInt(entry, "absent", number, error));
    EXPECT_EQ(number, -1);
    EXPECT_TRUE(ContentJson::ReadInt(entry, "count", number, error));
    EXPECT_EQ(number, 3);
    // A fraction is refused rather than rounded, so 1.5 becomes neither 1 nor 2.
    EXPECT_FALSE(ContentJson::ReadInt(entry, "bad", number, error));
    EXPECT_EQ(error, "bad: must be an integer");

    bool flag = false;
    EXPECT_TRUE(ContentJson::ReadFlag(entry, "flag", flag, error));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(ContentJson::ReadFlag(entry, "name", flag, error));
    EXPECT_EQ(error, "name: must be true or false");
}

enum class Shade { LIGHT, DARK };

TEST(ContentJson, EnumerationNamesMatchExactly) {
    // The names stand in the order of the enumerators, so a name's position matches its value:
    // DARK is at 1.
    constexpr std::array<std::string_view, 2> NAMES{"LIGHT", "DARK"};
    EXPECT_EQ(EnumNames::Parse<Shade>(NAMES, "DARK"), Shade::DARK);
    EXPECT_EQ(EnumNames::Parse<Shade>(NAMES, "LIGHT"), Shade::LIGHT);
    EXPECT_EQ(EnumNames::Parse<Shade>(NAMES, "dark"), std::nullopt);
    EXPECT_EQ(EnumNames::Parse<Shade>(NAMES, ""), std::nullopt);
}

// The smallest record ReadRecords can build: a static FromJson that returns the record, or nullopt
// with the reason in error.
struct Named {
    std::string id;
    static std::optional<Named> FromJson(const json& entry, std::string& error) {
        Named named;
        if (!entry.is_object() || !ContentJson::ReadText(entry, "id", named.id, true, error)) {
            // ReadText has already written its own reason, so the text is set here just for an
            // entry that is not an object.
            if (!entry.is_object()) error = "entry: must be an object";
            return std::nullopt;
        }
        // Fails after the id was read, which gives the list reader an entry that is broken but can
        // still be named by its id.
        if (named.id == "broken") {
            error = "id: broken";
            return std::nullopt;
        }
        return named;
    }
};

TEST(ContentJson, ListsKeepGoodEntriesAndNameBrokenOnes) {
    std::vector<std::string> errors;
    // Valid JSON with an array at the top and text that does not parse get the same message.
    EXPECT_EQ(ContentJson::ParseObject("[1]", "things.json", errors), std::nullopt);
    EXPECT_EQ(ContentJson::ParseObject("{", "things.json", errors), std::nullopt);
    EXPECT_EQ(errors, (std::vector<std::string>{"things.json: not a JSON object", "things.json: not a JSON object"}));

    // The readers append to errors, so it is emptied before each new expectation.
    errors.clear();
    const auto root = ContentJson::ParseObject(R"({"things": [{"id": "a"}, {"id": "broken"}, 7, {"id": 5}]})",
                                               "things.json", errors);
    ASSERT_TRUE(root);
    std::vector<Named> things;
    // Broken entries do not make the call fail: it returns true with one good record and three
    // errors.
    EXPECT_TRUE(ContentJson::ReadRecords(*root, {"things", "things", "id", "thing"}, "things.json", things, errors));
    ASSERT_EQ(things.size(), 1u);
    EXPECT_EQ(things[0].id, "a");
    // An entry with a readable string id is named by it. The number 7 has no id and the id 5 is
    // not a string, so those two go by their zero-based place.
    EXPECT_EQ(errors, (std::vector<std::string>{"things.json: thing broken: id: broken",
                                                "things.json: things[2]: entry: must be an object",
                                                "things.json: things[3]: id: must be a string"}));

    errors.clear();
    things.clear();
    EXPECT_TRUE(ContentJson::ReadRecords(*root, {"things", "things", nullptr, {}}, "things.json", things, errors));
    EXPECT_EQ(errors.front(), "things.json: things[1]: id: broken") << "without an id field entries go by place";
    errors.clear();
    // A missing list, unlike a broken entry, makes the call return false. The first text is the
    // key looked up and the second describes the content in the message.
    EXPECT_FALSE(ContentJson::ReadRecords(*root, {"others", "other things", "id", "other"}, "things.json", things,
                                          errors));
    EXPECT_EQ(errors, std::vector<std::string>{"things.json: others: must be an array of other things"});
}

}  // namespace
}  // namespace arvolt
