// Saving puzzles as DOCX and PDF into the puzzles folder, their names, the
// PDF export through a real and through fake browsers, and /api/open.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { useRealBrowser } from '../harness/chromium.mjs';
import { api, request } from '../harness/http.mjs';
import { pdfArguments, pdfLines, pdfPages } from '../harness/pdf.mjs';
import { Sandbox, stop, WINDOWS } from '../harness/program.mjs';
import { grid, puzzle } from '../harness/puzzles.mjs';
import { sleep } from '../harness/sleep.mjs';

const INVALID = 'התפזורת לא תקינה\n';
const SAVE_ERROR = 'לא הצלחנו לשמור את הקובץ. אולי הוא פתוח בתוכנה אחרת?\n';
const PDF_ERROR = 'לא הצלחנו ליצור PDF. אפשר להשתמש בכפתור ההדפסה ולבחור "שמירה כ-PDF".\n';
const FOLDER_ERROR = 'לא הצלחנו ליצור את התיקייה ';
const FORBIDDEN = 'forbidden\n';

const json = (record) => JSON.stringify(record);
const reverse = (text) => [...text].reverse().join('');
const save = (program, kind, record) => api(program, `/api/${kind}`, json(record));

// Files of the puzzles folder whose names start with `prefix`, sorted.
function filesOf(sandbox, prefix = '') {
  if (!existsSync(sandbox.puzzlesFolder)) return [];
  return readdirSync(sandbox.puzzlesFolder).filter((name) => name.startsWith(prefix)).sort();
}

async function printedTitle(program) {
  const page = (await request({ path: '/print?k=' + program.token })).text;
  return /"title":("(?:[^"\\]|\\.)*")/.exec(page)?.[1];
}

describe('saving with the real browser', { skip: WINDOWS && 'no Edge runs under Wine (docs/windows.md)' }, () => {
  const sandbox = new Sandbox();
  let program;
  before(async () => {
    useRealBrowser(sandbox);
    program = await sandbox.start();
  });
  after(() => stop(program));

  // Two exports at once, told apart by title, grid and solution page.
  const exports = [
    { record: puzzle({ title: 'חיות הבית' }), pages: 1 },
    {
      record: puzzle({ title: 'פירות הקיץ', grid: grid(12, (r, c) => 'שרקצפעסנמלכי'[(r + c * 5) % 12]), solution: true }),
      pages: 2,
    },
  ];

  test('two exports at once each print their own puzzle, one A4 page per sheet', async () => {
    const replies = await Promise.all(exports.map(({ record }) => save(program, 'pdf', record)));
    for (const [i, { record, pages }] of exports.entries()) {
      const reply = replies[i];
      assert.equal(reply.status, 200, reply.text);
      const target = path.join(sandbox.puzzlesFolder, `${record.title}.pdf`);
      assert.equal(reply.text, json({ name: `${record.title}.pdf`, path: target }) + '\n');
      const info = pdfPages(target);
      assert.equal(info.pages, pages, record.title);
      for (const size of info.sizes) assert.match(size, /^59[45]\.?\d* x 84[12]\.?\d* pts \(A4\)/);
      const lines = pdfLines(target);
      assert.ok(lines.includes(record.title) || lines.includes(reverse(record.title)), `${record.title} in ${lines.slice(0, 3)}`);
      // The cells come out one letter a line, row after row.
      const cells = lines.filter((line) => /^\p{Script=Hebrew}$/u.test(line)).join('');
      const rows = record.grid.map((row) => row.join(''));
      assert.ok(cells.includes(rows.join('')) || cells.includes(rows.map(reverse).join('')), `${record.title}: ${cells.slice(0, 40)}`);
    }
    assert.deepEqual(filesOf(sandbox), exports.map(({ record }) => `${record.title}.pdf`).sort());
    assert.ok(existsSync(path.join(sandbox.dir('cache'), 'Velorin', 'pdf')), 'its own browser profile');
  });

  test('a Word document: name and path, a ZIP file in the puzzles folder', async () => {
    const reply = await save(program, 'docx', puzzle({ title: 'מסמך' }));
    assert.equal(reply.status, 200, reply.text);
    const target = path.join(sandbox.puzzlesFolder, 'מסמך.docx');
    assert.equal(reply.text, json({ name: 'מסמך.docx', path: target }) + '\n');
    assert.equal(readFileSync(target).subarray(0, 2).toString('latin1'), 'PK');
  });

  // The fullest record the server takes: a title of 80, 60 words of 40 letters with a clue of 60
  // characters each, and a message of 120, beside a board of 25.
  test('a Word document too full for one page a sheet: the note names what to shorten, no file', async () => {
    const long = (n, letter) => Array.from({ length: n }, (_, i) => (i % 9 === 8 ? ' ' : letter)).join('');
    const record = puzzle({
      title: long(80, 'ש'), grid: grid(25), words: Array.from({ length: 60 }, () => 'מ'.repeat(40)), places: [],
      clues: Array.from({ length: 60 }, () => long(60, 'ש')), message: long(120, 'ש'), solution: true,
    });
    const reply = await save(program, 'docx', record);
    assert.equal(reply.status, 400, reply.text);
    assert.match(reply.text, /^הדף עמוס מדי .* קצרו את הרמזים/);
    assert.deepEqual(filesOf(sandbox, 'ששש'), []);
  });
});

describe('PDF export with fake browsers', () => {
  let sandbox, program;
  before(async () => {
    sandbox = new Sandbox();
    program = await sandbox.start();
  });
  after(() => stop(program));

  // [case, browser (null: none; else what the fake does), status, size of the saved file or null]
  const cases = [
    ['no browser', null, 400, null],
    ['a browser that cannot start', 'not a program', 400, null],
    ['a file of 1000 bytes', { write: 1000 }, 200, 1000],
    ['1000 bytes and a failure status', { write: 1000, exit: 3 }, 200, 1000],
    ['a file of 999 bytes', { write: 999 }, 400, null],
    ['no file', {}, 400, null],
  ];

  for (const [i, [name, browser, status, size]] of cases.entries()) {
    test(name, async () => {
      const title = `ייצוא ${i}`;
      const target = path.join(sandbox.puzzlesFolder, `${title}.pdf`);
      sandbox.remove('browser');
      if (browser !== null) sandbox.fake('browser', browser);
      sandbox.forgetCalls();

      const reply = await save(program, 'pdf', puzzle({ title }));
      assert.equal(reply.status, status, reply.text);
      assert.equal(reply.text, status === 200 ? json({ name: `${title}.pdf`, path: sandbox.shown(target) }) + '\n' : PDF_ERROR);
      assert.equal(await printedTitle(program), json(title), 'the print page shows the new puzzle');
      assert.deepEqual(filesOf(sandbox, title), size === null ? [] : [`${title}.pdf`], 'nothing under the real name nor .part');
      if (size !== null) assert.equal(statSync(target).size, size);
      assert.deepEqual(sandbox.calls('browser'), browser !== null && browser !== 'not a program'
        ? [pdfArguments(sandbox, target, program.token)] : []);
    });
  }

  test('a browser that hangs is killed after 60 s; the service goes on meanwhile', async () => {
    const title = 'תלויה';
    const target = path.join(sandbox.puzzlesFolder, `${title}.pdf`);
    sandbox.fake('browser', { write: 500, hang: true });
    sandbox.forgetCalls();

    const started = performance.now();
    let done = false;
    const exporting = save(program, 'pdf', puzzle({ title })).finally(() => { done = true; });
    await sandbox.callsOnce('browser', 1);
    const others = [
      await api(program, '/api/ping'),
      await request({ path: '/print?k=' + program.token }),
      await save(program, 'docx', puzzle({ title: 'בינתיים' })),
    ];
    assert.equal(done, false, 'answered while the export waits');
    assert.deepEqual(others.map((reply) => reply.status), [200, 200, 200]);

    // The page pings every 10 s; without that the idle watchdog would end the program first.
    const pinging = setInterval(() => api(program, '/api/ping').catch(() => {}), 10000);
    const reply = await exporting.finally(() => clearInterval(pinging));
    assert.ok(performance.now() - started >= 60000, 'not before the time limit');
    assert.equal(reply.status, 400);
    assert.equal(reply.text, PDF_ERROR);
    assert.deepEqual(filesOf(sandbox, title), [`${title}.pdf.part`], 'the partial file stays under its .part name');
    assert.equal(statSync(target + '.part').size, 500);
    let alive = true;
    for (let i = 0; i < 100 && alive; i++) {
      alive = await sandbox.helperAlive();
      if (alive) await sleep(20);
    }
    assert.equal(alive, false, 'the browser\'s helper was killed');
  });
});

describe('output names', () => {
  let sandbox, program;
  before(async () => {
    sandbox = new Sandbox();
    sandbox.fake('browser', { write: 1000 });
    program = await sandbox.start();
  });
  after(() => stop(program));

  test('each kind is numbered by itself; an existing file is never replaced', async () => {
    mkdirSync(sandbox.puzzlesFolder, { recursive: true });
    writeFileSync(path.join(sandbox.puzzlesFolder, 'שמות.docx'), 'mine');
    const names = [];
    for (const kind of ['docx', 'pdf', 'pdf', 'docx', 'pdf']) {
      const reply = await save(program, kind, puzzle({ title: 'שמות' }));
      assert.equal(reply.status, 200, reply.text);
      names.push(JSON.parse(reply.text).name);
    }
    assert.deepEqual(names, ['שמות (2).docx', 'שמות.pdf', 'שמות (2).pdf', 'שמות (3).docx', 'שמות (3).pdf']);
    assert.equal(readFileSync(path.join(sandbox.puzzlesFolder, 'שמות.docx'), 'utf8'), 'mine');
  });

  test('a title that leaves no name', async () => {
    for (const [kind, title, name] of [['docx', '', 'תפזורת.docx'], ['docx', ' ..?* ', 'תפזורת (2).docx'], ['pdf', '', 'תפזורת.pdf']]) {
      const reply = await save(program, kind, puzzle({ title }));
      assert.equal(JSON.parse(reply.text).name, name);
    }
  });

  test('saves of one title at once get different files', async () => {
    for (const kind of ['docx', 'pdf']) {
      const replies = await Promise.all(Array.from({ length: 6 }, () => save(program, kind, puzzle({ title: 'יחד' }))));
      const names = replies.map((reply) => JSON.parse(reply.text).name).sort();
      assert.equal(new Set(names).size, 6, names.join(', '));
      assert.deepEqual(filesOf(sandbox, 'יחד').filter((name) => name.endsWith(kind)), names);
      for (const name of names) assert.ok(statSync(path.join(sandbox.puzzlesFolder, name)).size >= 1000, name);
    }
  });

  for (const [kind, error] of [['docx', SAVE_ERROR], ['pdf', PDF_ERROR]]) {
    test(`${kind}: names run to (999), then the save fails`, async () => {
      const title = `מלא ${kind}`;
      mkdirSync(sandbox.puzzlesFolder, { recursive: true });
      for (let n = 1; n <= 998; n++) {
        writeFileSync(path.join(sandbox.puzzlesFolder, `${title}${n === 1 ? '' : ` (${n})`}.${kind}`), '');
      }
      const last = await save(program, kind, puzzle({ title }));
      assert.equal(JSON.parse(last.text).name, `${title} (999).${kind}`);
      sandbox.forgetCalls();
      const full = await save(program, kind, puzzle({ title }));
      assert.equal(full.status, 400);
      assert.equal(full.text, error);
      assert.equal(filesOf(sandbox, title).length, 999);
      assert.deepEqual(sandbox.calls('browser'), [], 'no browser without a name');
    });
  }
});

describe('saves refused before writing', () => {
  for (const kind of ['docx', 'pdf']) {
    test(`${kind}: an invalid puzzle creates no folder`, async () => {
      const sandbox = new Sandbox();
      const documents = path.join(sandbox.dir('home'), 'Documents');
      const contents = () => (existsSync(documents) ? readdirSync(documents) : null);
      const before = contents();
      const program = await sandbox.start();
      try {
        const reply = await save(program, kind, puzzle({ grid: grid(4) }));
        assert.equal(reply.status, 400);
        assert.equal(reply.text, INVALID);
        assert.deepEqual(contents(), before, 'Documents as it was');
        assert.equal(await printedTitle(program), undefined, 'nothing stored');
      } finally { await stop(program); }
    });

    test(`${kind}: a puzzles folder that cannot be created`, async () => {
      const sandbox = new Sandbox();
      const documents = path.join(sandbox.dir('home'), 'Documents');
      rmSync(documents, { recursive: true, force: true });
      writeFileSync(documents, 'a file, not a folder');
      const program = await sandbox.start();
      try {
        const reply = await save(program, kind, puzzle({ title: 'בלי תיקייה' }));
        assert.equal(reply.status, 400);
        assert.equal(reply.text, FOLDER_ERROR + sandbox.shown(sandbox.puzzlesFolder) + '\n');
        assert.equal(await printedTitle(program), json('בלי תיקייה'));
        assert.deepEqual(sandbox.calls('browser').filter((args) => args.includes('--headless=new')), [], 'no export started');
      } finally { await stop(program); }
    });
  }
});

describe('/api/open', () => {
  // The sandbox's home and puzzles folder as the program names them.
  let sandbox, program, home, root;
  before(async () => {
    sandbox = new Sandbox();
    home = sandbox.shown(sandbox.dir('home'));
    root = sandbox.shown(sandbox.puzzlesFolder);
    program = await sandbox.start();
  });
  after(() => stop(program));

  // An object whose closing brace is byte number `end` of the body, then more bytes.
  const endingAt = (record, end) => {
    const text = json(record);
    return text.slice(0, -1) + ' '.repeat(end - Buffer.byteLength(text)) + '} and more';
  };

  const forbidden = () => [
    ['a file two levels down', `${root}/sub/file.pdf`],
    ['the Documents folder', `${home}/Documents`],
    ['the parent through ..', `${root}/..`],
    ['a sibling through ..', `${root}/../other.pdf`],
    ['out of the folder through ..', `${root}/../../../x`],
    ['other letter case', `${home}/documents/תפזורות`],
    ['other letter case, a file', `${home}/DOCUMENTS/תפזורות/a.pdf`],
    ['a relative name', 'file.pdf'],
    ['the folder\'s name alone', 'תפזורות'],
    ['the file system root', '/'],
    ...(sandbox.windows ? [
      ['two levels down with backslashes', `${root}\\sub\\file.pdf`],
      ['the drive letter in other case', `c${root.slice(1)}`],
      ['another drive', `D${root.slice(1)}`],
      ['a network share', `\\\\server\\share${root.slice(2)}`],
      ['the drive\'s current folder', `C:${root.slice(3)}`],
    ] : [
      ['a backslash is no separator here', `${root}\\file.pdf`],
    ]),
    ['.. ended by a NUL byte, which the shell reads as the parent', `${root}/..\u0000x`],
    ['a NUL byte in a file name', `${root}/a.pdf\u0000`],
  ];

  // [case, body, the target opened]; targets with the platform's separators.
  const allowed = () => [
    ['an empty object', '{}', root],
    ['an empty path', json({ path: '' }), root],
    ['a path that is not a text', json({ path: 5 }), root],
    ['not JSON', 'open the folder', root],
    ['an object past 4096 bytes', json({ path: `${root}/sub`, pad: 'x'.repeat(4096) }), root],
    ['an object ending at byte 4097', endingAt({ path: `${root}/sub` }, 4097), root],
    ['an object ending at byte 4096', endingAt({ path: `${root}/sub` }, 4096), `${root}/sub`],
    ['the folder', json({ path: root }), root],
    ['the folder with a trailing separator', json({ path: `${root}/` }), root],
    ['the folder with // inside', json({ path: `${home}//Documents/./תפזורות` }), root],
    ['a subfolder', json({ path: `${root}/sub` }), `${root}/sub`],
    ['back in through ..', json({ path: `${root}/../תפזורות/a.pdf` }), `${root}/a.pdf`],
    ['down and up again', json({ path: `${root}/sub/../a.pdf` }), `${root}/a.pdf`],
    ...(sandbox.windows ? [
      ['.. above the drive\'s root', json({ path: `C:\\..\\..${root.slice(2)}` }), root],
      ['a backslash separates too', json({ path: `${root}\\a.pdf` }), `${root}\\a.pdf`],
      ['separators of both kinds', json({ path: `${root}\\sub/..\\a.pdf\\` }), `${root}\\a.pdf`],
    ] : [
      ['.. above the file system root', json({ path: `/../..${root}` }), root],
    ]),
  ].map(([name, body, target]) => [name, body, sandbox.native(target)]);

  test('targets outside the folder and its children are forbidden; nothing is created or opened', async () => {
    for (const [name, target] of forbidden()) {
      const reply = await api(program, '/api/open', json({ path: target }));
      assert.equal(reply.status, 400, name);
      assert.equal(reply.text, FORBIDDEN, name);
    }
    assert.equal(existsSync(sandbox.puzzlesFolder), false, 'the folder is not created');
    await api(program, '/api/open', '{}');
    assert.deepEqual(await sandbox.callsOnce('opener', 1), [sandbox.openerArguments(root)]);
  });

  test('the folder, a saved file and children open exactly the allowed target', async () => {
    const documents = path.join(sandbox.dir('home'), 'Documents');
    rmSync(documents, { recursive: true, force: true });
    const saved = await save(program, 'docx', puzzle({ title: 'לפתיחה' }));
    const rows = [...allowed(), ['a saved file', json({ path: JSON.parse(saved.text).path }), sandbox.native(`${root}/לפתיחה.docx`)]];
    rmSync(documents, { recursive: true, force: true });
    // The real shell opens only what is there: a target below the folder is
    // made before its row (the rows before it have made the folder).
    const makeTarget = (target) => {
      const parts = target.slice(root.length).split(/[\\/]/).filter(Boolean);
      if (!parts.length) return;
      const file = path.join(sandbox.puzzlesFolder, ...parts);
      if (path.extname(file)) writeFileSync(file, '');
      else mkdirSync(file, { recursive: true });
    };
    for (const [name, body, target] of rows) {
      sandbox.forgetCalls();
      if (sandbox.windows) makeTarget(target);
      const reply = await api(program, '/api/open', body);
      assert.equal(reply.status, 200, name);
      assert.equal(reply.text, 'true\n', name);
      assert.ok(existsSync(sandbox.puzzlesFolder), `${name}: the folder exists`);
      assert.deepEqual(await sandbox.callsOnce('opener', 1), [sandbox.openerArguments(target)], name);
    }
  });
});

// On Windows the program starts its children without inheriting any handle
// (CreateProcess), which Wine cannot show from outside.
describe('programs started by the service', { skip: WINDOWS && 'file descriptors are POSIX' }, () => {
  let sandbox, program;
  // Each fake writes down what its open descriptors point at.
  const listing = (name) => `for f in /proc/$$/fd/*; do /usr/bin/readlink "$f"; done > "${sandbox.root}/${name}.fds"`;
  before(async () => {
    sandbox = new Sandbox();
    sandbox.fake('xdg-open', listing('xdg-open'));
    sandbox.fake('chromium', `${listing('chromium')}\n${sandbox.layout.shell({ write: 1000 })}`);
    program = await sandbox.start();
  });
  after(() => stop(program));

  // A viewer that stays open must not keep the service's port or a
  // connection to a client alive.
  for (const [name, route] of [['xdg-open', '/api/open'], ['chromium', '/api/pdf']]) {
    test(`${name} holds none of the service's sockets`, async () => {
      const reply = await api(program, route, json(puzzle()));
      assert.equal(reply.status, 200, reply.text);
      await sandbox.callsOnce(name, 1);
      const file = path.join(sandbox.root, `${name}.fds`);
      for (let i = 0; i < 200 && !existsSync(file); i++) await sleep(25);
      await sleep(50);
      const fds = readFileSync(file, 'utf8').split('\n');
      assert.deepEqual(fds.filter((fd) => fd.startsWith('socket:')), []);
    });
  }
});
