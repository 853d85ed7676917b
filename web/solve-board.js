// The letter board of the solving view: one SVG, one unit per cell, one text element per row with
// each letter placed at its cell's centre, column 0 on the right.
//
// It declares functions only and runs nothing at load.
// Takes:
// Gives: SOLVE_SVG, svgNode, boardSvg

const SOLVE_SVG = "http://www.w3.org/2000/svg";

function svgNode(tag, attributes) {
  const node = document.createElementNS(SOLVE_SVG, tag);
  for (const [name, value] of Object.entries(attributes || {})) node.setAttribute(name, value);
  return node;
}

// The board of a grid of n rows -> { svg, layers: { under, over }, letters }: `under` lies beneath
// the letters (rings, the message's light), `over` above them (the cursor).
function boardSvg(grid) {
  const n = grid.length;
  const svg = svgNode("svg", { viewBox: "0 0 " + n + " " + n, class: "solve__svg" });
  const frame = svgNode("rect", { x: 0, y: 0, width: n, height: n, class: "solve__paper" });
  const lines = svgNode("g", { class: "solve__lines" });
  for (let k = 1; k < n; k++) {
    lines.append(svgNode("line", { x1: k, y1: 0, x2: k, y2: n }), svgNode("line", { x1: 0, y1: k, x2: n, y2: k }));
  }
  const under = svgNode("g", { class: "solve__under" });
  const letters = svgNode("g", { class: "solve__letters" });
  const xs = [];
  for (let c = 0; c < n; c++) xs.push((n - c - 0.5).toFixed(1));
  for (let r = 0; r < n; r++) {
    // Each letter is placed by itself, so the row's direction does not move it.
    const row = svgNode("text", { x: xs.join(" "), y: (r + 0.5).toFixed(1), direction: "ltr" });
    row.textContent = grid[r].join("");
    letters.append(row);
  }
  const over = svgNode("g", { class: "solve__over" });
  svg.append(frame, lines, under, letters, over);
  return { svg, layers: { under, over }, letters };
}
