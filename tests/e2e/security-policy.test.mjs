// The studio page and the print page under their security policies: each
// names its own inline scripts and styles by digest, the pages run with
// nothing of theirs refused, and what is not theirs (a script put in, a
// connection to another origin) is refused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { browserSession } from '../harness/session.mjs';
import { BASE } from '../harness/port.mjs';
import { buildPuzzle } from '../harness/studio.mjs';
import { assembledPage } from './lib/template.mjs';

const session = browserSession();

const policyOf = (page) => /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(page)?.[1];
const directives = (policy) => new Map(policy.split(';').map((d) => d.trim().split(' ')).map(([name, ...values]) => [name, values]));
const digest = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

test('each page\'s policy names exactly its inline scripts and styles, and allows no frames, objects or other origins', () => {
  for (const name of ['studio.html', 'print.html']) {
    const page = assembledPage(name);
    const policy = directives(policyOf(page));
    assert.ok(page.indexOf('Content-Security-Policy') < page.indexOf('<style'), `${name}: the policy stands before the first style`);
    for (const [tag, directive] of [['script', 'script-src'], ['style', 'style-src']]) {
      const inline = [...page.matchAll(new RegExp(`<${tag}([^>]*)>([\\s\\S]*?)</${tag}>`, 'g'))]
        .filter(([, attributes]) => !attributes.includes('application/json'))
        .map(([, , body]) => digest(body));
      assert.ok(inline.length >= 1, `${name}: ${tag}`);
      assert.deepEqual([...policy.get(directive)].sort(), inline.sort(), `${name}: ${directive}`);
    }
    assert.deepEqual(policy.get('default-src'), ["'none'"], name);
    for (const directive of ['frame-src', 'object-src', 'base-uri', 'form-action']) assert.deepEqual(policy.get(directive), ["'none'"], `${name}: ${directive}`);
    assert.deepEqual(policy.get('img-src'), ['data:'], name);
  }
  const studio = directives(policyOf(assembledPage('studio.html')));
  assert.deepEqual(studio.get('connect-src'), ["'self'"]);
  assert.deepEqual(studio.get('worker-src'), ['blob:'], 'the ping\'s worker, made by the page\'s own script');
});

test('the studio and its print window run with nothing refused; a script put in and another origin are refused', async () => {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 860 } });
  try {
    await context.addInitScript(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
      window.print = () => {};
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(BASE + '/');
    await page.locator('#levelHint:not(:empty)').waitFor();
    await buildPuzzle(page);
    const [printWindow] = await Promise.all([context.waitForEvent('page'), page.click('#print')]);
    await printWindow.locator('.sheet').first().waitFor();
    assert.ok((await printWindow.locator('.sheet').count()) >= 1);
    assert.deepEqual(await page.evaluate(() => window.violations), [], 'the studio');
    assert.deepEqual(await printWindow.evaluate(() => window.violations), [], 'the print page');
    assert.deepEqual(errors, []);

    for (const on of [page, printWindow]) {
      await assert.rejects(on.addScriptTag({ content: 'window.injected = 1' }), /Content Security Policy/);
      assert.equal(await on.evaluate(() => window.injected), undefined);
    }
    const elsewhere = await page.evaluate(() => fetch('http://127.0.0.2:9/').then(() => 'fetched', () => 'refused'));
    assert.equal(elsewhere, 'refused');
    assert.ok((await page.evaluate(() => window.violations)).some((v) => v.startsWith('connect-src')));
  } finally {
    await context.close();
  }
});
