// Shaped boards on the print page in Chromium: every shape at 10, 15 and 22, built by the page's
// own engine, draws letters only on the shape's cells and nothing at all (no letter, no line)
// inside a cell outside it; the rings stay on the shape. The pictures of all of them are kept in
// docs/images/shapes.png (VELORIN_SHAPES_PICTURE=1 writes it again).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { printPage } from './lib/template.mjs';
import { servePages } from '../harness/serve.mjs';
import { browserSession } from '../harness/session.mjs';
import { load, plain } from '../web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const session = browserSession({ start: false });
const E = load({ seed: 2026 });
const SHAPED = E.SHAPES.filter(([, , rule]) => rule !== null);
const SIZES = [10, 15, 22];
const WORDS = 'שולחן\nמחברת\nעיפרון\nסוכה\nלולב\nאתרוג\nשופר\nתשרי\nמחק\nספר\nדבש\nרימון';
const served = new Map();
let server;

before(async () => {
  server = await servePages((url) => served.get(url.pathname) ?? null);
});

after(async () => {
  await server?.close();
});

function build(shape, size) {
  const r = E.makeSet(E.parseWords(WORDS, true), {
    level: 'hard', finals: true, size, title: 'צורה', showList: true, solution: true, versions: 1,
    versionMode: 'same', message: '', shape,
  });
  assert.ok(r.puzzles, r.notes.join(' '));
  return plain(r.puzzles[0]);
}

// In the page: for each cell of the board, its box in CSS pixels, and how many dark pixels a
// picture of the board shows inside each cell (a margin of a sixth of a cell left out, where the
// neighbours' lines and rings may reach).
async function inkPerCell(page, n) {
  const board = page.locator('.sheet svg.board').first();
  const box = await board.boundingBox();
  const png = await board.screenshot();
  return page.evaluate(async ({ data, n, width, height }) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, image.width, image.height).data;
    const sx = image.width / width;
    const sy = image.height / height;
    const side = width / n;
    const ink = [];
    for (let r = 0; r < n; r++) {
      const row = [];
      for (let c = 0; c < n; c++) {
        const x0 = Math.ceil((width - (c + 1) * side + side / 6) * sx);
        const x1 = Math.floor((width - c * side - side / 6) * sx);
        const y0 = Math.ceil((r * side + side / 6) * sy);
        const y1 = Math.floor(((r + 1) * side - side / 6) * sy);
        let dark = 0;
        for (let y = y0; y < y1; y++) {
          for (let x = x0; x < x1; x++) {
            const at = (y * image.width + x) * 4;
            if (px[at] + px[at + 1] + px[at + 2] < 3 * 235) dark++;
          }
        }
        row.push(dark);
      }
      ink.push(row);
    }
    return ink;
  }, { data: png.toString('base64'), n, width: box.width, height: box.height });
}

test('every shape at 10, 15 and 22: letters and lines only on the shape, rings on it too', async () => {
  const context = await session.browser.newContext({ deviceScaleFactor: 1, viewport: { width: 900, height: 1300 } });
  const page = await context.newPage();
  const pictures = [];
  try {
    for (const [shape, label] of SHAPED) {
      for (const n of SIZES) {
        const p = build(shape, n);
        const name = `/${shape}-${n}`;
        served.set(name, printPage(p));
        await page.goto(server.base + name);
        const where = `${shape} at ${n}`;
        // The puzzle page: the letters each row draws are those of the shape's cells, in order.
        const rows = await page.locator('.sheet').first().locator('.board__row').evaluateAll((texts) =>
          texts.map((t) => ({ letters: t.textContent, xs: (t.getAttribute('x') || '').split(' ').filter(Boolean).map(Number) })));
        rows.forEach(({ letters, xs }, r) => {
          const cols = [...p.mask[r]].flatMap((bit, c) => (bit === '1' ? [c] : []));
          assert.equal(letters, cols.map((c) => p.grid[r][c]).join(''), `${where}, row ${r}`);
          assert.deepEqual(xs, cols.map((c) => n - c - 0.5), `${where}, row ${r}`);
        });
        const ink = await inkPerCell(page, n);
        for (let r = 0; r < n; r++) {
          for (let c = 0; c < n; c++) {
            if (p.mask[r][c] === '0') assert.equal(ink[r][c], 0, `${where}: ink in cell ${r},${c} outside the shape`);
            else assert.ok(ink[r][c] > 0, `${where}: no letter in cell ${r},${c}`);
          }
        }
        // The solution page's rings: every place's cells are on the shape, and a ring is drawn for each.
        assert.equal(await page.locator('.sheet').nth(1).locator('.board__ring').count(), p.places.length, where);
        pictures.push({ label, n, png: (await page.locator('.sheet svg.board').first().screenshot()).toString('base64') });
      }
    }
    if (process.env.VELORIN_SHAPES_PICTURE === '1') await savePicture(context, pictures);
  } finally {
    await context.close();
  }
});

// One picture of every shape at the three sizes, a row a shape.
async function savePicture(context, pictures) {
  const page = await context.newPage();
  const cells = pictures.map(({ label, n, png }) =>
    `<figure><img src="data:image/png;base64,${png}"><figcaption>${label} · ${n}×${n}</figcaption></figure>`).join('');
  await page.setContent(`<!doctype html><html dir="rtl"><body style="margin:0;background:#fff;font:14px sans-serif">
    <div style="display:grid;grid-template-columns:repeat(3,260px);gap:10px;padding:10px">${cells}</div>
    <style>figure{margin:0;text-align:center}img{width:240px;height:240px}</style></body></html>`);
  await page.screenshot({ path: path.join(root, 'docs/images/shapes.png'), fullPage: true });
  await page.close();
}

test('a hidden message on a shape: the solution shades only the shape\'s free cells', async () => {
  const read = E.parseWords(WORDS, true);
  const form = { level: 'medium', finals: true, size: 0, title: 'צורה', showList: true, solution: true, versions: 1, versionMode: 'same', shape: 'star' };
  const text = (m) => Array.from({ length: m }, (_, i) => 'שלוםעולם'[i % 8]).join('');
  let m = 12;
  while (!E.messageFit(read, { ...form, message: text(m) }).fits) m++;
  const r = E.makeSet(read, { ...form, message: text(m) });
  assert.ok(r.puzzles, r.notes.join(' '));
  const p = plain(r.puzzles[0]);
  const n = p.grid.length;
  const covered = new Set(p.places.flatMap(({ r: row, c, dr, dc, n: k }) =>
    Array.from({ length: k }, (_, i) => `${row + i * dr},${c + i * dc}`)));
  const free = p.mask.flatMap((bits, row) => [...bits].flatMap((bit, c) =>
    (bit === '1' && !covered.has(`${row},${c}`) ? [`${row},${c}`] : [])));
  assert.equal(free.length, m);
  const page = await session.browser.newPage();
  try {
    served.set('/message-star', printPage(p));
    await page.goto(server.base + '/message-star');
    const shaded = await page.locator('.sheet').nth(1).locator('.board__shade rect').evaluateAll((rects) =>
      rects.map((e) => [Number(e.getAttribute('y')), Number(e.getAttribute('x'))]));
    assert.deepEqual(shaded.map(([y, x]) => `${y},${n - 1 - x}`).sort(), [...free].sort());
  } finally {
    await page.close();
  }
});
