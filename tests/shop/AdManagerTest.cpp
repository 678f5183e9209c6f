/*
 * Runs the ad module inside a real engine with a null renderer, so house ads play in simulated
 * time. The consent answer is saved first and the module loaded after it; without an answer the
 * module does not become ready and offers no video. The tests start a video, let it end in
 * different ways and check the overlay, the log and the rewards collected by the fixture's
 * listener. Time passes only through engine steps, so nothing waits for a real clock.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "shop/HouseAdOverlay.h"
#include "support/ModuleFixture.h"

namespace arvolt {
namespace {

constexpr float STEP = 1.0f / 60;

class AdFlow : public ModuleFixture {
protected:
    // Watching an ad needs an active scene to search for the overlay, so an empty one is loaded
    // and stepped once before any test body runs.
    AdFlow() {
        engine.SetRenderer(&renderer);
        engine.scenes.Register("Empty", [](Scene&) {});
        engine.scenes.LoadScene("Empty");
        engine.Step(STEP);
        // The listener only collects amounts; the number of entries tells how often a reward was
        // paid.
        adManager->onReward.AddListener([this](float amount) { rewards.push_back(amount); });
    }
    // The answer must be stored before loading. A failed ASSERT_TRUE leaves only this helper, and
    // the calling test goes on.
    void Answer(bool personalAds) {
        AdManager::SavePersonalAdsAnswer(personalAds);
        ASSERT_TRUE(LoadModule(*adManager));
    }
    // Simulates at least about the given time in steps of 1/60 s. Callers add 0.1 s, roughly six
    // steps, to get clearly past a limit.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += STEP) engine.Step(STEP);
    }
    // Looked up afresh on each call because the overlay disappears when the ad ends; null then
    // means no ad is on screen.
    GameObject* Overlay() { return engine.scenes.ActiveScene().Find(HouseAdOverlay::NAME); }

    NullRenderer renderer;
    Engine engine;
    std::vector<float> rewards;
};

TEST_F(AdFlow, TheConsentAnswerIsStoredAndPassedToTheNetwork) {
    struct Case {
        bool personalAds;
        // The stored number is inverted: allowing personal ads gives 0 and refusing gives 1, the
        // same digit as npa. The gdpr consent follows the answer directly.
        int stored;
        const char* gdprConsent;
        const char* npa;
        const char* logged;
    };
    const Case cases[] = {{false, 1, "False", "1", "Show personal ads: False"},
                          {true, 0, "True", "0", "Show personal ads: True"}};
    for (const Case& c : cases) {
        Restart();
        // Clears the previous row's answer, so its stored values cannot satisfy this row's checks.
        Prefs::DeleteAll();
        LogCapture log;
        Answer(c.personalAds);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(Prefs::GetInt("PREF_PERSONAL_ADS", -1), c.stored);
        EXPECT_EQ(Prefs::GetInt("PREF_PERSONAL_ADS_ASKED", -1), 1);
        const HouseAdNetwork& network = adManager->houseAdNetwork;
        EXPECT_EQ(network.metaData.at("gdpr").at("consent"), c.gdprConsent);
        EXPECT_EQ(network.metaData.at("privacy").at("consent"), "false");
        EXPECT_EQ(network.metaData.at("privacy").at("useroveragelimit"), "true");
        EXPECT_FALSE(network.lastRequest.tagForChildDirectedTreatment);
        EXPECT_EQ(network.lastRequest.extras.at("npa"), c.npa);
        // 0 means a video is ready and -1 means there is none to play.
        EXPECT_EQ(adManager->IsAdAvailable(), 0);

        // Answering again from the options asks for a new video with the new answer.
        AdManager::SavePersonalAdsAnswer(!c.personalAds);
        // c.npa is a char pointer, so it is wrapped in std::string to compare text and not
        // addresses.
        EXPECT_EQ(network.lastRequest.extras.at("npa"), std::string(c.npa) == "1" ? "0" : "1");
    }
}

TEST_F(AdFlow, OnlyAVideoWatchedToTheEndPaysAndEveryEndLoadsTheNext) {
    enum class Ending { WATCHED, SKIPPED, LEFT };
    struct Case {
        Ending ending;
        size_t rewards;
        bool warning;
    };
    const Case cases[] = {{Ending::WATCHED, 1, false}, {Ending::SKIPPED, 0, false}, {Ending::LEFT, 0, true}};
    // Answered once for all rows. Each ending therefore has to load the next video, or the next
    // row would have nothing to play.
    Answer(false);
    for (const Case& c : cases) {
        rewards.clear();
        LogCapture log;
        adManager->WatchAd();
        EXPECT_TRUE(log.Contains("IsAdAvailable: 0"));
        ASSERT_NE(Overlay(), nullptr);
        EXPECT_EQ(adManager->IsAdAvailable(), -1);  // the video is in use
        adManager->WatchAd();                       // a second press while it plays does nothing
        GameObject* skip = Overlay()->Find("Skip");
        EXPECT_FALSE(skip->activeSelf());
        switch (c.ending) {
            case Ending::WATCHED: Seconds(HouseAdOverlay::VIDEO_LENGTH + 0.1f); break;
            case Ending::SKIPPED:
                // The skip button is hidden at first and appears only after SKIP_AFTER, so
                // pressing it needs this wait.
                Seconds(HouseAdOverlay::SKIP_AFTER + 0.1f);
                ASSERT_TRUE(skip->activeSelf());
                skip->GetComponent<Button>()->Press();
                engine.Step(STEP);
                break;
            case Ending::LEFT:
                Seconds(1);
                // Changing the scene takes the overlay away in mid-play. That counts as an
                // unfinished ad: no reward, and a warning in the log.
                engine.scenes.LoadScene("Empty");
                engine.Step(STEP);
                break;
        }
        EXPECT_EQ(Overlay(), nullptr);
        ASSERT_EQ(rewards.size(), c.rewards);
        // Only the watched case has an entry to read; rewards[0] would be out of range in the
        // others.
        if (c.rewards) {
            EXPECT_EQ(rewards[0], HouseAdNetwork::REWARD_AMOUNT);
        }
        EXPECT_EQ(log.Contains("The ad did not finish due to an error."), c.warning);
        // Two more seconds would reveal a reward that is paid late or a second time.
        Seconds(2);
        EXPECT_EQ(rewards.size(), c.rewards);  // booked once
        EXPECT_EQ(adManager->IsAdAvailable(), 0);
    }
}

TEST_F(AdFlow, WithoutAnAnswerThereIsNoVideoAndWatchingDoesNothing) {
    // One load call and one update, with no stored answer, must leave the module not ready.
    adManager->Load();
    adManager->LoadOnUpdate();
    EXPECT_FALSE(adManager->GetIsReady());
    LogCapture log;
    EXPECT_EQ(adManager->IsAdAvailable(), -1);
    EXPECT_TRUE(log.Contains("IsAdAvailable: -1"));
    adManager->WatchAd();
    engine.Step(STEP);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(rewards.empty());
}

}  // namespace
}  // namespace arvolt
