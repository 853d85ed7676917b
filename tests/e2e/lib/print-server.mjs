// Print pages made from records, served from a throw-away loopback server to a test file's browser
// session. It registers the file's before and after hooks: the server and a folder for the file's
// PDFs live as long as the file's tests.
import { before, after } from 'node:test';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { printPage } from './template.mjs';
import { servePages } from '../../harness/serve.mjs';

export function printPageServer(session, name) {
  const served = new Map();
  let server;
  let dir;
  before(async () => {
    server = await servePages((url) => served.get(url.pathname) ?? null);
    dir = mkdtempSync(path.join(tmpdir(), `velorin-${name}-`));
  });
  after(async () => {
    await server?.close();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });
  return {
    // A new tab showing the print page of `record`.
    async open(record) {
      const page = `/p${served.size}`;
      served.set(page, printPage(record));
      const tab = await session.browser.newPage();
      await tab.goto(server.base + page);
      return tab;
    },
    // The folder for the file's PDFs, and how many pages have been served so far.
    get dir() { return dir; },
    get count() { return served.size; },
  };
}
