// The program under load and under kill -9: kept-alive connections mixing
// the page's requests for 10 s, and drafts posted while the program is
// killed at random moments. The long versions are bench/soak.mjs and
// bench/crash.mjs.
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { describe, test } from 'node:test';
import { api } from '../harness/http.mjs';
import { crashRounds, soak } from '../harness/load.mjs';
import { sanitized } from '../harness/proc.mjs';
import { Sandbox, stop } from '../harness/program.mjs';

describe('load', () => {
  test('16 kept-alive connections for 10 s: no errors, memory and threads settle', { timeout: 60_000 }, async () => {
    const sandbox = new Sandbox();
    const program = await sandbox.start();
    try {
      await api(program, '/api/accept');
      const run = await soak(program, { folder: sandbox.puzzlesFolder, seconds: 10, warmup: 2, connections: 16 });
      assert.equal(run.errors, 0, run.failures.join('; '));
      for (const [kind, count] of Object.entries(run.counts)) assert.ok(count > 0, `${kind} was served`);
      if (!sanitized(program.pid)) {
        assert.ok(run.rss.loaded <= run.rss.warm * 1.1,
          `resident memory ${run.rss.loaded} KiB after the soak, ${run.rss.warm} KiB after the warm-up`);
      }
      assert.ok(run.threads.settled <= run.threads.idle,
        `threads: ${run.threads.idle} idle before, ${run.threads.settled} once the clients have gone`);
    } finally {
      await stop(program);
      rmSync(sandbox.root, { recursive: true, force: true });
    }
  });
});

describe('kill -9', () => {
  test('50 kills while drafts are posted: the settings file always holds the last acknowledged draft or a later one', { timeout: 300_000 }, async () => {
    const sandbox = new Sandbox();
    try {
      const run = await crashRounds(sandbox, { rounds: 50 });
      assert.deepEqual(run.bad, []);
      assert.ok(run.acknowledgedTotal > 0, 'drafts were acknowledged');
    } finally {
      rmSync(sandbox.root, { recursive: true, force: true });
    }
  });
});
