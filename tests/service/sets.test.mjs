// Posting class sets, and puzzles with labels, hidden messages and clues:
// what is refused, exactly what the print page gets back, the body limit of
// a set, and the names of a set's files.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { api, request } from '../harness/http.mjs';
import { Sandbox, stop } from '../harness/program.mjs';
import { classSet, endingAt, grid, puzzle } from '../harness/puzzles.mjs';

const INVALID = 'התפזורת לא תקינה\n';
const json = (value) => JSON.stringify(value);
const three = () => classSet({ versions: 3 });

const bad = [
  ['no versions', '[]'],
  ['41 versions', json(classSet({ versions: 41 }))],
  ['two board sizes in one level', json([...classSet({ versions: 2 }), puzzle({ grid: grid(11), places: [] })])],
  ['one version not valid', json(three().map((v, i) => (i === 1 ? { ...v, grid: grid(4) } : v)))],
  ['a version that is null', json([...three(), null])],
  ['a version that is a list', json([...three(), [puzzle()]])],
  ['a version that is a text', json([...three(), 'x'])],
  ['a label that is a number', json(puzzle({ label: 5 }))],
  ['a label that is a number, in a set', json(three().map((v) => ({ ...v, label: 2 })))],
  ['a message that is a list', json(puzzle({ message: ['שנה', 'טובה'] }))],
  ['clues that are an object', json(puzzle({ clues: { 0: 'dog' } }))],
  ['clues that are a text', json(puzzle({ clues: 'dog' }))],
  ['a clue that is a number', json(puzzle({ clues: ['dog', 7] }))],
  ['a clue that is null', json(puzzle({ clues: ['dog', null] }))],
  ['a label of 21 characters', json(puzzle({ label: 'א'.repeat(21) }))],
  ['a message of 121 characters', json(puzzle({ message: 'א'.repeat(121) }))],
  ['61 clues', json(puzzle({ clues: Array(61).fill('dog') }))],
  ['a clue of 61 characters', json(puzzle({ clues: ['x'.repeat(61)] }))],
  ['an empty clue', json(puzzle({ clues: ['dog', ''] }))],
  ['a clue of white space', json(puzzle({ clues: [' \u00A0\t'] }))],
  ['a set cut short', json(three()).slice(0, -1)],
  ['a set that ends at byte 1,048,577', endingAt(three(), 1048577)],
  ['a single puzzle after 70,000 spaces', ' '.repeat(70000) + json(puzzle())],
];

// Each goes back exactly as JSON.stringify writes it: the keys of the
// records stand in the wire form's order.
const good = [
  ['a set of three', three()],
  ['a set of one stays a set', classSet({ versions: 1 })],
  ['40 versions', classSet({ versions: 40 })],
  ['a version for each level, each of its own size', [
    puzzle({ level: 'easy', grid: grid(8), label: 'קלה' }),
    puzzle({ level: 'medium', grid: grid(11), label: 'בינונית' }),
    puzzle({ level: 'hard', grid: grid(14), label: 'קשה' }),
  ]],
  ['two levels, one of them twice in two sizes', [
    puzzle({ level: 'easy', grid: grid(8) }), puzzle({ level: 'easy', grid: grid(9) }), puzzle({ level: 'hard' }),
  ]],
  ['a single puzzle with a label, a message and clues', puzzle({
    label: 'ב׳', message: 'שנה טובה ומתוקה!', clues: ['dog', 'an apple, red or green'],
  })],
  ['the new members at their bounds', puzzle({
    label: 'ב'.repeat(20),
    message: 'מ'.repeat(120),
    clues: Array.from({ length: 60 }, (_, i) => ` ${'ר'.repeat(59)}${i % 10}\t`),
  })],
  ['a set with clues and messages', classSet({ versions: 2, message: 'שלום', clues: ['כלב = dog', '🍎', 'H₂O'] })],
];

// The print page's puzzle: the JSON value that starts at its first record.
function storedValue(page) {
  let start = page.indexOf('{"title":');
  if (start > 0 && page[start - 1] === '[') start -= 1;
  let depth = 0;
  let inString = false;
  for (let i = start; i < page.length; i++) {
    const c = page[i];
    if (inString) {
      if (c === '\\') i++;
      else if (c === '"') inString = false;
    } else if (c === '"') {
      inString = true;
    } else if (c === '{' || c === '[') {
      depth++;
    } else if ((c === '}' || c === ']') && --depth === 0) {
      return page.slice(start, i + 1);
    }
  }
  return null;
}

describe('posting class sets', () => {
  const sandbox = new Sandbox();
  let program;
  before(async () => {
    sandbox.fake('browser', { write: 1000 });
    program = await sandbox.start();
  });
  after(() => stop(program));

  const stored = async () => storedValue((await request({ path: '/print?k=' + program.token })).text);
  const files = () => (existsSync(sandbox.puzzlesFolder) ? readdirSync(sandbox.puzzlesFolder).sort() : []);

  test('refused bodies change nothing and write nothing', async () => {
    const first = puzzle({ title: 'הראשונה' });
    assert.equal((await api(program, '/api/print', json(first))).status, 200);
    for (const [name, body] of bad) {
      for (const route of ['/api/print', '/api/docx', '/api/pdf']) {
        const reply = await api(program, route, body);
        assert.equal(reply.status, 400, `${name} on ${route}`);
        assert.equal(reply.text, INVALID, `${name} on ${route}`);
      }
    }
    assert.equal(await stored(), json(first), 'the print page still shows the previous puzzle');
    assert.deepEqual(files(), []);
  });

  test('accepted bodies reach the print page in the wire form', async () => {
    for (const [name, value] of good) {
      const reply = await api(program, '/api/print', json(value) + ' and more');
      assert.equal(reply.status, 200, name);
      assert.equal(await stored(), json(value), name);
    }
  });

  test('new members given as null are left out', async () => {
    const body = json(puzzle({ label: null, message: null, clues: null }));
    assert.equal((await api(program, '/api/print', body)).status, 200);
    assert.equal(await stored(), json(puzzle()));
  });

  test('a set whose value ends at byte 1,048,576 counts, whatever follows', async () => {
    const set = three().map((v) => ({ ...v, title: 'גבול' }));
    const body = endingAt(set, 1048576);
    assert.equal(Buffer.byteLength(body), 1048576);
    assert.equal((await api(program, '/api/print', body + 'x'.repeat(100000))).status, 200);
    assert.equal(await stored(), json(set));
  });

  test('white space before a set does not count against the single puzzle\'s limit', async () => {
    const set = three().map((v) => ({ ...v, title: 'רווחים' }));
    assert.equal((await api(program, '/api/print', ' '.repeat(70000) + json(set))).status, 200);
    assert.equal(await stored(), json(set));
  });

  // [title, versions, the base name, the file's name without its extension]
  const names = [
    ['חיות הבית', 3, 'חיות הבית - 3 גרסאות', 'חיות הבית - 3 גרסאות'],
    ['חיות הבית', 40, 'חיות הבית - 40 גרסאות', 'חיות הבית - 40 גרסאות'],
    ['חיות הבית', 3, 'חיות הבית - 3 גרסאות', 'חיות הבית - 3 גרסאות (2)'],
    ['חגי תשרי: ראש השנה', 2, 'חגי תשרי ראש השנה - 2 גרסאות', 'חגי תשרי ראש השנה - 2 גרסאות'],
    ['', 2, 'תפזורת - 2 גרסאות', 'תפזורת - 2 גרסאות'],
    ['סט של אחת', 1, 'סט של אחת', 'סט של אחת'],
  ];

  test('a set\'s files are named for its title and its number of versions', async () => {
    for (const [title, versions, base, name] of names) {
      const set = classSet({ versions, title });
      for (const kind of ['docx', 'pdf']) {
        const reply = await api(program, `/api/${kind}`, json(set));
        assert.equal(reply.status, 200, reply.text);
        assert.equal(JSON.parse(reply.text).name, `${name}.${kind}`);
      }
      // The document carries the base name as its title, as a single puzzle's does.
      const core = execFileSync('unzip', ['-p', path.join(sandbox.puzzlesFolder, `${name}.docx`), 'docProps/core.xml'],
        { encoding: 'utf8' });
      assert.ok(core.includes(`<dc:title>${base}</dc:title>`), core);
    }
  });
});
