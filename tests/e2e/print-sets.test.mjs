// The sheets of class sets, hidden messages and clues on the print page, as a user sees them in
// Chromium and on paper: the order of a set's sheets, a version's mark in the corner, the puzzle
// sheet without its level, the message's line of
// blanks and its shaded cells, the numbered clues, the clue-answer pairs, pictures drawn large,
// text that runs both ways shown in reading order, and every sheet on one A4 page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { printPageServer } from './lib/print-server.mjs';
import { pdfLines, pdfPages, pdfWords } from '../harness/pdf.mjs';
import { classSet, coveredCells, grid, makePuzzle, puzzle, SMALL } from '../harness/puzzles.mjs';
import { readBoard } from '../harness/board.mjs';
import { browserSession } from '../harness/session.mjs';

const session = browserSession({ start: false });
const printServer = printPageServer(session, 'print-sets');
const open = (record) => printServer.open(record);

// The page printed by Chromium: its number of pages, and the text of each page.
async function printed(page) {
  const file = path.join(printServer.dir, `sheets-${printServer.count}.pdf`);
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  const { pages, sizes } = pdfPages(file);
  const texts = Array.from({ length: pages }, (_, i) => pdfLines(file, i + 1));
  return { pages, sizes, texts };
}

const PUZZLE_SUB = (count, level) => `מצאו את ${count} המילים המסתתרות · רמה ${level}`;
const SOLUTION_SUB = 'המילים מסומנות במסגרת זהב';

test('a set: every puzzle sheet in order, then the solution sheets of the versions that have one', async () => {
  const cases = [
    [classSet({ versions: 3 }), ['א׳', 'ב׳', 'ג׳', 'א׳', 'ב׳', 'ג׳']],
    [classSet({ versions: 3 }).map((v, i) => ({ ...v, solution: i !== 1 })), ['א׳', 'ב׳', 'ג׳', 'א׳', 'ג׳']],
    [classSet({ versions: 2, solution: false }), ['א׳', 'ב׳']],
  ];
  for (const [set, labels] of cases) {
    const page = await open(set);
    const sheets = page.locator('.sheet');
    assert.equal(await sheets.count(), labels.length);
    assert.deepEqual(await page.locator('.sheet__mark-label').allTextContents(), labels);
    const titles = await page.locator('.sheet__title').allTextContents();
    const puzzles = set.length;
    assert.deepEqual(titles, labels.map((_, i) => (i < puzzles ? set[0].title : 'פתרון: ' + set[0].title)));
    assert.equal(await page.title(), set[0].title);
    // Each puzzle sheet draws its own version's grid.
    for (let v = 0; v < puzzles; v++) {
      assert.deepEqual((await sheets.nth(v).evaluate(readBoard)).letters, set[v].grid.flat(), `version ${v + 1}`);
    }
    const { pages, sizes } = await printed(page);
    assert.equal(pages, labels.length);
    for (const size of sizes) assert.match(size, /\(A4\)$/);
    await page.close();
  }
});

// The version's mark in the frame's top left corner, on both sheets: "גרסה ב׳", or "רמה קלה" where the
// label is the level's name; the subtitles are those of a sheet without a label. A puzzle sheet that
// hides the level leaves it to the solution's subtitle.
test('a label stands in a mark in the top left corner of both sheets; the level may be left to the solution', async () => {
  const SUB = 'מצאו את 6 המילים המסתתרות';
  const cases = [
    [{ label: 'ב׳' }, 'גרסה', [PUZZLE_SUB(6, 'בינונית'), SOLUTION_SUB]],
    [{ label: 'קלה', level: 'easy' }, 'רמה', [PUZZLE_SUB(6, 'קלה'), SOLUTION_SUB]],
    [{ label: 'קלה', level: 'hard' }, 'גרסה', [PUZZLE_SUB(6, 'קשה'), SOLUTION_SUB]],
    [{ label: 'י״ג', hideLevel: true }, 'גרסה', [SUB, SOLUTION_SUB + ' · רמה בינונית']],
    [{ label: 'בינונית', title: 'חגי תשרי ומועדי השנה בכיתה ג׳ של המורה' }, 'רמה', [PUZZLE_SUB(6, 'בינונית'), SOLUTION_SUB]],
    [{ hideLevel: true, level: 'hard' }, null, [SUB, SOLUTION_SUB + ' · רמה קשה']],
    [{}, null, [PUZZLE_SUB(6, 'בינונית'), SOLUTION_SUB]],
    [{ label: null }, null, [PUZZLE_SUB(6, 'בינונית'), SOLUTION_SUB]],
    [{ label: '' }, null, [PUZZLE_SUB(6, 'בינונית'), SOLUTION_SUB]],
  ];
  for (const [extra, kind, subtitles] of cases) {
    const record = { ...SMALL, ...extra };
    const page = await open(record);
    const what = JSON.stringify(extra);
    assert.deepEqual(await page.locator('.sheet__sub').allTextContents(), subtitles, what);
    const marks = await page.locator('.sheet').evaluateAll((all) => all.map((sheet) => {
      const mark = sheet.querySelector('.sheet__mark');
      if (!mark) return null;
      const mm = (px) => px * 25.4 / 96;
      const s = sheet.getBoundingClientRect();
      const m = mark.getBoundingClientRect();
      const t = sheet.querySelector('.sheet__title').getBoundingClientRect();
      const f = sheet.querySelector('.sheet__frame').getBoundingClientRect();
      const label = mark.querySelector('.sheet__mark-label');
      return {
        text: [...mark.children].map((c) => c.textContent),
        left: mm(m.left - s.left), top: mm(m.top - s.top), width: mm(m.width),
        inFrame: m.left > f.left && m.top > f.top,
        clearOfTitle: m.right < t.left || m.bottom < t.top,
        labelMm: mm(parseFloat(getComputedStyle(label).fontSize)),
        weight: Number(getComputedStyle(label).fontWeight),
      };
    }));
    assert.equal(marks.length, 2);
    for (const mark of marks) {
      if (kind === null) {
        assert.equal(mark, null, what);
        continue;
      }
      assert.deepEqual(mark.text, [kind, record.label], what);
      // In the corner a teacher leafs through: top left, inside the frame, clear of the title, and
      // its label larger than the title's half and bold.
      assert.ok(mark.left < 12 && mark.top < 12 && mark.inFrame && mark.clearOfTitle, `${what}: ${JSON.stringify(mark)}`);
      assert.ok(mark.labelMm >= 6.5 && mark.weight >= 700, `${what}: ${JSON.stringify(mark)}`);
    }
    // The level's name nowhere on a puzzle sheet that hides it.
    if (extra.hideLevel) {
      const text = await page.locator('.sheet').first().textContent();
      assert.ok(!/קלה|בינונית|קשה/.test(text), text);
    }
    await page.close();
  }
});

test("Chromium's PDF of a set: each sheet's mark whole, in the top left corner of its page", async () => {
  const set = classSet({ versions: 3, hideLevel: true });
  const page = await open(set);
  const file = path.join(printServer.dir, 'marks.pdf');
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  const { pages } = pdfPages(file);
  assert.equal(pages, 6);
  for (let i = 0; i < pages; i++) {
    const words = pdfWords(file, i + 1);
    const label = set[i % 3].label;
    // Poppler gives a Hebrew word's box with its letters in the order they stand, right to left.
    const find = (text) => words.find((w) => w.text === text || w.text === [...text].reverse().join(''));
    const [kind, mark] = [find('גרסה'), find(label)];
    assert.ok(kind && mark, `page ${i + 1}: ${words.slice(0, 8).map((w) => w.text).join(' ')}`);
    // A4 is 595 × 842 points: the mark within 100 points of the left and the top edges.
    for (const w of [kind, mark]) assert.ok(w.xMax < 100 && w.yMax < 100, `page ${i + 1}: ${JSON.stringify(w)}`);
    assert.ok(mark.yMax - mark.yMin > 15, `page ${i + 1}: the label large, ${JSON.stringify(mark)}`);
    const text = pdfLines(file, i + 1).join(' ');
    assert.equal(/רמה/.test(text), i >= 3, `page ${i + 1}: the level on the solutions only`);
  }
  await page.close();
});

// A 10×10 whose free cells, read from column 0 (on the right) row by row, hold a message's letters.
const MESSAGE = 'שנה טובה, ומתוקה! 2026 לכל הכיתה';
function withMessage(message = MESSAGE) {
  const record = makePuzzle({
    n: 10,
    words: [
      { word: 'שופר', r: 0, c: 0, dr: 0, dc: 1 },
      { word: 'סוכה', r: 2, c: 2, dr: 1, dc: 0 },
      { word: 'לולב', r: 2, c: 1, dr: 1, dc: 1 },
      { word: 'אתרוג', r: 9, c: 9, dr: 0, dc: -1 },
    ],
  });
  const covered = coveredCells(record);
  const letters = message.replace(/[^\u05D0-\u05EA]/g, '');
  let k = 0;
  for (let r = 0; r < 10; r++) {
    for (let c = 0; c < 10; c++) if (!covered.has(`${r},${c}`)) record.grid[r][c] = letters[k++ % letters.length];
  }
  return { ...record, message };
}

// A message of `k` letters, in words of five.
const lettersOf = (k) => Array.from({ length: k }, (_, i) => (i > 0 && i % 5 === 0 ? ' ' : '') + 'אבגדהוזחטיכלמנסעפצקרשת'[i % 22]).join('');

test('the puzzle sheet asks for the message on a line of blanks grouped as its words', async () => {
  // The 10×10's words leave 85 cells free: a message that fills them is introduced as ever; a shorter
  // one takes the first of them, and the line says how long it is, so that pupils know where it ends.
  const cases = [
    [MESSAGE, [3, 4, 6, 3, 5]], // the number gives no blanks
    ['אבג', [3]],
    ['  שָׁלוֹם   עוֹלָם ', [4, 4]], // points are not letters
    ['hello עולם', [4]],
    [lettersOf(85), Array.from({ length: 17 }, () => 5)],
  ];
  for (const showList of [true, false]) {
    for (const [message, groups] of cases) {
      const page = await open({ ...withMessage(message), showList });
      const sheet = page.locator('.sheet').first();
      const k = groups.reduce((a, b) => a + b, 0);
      assert.equal(await sheet.locator('.sheet__ask').textContent(), k === 85
        ? 'מצאתם את כל המילים? האותיות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט:'
        : `מצאתם את כל המילים? האותיות הראשונות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט (המסר הנסתר: ${k} אותיות):`);
      const found = await sheet.locator('.sheet__group').evaluateAll((all) => all.map((g) => g.querySelectorAll('.sheet__blank').length));
      assert.deepEqual(found, groups, message);
      // Right to left, like the text: the first word's blanks stand rightmost; a wide gap between words.
      const boxes = await sheet.locator('.sheet__group').evaluateAll((all) => all.map((g) => g.getBoundingClientRect().toJSON()));
      for (let i = 1; i < boxes.length; i++) {
        if (Math.abs(boxes[i].top - boxes[i - 1].top) > 1) continue;
        assert.ok(boxes[i].right < boxes[i - 1].left, `group ${i + 1} left of group ${i}`);
        const gap = await sheet.locator('.sheet__group').nth(i).evaluate((g) => parseFloat(getComputedStyle(g).gap));
        assert.ok(boxes[i - 1].left - boxes[i].right > 2 * gap, 'a wider gap between words than between letters');
      }
      // Under the list, or under the sentence that stands in its place.
      const order = await sheet.evaluate((s) => [...s.children].map((c) => c.className));
      assert.deepEqual(order.slice(2, 6), ['sheet__sub', 'sheet__grid', showList ? 'sheet__list' : 'sheet__hide', 'sheet__ask']);
      assert.equal(await page.locator('.sheet').nth(1).locator('.sheet__ask, .sheet__blanks').count(), 0);
      await page.close();
    }
  }
});

test('the solution shades exactly the message cells under the rings, dims only the filler after it and writes the message', async () => {
  const record = withMessage();
  const length = MESSAGE.replace(/[^\u05D0-\u05EA]/g, '').length;
  const page = await open(record);
  const solution = page.locator('.sheet').nth(1);
  const n = record.grid.length;
  const svg = await solution.locator('svg').evaluate((s) => [...s.querySelectorAll('rect, line')].map((el) => ({
    tag: el.tagName, x: Number(el.getAttribute('x')), y: Number(el.getAttribute('y')),
    w: Number(el.getAttribute('width')), h: Number(el.getAttribute('height')), fill: getComputedStyle(el).fill,
  })));
  const rects = svg.filter((el) => el.tag === 'rect');
  const firstLine = svg.findIndex((el) => el.tag === 'line');
  assert.ok(firstLine === rects.length, 'every shaded cell before the first ring');
  assert.equal(svg.length - rects.length, record.places.length * 2);
  const covered = coveredCells(record);
  const expected = [];
  for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) if (!covered.has(`${r},${c}`)) expected.push(`${r},${c}`);
  // Column 0 stands on the right: x = n - 1 - c. The message's 21 letters take the first free cells.
  assert.deepEqual(rects.map((el) => `${el.y},${n - 1 - el.x}`), expected.slice(0, length));
  assert.ok(rects.every((el) => el.w === 1 && el.h === 1 && el.fill === rects[0].fill && el.fill !== 'rgb(255, 255, 255)'));
  // The shaded cells spell the message's letters, read from the right, row by row.
  const { letters, dim } = await solution.evaluate(readBoard);
  const spelled = expected.map((key) => { const [r, c] = key.split(',').map(Number); return letters[r * n + c]; }).join('');
  assert.equal(spelled.slice(0, 21), MESSAGE.replace(/[^\u05D0-\u05EA]/g, ''));
  // The filler after it is dimmed, as the letters of a puzzle without a message; nothing else is.
  const filler = new Set(expected.slice(length).map((key) => { const [r, c] = key.split(',').map(Number); return r * n + c; }));
  assert.deepEqual(dim.map((d, at) => d === filler.has(at)).filter((same) => !same), []);
  const colours = await solution.locator('.board__row').evaluateAll((all) => [...new Set(all.map((row) => getComputedStyle(row).fill))]);
  assert.deepEqual(colours, ['rgb(11, 29, 73)']);
  assert.equal(await solution.locator('.sheet__secret').textContent(), 'המשפט הנסתר: ' + MESSAGE);
  assert.equal(await page.locator('.sheet').first().locator('svg rect, svg line, .sheet__secret').count(), 0);
  await page.close();
});

// Clues that run both ways, each isolated: a Latin clue, a longer Latin one with commas, a formula,
// a Hebrew clue with a Latin word inside, pictures, and a Latin clue that ends in a mark (which an
// isolated clue keeps at its end, on the right).
const CLUED = {
  ...makePuzzle({ n: 10, words: [] }),
  words: ['כלב', 'תפוח', 'מים', 'חתול', 'בננה', 'ציפור'],
  clues: ['dog', 'an apple, red or green', 'H₂O', 'חיה שאומרת meow', '🍌', 'it sings: tweet!'],
};

test('clues are listed numbered in their order; the solution pairs each with its answer', async () => {
  const cases = [
    [CLUED, ['1.dog', '2.an apple, red or green', '3.H₂O', '4.חיה שאומרת meow', '5.🍌', '6.it sings: tweet!'],
      ['1.dog — כלב', '2.an apple, red or green — תפוח', '3.H₂O — מים', '4.חיה שאומרת meow — חתול', '5.🍌 — בננה',
        '6.it sings: tweet! — ציפור']],
    // More words than clues: a word stands for itself; more clues than words: a clue stands alone.
    [{ ...CLUED, clues: ['dog'] }, ['1.dog', '2.תפוח', '3.מים', '4.חתול', '5.בננה', '6.ציפור'],
      ['1.dog — כלב', '2.תפוח', '3.מים', '4.חתול', '5.בננה', '6.ציפור']],
    [{ ...CLUED, words: ['כלב'], clues: ['dog', '  cat '] }, ['1.dog', '2.cat'], ['1.dog — כלב', '2.cat']],
  ];
  for (const [record, listed, pairs] of cases) {
    const page = await open(record);
    const [puzzleSheet, solution] = [page.locator('.sheet').first(), page.locator('.sheet').nth(1)];
    assert.deepEqual(await puzzleSheet.locator('.sheet__list > span').allTextContents(), listed);
    assert.deepEqual(await solution.locator('.sheet__pairs > span').allTextContents(), pairs);
    assert.equal(await puzzleSheet.locator('.sheet__pairs').count(), 0);
    assert.equal(await solution.locator('.sheet__list').count(), 0);
    await page.close();
  }
  const hidden = await open({ ...CLUED, showList: false });
  assert.equal(await hidden.locator('.sheet__hide').textContent(), 'בתפזורת מסתתרות 6 מילים. בהצלחה!');
  assert.equal(await hidden.locator('.sheet').first().locator('.sheet__list').count(), 0);
  assert.equal(await hidden.locator('.sheet__pairs > span').count(), 6);
  await hidden.close();
});

test('a clue of pictures alone is drawn at least 8 mm high in the colour emoji font; others are not', async () => {
  const page = await open({ ...CLUED, clues: ['🐶', '🍎🍏', '🍌 yellow', 'H₂O', '👍🏽', '1'] , words: ['כלב', 'תפוח', 'בננה', 'מים', 'אגודל', 'אחת'] });
  const items = await page.locator('.sheet').first().locator('.sheet__list bdi').evaluateAll((all) => all.map((b) => ({
    large: b.classList.contains('sheet__emoji'),
    size: parseFloat(getComputedStyle(b).fontSize) * 25.4 / 96,
    height: b.getBoundingClientRect().height * 25.4 / 96,
  })));
  assert.deepEqual(items.map((i) => i.large), [true, true, false, false, true, false]);
  for (const item of items.filter((i) => i.large)) assert.ok(item.size >= 8 && item.height >= 8, JSON.stringify(item));
  for (const item of items.filter((i) => !i.large)) assert.ok(item.size < 8, JSON.stringify(item));
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '.sheet__list .sheet__emoji' });
  const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
  assert.deepEqual(fonts.map((f) => f.familyName), ['Noto Color Emoji']);
  await page.close();
});

// Where each piece of text stands on the sheet: its box, from a range over it.
function placeOf(page, selector, index, pieces) {
  return page.locator(selector).nth(index).evaluate((el, parts) => {
    const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    const nodes = [];
    while (walker.nextNode()) nodes.push(walker.currentNode);
    return parts.map((part) => {
      const node = nodes.find((t) => t.data.includes(part));
      const range = document.createRange();
      range.setStart(node, node.data.indexOf(part));
      range.setEnd(node, node.data.indexOf(part) + part.length);
      const box = range.getBoundingClientRect();
      return { left: box.left, right: box.right, top: box.top };
    });
  }, pieces);
}

// Pieces in reading order, and whether the line reads left to right there.
const ORDER = [
  ['list', 0, ['1.', 'dog'], 'rtl'],
  ['list', 1, ['an', 'apple,', 'red', 'or', 'green'], 'ltr'],
  ['list', 1, ['2.', 'an apple'], 'rtl'],
  ['list', 2, ['H', '₂', 'O'], 'ltr'],
  ['list', 3, ['4.', 'חיה', 'שאומרת', 'meow'], 'rtl'],
  ['pairs', 0, ['1.', 'dog', '—', 'כלב'], 'rtl'],
  ['pairs', 1, ['2.', 'an apple, red or green', '—', 'תפוח'], 'rtl'],
  ['pairs', 1, ['an', 'apple,', 'red', 'or', 'green'], 'ltr'],
  ['pairs', 2, ['3.', 'H₂O', '—', 'מים'], 'rtl'],
  ['list', 5, ['it', 'sings', ':', 'tweet', '!'], 'ltr'],
  ['pairs', 5, ['it', 'sings', ':', 'tweet', '!'], 'ltr'],
  ['pairs', 5, ['6.', 'it sings: tweet!', '—', 'ציפור'], 'rtl'],
];

test('text that runs both ways shows in reading order: "כלב = dog", "תפוח = an apple, red or green", "מים = H₂O"', async () => {
  const page = await open(CLUED);
  for (const [where, index, pieces, direction] of ORDER) {
    const selector = where === 'list' ? '.sheet__list > span' : '.sheet__pairs > span';
    const boxes = await placeOf(page, selector, index, pieces);
    for (let i = 1; i < boxes.length; i++) {
      assert.ok(Math.abs(boxes[i].top - boxes[i - 1].top) < 2, `${pieces} on one line`);
      const inOrder = direction === 'rtl' ? boxes[i].right <= boxes[i - 1].left + 0.5 : boxes[i].left >= boxes[i - 1].right - 0.5;
      assert.ok(inOrder, `${where} ${index + 1}: "${pieces[i]}" after "${pieces[i - 1]}" reading ${direction}`);
    }
  }
  await page.close();
});

test("the same in Chromium's PDF: poppler reads each clue whole, on one line with its number and its answer", async () => {
  const page = await open(CLUED);
  const { pages, texts } = await printed(page);
  assert.equal(pages, 2);
  const line = (lines, ...parts) => lines.find((l) => parts.every((p) => l.includes(p)));
  for (const [clue, answer, number] of [['dog', 'כלב', '1'], ['an apple, red or green', 'תפוח', '2'], ['H₂O', 'מים', '3'],
    ['it sings: tweet!', 'ציפור', '6']]) {
    assert.match(line(texts[0], clue) ?? '', new RegExp(`(^|\\s)(${number}\\.|\\.${number})(\\s|$)`), `${clue} with its number`);
    const pair = line(texts[1], clue, '—', answer);
    assert.ok(pair, `the pair of ${clue}: ${texts[1].join(' | ')}`);
  }
  await page.close();
});

// The fullest sheets: 40 short words (or 40 clues of 60 characters) and a 120-character message,
// with the list and the solution.
const FORTY = Array.from({ length: 40 }, (_, i) => 'אבגדהוזחטיכלמנסעפצקרשת'[i % 22] + 'בגדהוזחטיכלמנסעפצקרשתא'[(i * 5) % 22] + 'גד'[i % 2]);
const LONG_MESSAGE = ('שנה טובה ומתוקה לכל התלמידים והמורים בכיתה ');
const FULLEST = [
  ['40 short words and a 120-character message', {}],
  ['40 clues of 60 characters and a 120-character message', { clues: Array.from({ length: 40 }, (_, i) =>
    `${i + 1} חיה גדולה שחיה באפריקה ויש לה חדק ארוך ואוזניים גדולות מאוד מאוד`.slice(0, 60).trim()) }],
  ['40 picture clues and a 120-character message', { clues: Array.from({ length: 40 }, (_, i) => String.fromCodePoint(0x1F400 + i)) }],
];
for (const [name, extra] of FULLEST) {
  test(`the fullest sheets, ${name}: one A4 page each, the footer clear`, async () => {
    const message = LONG_MESSAGE.repeat(3).slice(0, 120).trim().padEnd(120, 'ה');
    assert.equal([...message].length, 120);
    const page = await open(puzzle({ grid: grid(22), words: FORTY, places: [], solution: true, message, ...extra }));
    await page.emulateMedia({ media: 'print' });
    const clear = await page.locator('.sheet').evaluateAll((all) => all.map((sheet) => {
      const foot = sheet.querySelector('.sheet__foot').getBoundingClientRect();
      const above = [...sheet.children].filter((child) => !child.matches('.sheet__frame, .sheet__foot'));
      return (foot.top - Math.max(...above.map((child) => child.getBoundingClientRect().bottom))) * 25.4 / 96;
    }));
    for (const mm of clear) assert.ok(mm >= 1, `the content ends ${mm.toFixed(1)} mm above the footer`);
    const { pages, sizes } = await printed(page);
    assert.equal(pages, 2);
    for (const size of sizes) assert.match(size, /\(A4\)$/);
    await page.close();
  });
}
