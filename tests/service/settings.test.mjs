// The settings file, the state reply, accept and draft, across restarts of
// the real program.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { api } from '../harness/http.mjs';
import { Sandbox, stop, WINDOWS } from '../harness/program.mjs';

function writeSettings(sandbox, text) {
  mkdirSync(path.dirname(sandbox.settingsFile), { recursive: true });
  writeFileSync(sandbox.settingsFile, text);
}

async function stateOf(sandbox) {
  const program = await sandbox.start();
  try {
    const reply = await api(program, '/api/state');
    assert.equal(reply.status, 200);
    return reply.text;
  } finally {
    await stop(program);
  }
}

describe('loading settings', () => {
  const folder = (sandbox) => JSON.stringify(sandbox.shown(sandbox.puzzlesFolder));
  const cases = [
    ['no file', null, '{"accepted":false,"draft":null,"folder":F}\n'],
    ['not JSON', 'accepted: yes', '{"accepted":false,"draft":null,"folder":F}\n'],
    ['empty', '', '{"accepted":false,"draft":null,"folder":F}\n'],
    ['text after the object', '{"accepted":true} x', '{"accepted":false,"draft":null,"folder":F}\n'],
    ['wrong-typed accepted, draft still read', '{"accepted":"yes","draft":{"title":"x"}}',
      '{"accepted":false,"draft":{"title":"x"},"folder":F}\n'],
    ['keys in any letter case, others ignored', '{"ACCEPTED":true,"Draft":[1, 2],"other":5}',
      '{"accepted":true,"draft":[1,2],"folder":F}\n'],
    ['draft re-escaped on the way out', '{"draft":{"t":"a<b>&c\u2028"}}',
      '{"accepted":false,"draft":{"t":"a\\u003cb\\u003e\\u0026c\\u2028"},"folder":F}\n'],
    ['draft kept byte for byte', '{"draft":{"n":1.50,"s":"\\u05d0\\/"}}',
      '{"accepted":false,"draft":{"n":1.50,"s":"\\u05d0\\/"},"folder":F}\n'],
  ];
  for (const [name, file, expected] of cases) {
    test(name, async () => {
      const sandbox = new Sandbox();
      if (file !== null) writeSettings(sandbox, file);
      assert.equal(await stateOf(sandbox), expected.replace('F', folder(sandbox)));
    });
  }

  test('the puzzles folder follows user-dirs.dirs', { skip: WINDOWS && 'the known folder: docs/windows.md' }, async () => {
    const sandbox = new Sandbox();
    writeFileSync(path.join(sandbox.dir('config'), 'user-dirs.dirs'),
      '# comment\nXDG_DOCUMENTS_DIR="$HOME/מסמכים"\n');
    const state = JSON.parse(await stateOf(sandbox));
    assert.equal(state.folder, path.join(sandbox.dir('home'), 'מסמכים', 'תפזורות'));
  });
});

describe('saving settings', () => {
  test('accept and draft write the whole file, indented, and survive a restart', async () => {
    const sandbox = new Sandbox();
    writeSettings(sandbox, '{"accepted":false,"other":1}');
    let program = await sandbox.start();
    try {
      const draft = '{"title": "<ב>", "words": "אב\\nגד", "level": "easy", "size": 0, "showList": true, "o": {}, "a": []}';
      assert.equal((await api(program, '/api/draft', draft + ' trailing')).text, 'true\n');
      assert.equal(readFileSync(sandbox.settingsFile, 'utf8'),
        '{\n  "accepted": false,\n  "draft": {\n    "title": "\\u003cב\\u003e",\n' +
        '    "words": "אב\\nגד",\n    "level": "easy",\n    "size": 0,\n    "showList": true,\n' +
        '    "o": {},\n    "a": []\n  }\n}');
      assert.equal((await api(program, '/api/accept', 'not json')).text, 'true\n');
      assert.equal((await api(program, '/api/accept')).text, 'true\n');
      assert.match(readFileSync(sandbox.settingsFile, 'utf8'), /^\{\n {2}"accepted": true,\n {2}"draft": \{/);
    } finally {
      await stop(program);
    }
    program = await sandbox.start();
    try {
      const state = JSON.parse((await api(program, '/api/state')).text);
      assert.equal(state.accepted, true);
      assert.deepEqual(state.draft.title, '<ב>');
    } finally {
      await stop(program);
    }
  });

  test('draft bodies: limits, errors and any JSON value', async () => {
    const sandbox = new Sandbox();
    const program = await sandbox.start();
    try {
      const fill = (size) => '{"t":"' + 'x'.repeat(size - 8) + '"}';
      assert.equal(fill(16384).length, 16384);
      const cases = [
        [fill(16384) + 'garbage', 200, 'true\n'],
        [fill(16385), 400, 'http: request body too large\n'],
        ['', 400, 'EOF\n'],
        ['   ', 400, 'EOF\n'],
        ['{"a":', 400, null],
        ['null', 200, 'true\n'],
      ];
      for (const [body, status, text] of cases) {
        const reply = await api(program, '/api/draft', body);
        assert.equal(reply.status, status, body.slice(0, 40));
        if (text) assert.equal(reply.text, text);
      }
      // The refused bodies left the last good one, null, in place.
      assert.equal((await api(program, '/api/state')).text.slice(0, 30), '{"accepted":false,"draft":null');
      assert.equal(readFileSync(sandbox.settingsFile, 'utf8'), '{\n  "accepted": false,\n  "draft": null\n}');
    } finally {
      await stop(program);
    }
  });

  test('a settings file that cannot be written is reported, and memory keeps the change', async () => {
    // A folder where the temporary file must go stops the write, even for root.
    const sandbox = new Sandbox();
    mkdirSync(path.join(sandbox.dir('config'), 'Velorin', 'settings.json.tmp'), { recursive: true });
    const program = await sandbox.start();
    try {
      const reply = await api(program, '/api/accept');
      assert.equal(reply.status, 400);
      // In Hebrew, naming the folder: never the system's own English text.
      assert.equal(reply.text, `לא הצלחנו לשמור את ההגדרות. אפשר להמשיך לעבוד, אבל בפתיחה הבאה של Velorin הטופס האחרון ואישור התנאים לא יחזרו. התיקייה: ${sandbox.shown(path.join(sandbox.dir('config'), 'Velorin'))}\n`);
      assert.match((await api(program, '/api/state')).text, /^\{"accepted":true/);
      assert.equal(existsSync(sandbox.settingsFile), false);
    } finally {
      await stop(program);
    }
  });
});
