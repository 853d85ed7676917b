// Making the view's elements: an HTML element with its class and text, an SVG node with its
// attributes.
const SOLVE_SVG = "http://www.w3.org/2000/svg";

export function svgNode(tag, attributes) {
  const node = document.createElementNS(SOLVE_SVG, tag);
  for (const [name, value] of Object.entries(attributes || {})) node.setAttribute(name, value);
  return node;
}

export function solveEl(tag, cls, text) {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  if (text !== undefined) e.textContent = text;
  return e;
}
