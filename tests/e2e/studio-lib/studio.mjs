// What the studio tests share: a program to talk to, a browser page on it, and the
// few steps that many tests take (accepting the terms, building a puzzle).
import { mkdtempSync, existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startProgram } from './program.mjs';
import { startFake } from './fake-service.mjs';

export function tempHome() {
  return mkdtempSync(path.join(os.tmpdir(), 'velorin-studio-'));
}

// The real executable when there is one; the stand-in service otherwise.
export function startApp(home) {
  const bin = process.env.VELORIN_BIN;
  return bin && existsSync(bin) ? startProgram(home) : startFake(home);
}

export function api(app, route, body = {}) {
  return fetch(app.base + route, {
    method: 'POST',
    headers: { 'X-Token': app.token, 'Content-Type': 'application/json' },
    body: typeof body === 'string' ? body : JSON.stringify(body),
  });
}

// Opens the studio and waits until it has taken in the saved state (the level's
// sentence is written only then).
export async function openStudio(browser, app, viewport = { width: 1280, height: 860 }) {
  const page = await browser.newPage({ viewport });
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
