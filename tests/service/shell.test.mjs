// velorin.exe and the Windows shell as a teacher meets them: what "open the
// file" and "open the folder" hand on reaches the program chosen for it with
// the exact Unicode path, whatever the prefix's ANSI code page (the CTest
// suite runs this file in a prefix of code page 1252 and again in one of
// 1255); a target path past 260 characters saves; a folder that takes no
// new file is told in Hebrew after one try.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { api } from '../harness/http.mjs';
import { Sandbox, stop, WINDOWS } from '../harness/program.mjs';
import { puzzle } from '../harness/puzzles.mjs';

// What stopped the save, in each system's terms, then the way out that both share.
const REFUSED = (WINDOWS
  ? 'Windows לא מאפשר ל־Velorin לשמור קבצים בתיקייה. אפשר לאשר את Velorin בהגדרה "גישה מבוקרת לתיקיות" של אבטחת Windows, '
  : 'אין ל־Velorin הרשאה לשמור קבצים בתיקייה. אפשר לתת ל־Velorin הרשאת כתיבה בתיקייה, ')
  + 'או להשתמש בכפתור ההדפסה, לבחור "שמירה כ-PDF" ולשמור במקום אחר. התיקייה: ';

// The prefix's code page for programs that are not Unicode.
function codePage() {
  const out = execFileSync('wine', ['reg', 'query', 'HKLM\\System\\CurrentControlSet\\Control\\Nls\\CodePage', '/v', 'ACP'],
    { env: process.env, encoding: 'utf8' });
  return out.match(/ACP\s+REG_SZ\s+(\d+)/)[1];
}

describe('opening with the shell', { skip: !WINDOWS && 'for the Windows build' }, () => {
  let sandbox, program;
  before(async () => {
    sandbox = new Sandbox();
    sandbox.fake('browser', { write: 2000 });  // a PDF the export takes
    program = await sandbox.start();
  });
  after(() => stop(program));

  test('runs in the code page it was given', () => {
    const wanted = process.env.VELORIN_CODE_PAGE ?? '1252';
    assert.equal(codePage(), wanted);
  });

  // A title with Hebrew and an emoji, which no ANSI code page holds whole.
  const title = 'כלבים 🐶';
  for (const kind of ['docx', 'pdf', 'html']) {
    test(`"open the file" on a saved "${title}.${kind}" reaches its program with the exact path`, async () => {
      const reply = await api(program, `/api/${kind}`, JSON.stringify(puzzle({ title })));
      assert.equal(reply.status, 200, reply.text);
      const saved = JSON.parse(reply.text);
      assert.equal(saved.path, sandbox.shown(path.join(sandbox.puzzlesFolder, `${title}.${kind}`)));
      sandbox.forgetCalls();
      assert.equal((await api(program, '/api/open', JSON.stringify({ path: saved.path }))).text, 'true\n');
      assert.deepEqual(await sandbox.callsOnce('opener'), [[saved.path]]);
    });
  }

  test('"open the folder" reaches the file manager with the exact path of "תפזורות"', async () => {
    sandbox.forgetCalls();
    assert.equal((await api(program, '/api/open', '{}')).text, 'true\n');
    assert.deepEqual(await sandbox.callsOnce('opener'), [[sandbox.shown(sandbox.puzzlesFolder)]]);
  });
});

describe('saving where Windows makes it hard', { skip: !WINDOWS && 'for the Windows build' }, () => {
  const shellFolders = 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders';
  const setDocuments = (folder) => execFileSync('wine', ['reg', 'add', shellFolders, '/v', 'Personal', '/t', 'REG_EXPAND_SZ',
    '/d', folder, '/f'], { env: process.env, stdio: 'ignore' });

  test('a target path of more than 300 characters saves', async (t) => {
    const sandbox = new Sandbox();
    // Documents moved deep into a synced folder, as OneDrive does (Wine's
    // shell gives a Documents folder of less than 260 characters only).
    const deep = path.join(sandbox.dir('home'), 'OneDrive - משרד החינוך', ...Array(13).fill('מסמכים של הכיתה'));
    mkdirSync(deep, { recursive: true });
    setDocuments(sandbox.shown(deep));
    t.after(() => {
      setDocuments('%USERPROFILE%\\Documents');
      rmSync(path.join(sandbox.dir('home'), 'OneDrive - משרד החינוך'), { recursive: true, force: true });
    });
    const program = await sandbox.start();
    try {
      const title = 'חיות הבית והחצר, החווה והיער, הים והמדבר, וגם השמיים';
      const reply = await api(program, '/api/docx', JSON.stringify(puzzle({ title })));
      assert.equal(reply.status, 200, reply.text);
      const saved = JSON.parse(reply.text);
      assert.ok(saved.path.length > 300, `${saved.path.length} characters`);
      assert.equal(saved.path, sandbox.shown(path.join(deep, 'תפזורות', `${title}.docx`)));
      assert.ok(existsSync(path.join(deep, 'תפזורות', `${title}.docx`)));
    } finally {
      await stop(program);
    }
  });
});

// A folder that exists but takes no new file: chmod stops anyone but root,
// and root an immutable folder (chattr, where the file system has it).
function refuseWrites(folder) {
  mkdirSync(folder, { recursive: true });
  chmodSync(folder, 0o555);
  try { execFileSync('chattr', ['+i', folder], { stdio: 'ignore' }); } catch { /* not root, or no such file system */ }
  const probe = path.join(folder, 'probe');
  try {
    writeFileSync(probe, '');
    rmSync(probe);
    return false;
  } catch {
    return true;
  }
}

function allowWrites(folder) {
  try { execFileSync('chattr', ['-i', folder], { stdio: 'ignore' }); } catch { /* was never set */ }
  chmodSync(folder, 0o755);
}

describe('a puzzles folder that cannot be written', () => {
  for (const kind of ['docx', 'pdf']) {
    test(`the ${kind} save says so in Hebrew, after one try, and leaves nothing`, async (t) => {
      const sandbox = new Sandbox();
      sandbox.fake('browser', { write: 2000 });
      if (!refuseWrites(sandbox.puzzlesFolder)) {
        allowWrites(sandbox.puzzlesFolder);
        t.skip('this machine lets the tests write into any folder');
        return;
      }
      t.after(() => allowWrites(sandbox.puzzlesFolder));
      const program = await sandbox.start();
      try {
        const began = Date.now();
        const reply = await api(program, `/api/${kind}`, JSON.stringify(puzzle({ title: 'נעול' })));
        assert.equal(reply.status, 400);
        assert.equal(reply.text, `${REFUSED}${sandbox.shown(sandbox.puzzlesFolder)}\n`);
        assert.deepEqual(readdirSync(sandbox.puzzlesFolder), []);
        assert.deepEqual(sandbox.calls('browser').filter((call) => call.some((a) => a.startsWith('--print-to-pdf'))), [],
          'no browser started for a folder that takes nothing');
        t.diagnostic(`answered in ${Date.now() - began} ms`);
      } finally {
        await stop(program);
      }
    });
  }
});
