#pragma once
// The art pages "CardGallery": every card at level 1 and at level 4 (both forms) as the match's card view draws
// it, and every UI picture, in grids with their names, one page at a time. Started from the gallery's "Card art"
// button or with `arvolt --scene CardGallery`; ARVOLT_GALLERY_PAGE=<k> (1-based) opens page k for screenshots.
#include "engine/core/SceneManager.h"

namespace arvolt {

class CardGalleryScene {
public:
    static constexpr const char* NAME = "CardGallery";
    static constexpr const char* PAGE_VARIABLE = "ARVOLT_GALLERY_PAGE";

    static void Register(SceneManager& scenes);
    static void Build(Scene& scene);
};

}  // namespace arvolt
