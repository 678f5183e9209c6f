#include "online/NakamaManager.h"

#include "base/Log.h"
#include "engine/app/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "online/MemorySecureStore.h"
#include "online/net/Base64.h"
#include "shell/Prefs.h"

namespace arvolt {

template <class F>
auto NakamaManager::Guard(F work) {
    return [this, alive = std::weak_ptr<int>(life), generation = generation, work = std::move(work)](auto&&... args) mutable {
        if (alive.expired() || generation != this->generation) return;
        work(std::forward<decltype(args)>(args)...);
    };
}

template <class F>
auto NakamaManager::Alive(F work) {
    return [alive = std::weak_ptr<int>(life), work = std::move(work)](auto&&... args) mutable {
        if (alive.expired()) return;
        work(std::forward<decltype(args)>(args)...);
    };
}

NakamaManager::~NakamaManager() {
    if (pauseListener) Application::onPause.RemoveListener(*pauseListener);
    life.reset();
    // The sockets go before the clients they were made on.
    socket.reset();
    retiredSockets.clear();
    client.reset();
    retiredClients.clear();
}

// [SECTION] Module load and the frame step

void NakamaManager::OnLoad() {
    if (!secureStore) secureStore = std::make_shared<MemorySecureStore>();
    // The step runs in the posted-work phase of every frame; it re-posts itself, so it runs once a frame.
    if (Engine* engine = Engine::Current()) {
        std::shared_ptr<std::function<void()>> step = std::make_shared<std::function<void()>>();
        *step = [this, engine, alive = std::weak_ptr<int>(life), weakStep = std::weak_ptr(step)] {
            if (alive.expired() || Engine::Current() != engine) return;
            Tick();
            if (auto again = weakStep.lock()) engine->mainThread.Post(*again);
        };
        frameStep = step;
        engine->mainThread.Post(*step);
    }
    pauseListener = Application::onPause.AddListener([this](bool paused) {
        if (paused) {
            OnAppBackground();
        } else {
            OnAppForeground();
        }
    });
    if (IsTokenSet()) {
        InitClient();
        InitSession();
    } else {
        isReady = true;
    }
}

void NakamaManager::Tick() {
    if (client) client->Poll();
    // A replaced client still delivers the answers it owes; it goes once it owes none, outside its callbacks.
    retiredSockets.clear();
    for (auto& retired : retiredClients) retired->Poll();
    std::erase_if(retiredClients, [](const auto& retired) { return !retired->Busy(); });
    if (socket) socket->CheckTimeouts();
    if (streamMessage) HandleStreamMessage();
    if (foundMatchAt && SteadyNow() >= *foundMatchAt) {
        foundMatchAt.reset();
        if (openMatchID && lastGameType) {
            const std::string matchId = *openMatchID;
            SearchForMatch("+properties.openMatchID:" + matchId, {{"openMatchID", matchId}, {"gameType", *lastGameType}},
                           {});
        }
        lastGameType.reset();
        openMatchID.reset();
    }
    if (reconnect) {
        reconnect = false;
        InitClient();
        InitSession();
    }
    RunWhenReady();
}

void NakamaManager::OnAppBackground() {
    CancleMatchmacking([](bool, std::string) {});
}

void NakamaManager::OnAppForeground() {
    if (isReady) InitSession();
}

int64_t NakamaManager::NowUnix() const {
    return nowUnixSeconds ? nowUnixSeconds() : NakamaSession::NowUnixSeconds();
}

std::chrono::steady_clock::time_point NakamaManager::SteadyNow() const {
    return steadyNow ? steadyNow() : std::chrono::steady_clock::now();
}

// [SECTION] Stored keys

std::string NakamaManager::SecureGet(const char* key) const {
    if (!secureStore) return "";
    return secureStore->Get(key).value_or("");
}

void NakamaManager::SecureSet(const char* key, const std::string& value) {
    if (!secureStore) return;
    if (!secureStore->Set(key, value)) Debug::LogError(std::string("Could not store ") + key);
}

bool NakamaManager::IsTokenSet() const { return !SecureGet(NAKAMA_TOKEN).empty(); }

bool NakamaManager::IsUserRegisteredWithEmail() const {
    return !Prefs::GetString(USER_MAIL, "").empty() && !SecureGet(USER_PASSWORD).empty();
}

bool NakamaManager::IsUserRegisteredWithGoogle() const { return !Prefs::GetString(GOOGLE_TOKEN, "").empty(); }

bool NakamaManager::IsUserRegisteredWithFacebook() const { return !SecureGet(FACEBOOK_TOKEN).empty(); }

void NakamaManager::DeleteSessionToken() {
    SecureSet(NAKAMA_TOKEN, "");
    SecureSet(NAKAMA_REFRESH_TOKEN, "");
}

// [SECTION] Client, session, account, socket

void NakamaManager::InitClient() {
    const NakamaServerConfig config =
        serverConfig ? *serverConfig
                     : NakamaServer::Active(Application::isDebugBuild(),
                                            configFolder.empty() ? Paths::ConfigPath() : configFolder);
    ServerAddress address;
    address.scheme = config.requestType;
    address.host = config.url;
    address.port = static_cast<uint16_t>(config.port);
    address.pathPrefix = specificPod;
    address.serverKey = base64::Decode(config.serverKeyBase64).value_or("");
    RetireSocket();
    if (client) retiredClients.push_back(std::move(client));
    client = std::make_unique<NakamaClient>(address, netOptions);
}

void NakamaManager::SetSession(std::optional<NakamaSession> newSession) {
    session = std::move(newSession);
    if (session) {
        SecureSet(NAKAMA_TOKEN, session->authToken);
        SecureSet(NAKAMA_REFRESH_TOKEN, session->refreshToken);
    }
}

void NakamaManager::InitSession() {
    // An account without a socket is the moment the sign-in's own events run, just before its socket is made: an
    // operation a listener starts then waits for that socket instead of signing in a second time (whose socket
    // would replace the first one under a request just sent on it).
    if (session && !session->HasExpired(NowUnix()) && account &&
        (!socket || socket->IsConnected() || socket->IsConnecting())) {
        return;
    }
    isReady = false;
    if (!client) InitClient();
    auto restored = NakamaSession::Restore(SecureGet(NAKAMA_TOKEN), SecureGet(NAKAMA_REFRESH_TOKEN));
    if (restored && !restored->HasExpired(NowUnix())) {
        StartWithRestored(std::move(*restored));
        return;
    }
    if (restored && restored->CanRefresh(NowUnix())) {
        // The stored session ran out, its refresh token did not: a new token without asking for the password.
        client->SessionRefresh(*restored, Guard([this](NetResult<NakamaSession> refreshed) {
            if (refreshed.Ok()) {
                StartWithRestored(std::move(*refreshed.value));
            } else {
                Debug::LogWarning("Session refresh failed: " + refreshed.error.ToString());
                SilentSignIn();
            }
        }));
        return;
    }
    SilentSignIn();
}

void NakamaManager::StartWithRestored(NakamaSession restored, bool mayRefresh) {
    SetSession(std::move(restored));
    InitAccount(Guard([this, mayRefresh](std::optional<NetError> failure) {
        if (!failure) {
            isReady = true;
            return;
        }
        // A server out of reach, a time-out or a server fault says nothing about the session: it stays stored for
        // the next try. Only a refused session goes, unless its refresh token still makes a new one.
        if (!failure->IsAuthFailure()) return SilentSignIn();
        if (mayRefresh && session && session->CanRefresh(NowUnix())) {
            client->SessionRefresh(*session, Guard([this](NetResult<NakamaSession> refreshed) {
                if (refreshed.Ok()) return StartWithRestored(std::move(*refreshed.value), false);
                Debug::LogWarning("Session refresh failed: " + refreshed.error.ToString());
                if (refreshed.error.IsAuthFailure()) DeleteSessionToken();
                SilentSignIn();
            }));
            return;
        }
        DeleteSessionToken();
        SilentSignIn();
    }));
}

void NakamaManager::SilentSignIn() {
    if (IsUserRegisteredWithGoogle()) {
        LoginWithGoogle(false);
    } else if (IsUserRegisteredWithFacebook()) {
        LoginWithFacebook(false);
    } else if (IsUserRegisteredWithEmail()) {
        LoginWithEmail(Prefs::GetString(USER_MAIL, ""), SecureGet(USER_PASSWORD), false);
    } else {
        session.reset();
        isReady = true;
    }
}

void NakamaManager::InitAccount(std::function<void(std::optional<NetError> failure)> done) {
    if (!client || !session) {
        done(NetError{0, -1, "not signed in"});
        return;
    }
    client->GetAccount(*session, Guard([this, done = std::move(done)](NetResult<NakamaAccount> fetched) {
        if (!fetched.Ok()) {
            const std::string error = fetched.error.ToString();
            Debug::LogWarning("InitAccount Failed: " + error);
            onAuthFailed.Invoke(error);
            done(fetched.error);
            return;
        }
        account = std::move(*fetched.value);
        const bool created = session && session->created;
        if (session) session->created = false;
        if (!authSuccessAlreadyFired) {
            authSuccessAlreadyFired = true;
            onAuthSuccess.Invoke();
        }
        if (created) onRegistration.Invoke();
        InitSocket();
        done(std::nullopt);
    }));
}

void NakamaManager::RetireSocket() {
    if (!socket) return;
    socket->onDisconnect = nullptr;
    socket->Close();
    retiredSockets.push_back(std::move(socket));
}

void NakamaManager::InitSocket() {
    if (!client || !session) return;
    RetireSocket();
    socket = std::make_unique<NakamaSocket>(*client);
    socket->onConnect = Guard([this] { OnSocketConnect(); });
    socket->onDisconnect = Guard([this](std::string reason) {
        if (!reason.empty()) Debug::LogWarning("Realtime connection lost: " + reason);
        OnSocketDisconnect();
    });
    socket->onError = [](NetError error) { Debug::LogWarning("Realtime socket error: " + error.ToString()); };
    socket->onMatchmakerMatched = Guard([this](MatchmakerMatched matched) { JoinMatch(std::move(matched)); });
    socket->onMatchPresence = Guard([this](MatchPresenceEvent event) { OnMatchPresence(event); });
    socket->onMatchState = Guard([this](MatchState state) {
        if (auto message = GameMessageFrom(state)) matchMessageQueue.push_back(std::move(*message));
    });
    socket->onStreamState = Guard([this](StreamState state) { OnStreamState(state); });
    const uint64_t made = ++socketsMade;
    socket->Connect(*session, true, Guard([this, made](NetResult<NetNothing> connected) {
        // A replaced socket's connect ends as closed; the one that replaced it decides when the module is ready.
        if (made != socketsMade) return;
        if (!connected.Ok()) {
            Debug::LogWarning("InitSocket Failed: " + connected.error.ToString());
            isReady = true;
        }
    }));
}

void NakamaManager::OnSocketConnect() {
    isReady = true;
    ConnectToFoundMatch();
}

void NakamaManager::OnSocketDisconnect() {
    if (!openMatchID) onDisconnect.Invoke();
}

void NakamaManager::RefreshSession(std::function<void()> then) {
    const bool expired = session && session->HasExpired(NowUnix());
    if (!expired && IsSocketConnected()) {
        then();
        return;
    }
    InitSession();
    readyWaiters.push_back(std::move(then));
    RunWhenReady();
}

void NakamaManager::RunWhenReady() {
    if (!isReady || readyWaiters.empty()) return;
    auto waiting = std::move(readyWaiters);
    readyWaiters.clear();
    for (auto& then : waiting) then();
}

void NakamaManager::TriggerAuthFailure(const std::string& error) {
    Debug::LogWarning("Sign-in failed: " + error);
    onAuthFailed.Invoke(error);
    isReady = true;
}

void NakamaManager::Disconnect() {
    ++generation;  // answers on the way for the dropped session are ignored
    session.reset();
    account.reset();
    RetireSocket();
    // A sign-in that was under way cannot end now; whoever waits for it learns that there is no session.
    isReady = true;
}

void NakamaManager::ReconnectClient() {
    DeleteSessionToken();
    Disconnect();
    reconnect = true;
}

void NakamaManager::Logout() {
    Debug::LogDebug(session || account ? "Logout" : "Logout: no session to end");
    authSuccessAlreadyFired = false;
    tempDisplayName.reset();
    DeleteSessionToken();
    SecureSet(USER_PASSWORD, "");
    SecureSet(FACEBOOK_TOKEN, "");
    Prefs::SetString(USER_MAIL, "");
    Prefs::SetString(GOOGLE_TOKEN, "");
    Disconnect();
}

std::string NakamaManager::GetDisplayName() const {
    if (tempDisplayName) return *tempDisplayName;
    return account ? account->displayName : "";
}

// [SECTION] Sign-in

void NakamaManager::LoginWithEmail(std::string email, std::string password, bool create) {
    SignIn(SignInWay::EMAIL, std::move(email), std::move(password), create);
}

void NakamaManager::LoginWithGoogle(bool create) {
    isReady = false;
    if (!googlePlayerId) {
        TriggerAuthFailure("not authenticated");
        return;
    }
    googlePlayerId(Guard([this, create](std::optional<std::string> id, std::string error) {
        if (!id || id->empty()) {
            TriggerAuthFailure(error.empty() ? "not authenticated" : error);
            return;
        }
        SignIn(SignInWay::GOOGLE, std::move(*id), "", create);
    }));
}

void NakamaManager::LoginWithFacebook(bool create) {
    isReady = false;
    if (!facebookToken) {
        TriggerAuthFailure("not authenticated");
        return;
    }
    facebookToken(Guard([this, create](std::optional<std::string> token, std::string error) {
        if (!token || token->empty()) {
            TriggerAuthFailure(error.empty() ? "not authenticated" : error);
            return;
        }
        SignIn(SignInWay::FACEBOOK, std::move(*token), "", create);
    }));
}

void NakamaManager::SignIn(SignInWay way, std::string credential, std::string password, bool create) {
    isReady = false;
    if (!client) InitClient();
    if (!client) {
        TriggerAuthFailure("no server client");
        return;
    }
    auto answered = Guard([this, way, credential, password, create](NetResult<NakamaSession> result) {
        if (!result.Ok()) {
            TriggerAuthFailure(result.error.ToString());
            return;
        }
        SetSession(std::move(*result.value));
        switch (way) {
            case SignInWay::EMAIL:
                Prefs::SetString(USER_MAIL, credential);
                SecureSet(USER_PASSWORD, password);
                break;
            case SignInWay::GOOGLE:
                Prefs::SetString(GOOGLE_TOKEN, credential);
                break;
            case SignInWay::FACEBOOK:
                SecureSet(FACEBOOK_TOKEN, credential);
                break;
        }
        InitAccount(Guard([this](std::optional<NetError> failure) {
            if (!failure) return;
            // The session just made is refused: it is no use at the next start either.
            if (failure->IsAuthFailure()) DeleteSessionToken();
            isReady = true;
        }));
    });
    switch (way) {
        case SignInWay::EMAIL:
            client->AuthenticateEmail(credential, password, create, std::nullopt, std::move(answered));
            break;
        case SignInWay::GOOGLE:
            client->AuthenticateCustom(credential, create, std::nullopt, std::move(answered));
            break;
        case SignInWay::FACEBOOK:
            client->AuthenticateFacebook(credential, create, std::nullopt, std::move(answered));
            break;
    }
}

void NakamaManager::SaveDisplayName(std::string name, Done done) {
    RefreshSession(Alive([this, name, done]() mutable {
        if (!client || !session) {
            Debug::LogWarning("SaveDisplayName Failed: not signed in");
            done(false, "not signed in");
            return;
        }
        client->UpdateAccount(*session, name, Alive([this, name, done](NetResult<NetNothing> result) {
            if (!result.Ok()) {
                Debug::LogWarning("SaveDisplayName Failed: " + result.error.ToString());
                done(false, result.error.ToString());
                return;
            }
            tempDisplayName = name;
            done(true, "");
        }));
    }));
}

}  // namespace arvolt
