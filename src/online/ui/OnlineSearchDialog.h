#pragma once
// The search dialog: it asks the server for an opponent of the kind the online page chose (random with the deck's
// rarity and a rating, ranked with the own score, or by custom id), offers cancelling once the server has taken
// the request or two seconds have passed, opens the match when one is joined, and closes when the connection is
// lost. A search that cannot go on says why.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "online/IOnlineAccount.h"

namespace arvolt {

class Button;
class DialogShell;
class GameObject;
class Text;

class OnlineSearchDialog : public Component {
public:
    static constexpr float CANCEL_DELAY = 2;

    DialogShell* shell = nullptr;
    Text* descriptionText = nullptr;
    Text* failureText = nullptr;
    Button* cancelButton = nullptr;
    Button* cancelButtonTop = nullptr;
    GameObject* spinner = nullptr;
    bool loadFightScene = false;
    bool disabled = true;

    static OnlineSearchDialog& Build(GameObject& layer);

    // Shows the dialog and starts the search the online module holds.
    void Show();
    void InitSearch();
    void InitRandomGame();
    void StartSearch(int deckRarity, int rank, std::optional<PlayerOnlineStats> playerOnlineRandom,
                     std::optional<std::string> customID);
    void OnMatchCreated();
    void LoadFightManagerOnline();
    void ShowFailure(const std::string& reason);
    void Close();
    // The rating a random search sends for a record.
    static int RandomRating(const std::optional<PlayerOnlineStats>& record);

protected:
    void Update() override;
    void OnDisable() override;

private:
    Task<> ShowCancelLater();
    void Unsubscribe();

    int joinListener = -1;
    int createdListener = -1;
    int disconnectListener = -1;
    int failedListener = -1;
};

}  // namespace arvolt
