// What the studio tests share: the real program in a throw-away environment, a browser
// page on it, and the few steps that many tests take (building a puzzle, reading the grid).
import net from 'node:net';
import { Sandbox, stop, sleep, PORT } from '../../service/lib/program.mjs';

// A sandbox outlives one run of the program, so a second start sees the first one's settings.
export function tempHome() {
  return new Sandbox();
}

function listening() {
  return new Promise((resolve) => {
    const socket = net.connect(PORT, '127.0.0.1');
    socket.once('connect', () => { socket.destroy(); resolve(true); });
    socket.once('error', () => resolve(false));
  });
}

// The port is the program's one address; another run of it (a test elsewhere on this
// machine) would take this start over, so wait for it to end first.
export async function startApp(sandbox) {
  for (let i = 0; i < 600 && await listening(); i++) await sleep(200);
  const program = await sandbox.start();
  return {
    base: 'http://127.0.0.1:47820',
    token: program.token,
    stop: () => stop(program),
  };
}

export function api(app, route, body = {}) {
  return fetch(app.base + route, {
    method: 'POST',
    headers: { 'X-Token': app.token, 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
}

// Opens the studio and waits until it has taken in the saved state (the level's
// sentence is written only then). `owner` is the browser (each page then has storage of
// its own) or a browser context, whose pages share the page's origin storage as the
// windows of one browser profile do.
export async function openStudio(owner, app, viewport = { width: 1280, height: 860 }) {
  const shared = typeof owner.newContext !== 'function';
  const page = shared ? await owner.newPage() : await owner.newPage({ viewport });
  if (shared) await page.setViewportSize(viewport);
  const errors = [];
  page.on('pageerror', (err) => errors.push(err.message));
  await page.goto(app.base + '/');
  await page.locator('#levelHint:not(:empty)').waitFor();
  page.errors = errors;
  return page;
}

export const WORDS = ['שופר', 'סוכה', 'לולב', 'אתרוג', 'ראש השנה', 'יום כיפור', 'סליחות', 'תשרי'];

export async function buildPuzzle(page, words = WORDS) {
  await page.fill('#words', words.join('\n'));
  await page.click('#make');
  await page.locator('#stage .paper .sheet').waitFor();
}

// The letters of the preview's grid, row by row.
export function gridLetters(page) {
  return page.locator('.paper .sheet__cell').allTextContents();
}
