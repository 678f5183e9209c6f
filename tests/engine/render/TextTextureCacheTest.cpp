#include "engine/render/TextTextureCache.h"

#include <gtest/gtest.h>

namespace arvolt {
namespace {

constexpr unsigned WHITE = 0xFFFFFF;

// Entries carry no texture here: the cache's bookkeeping is what is under test.
TEST(TextTextureCache, KeepsTheMostRecentlyDrawnEntriesWithinItsBound) {
    TextTextureCache cache(2);
    cache.Insert(false, 32, 32, WHITE, "Spielen", {nullptr, 10, 5});
    cache.Insert(true, 32, 32, WHITE, "Spielen", {nullptr, 11, 5});
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find(false, 32, 33, WHITE, "Spielen"), nullptr);  // both sizes are part of the key
    EXPECT_EQ(cache.Find(false, 33, 32, WHITE, "Spielen"), nullptr);
    EXPECT_EQ(cache.Find(false, 32, 32, 0xFFFFFE, "Spielen"), nullptr);  // and so is the colour
    ASSERT_NE(cache.Find(false, 32, 32, WHITE, "Spielen"), nullptr);  // now the most recent
    cache.Insert(false, 32, 32, WHITE, "Zurück", {nullptr, 12, 5});
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find(true, 32, 32, WHITE, "Spielen"), nullptr);  // the least recent went
    ASSERT_NE(cache.Find(false, 32, 32, WHITE, "Spielen"), nullptr);
    EXPECT_EQ(cache.Find(false, 32, 32, WHITE, "Spielen")->width, 10);
    EXPECT_EQ(cache.Find(false, 32, 32, WHITE, "Zurück")->width, 12);

    cache.Insert(false, 32, 32, WHITE, "Zurück", {nullptr, 13, 5});  // replacing keeps one entry
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find(false, 32, 32, WHITE, "Zurück")->width, 13);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace
}  // namespace arvolt
