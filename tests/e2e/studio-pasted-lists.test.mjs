// The teacher's own lists through the studio (the table in tests/web/pasted-lists.mjs): the word
// list the sheet prints and the words the solution's rings go round; the notes in full inside their
// box at a laptop's window and at the narrowest; the title's limit said and a long paste cut after
// a whole word; the word bank's draw fitted to the level, with the board size said before it goes in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserSession } from '../harness/session.mjs';
import { openStudio } from '../harness/studio.mjs';
import { readBoard } from '../harness/board.mjs';
import { readWeb } from './lib/template.mjs';
import { PASTED } from '../web/pasted-lists.mjs';

const session = browserSession();
const BANKS = JSON.parse(readWeb('word-banks.json'));
const letters = (word) => word.replace(/[^\u05D0-\u05EA]/g, '');

// The printed list of the sheet in the preview, and the letters under each ring of the solution.
async function sheetWords(page) {
  await page.click('#tPuzzle');
  const listed = await page.locator('.paper .sheet .sheet__list span').allTextContents();
  await page.click('#tAnswers');
  const ringed = await page.locator('.paper .sheet').evaluate((sheet, read) => {
    const { letters: cells } = (0, eval)(read)(sheet);
    const n = Math.sqrt(cells.length);
    // A ring's line runs between the centres of its first and last cells, column 0 on the right.
    return [...sheet.querySelectorAll('.board__ring')].map((ring) => {
      const line = ring.querySelector('line');
      const [x1, y1, x2, y2] = ['x1', 'y1', 'x2', 'y2'].map((a) => Number(line.getAttribute(a)));
      const cell = (x, y) => ({ r: Math.round(y - 0.5), c: Math.round(n - x - 0.5) });
      const a = cell(x1, y1);
      const b = cell(x2, y2);
      const steps = Math.max(Math.abs(b.r - a.r), Math.abs(b.c - a.c));
      let word = '';
      for (let k = 0; k <= steps; k++) word += cells[(a.r + Math.sign(b.r - a.r) * k) * n + a.c + Math.sign(b.c - a.c) * k];
      return word;
    });
  }, `(${readBoard})`);
  await page.click('#tPuzzle');
  return { listed, ringed };
}

test('each pasted list prints its words as typed, and the rings go round their letters', async () => {
  const page = await openStudio(session.browser, { width: 1366, height: 768 });
  for (const [name, text, words, note] of PASTED) {
    await page.fill('#words', text);
    await page.click('#make');
    await page.locator('#stage .paper .sheet').waitFor();
    const notes = (await page.isVisible('#warn')) ? await page.textContent('#warn') : '';
    if (note !== null) assert.ok(notes.startsWith(note), `${name}: ${notes}`);
    else assert.ok(!/הוסרו/.test(notes), `${name}: ${notes}`);
    assert.equal(await page.textContent('#count'), `${words.length} מילים`, name);
    const { listed, ringed } = await sheetWords(page);
    assert.deepEqual([...listed].sort(), [...words].sort(), name);
    // A ring may be read from either end; a palindrome either way.
    const rings = ringed.map((w) => [w, [...w].reverse().join('')].sort()[0]).sort();
    const expected = words.map(letters).map((w) => [w, [...w].reverse().join('')].sort()[0]).sort();
    assert.deepEqual(rings, expected, name);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

const FRUITS = ['אשכולית', 'תפוז', 'לימון', 'תפוח', 'בננה', 'אבטיח', 'מלון', 'ענבים', 'שזיף', 'אפרסק',
  'משמש', 'דובדבן', 'אגס', 'תות', 'תמר', 'זית', 'רימון', 'קיווי', 'מנגו', 'אננס'];

// Whether the box shows all of its text: nothing runs out at a side, and what is below its height
// is reached by scrolling it (its last line comes into view).
async function notesWhole(page) {
  return page.locator('#warn').evaluate((warn) => {
    warn.scrollTop = warn.scrollHeight;
    const box = warn.getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(warn);
    const rects = [...range.getClientRects()];
    const last = rects.at(-1);
    const result = {
      sides: warn.scrollWidth <= warn.clientWidth && rects.every((r) => r.left >= box.left - 0.5 && r.right <= box.right + 0.5),
      end: last.bottom <= box.bottom + 0.5 && last.top >= box.top - 0.5,
      scrolls: getComputedStyle(warn).overflowY,
      text: warn.textContent,
    };
    warn.scrollTop = 0;
    return result;
  });
}

test('the notes on a full fixed board, a pasted list and Latin entries: one sentence each, whole in their box', async () => {
  const text = ['1. dog', '2. Apple', ...FRUITS.map((f, i) => `${i + 3}. ${f}`), '23. USA', '24. ThisIsAVeryLongEnglishEntryWithoutSpaces'].join('\n');
  for (const [width, height] of [[1366, 768], [420, 760]]) {
    const page = await openStudio(session.browser, { width, height });
    await page.fill('#words', text);
    await page.selectOption('#size', '8');
    await page.click('#make');
    await page.locator('#warn').waitFor();
    const notes = await page.textContent('#warn');
    assert.ok(notes.startsWith('הוסרו מספרי השורות מהרשימה. הלוח בנוי מאותיות עבריות, ולכן המילים באותיות לועזיות לא נכנסו: '), notes);
    // The dropped words all in one sentence, with the board that holds them, never once a word.
    const dropped = notes.match(/(?:^|\. )המילים ((?:\u2068[^\u2069]*\u2069(?:, | ו)?)+) לא נכנסו ללוח של 8 × 8\. אפשר לבחור לוח של (\d+) × \2, שבו כולן נכנסות, או להוריד מילים\./);
    assert.ok(dropped, notes);
    assert.equal((notes.match(/לא נכנסה|לא נכנסו ללוח/g) || []).length, 1, notes);
    const { listed } = await sheetWords(page);
    const named = [...dropped[1].matchAll(/\u2068([^\u2069]*)\u2069/g)].map((m) => m[1]);
    assert.deepEqual([...listed, ...named].sort(), [...FRUITS].sort(), `${width}: kept and dropped are the fruits`);
    const whole = await notesWhole(page);
    assert.ok(whole.sides, `no note runs out of the box at ${width}`);
    assert.ok(whole.end, `the last note is reached in the box at ${width}`);
    assert.equal(whole.scrolls, 'auto');
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

// Pastes as the keyboard does, from the system clipboard.
async function paste(page, selector, text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.focus(selector);
  await page.keyboard.press('Control+V');
}

test('the title: a counter from 50 characters, the field stops at 60, a longer paste is cut after a whole word', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1366, height: 768 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const page = await openStudio(context);
  const count = async () => ((await page.isVisible('#titleCount')) ? page.textContent('#titleCount') : null);
  await page.fill('#title', 'א'.repeat(49));
  assert.equal(await count(), null);
  await page.fill('#title', 'א'.repeat(50));
  assert.equal(await count(), '50 מתוך 60 תווים');
  await page.fill('#title', '');
  await page.keyboard.type('ב'.repeat(62));
  assert.equal(await page.inputValue('#title'), 'ב'.repeat(60), 'typing stops at 60');
  assert.equal(await count(), '60 מתוך 60 תווים');

  const long = 'תפזורת חגים לתלמידי בית הספר היסודי בשכונה שלנו, כיתה ד׳ שלוש';
  assert.equal(long.length, 61);
  await page.fill('#title', '');
  await paste(page, '#title', long);
  assert.equal(await page.inputValue('#title'), 'תפזורת חגים לתלמידי בית הספר היסודי בשכונה שלנו, כיתה ד׳');
  assert.equal(await count(), '56 מתוך 60 תווים · הכותרת יכולה להכיל עד 60 תווים, ולכן היא קוצרה אחרי המילה השלמה האחרונה.');
  // The sheet takes the cut title, as typed.
  await page.fill('#words', 'שופר\nסוכה\nלולב');
  await page.click('#make');
  await page.locator('#stage .paper .sheet').waitFor();
  assert.equal(await page.textContent('.paper .sheet .sheet__title'), 'תפזורת חגים לתלמידי בית הספר היסודי בשכונה שלנו, כיתה ד׳');
  // A paste that fits goes in whole and says nothing more; the next edit clears the note.
  await page.fill('#title', '');
  await paste(page, '#title', 'חנוכה');
  assert.equal(await page.inputValue('#title'), 'חנוכה');
  assert.equal(await count(), null);
  // The counter fits under the field at the narrowest window.
  await page.setViewportSize({ width: 420, height: 760 });
  await page.fill('#title', '');
  await paste(page, '#title', long);
  const fits = await page.evaluate(() => {
    const field = document.getElementById('title').getBoundingClientRect();
    const note = document.getElementById('titleCount');
    const box = note.getBoundingClientRect();
    return box.left >= field.left - 0.5 && box.right <= field.right + 0.5 && note.scrollWidth <= note.clientWidth;
  });
  assert.ok(fits, 'the counter and its note stay under the field at 420');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the word bank fits its draw to the level and says the board it will make', async () => {
  const page = await openStudio(session.browser, { width: 1366, height: 768 });
  const theme = BANKS.findIndex((b) => b.name === 'חנוכה');
  const bank = BANKS[theme];
  const cases = [
    // [level, count by default, what a word of the draw may be, the largest board]
    ['easy', 10, (w) => !w.includes(' ') && letters(w).length <= 6, 12],
    ['medium', 15, (w) => w.split(' ').length <= 2 && letters(w).length <= 10, 20],
    ['hard', 20, () => true, 20],
  ];
  await page.selectOption('#size', '0');
  for (const [level, count, suits, largest] of cases) {
    await page.fill('#words', '');
    await page.check(`input[name="level"][value="${level}"]`);
    await page.click('#bankBtn');
    await page.locator('#bank:not([hidden])').waitFor();
    await page.check(`input[name="bankTheme"][value="${theme}"]`);
    assert.equal(await page.inputValue('#bankCount'), String(count), level);
    assert.equal(await page.isChecked('#bankSome'), true);
    const fit = await page.textContent('#bankFit');
    const said = fit.match(/^ברמה (קלה|בינונית|קשה) נבחרות [^.]+\. עם (\d+) מילים הלוח יהיה בגודל (\d+) × \3\.$/);
    assert.ok(said, fit);
    assert.equal(said[1], { easy: 'קלה', medium: 'בינונית', hard: 'קשה' }[level], fit);
    await page.click('#bankUse');
    const words = (await page.inputValue('#words')).split('\n');
    const fitting = bank.words.filter(suits);
    assert.equal(words.length, Math.min(count, bank.words.length), level);
    assert.equal(Number(said[2]), words.length, fit);
    // The words that suit the level come first; others only when too few suit it.
    assert.equal(words.filter(suits).length, Math.min(count, fitting.length), `${level}: ${words}`);
    await page.click('#make');
    await page.locator('#stage .paper .sheet').waitFor();
    const n = Math.sqrt((await page.locator('.paper .sheet').evaluate(readBoard)).letters.length);
    assert.equal(n, Number(said[3]), `${level}: the board said is the board made`);
    assert.ok(n <= largest, `${level}: ${n}`);
  }
  // The whole theme stays one choice away.
  await page.check('input[name="level"][value="easy"]');
  await page.click('#bankBtn');
  await page.check(`input[name="bankTheme"][value="${theme}"]`);
  await page.setChecked('#bankSome', false);
  assert.match(await page.textContent('#bankFit'), new RegExp(`^עם ${bank.words.length} מילים הלוח יהיה בגודל \\d+ × \\d+\\.$`));
  await page.click('#bankUse');
  assert.deepEqual((await page.inputValue('#words')).split('\n'), bank.words);
  assert.deepEqual(page.errors, []);
  await page.close();
});
