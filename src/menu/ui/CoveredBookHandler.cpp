/*
 * Checks each frame whether the cover's panel has reached full scale and switches the hidden
 * objects only when that differs from the state last applied.
 */
#include "menu/ui/CoveredBookHandler.h"

#include "engine/core/GameObject.h"
#include "ui/DialogShell.h"

namespace arvolt {

void CoveredBookHandler::Update() {
    const bool grown = cover && cover->IsOpen() && cover->panel->transform.localScale().x >= 1 &&
                       cover->panel->transform.localScale().y >= 1;
    if (grown != covered) Show(!grown);
}

void CoveredBookHandler::OnDisable() {
    // Once disabled, no Update would bring the objects back.
    if (covered) Show(true);
}

void CoveredBookHandler::Show(bool shown) {
    covered = !shown;
    for (GameObject* object : hidden) object->SetActive(shown);
}

}  // namespace arvolt
