#include "shell/SoundManager.h"

namespace arvolt {

void SoundManager::LoadOnUpdate() {
    if (loadedAudioClips >= static_cast<int>(allAudioClips.size())) {
        isReady = true;
        return;
    }
    if (const auto& clip = allAudioClips[static_cast<size_t>(loadedAudioClips)]) {
        clip->LoadAudioData();
    }
    ++loadedAudioClips;
}

}  // namespace arvolt
