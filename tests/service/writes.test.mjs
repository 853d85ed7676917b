// What the program leaves on disk: folders 0755 and files 0644 whatever the
// umask, the settings file flushed before it replaces the old one, and
// writes that fail (a file size limit stands in for a full disk) leave no
// broken file behind. Linux build only: modes, limits and strace are its own.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { api } from '../harness/http.mjs';
import { Sandbox, stop, WINDOWS } from '../harness/program.mjs';
import { puzzle } from '../harness/puzzles.mjs';

const SAVE_ERROR = 'לא הצלחנו לשמור את הקובץ. אולי הוא פתוח בתוכנה אחרת?\n';
const PDF_ERROR = 'לא הצלחנו ליצור PDF. אפשר להשתמש בכפתור ההדפסה ולבחור "שמירה כ-PDF".\n';

const json = (record) => JSON.stringify(record);
const mode = (file) => (statSync(file).mode & 0o777).toString(8);
const listing = (folder) => (existsSync(folder) ? readdirSync(folder).sort() : []);

describe('modes whatever the umask', { skip: WINDOWS }, () => {
  for (const umask of ['000', '077']) {
    test(`umask ${umask}: folders 0755, files 0644`, async () => {
      const sandbox = new Sandbox();
      sandbox.prelude = `umask ${umask}`;
      sandbox.fake('browser', { write: 1000 });  // the fake browser writes with the same umask
      const program = await sandbox.start();
      try {
        assert.equal((await api(program, '/api/accept')).status, 200);
        for (const kind of ['docx', 'pdf']) {
          const reply = await api(program, `/api/${kind}`, json(puzzle({ title: 'הרשאות' })));
          assert.equal(reply.status, 200, reply.text);
        }
      } finally {
        await stop(program);
      }
      const documents = path.join(sandbox.dir('home'), 'Documents');
      const velorin = path.dirname(sandbox.settingsFile);
      assert.deepEqual(
        Object.fromEntries([documents, sandbox.puzzlesFolder, velorin, sandbox.settingsFile,
          path.join(sandbox.puzzlesFolder, 'הרשאות.docx'), path.join(sandbox.puzzlesFolder, 'הרשאות.pdf')]
          .map((file) => [path.relative(sandbox.root, file), mode(file)])),
        {
          'home/Documents': '755',
          'home/Documents/תפזורות': '755',
          'config/Velorin': '755',
          'config/Velorin/settings.json': '644',
          'home/Documents/תפזורות/הרשאות.docx': '644',
          'home/Documents/תפזורות/הרשאות.pdf': '644',
        });
    });
  }
});

describe('the settings file', { skip: WINDOWS }, () => {
  test('is flushed to disk before it replaces the old one, and the rename after it', async (t) => {
    if (!existsSync('/usr/bin/strace')) return t.skip('needs strace (scripts/setup.sh --test)');
    const sandbox = new Sandbox();
    const program = await sandbox.start();
    const log = path.join(sandbox.root, 'strace.log');
    // Every thread of the running program, from now on.
    const tracer = spawn('/usr/bin/strace', ['-f', '-o', log, '-e', 'trace=openat,fsync,fdatasync,rename,renameat,renameat2',
      '-p', String(program.pid)], { stdio: ['ignore', 'ignore', 'pipe'] });
    const traced = new Promise((resolve) => tracer.on('exit', resolve));
    try {
      await new Promise((resolve, reject) => {
        tracer.stderr.on('data', (chunk) => { if (chunk.toString().includes('attached')) resolve(); });
        traced.then(() => reject(new Error('strace ended')));
      });
      assert.equal((await api(program, '/api/draft', '{"title":"שמור"}')).status, 200);
    } finally {
      tracer.kill('SIGINT');
      await traced;
      await stop(program);
    }
    const calls = readFileSync(log, 'utf8').split('\n');
    const after = (start, pattern) => calls.findIndex((line, i) => i > start && pattern.test(line));
    const fd = (index) => /= (\d+)$/.exec(calls[index])?.[1];
    const tmp = after(-1, /openat\(.*\/settings\.json\.tmp", .*O_CREAT.* = \d+$/);
    const tmpSynced = after(tmp, new RegExp(`f(data)?sync\\(${fd(tmp)}\\) += 0`));
    const renamed = after(tmpSynced, /rename(at2?)?\(.*\/settings\.json\.tmp", .*\/settings\.json"(, \d+)?\) += 0$/);
    const folder = after(renamed, /openat\(.*\/Velorin", O_RDONLY.*O_DIRECTORY.* = \d+$/);
    const folderSynced = after(folder, new RegExp(`fsync\\(${fd(folder)}\\) += 0`));
    assert.ok([tmp, tmpSynced, renamed, folder, folderSynced].every((i) => i >= 0),
      `temporary file ${tmp}, its fsync ${tmpSynced}, rename ${renamed}, folder ${folder}, its fsync ${folderSynced}\n${calls.join('\n')}`);
  });
});

describe('writes that fail', { skip: WINDOWS }, () => {
  // Files may grow to 8192 bytes: a Word document does not fit.
  const limited = () => {
    const sandbox = new Sandbox();
    sandbox.prelude = "trap '' XFSZ\nulimit -f 16";
    return sandbox;
  };

  test('a Word document that does not fit: the save message, and no file', async () => {
    const sandbox = limited();
    const program = await sandbox.start();
    try {
      const reply = await api(program, '/api/docx', json(puzzle({ title: 'גדול מדי' })));
      assert.equal(reply.status, 400);
      assert.equal(reply.text, SAVE_ERROR);
      assert.deepEqual(listing(sandbox.puzzlesFolder), []);
    } finally {
      await stop(program);
    }
  });

  test('a draft that does not fit: reported; the file keeps the last one, memory the new one', async () => {
    const sandbox = limited();
    const program = await sandbox.start();
    try {
      assert.equal((await api(program, '/api/draft', '{"title":"קטן"}')).status, 200);
      const before = readFileSync(sandbox.settingsFile, 'utf8');
      const big = json({ title: 'גדול', words: 'מילה\n'.repeat(1000) });
      const reply = await api(program, '/api/draft', big);
      assert.equal(reply.status, 400);
      assert.notEqual(reply.text, 'true\n');
      assert.equal(readFileSync(sandbox.settingsFile, 'utf8'), before);
      assert.deepEqual(listing(path.dirname(sandbox.settingsFile)), ['settings.json']);
      assert.equal(JSON.parse((await api(program, '/api/state')).text).draft.title, 'גדול');
    } finally {
      await stop(program);
    }
  });

  test('a PDF that cannot be moved into place: the PDF message, no .part, what was in the way untouched', async () => {
    const sandbox = new Sandbox();
    // After printing, something takes the PDF's name: a folder with a file in it.
    sandbox.fake('browser', `${sandbox.layout.shell({ write: 1000 })}
target="\${out%.part}"
/bin/rm -f "$target"
/bin/mkdir "$target"
echo mine > "$target/keep"`);
    const program = await sandbox.start();
    try {
      const reply = await api(program, '/api/pdf', json(puzzle({ title: 'בדרך' })));
      assert.equal(reply.status, 400);
      assert.equal(reply.text, PDF_ERROR);
      assert.deepEqual(listing(sandbox.puzzlesFolder), ['בדרך.pdf']);
      assert.equal(readFileSync(path.join(sandbox.puzzlesFolder, 'בדרך.pdf', 'keep'), 'utf8'), 'mine\n');
    } finally {
      await stop(program);
    }
  });
});
