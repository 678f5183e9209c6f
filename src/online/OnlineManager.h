#pragma once
// The online menus module: the page of the online menu and the custom match id handed to the search, kept across
// scene changes so the online page reopens where the player left it.
#include <optional>
#include <string>

#include "engine/core/CallbackList.h"
#include "shell/Singleton.h"

namespace arvolt {

class OnlineManager : public Singleton<OnlineManager> {
public:
    enum class OnlinePage { NORMAL = 0, RANKED = 1, LEADERBOARDS = 2 };

    OnlinePage currentPage = OnlinePage::NORMAL;
    CallbackList<OnlinePage> onPageChange;
    // The search the online page asked for last: none for a random match, a rank, or "custom" with the id typed.
    std::optional<std::string> currentGameType;
    std::string currentCustomID;

    void ChangePage(OnlinePage page) {
        currentPage = page;
        onPageChange.Invoke(page);
    }

protected:
    void OnLoad() override { currentPage = OnlinePage::NORMAL; }
    bool IsAsyncLoading() override { return false; }
};

}  // namespace arvolt
