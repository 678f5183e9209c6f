#pragma once
// Lets a later scene be started directly during development: it holds the scene's content back until the
// modules are ready, loading them with the scene's own loader copy when no loader has run yet. When a module fails
// the content stays hidden for good; the development start shows the loader's error instead.
#include "engine/core/Component.h"

namespace arvolt {

class GameObject;
class SingletonsWrapper;

class SingletonsEditorLoader : public Component {
public:
    SingletonsWrapper* singletons = nullptr;  // the loader copy placed in this scene
    GameObject* elementToEnable = nullptr;    // the scene's content root
    bool activateTutorial = false;
    bool deActivateTutorial = false;
    int tutorialStep = 0;
    bool loaded = false;  // the content root has been released
    // Whether the tutorial overrides apply: only inside the development editor build.
    bool editorMode = false;

    // The two steps, callable without a scene: when the scene comes to life, and once per frame.
    void Begin();
    void Step();

protected:
    void Start() override { Begin(); }
    void Update() override { Step(); }

private:
    void ShowContent(bool show);
};

}  // namespace arvolt
