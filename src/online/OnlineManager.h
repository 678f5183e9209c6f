#pragma once
// The online menus module: the state the online pages share across scene changes. Loads at once; the pages and
// their state come with the online menus.
#include "shell/Singleton.h"

namespace arvolt {

class OnlineManager : public Singleton<OnlineManager> {
protected:
    void OnLoad() override {}
    bool IsAsyncLoading() override { return false; }
};

}  // namespace arvolt
