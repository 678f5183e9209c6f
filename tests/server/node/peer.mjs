// Drives arvolt-server with the real Nakama JavaScript client, the way the game uses the server:
// sign-in, account, storage, friends paging, leaderboards, and a whole ranked match over the socket.
// Usage: node peer.mjs <port> <deck as JSON>. Prints "PEER OK" and exits 0 when every step held.
import { Client } from "@heroiclabs/nakama-js";
import WebSocket from "ws";

globalThis.WebSocket = WebSocket;
const [port, deckJson] = process.argv.slice(2);
const deck = JSON.parse(deckJson);
const client = new Client("defaultkey", "127.0.0.1", port, false, 10000);
const fail = (message) => {
    console.error("PEER FAILED: " + message);
    process.exit(1);
};
const check = (condition, message) => {
    if (!condition) fail(message);
};
setTimeout(() => fail("timed out"), 60000).unref();

async function rejects(promise, what) {
    try {
        await promise;
    } catch (error) {
        return error;
    }
    fail(what + " was accepted");
}

async function signInFlows() {
    const anna = await client.authenticateEmail("anna@example.com", "password123", true, "anna");
    check(anna.created, "a new account is created");
    const again = await client.authenticateEmail("anna@example.com", "password123", false);
    check(!again.created && again.user_id === anna.user_id, "the second sign-in finds the same account");
    const wrong = await rejects(client.authenticateEmail("anna@example.com", "wrongpass1", false), "a wrong password");
    check(wrong.status === 401, "a wrong password answers 401, got " + wrong.status);
    const refreshed = await client.sessionRefresh(anna);
    check(refreshed.refresh_token === anna.refresh_token, "the refresh token comes back unchanged");
    await client.updateAccount(anna, { display_name: "Anna JS" });
    const account = await client.getAccount(anna);
    check(account.user.display_name === "Anna JS" && account.user.username === "anna", "the display name is saved");
    const ben = await client.authenticateEmail("ben@example.com", "password123", true, "ben");
    return [anna, ben];
}

async function storageFlows(anna, ben) {
    for (const session of [anna, ben]) {
        await client.writeStorageObjects(session, [{
            collection: "users.decks", key: session.user_id, permission_read: 1, permission_write: 1,
            value: { currentDeck: 0, cardDeckOne: deck, deckRarityOne: 0 },
        }]);
    }
    const read = await client.readStorageObjects(anna, {
        object_ids: [{ collection: "users.decks", key: anna.user_id, user_id: anna.user_id },
                     { collection: "users.decks", key: ben.user_id, user_id: ben.user_id }],
    });
    check(read.objects.length === 1 && read.objects[0].value.cardDeckOne.length === 8,
          "only the own deck is readable: " + JSON.stringify(read));
    await rejects(client.writeStorageObjects(anna, [{
        collection: "users.online.random", key: anna.user_id, value: { wins: 99, draws: 0, defeats: 0 },
    }]), "a write to a server-only collection");
}

async function friendFlows(anna) {
    const names = [];
    for (let i = 1; i <= 12; i++) {
        names.push("friend" + i);
        await client.authenticateEmail("friend" + i + "@example.com", "password123", true, "friend" + i);
    }
    await client.addFriends(anna, [], names);
    const pages = [];
    let cursor;
    for (let page = 0; page < 20; page++) {
        const list = await client.listFriends(anna, undefined, 5, cursor);
        pages.push((list.friends || []).length);
        for (const friend of list.friends || []) check(friend.state === 1, "an invite is in state 1");
        cursor = list.cursor;
        if (!cursor) break;
    }
    check(JSON.stringify(pages) === "[5,5,2]", "friends come in pages of 5, 5 and 2: " + JSON.stringify(pages));
    await client.blockFriends(anna, [], ["friend1"]);
    const blocked = await client.listFriends(anna, 3, 5);
    check(blocked.friends.length === 1 && blocked.friends[0].user.username === "friend1", "the blocked list");
    await client.deleteFriends(anna, [], ["friend1"]);
    check(((await client.listFriends(anna, 3, 5)).friends || []).length === 0, "deleting lifts the block");
}

function matchPlayer(session) {
    const socket = client.createSocket(false, false);
    const player = { session, socket, messages: [], waiters: [] };
    socket.onmatchdata = (data) => {
        if (process.env.PEER_DEBUG) console.log("match data", data.op_code, new TextDecoder().decode(data.data));
        if (data.op_code !== 2) return;
        player.messages.push(JSON.parse(new TextDecoder().decode(data.data)));
        player.waiters = player.waiters.filter((look) => !look());
    };
    player.next = (key) => new Promise((resolve) => {
        const look = () => {
            const index = player.messages.findIndex((message) => key in message);
            if (index < 0) return false;
            resolve(player.messages.splice(index, 1)[0]);
            return true;
        };
        if (!look()) player.waiters.push(look);
    });
    player.joined = new Promise((resolve, reject) => {
        socket.onstreamdata = async (stream) => {
            try {
                if (stream.stream.subject !== session.user_id) return;
                const found = JSON.parse(stream.data);
                check(found.connection === "" && found.matchID, "the stream message names the match");
                await socket.addMatchmaker("+properties.openMatchID:" + found.matchID, 2, 2,
                                           { openMatchID: found.matchID, gameType: "rookie" });
            } catch (error) {
                reject(error);
            }
        };
        socket.onmatchmakermatched = async (matched) => {
            try {
                resolve(await socket.joinMatch(undefined, matched.token));
            } catch (error) {
                reject(error);
            }
        };
    });
    return player;
}

async function matchFlow(anna, ben) {
    const players = [matchPlayer(anna), matchPlayer(ben)];
    for (const player of players) await player.socket.connect(player.session, true);
    step("connected");
    const missing = await rejects(players[0].socket.rpc("nosuchrpc", "{}"), "an unknown RPC");
    check(missing.code === 6, "an unknown RPC answers code 6: " + JSON.stringify(missing));
    for (const player of players) {
        const ticket = await player.socket.rpc("matchmaker-add", JSON.stringify({ gameType: "rookie", rank: 0 }));
        check(ticket.payload && ticket.payload.length > 0, "matchmaker-add answers a ticket");
    }
    step("searching");
    const matches = await Promise.all(players.map((player) => player.joined));
    step("joined");
    check(matches[0].match_id === matches[1].match_id, "both joined the same match");
    const matchId = matches[0].match_id;
    const starts = await Promise.all(players.map((player) => player.next("playerStart")));
    for (const player of players) {
        const deckMessage = await player.next("enemyDeck");
        check(JSON.stringify(deckMessage.enemyDeck) === JSON.stringify(deck), "the opponent's hand arrives");
        await player.next("self");
        await player.next("enemy");
    }
    check(starts[0].playerStart === starts[1].playerStart, "both learn the same starter");
    let mover = starts[0].playerStart === anna.user_id ? 0 : 1;
    const slots = [0, 0];
    for (let field = 0; field < 16; field++) {
        const card = deck[slots[mover]++];
        const waiter = players[1 - mover];
        const relayed = waiter.next("gameField");
        await players[mover].socket.sendMatchState(matchId, 2,
            JSON.stringify({ gameField: field, card, userId: players[mover].session.user_id }));
        const placement = await relayed;
        check(placement.gameField === field && placement.card === card, "placement " + field + " is relayed");
        mover = 1 - mover;
    }
    const scores = await Promise.all(players.map((player) => player.next("leaderboardScore")));
    check(scores[0].leaderboardScore + scores[1].leaderboardScore === 2000, "the scores move by the same amount");
    const result = scores[0].leaderboardScore > scores[1].leaderboardScore ? [0, 2]
                 : scores[0].leaderboardScore < scores[1].leaderboardScore ? [2, 0] : [1, 1];
    for (let i = 0; i < 2; i++) await players[i].socket.sendMatchState(matchId, 2, JSON.stringify({ endGame: result[i] }));
    const top = await client.listLeaderboardRecords(anna, "rookie", [], 25);
    check(top.records.length === 2 && top.records[0].rank === 1, "the rookie board lists both players");
    const own = await client.listLeaderboardRecordsAroundOwner(anna, "rookie", anna.user_id, 1);
    check(own.records.length === 1 && own.records[0].owner_id === anna.user_id &&
          own.records[0].score === scores[0].leaderboardScore, "the own record around the owner");
    const record = await client.readStorageObjects(ben, {
        object_ids: [{ collection: "users.online.rookie", key: anna.user_id, user_id: anna.user_id }],
    });
    check(record.objects.length === 1 && record.objects[0].value.wins + record.objects[0].value.draws +
          record.objects[0].value.defeats === 1, "the result record is public and counts one match");
    for (const player of players) player.socket.disconnect(false);
}

const step = (name) => console.log("step: " + name);
step("sign-in");
const [anna, ben] = await signInFlows();
step("storage");
await storageFlows(anna, ben);
step("friends");
await friendFlows(anna);
step("match");
await matchFlow(anna, ben);
console.log("PEER OK");
process.exit(0);
