#pragma once
// Test base for pointer and control tests: an engine with its active scene, boxes placed in window pixels, and
// input delivered one frame at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Image.h"

namespace arvolt::test {

class UiTestScene : public ::testing::Test {
protected:
    // Declared before the engine so it outlives it; a test that draws hands it to the engine.
    NullRenderer renderer;
    Engine engine;
    Scene& scene = engine.scenes.ActiveScene();

    // A raycast target with its top-left corner at (r.x, r.y), sized r.w x r.h.
    GameObject& Box(const std::string& name, RectF r, GameObject* parent = nullptr) {
        GameObject& o = parent ? parent->CreateChild(name) : scene.CreateObject(name);
        o.transform.SetAnchors({0, 0}, {0, 0});
        o.transform.SetPivot({0, 0});
        o.transform.SetSize({r.w, r.h});
        o.transform.SetWorldPosition({r.x, r.y});
        o.AddComponent<Image>();
        return o;
    }
    void Send(InputEvent e) {
        engine.QueueInput(std::move(e));
        engine.Step(1.0f / 60);
    }
};

}  // namespace arvolt::test
