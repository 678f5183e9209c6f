#pragma once
// The gallery: one screen with every UI control, running tweens of each ease, a card to drag onto targets, a
// glow, English and German text and a button that plays a sound. Started with `arvolt --scene Gallery`.
#include "engine/core/SceneManager.h"

namespace arvolt {

class GalleryScene {
public:
    static constexpr const char* NAME = "Gallery";
    static void Register(SceneManager& scenes);
    static void Build(Scene& scene);
};

}  // namespace arvolt
