#include "shell/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "shell/gallery/GalleryScene.h"

namespace arvolt {

void RegisterGameScenes(SceneManager& scenes) { GalleryScene::Register(scenes); }

}  // namespace arvolt
