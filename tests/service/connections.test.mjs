// Connections: the 5-second limit on a request's headers counts from the
// request's start, a body has 10 seconds from the end of its headers,
// kept-alive connections wait for their client without a limit, and
// requests that arrive together are each answered.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import net from 'node:net';
import { after, before, describe, test } from 'node:test';
import { answerTime, trickleBody } from '../harness/flood.mjs';
import { api } from '../harness/http.mjs';
import { HOST, PORT } from '../harness/port.mjs';
import { Sandbox, stop } from '../harness/program.mjs';
import { sleep } from '../harness/sleep.mjs';

// A raw connection that collects what the program sends and notes when it
// closed the connection.
async function open() {
  const socket = net.connect(PORT, '127.0.0.1');
  await new Promise((resolve, reject) => { socket.once('connect', resolve); socket.once('error', reject); });
  const connection = { socket, received: '', closedAt: null };
  socket.on('data', (chunk) => { connection.received += chunk.toString('latin1'); });
  socket.on('error', () => {});
  socket.on('close', () => { connection.closedAt = performance.now(); });
  return connection;
}

// Waits until `count` whole replies (status line, headers and a body of
// Content-Length bytes) have arrived; returns their status codes.
async function replies(connection, count, seconds = 5) {
  for (let waited = 0; waited < seconds * 20; waited++) {
    const statuses = [];
    let rest = connection.received;
    for (;;) {
      const end = rest.indexOf('\r\n\r\n');
      if (end < 0) break;
      const head = rest.slice(0, end);
      const length = Number(/\r\ncontent-length: *(\d+)/i.exec(head)?.[1] ?? 0);
      if (rest.length < end + 4 + length) break;
      statuses.push(Number(head.split(' ')[1]));
      rest = rest.slice(end + 4 + length);
    }
    if (statuses.length >= count) return statuses;
    await sleep(50);
  }
  throw new Error(`${count} replies did not arrive: ${JSON.stringify(connection.received.slice(0, 200))}`);
}

const get = (path = '/nothing') => `GET ${path} HTTP/1.1\r\nHost: ${HOST}\r\n\r\n`;

// A draft whose first value is whole in its first bytes, padded with spaces
// to `length`: served early, it would be stored.
function draftBody(title, length) {
  const start = Buffer.from(JSON.stringify({ title }));
  return Buffer.concat([start, Buffer.alloc(length - start.length, 0x20)]);
}

describe('connections', () => {
  let sandbox, program;
  before(async () => {
    sandbox = new Sandbox();
    program = await sandbox.start();
  });
  after(async () => { await stop(program); });

  const postDraft = () => `POST /api/draft HTTP/1.1\r\nHost: ${HOST}\r\nX-Token: ${program.token}`;

  test('headers trickled a line every 0.5 s are cut off 5 s after the request began', { timeout: 20_000 }, async () => {
    const connection = await open();
    const began = performance.now();
    connection.socket.write(`GET / HTTP/1.1\r\nHost: ${HOST}\r\n`);
    for (let line = 0; connection.closedAt === null && performance.now() - began < 12_000; line++) {
      await sleep(500);
      if (connection.closedAt === null) connection.socket.write(`X-Line-${line}: x\r\n`);
    }
    const seconds = (connection.closedAt - began) / 1000;
    assert.ok(connection.closedAt !== null, 'closed while the client was still sending');
    assert.match(connection.received, /^HTTP\/1\.1 400 /);
    assert.ok(seconds >= 4.5 && seconds < 7, `closed after ${seconds} s`);
  });

  test('a kept-alive connection idle for longer than the header limit still serves its next request', { timeout: 20_000 }, async () => {
    const connection = await open();
    connection.socket.write(get('/'));
    assert.deepEqual(await replies(connection, 1), [200]);
    await sleep(6_000);
    assert.equal(connection.closedAt, null, 'the idle connection is kept');
    connection.socket.write(get());
    assert.deepEqual(await replies(connection, 2), [200, 404]);
    connection.socket.destroy();
  });

  test('requests sent together on one connection are all answered, in order, up to an error reply, which closes it', async () => {
    const connection = await open();
    connection.socket.write(get('/') + get('/') + get() + get('/print'));
    assert.deepEqual(await replies(connection, 3), [200, 200, 404]);
    for (let waited = 0; connection.closedAt === null && waited < 100; waited++) await sleep(50);
    assert.notEqual(connection.closedAt, null, 'closed after the 404');
    assert.deepEqual(await replies(connection, 3), [200, 200, 404], 'and nothing after it');
  });

  test('a body that trickles in within 10 s of its headers is served', { timeout: 30_000 }, async () => {
    const body = draftBody('חנוכה', 40);
    const sent = body.length - 20;
    const { received } = await trickleBody({ head: postDraft(), body, sent, every: 200, atMost: 8_000 });
    assert.match(received, /^HTTP\/1\.1 200 .*\r\n\r\ntrue\n$/s);
    assert.match((await api(program, '/api/state')).text, /"draft":\{"title":"חנוכה"\}/);
  });

  // A few hundred at once, as one misbehaving client may hold them.
  test('bodies trickled at a byte a second are cut 10 s after their headers, unanswered and not served', { timeout: 60_000 }, async () => {
    assert.equal((await api(program, '/api/draft', JSON.stringify({ title: 'לפני' }))).status, 200);
    const settings = readFileSync(sandbox.settingsFile);
    const trickles = Array.from({ length: 200 }, () => trickleBody({
      head: postDraft(), body: draftBody('טיוטה שלא הגיעה', 1000), sent: 40, atMost: 25_000,
    }));
    // Meanwhile the program answers others.
    await sleep(1000);
    assert.notEqual(await answerTime(), null, 'a new request is answered while the bodies trickle');
    for (const { closedAfter, received, bytesSent } of await Promise.all(trickles)) {
      assert.ok(closedAfter !== null, `still connected after 25 s (${bytesSent} bytes sent)`);
      const seconds = closedAfter / 1000;
      assert.ok(seconds >= 9.5 && seconds < 20, `closed ${seconds} s after the headers`);
      assert.equal(received, '');
    }
    assert.deepEqual(readFileSync(sandbox.settingsFile), settings);
    assert.match((await api(program, '/api/state')).text, /"draft":\{"title":"לפני"\}/);
  });
});
