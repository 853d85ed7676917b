// The form draft: sent once, 800 ms after the last change, and restored at the next start,
// with the stated defaults for whatever the stored draft lacks.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { api } from '../harness/http.mjs';
import { BASE } from '../harness/port.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, openOptions } from '../harness/studio.mjs';

const session = browserSession();

function readForm(page) {
  return page.evaluate(() => ({
    title: document.getElementById('title').value,
    words: document.getElementById('words').value,
    level: document.querySelector('input[name="level"]:checked').value,
    size: document.getElementById('size').value,
    showList: document.getElementById('showList').checked,
    solution: document.getElementById('solution').checked,
    finals: document.getElementById('finals').checked,
    count: document.getElementById('count').textContent,
    versions: document.getElementById('versions').value,
    versionMode: document.querySelector('input[name="versionMode"]:checked').value,
    message: document.getElementById('message').value,
    clues: document.getElementById('clues').checked,
    more: document.getElementById('more').open,
  }));
}

const DEFAULTS = {
  title: '', words: '', level: 'medium', size: '0', showList: true, solution: true, finals: true, count: '0 מילים',
  versions: '1', versionMode: 'same', message: '', clues: false, more: false,
};

test('the form comes back after a restart as it was left', async () => {
  const page = await openStudio(session.browser);
  const left = {
    title: '  פסח ', words: 'מצה\nמרור\nהגדה', level: 'hard', size: '12',
    showList: false, solution: true, finals: false,
  };
  await page.fill('#title', left.title);
  await page.fill('#words', left.words);
  await page.check('input[name="level"][value="hard"]');
  await page.selectOption('#size', '12');
  await page.uncheck('#showList');
  const sent = page.waitForRequest((r) => r.url().endsWith('/api/draft')
    && JSON.stringify(r.postDataJSON()) === JSON.stringify(left));
  await page.uncheck('#finals');
  await sent;
  await page.close();

  await session.stop();
  await session.start();
  const again = await openStudio(session.browser);
  assert.deepEqual(await readForm(again), { ...DEFAULTS, ...left, count: '3 מילים' });
  assert.equal(await again.textContent('#levelHint'), 'מילים בכל הכיוונים, גם הפוך ובאלכסון עולה, עם אותיות מטעות.');
  await again.close();
});

test('a stored draft that lacks keys restores the defaults for them', async () => {
  const cases = [
    [{}, {}],
    [null, {}],
    [{ title: '', words: '', level: '', size: '' }, {}],
    [{ showList: false }, { showList: false }],
    [{ solution: 0, finals: 'false', showList: null }, {}],
    [{ level: 'easy', size: '20', solution: false }, { level: 'easy', size: '20', solution: false }],
    [{ level: 'extreme', size: '99' }, {}],
    [{ words: 'א\nשלום, בית;בית' }, { words: 'א\nשלום, בית;בית', count: '2 מילים' }],
    [{ versions: '7' }, { versions: '7', more: true }],
    [{ versions: '99' }, { versions: '40', more: true }],
    [{ versions: '1', versionMode: 'same', message: '', clues: false }, {}],
    [{ versions: 7, versionMode: 'all', message: 5, clues: 'true' }, {}],
    [{ versionMode: 'levels', message: 'שלום', clues: true, words: 'כלב = dog, cat' },
      { versions: '3', versionMode: 'levels', message: 'שלום', clues: true, more: true, words: 'כלב = dog, cat', count: 'מילה אחת' }],
  ];
  for (const [stored, differs] of cases) {
    await api(session.program, '/api/draft', stored);
    const page = await openStudio(session.browser);
    assert.deepEqual(await readForm(page), { ...DEFAULTS, ...differs }, JSON.stringify(stored));
    await page.close();
  }
});

test('a burst of changes sends one draft, 800 ms after the last', async () => {
  await api(session.program, '/api/draft', {});
  const page = await session.browser.newPage();
  await page.clock.install({ time: new Date('2026-01-01T08:00:00Z') });
  await page.goto(BASE + '/');
  await page.locator('#levelHint:not(:empty)').waitFor();
  // From here on the page's time moves only when the test moves it.
  await page.clock.pauseAt(new Date('2026-01-01T09:00:00Z'));
  const drafts = [];
  page.on('request', (r) => { if (r.url().endsWith('/api/draft')) drafts.push(r.postDataJSON()); });

  await page.locator('#title').pressSequentially('חנוכה');
  await page.clock.runFor(799);
  assert.equal(drafts.length, 0);
  const sent = page.waitForRequest((r) => r.url().endsWith('/api/draft'));
  await page.clock.runFor(1);
  await sent;
  await page.clock.runFor(5000);
  await page.evaluate(() => 0);
  assert.equal(drafts.length, 1);
  assert.equal(drafts[0].title, 'חנוכה');
  assert.deepEqual(Object.keys(drafts[0]), ['title', 'words', 'level', 'size', 'showList', 'solution', 'finals']);
  await page.close();
});

test('the versions, the message and the clues come back after a restart; each key goes out only when not at its default', async () => {
  await api(session.program, '/api/draft', {});
  const page = await openStudio(session.browser);
  await openOptions(page);
  // Answered, so that the program has it before it is stopped.
  const sentAs = (on, expected) => on.waitForResponse((r) => r.url().endsWith('/api/draft')
    && JSON.stringify(r.request().postDataJSON()) === JSON.stringify(expected) && r.ok());
  const base = { title: '', words: 'כלב = dog', level: 'medium', size: '0', showList: true, solution: true, finals: true };
  await page.fill('#words', base.words);
  await page.fill('#versions', '5');
  await page.fill('#message', 'שנה טובה');
  await page.check('#clues');
  const sent = sentAs(page, { ...base, versions: '5', versionMode: 'levels', message: 'שנה טובה', clues: true });
  await page.check('input[name="versionMode"][value="levels"]');
  await sent;
  await page.close();

  await session.stop();
  await session.start();
  const again = await openStudio(session.browser);
  assert.deepEqual(await readForm(again), {
    ...DEFAULTS, words: base.words, count: 'מילה אחת', versions: '3', versionMode: 'levels', message: 'שנה טובה', clues: true, more: true,
  });
  assert.equal(await again.isDisabled('#versions'), true);
  await again.check('input[name="versionMode"][value="same"]');
  assert.equal(await again.inputValue('#versions'), '5');

  // Back at the defaults, the draft is what it was before these options.
  await again.fill('#versions', '1');
  await again.fill('#message', '');
  const plain = sentAs(again, base);
  await again.uncheck('#clues');
  await plain;
  await again.close();
});
