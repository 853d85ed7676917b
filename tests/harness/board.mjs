// What a drawn board shows, read inside the page: pass readBoard to locator.evaluate on a sheet
// or on the board itself. Gives the letters row by row in the grid's order (column 0 first) as
// one list, and for each whether it is drawn dim.
export function readBoard(root) {
  const svg = root.matches('svg.board') ? root : root.querySelector('svg.board');
  const letters = [];
  const dim = [];
  for (const row of svg.querySelectorAll('.board__row')) {
    for (const node of row.childNodes) {
      const pale = node.nodeType === 1 && node.classList.contains('dim');
      for (const letter of Array.from(node.textContent)) {
        letters.push(letter);
        dim.push(pale);
      }
    }
  }
  return { letters, dim };
}
