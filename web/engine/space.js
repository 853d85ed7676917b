// The working space that placing, filling and counting share.

// The working space of one attempt on an n×n grid (n is at most 22), cleared; kept between attempts,
// which come by the hundred on a crowded board:
//   cells  the letter code of each cell, row by row (0 = empty)
//   empty  for each row, a bit mask of its empty columns
//   rows   rows[(code & 31) * n + r]: the columns of row r that hold the letter with that code
//   cands  the candidates, each ((start cell * 8 + direction index) * 32 + overlap)
//   index  the cells by letter (letterIndex), for reading the long words once all are placed
//   order  the order in which fill fills the empty cells (fill borrows the space, cells too)
// With `lines` (shapeLines of a shaped board) only the shape's cells start empty; the others are
// neither empty nor hold a letter, so no start covers them.
export const attemptSpaces = new Map();
export function attemptSpace(n, lines) {
  let space = attemptSpaces.get(n);
  if (space === undefined) {
    space = {
      cells: new Uint16Array(n * n),
      empty: new Int32Array(n),
      rows: new Int32Array(32 * n),
      cands: new Int32Array(8 * n * n),
      index: { from: new Int32Array(33), at: new Int32Array(n * n), next: new Int32Array(32) },
      order: new Int32Array(n * n),
    };
    attemptSpaces.set(n, space);
  }
  space.cells.fill(0);
  if (lines) space.empty.set(lines);
  else space.empty.fill((1 << n) - 1);
  space.rows.fill(0);
  return space;
}
