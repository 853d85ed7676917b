// The saved solving page, opened from the file system in Chromium with a mouse on a desktop and
// with a finger on a phone: words are found by dragging along them and nothing else is, what was
// found survives a reload, the keyboard alone can solve, the hidden message lights up in order,
// clues show their answers, a set's version comes from the link, and the page asks for nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { axeViolations } from '../harness/axe.mjs';

// axe reads the page once the celebration's flying bits are gone: over the done message they
// would make its contrast a matter of which frame axe looks at.
async function settledAxe(page) {
  await page.waitForSelector('.solve__burst', { state: 'detached' });
  return axeViolations(page, '.solve');
}
import { api } from '../harness/http.mjs';
import { LABELS } from '../harness/puzzles.mjs';
import { browserSession } from '../harness/session.mjs';
import { EIGHT, eightWords, endsOf, counted, crossedOff, mouseDrag, ringed, touchDrag, touchTap } from './lib/solve.mjs';

const files = {};
const session = browserSession({
  async setUp({ program }) {
    const save = async (body) => {
      const reply = await api(program, '/api/html', JSON.stringify(body));
      assert.equal(reply.status, 200, reply.text);
      return JSON.parse(reply.text).path;
    };
    files.eight = await save(eightWords());
    files.extras = await save(eightWords({
      message: 'שנה טובה',
      clues: ['רהיט', 'כותבים בה', 'חדר לימוד', 'מלמדת', 'לומד', 'מודדים בו', 'פרי', 'קוראים בו'],
    }));
    // Three versions: the words moved down one row a version.
    // The most words the studio takes, on a 22 × 22 board: two to a row.
    const LETTERS = 'אבגדהוזחטיכלמנסעפצקרשת';
    files.forty = await save({
      title: 'ארבעים מילים', level: 'hard', showList: true, solution: false,
      grid: Array.from({ length: 22 }, (_, r) => Array.from({ length: 22 }, (_, c) => LETTERS[(r * 5 + c) % 22])),
      words: Array.from({ length: 40 }, (_, i) => 'מילה' + LETTERS[i % 22] + LETTERS[(i * 3) % 22]),
      places: Array.from({ length: 40 }, (_, i) => ({ r: i >> 1, c: (i % 2) * 11, dr: 0, dc: 1, n: 6 })),
    });
    files.set = await save([0, 1, 2].map((v) => ({
      ...eightWords({ title: 'ציוד' }),
      ...eightWordsAt(v),
      label: LABELS[v],
    })));
  },
});

// The eight words shifted down by `v` rows where they fit, so each version has its own board.
function eightWordsAt(v) {
  const moved = eightWords();
  moved.grid = [...moved.grid.slice(12 - v), ...moved.grid.slice(0, 12 - v)];
  moved.places = moved.places.map((p) => ({ ...p, r: (p.r + v) % 12 }));
  return { grid: moved.grid, places: moved.places.filter((p) => p.r + p.dr * (p.n - 1) >= 0 && p.r + p.dr * (p.n - 1) < 12) };
}

// A page on a file, with every request it makes and every error written down.
async function openFile(file, options = {}) {
  const context = await session.browser.newContext(options);
  const page = await context.newPage();
  page.requests = [];
  page.problems = [];
  page.on('request', (r) => page.requests.push(r.url()));
  page.on('pageerror', (err) => page.problems.push(err.message));
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') page.problems.push(m.text());
  });
  const url = pathToFileURL(file).href + (options.fragment || '');
  await page.goto(url);
  await page.locator('.solve__board svg').waitFor();
  page.url0 = url.replace(/#.*/, '');
  return page;
}

// No request but the file itself (at each load), no error, no blocked script or style.
function assertQuiet(page) {
  assert.deepEqual(page.requests.filter((u) => u !== page.url0), [], 'no request beyond the file');
  assert.deepEqual(page.problems, []);
}

const record = eightWords();
const n = 12;

test('with a mouse: drags that are not words mark nothing; every word marks; rings survive a reload', async () => {
  // axe is put into the page, which the page's own policy would refuse.
  const page = await openFile(files.eight, { viewport: { width: 1280, height: 720 }, bypassCSP: true });
  try {
    assert.match(await page.textContent('.solve__help'), /במקלדת: החיצים/, 'with a keyboard, its keys');
    const [first] = record.places; // שולחן along row 0, from column 0 leftwards
    const misses = [
      ['cut short', [{ r: 0, c: 0 }, { r: 0, c: 2 }]],
      ['bent off the row', [{ r: 0, c: 0 }, { r: 0, c: 4 }, { r: 3, c: 4 }]],
      ['run past the board', [{ r: 0, c: 0 }, { r: 0, c: 4 }, { r: 0, c: 14 }]],
      ['down past the bottom', [{ r: 3, c: 0 }, { r: 6, c: 0 }, { r: 13, c: 0 }]],
      ['no word at all', [{ r: 5, c: 5 }, { r: 5, c: 9 }]],
    ];
    for (const [name, cells] of misses) {
      await mouseDrag(page, n, cells);
      assert.deepEqual(await counted(page), [0, 8], name);
    }
    assert.deepEqual(await ringed(page), []);
    for (const [i, place] of record.places.entries()) {
      // Every other word from its last letter back to its first.
      const [from, to] = endsOf(place);
      await mouseDrag(page, n, i % 2 ? [to, from] : [from, to]);
      assert.deepEqual(await counted(page), [i + 1, 8], EIGHT[i].word);
    }
    assert.deepEqual(await crossedOff(page), record.words);
    assert.deepEqual(await ringed(page), [0, 1, 2, 3, 4, 5, 6, 7]);
    assert.equal(await page.isVisible('.solve__done'), true);
    // Found again, a word counts once.
    await mouseDrag(page, n, endsOf(first));
    assert.deepEqual(await counted(page), [8, 8]);
    assert.deepEqual(await settledAxe(page), []);

    await page.reload();
    await page.locator('.solve__board svg').waitFor();
    assert.deepEqual(await counted(page), [8, 8]);
    assert.deepEqual(await ringed(page), [0, 1, 2, 3, 4, 5, 6, 7]);
    // Start again clears what was kept.
    await page.click('text=להתחיל מחדש');
    assert.deepEqual(await counted(page), [0, 8]);
    await page.reload();
    await page.locator('.solve__board svg').waitFor();
    assert.deepEqual(await counted(page), [0, 8]);
    assertQuiet(page);
  } finally {
    await page.context().close();
  }
});

test('on a phone, with a finger: drags and two taps find words; the page passes axe there too', async () => {
  const page = await openFile(files.eight, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, bypassCSP: true });
  try {
    assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true, 'a touch screen');
    // No keyboard, so no sentence about its keys.
    const help = await page.textContent('.solve__help');
    assert.ok(help.startsWith('גוררים') && !/Enter|מקלדת/.test(help), help);
    const box = await page.locator('.solve__board').boundingBox();
    assert.ok(box.width > 300 && Math.abs(box.width - box.height) < 1, `a square board across the phone: ${JSON.stringify(box)}`);
    await touchDrag(page, n, [{ r: 0, c: 0 }, { r: 0, c: 4 }, { r: 3, c: 4 }]);
    assert.deepEqual(await counted(page), [0, 8], 'a bent drag');
    for (const [i, place] of record.places.entries()) {
      const [from, to] = endsOf(place);
      if (i === 3) {
        await touchTap(page, n, to);
        await touchTap(page, n, from);
      } else {
        await touchDrag(page, n, [from, to]);
      }
      assert.deepEqual(await counted(page), [i + 1, 8], EIGHT[i].word);
    }
    assert.deepEqual(await ringed(page), [0, 1, 2, 3, 4, 5, 6, 7]);
    assert.deepEqual(await settledAxe(page), []);
    assertQuiet(page);
  } finally {
    await page.context().close();
  }
});

test('the keyboard alone: arrows move the cursor, Enter and Space start and end a selection', async () => {
  const page = await openFile(files.eight, { viewport: { width: 1280, height: 720 } });
  try {
    await page.keyboard.press('Tab');
    // The buttons come first in the header; tab on to the board.
    for (let i = 0; i < 10 && !(await page.evaluate(() => document.activeElement.classList.contains('solve__board'))); i++) {
      await page.keyboard.press('Tab');
    }
    assert.equal(await page.evaluate(() => document.activeElement.className), 'solve__board');
    assert.equal(await page.locator('.solve__cursor').evaluate((e) => getComputedStyle(e).visibility), 'visible');
    // כיתה: column 0 from row 3 down. The cursor starts at row 0, column 0 (top right).
    for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Space');
    assert.deepEqual(await counted(page), [1, 8]);
    assert.match(await page.textContent('.solve__status'), /מצאתם את המילה כיתה/);
    // שולחן: row 0 from column 0, leftwards (the left arrow goes to the next column).
    for (let i = 0; i < 6; i++) await page.keyboard.press('ArrowUp');
    await page.keyboard.press(' ');
    for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Enter');
    assert.deepEqual(await counted(page), [2, 8]);
    assert.deepEqual(await crossedOff(page), ['שולחן', 'כיתה']);
    assertQuiet(page);
  } finally {
    await page.context().close();
  }
});

test('the hidden message lights up in reading order once every word is found; clues show their answers', async () => {
  const page = await openFile(files.extras, { viewport: { width: 1280, height: 720 }, bypassCSP: true });
  try {
    assert.equal(await page.textContent('.solve__sub'), 'הרמזים');
    const items = () => page.locator('.solve__item').allTextContents();
    assert.equal((await items())[0], 'רהיט');
    for (const place of record.places.slice(0, 7)) await mouseDrag(page, n, endsOf(place));
    assert.match((await items())[0], /^רהיט — שולחן/);
    assert.equal(await page.locator('.solve__lit').count(), 0, 'nothing lit before the last word');
    assert.equal(await page.isVisible('.solve__message'), false);
    await mouseDrag(page, n, endsOf(record.places[7]));
    const lit = await page.locator('.solve__lit').evaluateAll((rects) => rects.map((r) => ({
      i: Number(r.dataset.i), x: Number(r.getAttribute('x')), y: Number(r.getAttribute('y')),
      delay: parseFloat(r.style.animationDelay),
    })));
    const covered = new Set(record.places.flatMap(({ r, c, dr, dc, n: len }) => Array.from({ length: len }, (_, k) => `${r + dr * k},${c + dc * k}`)));
    // "שנה טובה" is shorter than the free cells: its 7 letters light, the first free ones; the
    // line above the answer says how many letters to read.
    assert.ok(n * n - covered.size > 7);
    assert.equal(lit.length, 7);
    assert.equal(await page.textContent('.solve__ask'), 'ה־7 האותיות הראשונות שנשארו בלוח, מימין לשמאל ומלמעלה למטה, יוצרות משפט. קראו אותו!');
    lit.sort((a, b) => a.i - b.i);
    // Reading order: rows from the top, each from the right; each lights after the one before.
    for (let k = 1; k < lit.length; k++) {
      const [a, b] = [lit[k - 1], lit[k]];
      assert.ok(a.y < b.y || (a.y === b.y && a.x > b.x), `${JSON.stringify(a)} before ${JSON.stringify(b)}`);
      assert.ok(a.delay < b.delay);
    }
    assert.equal(await page.isVisible('.solve__secret'), false, 'the answer waits to be asked for');
    await page.click('text=הצגת התשובה');
    assert.equal(await page.textContent('.solve__secret'), 'שנה טובה');
    assert.deepEqual(await settledAxe(page), []);
    assertQuiet(page);
  } finally {
    await page.context().close();
  }
});

test('a class set in one file: the link names the version, the list picks another, each keeps its own', async () => {
  const page = await openFile(files.set, { viewport: { width: 1280, height: 720 }, fragment: '#' + encodeURIComponent('ב׳') });
  try {
    assert.equal(await page.inputValue('.solve__select'), '1');
    const top = () => page.locator('.board__row').first().textContent();
    const rowOf = (v) => eightWordsAt(v).grid[0].join('');
    assert.equal(await top(), rowOf(1));
    await mouseDrag(page, n, endsOf(eightWordsAt(1).places[0]));
    const [found] = await counted(page);
    assert.equal(found, 1);
    await page.selectOption('.solve__select', '2');
    assert.equal(await top(), rowOf(2));
    assert.equal(decodeURIComponent(new URL(page.url()).hash), '#ג׳');
    assert.deepEqual((await counted(page))[0], 0);
    // A link with plain quotes, or a version's number, names it too.
    for (const [hash, index] of [["#ב'", '1'], ['#3', '2'], ['#' + encodeURIComponent('גרסה א׳'), '0']]) {
      await page.evaluate((h) => { location.hash = h; }, hash);
      await page.waitForFunction((i) => document.querySelector('.solve__select').value === i, index);
    }
    await page.selectOption('.solve__select', '1');
    assert.deepEqual((await counted(page))[0], 1, 'version ב׳ still has its word');
    assertQuiet(page);
    // The page's policy lets no other script run, and lets nothing be fetched.
    await assert.rejects(page.addScriptTag({ content: 'window.other = 1' }), /Content Security Policy/);
    const fetched = await page.evaluate(() => fetch('http://192.0.2.1/x').then(() => 'fetched', (err) => err.name));
    assert.equal(fetched, 'TypeError');
    assert.ok(page.problems.some((p) => /Content Security Policy/.test(p)), page.problems.join('\n'));
  } finally {
    await page.context().close();
  }
});

test('links to versions: written without the geresh they find it; one the file does not hold opens the list, saying so', async () => {
  const missing = (name) => `בקובץ הזה אין גרסה ${name}. בחרו גרסה:`;
  const cases = [
    // [fragment, the version shown, the line over the list]
    ['#ג', '2', null],
    ['#' + encodeURIComponent('ב׳'), '1', null],
    ["#ב'", '1', null],
    ['#' + encodeURIComponent('גרסה ג'), '2', null],
    ['#2', '1', null],
    ['#' + encodeURIComponent('ז׳'), '0', missing('ז׳')],
    ['#ז', '0', missing('ז׳')],
    ['#7', '0', missing('7')],
    ['', '0', null],
  ];
  for (const [fragment, index, line] of cases) {
    const page = await openFile(files.set, { viewport: { width: 1280, height: 720 }, fragment });
    try {
      assert.equal(await page.inputValue('.solve__select'), index, fragment);
      assert.equal(await page.isVisible('.solve__missing'), line !== null, fragment);
      if (line === null) continue;
      assert.equal(await page.textContent('.solve__missing'), line);
      assert.equal(await page.evaluate(() => document.activeElement.className), 'solve__select', 'the list has the focus');
      await page.selectOption('.solve__select', '1');
      assert.equal(await page.isVisible('.solve__missing'), false, 'gone once a version is picked');
      // A link followed later in the open page says so too.
      await page.evaluate(() => { location.hash = '#ט'; });
      await page.waitForFunction(() => document.querySelector('.solve__missing').textContent.includes('ט׳'));
      assert.equal(await page.inputValue('.solve__select'), '1', 'the version in view stays');
      assertQuiet(page);
    } finally {
      await page.context().close();
    }
  }
});

test('from a 1280×720 projector to a 3840×2160 board: square cells, larger letters, nothing scrolls', async () => {
  const sizes = [];
  for (const viewport of [{ width: 1280, height: 720 }, { width: 1920, height: 1080 }, { width: 3840, height: 2160 }]) {
    const page = await openFile(files.eight, { viewport });
    try {
      const box = await page.locator('.solve__board').boundingBox();
      assert.ok(Math.abs(box.width - box.height) < 1, JSON.stringify(box));
      assert.ok(box.height > viewport.height * 0.7, `the board fills the height: ${box.height} of ${viewport.height}`);
      const fits = await page.evaluate(() => document.documentElement.scrollHeight <= innerHeight && document.documentElement.scrollWidth <= innerWidth);
      assert.ok(fits, `${viewport.width}×${viewport.height}: nothing beyond the screen`);
      sizes.push((await page.locator('.board__row').first().boundingBox()).height);
    } finally {
      await page.context().close();
    }
  }
  assert.ok(sizes[0] < sizes[1] && sizes[1] < sizes[2], `letters grow: ${sizes}`);
});

// Read from the back of the class: every line of the list at least 3.5 % of the screen's height, in
// two columns where one would run past the screen, and the help line no smaller than the rest.
test('on a projector the list takes 3.5 % of the height a line, in two columns when it must', async () => {
  for (const viewport of [{ width: 1280, height: 720 }, { width: 1920, height: 1080 }]) {
    for (const [file, columns] of [[files.eight, 1], [files.forty, 2]]) {
      const page = await openFile(file, { viewport });
      try {
        const shown = await page.evaluate(() => {
          const items = [...document.querySelectorAll('.solve__item')].map((i) => i.getBoundingClientRect());
          const side = document.querySelector('.solve__side');
          return {
            font: parseFloat(getComputedStyle(items.length && document.querySelector('.solve__word')).fontSize),
            pitch: items.length > 2 ? (items.at(-1).top - items[0].top) / (new Set(items.map((b) => Math.round(b.top))).size - 1) : 0,
            columns: new Set(items.map((b) => Math.round(b.left))).size,
            scrolls: side.scrollHeight > side.clientHeight + 1,
            help: parseFloat(getComputedStyle(document.querySelector('.solve__help')).fontSize),
            title: parseFloat(getComputedStyle(document.querySelector('.solve__count')).fontSize),
          };
        });
        const where = `${viewport.width}×${viewport.height}, ${columns} column(s): ${JSON.stringify(shown)}`;
        assert.ok(shown.pitch >= 0.035 * viewport.height, where);
        assert.equal(shown.columns, columns, where);
        assert.equal(shown.scrolls, false, where);
        assert.ok(shown.help >= 0.022 * viewport.height - 0.5 && shown.help >= 15, where);
      } finally {
        await page.context().close();
      }
    }
  }
});

test('the Hebrew face that the page names draws its letters as the system fonts alone would', async () => {
  const page = await openFile(files.eight, { viewport: { width: 1280, height: 720 } });
  try {
    // The same text in the view's font list and in that list without the named face, plain and
    // bold: the same widths, so the letters take the same glyphs and advances.
    const widths = await page.evaluate(() => {
      const family = getComputedStyle(document.querySelector('.solve')).fontFamily;
      const system = family.split(',').slice(1).join(',');
      const text = 'אבגדהוזחטיכלמנסעפצקרשתךםןףץ נמצאו 5 מתוך 12';
      return ['400', '600', '700'].map((weight) => [family, system].map((f) => {
        const span = document.body.appendChild(document.createElement('span'));
        span.style.cssText = `position:absolute;white-space:pre;font-size:40px;font-weight:${weight};font-family:${f}`;
        span.textContent = text;
        const width = span.getBoundingClientRect().width;
        span.remove();
        return width;
      }));
    });
    for (const [named, system] of widths) assert.equal(named, system);
    assertQuiet(page);
  } finally {
    await page.context().close();
  }
});

test('the file holds no token', () => {
  for (const file of Object.values(files)) assert.ok(!readFileSync(file, 'utf8').includes(session.program.token));
});
