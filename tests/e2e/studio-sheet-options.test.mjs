// The studio's options for the pupils' sheets, with the real program: the level left to the
// solution, and the words listed with their points. Each takes a built puzzle or set at once, goes
// into what print and save send, and stays in the form for the next start; off, the records are as
// they were.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { axeViolations } from '../harness/axe.mjs';
import { api } from '../harness/http.mjs';
import { browserSession } from '../harness/session.mjs';
import { sleep } from '../harness/sleep.mjs';
import { openStudio, openOptions, build, sentRecord, WORDS } from '../harness/studio.mjs';

const session = browserSession();

async function freshStudio() {
  await api(session.program, '/api/draft', {});
  return openStudio(session.browser);
}

// What the preview shows of the version in view.
function preview(page) {
  return page.locator('.paper .sheet').evaluate((sheet) => ({
    mark: sheet.querySelector('.sheet__mark')?.textContent ?? null,
    sub: sheet.querySelector('.sheet__sub').textContent,
    list: [...sheet.querySelectorAll('.sheet__list > span')].map((s) => s.textContent),
  }));
}

test('a set of the three levels without naming them: marked א׳ ב׳ ג׳, the level on the solutions and in the switcher', async () => {
  const page = await freshStudio();
  await openOptions(page);
  await page.fill('#words', WORDS.join('\n'));
  await page.check('input[name="versionMode"][value="levels"]');
  assert.equal(await build(page), '');
  assert.equal((await preview(page)).mark, 'רמהקלה');
  // Turned on over the built set: every version at once.
  await page.check('#hideLevel');
  const cases = [
    ['גרסה א׳ · רמה קלה (1 מתוך 3)', 'גרסהא׳', 'קלה'],
    ['גרסה ב׳ · רמה בינונית (2 מתוך 3)', 'גרסהב׳', 'בינונית'],
    ['גרסה ג׳ · רמה קשה (3 מתוך 3)', 'גרסהג׳', 'קשה'],
  ];
  for (const [switchText, mark, level] of cases) {
    assert.equal(await page.textContent('#vLabel'), switchText);
    const shown = await preview(page);
    assert.equal(shown.mark, mark);
    assert.equal(shown.sub, `מצאו את ${WORDS.length} המילים המסתתרות`);
    await page.click('#tAnswers');
    assert.equal((await preview(page)).sub, 'המילים מסומנות במסגרת זהב · רמה ' + level);
    await page.click('#tPuzzle');
    await page.click('#vNext');
  }
  const sent = await sentRecord(page);
  assert.deepEqual(sent.map((v) => [v.level, v.label, v.hideLevel]),
    [['easy', 'א׳', true], ['medium', 'ב׳', true], ['hard', 'ג׳', true]]);
  assert.deepEqual(await axeViolations(page, '.form'), []);
  assert.deepEqual(await axeViolations(page, '#view'), [], 'the preview with its mark');
  // Kept for the next start, once the program has the draft, and built so again.
  const draft = async () => JSON.parse((await api(session.program, '/api/state')).text).draft;
  while ((await draft())?.hideLevel !== true) await sleep(100);
  const again = await openStudio(session.browser);
  assert.equal(await again.isChecked('#hideLevel'), true);
  assert.equal(await again.evaluate(() => document.getElementById('more').open), true);
  await build(again);
  assert.equal((await preview(again)).mark, 'גרסהא׳');
  // Off: the level's names again, and records without the member.
  await again.uncheck('#hideLevel');
  assert.equal((await preview(again)).mark, 'רמהקלה');
  assert.deepEqual((await sentRecord(again)).map((v) => [v.label, 'hideLevel' in v]), [['קלה', false], ['בינונית', false], ['קשה', false]]);
  assert.deepEqual([...page.errors, ...again.errors], []);
  await page.close();
  await again.close();
});

test('words typed with points: listed with them when asked, the board and the record otherwise as they were', async () => {
  const page = await freshStudio();
  await page.fill('#words', 'סֻכָּה\nלוּלָב\nאֶתְרוֹג\nשופר');
  assert.equal(await page.isChecked('#keepPoints'), false);
  await build(page);
  await openOptions(page);
  const plain = await sentRecord(page);
  assert.deepEqual(Object.keys(plain), ['title', 'level', 'grid', 'words', 'places', 'showList', 'solution']);
  assert.deepEqual((await preview(page)).list, plain.words);
  await page.check('#keepPoints');
  const pointed = { 'סכה': 'סֻכָּה', 'לולב': 'לוּלָב', 'אתרוג': 'אֶתְרוֹג', 'שופר': 'שופר' };
  assert.deepEqual((await preview(page)).list, plain.words.map((w) => pointed[w]));
  const sent = await sentRecord(page);
  assert.deepEqual(sent.pointedWords, plain.words.map((w) => pointed[w]));
  assert.deepEqual([sent.words, sent.grid], [plain.words, plain.grid]);
  // The classroom's list too.
  await page.click('#solve');
  const listed = page.locator('#solveLayer .solve__word');
  await listed.first().waitFor();
  assert.deepEqual(await listed.allTextContents(), sent.pointedWords);
  await page.keyboard.press('Escape');
  // The program takes it: the Word document is saved.
  await page.click('#docx');
  await page.locator('#toast:not([hidden])').waitFor();
  assert.match(await page.textContent('#toastText'), /^נשמר: /);
  await page.click('#toastX');
  await page.uncheck('#keepPoints');
  assert.equal('pointedWords' in (await sentRecord(page)), false);
  assert.deepEqual(await axeViolations(page, '.form'), []);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the name line: on every puzzle sheet of a set at once, never on the solution, kept with the form', async () => {
  const page = await freshStudio();
  await openOptions(page);
  await page.fill('#words', WORDS.join('\n'));
  await page.fill('#versions', '2');
  assert.equal(await build(page), '');
  const nameLine = () => page.locator('.paper .sheet .sheet__name').allTextContents();
  assert.deepEqual(await nameLine(), []);
  // Turned on over the built set, under the title, on every version's puzzle sheet only.
  await page.check('#nameLine');
  for (let v = 0; v < 2; v++) {
    assert.deepEqual(await nameLine(), ['שם: ______________  כיתה: ________'], `version ${v + 1}`);
    assert.equal(await page.locator('.paper .sheet .sheet__title + .sheet__name').count(), 1);
    await page.click('#tAnswers');
    assert.deepEqual(await nameLine(), [], 'the solution');
    await page.click('#tPuzzle');
    await page.click('#vNext');
  }
  assert.deepEqual((await sentRecord(page)).map((v) => v.nameLine), [true, true]);
  assert.deepEqual(await axeViolations(page, '.form'), []);
  // Kept for the next start and built so again; off, the records are without the member.
  const draft = async () => JSON.parse((await api(session.program, '/api/state')).text).draft;
  while ((await draft())?.nameLine !== true) await sleep(100);
  const again = await openStudio(session.browser);
  assert.equal(await again.isChecked('#nameLine'), true);
  await build(again);
  assert.equal(await again.locator('.paper .sheet .sheet__name').count(), 1);
  await again.uncheck('#nameLine');
  assert.equal(await again.locator('.paper .sheet .sheet__name').count(), 0);
  assert.deepEqual((await sentRecord(again)).map((v) => 'nameLine' in v), [false, false]);
  assert.deepEqual([...page.errors, ...again.errors], []);
  await page.close();
  await again.close();
});
