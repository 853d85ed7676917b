// A stand-in for the program's loopback service, answering the studio page's routes the way
// the real one does, for working on the page without the executable. The settings live in a
// JSON file inside `home`, so a stop and a new start behave like a restart of the program.
import http from 'node:http';
import { readFileSync, writeFileSync, existsSync } from 'node:fs';
import path from 'node:path';
import { fillTemplate, readWeb, printPage } from '../lib/template.mjs';

const TOKEN = 'ab'.repeat(24);

export async function startFake(home) {
  const file = path.join(home, 'fake-settings.json');
  const settings = existsSync(file) ? JSON.parse(readFileSync(file, 'utf8')) : { accepted: false, draft: null };
  const save = () => writeFileSync(file, JSON.stringify(settings));
  const studio = fillTemplate(readWeb('studio.html'), { token: TOKEN });
  let last = null;

  const api = {
    '/api/state': () => ({ accepted: settings.accepted, draft: settings.draft, folder: path.join(home, 'Documents', 'תפזורות') }),
    '/api/ping': () => true,
    '/api/accept': () => { settings.accepted = true; save(); return true; },
    '/api/draft': (body) => { settings.draft = JSON.parse(body); save(); return true; },
    '/api/print': (body) => { last = JSON.parse(body); return { url: `/print?k=${TOKEN}&auto=1` }; },
    '/api/docx': (body) => { last = JSON.parse(body); return { name: 'תפזורת.docx', path: '/tmp/תפזורת.docx' }; },
    '/api/pdf': () => { throw new Error('לא הצלחנו ליצור PDF.'); },
    '/api/open': () => true,
  };

  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const send = (status, type, body) => { res.writeHead(status, { 'Content-Type': type }); res.end(body); };
    let body = '';
    req.on('data', (chunk) => { body += chunk; });
    req.on('end', () => {
      if (url.pathname === '/') return send(200, 'text/html; charset=utf-8', studio);
      if (url.pathname === '/print') {
        if (url.searchParams.get('k') !== TOKEN) return send(403, 'text/plain', 'forbidden\n');
        if (!last) return send(404, 'text/plain', '404 page not found\n');
        return send(200, 'text/html; charset=utf-8', printPage(last));
      }
      const op = api[url.pathname];
      if (!op) return send(404, 'text/plain', '404 page not found\n');
      if (req.headers['x-token'] !== TOKEN) return send(403, 'text/plain', 'forbidden\n');
      if (req.method !== 'POST') return send(405, 'text/plain', 'method\n');
      try {
        send(200, 'application/json', JSON.stringify(op(body)) + '\n');
      } catch (err) {
        send(400, 'text/plain; charset=utf-8', err.message + '\n');
      }
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    base: `http://127.0.0.1:${server.address().port}`,
    token: TOKEN,
    stop: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
