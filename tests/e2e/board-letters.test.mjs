// The board draws each row of letters as one text with a position per letter. Compared here with
// the grid as the sheet drew it before, one element per cell: at 8, 15 and 22 every letter's ink
// stands in the same cell at the same place, and each letter's box is centred on its cell. And a
// PDF of the sheet reads every row of letters on a line of its own. Last, what other views use:
// the cell under a point, rings added and taken away, the letters read back.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { printPage } from './lib/template.mjs';
import { readBoard } from '../harness/board.mjs';
import { pdfLines } from '../harness/pdf.mjs';
import { grid, puzzle } from '../harness/puzzles.mjs';
import { servePages } from '../harness/serve.mjs';
import { browserSession } from '../harness/session.mjs';

const session = browserSession({ start: false });
let server;
const served = new Map();

before(async () => {
  server = await servePages((url) => served.get(url.pathname) ?? null);
});

after(async () => {
  await server?.close();
});

// Every letter of the alphabet, finals too, in every column and row.
const ALL = 'אבגדהוזחטיכךלמםנןסעפףצץקרשת';
const record = (n) => puzzle({ grid: grid(n, (r, c) => ALL[(r * 5 + c * 3) % ALL.length]), places: [], words: ['אב'] });

async function open(n) {
  const name = `/b${served.size}`;
  served.set(name, printPage(record(n)));
  // The test's own measuring (a style of its own, pictures read back through fetch) is not the
  // page's, which its security policy would refuse.
  const context = await session.browser.newContext({ deviceScaleFactor: 2, viewport: { width: 900, height: 1200 }, bypassCSP: true });
  const page = await context.newPage();
  await page.goto(server.base + name);
  return { page, context };
}

// Beside the sheet, a copy of it whose grid is drawn as before the board: a CSS grid of cells,
// each letter centred in its cell by flexbox at 0.56 of the cell, a light border on the cell's
// left and bottom. Gives the cell's side in CSS pixels.
function addCellGrid(n) {
  const sheet = document.querySelector('.sheet');
  const side = sheet.querySelector('svg.board').getBoundingClientRect().width / n;
  const twin = sheet.cloneNode(true);
  twin.classList.add('twin');
  const cells = document.createElement('div');
  cells.className = 'sheet__grid';
  cells.style.cssText = `display:grid;direction:rtl;grid-template-columns:repeat(${n},${side}px);grid-auto-rows:${side}px`;
  const letters = [...sheet.querySelectorAll('.board__row')].map((row) => Array.from(row.textContent));
  const mm = side * 25.4 / 96;
  for (let r = 0; r < n; r++) {
    for (let c = 0; c < n; c++) {
      const cell = document.createElement('span');
      cell.textContent = letters[r][c];
      cell.style.cssText = 'display:flex;align-items:center;justify-content:center;font-weight:bold;line-height:1;' +
        `font-size:${(mm * 0.56).toFixed(2)}mm;` +
        (c < n - 1 ? 'border-left:0.2mm solid #c9d0e2;' : '') + (r < n - 1 ? 'border-bottom:0.2mm solid #c9d0e2;' : '');
      cells.append(cell);
    }
  }
  twin.querySelector('.sheet__grid').replaceWith(cells);
  document.body.append(twin);
  return side;
}

// The ink of each cell in a picture of a grid (its frame included): the box of the dark pixels
// inside the cell, as fractions of the cell from its top right corner, row by row, column 0 first.
async function inkOf({ png, n, frame }) {
  const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const ctx = canvas.getContext('2d');
  ctx.drawImage(bitmap, 0, 0);
  const { data, width } = ctx.getImageData(0, 0, bitmap.width, bitmap.height);
  const cell = (bitmap.width - 2 * frame) / n;
  const ink = [];
  for (let r = 0; r < n; r++) {
    for (let c = 0; c < n; c++) {
      const left = frame + (n - 1 - c) * cell;
      const top = frame + r * cell;
      let box = null;
      // A pixel in from the cell's edges, where a neighbour's edge may blur in.
      const edge = 1;
      for (let y = Math.ceil(top + edge); y < top + cell - edge; y++) {
        for (let x = Math.ceil(left + edge); x < left + cell - edge; x++) {
          const i = (y * width + x) * 4;
          if (0.3 * data[i] + 0.59 * data[i + 1] + 0.11 * data[i + 2] > 100) continue;
          box = box ?? { x1: x, x2: x, y1: y, y2: y };
          box.x1 = Math.min(box.x1, x); box.x2 = Math.max(box.x2, x);
          box.y1 = Math.min(box.y1, y); box.y2 = Math.max(box.y2, y);
        }
      }
      ink.push(box && {
        left: (box.x1 - left) / cell, right: (box.x2 + 1 - left) / cell,
        top: (box.y1 - top) / cell, bottom: (box.y2 + 1 - top) / cell,
      });
    }
  }
  return ink;
}

for (const n of [8, 15, 22]) {
  test(`${n}×${n}: every letter in the same cell and at the same place as in the grid of cells, centred`, async () => {
    const { page, context } = await open(n);
    await page.evaluate(addCellGrid, n);
    // The frames, as dark as the letters, out of the pictures; their rounded corners reach into
    // the corner cells.
    await page.addStyleTag({ content: '.sheet__grid { border-color: #fff !important; }' });
    // The grid's frame, 0.6 mm, in the picture's pixels (two to a CSS pixel).
    const frame = 2 * 0.6 * 96 / 25.4;
    const picture = async (selector) => (await page.locator(selector).screenshot()).toString('base64');
    const now = await page.evaluate(inkOf, { png: await picture('.sheet:not(.twin) .sheet__grid'), n, frame });
    const before = await page.evaluate(inkOf, { png: await picture('.sheet.twin .sheet__grid'), n, frame });
    const letters = (await page.locator('.sheet').first().evaluate(readBoard)).letters;
    const moved = { across: 0, down: 0 };
    for (let i = 0; i < n * n; i++) {
      const where = `row ${Math.floor(i / n)}, column ${i % n} (${letters[i]})`;
      assert.ok(now[i] && before[i], `ink in ${where}`);
      assert.ok(now[i].left > 0 && now[i].right < 1 && now[i].top > 0 && now[i].bottom < 1, `${where} inside its cell`);
      moved.across = Math.max(moved.across, Math.abs(now[i].left - before[i].left), Math.abs(now[i].right - before[i].right));
      moved.down = Math.max(moved.down, Math.abs(now[i].top - before[i].top), Math.abs(now[i].bottom - before[i].bottom));
    }
    // The cells' borders took 0.2 mm off their left and bottom sides, and the browser rounded the
    // old letters' font metrics to whole pixels: those letters stood a little off centre, most
    // of all upwards (by up to 0.07 of a cell, by the size and the zoom).
    assert.ok(moved.across < 0.04 && moved.down < 0.1, `moved by ${moved.across} across and ${moved.down} down, in cells`);
    // Each letter's box (its advance across, the font's ascent and descent down, as the browser
    // rounds them for the zoom) centred on its cell.
    const off = await page.locator('.sheet').first().evaluate((sheet, size) => {
      const worst = { x: 0, y: 0 };
      sheet.querySelectorAll('.board__row').forEach((row, r) => {
        for (let c = 0; c < size; c++) {
          const box = row.getExtentOfChar(c);
          worst.x = Math.max(worst.x, Math.abs(box.x + box.width / 2 - (size - c - 0.5)));
          worst.y = Math.max(worst.y, Math.abs(box.y + box.height / 2 - (r + 0.5)));
        }
      });
      return worst;
    }, n);
    assert.ok(off.x < 0.01 && off.y < 0.03, `off centre by ${off.x} across and ${off.y} down, in cells`);
    await context.close();
  });
}

test('a PDF of a 22×22 sheet reads every row of letters on a line of its own', async () => {
  const { page, context } = await open(22);
  const dir = mkdtempSync(path.join(tmpdir(), 'velorin-board-'));
  try {
    const file = path.join(dir, 'board.pdf');
    writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
    // In the order of the page's content: pdftotext writes a line of right-to-left letters that
    // stand apart from the leftmost to the rightmost, so a row reads from the end of its line.
    const lines = pdfLines(file, 1, { raw: true }).map((line) => Array.from(line.replace(/ /g, '')).reverse().join(''));
    const rows = record(22).grid.map((row) => row.join(''));
    const at = lines.indexOf(rows[0]);
    assert.ok(at >= 0, lines.join('\n'));
    assert.deepEqual(lines.slice(at, at + 22), rows);
  } finally {
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  }
});

// The PDF route's Chromium writes a tagged PDF, where every element that a reader meets becomes
// a tag of its own: a set of 80 pages was then mostly tags. The board is one figure, a clue one
// tag and its answer one; numbers, dashes and the footer none.
test('a tagged PDF of a 22×22 sheet and its solution: the board one figure a page, each clue and answer one tag', async () => {
  const name = `/b${served.size}`;
  served.set(name, printPage({ ...record(22), words: ['אב', 'גד', 'הו'], clues: ['dog', 'a cat', 'חיה'], solution: true }));
  const context = await session.browser.newContext();
  const page = await context.newPage();
  await page.goto(server.base + name);
  const pdf = (await page.pdf({ preferCSSPageSize: true, printBackground: true, tagged: true })).toString('latin1');
  await context.close();
  const tags = pdf.match(/\/Type \/StructElem/g) ?? [];
  const figures = pdf.match(/\/S \/Figure/g) ?? [];
  assert.equal(figures.length, 2);
  // Both pages: the document, the title and subtitle with their texts, the board, 3 clues beside
  // the puzzle and 3 clues and 3 answers beside the solution, the lists: 26, not the 120 of
  // a tag a row of letters and a tag a number.
  assert.ok(tags.length <= 30, `${tags.length} tags`);
});

test('the board for other views: the cell under a point, rings added and taken away, its letters', async () => {
  const { page, context } = await open(8);
  const got = await page.evaluate(() => {
    const grid = Array.from({ length: 5 }, (_, r) => Array.from({ length: 5 }, (_, c) => 'אבגדהוזחטיכלמנסעפצקרשת'[(r * 5 + c) % 22]));
    const svg = board.draw(grid, { line: 0 });
    svg.style.cssText = 'position:fixed;left:100px;top:50px;width:250px;height:250px';
    document.body.append(svg);
    const at = (x, y) => board.cellAt(svg, x, y);
    const ring = board.addRing(svg, { r: 1, c: 0, dr: 1, dc: 1, n: 3 }, [['red', 0.5]]);
    const line = ring.querySelector('line');
    const ends = ['x1', 'y1', 'x2', 'y2'].map((a) => Number(line.getAttribute(a)));
    const before = svg.querySelectorAll('.board__ring').length;
    ring.remove();
    return {
      // Column 0 on the right: the top right cell, the one left of it, the bottom left one.
      cells: [at(340, 60), at(290, 60), at(110, 290), at(99, 60), at(200, 301)],
      centre: board.centre(5, 1, 0), ends, before, after: svg.querySelectorAll('.board__ring').length,
      letters: board.letters(svg), grid,
    };
  });
  assert.deepEqual(got.cells, [{ r: 0, c: 0 }, { r: 0, c: 1 }, { r: 4, c: 4 }, null, null]);
  assert.deepEqual(got.centre, { x: 4.5, y: 1.5 });
  assert.deepEqual(got.ends, [4.5, 1.5, 2.5, 3.5]);
  assert.deepEqual([got.before, got.after], [1, 0]);
  assert.deepEqual(got.letters, got.grid);
  await context.close();
});
