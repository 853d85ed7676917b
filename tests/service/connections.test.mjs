// Connections: the 5-second limit on a request's headers counts from the
// request's start, kept-alive connections wait for their client without a
// limit, and requests that arrive together are each answered.
import assert from 'node:assert/strict';
import net from 'node:net';
import { after, before, describe, test } from 'node:test';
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

describe('connections', () => {
  let program;
  before(async () => { program = await new Sandbox().start(); });
  after(async () => { await stop(program); });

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

  test('requests sent together on one connection are all answered, in order', async () => {
    const connection = await open();
    connection.socket.write(get('/') + get() + get('/print'));
    assert.deepEqual(await replies(connection, 3), [200, 404, 403]);
    connection.socket.destroy();
  });
});
