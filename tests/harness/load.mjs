// Load and crash runs against the real program, shared by the service tests
// (short) and the benchmarks (long): a soak of kept-alive connections mixing
// the page's requests, and kill -9 at random moments while drafts are posted.
import http from 'node:http';
import path from 'node:path';
import { existsSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { PORT } from './port.mjs';
import { rssKiB, threadCount } from './proc.mjs';
import { stop } from './program.mjs';
import { puzzle } from './puzzles.mjs';
import { sleep } from './sleep.mjs';

// One request on a kept-alive connection of `agent`: { status, text }.
function call(agent, method, path, token, body) {
  return new Promise((resolve, reject) => {
    const headers = { 'X-Token': token };
    if (body !== undefined) headers['Content-Length'] = Buffer.byteLength(body);
    const request = http.request({ host: '127.0.0.1', port: PORT, method, path, agent, headers }, (reply) => {
      const chunks = [];
      reply.on('data', (chunk) => chunks.push(chunk));
      reply.on('end', () => resolve({ status: reply.statusCode, text: Buffer.concat(chunks).toString('utf8') }));
      reply.on('error', reject);
    });
    request.on('error', reject);
    request.end(body);
  });
}

// The page's requests, each with what a right reply looks like. The DOCX
// gets a title of its own each time, and its file in `folder` (the puzzles
// folder, as this side sees it) is removed at once.
function mix(program, folder) {
  let serial = 0;
  const page = Buffer.byteLength(program.page);
  return [
    ['GET /', async (agent) => {
      const reply = await call(agent, 'GET', '/', program.token);
      return reply.status === 200 && Buffer.byteLength(reply.text) === page;
    }],
    ['ping', async (agent) => {
      const reply = await call(agent, 'POST', '/api/ping', program.token, '{}');
      return reply.status === 200 && reply.text === 'true\n';
    }],
    ['state', async (agent) => {
      const reply = await call(agent, 'POST', '/api/state', program.token, '{}');
      return reply.status === 200 && 'draft' in JSON.parse(reply.text);
    }],
    ['draft', async (agent) => {
      const draft = JSON.stringify({ title: `טיוטה ${++serial}`, words: 'כלב\nחתול', level: 'easy' });
      const reply = await call(agent, 'POST', '/api/draft', program.token, draft);
      return reply.status === 200 && reply.text === 'true\n';
    }],
    ['docx', async (agent) => {
      const record = puzzle({ title: `עומס ${++serial}`, solution: true });
      const reply = await call(agent, 'POST', '/api/docx', program.token, JSON.stringify(record));
      if (reply.status !== 200) return false;
      const file = path.join(folder, JSON.parse(reply.text).name);
      const written = existsSync(file);
      rmSync(file, { force: true });
      return written;
    }],
  ];
}

// Runs `connections` kept-alive clients, each going round the mix, for
// `warmup` and then `seconds` more; `folder` is the puzzles folder. Returns counts per kind, errors (with
// the first few reasons), and the program's resident memory and threads:
// idle before, after the warm-up, at the end of the soak (connections still
// open), and once the clients have closed them and the program is idle.
export async function soak(program, { folder, seconds, warmup = 2, connections = 16 }) {
  const kinds = mix(program, folder);
  const counts = Object.fromEntries(kinds.map(([name]) => [name, 0]));
  const failures = [];
  let errors = 0;
  await sleep(300);  // the window opener's thread ends just after the start
  const idleThreads = threadCount(program.pid);
  const idleRss = rssKiB(program.pid);
  let warmRss = null;
  const warmedAt = performance.now() + warmup * 1000;
  const endAt = warmedAt + seconds * 1000;

  const client = async (index) => {
    const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
    try {
      for (let turn = index; performance.now() < endAt; turn++) {
        const [name, run] = kinds[turn % kinds.length];
        let ok = false;
        try {
          ok = await run(agent);
        } catch (error) {
          if (failures.length < 5) failures.push(`${name}: ${error.message}`);
        }
        if (ok) counts[name]++;
        else {
          errors++;
          if (failures.length < 5) failures.push(`${name}: wrong reply`);
        }
      }
    } finally {
      agent.destroy();
    }
  };

  // Memory and threads are read while the connections are still open.
  let loadedRss = null;
  let loadedThreads = null;
  const watcher = (async () => {
    await sleep(Math.max(0, warmedAt - performance.now()));
    warmRss = rssKiB(program.pid);
    await sleep(Math.max(0, endAt - 200 - performance.now()));
    loadedRss = rssKiB(program.pid);
    loadedThreads = threadCount(program.pid);
  })();
  await Promise.all([watcher, ...Array.from({ length: connections }, (_, i) => client(i))]);
  // The connections' threads end once they see their client close.
  let settledThreads = threadCount(program.pid);
  for (let i = 0; i < 100 && settledThreads > idleThreads; i++) {
    await sleep(50);
    settledThreads = threadCount(program.pid);
  }
  return {
    counts, errors, failures,
    requests: Object.values(counts).reduce((a, b) => a + b, 0),
    rss: { idle: idleRss, warm: warmRss, loaded: loadedRss, settled: rssKiB(program.pid) },
    threads: { idle: idleThreads, loaded: loadedThreads, settled: settledThreads },
  };
}

// Posts numbered drafts one after another, as the page does, and kills the
// program with SIGKILL after `delayMs`. Returns the highest draft number
// the program acknowledged and the highest it was sent.
export async function postDraftsUntilKilled(program, { from, delayMs, padding = 8000 }) {
  let acknowledged = null;
  let sent = null;
  let killed = false;
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  // Under Wine the connection can outlive the killed program (Wine's server
  // holds the socket): closing it ends a request that is under way.
  const killer = sleep(delayMs).then(async () => {
    killed = true;
    await stop(program);
    agent.destroy();
  });
  // A draft near the body limit, so that a kill often lands inside a write.
  const filler = 'ש'.repeat(padding / 2);
  for (let n = from; !killed; n++) {
    sent = n;
    try {
      const reply = await call(agent, 'POST', '/api/draft', program.token, JSON.stringify({ n, filler }));
      if (reply.status === 200 && reply.text === 'true\n') acknowledged = n;
    } catch {
      break;  // the program is gone
    }
  }
  await killer;
  return { acknowledged, sent };
}

// What the settings file holds after a crash: { exists, parses, n }.
export function settingsAfterCrash(file) {
  if (!existsSync(file)) return { exists: false, parses: false, n: null };
  try {
    const settings = JSON.parse(readFileSync(file, 'utf8'));
    return { exists: true, parses: true, n: settings.draft?.n ?? null };
  } catch {
    return { exists: true, parses: false, n: null };
  }
}

// Rounds of: start the program, post drafts, kill it at a random moment
// (up to `maxDelayMs` into the posting), then read the settings file. Every
// round's outcome is checked against the drafts acknowledged so far: the
// file must parse and hold the last acknowledged draft or a later one
// (never one the program was not sent). Returns the bad rounds, and in how
// many rounds the kill left a half-written file beside the settings.
export async function crashRounds(sandbox, { rounds, maxDelayMs = 250 }) {
  const bad = [];
  let lastAcknowledged = null;
  let lastSent = null;
  let insideWrite = 0;
  let acknowledgedTotal = 0;
  const folder = path.dirname(sandbox.settingsFile);
  for (let round = 1; round <= rounds; round++) {
    const program = await sandbox.start();
    const from = (lastSent ?? 0) + 1;
    const { acknowledged, sent } = await postDraftsUntilKilled(program, {
      from, delayMs: Math.random() * maxDelayMs,
    });
    if (acknowledged !== null) {
      acknowledgedTotal += acknowledged - from + 1;
      lastAcknowledged = acknowledged;
    }
    if (sent !== null) lastSent = sent;
    const file = settingsAfterCrash(sandbox.settingsFile);
    const fine = lastAcknowledged === null
      ? !file.exists || (file.parses && file.n !== null && file.n <= lastSent)
      : file.parses && file.n !== null && file.n >= lastAcknowledged && file.n <= lastSent;
    if (!fine) bad.push({ round, lastAcknowledged, lastSent, file });
    if (existsSync(folder) && readdirSync(folder).some((name) => name !== 'settings.json')) insideWrite++;
  }
  return { rounds, bad, insideWrite, acknowledgedTotal };
}
