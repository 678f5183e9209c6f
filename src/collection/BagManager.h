#pragma once
// The bag module: the drag state of the bag screen and the pending sale or upgrade that the trunk grid carries
// out in its next frame.
#include "shell/Singleton.h"

namespace arvolt {

class CardUiManager;

class BagManager : public Singleton<BagManager> {
public:
    CardUiManager* draggingCard = nullptr;  // the bag-screen card being dragged
    CardUiManager* dropedCard = nullptr;    // dropped on the sell or upgrade button, kept while its dialog is open
    int sellCardIndex = -1;                 // bag position of a card to be sold
    int upgradeCardBagIndex = -1;           // bag position of a card to be upgraded
    int upgradeCardDeckIndex = -1;          // deck slot of a card to be upgraded
    int upgradeDesicion = 0;                // 0 first, 1 second upgrade target

protected:
    void OnLoad() override {
        sellCardIndex = -1;
        upgradeCardDeckIndex = -1;
        upgradeCardBagIndex = -1;
    }
    bool IsAsyncLoading() override { return false; }
};

}  // namespace arvolt
