#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/task/Time.h"
#include "engine/input/EventHandlers.h"
#include "engine/render/NullRenderer.h"
#include "engine/task/WaitForSeconds.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace arvolt {
namespace {

// Notes the phases of one frame in order: input, Start, Update, tween, task, destruction, render.
class Phases : public Image, public IPointerDownHandler {
public:
    explicit Phases(std::vector<std::string>& journal) : journal(journal) {}
    void OnPointerDown(PointerEventData&) override { journal.push_back("input"); }
    void Draw(Renderer& r, float a) override {
        journal.push_back("render");
        Image::Draw(r, a);
    }

protected:
    void Start() override {
        journal.push_back("start");
        Run(Waiting());
        Tween::Value(gameObject(), 0, 1, 0, [](float) {}).OnComplete([this] { journal.push_back("tween"); });
    }
    void Update() override { journal.push_back("update"); }
    void OnDestroy() override { journal.push_back("destroy"); }

private:
    Task<> Waiting() {
        co_await WaitForSeconds(0);
        journal.push_back("task");
        GameObject::Destroy(&gameObject());
    }
    std::vector<std::string>& journal;
};

TEST(EngineFrame, PhasesRunInTheDocumentedOrder) {
    Engine engine;
    NullRenderer renderer;
    engine.SetRenderer(&renderer);
    std::vector<std::string> journal;
    GameObject& o = engine.scenes.ActiveScene().CreateObject("o");
    o.AddComponent<Phases>(journal);
    engine.QueueInput(InputEvent::PointerDown({960, 540}));
    engine.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "start", "update", "tween", "task", "destroy"}))
        << "the object is destroyed before the render phase";
    EXPECT_EQ(renderer.frames, 1);
}

TEST(EngineFrame, TimeFollowsTheFixedStepAndTheTimeScale) {
    Engine engine;
    engine.Step(0.5f);
    Time::timeScale = 0.5f;
    engine.Step(0.5f);
    EXPECT_EQ(Time::frameCount, 2);
    EXPECT_DOUBLE_EQ(Time::time, 0.75);
    EXPECT_DOUBLE_EQ(Time::unscaledTime, 1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.25f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.5f);
}

TEST(EngineFrame, PostedWorkRunsOnTheMainThreadAtTheStartOfTheFrame) {
    Engine engine;
    int ran = 0;
    engine.mainThread.Post([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    engine.Step(0.1f);
    EXPECT_EQ(ran, 1);
    engine.Step(0.1f);
    EXPECT_EQ(ran, 1);
}

TEST(EngineFrame, QuitEventIsSeen) {
    Engine engine;
    engine.QueueInput(InputEvent::Quit());
    engine.Step(0.1f);
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace arvolt
