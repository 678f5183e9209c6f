/*
 * Looks the key up once, at Start, and leaves the widget unchanged when the module or the widget
 * is missing.
 */
#include "shell/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"

namespace arvolt {

void LocalizedText::Start() {
    Text* text = gameObject().GetComponent<Text>();
    if (text != nullptr && LocalizationManager::instance != nullptr) {
        text->text = LocalizationManager::instance->GetLocalizedValue(key);
    }
}

}  // namespace arvolt
