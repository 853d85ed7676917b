// Board shapes: each one a rule on the square board that keeps some of its cells, so that one
// definition draws it at every size from 8 to 22.
//
// It declares only functions and const tables and does nothing at load time.
//
// A rule sees a cell's centre as the page shows it: x from -1 (left edge of the board) to 1
// (right edge), y from -1 (top) to 1 (bottom), and the cell's side in those units. The square is the board as it always was: no mask.
// A mask is what the record carries: one text per row, "1" for a cell of the shape and "0" for one
// outside it, column 0 first (it stands on the right).

// An ellipse around (cx, cy) with half-axes rx and ry.
const inEllipse = (x, y, cx, cy, rx, ry) => ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1;
// A box from x0 to x1 and from y0 to y1.
const inBox = (x, y, x0, x1, y0, y1) => x >= x0 && x <= x1 && y >= y0 && y <= y1;

// Inside the polygon of [x, y] corners (even-odd rule).
function inPolygon(x, y, corners) {
  let inside = false;
  for (let i = 0, j = corners.length - 1; i < corners.length; j = i++) {
    const [xi, yi] = corners[i];
    const [xj, yj] = corners[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// The share of the cell of side `cell` around (x, y) that `inside` holds, from 6 × 6 samples.
function share(inside, x, y, cell) {
  let count = 0;
  for (let i = 0; i < 6; i++) {
    for (let j = 0; j < 6; j++) count += inside(x + ((i + 0.5) / 6 - 0.5) * cell, y + ((j + 0.5) / 6 - 0.5) * cell);
  }
  return count / 36;
}

// The Star of David as a twelve-cornered star, a point up: its six points reach past the board's
// edges, so that every point is at least two cells across, and its inner corners lie closer in than
// two crossed triangles' would, so that the notches between the points show two cells deep even on
// a board of 10 and it reads as six points, not as a cross.
const HEXAGRAM = Array.from({ length: 12 }, (_, k) => {
  const a = -Math.PI / 2 + (k * Math.PI) / 6;
  const r = k % 2 === 0 ? 1 : 0.5;
  return [Math.cos(a) * r * 1.2, Math.sin(a) * r * 1.15];
});

// The shapes in the order the choice lists them: [name, label, rule or null for the square].
export const SHAPES = [
  ["square", "ריבוע", null],
  ["circle", "עיגול", (x, y) => x * x + y * y <= 1.05],
  // The classic heart curve, (u² + v² − 1)³ ≤ u² v³, turned the right way up and stretched to fill.
  ["heart", "לב", (x, y) => {
    const u = x * 1.18;
    const v = -y * 1.14 + 0.1;
    return (u * u + v * v - 1) ** 3 <= u * u * v * v * v;
  }],
  // A cell belongs when nearly half of it lies in the star, which keeps its thin points.
  ["star", "מגן דוד", (x, y, cell) => share((u, v) => inPolygon(u, v, HEXAGRAM), x, y, cell) >= 0.45],
  ["diamond", "יהלום", (x, y) => Math.abs(x) + Math.abs(y) <= 1.05],
  ["triangle", "משולש", (x, y) => Math.abs(x) <= (y + 1.05) / 2],
  // Rosh Hashana's apple: a round body with a dip on top, its stem and a leaf.
  ["apple", "תפוח", (x, y) =>
    (inEllipse(x, y, 0, 0.24, 1.02, 0.78) && !inEllipse(x, y, 0, -0.56, 0.2, 0.1)) ||
    inBox(x, y, -0.07, 0.07, -0.97, -0.5) || inEllipse(x, y, 0.27, -0.76, 0.2, 0.09)],
  // Hanukkah's dreidel: a handle, a square body and a point below.
  ["dreidel", "סביבון", (x, y) =>
    inBox(x, y, -0.14, 0.14, -1, -0.5) || inBox(x, y, -0.75, 0.75, -0.55, 0.3) ||
    (y >= 0.3 && Math.abs(x) <= 0.75 * (1.02 - y) / 0.72)],
  // A candle of Hanukkah: its flame, its body and the dish it stands in.
  ["candle", "נר", (x, y) =>
    inEllipse(x, y, 0, -0.72, 0.2, 0.28) || inBox(x, y, -0.32, 0.32, -0.42, 0.8) || inBox(x, y, -0.7, 0.7, 0.75, 1)],
  // Purim's scroll: the sheet between two rollers that stand out above and below it.
  ["scroll", "מגילה", (x, y) => inBox(x, y, -0.8, 0.8, -0.72, 0.72) || (Math.abs(x) >= 0.7 && Math.abs(y) <= 1)],
  // Tu BiShvat's tree: a round crown on a trunk.
  ["tree", "עץ", (x, y) => inEllipse(x, y, 0, -0.3, 1, 0.72) || inBox(x, y, -0.2, 0.2, 0.3, 1)],
];

export const SHAPE_DEFAULT = "square";

// The mask of a shape on an n×n board, or null for the square (and for a name it does not know).
// A set's placements ask for the same mask hundreds of times: each is made once and shared, never
// changed.
const SHAPE_MASKS = new Map();
export function shapeMask(name, n) {
  const key = name + " " + n;
  if (!SHAPE_MASKS.has(key)) SHAPE_MASKS.set(key, makeMask(name, n));
  return SHAPE_MASKS.get(key);
}

function makeMask(name, n) {
  const found = SHAPES.find((s) => s[0] === name);
  if (!found || found[2] === null) return null;
  const rule = found[2];
  const mask = [];
  for (let r = 0; r < n; r++) {
    let row = "";
    const y = ((r + 0.5) / n) * 2 - 1;
    for (let c = 0; c < n; c++) row += rule(((n - c - 0.5) / n) * 2 - 1, y, 2 / n) ? "1" : "0";
    mask.push(row);
  }
  return mask;
}

// How many cells a board of n×n holds in the shape.
export function shapeCells(mask, n) {
  if (mask === null) return n * n;
  let cells = 0;
  for (const row of mask) for (const cell of row) cells += cell === "1";
  return cells;
}

// For each row, a bit mask of its columns on the shape (all of them for the square).
export function shapeLines(mask, n) {
  const lines = new Int32Array(n);
  for (let r = 0; r < n; r++) {
    let bits = 0;
    for (let c = 0; c < n; c++) if (mask === null || mask[r][c] === "1") bits |= 1 << c;
    lines[r] = bits;
  }
  return lines;
}

// The most cells in a row along any of the directions `dirs` ([dr, dc] pairs) on the shape.
export function longestLine(mask, n, dirs) {
  if (mask === null) return n;
  let most = 0;
  for (const [dr, dc] of dirs) {
    for (let r = 0; r < n; r++) {
      for (let c = 0; c < n; c++) {
        let k = 0;
        while (r + k * dr >= 0 && r + k * dr < n && c + k * dc >= 0 && c + k * dc < n && mask[r + k * dr][c + k * dc] === "1") k++;
        if (k > most) most = k;
      }
    }
  }
  return most;
}

// The smallest size from `from` to 22 whose shape holds a line of `letters` along `dirs` and at
// least `cells` cells, or 0 when none does.
export function shapeSizeFor(name, from, letters, cells, dirs) {
  for (let n = Math.max(8, from); n <= 22; n++) {
    const mask = shapeMask(name, n);
    if (longestLine(mask, n, dirs) >= letters && shapeCells(mask, n) >= cells) return n;
  }
  return 0;
}
