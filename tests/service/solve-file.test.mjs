// Saving the page to solve a puzzle on a screen ("/api/html"): the same guard, validation and file
// names as the other saves, one file per puzzle or class set, the record inside as data that no
// text can break out of, and nothing of the program or the machine in it.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { api } from '../harness/http.mjs';
import { Sandbox, stop } from '../harness/program.mjs';
import { classSet, grid, puzzle } from '../harness/puzzles.mjs';

const INVALID = 'התפזורת לא תקינה\n';
const save = (program, body) => api(program, '/api/html', typeof body === 'string' ? body : JSON.stringify(body));

// The worst texts a title, a word, a clue, a label or a message can hold.
const WORST = ['</script><script>alert(1)</script>', '<!--', 'שורה\u2028חדשה\u2029', '"מרכאות" \'גרש\' \\',
  '\u202Eהפוך\u202C', '</SCRIPT >', '&lt;b&gt;'];

// The record inside a saved page: the text of its data block, and that text read as JSON.
function dataOf(page) {
  const m = /<script type="application\/json" id="puzzle">([\s\S]*?)<\/script>/.exec(page);
  assert.ok(m, 'a data block');
  return { text: m[1], value: JSON.parse(m[1]) };
}

// What the page holds of a record: the members solving uses, each grid row as one text.
function solving({ title, grid, words, places, label, message, clues, mask }) {
  const kept = { title, grid: grid.map((row) => row.map((cell) => cell || ' ').join('')), words, places };
  for (const [key, value] of Object.entries({ label, message, clues, mask })) if (value !== undefined) kept[key] = value;
  return kept;
}

describe('/api/html', () => {
  const sandbox = new Sandbox();
  let program;
  before(async () => {
    program = await sandbox.start();
  });
  after(() => stop(program));

  const read = (name) => readFileSync(path.join(sandbox.puzzlesFolder, name), 'utf8');

  test('a puzzle: "<title>.html" in the puzzles folder, then numbered, the record inside', async () => {
    const record = puzzle({ title: 'חיות הבית' });
    const names = [];
    for (let i = 0; i < 3; i++) {
      const reply = await save(program, record);
      assert.equal(reply.status, 200, reply.text);
      const { name, path: saved } = JSON.parse(reply.text);
      assert.equal(saved, sandbox.shown(path.join(sandbox.puzzlesFolder, name)));
      names.push(name);
    }
    assert.deepEqual(names, ['חיות הבית.html', 'חיות הבית (2).html', 'חיות הבית (3).html']);
    const page = read(names[0]);
    assert.deepEqual(dataOf(page).value, solving(record));
    assert.match(page, /<meta http-equiv="Content-Security-Policy" content="default-src 'none'; script-src 'sha256-[A-Za-z0-9+/]+='; style-src 'sha256-[A-Za-z0-9+/]+=';/);
    // Each save kind numbers its own names: a Word file of the same title is not numbered.
    const docx = await api(program, '/api/docx', JSON.stringify(record));
    assert.equal(JSON.parse(docx.text).name, 'חיות הבית.docx');
  });

  test('a shaped board: its mask, and every row a character a cell, blank outside the shape', async () => {
    const mask = ['01010', '11111', '11111', '01110', '00100'];
    const record = puzzle({ title: 'לב', grid: grid(5, (r, c) => (mask[r][c] === '1' ? 'ל' : '')),
      places: [{ r: 1, c: 0, dr: 0, dc: 1, n: 5 }], mask });
    const reply = await save(program, record);
    assert.equal(reply.status, 200, reply.text);
    const { value } = dataOf(read(JSON.parse(reply.text).name));
    assert.deepEqual(value.grid, [' ל ל ', 'ללללל', 'ללללל', ' ללל ', '  ל  ']);
    assert.deepEqual(value.mask, mask);
  });

  test('a class set is one file, named as its other files are, with every version', async () => {
    const set = classSet({ versions: 3, title: 'כיתה ד' });
    const reply = await save(program, set);
    assert.equal(reply.status, 200, reply.text);
    const { name } = JSON.parse(reply.text);
    assert.equal(name, 'כיתה ד - 3 גרסאות.html');
    assert.deepEqual(dataOf(read(name)).value, set.map(solving));
  });

  test('no text ends the data block, opens a comment or turns the source around', async () => {
    const set = classSet({ versions: 2, words: WORST.length, title: WORST.join(' ').slice(0, 80) })
      .map((v, i) => ({ ...v, words: WORST.map((w, k) => `${w}${k}`), clues: WORST, message: WORST.join(''), label: ['</script>', '\u202Eב׳<!--'][i] }));
    const reply = await save(program, set);
    assert.equal(reply.status, 200, reply.text);
    const page = read(JSON.parse(reply.text).name);
    const { text, value } = dataOf(page);
    assert.deepEqual(value, set.map(solving), 'every text reads back as it was sent');
    for (const bad of ['<', '>', '&', '\u2028', '\u2029', '\u202E', '\u202C']) {
      assert.ok(!text.includes(bad), `the data holds ${JSON.stringify(bad)} only escaped`);
    }
    assert.equal(page.match(/<script/gi).length, 2, 'the data block and the page\'s own script');
    assert.equal(page.match(/<\/script/gi).length, 2);
    assert.ok(!page.includes('<!--'));
  });

  test('nothing of the program or the machine: no token, no path, no address, no placeholder', async () => {
    const reply = await save(program, puzzle({ title: 'בלי סודות' }));
    const page = read(JSON.parse(reply.text).name);
    for (const secret of [program.token, sandbox.root, sandbox.puzzlesFolder, '127.0.0.1', '/api/', 'X-Token']) {
      assert.ok(!page.includes(secret), secret);
    }
    assert.doesNotMatch(page, /__[A-Z]+__/);
  });

  test('a bad body gets the one error, and nothing is written', async () => {
    const before = readdirSync(sandbox.puzzlesFolder).length;
    const bodies = ['', 'not json', '[]', JSON.stringify(puzzle({ grid: [['א']] })), JSON.stringify(puzzle({ level: 'Easy' })),
      JSON.stringify(classSet({ versions: 41 }))];
    for (const body of bodies) {
      const reply = await save(program, body);
      assert.equal(reply.status, 400, body.slice(0, 40));
      assert.equal(reply.text, INVALID);
    }
    assert.equal(readdirSync(sandbox.puzzlesFolder).length, before);
  });

  test('the guard stands in front of it', async () => {
    assert.equal((await api(program, '/api/html', '{}', { 'X-Token': 'x'.repeat(48) })).status, 403);
    assert.ok(existsSync(sandbox.puzzlesFolder));
  });
});
