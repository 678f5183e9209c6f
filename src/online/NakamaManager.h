#pragma once
// The online client module: the game server session of a signed-in player. Until the client itself is built in,
// it is the signed-out client: ready at once, no session, no account, nothing read or sent.
#include "engine/core/CallbackList.h"
#include "online/IProfileCloud.h"
#include "shell/Singleton.h"

namespace arvolt {

class NakamaManager : public Singleton<NakamaManager>, public IProfileCloud {
public:
    CallbackList<> onAuthSuccess;
    CallbackList<> onNewRegistration;

    bool IsUserLoggedIn() const { return false; }
    // Ends the server session and forgets the stored sign-in (a new game starts signed out). The signed-out
    // client has neither, so it only says so.
    void Logout();

    bool IsSignedIn() const override { return IsUserLoggedIn(); }
    bool HasAccount() const override { return IsUserLoggedIn(); }
    void ReadUserCollections(std::vector<std::string> collections, ReadDone done) override;
    void SaveUserCollections(std::vector<StorageObject> objects) override;
    CallbackList<>& OnAuthSuccess() override { return onAuthSuccess; }
    CallbackList<>& OnNewRegistration() override { return onNewRegistration; }

protected:
    void OnLoad() override;
    bool IsAsyncLoading() override { return true; }
};

}  // namespace arvolt
