#pragma once
// The full-screen video of the house-ad network: a short animated showcase of the game's cards with a progress
// bar and a countdown; the close button appears after a few seconds and skips the video. Reports once how it
// ended; an overlay that goes away before (scene change) counts as failed.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "shop/HouseAdNetwork.h"

namespace arvolt {

class Image;
class Scene;
class Text;

class HouseAdOverlay : public Component {
public:
    static constexpr float VIDEO_LENGTH = 6;  // seconds until the reward is earned
    static constexpr float SKIP_AFTER = 2.5f;  // the close button appears then
    static constexpr const char* NAME = "HouseAdOverlay";

    std::function<void(HouseAdNetwork::ShowResult)> onFinished;

    // A new overlay on top of the scene.
    static HouseAdOverlay& Create(Scene& scene);

    void Skip();
    float Elapsed() const { return elapsed; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(HouseAdNetwork::ShowResult result);

    float elapsed = 0;
    bool reported = false;
    Image* progressFill = nullptr;
    Text* countdown = nullptr;
    GameObject* skipButton = nullptr;
    GameObject* showcase = nullptr;
};

}  // namespace arvolt
