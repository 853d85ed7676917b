// The program's life: the app window, a second start, the idle watchdog.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { api, request } from '../harness/http.mjs';
import { Sandbox, stop } from '../harness/program.mjs';
import { sleep } from '../harness/sleep.mjs';

// The app window's arguments, exactly; the profile as the program names it.
const windowArguments = (sandbox) => [...sandbox.browserExtra,
  '--app=http://127.0.0.1:47820/',
  `--user-data-dir=${sandbox.shown(path.join(sandbox.dir('cache'), 'Velorin', 'window'))}`,
  '--no-first-run', '--no-default-browser-check', '--disable-features=Translate',
  '--window-size=1280,860'];

describe('start', () => {
  test('opens the studio in an app window of the browser on PATH', async () => {
    const sandbox = new Sandbox();
    const program = await sandbox.start();
    try {
      assert.deepEqual(await sandbox.callsOnce('browser'), [windowArguments(sandbox)]);
      assert.deepEqual(sandbox.calls('opener'), []);
    } finally {
      await stop(program);
    }
  });

  test('without a browser, the default handler opens the address', async () => {
    const sandbox = new Sandbox();
    sandbox.remove('browser');
    const program = await sandbox.start();
    try {
      assert.deepEqual(await sandbox.callsOnce('opener'), [sandbox.openerArguments('http://127.0.0.1:47820/')]);
    } finally {
      await stop(program);
    }
  });

  test('the browser is the first found of its places, in order', async () => {
    const sandbox = new Sandbox();
    for (const place of sandbox.browsers) sandbox.fake(place);
    for (const [i, place] of sandbox.browsers.entries()) {
      sandbox.forgetCalls();
      const program = await sandbox.start();
      try {
        assert.deepEqual(await sandbox.callsOnce(place), [windowArguments(sandbox)], place);
        for (const later of sandbox.browsers.slice(i + 1)) assert.deepEqual(sandbox.calls(later), [], later);
      } finally {
        await stop(program);
      }
      sandbox.remove(place);
    }
  });

  test('a second start hands over to the running instance and leaves the settings alone', async () => {
    const first = new Sandbox();
    const program = await first.start();
    try {
      const second = new Sandbox();
      const began = performance.now();
      const ended = await second.run();
      assert.deepEqual(ended, { code: 0, signal: null });
      assert.ok(performance.now() - began < 3000, 'the second start ends at once');
      assert.deepEqual((await second.callsOnce('browser')).map((args) => args.find((a) => a.startsWith('--app='))),
        ['--app=http://127.0.0.1:47820/']);
      assert.equal(existsSync(path.join(second.dir('config'), 'Velorin')), false);
      // The first one still serves, with its own token.
      assert.equal((await api(program, '/api/ping')).text, 'true\n');
    } finally {
      await stop(program);
    }
  });

  test('every start makes a new token', async () => {
    const sandbox = new Sandbox();
    const tokens = [];
    for (let i = 0; i < 3; i++) {
      const program = await sandbox.start();
      tokens.push(program.token);
      await stop(program);
    }
    assert.equal(new Set(tokens).size, 3);
    for (const token of tokens) assert.match(token, /^[0-9a-f]{48}$/);
  });
});

describe('idle watchdog', () => {
  // The program looks every 5 s, so it ends between 45 and 50 s after it
  // took the last guarded call, somewhere between sending it and its answer;
  // the upper bound leaves room for a slow exit under Wine on a busy machine.
  test('ends the program with code 0 once no guarded call came for more than 45 s', { timeout: 90_000 }, async () => {
    const sandbox = new Sandbox();
    const program = await sandbox.start();
    const started = performance.now();
    let end = null, endedAt = null;
    program.exited.then((ended) => { end = ended; endedAt = performance.now(); });
    // Guarded calls keep it alive; rejected ones do not.
    await sleep(20_000);
    const pingSent = performance.now();
    assert.equal((await api(program, '/api/ping')).status, 200);
    const pingAnswered = performance.now();
    while (end === null && performance.now() - pingAnswered < 60_000) {
      await request({ method: 'POST', path: '/api/ping', headers: { 'X-Token': 'wrong' } }).catch(() => {});
      if (performance.now() - pingSent < 44_000) assert.equal(end, null, 'still alive before 45 s of silence');
      await sleep(1_000);
    }
    await program.exited;
    assert.deepEqual(end, { code: 0, signal: null });
    const silence = [(endedAt - pingAnswered) / 1000, (endedAt - pingSent) / 1000];
    assert.ok(silence[1] > 45 && silence[0] < 54, `ended after ${silence.join('–')} s of silence`);
    assert.ok((endedAt - started) / 1000 > 65, 'the early call kept it alive');
  });
});
