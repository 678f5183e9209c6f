// The credits file: every entry of the game's own file reads, and a broken entry is named with its field.
#include <gtest/gtest.h>

#include "engine/platform/Paths.h"
#include "settings/ui/CreditItem.h"
#include "settings/ui/CreditItemHandler.h"
#include "support/TestPaths.h"

namespace arvolt {
namespace {

TEST(CreditItem, TheGamesCreditsReadWithoutProblems) {
    Paths::SetStreamingAssetsPath(test::GameContentDir());
    const CreditItem::List list = CreditItem::Load();
    // Comes before the checks, so a failing ASSERT cannot leave the path set for later tests.
    Paths::ResetOverrides();
    // front() is evaluated when the check fails, and then the list has an entry.
    EXPECT_TRUE(list.errors.empty()) << list.errors.front();
    ASSERT_FALSE(list.items.empty());
    for (const CreditItem& item : list.items) {
        EXPECT_FALSE(item.subject.empty());
        EXPECT_FALSE(item.icon.empty()) << item.subject;
        // A link, where there is one, is one the credits page would open.
        if (!item.link.empty()) EXPECT_TRUE(CreditItemHandler::IsWebLink(item.link)) << item.link;
    }
}

TEST(CreditItem, ABrokenEntryIsNamedAndTheOthersStay) {
    // Three entries, three outcomes: the first is kept, the second fails on its type and the third
    // is no object. The errors give the position in the array from 0, so the second entry is
    // credits[1].
    const CreditItem::List list = CreditItem::Parse(R"({"credits": [
        {"icon": "credit_music", "type": "MUSIC", "subject": "Tunes", "link": "https://example.org"},
        {"icon": "credit_graphics", "type": "ART", "subject": "Pictures"},
        7
    ]})");
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].type, CreditItem::CreditType::MUSIC);
    EXPECT_EQ(list.items[0].link, "https://example.org");
    EXPECT_EQ(list.errors, (std::vector<std::string>{"credits.json: credits[1].type: unknown type \"ART\"",
                                                     "credits.json: credits[2]: expected an object"}));
    // Without the outer object there is one error for the whole file, not one per element.
    EXPECT_EQ(CreditItem::Parse("[1, 2]").errors,
              (std::vector<std::string>{"credits.json: expected an object with the array \"credits\""}));
}

TEST(CreditItem, OnlyHttpAndHttpsAreWebLinks) {
    EXPECT_TRUE(CreditItemHandler::IsWebLink("https://www.libsdl.org"));
    EXPECT_TRUE(CreditItemHandler::IsWebLink("http://example.org"));
    // Besides other schemes, the list has an empty link, a prefix without its colon and one with a
    // leading space: the scheme must stand complete at the very start.
    for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)", "HTTPS//x", " https://x", "ftp://x"}) {
        EXPECT_FALSE(CreditItemHandler::IsWebLink(link)) << link;
    }
}

}  // namespace
}  // namespace arvolt
