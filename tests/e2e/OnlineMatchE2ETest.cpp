// Online matches from end to end against a real arvolt-server on loopback: the game client (its modules, the main
// menu's online screens and the match scene under the offscreen driver) signs up, searches a custom or a random
// match and plays it with drags; a second player on the client's own transport joins the same match, plays its own
// hand and keeps its own board with the rules library. The server checks and relays every placement; both sides must
// see the same board and the same result, and the server's online records of a random match must agree with them.
// Beyond that: a ranked match from the rank page and its scores, a friend request from a third player, the server
// program killed mid match and started again, and a second whole game in a process of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/OnlineMatchQueue.h"
#include "cards/view/CardUiManager.h"
#include "engine/ui/Text.h"
#include "fight/ui/CardClickHandler.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"
#include "fight/ui/FightScene.h"
#include "fight/ui/MatchResultDialog.h"
#include "menu/ui/MainScene.h"
#include "player/PlayerManager.h"
#include "player/PlayerStatsStore.h"
#include "ui/Widgets.h"
#include "server/leaderboard/EloRating.h"
#include "support/ServerProgram.h"
#include "ui/Theme.h"
#include "fight/ui/OnlineOpponentHandler.h"
#include "engine/ui/Image.h"
#include "menu/ui/MainMenuFixture.h"
#include "online/ui/FriendItemHolder.h"
#include "online/ui/FriendsDialog.h"
#include "online/ui/LoginDialog.h"
#include "settings/ui/MainSettingsDialogHandler.h"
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
    ~OnlineMatchE2ETest() override {
        if (secondGame > 0) {
            ::kill(secondGame, SIGKILL);
            ::waitpid(secondGame, nullptr, 0);
        }
    }

    static constexpr const char* ROOM = "e2e-room";

    // The server with its clocks as the test needs them; the default ones otherwise.
    void StartServer(std::function<void(ServerConfig&)> configure = nullptr) {
        server = std::make_unique<LoopbackServer>(std::move(configure));
        ASSERT_TRUE(server->Running()) << server->StartError();
    }

    std::unique_ptr<Peer> ConnectPeer(const std::string& name) {
        auto peer = std::make_unique<Peer>(Address());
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
            else if (engine && !peer && (!fight || !fight->placementRunning) && online.client)
                online.client->WaitForWork(std::chrono::milliseconds(5));
        }
        return done();
    }

    // Both players signed up, searched the same custom room and joined; the game's match scene loaded with the
    // hands dealt. Sets starter to who moves first.
    // The server the test started, in its process or as its own program.
    ServerAddress Address() const {
        if (server) return server->Address();
        if (serverProgram) return serverProgram->Address();
        return otherProcessServer;
    }

    // The game's online client pointed at the test's server, with a store of its own and no waits of its own.
    void ConfigureOnline() {
        NakamaManager& online = *modules.nakamaManager;
        const ServerAddress address = Address();
        online.serverConfig = NakamaServerConfig{"http", address.host, address.port, "ZGVmYXVsdGtleQ=="};
        online.secureStore = secureStore;
        online.foundMatchDelay = std::chrono::milliseconds(0);
        fightSettings->SetAnimationTime(Speed::NONE);
    }

    void StartMatch() {
        NakamaManager& online = *modules.nakamaManager;
        ConfigureOnline();
        ASSERT_GT(LoadAll(), 0);
        if (!playerManager->playerStats) playerManager->SaveNewPlayerStats();

        // The game client signs up; the server takes its hand from the stored deck, which is the one it plays.
        online.LoginWithEmail("ada@example.com", "password123", true);
        ASSERT_TRUE(Pump([&] { return online.IsReady() && online.IsUserLoggedIn() && online.IsSocketConnected(); }, 400));
        ownDeck = playerManager->GetDeckCards();
        ASSERT_EQ(ownDeck.size(), 8u);
        WriteDeck(*online.client, *online.session, ownDeck);

        peer = ConnectPeer("bob");
        ASSERT_FALSE(HasFailure());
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
        ASSERT_TRUE(Pump([&] { return online.HasCurrentMatch() && peer->match.has_value(); }, 400))
            << "the two never met in the custom room: " << SearchState();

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

    // The result dialog's continue button, and the main menu it leads back to.
    void ContinueToTheMenu(MatchResultDialog& result) {
        Ui().Click(*result.continueButton);
        fight = nullptr;
        ASSERT_TRUE(Pump(
            [&] {
                GameObject* canvas = engine->scenes.ActiveScene().Find("Canvas");
                return canvas && canvas->GetComponent<MainScene>() != nullptr;
            },
            600))
            << "the result dialog did not lead back to the menu";
    }

    // The game's player's next move as {hand slot, field}: the first empty field and a hand card picked by the move
    // count, or in a decisive match the placement that leaves the player the most cards; {-1, -1} (with a failure)
    // when there is none.
    std::pair<int, int> NextOwnMove(int& moves, bool decisive) {
        const std::vector<int> slots = DragableSlotsOf(*fight);
        int field = -1;
        for (int f = 0; f < FightManager::PLACEMENTS && field < 0; ++f)
            if (!fight->gameFieldCards[static_cast<size_t>(f)]->IsCardSet()) field = f;
        EXPECT_FALSE(slots.empty()) << "no card in the hand may be played";
        EXPECT_GE(field, 0) << "the board is full";
        if (slots.empty() || field < 0) return {-1, -1};
        int slot = slots[static_cast<size_t>(moves++ * 3) % slots.size()];
        if (decisive) {
            std::vector<std::pair<int, const Card*>> hand;
            for (const int each : slots)
                if (const Card* card = fight->playerDeckManager->deckCardManagers[static_cast<size_t>(each)]->GetCard())
                    hand.emplace_back(each, card);
            std::tie(slot, field) = BestPlacement(fight->CurrentBoard(), hand, true);
        }
        return {slot, field};
    }

    // Plays the joined match to its end: the game's player drags, the peer places from its hand; then both boards,
    // both results and the end messages are checked. In a decisive match the game's player takes the placement
    // that leaves it the most cards and the peer the one that leaves it the fewest, so the match is not drawn.
    void PlayToTheEndAndCompare(bool decisive = false) {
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
                if (decisive) {
                    std::vector<std::pair<int, const Card*>> hand;
                    std::vector<std::optional<Card>> cards(peerDeck.size());
                    for (size_t each = 0; each < peerDeck.size(); ++each) {
                        cards[each] = cardInstanceManager->GetInstanceOfCard(peerDeck[each]);
                        if (!peerPlayed[each] && cards[each]) hand.emplace_back(static_cast<int>(each), &*cards[each]);
                    }
                    const auto [bestSlot, bestField] = BestPlacement(peerBoard, hand, false);
                    slot = static_cast<size_t>(bestSlot);
                    field = bestField;
                }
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
            const auto [slot, field] = NextOwnMove(moves, decisive);
            ASSERT_GE(slot, 0);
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

    // The (slot, field) of a hand on a board whose PLAYER_CARD side places next that leaves that side the most
    // cards (or, not most, the fewest) once the placement's attacks are resolved by the rules library.
    static std::pair<int, int> BestPlacement(const Board& board, const std::vector<std::pair<int, const Card*>>& hand,
                                             bool most) {
        std::pair<int, int> best{-1, -1};
        int bestCount = most ? -1 : FightManager::PLACEMENTS + 1;
        for (const auto& [slot, card] : hand) {
            for (int field = 0; field < FightManager::PLACEMENTS; ++field) {
                if (board[field].owner != Card::Owner::NONE_CARD) continue;
                Board tried = board;
                tried[field] = BoardCard::FromCard(*card);
                tried[field].owner = Card::Owner::PLAYER_CARD;
                AttackResolver::SimulatePlacement(tried, field);
                const int count = tried.CountOwned(Card::Owner::PLAYER_CARD);
                if (most ? count > bestCount : count < bestCount) {
                    bestCount = count;
                    best = {slot, field};
                }
            }
        }
        return best;
    }

    // The player signs up in the menus: the ONLINE section's no-account dialog, its login, the sign-up form.
    void SignUpInTheMenus(const std::string& mail) {
        NakamaManager& online = *modules.nakamaManager;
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
        TypeInto(*login.mailInput, mail);
        TypeInto(*login.passwordInput, "password123");
        TypeInto(*login.passwordRepeatInput, "password123");
        ASSERT_TRUE(login.loginButton->interactable);
        Ui().Click(*login.loginButton);
        ASSERT_TRUE(Pump([&] { return online.IsUserLoggedIn() && online.IsSocketConnected() && !login.shell->IsOpen(); },
                         3000))
            << "the sign-up never finished";
    }

    // The game pointed at the test's server, the main menu open, and the player signed up through its menus.
    void OpenTheMenuSignedUp() {
        ConfigureOnline();
        StartMenu();
        SignUpInTheMenus("Ada@example.com");
    }

    // From the online page after the sign-up: the search button of the random tab, and the peer searching with
    // the same deck (a random pairing looks for a deck of like rarity), into the match.
    void EnterARandomMatchFromThePage() {
        peer = ConnectPeer("bob");
        ASSERT_FALSE(HasFailure());
        peerDeck = playerManager->GetDeckCards();
        WriteDeck(peer->client, peer->session, peerDeck);
        peerGameType = "random";
        SearchARandomMatchFromThePage();
        ASSERT_FALSE(HasFatalFailure());
        const nlohmann::json search = {{"gameType", "random"},
                                       {"deck", playerManager->playerStats->GetCurrentDeckRarity()},
                                       {"mmr", 1}};
        peer->socket.Rpc("matchmaker-add", search.dump(),
                         [](NetResult<std::string> ticket) { EXPECT_TRUE(ticket.Ok()) << ticket.error.ToString(); });
        EnterTheSearchedMatch();
    }

    // The game's side of it: once the server holds the deck the sign-up saved, the random tab's search button.
    void SearchARandomMatchFromThePage() {
        ownDeck = playerManager->GetDeckCards();
        AwaitTheSavedDeck();
        ASSERT_FALSE(HasFatalFailure());
        Ui().Seconds(1);
        SelectOnlineHandler& page = *Menu().online->page;
        ASSERT_TRUE(page.actionButton->gameObject().activeInHierarchy()) << "the online page is not open";
        Ui().Click(*page.actionButton);
    }

    // The game's player plays its own turns with drags until the match ends (the other side is another game),
    // then waits for the result dialog's end message.
    void PlayOwnTurnsToTheEnd() {
        int moves = 0;
        while (!matchEnd) {
            ASSERT_TRUE(Pump([&] { return PlayerMayMove() || matchEnd.has_value(); })) << "turn " << fight->currentTurn;
            if (matchEnd) break;
            const auto [slot, field] = NextOwnMove(moves, false);
            ASSERT_GE(slot, 0);
            const int turn = fight->currentTurn;
            Ui().Drag(FightScene::SlotCentre(false, slot), FightScene::FieldCentre(field));
            ASSERT_TRUE(Pump([&] { return fight->currentTurn > turn || matchEnd.has_value(); }))
                << "the drag on field " << field << " was not taken";
        }
        ASSERT_TRUE(Pump([&] { return fight->endMessageSent; }, 2000)) << "the end message was never sent";
    }

    // The board as the game shows it, one letter a field: P the player's, E the opponent's, - empty; mirrored, the
    // other side's letters swap.
    std::string ShownBoard(bool mirrored) const {
        const Board shown = fight->CurrentBoard();
        std::string letters;
        for (int f = 0; f < FightManager::PLACEMENTS; ++f) {
            const Card::Owner owner = shown[f].owner;
            letters += owner == Card::Owner::NONE_CARD         ? '-'
                       : (owner == Card::Owner::PLAYER_CARD) != mirrored ? 'P'
                                                                          : 'E';
        }
        return letters;
    }

    FightManager* MatchScene() const {
        GameObject* content = engine->scenes.ActiveScene().Find("Canvas/Content");
        return content ? content->GetComponent<FightManager>() : nullptr;
    }

    // After the search button: the search dialog opens the match scene once both have joined; the hands dealt.
    void EnterTheSearchedMatch() {
        ASSERT_TRUE(Pump([&] { return MatchScene() != nullptr && (!peer || peer->match.has_value()); }, 3000))
            << "the search never opened the match: " << SearchState();
        fight = MatchScene();
        fight->onMatchEnd.AddListener([this](const FightManager::MatchEnd& end) { matchEnd = end; });
        ASSERT_TRUE(Pump([&] {
            return (!peer || HasKey("playerStart")) && fight->onlineMatch && fight->enemyDeckManager->initialized();
        }, 3000));
        if (!peer) return;
        for (const auto& message : peer->messages)
            if (message.contains("playerStart")) starter = message["playerStart"];
    }

    // A user's online record of one game type as the game reads any player's.
    std::optional<PlayerOnlineStats> Record(const std::string& collection, const std::string& userId) {
        std::optional<PlayerOnlineStats> stats;
        bool answered = false;
        modules.nakamaManager->GetPlayerOnline(collection, userId, [&](std::optional<PlayerOnlineStats> read, std::string) {
            stats = read;
            answered = true;
        });
        EXPECT_TRUE(Pump([&] { return answered; }, 3000));
        return stats;
    }
    static float Booked(const std::optional<PlayerOnlineStats>& stats) {
        return stats ? stats->wins + stats->draws + stats->defeats : 0.0f;
    }
    // One match booked with that result (0 won, 1 drawn, 2 lost).
    static void ExpectRecordOf(const PlayerOnlineStats& stats, int result) {
        EXPECT_EQ(stats.wins, result == 0 ? 1.0f : 0.0f);
        EXPECT_EQ(stats.draws, result == 1 ? 1.0f : 0.0f);
        EXPECT_EQ(stats.defeats, result == 2 ? 1.0f : 0.0f);
    }

    // Two walls and six copies of one card whose deck lands in [min, max]: the one with the most attack, or the least.
    std::vector<std::string> DeckOfRarity(int min, int max, bool strongest) const {
        const std::optional<Card> wall = cardInstanceManager->GetInstanceOfCard(std::string(Card::WALL));
        if (!wall) return {};
        std::optional<Card> chosen;
        for (const Card& each : cardInstanceManager->allCards) {
            if (each.isWall) continue;
            for (const std::string& id : each.GetCardBasicNames()) {
                const std::optional<Card> card = cardInstanceManager->GetInstanceOfCard(id);
                if (!card) continue;
                const int rarity = 2 * wall->GetCardRarity() + 6 * card->GetCardRarity();
                if (rarity < min || rarity > max) continue;
                if (!chosen || (strongest ? card->attackPower > chosen->attackPower : card->attackPower < chosen->attackPower))
                    chosen = card;
            }
        }
        if (!chosen) return {};
        std::vector<std::string> deck(2, wall->id);
        deck.resize(8, chosen->id);
        return deck;
    }

    // One collection of the player's profile on the server as the profile reads it; none when there is none.
    std::optional<std::string> CloudRecord(std::string_view collection) {
        std::optional<std::string> record;
        bool answered = false;
        modules.nakamaManager->ReadUserCollections(
            {std::string(collection)}, [&](std::optional<std::vector<IProfileCloud::StorageObject>> read, std::string) {
                if (read && !read->empty()) record = read->front().value;
                answered = true;
            });
        EXPECT_TRUE(Pump([&] { return answered; }, 3000));
        return record;
    }

    // The sign-up saves the profile in the background; the server deals the deck it holds, so a search waits for it.
    void AwaitTheSavedDeck() {
        ASSERT_TRUE(Pump([&] { return CloudDeck() == ownDeck; }, 3000)) << "the sign-up never saved the deck";
    }

    // The current deck of the player's profile on the server.
    std::vector<std::string> CloudDeck() {
        const std::optional<std::string> record = CloudRecord(IProfileCloud::USER_DECKS);
        if (!record) return {};
        PlayerStats stats;
        stats.SetPlayerDecks(*record);
        const std::vector<std::string>* deck = stats.GetCurrentDeck();
        return deck ? *deck : std::vector<std::string>{};
    }

    // The new ranked score the server told the game's match scene, none before it came.
    std::optional<std::string> GameToldScore() const {
        const MatchMessageQueue& queue = *fight->matchMessages;
        for (int index = 0; index < queue.Count(); ++index)
            if (queue.At(index).kind == MatchMessageQueue::Message::Kind::LEADERBOARD_SCORE) return queue.At(index).text;
        return std::nullopt;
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

    // Where both searches stand, for a failure message.
    std::string SearchState() const {
        const NakamaManager& online = *modules.nakamaManager;
        std::string state = "game: socket " + std::string(online.IsSocketConnected() ? "open" : "closed") +
                            ", ready " + (online.IsReady() ? "yes" : "no") +
                            ", ticket " + online.openMatchTicket.value_or("-") +
                            ", stream match " + online.openMatchID.value_or("-") +
                            ", matchmaker " + online.matchmakerTicket.value_or("-") +
                            ", joined " + (online.HasCurrentMatch() ? "yes" : "no");
        if (peer)
            state += "; peer: streams " + std::to_string(peer->streams.size()) + ", matched " +
                     std::to_string(peer->matched.size()) + ", joined " + (peer->match ? "yes" : "no");
        return state;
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
    std::unique_ptr<ServerProgram> serverProgram;
    ServerAddress otherProcessServer;  // the second game process's: the server its parent started
    std::shared_ptr<MemorySecureStore> secureStore = std::make_shared<MemorySecureStore>();
    std::vector<std::string> ownDeck;
    std::vector<std::string> peerDeck;
    std::string starter;
    std::unique_ptr<Peer> peer;
    std::string peerGameType = "custom";
    FightManager* fight = nullptr;
    std::optional<FightManager::MatchEnd> matchEnd;
    pid_t secondGame = 0;  // the second game process a test started; stopped with the test if it still runs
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
    OpenTheMenuSignedUp();
    ASSERT_FALSE(HasFatalFailure());
    NakamaManager& online = *modules.nakamaManager;
    EnterARandomMatchFromThePage();
    ASSERT_FALSE(HasFatalFailure());
    PlayToTheEndAndCompare();
    ASSERT_FALSE(HasFatalFailure());

    // The server books the match once, for each player as they saw it; read as any client reads records.
    const std::string collection(IOnlineAccount::USER_ONLINE_RANDOM);
    std::optional<PlayerOnlineStats> own;
    for (int attempt = 0; attempt < 50 && Booked(own) == 0.0f; ++attempt) own = Record(collection, online.GetUserId());
    const std::optional<PlayerOnlineStats> theirs = Record(collection, peer->session.userId);
    ASSERT_TRUE(own && theirs) << "no online records after the match";
    const int result = static_cast<int>(matchEnd->result);
    ExpectRecordOf(*own, result);
    ExpectRecordOf(*theirs, 2 - result);
}

// A ranked match from the rank page of the menus: the server pairs the two on the rookie board, the match is played
// to a decisive end, and the server moves the winner's score up and the loser's down by its rating rule. Both
// players are told their new score, the board and the records hold the match once, and a second read shows the
// same: nothing is counted twice.
TEST_F(OnlineMatchE2ETest, ARankedMatchFromTheMenusMovesTheWinnerUpAndTheLoserDownOnce) {
    StartServer();
    ConfigureOnline();
    StartMenu();
    const SelectOnlineHandler::RankRange& rookie = SelectOnlineHandler::RANKS[0];
    ownDeck = DeckOfRarity(rookie.min, rookie.max, true);
    ASSERT_FALSE(ownDeck.empty()) << "no card makes a deck of the rookie range";
    playerManager->playerStats->SetCurrentDeck(ownDeck);
    playerManager->SavePlayerStats({PlayerManager::PlayerSaveType::DECKS});
    ASSERT_GE(playerManager->playerStats->GetCurrentDeckRarity(), rookie.min);
    ASSERT_LE(playerManager->playerStats->GetCurrentDeckRarity(), rookie.max);
    SignUpInTheMenus("Ada@example.com");
    ASSERT_FALSE(HasFatalFailure());
    NakamaManager& online = *modules.nakamaManager;
    AwaitTheSavedDeck();
    ASSERT_FALSE(HasFatalFailure());

    peer = ConnectPeer("bob");
    ASSERT_FALSE(HasFailure());
    peerDeck = DeckOfRarity(rookie.min, rookie.max, false);
    WriteDeck(peer->client, peer->session, peerDeck);
    peerGameType = rookie.leaderboard;

    // The rank page: the rookie tab admits the deck; no rank yet.
    Ui().Seconds(1);
    SelectOnlineHandler& page = *Menu().online->page;
    Ui().Click(*page.pageButtons[1]);
    Ui().Seconds(1);
    ASSERT_EQ(page.GetLeaderBoardName(), rookie.leaderboard);
    ASSERT_TRUE(page.actionButton->gameObject().activeInHierarchy()) << "the rookie tab refused a deck of its range";
    EXPECT_FALSE(page.rankText->gameObject().activeInHierarchy()) << "a rank before the first ranked match";
    Ui().Click(*page.actionButton);
    peer->socket.Rpc("matchmaker-add", nlohmann::json{{"gameType", rookie.leaderboard}}.dump(),
                     [](NetResult<std::string> ticket) { EXPECT_TRUE(ticket.Ok()) << ticket.error.ToString(); });
    EnterTheSearchedMatch();
    ASSERT_FALSE(HasFatalFailure());
    PlayToTheEndAndCompare(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(matchEnd->result, FightManager::Result::DRAW) << "the decisive play ended in a draw";
    const bool gameWon = matchEnd->result == FightManager::Result::VICTORY;

    // The rating rule of the server, from two fresh scores.
    const int64_t winnerScore = EloRating::Update(EloRating::START, EloRating::START, 1.0);
    const int64_t loserScore = EloRating::Update(EloRating::START, EloRating::START, 0.0);
    ASSERT_GT(winnerScore, EloRating::START);
    ASSERT_LT(loserScore, EloRating::START);
    const int64_t ownScore = gameWon ? winnerScore : loserScore;
    const int64_t peerScore = gameWon ? loserScore : winnerScore;

    // Each is told its own new score at the end.
    ASSERT_TRUE(Pump([&] { return HasKey("leaderboardScore") && GameToldScore().has_value(); }, 2000))
        << "no new score after the ranked match";
    EXPECT_EQ(GameToldScore(), std::to_string(ownScore));
    for (const auto& message : peer->messages) {
        if (message.contains("leaderboardScore")) {
            EXPECT_EQ(message["leaderboardScore"].dump(), std::to_string(peerScore));
        }
    }

    // The board, read twice by the game and once by the peer, holds each player once with the rule's score.
    const auto board = [&] {
        std::vector<IOnlineAccount::LeaderboardRecord> records;
        bool answered = false;
        online.GetLeaderboard(rookie.leaderboard, false, SelectOnlineHandler::LEADERBOARD_LIMIT,
                              [&](std::vector<IOnlineAccount::LeaderboardRecord> read, std::string error) {
                                  EXPECT_TRUE(error.empty()) << error;
                                  records = std::move(read);
                                  answered = true;
                              });
        EXPECT_TRUE(Pump([&] { return answered; }, 3000));
        return records;
    };
    const std::vector<IOnlineAccount::LeaderboardRecord> first = board();
    ASSERT_EQ(first.size(), 2u);
    const std::string winnerId = gameWon ? online.GetUserId() : peer->session.userId;
    const std::string loserId = gameWon ? peer->session.userId : online.GetUserId();
    EXPECT_EQ(first[0].ownerId, winnerId);
    EXPECT_EQ(first[0].rank, "1");
    EXPECT_EQ(first[0].score, std::to_string(winnerScore));
    EXPECT_EQ(first[1].ownerId, loserId);
    EXPECT_EQ(first[1].rank, "2");
    EXPECT_EQ(first[1].score, std::to_string(loserScore));
    auto around = Await<std::vector<LeaderboardRecord>>(peer->client, [&](auto done) {
        peer->client.ListLeaderboardRecordsAroundOwner(peer->session, rookie.leaderboard, peer->session.userId, 1, done);
    });
    ASSERT_TRUE(around.Ok()) << around.error.ToString();
    ASSERT_EQ(around.value->size(), 1u);
    EXPECT_EQ(around.value->front().ownerId, peer->session.userId);
    EXPECT_EQ(around.value->front().score, std::to_string(peerScore));

    // The ranked record: one match each, as each saw it.
    const std::string collection(IOnlineAccount::USER_ONLINE_ROOKIE);
    const std::optional<PlayerOnlineStats> own = Record(collection, online.GetUserId());
    const std::optional<PlayerOnlineStats> theirs = Record(collection, peer->session.userId);
    ASSERT_TRUE(own && theirs) << "no ranked records after the match";
    ExpectRecordOf(*own, gameWon ? 0 : 2);
    ExpectRecordOf(*theirs, gameWon ? 2 : 0);

    // Later reads show the same: nothing was booked twice.
    Pump([] { return false; }, 30);
    const std::vector<IOnlineAccount::LeaderboardRecord> second = board();
    EXPECT_EQ(second, first);
    const std::optional<PlayerOnlineStats> ownAgain = Record(collection, online.GetUserId());
    ASSERT_TRUE(ownAgain);
    EXPECT_EQ(Booked(ownAgain), 1.0f);
    EXPECT_EQ(Booked(Record(std::string(IOnlineAccount::USER_ONLINE_RANDOM), online.GetUserId())), 0.0f)
        << "a ranked match booked as a random one";

    // The result dialog shows the change from the starting score the server rated the player at before this
    // first ranked match, as after every later one.
    static_assert(IOnlineAccount::STARTING_LEADERBOARD_SCORE == EloRating::START);
    MatchResultDialog* result = fight->dialogLayer->GetComponentInChildren<MatchResultDialog>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Pump([&] { return result->scoreContainer->activeSelf() && result->newScoreRect->activeSelf(); }, 600))
        << "no score change in the result dialog after the first ranked match";
    EXPECT_EQ(result->oldScore->text, std::to_string(EloRating::START));
    EXPECT_EQ(result->newScore->text, std::to_string(ownScore));
    EXPECT_EQ(result->newScore->color, gameWon ? Theme::Standard().colors.better : Theme::Standard().colors.worse);

    // Back in the menus the rank page shows the player's place on the board.
    ASSERT_TRUE(Pump([&] { return result->continueButton->gameObject().activeInHierarchy() && !result->animationRunning; }, 600));
    ContinueToTheMenu(*result);
    ASSERT_FALSE(HasFatalFailure());
    Ui().Seconds(1);
    if (!Menu().online->page->gameObject().activeInHierarchy()) Ui().Click(*Menu().sectionButtons[1]);
    Ui().Seconds(1);
    SelectOnlineHandler& again = *Menu().online->page;
    Ui().Click(*again.pageButtons[1]);
    ASSERT_TRUE(Pump([&] { return again.rankText->gameObject().activeInHierarchy(); }, 600))
        << "the rank page shows no rank after the ranked match";
    EXPECT_NE(again.rankText->text.find(gameWon ? "1" : "2"), std::string::npos) << again.rankText->text;
}

// A third player, on the client's transport, asks the game's player for friendship by username; the game's
// friends dialog (from the settings) shows the request, the player accepts it with the row's button, and both sides'
// lists then hold the other as a friend: sent and received before, friends after.
TEST_F(OnlineMatchE2ETest, AThirdPlayerAsksForFriendshipAndTheGamesPlayerAcceptsInTheFriendsDialog) {
    StartServer();
    OpenTheMenuSignedUp();
    ASSERT_FALSE(HasFatalFailure());
    NakamaManager& online = *modules.nakamaManager;
    const std::string username = online.GetUsername();
    ASSERT_FALSE(username.empty());

    std::unique_ptr<Peer> third = ConnectPeer("cleo");
    ASSERT_FALSE(HasFailure());
    const auto friendsOfThird = [&] {
        auto listed = Await<FriendList>(third->client, [&](auto done) {
            third->client.ListFriends(third->session, std::nullopt, 20, "", done);
        });
        EXPECT_TRUE(listed.Ok()) << listed.error.ToString();
        std::vector<std::pair<std::string, int>> states;
        if (listed.Ok())
            for (const NakamaFriend& entry : listed.value->friends) states.emplace_back(entry.username, entry.state);
        return states;
    };
    const auto friendsOfGame = [&] {
        std::vector<std::pair<std::string, IOnlineAccount::Friend::State>> states;
        bool answered = false;
        online.ListFriends(std::nullopt, 20, "", [&](std::vector<IOnlineAccount::Friend> list, std::string, std::string error) {
            EXPECT_TRUE(error.empty()) << error;
            for (const auto& entry : list) states.emplace_back(entry.userId, entry.status);
            answered = true;
        });
        EXPECT_TRUE(Pump([&] { return answered; }, 3000));
        return states;
    };
    auto added = Await<NetNothing>(third->client, [&](auto done) { third->client.AddFriend(third->session, username, done); });
    ASSERT_TRUE(added.Ok()) << added.error.ToString();
    using State = IOnlineAccount::Friend::State;
    EXPECT_EQ(friendsOfThird(), (std::vector<std::pair<std::string, int>>{{username, static_cast<int>(State::INVITE_SENT)}}));
    EXPECT_EQ(friendsOfGame(), (std::vector<std::pair<std::string, State>>{{"cleo", State::INVITE_RECEIVED}}));

    // The back key opens the settings, whose friends button opens the dialog; the request is a row of the received
    // list.
    Ui().Escape();
    Ui().Seconds(1);
    ASSERT_TRUE(Menu().settingsActive) << "the back key did not open the settings";
    Ui().Click(*Menu().settingsDialog->friendsButton);
    FriendsDialog& dialog = *Menu().online->friendsDialog;
    const auto row = [&](FriendsDialog::List list) -> FriendItemHolder* {
        for (FriendItemHolder* each : dialog.containers[static_cast<size_t>(list)].friendGameObjects)
            if (each->gameObject().activeSelf() && each->friendEntry && each->friendEntry->userId == "cleo") return each;
        return nullptr;
    };
    ASSERT_TRUE(Pump([&] { return dialog.shell->IsOpen() && row(FriendsDialog::List::REQUESTS) != nullptr; }, 3000))
        << "the friends dialog never showed the request: open " << dialog.shell->IsOpen() << ", rows " << [&] {
               std::string rows;
               for (const auto& container : dialog.containers)
                   for (FriendItemHolder* each : container.friendGameObjects)
                       rows += (each->friendEntry ? each->friendEntry->userId : std::string("-")) + " ";
               return rows;
           }();
    Ui().Seconds(1);  // the dialog grows open before its rows take presses
    FriendItemHolder& request = *row(FriendsDialog::List::REQUESTS);
    ASSERT_TRUE(request.acceptButton->gameObject().activeInHierarchy());
    Ui().Click(*request.acceptButton);
    ASSERT_TRUE(Pump([&] { return row(FriendsDialog::List::FRIENDS) != nullptr && row(FriendsDialog::List::REQUESTS) == nullptr; },
                     3000))
        << "the accepted request never moved to the friends";
    EXPECT_TRUE(dialog.errorText->text.empty()) << dialog.errorText->text;

    EXPECT_EQ(friendsOfGame(), (std::vector<std::pair<std::string, State>>{{"cleo", State::FRIEND}}));
    EXPECT_EQ(friendsOfThird(), (std::vector<std::pair<std::string, int>>{{username, static_cast<int>(State::FRIEND)}}));
}

// The server is killed in the middle of a random match (SIGKILL of its process) and started again on the same
// database and port. The game's match scene says the connection is lost and leaves by its dialog to the menu,
// nothing booked; the online page signs in again with the stored session once the server is back, and neither the
// profile on disk nor the one on the server has lost anything.
TEST_F(OnlineMatchE2ETest, AServerKilledMidMatchIsReportedAndTheNextSignInRecoversWithTheProfileWhole) {
    serverProgram = std::make_unique<ServerProgram>();
    ASSERT_TRUE(serverProgram->Start()) << serverProgram->Log();
    OpenTheMenuSignedUp();
    ASSERT_FALSE(HasFatalFailure());
    NakamaManager& online = *modules.nakamaManager;
    const std::string userId = online.GetUserId();
    EnterARandomMatchFromThePage();
    ASSERT_FALSE(HasFatalFailure());
    // The turns have begun: the match is under way.
    ASSERT_TRUE(Pump([&] { return PlayerMayMove() || starter == peer->session.userId; }));
    const auto profileParts = [](const PlayerStats& stats) {
        return std::vector<std::string>{stats.GetMoneyPlayerStats(), stats.GetPlayerDecks(), stats.GetPlayerCards(),
                                        stats.GetPlayerCardsSeen(), stats.GetUpgradesPlayerStats(),
                                        stats.GetSellsPlayerStats(), stats.GetCardBoughtsPlayerStats()};
    };
    const std::vector<std::string> before = profileParts(*playerManager->playerStats);
    const std::optional<std::string> cloudMoneyBefore = CloudRecord(IProfileCloud::USER_MONEY);
    ASSERT_TRUE(cloudMoneyBefore) << "the sign-up saved no profile";

    const uint16_t port = serverProgram->Port();
    serverProgram->Kill();
    ASSERT_TRUE(Pump([&] { return matchEnd.has_value(); }, 3000)) << "the match scene never noticed the server was gone";
    EXPECT_TRUE(matchEnd->connectionLost);
    EXPECT_FALSE(fight->endMessageSent);
    MatchResultDialog* result = fight->dialogLayer->GetComponentInChildren<MatchResultDialog>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(Pump([&] { return result->shell->IsOpen() && result->continueButton->gameObject().activeInHierarchy(); },
                     600));
    EXPECT_EQ(result->resultText->text, widgets::Localized("fight_connection_lost"));
    EXPECT_EQ(profileParts(*playerManager->playerStats), before) << "a lost match booked something";

    ASSERT_TRUE(serverProgram->Start()) << serverProgram->Log();
    ASSERT_EQ(serverProgram->Port(), port);
    peer.reset();
    Ui().Seconds(1);  // the dialog grows open before its buttons take presses
    ContinueToTheMenu(*result);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(online.HasCurrentMatch()) << "the lost match is still held";

    // The online page's first read finds the socket closed and signs in again with the stored session.
    Ui().Seconds(1);
    if (!Menu().online->page->gameObject().activeInHierarchy()) Ui().Click(*Menu().sectionButtons[1]);
    SelectOnlineHandler& page = *Menu().online->page;
    ASSERT_TRUE(Pump([&] { return online.IsSocketConnected() && page.statsContainer->activeInHierarchy(); }, 3000))
        << "the online page never came back: " << SearchState();
    EXPECT_EQ(online.GetUserId(), userId);
    EXPECT_TRUE(online.IsUserLoggedIn());

    // Nothing lost: the profile on disk is the one played with, and the server still holds the saved one.
    const std::optional<PlayerStats> onDisk = PlayerStatsStore(playerManager->LocalFilePath()).Load();
    ASSERT_TRUE(onDisk) << "the local profile cannot be read";
    EXPECT_EQ(profileParts(*onDisk), before);
    EXPECT_EQ(CloudRecord(IProfileCloud::USER_MONEY), cloudMoneyBefore);
    EXPECT_EQ(CloudDeck(), playerManager->GetDeckCards());
    // The match the kill ended counts for nobody.
    EXPECT_EQ(Booked(Record(std::string(IOnlineAccount::USER_ONLINE_RANDOM), userId)), 0.0f);

    // And at the next start of the game the stored session signs in by itself, over the same profile.
    engine.reset();
    Restart();
    ConfigureOnline();
    // The loader waits for the online module's restore, which needs the module's frame step (no engine runs it here).
    SingletonsWrapper& loading = Loader();
    loading.LoadAll();
    ASSERT_TRUE(Pump([&] {
        loading.Step();
        return loading.loaded;
    }, 400)) << "the next start never finished loading";
    NakamaManager& restarted = *modules.nakamaManager;
    ASSERT_TRUE(Pump([&] { return restarted.IsReady() && restarted.IsSocketConnected(); }, 400))
        << "the next start did not sign in";
    EXPECT_EQ(restarted.GetUserId(), userId);
    ASSERT_TRUE(playerManager->playerStats);
    EXPECT_EQ(profileParts(*playerManager->playerStats), before);
}

// The second player as a whole game of its own: this test program started again by the test below, in its own
// process (the game's modules are one per process), with the server's port and where to write what it saw.
constexpr const char* SECOND_GAME_ROLE = "ARVOLT_E2E_SECOND_GAME";  // the server's port
constexpr const char* SECOND_GAME_REPORT = "ARVOLT_E2E_SECOND_GAME_REPORT";

TEST_F(OnlineMatchE2ETest, TheSecondGameProcess) {
    const char* port = std::getenv(SECOND_GAME_ROLE);
    const char* report = std::getenv(SECOND_GAME_REPORT);
    if (!port || !report) GTEST_SKIP() << "the second player of the two-process match; that test starts it";
    otherProcessServer.scheme = "http";
    otherProcessServer.host = "127.0.0.1";
    otherProcessServer.port = static_cast<uint16_t>(std::stoi(port));
    ConfigureOnline();
    StartMenu();
    SignUpInTheMenus("Bob@example.com");
    ASSERT_FALSE(HasFatalFailure());
    SearchARandomMatchFromThePage();
    ASSERT_FALSE(HasFatalFailure());
    EnterTheSearchedMatch();
    ASSERT_FALSE(HasFatalFailure());
    PlayOwnTurnsToTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    std::ofstream(report) << nlohmann::json{{"userId", modules.nakamaManager->GetUserId()},
                                            {"board", ShownBoard(true)},
                                            {"result", static_cast<int>(matchEnd->result)},
                                            {"playerScore", matchEnd->playerScore},
                                            {"enemyScore", matchEnd->enemyScore}}
                                 .dump();
}

// Two whole games, each in its own process with its own modules and screens, sign up through their menus, search a
// random match with the page's button and play it to its end with drags. Both show the same board and mirrored
// results, and the server books the match once for each as they saw it.
TEST_F(OnlineMatchE2ETest, TwoGameProcessesMeetThroughTheirMenusAndSeeTheSameResult) {
    StartServer();
    const std::filesystem::path report = dataFolder / "second-game.json";
    const std::filesystem::path output = dataFolder / "second-game.log";
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    environment.push_back(std::string(SECOND_GAME_ROLE) + "=" + std::to_string(server->Port()));
    environment.push_back(std::string(SECOND_GAME_REPORT) + "=" + report.string());
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=OnlineMatchE2ETest.TheSecondGameProcess";
    char* argv[] = {program.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    ASSERT_EQ(posix_spawn(&secondGame, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    const auto secondLog = [&] {
        std::ifstream in(output);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    OpenTheMenuSignedUp();
    ASSERT_FALSE(HasFatalFailure());
    SearchARandomMatchFromThePage();
    ASSERT_FALSE(HasFatalFailure());
    EnterTheSearchedMatch();
    ASSERT_FALSE(HasFatalFailure()) << secondLog();
    PlayOwnTurnsToTheEnd();
    ASSERT_FALSE(HasFatalFailure()) << secondLog();

    // The other game ends by itself once its match is over.
    int status = -1;
    ASSERT_TRUE(Pump([&] {
        const pid_t ended = ::waitpid(secondGame, &status, WNOHANG);
        if (ended == secondGame) secondGame = 0;
        return ended == secondGame || secondGame == 0;
    }, 3000)) << "the second game did not end: " << secondLog();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << secondLog();
    std::ifstream in(report);
    const nlohmann::json seen = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(seen.is_object()) << "no report from the second game: " << secondLog();

    EXPECT_EQ(seen["board"], ShownBoard(false)) << "the two games show different boards";
    EXPECT_EQ(seen["result"].get<int>(), 2 - static_cast<int>(matchEnd->result));
    EXPECT_EQ(seen["playerScore"].get<int>(), matchEnd->enemyScore);
    EXPECT_EQ(seen["enemyScore"].get<int>(), matchEnd->playerScore);
    const std::string collection(IOnlineAccount::USER_ONLINE_RANDOM);
    const std::optional<PlayerOnlineStats> own = Record(collection, modules.nakamaManager->GetUserId());
    const std::optional<PlayerOnlineStats> theirs = Record(collection, seen["userId"].get<std::string>());
    ASSERT_TRUE(own && theirs) << "no online records after the match";
    ExpectRecordOf(*own, static_cast<int>(matchEnd->result));
    ExpectRecordOf(*theirs, seen["result"].get<int>());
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
