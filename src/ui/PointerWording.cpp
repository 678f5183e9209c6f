/*
 * Turns a touch hint's key into its mouse twin just when the last pointer was a mouse and the
 * loaded texts hold that twin; a failed check hands the key back.
 */
#include "ui/PointerWording.h"

#include "engine/app/Engine.h"
#include "shell/LocalizationManager.h"

namespace arvolt::widgets {

std::string PointerWordingKey(std::string_view touchKey) {
    std::string key(touchKey);
    const Engine* engine = Engine::Current();
    if (!engine || engine->events.lastPointerKind() != EventSystem::PointerKind::MOUSE) return key;
    const LocalizationManager* texts = LocalizationManager::instance;
    if (!texts || !texts->dicrionary) return key;
    std::string clickKey = key + std::string(CLICK_SUFFIX);
    return texts->dicrionary->contains(clickKey) ? clickKey : key;
}

}  // namespace arvolt::widgets
