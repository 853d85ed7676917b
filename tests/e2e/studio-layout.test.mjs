// The frame of the page: the side panel at the 980 px break, the signature link beside it,
// the preview's scale as the window changes, and reduced motion.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser } from './lib/browser.mjs';
import { tempHome, startApp, api, openStudio, buildPuzzle } from './studio-lib/studio.mjs';

let browser;
let app;

before(async () => {
  browser = await launchBrowser();
  app = await startApp(tempHome());
  await api(app, '/api/accept');
});
after(async () => {
  await browser?.close();
  await app?.stop();
});

function frame(page) {
  return page.evaluate(() => {
    const side = document.querySelector('.side').getBoundingClientRect();
    const sig = document.getElementById('sig').getBoundingClientRect();
    return {
      sideWidth: side.width,
      sideRight: innerWidth - side.right,
      sigRight: innerWidth - sig.right,
      sigLeft: sig.left,
      pageScrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
    };
  });
}

test('the side panel is 400 px wide above 980 px and 340 px at 980 px and below', async () => {
  const cases = [[981, 400], [980, 340], [1600, 400], [700, 340]];
  for (const [width, side] of cases) {
    const page = await openStudio(browser, app, { width, height: 800 });
    assert.deepEqual(await frame(page), { sideWidth: side, sideRight: 0, sigRight: side, sigLeft: 0, pageScrolls: false }, `at ${width}`);
    await page.close();
  }
});

// Read after two frames: the browser delivers the resize event with the next frame.
function scale(page) {
  return page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const sheet = document.querySelector('.paper .sheet');
    const paper = sheet.parentElement.getBoundingClientRect();
    const drawn = sheet.getBoundingClientRect();
    return { sc: drawn.width / sheet.offsetWidth, fits: Math.abs(drawn.width - paper.width) < 1 && Math.abs(drawn.height - paper.height) < 1 };
  });
}

test('the preview scale follows the window and stays within 0.3 to 1.2', async () => {
  const page = await openStudio(browser, app, { width: 1280, height: 860 });
  await buildPuzzle(page);
  const cases = [
    [1280, 860, (sc) => sc > 0.3 && sc < 1.2],
    [3000, 2400, (sc) => sc === 1.2],
    [700, 300, (sc) => sc === 0.3],
    [1100, 1700, (sc) => sc > 0.3 && sc < 1.2],
  ];
  for (const [width, height, ok] of cases) {
    await page.setViewportSize({ width, height });
    const { sc, fits } = await scale(page);
    assert.ok(ok(Number(sc.toFixed(3))), `scale ${sc} at ${width}×${height}`);
    assert.ok(fits, `the paper wraps the scaled sheet at ${width}×${height}`);
  }
  await page.close();
});

test('with reduced motion nothing moves', async () => {
  const page = await openStudio(browser, app);
  await page.emulateMedia({ reducedMotion: 'reduce' });
  const moving = await page.evaluate(() => [...document.querySelectorAll('*')].filter((el) => {
    const style = getComputedStyle(el);
    return style.animationName !== 'none' || parseFloat(style.transitionDuration) > 0;
  }).length);
  assert.equal(moving, 0);
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  assert.notEqual(await page.evaluate(() => getComputedStyle(document.querySelector('.empty__logo')).animationName), 'none');
  await page.close();
});
