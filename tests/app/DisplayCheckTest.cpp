/*
 * Checks that NoDisplayMessage returns a message when the driver in use, its first argument, draws
 * to no screen and the second argument does not name that same driver, and that the message is a
 * single line telling how to run offscreen.
 */
#include <gtest/gtest.h>

#include "app/DisplayCheck.h"

namespace arvolt {
namespace {

TEST(DisplayCheck, OnlyAnOffscreenDriverNobodyAskedForStopsTheGame) {
    EXPECT_FALSE(DisplayCheck::NoDisplayMessage("offscreen", "").empty());
    EXPECT_FALSE(DisplayCheck::NoDisplayMessage("dummy", "").empty());
    EXPECT_FALSE(DisplayCheck::NoDisplayMessage("offscreen", "x11").empty());  // asked for a desktop, got none
    // Naming the same driver in the request is what keeps the message empty.
    EXPECT_TRUE(DisplayCheck::NoDisplayMessage("offscreen", "offscreen").empty());
    EXPECT_TRUE(DisplayCheck::NoDisplayMessage("dummy", "dummy").empty());
    EXPECT_TRUE(DisplayCheck::NoDisplayMessage("x11", "").empty());
    EXPECT_TRUE(DisplayCheck::NoDisplayMessage("wayland", "").empty());
}

TEST(DisplayCheck, TheMessageIsOneLineNamingTheOffscreenRun) {
    const std::string message = DisplayCheck::NoDisplayMessage("offscreen", "");
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_NE(message.find("no display"), std::string::npos);
    EXPECT_NE(message.find("SDL_VIDEODRIVER=offscreen"), std::string::npos);
    EXPECT_NE(message.find("--frames"), std::string::npos);
    EXPECT_NE(message.find("--screenshot"), std::string::npos);
}

}  // namespace
}  // namespace arvolt
