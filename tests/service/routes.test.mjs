// The route table, the guard and the reply forms, against the real program.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import net from 'node:net';
import { api, request } from '../harness/http.mjs';
import { PORT } from '../harness/port.mjs';
import { Sandbox, stop } from '../harness/program.mjs';

describe('routes and guard', () => {
  let sandbox, program;
  before(async () => {
    sandbox = new Sandbox();
    program = await sandbox.start();
  });
  after(() => stop(program));

  test('the studio page carries a fresh token and every placeholder filled', async () => {
    // Compression only costs time on loopback, so even a browser that asks for it gets plain bytes.
    const reply = await request({ path: '/', headers: { 'Accept-Encoding': 'br, gzip' } });
    assert.equal(reply.status, 200);
    assert.equal(reply.header('Content-Encoding'), undefined);
    assert.equal(reply.header('Content-Type'), 'text/html; charset=utf-8');
    assert.equal(reply.header('Cache-Control'), 'no-store');
    assert.equal(reply.header('X-Frame-Options'), 'DENY');
    assert.match(program.token, /^[0-9a-f]{48}$/);
    assert.doesNotMatch(reply.text, /__(TOKEN|PAGECSS|STUDIOCSS|SOLVECSS|WORDBANKS|STUDIOJS|EMBLEM|LOGO|CREDITJSON|TITLE|VERSION|PUZZLE)__/);
    assert.ok(reply.text.includes('data:image/png;base64,'));
    assert.ok(reply.text.includes('data:image/webp;base64,'));
    assert.ok(reply.text.includes('"התפזורת נוצרה בחינם בתוכנה של \\"Kelmora\\" · '));
  });

  test('paths outside the table are not found', async () => {
    for (const path of ['/index.html', '/api', '/api/ping/', '/API/PING', '/print/', '/x?y=1']) {
      const reply = await request({ method: 'POST', path, headers: { 'X-Token': program.token } });
      assert.equal(reply.status, 404, path);
      assert.equal(reply.text, '404 page not found\n', path);
      assert.equal(reply.header('Content-Type'), 'text/plain; charset=utf-8');
      assert.equal(reply.header('X-Content-Type-Options'), 'nosniff');
    }
  });

  test('unclean paths move to their clean form with the query kept', async () => {
    const cases = [
      ['//api/ping', '/api/ping'],
      ['/a/../print?k=1&auto=1', '/print?k=1&auto=1'],
      ['/./api/state', '/api/state'],
      ['/x//', '/x/'],
    ];
    for (const [from, to] of cases) {
      const reply = await request({ path: from });
      assert.equal(reply.status, 301, from);
      assert.equal(reply.header('Location'), to, from);
    }
  });

  test('the guard checks the token before the method, and only POST passes', async () => {
    const other = program.token.slice(0, -1) + (program.token.endsWith('0') ? '1' : '0');
    const cases = [
      { method: 'POST', headers: {}, status: 403, text: 'forbidden\n' },
      { method: 'GET', headers: { 'X-Token': 'wrong' }, status: 403, text: 'forbidden\n' },
      { method: 'POST', headers: { 'X-Token': other }, status: 403, text: 'forbidden\n' },
      { method: 'POST', headers: { 'X-Token': program.token + '0' }, status: 403, text: 'forbidden\n' },
      { method: 'GET', headers: { 'X-Token': program.token }, status: 405, text: 'method\n' },
      { method: 'POST', headers: { 'x-token': program.token }, status: 200, text: 'true\n' },
      { method: 'POST', headers: { 'X-TOKEN': program.token }, status: 200, text: 'true\n' },
    ];
    for (const { method, headers, status, text } of cases) {
      const reply = await request({ method, path: '/api/ping', headers, body: '{}' });
      assert.equal(reply.status, status, JSON.stringify({ method, headers }));
      assert.equal(reply.text, text);
    }
    const ok = await api(program, '/api/ping');
    assert.equal(ok.header('Content-Type'), 'application/json');
  });

  test('the print page needs the token and a stored puzzle', async () => {
    assert.equal((await request({ path: '/print' })).status, 403);
    assert.equal((await request({ path: '/print?k=' + program.token.toUpperCase() })).status, 403);
    const none = await request({ path: '/print?k=' + program.token });
    assert.equal(none.status, 404);
    assert.equal(none.text, '404 page not found\n');
  });

  test('a request whose headers stall is turned away after about 5 s', { timeout: 20_000 }, async () => {
    const socket = net.connect(PORT, '127.0.0.1');
    await new Promise((resolve) => socket.on('connect', resolve));
    socket.write('GET / HTTP/1.1\r\nHost: 127.0.0.1:47820\r\n');
    const began = performance.now();
    const answer = await new Promise((resolve) => socket.once('data', resolve));
    const seconds = (performance.now() - began) / 1000;
    socket.destroy();
    assert.match(answer.toString(), /^HTTP\/1\.1 400 /);
    assert.ok(seconds >= 4.5 && seconds < 8, `answered after ${seconds} s`);
  });

  test('only the service\'s own host names are answered', async () => {
    for (const host of ['127.0.0.1:47820', 'localhost:47820']) {
      assert.equal((await request({ path: '/', host })).status, 200, host);
    }
    for (const host of ['evil.example:47820', '127.0.0.1', 'localhost:80', null]) {
      const reply = await request({ path: '/', host });
      assert.equal(reply.status, 403, String(host));
      assert.equal(reply.text, 'forbidden\n');
    }
  });
});
