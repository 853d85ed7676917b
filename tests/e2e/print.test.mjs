// The print page and the sheets it draws, as a user sees them in Chromium and on paper.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { printPage, readTemplate, TEST_CREDIT } from './lib/template.mjs';
import { api } from '../harness/http.mjs';
import { HOST } from '../harness/port.mjs';
import { BIN } from '../harness/program.mjs';
import { makePuzzle, coveredCells, SMALL, LARGE } from '../harness/puzzles.mjs';
import { readBoard } from '../harness/board.mjs';
import { servePages } from '../harness/serve.mjs';
import { browserSession } from '../harness/session.mjs';

// The program is started by the one test that needs it.
const session = browserSession({ start: false });
let server;
const served = new Map();

// Serves the puzzle's print page under a fresh path and returns its address.
function publish(puzzle) {
  const name = `/p${served.size}`;
  served.set(name, printPage(puzzle));
  return server.base + name;
}

async function open(puzzle, query = '') {
  const page = await session.browser.newPage();
  await page.goto(publish(puzzle) + query);
  return page;
}

before(async () => {
  server = await servePages((url) => served.get(url.pathname) ?? null);
});

after(async () => {
  await server?.close();
});

const mm = (px) => px * 25.4 / 96;

test('the template holds each of its placeholders once and no other', () => {
  const found = readTemplate('print.html').match(/__[A-Z]+__/g).sort();
  assert.deepEqual(found, ['__CREDITJSON__', '__EMBLEM__', '__PAGECSS__', '__PRINTJS__', '__PUZZLE__']);
});

for (const solution of [false, true]) {
  test(`solution ${solution}: ${solution ? 2 : 1} sheet(s), printed on as many A4 pages`, async () => {
    const page = await open({ ...SMALL, solution });
    assert.equal(await page.locator('.sheet').count(), solution ? 2 : 1);
    const dir = mkdtempSync(path.join(tmpdir(), 'velorin-print-'));
    try {
      const file = path.join(dir, 'sheets.pdf');
      writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
      const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
      assert.match(info, new RegExp(`^Pages:\\s+${solution ? 2 : 1}$`, 'm'));
      assert.match(info, /^Page size:.*\(A4\)$/m);
    } finally {
      rmSync(dir, { recursive: true, force: true });
      await page.close();
    }
  });
}

test('the solution sheet rings every place with two lines, mirrored so column 0 is on the right', async () => {
  const page = await open(SMALL);
  const lines = await page.locator('.sheet').nth(1).locator('svg line').evaluateAll((ls) =>
    ls.map((l) => ['x1', 'y1', 'x2', 'y2', 'stroke'].map((a) => l.getAttribute(a))));
  assert.equal(lines.length, SMALL.places.length * 2);
  // שופר: row 0 from column 0 with dc = 1, four letters, on a 12×12 grid.
  assert.deepEqual(lines[0].slice(0, 4).map(Number), [11.5, 0.5, 8.5, 0.5]);
  assert.deepEqual(lines[1].slice(0, 4), lines[0].slice(0, 4));
  assert.notEqual(lines[0][4], lines[1][4]);
  assert.equal(await page.locator('.sheet').first().locator('svg line').count(), 0);
  await page.close();
});

test('the solution sheet dims exactly the cells no word covers; crossings stay bright', async () => {
  const page = await open(SMALL);
  const n = SMALL.grid.length;
  const dim = (await page.locator('.sheet').nth(1).evaluate(readBoard)).dim
    .map((isDim, i) => (isDim ? i : -1)).filter((i) => i >= 0);
  const covered = coveredCells(SMALL);
  const expected = [];
  for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) if (!covered.has(`${r},${c}`)) expected.push(r * n + c);
  assert.deepEqual(dim, expected);
  assert.ok(covered.has('3,2'), 'the fixture crosses סוכה and לולב at row 3, column 2');
  assert.equal(await page.locator('.sheet').first().locator('.dim').count(), 0);
  await page.close();
});

test('letters stand where the grid puts them: column 0 on the right, row 0 on top', async () => {
  const page = await open(SMALL);
  const sheet = page.locator('.sheet').first();
  // Where the board puts a letter of a row, in the window's pixels.
  const [first, second, below] = await sheet.evaluate((s) => {
    const rows = s.querySelectorAll('.board__row');
    const at = (row, i) => {
      const box = rows[row].getExtentOfChar(i);
      const m = rows[row].getScreenCTM();
      return { x: m.a * box.x + m.e, y: m.d * box.y + m.f };
    };
    return [at(0, 0), at(0, 1), at(1, 0)];
  });
  assert.ok(first.x > second.x, 'column 1 stands left of column 0');
  assert.ok(below.y > first.y, 'row 1 stands below row 0');
  assert.deepEqual((await sheet.evaluate(readBoard)).letters, SMALL.grid.flat());
  await page.close();
});

const sizes = [
  { n: 8, showList: true, sheet: 0, cell: 15, letters: 8.4 },
  { n: 12, showList: true, sheet: 0, cell: 14.333, letters: 8.03 },
  { n: 12, showList: false, sheet: 0, cell: 14.833, letters: 8.31 },
  { n: 12, showList: true, sheet: 1, cell: 14.833, letters: 8.31 },
  { n: 20, showList: true, sheet: 1, cell: 8.9, letters: 4.98 },
];
for (const { n, showList, sheet, cell, letters } of sizes) {
  test(`${n}×${n}, list ${showList}, ${sheet ? 'solution' : 'puzzle'} sheet: cells of ${cell} mm, letters of ${letters} mm`, async () => {
    const page = await open(makePuzzle({ n, showList, words: [{ word: 'שופר', r: 0, c: 0, dr: 0, dc: 1 }] }));
    const drawn = await page.locator('.sheet').nth(sheet).locator('svg.board').evaluate((svg, size) => {
      const box = svg.getBoundingClientRect();
      const font = parseFloat(getComputedStyle(svg.querySelector('.board__row')).fontSize);
      return { width: box.width / size, height: box.height / size, letters: font * box.width / size };
    }, n);
    const { width, height } = drawn;
    assert.ok(Math.abs(mm(width) - cell) < 0.01 && Math.abs(mm(height) - cell) < 0.01, `${mm(width)} × ${mm(height)} mm`);
    // The letters are 0.56 of a cell; the figures above are rounded to hundredths.
    assert.ok(Math.abs(mm(drawn.letters) - letters) < 0.006, `letters of ${mm(drawn.letters)} mm`);
    await page.close();
  });
}

for (const [count, columns] of [[6, 3], [7, 4], [24, 4], [25, 5]]) {
  test(`${count} words are listed in ${columns} columns, in their order`, async () => {
    const words = Array.from({ length: count }, (_, i) => 'מילה' + 'אבגדהוזחטיכלמנסעפצקרשתאבגד'[i]);
    const page = await open({ ...makePuzzle({ n: 12, words: [] }), words });
    const list = page.locator('.sheet__list');
    const template = await list.evaluate((l) => getComputedStyle(l).gridTemplateColumns);
    assert.equal(template.split(' ').length, columns);
    assert.deepEqual(await list.locator('span').allTextContents(), words);
    await page.close();
  });
}

test('without showList the puzzle sheet tells the number of words instead; the solution sheet shows neither', async () => {
  const page = await open({ ...SMALL, showList: false });
  const [puzzle, solution] = [page.locator('.sheet').first(), page.locator('.sheet').nth(1)];
  assert.equal(await puzzle.locator('.sheet__list').count(), 0);
  assert.equal(await puzzle.locator('.sheet__hide').textContent(), 'בתפזורת מסתתרות 6 מילים. בהצלחה!');
  assert.equal(await solution.locator('.sheet__list, .sheet__hide').count(), 0);
  await page.close();
});

const subtitles = [
  ['easy', 'מצאו את 6 המילים המסתתרות · רמה קלה'],
  ['medium', 'מצאו את 6 המילים המסתתרות · רמה בינונית'],
  ['hard', 'מצאו את 6 המילים המסתתרות · רמה קשה'],
  ['Hard', 'מצאו את 6 המילים המסתתרות · רמה '],
  ['constructor', 'מצאו את 6 המילים המסתתרות · רמה '],
];
test('the subtitles name the count and the level, and an unknown level no name', async () => {
  for (const [level, expected] of subtitles) {
    const page = await open({ ...SMALL, level });
    assert.deepEqual(await page.locator('.sheet__sub').allTextContents(), [expected, 'המילים מסומנות במסגרת זהב']);
    await page.close();
  }
});

const titles = [
  { title: 'חגי תשרי', heading: 'חגי תשרי' },
  { title: '', heading: 'תפזורת' },
  { title: '<img src=x onerror="window.hacked=1"></script><b>בולט</b> & "מרכאות"',
    heading: '<img src=x onerror="window.hacked=1"></script><b>בולט</b> & "מרכאות"' },
];
for (const { title, heading } of titles) {
  test(`title ${JSON.stringify(title)} shows as typed, with "תפזורת" for an empty one`, async () => {
    const word = '<i>' + title + '</i>';
    const page = await open({ ...SMALL, title, words: [word, ...SMALL.words.slice(1)] });
    assert.equal(await page.title(), heading);
    assert.deepEqual(await page.locator('.sheet__title').allTextContents(), [heading, 'פתרון: ' + heading]);
    assert.equal(await page.locator('.sheet__list span').first().textContent(), word);
    assert.equal(await page.locator('.sheet__title *, .sheet__list span *, img[src="x"]').count(), 0);
    assert.equal(await page.evaluate(() => window.hacked), undefined);
    await page.close();
  });
}

test('every sheet ends with the emblem and the credit line', async () => {
  const page = await open(SMALL);
  const feet = page.locator('.sheet__foot');
  assert.equal(await feet.count(), 2);
  for (const foot of await feet.all()) {
    assert.equal(await foot.locator('span').first().textContent(), TEST_CREDIT);
    const img = await foot.locator('img').evaluate((i) => ({ alt: i.alt, w: i.naturalWidth, src: i.src.slice(0, 22) }));
    assert.deepEqual(img, { alt: '', w: 192, src: 'data:image/png;base64,' });
  }
  await page.close();
});

test('a long title and forty words stay clear of the footer', async () => {
  const words = Array.from({ length: 40 }, (_, i) => ['ירושלים', 'תלאביב', 'באר שבע', 'אשקלונים'][i % 4]);
  const title = 'מילים ארוכות מאוד לבדיקת שבירת שורות בכותרת התפזורת הגדולה';
  const page = await open({ ...LARGE, title, words });
  const sheet = page.locator('.sheet').first();
  const list = await sheet.locator('.sheet__list').boundingBox();
  const foot = await sheet.locator('.sheet__foot').boundingBox();
  assert.ok(list.y + list.height < foot.y, `list ends at ${list.y + list.height}, footer starts at ${foot.y}`);
  await page.close();
});

// The faces the pages name are Windows ones; here their Hebrew must come from installed fallbacks.
const SERIF = ['David', 'Frank Ruhl Libre', 'David CLM', 'Frank Ruehl CLM'];
const SANS = ['Arial', 'Segoe UI', 'Noto Sans Hebrew', 'DejaVu Sans'];
const fontCases = [
  [true, '.sheet__title', SERIF],
  [true, '.sheet__sub', SANS],
  [true, '.board__row', SANS],
  [true, '.sheet__list span', SANS],
  [false, '.sheet__hide', SERIF],
];
test('headings, letters and words are drawn with fonts that have Hebrew', async () => {
  for (const [showList, selector, families] of fontCases) {
    const page = await open({ ...SMALL, showList });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const { root } = await cdp.send('DOM.getDocument');
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    const names = fonts.map((f) => f.familyName);
    assert.ok(names.length > 0 && names.every((f) => families.includes(f)), `${selector}: ${names}`);
    await page.close();
  }
});

// Chromium's print dialog cannot be driven headless: print and close are stand-ins that count.
const autoCases = [
  ['?auto=1', true],
  ['?k=abc&auto=1', true],
  ['', false],
  ['?auto=0', false],
  ['?xauto=1', false],
];
for (const [query, prints] of autoCases) {
  test(`query "${query}" ${prints ? 'prints once and closes after printing' : 'neither prints nor closes'}`, async () => {
    const page = await session.browser.newPage();
    // Fake time that stands still until the test moves it.
    await page.clock.install({ time: new Date('2026-01-01T00:00:00Z') });
    await page.clock.pauseAt(new Date('2026-01-01T00:00:01Z'));
    await page.addInitScript(() => {
      window.calls = [];
      window.print = () => window.calls.push('print');
      window.close = () => window.calls.push('close');
    });
    await page.goto(publish(SMALL) + query);
    await page.clock.runFor(299);
    assert.deepEqual(await page.evaluate(() => window.calls), []);
    await page.clock.runFor(10_000);
    assert.deepEqual(await page.evaluate(() => window.calls), prints ? ['print'] : []);
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    assert.deepEqual(await page.evaluate(() => window.calls), prints ? ['print', 'close'] : []);
    await page.close();
  });
}

// The same page as the program itself fills and serves it for the print window and the PDF export.
test('the program serves the posted puzzle at /print, drawn the same way', { skip: !existsSync(BIN) && 'no build' }, async () => {
  const program = await session.start();
  try {
    const credit = JSON.parse(/\bCREDIT = (".*?");\n/.exec(program.page)[1]);
    const title = 'חגי תשרי </script><b>';
    const reply = await api(program, '/api/print', JSON.stringify({ ...SMALL, title }));
    assert.equal(reply.status, 200);
    const { url } = JSON.parse(reply.text);
    const page = await session.browser.newPage();
    await page.addInitScript(() => { window.print = () => {}; });
    await page.goto(`http://${HOST}${url}`);
    assert.equal(await page.title(), title);
    assert.equal(await page.locator('.sheet').count(), 2);
    assert.equal(await page.locator('svg line').count(), SMALL.places.length * 2);
    assert.deepEqual(await page.locator('.sheet__foot > span').allTextContents(), [credit, credit]);
    await page.close();
  } finally {
    await session.stop();
  }
});
