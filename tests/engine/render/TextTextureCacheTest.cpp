#include "engine/render/TextTextureCache.h"

#include <gtest/gtest.h>

namespace arvolt {
namespace {

// Entries carry no texture here: the cache's bookkeeping is what is under test.
TEST(TextTextureCache, KeepsTheMostRecentlyDrawnEntriesWithinItsBound) {
    TextTextureCache cache(2);
    cache.Insert(false, 32, 32, "Spielen", {nullptr, 10, 5});
    cache.Insert(true, 32, 32, "Spielen", {nullptr, 11, 5});
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find(false, 32, 33, "Spielen"), nullptr);  // both sizes are part of the key
    EXPECT_EQ(cache.Find(false, 33, 32, "Spielen"), nullptr);
    ASSERT_NE(cache.Find(false, 32, 32, "Spielen"), nullptr);  // now the most recent
    cache.Insert(false, 32, 32, "Zurück", {nullptr, 12, 5});
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find(true, 32, 32, "Spielen"), nullptr);  // the least recent went
    ASSERT_NE(cache.Find(false, 32, 32, "Spielen"), nullptr);
    EXPECT_EQ(cache.Find(false, 32, 32, "Spielen")->width, 10);
    EXPECT_EQ(cache.Find(false, 32, 32, "Zurück")->width, 12);

    cache.Insert(false, 32, 32, "Zurück", {nullptr, 13, 5});  // replacing keeps one entry
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find(false, 32, 32, "Zurück")->width, 13);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace
}  // namespace arvolt
