// Text that runs the other way inside a Hebrew sentence keeps its order on screen: the path in the
// folder error, the file's name in the "saved" message, and the teacher's entries listed in a note.
// Judged by where Chromium draws each part, not by the string: unisolated, each of these reads
// scrambled (the path's last folder before its first, the name's Hebrew before its Latin letters,
// the entries from the last to the first).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserSession } from '../harness/session.mjs';
import { openStudio, openOptions, build, WORDS } from '../harness/studio.mjs';

let page;
const session = browserSession({
  async setUp({ browser }) {
    page = await openStudio(browser);
  },
});

// The parts of an element's text, each found after the one before, in the order a reader of
// Hebrew meets them on screen: by line from the top, and within a line from the right.
function shownOrder(selector, parts) {
  return page.$eval(selector, (el, parts) => {
    const nodes = [];
    let total = 0;
    const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      nodes.push({ node, start: total });
      total += node.data.length;
    }
    // The box of the character at offset i of the element's text.
    const box = (i) => {
      const { node, start } = nodes.findLast((n) => n.start <= i && i < n.start + n.node.data.length);
      const range = document.createRange();
      range.setStart(node, i - start);
      range.setEnd(node, i - start + 1);
      return range.getBoundingClientRect();
    };
    const text = el.textContent;
    let from = 0;
    const found = parts.map((part) => {
      const at = text.indexOf(part, from);
      if (at < 0) throw new Error(`"${part}" is not in "${text}"`);
      from = at + part.length;
      const boxes = Array.from({ length: part.length }, (_, k) => box(at + k)).filter((b) => b.width > 0);
      return {
        part,
        top: Math.min(...boxes.map((b) => b.top)),
        bottom: Math.max(...boxes.map((b) => b.bottom)),
        right: Math.max(...boxes.map((b) => b.right)),
      };
    });
    // Parts whose boxes overlap in height stand on one line (Latin and Hebrew glyphs differ a little
    // in height and in where they start).
    const oneLine = (a, b) => a.top < b.bottom && b.top < a.bottom;
    return found.sort((a, b) => (oneLine(a, b) ? b.right - a.right : a.top - b.top)).map((f) => f.part);
  }, parts);
}

async function toastText() {
  await page.locator('#toast:not([hidden])').waitFor();
  return page.textContent('#toastText');
}

test('the three isolations: a path, a file name and listed entries keep their order', async () => {
  const folder = 'C:\\Users\\Dana\\Documents\\תפזורות';
  // [case, what to do, selector, the text shown, its parts in their logical order, the order shown]
  const cases = [
    ['the folder error', async () => {
      await page.fill('#words', WORDS.join('\n'));
      await build(page);
      await page.route('**/api/docx', (r) => r.fulfill({
        status: 400, contentType: 'text/plain; charset=utf-8', body: 'לא הצלחנו ליצור את התיקייה ' + folder + '\n',
      }));
      await page.click('#docx');
      await toastText();
      await page.unroute('**/api/docx');
    }, '#toastText', 'לא הצלחנו ליצור את התיקייה ' + folder,
    ['התיקייה', 'C:', 'Users', 'Documents', 'תפזורות'],
    // The path reads from left to right, left of the sentence.
    ['התיקייה', 'תפזורות', 'Documents', 'Users', 'C:']],

    ['the saved file', async () => {
      await page.click('#toastX');
      await page.fill('#title', 'Unit 5');
      await openOptions(page);
      await page.fill('#versions', '2');
      await build(page);
      await page.click('#docx');
      await toastText();
    }, '#toastText', 'נשמר: Unit 5 - 2 גרסאות.docx',
    ['נשמר', 'Unit 5', 'גרסאות', '.docx'],
    ['נשמר', '.docx', 'גרסאות', 'Unit 5']],

    ['the listed entries', async () => {
      await page.click('#toastX');
      await page.fill('#versions', '1');
      // Each with a Hebrew letter, or none at all: entries of Latin letters alone have a note of their own.
      await page.fill('#words', ['שלום', 'ab ג', 'מחברת', '12', 'x ד'].join('\n'));
      await build(page);
    }, '#warn', 'מילים קצרות מדי (פחות משתי אותיות) לא נכנסו: \u2068ab ג\u2069, \u206812\u2069, \u2068x ד\u2069.',
    ['לא נכנסו', 'ab', '12', 'x'],
    // From the right, in the order typed (the note may wrap between two entries).
    ['לא נכנסו', 'ab', '12', 'x']],
  ];
  for (const [name, act, selector, text, parts, shown] of cases) {
    await act();
    assert.equal(await page.textContent(selector), text, name);
    assert.deepEqual(await shownOrder(selector, parts), shown, name);
  }
  assert.deepEqual(page.errors, []);
});
