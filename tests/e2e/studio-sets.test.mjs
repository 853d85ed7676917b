// Class sets, the hidden message and clues on the studio page with the real program: the
// versions' controls and switcher, what print and save send and what the program prints from it,
// the message's counter and its sheets, and the clues' list and pairs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { api } from '../harness/http.mjs';
import { BASE } from '../harness/port.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, openOptions, build, sentRecord, gridLetters, WORDS } from '../harness/studio.mjs';
import { load } from '../web/harness.mjs';

const session = browserSession();
const E = load();

// The studio with the form at its defaults: each test starts from an empty draft.
async function freshStudio() {
  await api(session.program, '/api/draft', {});
  return openStudio(session.browser);
}

// The program's print page for what it last received, with the print dialog stubbed out.
async function printedSheets(page) {
  const popup = page.waitForEvent('popup');
  await page.click('#print');
  await (await popup).close();
  const print = await session.browser.newPage();
  await print.addInitScript(() => { window.print = () => {}; });
  await print.goto(`${BASE}/print?k=${session.program.token}`);
  const sheets = await print.locator('.sheet').evaluateAll((all) => all.map((s) => ({
    title: s.querySelector('.sheet__title').textContent,
    label: s.querySelector('.sheet__mark-label')?.textContent ?? null,
    cells: [...s.querySelectorAll('.board__row')].map((row) => row.textContent).join(''),
    blanks: s.querySelectorAll('.sheet__blank').length,
    shaded: s.querySelectorAll('svg rect').length,
  })));
  await print.close();
  return sheets;
}

async function switcher(page) {
  return {
    shown: await page.isVisible('#switch'),
    text: await page.textContent('#vLabel'),
    label: await page.textContent('.paper .sheet__mark-label').catch(() => null),
  };
}

test('a set of three: the switcher, by mouse and by keyboard; each version its own; print and save send the set', async () => {
  const page = await freshStudio();
  await openOptions(page);
  await page.fill('#title', 'חגי תשרי');
  await page.fill('#words', WORDS.join('\n'));
  await page.fill('#versions', '3');
  assert.equal(await build(page), '');
  assert.deepEqual(await switcher(page), { shown: true, text: 'גרסה א׳ (1 מתוך 3)', label: 'א׳' });
  assert.equal(await page.getAttribute('#vLabel', 'aria-live'), 'polite');
  assert.equal(await page.getAttribute('#vPrev', 'aria-label'), 'הגרסה הקודמת');
  assert.equal(await page.getAttribute('#vNext', 'aria-label'), 'הגרסה הבאה');
  // Right to left: the previous version's button stands right of the next one's.
  assert.ok((await page.locator('#vPrev').boundingBox()).x > (await page.locator('#vNext').boundingBox()).x);

  const grids = [await gridLetters(page)];
  await page.click('#vNext');
  assert.deepEqual(await switcher(page), { shown: true, text: 'גרסה ב׳ (2 מתוך 3)', label: 'ב׳' });
  grids.push(await gridLetters(page));
  // By keyboard: Enter on a focused button, and the arrows within the switcher (left is next).
  await page.focus('#vNext');
  const steps = [['Enter', 'ג׳'], ['Enter', 'א׳'], ['ArrowRight', 'ג׳'], ['ArrowLeft', 'א׳'], ['ArrowLeft', 'ב׳']];
  for (const [key, label] of steps) {
    await page.keyboard.press(key);
    assert.equal((await switcher(page)).label, label, key);
    if (label === 'ג׳' && grids.length < 3) grids.push(await gridLetters(page));
  }
  assert.equal(new Set(grids.map((g) => g.join(''))).size, 3, 'three different grids');
  await page.click('#tAnswers');
  assert.equal(await page.textContent('.paper .sheet__sub'), 'המילים מסומנות במסגרת זהב');
  assert.equal(await page.textContent('.paper .sheet__mark'), 'גרסהב׳');
  await page.click('#tPuzzle');

  // A live title reaches every version.
  await page.fill('#title', 'סוכות');
  await page.click('#vNext');
  assert.equal(await page.textContent('.paper .sheet__title'), 'סוכות');

  const sent = await sentRecord(page);
  assert.ok(Array.isArray(sent) && sent.length === 3);
  assert.deepEqual(sent.map((v) => v.label), ['א׳', 'ב׳', 'ג׳']);
  assert.deepEqual(sent.map((v) => v.grid.flat().join('')), grids.map((g) => g.join('')));
  const sheets = await printedSheets(page);
  assert.deepEqual(sheets.map((s) => [s.title, s.label]), [
    ['סוכות', 'א׳'], ['סוכות', 'ב׳'], ['סוכות', 'ג׳'],
    ['פתרון: סוכות', 'א׳'], ['פתרון: סוכות', 'ב׳'], ['פתרון: סוכות', 'ג׳'],
  ]);
  assert.deepEqual(sheets.slice(0, 3).map((s) => s.cells), grids.map((g) => g.join('')));

  await page.click('#docx');
  await page.locator('#toast:not([hidden])').waitFor();
  assert.equal(await page.textContent('#toastText'), 'נשמר: סוכות - 3 גרסאות.docx');
  assert.ok(existsSync(path.join(session.sandbox.puzzlesFolder, 'סוכות - 3 גרסאות.docx')));
  await page.click('#toastX');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a version for each level: the count fixed at 3, easy, medium and hard; the count asked before comes back', async () => {
  const page = await freshStudio();
  await openOptions(page);
  await page.fill('#words', WORDS.join('\n'));
  await page.fill('#versions', '5');
  await page.check('input[name="versionMode"][value="levels"]');
  assert.equal(await page.inputValue('#versions'), '3');
  assert.equal(await page.isDisabled('#versions'), true);
  assert.equal(await build(page), '');
  assert.deepEqual(await switcher(page), { shown: true, text: 'רמה קלה (1 מתוך 3)', label: 'קלה' });
  await page.click('#vNext');
  assert.deepEqual(await switcher(page), { shown: true, text: 'רמה בינונית (2 מתוך 3)', label: 'בינונית' });
  const sent = await sentRecord(page);
  assert.deepEqual(sent.map((v) => [v.level, v.label]), [['easy', 'קלה'], ['medium', 'בינונית'], ['hard', 'קשה']]);

  await page.check('input[name="versionMode"][value="same"]');
  assert.equal(await page.inputValue('#versions'), '5');
  assert.equal(await page.isEnabled('#versions'), true);
  // One version and the options off: a single record of its seven members, no switcher.
  await page.fill('#versions', '1');
  await build(page);
  assert.equal(await page.isVisible('#switch'), false);
  const single = await sentRecord(page);
  assert.deepEqual(Object.keys(single), ['title', 'level', 'grid', 'words', 'places', 'showList', 'solution']);
  assert.deepEqual(page.errors, []);
  await page.close();
});

const SENTENCE = 'שנה טובה ומתוקה לכל התלמידים והמורים בבית הספר שלנו ולכל המשפחות';

// The start of the sentence that holds exactly m letters.
function messageOf(m) {
  let end = 0;
  while (E.messageLetters(SENTENCE.slice(0, end), true).length < m) end++;
  return SENTENCE.slice(0, end);
}

// What the engine says of a message for the words in the form as the tests fill it.
function fitOf(message, versionMode = 'same') {
  const form = { level: 'medium', finals: true, size: 0, title: '', showList: true, solution: true,
    versions: 1, versionMode, message, clues: false };
  return E.messageFit(E.parseWords(WORDS.join('\n'), true), form);
}

// A message length that fills the free cells exactly; the nearest one from 20 letters up.
function fittingMessage(versionMode) {
  for (let m = 20; m < 60; m++) if (fitOf(messageOf(m), versionMode).exact) return messageOf(m);
  throw new Error('no length fits');
}

// A fresh studio with the test words and a message that fits them typed in.
async function studioWithMessage() {
  const page = await freshStudio();
  await openOptions(page);
  await page.fill('#words', WORDS.join('\n'));
  const message = fittingMessage();
  await page.fill('#message', message);
  return { page, message, letters: E.messageLetters(message, true) };
}

// A build that fits is made in at least 99 tries in 100: a rare miss is tried again.
async function buildMessage(page) {
  for (let tries = 0; tries < 3; tries++) {
    const notes = await build(page);
    if (notes === '') return;
  }
  assert.fail(await page.textContent('#warn'));
}

// The preview's solution sheet: the letters under its shaded cells, in reading order.
function shadedLetters(page) {
  return page.locator('.paper .sheet').evaluate((sheet) => {
    const cells = [...sheet.querySelectorAll('.board__row')].flatMap((row) => Array.from(row.textContent));
    const n = Math.sqrt(cells.length);
    return [...sheet.querySelectorAll('svg rect')]
      .map((r) => [Number(r.getAttribute('y')), n - 1 - Number(r.getAttribute('x'))])
      .sort((a, b) => a[0] - b[0] || a[1] - b[1])
      .map(([r, c]) => cells[r * n + c]).join('');
  });
}

test('the message counter counts its letters and tells which lengths fit, as the engine does', async () => {
  const page = await freshStudio();
  await openOptions(page);
  await page.fill('#words', WORDS.join('\n'));
  assert.equal(await page.textContent('#messageCount'), '0 אותיות');
  assert.equal(await page.textContent('#messageFit'), '');
  const fitting = fittingMessage();
  for (const message of ['א', 'שנה טובה!', messageOf(17), fitting]) {
    await page.fill('#message', message);
    const fit = fitOf(message);
    const count = fit.count === 1 ? 'אות אחת' : `${fit.count} אותיות`;
    assert.equal(await page.textContent('#messageCount'), count, message);
    const letters = (k) => (k === 1 ? 'אות אחת' : `${k} אותיות`);
    let expected = 'האורך מתאים למילים האלה.';
    if (!fit.exact && fit.shorter !== null && fit.longer !== null) expected = `כדי שייכנס בדיוק: ${fit.shorter} או ${letters(fit.longer)}`;
    else if (!fit.exact) expected = `כדי שייכנס בדיוק: ${letters(fit.shorter ?? fit.longer)}`;
    // Shorter than the free cells it fits all the same, the exact lengths named after it.
    if (fit.fits && !fit.exact) expected = 'המסר ייכנס למשבצות הפנויות הראשונות, ואחריו יבואו אותיות מילוי. ' + expected + '.';
    // and a word to add or take out, where one does it.
    const ways = fit.fits ? null : E.messageWays(fit, E.placeable(E.parseWords(WORDS.join('\n'), true).list, 0, []),
      { level: 'medium', finals: true, size: 0, versionMode: 'same', message }).words;
    if (ways) expected += '. ' + ways;
    assert.equal(await page.textContent('#messageFit'), expected, message);
  }
  assert.equal(await page.getAttribute('#message', 'maxlength'), '120');
  // The hint follows the words too: with one word no length fits and nothing is said.
  await page.fill('#words', 'שופר');
  assert.equal(await page.textContent('#messageFit'), '');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a message shorter than the free cells: its length on the puzzle sheet, only its cells shaded, the filler after it', async () => {
  const page = await freshStudio();
  await openOptions(page);
  await page.fill('#words', WORDS.join('\n'));
  const message = 'חג שמח לאילנות';
  const letters = E.messageLetters(message, true);
  assert.equal(fitOf(message).fits && !fitOf(message).exact, true, 'shorter than the free cells');
  await page.fill('#message', message);
  assert.match(await page.textContent('#messageFit'), /^המסר ייכנס למשבצות הפנויות הראשונות/);
  await buildMessage(page);
  assert.equal(await page.locator('.paper .sheet__blank').count(), letters.length);
  assert.equal(await page.textContent('.paper .sheet__ask'),
    `מצאתם את כל המילים? האותיות הראשונות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט (המסר הנסתר: ${letters.length} אותיות):`);
  const record = await sentRecord(page);
  await page.click('#tAnswers');
  assert.equal(await shadedLetters(page), letters);
  // The filler is dimmed as the letters of a puzzle without a message are.
  const free = record.grid.length ** 2 - new Set(record.places.flatMap(({ r, c, dr, dc, n }) =>
    Array.from({ length: n }, (_, k) => `${r + k * dr},${c + k * dc}`))).size;
  const dimmed = (await page.locator('.paper .board__row .dim').allTextContents()).join('');
  assert.equal(Array.from(dimmed).length, free - letters.length);
  // A message of one letter is said in the singular.
  await page.click('#tPuzzle');
  await page.fill('#message', 'ש');
  await buildMessage(page);
  assert.equal(await page.textContent('.paper .sheet__ask'),
    'מצאתם את כל המילים? האותיות הראשונות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט (המסר הנסתר: אות אחת):');
  await page.close();
});

test('a build with a message: the answer line on the puzzle sheet, the shaded cells spelling it on the solution', async () => {
  const { page, message, letters } = await studioWithMessage();
  await buildMessage(page);
  assert.equal(await page.locator('.paper .sheet__blank').count(), letters.length);
  assert.equal(await page.locator('.paper .sheet__ask').count(), 1);
  await page.click('#tAnswers');
  assert.equal(await shadedLetters(page), letters);
  assert.equal(await page.textContent('.paper .sheet__secret'), 'המשפט הנסתר: ' + message);
  assert.equal(await page.locator('.paper .board__row .dim').count(), 0);
  const sent = await sentRecord(page);
  assert.equal(sent.message, message, JSON.stringify(Object.keys(sent)));
  await page.close();
});

test('a set of three with a message: every version spells it, and prints on six sheets', async () => {
  const { page, letters } = await studioWithMessage();
  await page.fill('#versions', '3');
  await buildMessage(page);
  await page.click('#tAnswers');
  for (const label of ['א׳', 'ב׳', 'ג׳']) {
    assert.equal((await switcher(page)).label, label);
    assert.equal(await shadedLetters(page), letters, label);
    await page.click('#vNext');
  }
  const sheets = await printedSheets(page);
  assert.deepEqual(sheets.map((s) => s.label), ['א׳', 'ב׳', 'ג׳', 'א׳', 'ב׳', 'ג׳']);
  assert.deepEqual(sheets.map((s) => s.blanks), [letters.length, letters.length, letters.length, 0, 0, 0]);
  assert.deepEqual(sheets.map((s) => s.shaded), [0, 0, 0, letters.length, letters.length, letters.length]);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('clues: the hint says how to write them; the list in the teacher\'s order; the pairs on the solution', async () => {
  const page = await freshStudio();
  const plainHint = await page.textContent('#wordsHint');
  await openOptions(page);
  await page.check('#clues');
  const hint = await page.textContent('#wordsHint');
  assert.notEqual(hint, plainHint);
  assert.match(hint, /מילה = רמז/);
  assert.match(hint, /כלב = dog/);
  await page.fill('#words', 'כלב = dog\nתפוח = an apple, red or green\nמים = H₂O\nחתול\nא = x');
  // Commas no longer separate; a line without "=" is its own clue; a one-letter answer is left out.
  assert.equal(await page.textContent('#count'), '4 מילים');
  const notes = await build(page);
  assert.match(notes, /א/);
  assert.deepEqual(await page.locator('.paper .sheet__list > span').allTextContents(),
    ['1.dog', '2.an apple, red or green', '3.H₂O', '4.חתול']);
  await page.click('#tAnswers');
  assert.deepEqual(await page.locator('.paper .sheet__pairs > span').allTextContents(),
    ['1.dog — כלב', '2.an apple, red or green — תפוח', '3.H₂O — מים', '4.חתול — חתול']);
  const sent = await sentRecord(page);
  assert.deepEqual([sent.words, sent.clues], [['כלב', 'תפוח', 'מים', 'חתול'], ['dog', 'an apple, red or green', 'H₂O', 'חתול']]);
  await page.uncheck('#clues');
  assert.equal(await page.textContent('#wordsHint'), plainHint);
  assert.deepEqual(page.errors, []);
  await page.close();
});
