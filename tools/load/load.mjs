// Load run against a real arvolt-server on loopback: many concurrent matches of scripted clients (placement relay
// latency p50/p99, server memory per connected socket), then idle authenticated sockets on a one-thread server.
// The "signin" and "storage" modes instead measure e-mail sign-ins and storage writes per second, and per server
// CPU-second, on a server pinned to 2, 4, 8, ... cores.
// LOAD_PODS=2 (with LOAD_DATABASE) runs every mode on that many pods sharing one PostgreSQL database and one token
// secret: the matches pair a player on one pod with a player on the other (the one not hosting follows the stream
// message onto the hosting pod), and the sign-ins and storage writes are spread over the pods.
// Started by tools/load/run-load; every phase has a time bound and the servers are stopped at the end.
import { spawn } from "node:child_process";
import { Worker, isMainThread, parentPort, workerData } from "node:worker_threads";
import { createRequire } from "node:module";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

const require = createRequire(path.join(process.env.NODE_PATH || ".", "noop.js"));
const WebSocket = require("ws");
const [serverBin, cardsFile, matchCountText, idleCountText, fdLimitText, mode, coreListText, secondsText] =
    isMainThread ? process.argv.slice(2) : [];
const WORKERS = Math.max(1, Math.min(8, os.cpus().length - 4));  // client threads, so the clients do not queue
const MATCHES = Number(matchCountText);
const FD_LIMIT = Number(fdLimitText);
// The server needs a few descriptors beyond its sockets (database, listener, epoll); stay under the limit.
const IDLE = Math.min(Number(idleCountText), FD_LIMIT - 64);
const KEY = "Basic " + Buffer.from("defaultkey:").toString("base64");
const DECK = ["0_Wall", "0_Wall", "1_1", "1_1", "1_1", "1_1", "1_1", "1_1"];
const PODS = Math.max(1, Number(process.env.LOAD_PODS) || 1);
const TOKEN_SECRET = "load-run-secret-every-pod-shares-0123456789";

function cpuSeconds(pid) {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
    return (Number(fields[11]) + Number(fields[12])) / 100;  // utime + stime in clock ticks of 10 ms
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
function rssKb(pid) {
    const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
    return Number(/VmRSS:\s+(\d+)/.exec(status)[1]);
}

// `cores`, when given, pins the server to that many cores from `firstCore` on (its sign-in threads follow them).
// `pod` (0, 1, ...) names the pod and its path when several run on one database.
async function startServer(port, threads, cores = 0, pod = 0, firstCore = 0) {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), "arvolt-load-"));
    const args = ["--data", data, "--port", String(port), "--threads", String(threads), "--cards", cardsFile,
        "--log-level", "error", "--turn-clock-ms", "600000"];
    // LOAD_DATABASE=postgres://...: the server keeps its data there instead of in SQLite.
    if (process.env.LOAD_DATABASE) args.push("--database", process.env.LOAD_DATABASE);
    const podPath = PODS > 1 ? `/pod-${pod}` : "";
    if (PODS > 1) args.push("--pod-name", `pod-${pod}`, "--pod-path", podPath, "--token-secret", TOKEN_SECRET);
    const last = Math.min(os.cpus().length, firstCore + cores) - 1;
    const child = cores > 0 ? spawn("taskset", ["-c", `${Math.min(firstCore, last)}-${last}`, serverBin, ...args], { stdio: ["ignore", "inherit", "inherit"] })
                            : spawn(serverBin, args, { stdio: ["ignore", "inherit", "inherit"] });
    for (let i = 0; i < 100; i++) {
        try {
            if ((await fetch(`http://127.0.0.1:${port}/healthcheck`)).ok) return { child, data, port, podPath };
        } catch {}
        await sleep(100);
    }
    throw new Error("the server did not start");
}

// One server, or PODS pods on one database started one after the other (the first migrates the schema); pod k
// pinned to its own `cores` cores after the pods before it.
async function startPods(basePort, threads, cores = 0) {
    const pods = [];
    try {
        for (let k = 0; k < PODS; k++) pods.push(await startServer(basePort + k, threads, cores, k, k * cores));
    } catch (failure) {
        await Promise.all(pods.map(stopServer));
        throw failure;
    }
    return pods;
}

async function stopServer(server) {
    server.child.kill("SIGTERM");
    await new Promise((resolve) => server.child.once("exit", resolve));
    fs.rmSync(server.data, { recursive: true, force: true });
}

async function signUp(port, name) {
    const reply = await fetch(`http://127.0.0.1:${port}/v2/account/authenticate/email?create=true&username=${name}`, {
        method: "POST", headers: { Authorization: KEY }, body: JSON.stringify({ email: `${name}@load.test`, password: "password123" }),
    });
    const session = await reply.json();
    if (!session.token) throw new Error("sign-up failed: " + JSON.stringify(session));
    const uid = JSON.parse(Buffer.from(session.token.split(".")[1], "base64url").toString()).uid;
    return { token: session.token, uid };
}

async function giveDeck(port, player) {
    const value = JSON.stringify({ currentDeck: 0, cardDeckOne: DECK, deckRarityOne: 0 });
    const reply = await fetch(`http://127.0.0.1:${port}/v2/storage`, {
        method: "PUT", headers: { Authorization: "Bearer " + player.token },
        body: JSON.stringify({ objects: [{ collection: "users.decks", key: player.uid, value, permission_read: 1, permission_write: 1 }] }),
    });
    if (!reply.ok) throw new Error("deck write failed");
}

async function inBatches(items, size, work) {
    const results = [];
    for (let i = 0; i < items.length; i += size) results.push(...await Promise.all(items.slice(i, i + size).map(work)));
    return results;
}

function openSocket(port, token, podPath = "") {
    return new Promise((resolve, reject) => {
        const ws = new WebSocket(`ws://127.0.0.1:${port}${podPath}/ws?lang=en&status=false&token=${encodeURIComponent(token)}`);
        ws.once("open", () => resolve(ws));
        ws.once("error", reject);
    });
}

// One scripted player: frames by kind, match messages by key, each awaited with a bound.
function player(ws, uid) {
    const p = { ws, uid, waiting: [], frames: [], cid: 0 };
    ws.on("message", (raw) => {
        const frame = JSON.parse(raw.toString());
        if (frame.match_data && frame.match_data.data)
            frame.message = JSON.parse(Buffer.from(frame.match_data.data, "base64").toString());
        frame.at = performance.now();
        if (frame.message && "remainingTime" in frame.message) return;  // the clock is not measured here
        p.frames.push(frame);
        p.waiting = p.waiting.filter((look) => !look());
    });
    p.wait = (test, ms = 60000) => new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error("timed out waiting")), ms);
        const look = () => {
            const index = p.frames.findIndex(test);
            if (index < 0) return false;
            clearTimeout(timer);
            resolve(p.frames.splice(index, 1)[0]);
            return true;
        };
        if (!look()) p.waiting.push(look);
    });
    p.send = (body) => ws.send(JSON.stringify(body));
    p.message = (key) => p.wait((f) => f.message && key in f.message);
    return p;
}

// Search, pair, enter the matchmaker and join; resolves once both players have the opening messages. With pods,
// a player whose socket is not on the pod hosting the match (the stream message's "connection") opens a new one
// there first, as the game client does; `pods` maps a pod path to its port.
async function setUpMatch(a, b, index, pods = {}) {
    const players = [a, b];
    for (const p of players)
        p.send({ cid: "1", rpc: { id: "matchmaker-add", payload: JSON.stringify({ gameType: "custom", customID: "load-" + index }) } });
    let host = "";
    const matchIds = await Promise.all(players.map(async (p, i) => {
        const stream = await p.wait((f) => f.stream_data);
        const message = JSON.parse(stream.stream_data.data);
        host = message.connection || "";
        if (host && host !== p.podPath) {
            p.ws.terminate();
            players[i] = Object.assign(player(await openSocket(pods[host], p.token, host), p.uid), { token: p.token, podPath: host });
        }
        return message.matchID;
    }));
    [a, b] = players;
    for (const p of players)
        p.send({ cid: "2", matchmaker_add: { min_count: 2, max_count: 2, query: "+properties.openMatchID:" + matchIds[0],
                                              string_properties: { openMatchID: matchIds[0], gameType: "custom" } } });
    const tokens = await Promise.all(players.map(async (p) => (await p.wait((f) => f.matchmaker_matched)).matchmaker_matched.token));
    for (let i = 0; i < 2; i++) players[i].send({ cid: "3", match_join: { token: tokens[i] } });
    await Promise.all(players.map((p) => p.wait((f) => f.cid === "3")));
    const start = (await a.message("playerStart")).message.playerStart;
    await b.message("playerStart");
    return { players, matchId: matchIds[0], mover: start === a.uid ? 0 : 1, host };
}

// The sixteen placements of a started match, each timed from sending to the opponent's receipt. A player
// thinks 50 to 250 ms before each move (real players take seconds), so the matches do not move in lock-step.
const THINK_MS = [50, 250];
async function playPlacements({ players, matchId, mover }, latencies) {
    for (let field = 0; field < 16; field++) {
        await sleep(THINK_MS[0] + Math.random() * (THINK_MS[1] - THINK_MS[0]));
        const from = players[mover];
        const to = players[1 - mover];
        const card = DECK[Math.floor(field / 2)];
        const relayed = to.message("gameField");
        const sent = performance.now();
        from.send({ match_data_send: { match_id: matchId, op_code: "2",
                    data: Buffer.from(JSON.stringify({ gameField: field, card, userId: from.uid })).toString("base64") } });
        const frame = await relayed;
        latencies.push(frame.at - sent);
        mover = 1 - mover;
    }
}

function percentile(sorted, p) {
    return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function matchesPhase() {
    const servers = await startPods(17400 + Math.floor(Math.random() * 500), Math.min(4, os.cpus().length));
    const server = servers[0];
    const rss = () => servers.reduce((sum, s) => sum + rssKb(s.child.pid), 0);
    const cpu = () => servers.reduce((sum, s) => sum + cpuSeconds(s.child.pid), 0);
    const pods = Object.fromEntries(servers.map((s) => [s.podPath, s.port]));
    try {
        const where = PODS > 1 ? ` on ${PODS} pods sharing one database, each match pairing a player of each pod` : "";
        console.log(`phase 1: ${MATCHES} concurrent matches, ${2 * MATCHES} players${where} (signing up, Argon2id hashes take a while)`);
        const names = Array.from({ length: 2 * MATCHES }, (_, i) => "p" + i);
        // Player 2m on the first pod, 2m+1 on the next, each signed up and given a deck there.
        const home = (i) => servers[i % servers.length];
        const players = (await inBatches(names.map((name, i) => ({ name, i })), 64,
                                         ({ name, i }) => signUp(home(i).port, name)))
            .map((p, i) => ({ ...p, port: home(i).port, podPath: home(i).podPath }));
        await inBatches(players, 64, (p) => giveDeck(p.port, p));
        const before = rss();
        // Each client thread plays a share of the matches on its own sockets and event loop.
        const workers = [];
        for (let w = 0; w < WORKERS; w++) {
            const share = [];
            for (let m = w; m < MATCHES; m += WORKERS) share.push({ index: m, a: players[2 * m], b: players[2 * m + 1] });
            workers.push(new Worker(new URL(import.meta.url), { workerData: { share, pods }, argv: [] }));
        }
        const replies = workers.map((worker) => ({ worker, next: () => new Promise((resolve, reject) => {
            worker.once("message", resolve);
            worker.once("error", reject);
        }) }));
        const connectedCounts = await Promise.all(replies.map((r) => r.next()));
        await sleep(500);
        const sockets = connectedCounts.reduce((sum, n) => sum + n, 0);
        const connected = rss();
        const perSocketKb = (connected - before) / sockets;
        // All matches are set up first, so the placements run while every match is live at once.
        const setUpBegan = performance.now();
        const hosts = (await Promise.all(replies.map((r) => {
            const ready = r.next();
            r.worker.postMessage("set up");
            return ready;
        }))).flat();
        const setUpSeconds = (performance.now() - setUpBegan) / 1000;
        if (PODS > 1) {
            const count = {};
            for (const host of hosts) count[host] = (count[host] || 0) + 1;
            console.log(`pairing: ${hosts.length} matches set up in ${setUpSeconds.toFixed(1)} s, hosted by ` +
                        Object.entries(count).map(([host, n]) => `${host} ${n}`).join(", "));
        }
        const began = performance.now();
        const cpuBefore = cpu();
        const results = await Promise.all(replies.map((r) => {
            const done = r.next();
            r.worker.postMessage("play");
            return done;
        }));
        const seconds = (performance.now() - began) / 1000;
        const serverCpu = cpu() - cpuBefore;
        const peak = rss();
        const latencies = results.flat().sort((x, y) => x - y);
        console.log(`matches: ${MATCHES} live at once, their placements played in ${seconds.toFixed(1)} s by ${WORKERS} client threads, ${latencies.length} placements relayed; server CPU ${serverCpu.toFixed(2)} s`);
        console.log(`relay latency: p50 ${percentile(latencies, 50).toFixed(2)} ms, p99 ${percentile(latencies, 99).toFixed(2)} ms, max ${latencies[latencies.length - 1].toFixed(2)} ms`);
        console.log(`server memory${PODS > 1 ? " (all pods)" : ""}: ${(before / 1024).toFixed(1)} MB before sockets, ${(connected / 1024).toFixed(1)} MB with ${sockets} sockets (${perSocketKb.toFixed(1)} KB per socket), ${(peak / 1024).toFixed(1)} MB after the matches`);
        for (const r of replies) r.worker.postMessage("close");
        await Promise.all(replies.map((r) => r.next()));
    } finally {
        await Promise.all(servers.map(stopServer));
    }
}

async function idlePhase() {
    const server = await startServer(17900 + Math.floor(Math.random() * 50), 1);
    try {
        const users = 100;
        console.log(`phase 2: ${IDLE} idle authenticated sockets on a one-thread server (${users} users, open-file limit ${FD_LIMIT})`);
        const players = await inBatches(Array.from({ length: users }, (_, i) => "idle" + i), 32, (name) => signUp(server.port, name));
        const before = rssKb(server.child.pid);
        const began = performance.now();
        const sockets = await inBatches(Array.from({ length: IDLE }, (_, i) => players[i % users]), 500,
                                        (p) => openSocket(server.port, p.token));
        const seconds = (performance.now() - began) / 1000;
        await sleep(2000);
        const connected = rssKb(server.child.pid);
        // Every socket still answers after the wait.
        const probe = player(sockets[sockets.length - 1], "");
        probe.send({ cid: "probe", ping: {} });
        await probe.wait((f) => f.cid === "probe", 10000);
        console.log(`idle sockets: ${sockets.length} open in ${seconds.toFixed(1)} s; server memory ${(before / 1024).toFixed(1)} MB -> ${(connected / 1024).toFixed(1)} MB (${((connected - before) / sockets.length).toFixed(1)} KB per socket)`);
        for (const ws of sockets) ws.terminate();
    } finally {
        await stopServer(server);
    }
}

// Sign-ins or storage writes in a loop on `concurrency` keep-alive connections for `seconds`: the count of
// answered calls, and of failed ones.
async function requestLoop() {
    // Slots are numbered across all client threads (from `firstSlot`), so every connection writes objects of its
    // own and no two connections contend for one object.
    const { port, kind, players, concurrency, seconds, firstSlot = 0, allSlots = concurrency } = workerData;
    // node:http with kept-alive connections: fetch costs the client several times the CPU of a call, and the
    // client must not be what is measured.
    const agent = new http.Agent({ keepAlive: true, maxSockets: concurrency });
    const call = (method, target, authorization, body) => new Promise((resolve, reject) => {
        const request = http.request({ host: "127.0.0.1", port, method, path: target, agent,
                                       headers: { Authorization: authorization, "Content-Length": Buffer.byteLength(body) } },
                                     (reply) => {
                                         reply.resume();
                                         reply.on("end", () => resolve(reply.statusCode));
                                     });
        request.on("error", reject);
        request.end(body);
    });
    const end = performance.now() + seconds * 1000;
    let done = 0, failed = 0;
    async function one(slot) {
        for (let i = 0; performance.now() < end; i++) {
            const p = players[(slot + i * allSlots) % players.length];
            const status = process.env.LOAD_HEALTH ? await call("GET", "/healthcheck", "", "")
                : kind === "signin"
                ? await call("POST", "/v2/account/authenticate/email?create=false", KEY,
                             JSON.stringify({ email: `${p.name}@load.test`, password: "password123" }))
                : await call("PUT", "/v2/storage", "Bearer " + p.token,
                             JSON.stringify({ objects: [{ collection: "load", key: `k${slot}-${i % 100}`,
                                                          value: JSON.stringify({ slot, i }) }] }));
            if (status === 200) done++; else failed++;
        }
    }
    await Promise.all(Array.from({ length: concurrency }, (_, slot) => one(firstSlot + slot)));
    agent.destroy();
    parentPort.postMessage({ done, failed });
}

// One figure per core count: the server pinned to that many cores, the clients on client threads of their own.
async function throughputPhase(kind, coreCounts, seconds) {
    const what = kind === "signin" ? "e-mail sign-ins" : "storage writes";
    const where = PODS > 1 ? `${PODS} pods on one database, each` : "a server";
    console.log(`${kind}: ${what} per second on ${where} pinned to ${coreCounts.join(", ")} cores, ${seconds} s each`);
    for (const cores of coreCounts) {
        const servers = await startPods(18000 + Math.floor(Math.random() * 500), cores, cores);
        const cpuNow = () => servers.reduce((sum, s) => sum + cpuSeconds(s.child.pid), 0);
        try {
            const names = Array.from({ length: 64 }, (_, i) => "load" + i);
            const players = (await inBatches(names, 16, (name) => signUp(servers[0].port, name)))
                .map((p, i) => ({ ...p, name: names[i] }));
            // The same client load on every pod: its own client threads and connections.
            const workers = (kind === "signin" ? 2 : WORKERS) * PODS;
            const concurrency = PODS * (Number(process.env.LOAD_CONCURRENCY) || (kind === "signin" ? Math.max(4, 2 * cores) : 64));
            const cpuBefore = cpuNow();
            const began = performance.now();
            const perWorker = Math.ceil(concurrency / workers);
            const results = await Promise.all(Array.from({ length: workers }, (_, w) => new Promise((resolve, reject) => {
                const worker = new Worker(new URL(import.meta.url), { workerData: { port: servers[w % PODS].port, kind, players,
                    concurrency: perWorker, seconds, firstSlot: w * perWorker, allSlots: perWorker * workers }, argv: [] });
                worker.once("message", resolve);
                worker.once("error", reject);
            })));
            const elapsed = (performance.now() - began) / 1000;
            const cpu = cpuNow() - cpuBefore;
            const done = results.reduce((sum, r) => sum + r.done, 0);
            const failed = results.reduce((sum, r) => sum + r.failed, 0);
            console.log(`${kind} ${cores} cores${PODS > 1 ? ` x ${PODS} pods` : ""}: ${(done / elapsed).toFixed(1)}/s over ${elapsed.toFixed(1)} s` +
                        ` (${done} answered, ${failed} failed); server CPU ${cpu.toFixed(1)} s = ${(cpu / elapsed).toFixed(2)} cores busy,` +
                        ` ${(done / Math.max(cpu, 0.01)).toFixed(1)} per CPU-second`);
        } finally {
            await Promise.all(servers.map(stopServer));
        }
    }
}

async function clientThread() {
    const { share, pods } = workerData;
    const pairs = [];
    const connect = async (p) => Object.assign(player(await openSocket(p.port, p.token, p.podPath), p.uid),
                                               { token: p.token, podPath: p.podPath });
    for (const { index, a, b } of share) pairs.push({ index, a: await connect(a), b: await connect(b) });
    const command = () => new Promise((resolve) => parentPort.once("message", resolve));
    parentPort.postMessage(pairs.length * 2);
    await command();
    const matches = await Promise.all(pairs.map(({ index, a, b }) => setUpMatch(a, b, index, pods)));
    parentPort.postMessage(matches.map((match) => match.host));
    await command();
    const latencies = [];
    await Promise.all(matches.map((match) => playPlacements(match, latencies)));
    parentPort.postMessage(latencies);
    await command();
    for (const { players } of matches) for (const p of players) p.ws.terminate();
    parentPort.postMessage("closed");
}

if (isMainThread) {
    setTimeout(() => { console.error("load run timed out"); process.exit(2); }, 840000).unref();
    if (mode === "signin" || mode === "storage") {
        const coreCounts = coreListText.split(",").map(Number).map((n) => Math.min(n, os.cpus().length));
        await throughputPhase(mode, coreCounts, Number(secondsText));
    } else {
        await matchesPhase();
        if (IDLE > 0) await idlePhase();
    }
    process.exit(0);
} else if (workerData.kind) {
    await requestLoop();
} else {
    await clientThread();
}
