// A client that holds more connections than the program keeps: past its
// cap the program closes the longest-idle kept-alive connections, so a new
// client is still answered, and a connection in the middle of a request is
// never the one closed.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import net from 'node:net';
import { after, before, describe, test } from 'node:test';
import { answerTime, bestAnswerTime, flood } from '../harness/flood.mjs';
import { HOST, PORT } from '../harness/port.mjs';
import { Sandbox, WINDOWS, stop } from '../harness/program.mjs';
import { sleep } from '../harness/sleep.mjs';

// The descriptor limit most systems give a user's processes, and more
// connections than fit under it.
const FILE_LIMIT = 1024;
const HELD = 1100;

test('past the cap, idle connections are closed and a new client is answered', { timeout: 120_000 }, async () => {
  const program = await new Sandbox().start();
  const held = await flood(400);
  try {
    for (let i = 0; i < 300 && !held.closed(); i++) await sleep(100);
    assert.ok(held.closed() > 0, 'none of 400 idle connections was closed');
    let answered = null;
    for (let i = 0; i < 10 && answered === null; i++) answered = await answerTime();
    assert.notEqual(answered, null, 'a new request was not answered');
    // Idle connections are kept while there is room for them.
    assert.ok(held.closed() < 300, `${held.closed()} of 400 closed`);
  } finally {
    held.release();
    await stop(program);
  }
});

// Under Wine each new connection costs the program milliseconds (a thread
// and calls to Wine's server), so working through a thousand takes seconds
// whatever the program does; and Wine starts it without the shell that sets
// its limit.
const skip = WINDOWS && 'under Wine, 1,100 new connections take seconds to work through, and no descriptor limit applies';

describe(`${HELD} connections held under a ${FILE_LIMIT}-descriptor limit`, { skip }, () => {
  let program;
  before(async () => {
    const sandbox = new Sandbox();
    sandbox.prelude = `ulimit -n ${FILE_LIMIT}`;
    program = await sandbox.start();
  });
  after(async () => { await stop(program); });

  const descriptors = () => readdirSync(`/proc/${program.pid}/fd`).length;

  test('a new request is answered within 100 ms while they are held', { timeout: 60_000 }, async () => {
    const held = await flood(HELD);
    try {
      // The best of a few tries: the machine may be busy with other work.
      const best = await bestAnswerTime(5);
      assert.ok(best !== null && best < 100, `the best of 5 tries was answered in ${best} ms`);
      // The program keeps room to spare for its files and busy connections,
      // and does not drop idle connections while it has room for them.
      assert.ok(descriptors() < FILE_LIMIT / 2, `${descriptors()} descriptors open`);
      assert.ok(held.closed() < HELD - 100, `${held.closed()} of ${HELD} closed`);
    } finally {
      held.release();
    }
  });

  test('a connection in the middle of a request is not the one closed', { timeout: 60_000 }, async () => {
    // Its headers and half its body sent before the flood, the rest after it.
    const body = Buffer.from(JSON.stringify({ title: 'באמצע' }));
    const socket = net.connect(PORT, '127.0.0.1');
    await new Promise((resolve) => socket.once('connect', resolve));
    let received = '';
    socket.on('data', (chunk) => { received += chunk.toString('latin1'); });
    socket.on('error', () => {});
    socket.write(`POST /api/draft HTTP/1.1\r\nHost: ${HOST}\r\nX-Token: ${program.token}\r\n`
      + `Content-Length: ${body.length}\r\n\r\n`);
    socket.write(body.subarray(0, 5));
    const held = await flood(HELD);
    try {
      socket.write(body.subarray(5));
      for (let i = 0; i < 100 && !received.endsWith('true\n'); i++) await sleep(50);
      assert.match(received, /^HTTP\/1\.1 200 .*\r\n\r\ntrue\n$/s);
    } finally {
      socket.destroy();
      held.release();
    }
  });
});
