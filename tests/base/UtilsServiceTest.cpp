/*
 * Checks the two ways of adding to a list: AddtoArray returns a longer copy and leaves its input
 * alone, while AddtoArrayOnce changes the list in place and reports whether it added anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/UtilsService.h"

namespace arvolt {

TEST(UtilsService, AddtoArrayGivesTheEntriesThenTheValue) {
    const std::vector<std::string> ids = {"1_1", "2_2A"};
    const std::vector<std::string> grown = UtilsService::AddtoArray(ids, std::string("3_1"));
    EXPECT_EQ(grown, (std::vector<std::string>{"1_1", "2_2A", "3_1"}));
    EXPECT_EQ(ids.size(), 2u);  // a copy grows, the array given stays
    EXPECT_EQ(UtilsService::AddtoArray(std::vector<int>{}, 7), std::vector<int>{7});
    // The same value twice is booked twice: AddtoArray only appends.
    EXPECT_EQ(UtilsService::AddtoArray(grown, std::string("3_1")).size(), 4u);
}

TEST(UtilsService, AddtoArrayOnceBooksAnIdOnlyOnce) {
    std::vector<std::string> done;
    EXPECT_TRUE(UtilsService::AddtoArrayOnce(done, std::string("quest_a")));
    EXPECT_TRUE(UtilsService::AddtoArrayOnce(done, std::string("quest_b")));
    // The false return tells the caller that the id was there already, and the list keeps its two
    // entries in their first order.
    EXPECT_FALSE(UtilsService::AddtoArrayOnce(done, std::string("quest_a")));
    EXPECT_EQ(done, (std::vector<std::string>{"quest_a", "quest_b"}));
    EXPECT_TRUE(UtilsService::Contains(done, std::string_view("quest_b")));
    EXPECT_FALSE(UtilsService::Contains(done, std::string_view("quest_c")));
}

}  // namespace arvolt
