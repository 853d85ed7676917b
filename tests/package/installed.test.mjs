// The installed program, started by name from PATH as the menu entry starts it.
// Run by tests/package/deb.sh between `dpkg -i` and `dpkg -r`, in a network
// namespace of its own. The sandbox is left in place: the script checks that
// the settings and the puzzle written here outlive the package.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readlinkSync, readdirSync } from 'node:fs';
import { api } from '../harness/http.mjs';
import { Sandbox, stop } from '../harness/program.mjs';
import { puzzle } from '../harness/puzzles.mjs';

test('velorin from PATH serves the studio, opens its window and saves', async () => {
  assert.equal(process.env.VELORIN_BIN, 'velorin', 'run by deb.sh, which starts the program by name');
  const sandbox = new Sandbox();
  // The fake browser comes first; the system folders hold the installed program.
  const program = await sandbox.start({ PATH: `${sandbox.dir('bin')}:/usr/bin:/bin` });
  try {
    assert.equal(readlinkSync(`/proc/${program.pid}/exe`), '/usr/bin/velorin');
    assert.match(program.page, /<html/);
    assert.ok(program.page.includes(`גרסה ${process.env.VELORIN_VERSION}.`), 'the page shows the version');
    const [window] = await sandbox.callsOnce('chromium');
    assert.ok(window.includes('--app=http://127.0.0.1:47820/'), JSON.stringify(window));

    assert.equal((await api(program, '/api/accept')).status, 200);
    const saved = await api(program, '/api/docx', JSON.stringify(puzzle()));
    assert.equal(saved.status, 200, saved.text);
    assert.deepEqual(readdirSync(sandbox.puzzlesFolder), ['חיות הבית.docx']);
  } finally {
    await stop(program);
  }
  console.log(`sandbox: ${sandbox.root}`);
});
