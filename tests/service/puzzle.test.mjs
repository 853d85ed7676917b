// Posting puzzles: what is refused, and exactly what the print page gets.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { api, request } from '../harness/http.mjs';
import { Sandbox, stop } from '../harness/program.mjs';
import { endingAt, grid, puzzle } from '../harness/puzzles.mjs';

const INVALID = 'התפזורת לא תקינה\n';
// A diamond on 7 rows: letters on its cells, "" outside, a word along its middle row.
const DIAMOND = ['0001000', '0011100', '0111110', '1111111', '0111110', '0011100', '0001000'];
const shaped = (mask = DIAMOND, letter = (r, c) => (mask[r][c] === '1' ? 'ש' : '')) => puzzle({
  grid: grid(mask.length, letter), places: [{ r: 3, c: 0, dr: 0, dc: 1, n: 7 }], mask,
});
const place = (p) => puzzle({ places: [{ r: 0, c: 0, dr: 0, dc: 1, n: 3, ...p }] });
const json = (record) => JSON.stringify(record);

const bad = [
  ['4 rows', json(puzzle({ grid: grid(4) }))],
  ['26 rows', json(puzzle({ grid: grid(26) }))],
  ['a short row', json(puzzle({ grid: grid(10).map((row, r) => (r === 3 ? row.slice(1) : row)) }))],
  ['a long row', json(puzzle({ grid: grid(10).map((row, r) => (r === 9 ? [...row, 'א'] : row)) }))],
  ...[['empty', ''], ['small latin', 'a'], ['digit', '1'], ['two letters', 'אב'], ['pointed', 'בּ'],
    ['presentation form', '\uFB20'], ['ligature', '\u05F0']].map(([name, cell]) =>
    [`cell ${name}`, json(puzzle({ grid: grid(10, (r, c) => (r === 2 && c === 5 ? cell : 'א')) }))]),
  ['title of 81', json(puzzle({ title: 'א'.repeat(81) }))],
  ['61 words', json(puzzle({ words: Array(61).fill('כלב') }))],
  ['61 places', json(puzzle({ places: Array(61).fill({ r: 0, c: 0, dr: 0, dc: 1, n: 3 }) }))],
  ['a word of spaces', json(puzzle({ words: ['  \u00A0 '] }))],
  ['a word of 41', json(puzzle({ words: ['א'.repeat(41)] }))],
  ['no step', json(place({ dr: 0, dc: 0 }))],
  ['step of 2', json(place({ dr: 2 }))],
  ['one letter', json(place({ n: 1 }))],
  ['row -1', json(place({ r: -1 }))],
  ['last letter outside', json(place({ c: 8, n: 3 }))],
  // JavaScript cannot hold these counts exactly, so they are written as text.
  ['a count whose last letter overflows', json(place({ dr: 1, dc: 1 })).replace('"n":3', '"n":9223372036854775807')],
  ['a count past int64', json(place({})).replace('"n":3', '"n":9223372036854775808')],
  ['level in other case', json(puzzle({ level: 'Easy' }))],
  ['empty level', json(puzzle({ level: '' }))],
  ['no level', json({ ...puzzle(), level: undefined })],
  ['1.0 as a number', json(puzzle()).replace('"n":3', '"n":3.0')],
  ['1e1 as a number', json(puzzle()).replace('"n":3', '"n":3e0')],
  ['text "1" as a number', json(place({ r: '1' }))],
  ['showList as 1', json(puzzle({ showList: 1 }))],
  ['title as a number', json(puzzle({ title: 5 }))],
  ['grid as an object', json(puzzle({ grid: { a: 1 } }))],
  ['an array of a text', json(['x'])],
  ['a text', '"x"'],
  ['null', 'null'],
  ['empty body', ''],
  ['not JSON', 'puzzle'],
  ['a stray byte before the object', Buffer.concat([Buffer.from([0xBF]), Buffer.from(json(puzzle()))])],
  ['a byte-order mark before the object', Buffer.concat([Buffer.from([0xEF, 0xBB, 0xBF]), Buffer.from(json(puzzle()))])],
  ['truncated', json(puzzle()).slice(0, -5)],
  ['ends at byte 65,537', endingAt(puzzle(), 65537)],
  ['a mask of 6 rows', json({ ...shaped(), mask: DIAMOND.slice(1) })],
  ['a mask row of 8', json({ ...shaped(), mask: DIAMOND.map((row, r) => (r === 3 ? row + '1' : row)) })],
  ['a mask of other characters', json({ ...shaped(), mask: DIAMOND.map((row) => row.replaceAll('0', '.')) })],
  ['a letter where the mask says none', json(shaped(DIAMOND, (r, c) => (DIAMOND[r][c] === '1' || (r === 0 && c === 0) ? 'ש' : '')))],
  ['an empty cell inside the shape', json(shaped(DIAMOND, (r, c) => (DIAMOND[r][c] === '1' && !(r === 3 && c === 3) ? 'ש' : '')))],
  ['a shape of one cell', json({ ...shaped(['00000', '00000', '00100', '00000', '00000']), places: [] })],
  ['a place off the shape', json({ ...shaped(), places: [{ r: 0, c: 0, dr: 1, dc: 1, n: 7 }] })],
  ['a mask as one text', json({ ...shaped(), mask: DIAMOND.join('') })],
  // Large print: only true, and only on a board that it fits on the page.
  ...[['false', false], ['1', 1], ['"true"', 'true'], ['an object', {}]].map(([name, large]) =>
    [`large as ${name}`, json(puzzle({ large }))]),
  ['large print on 11 rows', json(puzzle({ grid: grid(11), large: true }))],
  ...[1, 3, 0, '2', '4', [2], true, 2.5].map((perPage) => [`perPage ${JSON.stringify(perPage)}`, json(puzzle({ perPage }))]),
  ['perPage 2.0', json(puzzle()).replace(/}$/, ',"perPage":2.0}')],
  ['a board of 17 two to a page', json(puzzle({ grid: grid(17), perPage: 2 }))],
  ['a board of 13 four to a page', json(puzzle({ grid: grid(13), perPage: 4 }))],
  ['a set of two layouts', json([puzzle({ perPage: 2 }), puzzle({ perPage: 4 })])],
  ['large print two to a page', json(puzzle({ grid: grid(8), places: [], large: true, perPage: 2 }))],
];

const good = [
  ['5 rows', puzzle({ grid: grid(5), places: [] })],
  ['25 rows, 60 words and places, a full diagonal', puzzle({
    grid: grid(25),
    words: Array.from({ length: 60 }, (_, i) => 'מילה' + 'א'.repeat(i % 30)),
    places: [{ r: 0, c: 0, dr: 1, dc: 1, n: 25 }, ...Array(59).fill({ r: 24, c: 24, dr: -1, dc: 0, n: 25 })],
  })],
  ['title of 80 and Latin capitals', puzzle({ title: 'ת'.repeat(80), grid: grid(6, () => 'Z'), places: [] })],
  ['empty title, no words or places', puzzle({ title: '', words: [], places: [] })],
  ['40 letters kept with their spaces', puzzle({ words: ['  ' + 'ש'.repeat(40) + '\t'] })],
  ['places not matching the words', puzzle({ words: ['כלב'], places: [] })],
  // The mask comes back byte for byte after every other member.
  ['a shaped board', (({ mask, ...rest }) => ({ ...rest, label: 'א׳', mask }))(shaped())],
  ['large print on 10 rows, after the mask', { ...shaped(), large: true }],
  ['large print on 8 rows', puzzle({ grid: grid(8), places: [], large: true })],
  // Two or four to a page: written back last, at the largest boards that allow it.
  ['two to a page', puzzle({ grid: grid(16), label: 'ב׳', perPage: 2 })],
  ['four to a page', puzzle({ grid: grid(12), perPage: 4 })],
  ['a shape of two cells', { ...shaped(['00000', '00000', '00110', '00000', '00000']), places: [{ r: 2, c: 2, dr: 0, dc: 1, n: 2 }] }],
];

describe('posting puzzles', () => {
  let program;
  before(async () => { program = await new Sandbox().start(); });
  after(() => stop(program));

  const printPage = () => request({ path: '/print?k=' + program.token });
  const stored = async () => {
    const page = (await printPage()).text;
    const start = page.indexOf('{"title":');
    return page.slice(start, page.indexOf('}', page.lastIndexOf('"solution":')) + 1);
  };

  test('refused bodies change nothing', async () => {
    assert.equal((await api(program, '/api/print', 'null')).status, 400);
    assert.equal((await printPage()).status, 404, 'nothing stored yet');
    const first = puzzle({ title: 'הראשונה' });
    assert.equal((await api(program, '/api/print', json(first))).status, 200);
    for (const [name, body] of bad) {
      const reply = await api(program, '/api/print', body);
      assert.equal(reply.status, 400, name);
      assert.equal(reply.text, INVALID, name);
    }
    assert.equal(await stored(), json(first));
  });

  test('accepted bodies reach the print page in the wire form', async () => {
    for (const [name, record] of good) {
      const reply = await api(program, '/api/print', json(record) + ' and more');
      assert.equal(reply.status, 200, name);
      assert.equal(await stored(), json(record), name);
    }
  });

  test('the reply gives the print address with its ampersand escaped', async () => {
    const reply = await api(program, '/api/print', json(puzzle()));
    assert.equal(reply.text, `{"url":"/print?k=${program.token}\\u0026auto=1"}\n`);
    assert.equal(JSON.parse(reply.text).url, `/print?k=${program.token}&auto=1`);
  });

  test('a body whose value ends at byte 65,536 counts, whatever follows', async () => {
    const body = endingAt(puzzle({ title: 'גבול' }), 65536);
    assert.equal(Buffer.byteLength(body), 65536);
    assert.equal((await api(program, '/api/print', body + 'x'.repeat(100000))).status, 200);
    assert.equal(JSON.parse(await stored()).title, 'גבול');
  });

  test('the wire form: missing lists are null, keys in order, escaping, unknown keys dropped', async () => {
    const body = '{"solution":true,"extra":1,"grid":' + json(grid(5)) +
      ',"level":"hard","title":"</script> & \u2028 \\"ק\\"","places":[{"n":2,"dc":-1,"dr":0,"c":4,"r":0,"i":7}]}';
    assert.equal((await api(program, '/api/print', body)).status, 200);
    const page = (await printPage()).text;
    assert.ok(page.includes('{"title":"\\u003c/script\\u003e \\u0026 \\u2028 \\"ק\\"","level":"hard","grid":' +
      json(grid(5)) + ',"words":null,"places":[{"r":0,"c":4,"dr":0,"dc":-1,"n":2}],"showList":false,"solution":true}'));
    assert.ok(!page.includes('</script> &'));
    assert.ok(!page.includes('__PUZZLE__'));
  });
});
