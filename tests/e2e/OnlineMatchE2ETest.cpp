// Online matches from end to end against a real arvolt-server on loopback: the game client (its modules, the main
// menu's online screens and the match scene under the offscreen driver) signs up, searches a custom or a random
// match and plays it with drags; a second player on the client's own transport joins the same match, plays its own
// hand and keeps its own board with the rules library. The server checks and relays every placement; both sides must
// see the same board and the same result, and the server's online records of a random match must agree with them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/OnlineMatchQueue.h"
#include "cards/view/CardUiManager.h"
#include "engine/ui/Text.h"
#include "fight/ui/CardClickHandler.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/OnlineOpponentHandler.h"
#include "engine/ui/Image.h"
#include "menu/ui/MainMenuFixture.h"
#include "online/ui/LoginDialog.h"
#include "online/ui/OnlineAccess.h"
#include "ui/DialogShell.h"
#include "ui/Widgets.h"
#include "online/ui/OnlineNoAccountDialog.h"
#include "online/ui/OnlineScreens.h"
#include "online/ui/SelectOnlineHandler.h"
#include "engine/ui/InputField.h"
#include "net/LoopbackServer.h"
#include "net/NetTestSupport.h"
#include "online/MemorySecureStore.h"
#include "online/net/NakamaSocket.h"
#include "rules/player/PlayerOnlineStats.h"
#include "rules/fight/AttackResolver.h"
#include "rules/fight/Board.h"

namespace arvolt::test {
namespace {

using Speed = FightSettings::AnimationSpeed;

// The second player: the client's transport only, playing from what the server tells it.
struct Peer {
    explicit Peer(const ServerAddress& address) : client(address), socket(client) {}
    NakamaClient client;
    NakamaSocket socket;
    NakamaSession session;
    std::vector<StreamState> streams;
    std::vector<MatchmakerMatched> matched;
    std::vector<nlohmann::json> messages;
    std::optional<NakamaMatch> match;
    bool inMatchmaker = false;
    bool joining = false;
};

class OnlineMatchE2ETest : public MainMenuFixture {
protected:
    static constexpr const char* ROOM = "e2e-room";

    // The server with its clocks as the test needs them; the default ones otherwise.
    void StartServer(std::function<void(ServerConfig&)> configure = nullptr) {
        server = std::make_unique<LoopbackServer>(std::move(configure));
        ASSERT_TRUE(server->Running()) << server->StartError();
    }

    std::unique_ptr<Peer> ConnectPeer(const std::string& name) {
        auto peer = std::make_unique<Peer>(server->Address());
        auto signUp = Await<NakamaSession>(peer->client, [&](auto done) {
            peer->client.AuthenticateEmail(name + "@example.com", "password123", true, name, done);
        });
        EXPECT_TRUE(signUp.Ok()) << signUp.error.ToString();
        peer->session = signUp.value.value_or(NakamaSession{});
        Peer* raw = peer.get();
        peer->socket.onStreamState = [raw](StreamState state) { raw->streams.push_back(state); };
        peer->socket.onMatchmakerMatched = [raw](MatchmakerMatched m) { raw->matched.push_back(m); };
        peer->socket.onMatchState = [raw](MatchState state) {
            if (auto message = GameMessageFrom(state)) raw->messages.push_back(*message);
        };
        auto connected = Await<NetNothing>(peer->client, [&](auto done) { peer->socket.Connect(peer->session, true, done); });
        EXPECT_TRUE(connected.Ok()) << connected.error.ToString();
        return peer;
    }

    void WriteDeck(NakamaClient& client, const NakamaSession& session, const std::vector<std::string>& cards) {
        const nlohmann::json record = {{"currentDeck", 0}, {"cardDeckOne", cards}, {"deckRarityOne", 0}};
        auto written = Await<NetNothing>(client, [&](auto done) {
            client.WriteStorageObjects(session, {{"users.decks", session.userId, record.dump()}}, done);
        });
        ASSERT_TRUE(written.Ok()) << written.error.ToString();
    }

    // The peer's search steps: into the matchmaker once the stream message names the match, then the join.
    void StepPeer(Peer& peer) {
        peer.client.Poll();
        peer.socket.CheckTimeouts();
        if (!peer.inMatchmaker && !peer.streams.empty()) {
            peer.inMatchmaker = true;
            const std::string matchId = nlohmann::json::parse(peer.streams[0].data).value("matchID", "");
            peer.socket.AddMatchmaker("+properties.openMatchID:" + matchId, 2, 2,
                                      {{"openMatchID", matchId}, {"gameType", peerGameType}}, {},
                                      [](NetResult<std::string> ticket) { EXPECT_TRUE(ticket.Ok()); });
        }
        if (!peer.joining && !peer.matched.empty()) {
            peer.joining = true;
            peer.socket.JoinMatch(peer.matched[0], [&peer](NetResult<NakamaMatch> joined) {
                ASSERT_TRUE(joined.Ok()) << joined.error.ToString();
                peer.match = *joined.value;
            });
        }
    }

    // One round of both sides: a frame of the game (its online step included) and the peer's answers; waits for
    // the next network answer only while the game has nothing to animate.
    bool Pump(const std::function<bool()>& done, int rounds = 6000) {
        NakamaManager& online = *modules.nakamaManager;
        for (int round = 0; round < rounds; ++round) {
            online.Tick();
            if (engine) Ui().Frames(1);
            if (peer) StepPeer(*peer);
            if (done()) return true;
            if (!engine && online.client) online.client->WaitForWork(std::chrono::milliseconds(20));
            if (engine && peer && fight && !fight->placementRunning)
                peer->client.WaitForWork(std::chrono::milliseconds(5));
        }
        return done();
    }

    // Both players signed up, searched the same custom room and joined; the game's match scene loaded with the
    // hands dealt. Sets starter to who moves first.
    void StartMatch() {
        NakamaManager& online = *modules.nakamaManager;
        const ServerAddress address = server->Address();
        online.serverConfig = NakamaServerConfig{"http", address.host, address.port, "ZGVmYXVsdGtleQ=="};
        online.secureStore = std::make_shared<MemorySecureStore>();
        online.foundMatchDelay = std::chrono::milliseconds(0);
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();
        fightSettings->SetAnimationTime(Speed::NONE);

        // The game client signs up; the server takes its hand from the stored deck, which is the one it plays.
        online.LoginWithEmail("ada@example.com", "password123", true);
        ASSERT_TRUE(Pump([&] { return online.IsReady() && online.IsUserLoggedIn() && online.IsSocketConnected(); }, 400));
        ownDeck = playerManager->GetDeckCards();
        ASSERT_EQ(ownDeck.size(), 8u);
        WriteDeck(*online.client, *online.session, ownDeck);

        peer = ConnectPeer("bob");
        peerDeck = SomeDeck();
        WriteDeck(peer->client, peer->session, peerDeck);

        // Both search the same custom room; the game client opens the match once it has joined.
        onlineManager->currentGameType = std::string(IOnlineAccount::GAME_TYPE_CUSTOM);
        onlineManager->currentCustomID = ROOM;
        IOnlineAccount::MatchSearch search;
        search.gameType = IOnlineAccount::GAME_TYPE_CUSTOM;
        search.customID = ROOM;
        online.SearchForMatchRPC(search);
        peer->socket.Rpc("matchmaker-add", nlohmann::json{{"gameType", "custom"}, {"customID", ROOM}}.dump(),
                         [](NetResult<std::string> ticket) { EXPECT_TRUE(ticket.Ok()) << ticket.error.ToString(); });
        ASSERT_TRUE(Pump([&] { return online.HasCurrentMatch() && peer->match.has_value(); }, 400));

        stageCardManager->online = true;
        engine = std::make_unique<Engine>();
        FightScene::Register(engine->scenes);
        engine->scenes.LoadScene(FightScene::NAME);
        Ui().Frames(1);
        fight = engine->scenes.ActiveScene().Find("Canvas/Content")->GetComponent<FightManager>();
        ASSERT_NE(fight, nullptr);
        ASSERT_EQ(fight->matchMessages, MatchMessageQueue::game) << "the scene reads the game's queue";
        fight->onMatchEnd.AddListener([this](const FightManager::MatchEnd& end) { matchEnd = end; });

        ASSERT_TRUE(Pump([&] { return HasKey("playerStart") && HasKey("enemyDeck") && fight->onlineMatch; }, 400));
        std::vector<std::string> gameHandSeenByPeer;
        for (const auto& message : peer->messages)
            if (message.contains("enemyDeck")) gameHandSeenByPeer = message["enemyDeck"].get<std::vector<std::string>>();
        EXPECT_EQ(gameHandSeenByPeer, ownDeck) << "the server deals the game client its stored deck";
        ASSERT_TRUE(Pump([&] { return fight->enemyDeckManager->initialized(); }, 400));

        for (const auto& message : peer->messages)
            if (message.contains("playerStart")) starter = message["playerStart"];
    }

    // Plays the joined match to its end: the game's player drags, the peer places from its hand; then both boards,
    // both results and the end messages are checked.
    void PlayToTheEndAndCompare() {
        // The peer's own board from the rules library: its cards are its own, the game's the enemy's.
        Board peerBoard;
        std::vector<bool> peerPlayed(peerDeck.size(), false);
        size_t peerRead = 0;
        bool peerTurn = starter == peer->session.userId;
        int placements = 0;
        const auto placeOnPeerBoard = [&](int field, const std::string& cardId, Card::Owner owner) {
            const std::optional<Card> card = cardInstanceManager->GetInstanceOfCard(cardId);
            ASSERT_TRUE(card) << cardId;
            peerBoard[field] = BoardCard::FromCard(*card);
            peerBoard[field].owner = owner;
            AttackResolver::SimulatePlacement(peerBoard, field);
            ++placements;
            peerTurn = owner == Card::Owner::ENEMY_CARD;
        };
        const auto readRelayed = [&] {
            for (; peerRead < peer->messages.size(); ++peerRead) {
                const nlohmann::json& message = peer->messages[peerRead];
                if (message.contains("gameField") && message.contains("card"))
                    placeOnPeerBoard(message["gameField"].get<int>(), message["card"], Card::Owner::ENEMY_CARD);
            }
        };

        int moves = 0;
        while (placements < FightManager::PLACEMENTS && !matchEnd) {
            if (peerTurn) {
                // The peer plays its next card on the first field its board has free, and waits for the game to show it.
                size_t slot = 0;
                while (slot < peerDeck.size() && peerPlayed[slot]) ++slot;
                ASSERT_LT(slot, peerDeck.size());
                int field = 0;
                while (peerBoard[field].owner != Card::Owner::NONE_CARD) ++field;
                peerPlayed[slot] = true;
                const int turn = fight->currentTurn;
                ASSERT_TRUE(peer->socket
                                .SendMatchState(peer->match->matchId, 2,
                                                nlohmann::json{{"gameField", field}, {"card", peerDeck[slot]},
                                                               {"userId", peer->session.userId}}
                                                    .dump())
                                .Ok());
                placeOnPeerBoard(field, peerDeck[slot], Card::Owner::PLAYER_CARD);
                ASSERT_TRUE(Pump([&] { return fight->currentTurn > turn || matchEnd.has_value(); }))
                    << "the game never showed the peer's placement on field " << field;
                continue;
            }
            ASSERT_TRUE(Pump([&] { return PlayerMayMove() || matchEnd.has_value(); })) << "turn " << fight->currentTurn;
            if (matchEnd) break;
            const std::vector<int> slots = DragableSlotsOf(*fight);
            ASSERT_FALSE(slots.empty());
            int field = -1;
            for (int f = 0; f < FightManager::PLACEMENTS && field < 0; ++f)
                if (!fight->gameFieldCards[static_cast<size_t>(f)]->IsCardSet()) field = f;
            ASSERT_GE(field, 0);
            const int slot = slots[static_cast<size_t>(moves * 3) % slots.size()];
            ++moves;
            const size_t before = placements;
            Ui().Drag(FightScene::SlotCentre(false, slot), FightScene::FieldCentre(field));
            // The server relays the placement only when it accepted it.
            ASSERT_TRUE(Pump([&] {
                readRelayed();
                return static_cast<size_t>(placements) > before;
            })) << "the server did not relay the game's placement of slot " << slot << " on field " << field
            << " (turn " << fight->currentTurn << ", peer saw " << peer->messages.back().dump() << ")";
        }
        ASSERT_TRUE(Pump([&] { return matchEnd.has_value(); })) << "the game's match never ended";
        EXPECT_FALSE(matchEnd->surrender);
        EXPECT_EQ(placements, FightManager::PLACEMENTS);
        EXPECT_EQ(fight->onlineMatchMessageQueueIndex, fight->matchMessages->Count());

        // Both boards agree, owner for owner, and so the results mirror each other.
        const Board shown = fight->CurrentBoard();
        for (int f = 0; f < FightManager::PLACEMENTS; ++f) {
            const Card::Owner mirrored = peerBoard[f].owner == Card::Owner::PLAYER_CARD ? Card::Owner::ENEMY_CARD
                                                                                         : Card::Owner::PLAYER_CARD;
            EXPECT_EQ(shown[f].owner, mirrored) << "field " << f;
        }
        const int peerOwn = peerBoard.CountOwned(Card::Owner::PLAYER_CARD);
        const int peerEnemy = peerBoard.CountOwned(Card::Owner::ENEMY_CARD);
        const int peerResult = peerOwn > peerEnemy ? 0 : peerOwn == peerEnemy ? 1 : 2;
        EXPECT_EQ(static_cast<int>(matchEnd->result), 2 - peerResult);
        EXPECT_EQ(matchEnd->playerScore, peerEnemy);
        EXPECT_EQ(matchEnd->enemyScore, peerOwn);

        // The game's result dialog sends its end message once; the peer reports its own; the server closes the match
        // without declaring a loser, as both reports agree.
        ASSERT_TRUE(Pump([&] { return fight->endMessageSent; }, 2000)) << "the end message was never sent";
        ASSERT_TRUE(peer->socket
                        .SendMatchState(peer->match->matchId, 2, nlohmann::json{{"endGame", peerResult}}.dump())
                        .Ok());
        Pump([&] { return false; }, 50);
        readRelayed();
        EXPECT_FALSE(HasKey("playerLose")) << "agreeing reports must not make a loser";
    }

    static std::vector<int> DragableSlotsOf(const FightManager& fight) {
        std::vector<int> slots;
        for (int slot = 0; slot < DeckInitManager::SLOT_COUNT; ++slot)
            if (fight.playerDeckManager->deckCardClickHandlers[static_cast<size_t>(slot)]->dragable)
                slots.push_back(slot);
        return slots;
    }

    void TypeInto(InputField& field, const std::string& text) {
        Ui().Tap(field.gameObject());
        Ui().Type(text);
    }

    bool HasKey(const char* key) const {
        for (const auto& message : peer->messages)
            if (message.contains(key)) return true;
        return false;
    }

    bool PlayerMayMove() const {
        // The who-starts display covers the board until the turns begin; the peer may have placed before that.
        return fight->playerTurn && !fight->placementRunning && !fight->matchOver &&
               !fight->playerDeckManager->lockContainerTrigger && fight->playerDeckManager->activate &&
               !fight->playerDecisionContainer->activeSelf();
    }

    std::unique_ptr<LoopbackServer> server;
    std::vector<std::string> ownDeck;
    std::vector<std::string> peerDeck;
    std::string starter;
    std::unique_ptr<Peer> peer;
    std::string peerGameType = "custom";
    FightManager* fight = nullptr;
    std::optional<FightManager::MatchEnd> matchEnd;
};

TEST_F(OnlineMatchE2ETest, TwoPlayersPlayACustomMatchToTheEndAndSeeTheSameResult) {
    StartServer();
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());

    PlayToTheEndAndCompare();
}

// The peer's connection drops mid match: once the server's grace is over it names the peer as the loser, and the
// game shows a victory without sending an end message of its own.
TEST_F(OnlineMatchE2ETest, AnOpponentWhoDropsLosesWhenTheServerSaysSo) {
    StartServer([](ServerConfig& config) { config.disconnectGraceMs = 200; });
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    const std::string peerId = peer->session.userId;
    peer->socket.Close();
    ASSERT_TRUE(Pump([&] { return matchEnd.has_value(); })) << "the server never ended the match";
    EXPECT_EQ(matchEnd->onlineLoseScore, FightManager::OPPONENT_LOST);
    EXPECT_EQ(matchEnd->result, FightManager::Result::VICTORY);
    EXPECT_FALSE(matchEnd->surrender);
    Pump([&] { return false; }, 30);
    EXPECT_FALSE(fight->endMessageSent) << "a match the server ended sends no end message";
    const MatchMessageQueue& queue = *fight->matchMessages;
    bool named = false;
    for (int index = 0; index < queue.Count(); ++index)
        if (queue.At(index).kind == MatchMessageQueue::Message::Kind::LOSE) named = queue.At(index).userId == peerId;
    EXPECT_TRUE(named) << "the lose message names the peer";
}

// The turn clock is the server's: the game shows the time it sends, and whoever lets it run out loses. A player
// who surrenders sees the defeat at once and sends nothing; the server's clock still ends the match for the peer.
TEST_F(OnlineMatchE2ETest, TheServersTurnClockDecidesAndSurrenderSendsNothing) {
    StartServer([](ServerConfig& config) { config.turnClockMs = 1500; });
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Pump([&] { return HasKey("remainingTime") && fight->timerText->text != "65"; }))
        << "the game never showed the server's clock";
    EXPECT_LE(std::stoi(fight->timerText->text), 2);

    fight->Surrender();
    ASSERT_TRUE(matchEnd.has_value());
    EXPECT_TRUE(matchEnd->surrender);
    EXPECT_EQ(matchEnd->result, FightManager::Result::DEFEAT);
    const size_t seen = peer->messages.size();
    // Nobody moves: the clock runs out for whoever's turn it is, and the server names them.
    ASSERT_TRUE(Pump([&] { return HasKey("playerLose"); })) << "the turn clock never ran out";
    std::string loser;
    for (size_t index = seen; index < peer->messages.size(); ++index) {
        const nlohmann::json& message = peer->messages[index];
        EXPECT_FALSE(message.contains("gameField")) << "the surrender sent a placement: " << message.dump();
        if (message.contains("playerLose")) loser = message["playerLose"];
    }
    EXPECT_EQ(loser, starter) << "the one whose turn ran out loses";
    EXPECT_FALSE(fight->endMessageSent);
}

// The game's player signs up through the online menus, searches a random match with the page's button, and the
// search dialog opens the match scene once the server paired them with the peer; the match is played to its end.
TEST_F(OnlineMatchE2ETest, APlayerSignsUpInTheMenusAndPlaysARandomMatch) {
    StartServer();
    NakamaManager& online = *modules.nakamaManager;
    const ServerAddress address = server->Address();
    online.serverConfig = NakamaServerConfig{"http", address.host, address.port, "ZGVmYXVsdGtleQ=="};
    online.secureStore = std::make_shared<MemorySecureStore>();
    online.foundMatchDelay = std::chrono::milliseconds(0);
    fightSettings->SetAnimationTime(Speed::NONE);
    StartMenu();
    ASSERT_EQ(OnlineAccess::account, &online);

    Ui().Click(*Menu().sectionButtons[1]);
    Ui().Seconds(1);
    OnlineScreens& screens = *Menu().online;
    ASSERT_TRUE(Menu().noAccountDialog->IsOpen());
    Ui().Click(*screens.noAccountDialog->button);
    Ui().Seconds(1);
    LoginDialog& login = *screens.loginDialog;
    ASSERT_TRUE(login.shell->IsOpen());
    Ui().Click(*login.signUpButton);
    TypeInto(*login.mailInput, "Ada@example.com");
    TypeInto(*login.passwordInput, "password123");
    TypeInto(*login.passwordRepeatInput, "password123");
    ASSERT_TRUE(login.loginButton->interactable);
    Ui().Click(*login.loginButton);
    ASSERT_TRUE(Pump([&] { return online.IsUserLoggedIn() && online.IsSocketConnected() && !login.shell->IsOpen(); },
                     3000))
        << "the sign-up never finished";
    ownDeck = playerManager->GetDeckCards();
    WriteDeck(*online.client, *online.session, ownDeck);

    // A random pairing looks for a deck of like rarity: the peer plays the same cards.
    peer = ConnectPeer("bob");
    peerDeck = ownDeck;
    WriteDeck(peer->client, peer->session, peerDeck);
    peerGameType = "random";

    Ui().Seconds(1);
    SelectOnlineHandler& page = *screens.page;
    ASSERT_TRUE(page.actionButton->gameObject().activeInHierarchy()) << "the online page did not open after sign-up";
    Ui().Click(*page.actionButton);
    const nlohmann::json search = {{"gameType", "random"},
                                   {"deck", playerManager->playerStats->GetCurrentDeckRarity()},
                                   {"mmr", 1}};
    peer->socket.Rpc("matchmaker-add", search.dump(),
                     [](NetResult<std::string> ticket) { EXPECT_TRUE(ticket.Ok()) << ticket.error.ToString(); });
    const auto matchScene = [&]() -> FightManager* {
        GameObject* content = engine->scenes.ActiveScene().Find("Canvas/Content");
        return content ? content->GetComponent<FightManager>() : nullptr;
    };
    ASSERT_TRUE(Pump([&] { return matchScene() != nullptr && peer->match.has_value(); }, 3000))
        << "the search never opened the match: peer streams " << peer->streams.size() << ", matched "
        << peer->matched.size() << ", game ticket " << online.openMatchTicket.value_or("-") << ", game matched "
        << online.HasCurrentMatch() << ", searching " << online.lastGameType.value_or("-");
    fight = matchScene();
    fight->onMatchEnd.AddListener([this](const FightManager::MatchEnd& end) { matchEnd = end; });
    ASSERT_TRUE(Pump([&] { return HasKey("playerStart") && fight->onlineMatch && fight->enemyDeckManager->initialized(); },
                     3000));
    for (const auto& message : peer->messages)
        if (message.contains("playerStart")) starter = message["playerStart"];
    PlayToTheEndAndCompare();
    ASSERT_FALSE(HasFatalFailure());

    // The server books the match once, for each player as they saw it; read as any client reads records.
    const auto record = [&](const std::string& userId) {
        std::optional<PlayerOnlineStats> stats;
        bool answered = false;
        online.GetPlayerOnline(std::string(IOnlineAccount::USER_ONLINE_RANDOM), userId,
                               [&](std::optional<PlayerOnlineStats> read, std::string) {
                                   stats = read;
                                   answered = true;
                               });
        EXPECT_TRUE(Pump([&] { return answered; }, 3000));
        return stats;
    };
    const auto booked = [](const std::optional<PlayerOnlineStats>& stats) {
        return stats ? stats->wins + stats->draws + stats->defeats : 0.0f;
    };
    std::optional<PlayerOnlineStats> own;
    for (int attempt = 0; attempt < 50 && booked(own) == 0.0f; ++attempt) own = record(online.GetUserId());
    const std::optional<PlayerOnlineStats> theirs = record(peer->session.userId);
    ASSERT_TRUE(own && theirs) << "no online records after the match";
    const auto expect = [](const PlayerOnlineStats& stats, int result) {
        EXPECT_EQ(stats.wins, result == 0 ? 1.0f : 0.0f);
        EXPECT_EQ(stats.draws, result == 1 ? 1.0f : 0.0f);
        EXPECT_EQ(stats.defeats, result == 2 ? 1.0f : 0.0f);
    };
    const int result = static_cast<int>(matchEnd->result);
    expect(*own, result);
    expect(*theirs, 2 - result);
}

// The opponent's panel from the server's own events: the peer's face and name, then, while the peer's connection
// is down (within the server's grace), the marker of a lost connection; the peer joins again on a new socket and
// the marker goes.
TEST_F(OnlineMatchE2ETest, TheOpponentPanelMarksThePeersLostConnectionUntilThePeerIsBack) {
    StartServer([](ServerConfig& config) { config.disconnectGraceMs = 60'000; });
    StartMatch();
    ASSERT_FALSE(HasFatalFailure());
    using Connection = MatchMessageQueue::Opponent::Connection;
    const MatchMessageQueue& queue = *fight->matchMessages;
    const std::string peerId = peer->session.userId;
    EXPECT_EQ(queue.CurrentOpponent().userId, peerId);
    EXPECT_EQ(queue.CurrentOpponent().username, "bob");
    EXPECT_EQ(queue.CurrentOpponent().connection, Connection::PRESENT);
    EXPECT_EQ(fight->onlineEnemyText->text, "bob");
    GameObject* portrait = engine->scenes.ActiveScene().Find("Canvas/Content/EnemyPanel/Portrait/Picture");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetComponent<Image>()->sprite, OnlineOpponentHandler::AvatarFor(peerId));
    GameObject* row = engine->scenes.ActiveScene().Find("Canvas/Content/OnlineStatus/EnemyRow");
    ASSERT_NE(row, nullptr);
    const auto rowText = [&] { return row->activeInHierarchy() ? row->Find("Text")->GetComponent<Text>()->text : ""; };
    const std::string away = widgets::Localized(OnlineOpponentHandler::AWAY_KEY, {{"seconds", "0"}});

    peer->socket.Close();
    ASSERT_TRUE(Pump([&] { return queue.CurrentOpponent().connection == Connection::AWAY; }, 400))
        << "the server's leave never reached the game";
    Ui().Frames(1);
    EXPECT_EQ(rowText(), away);
    EXPECT_FALSE(matchEnd) << "the server holds the match for the peer";

    NakamaSocket again(peer->client);
    std::optional<NakamaMatch> rejoined;
    ASSERT_TRUE(Await<NetNothing>(peer->client, [&](auto done) { again.Connect(peer->session, true, done); }).Ok());
    again.JoinMatch(peer->matched[0], [&](NetResult<NakamaMatch> joined) {
        ASSERT_TRUE(joined.Ok()) << joined.error.ToString();
        rejoined = *joined.value;
    });
    ASSERT_TRUE(Pump([&] { return rejoined && queue.CurrentOpponent().connection == Connection::PRESENT; }, 400))
        << "the peer's join never reached the game";
    Ui().Frames(1);
    // A custom match has no standing to show: the row is empty, or tells that it is the peer's turn.
    EXPECT_TRUE(rowText().empty() || rowText() == widgets::Localized(FightManager::ENEMY_TURN_KEY)) << rowText();
    again.Close();
}

}  // namespace
}  // namespace arvolt::test
