// The accessibility check of a part of a page with axe-core (the npm package), in the page itself.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// The rules that part breaks, one line each: "rule: the elements". axe is evaluated in the page
// by the browser's debugging protocol, which the page's security policy does not govern (a
// script element of the test's would be refused).
export async function axeViolations(page, selector) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(readFileSync(AXE, 'utf8'));
  const { violations } = await page.evaluate((include) => window.axe.run(include, { resultTypes: ['violations'] }), selector);
  return violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}
