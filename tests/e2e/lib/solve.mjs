// Steps on the solving view, in the studio's classroom mode and in the saved solving page: where a
// cell is on the screen, drags with a mouse or a finger, taps, the count. Not a test file itself.
import { makePuzzle } from '../../harness/puzzles.mjs';

// Eight words, one in each direction, on a 12×12 board.
export const EIGHT = [
  { word: 'שולחן', r: 0, c: 0, dr: 0, dc: 1 },
  { word: 'מחברת', r: 2, c: 11, dr: 0, dc: -1 },
  { word: 'כיתה', r: 3, c: 0, dr: 1, dc: 0 },
  { word: 'מורה', r: 11, c: 5, dr: -1, dc: 0 },
  { word: 'תלמיד', r: 4, c: 2, dr: 1, dc: 1 },
  { word: 'סרגל', r: 11, c: 11, dr: -1, dc: -1 },
  { word: 'תפוח', r: 10, c: 0, dr: -1, dc: 1 },
  { word: 'ספר', r: 4, c: 11, dr: 1, dc: -1 },
];

export function eightWords(overrides = {}) {
  return { ...makePuzzle({ n: 12, words: EIGHT, title: 'ציוד לכיתה' }), ...overrides };
}

// The first and the last cell of each place.
export const endsOf = ({ r, c, dr, dc, n }) => [{ r, c }, { r: r + dr * (n - 1), c: c + dc * (n - 1) }];

// A cell's centre in the page's pixels, or a point beyond the board given in cells. Column 0 is on
// the right.
export async function pointOf(page, n, { r, c }) {
  const box = await page.locator('.solve__board').boundingBox();
  const unit = box.width / n;
  return { x: box.x + box.width - (c + 0.5) * unit, y: box.y + (r + 0.5) * unit };
}

// A mouse drag through the cells given, from the first to the last.
export async function mouseDrag(page, n, cells) {
  const points = [];
  for (const cell of cells) points.push(await pointOf(page, n, cell));
  await page.mouse.move(points[0].x, points[0].y);
  await page.mouse.down();
  for (const point of points.slice(1)) await page.mouse.move(point.x, point.y, { steps: 6 });
  await page.mouse.up();
}

// The same with a finger, through the browser's touch input.
export async function touchDrag(page, n, cells) {
  const cdp = await page.context().newCDPSession(page);
  const points = [];
  for (const cell of cells) points.push(await pointOf(page, n, cell));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
  let at = points[0];
  for (const point of points.slice(1)) {
    for (let k = 1; k <= 6; k++) {
      const step = { x: at.x + ((point.x - at.x) * k) / 6, y: at.y + ((point.y - at.y) * k) / 6 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [step] });
    }
    at = point;
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

export async function touchTap(page, n, cell) {
  await page.touchscreen.tap(...Object.values(await pointOf(page, n, cell)));
}

// "נמצאו 3 מתוך 8" -> [3, 8]; "נמצאה מילה אחת מתוך 8" -> [1, 8].
export async function counted(page) {
  const text = await page.textContent('.solve__count');
  const m = /^(?:נמצאו (\d+)|נמצאה (מילה אחת)) מתוך (\d+)$/.exec(text);
  if (!m) throw new Error(`the count reads "${text}"`);
  return [m[2] ? 1 : Number(m[1]), Number(m[3])];
}

// The words crossed off the list, in list order.
export function crossedOff(page) {
  return page.locator('.solve__item--found .solve__word').allTextContents();
}

// Which words have a ring on the board, by their index in the list.
export async function ringed(page) {
  const ws = await page.locator('.solve__ring:not(.solve__ring--shown)').evaluateAll((rings) => rings.map((g) => Number(g.dataset.w)));
  return ws.sort((a, b) => a - b);
}
