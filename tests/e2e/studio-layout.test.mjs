// The frame of the page: the side panel at the 980 px break, the signature link beside it,
// the preview's scale as the window changes, and reduced motion.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserSession } from '../harness/session.mjs';
import { openStudio, buildPuzzle } from '../harness/studio.mjs';

const session = browserSession();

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
    const page = await openStudio(session.browser, { width, height: 800 });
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
  const page = await openStudio(session.browser, { width: 1280, height: 860 });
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

test('a small window: the zoom folds the form away and gives the sheet the width, and back', async () => {
  for (const [width, height] of [[800, 700], [1024, 768]]) {
    const page = await openStudio(session.browser, { width, height });
    await buildPuzzle(page);
    const fitted = (await scale(page)).sc;
    await page.click('#zoom');
    const { sc, fits } = await scale(page);
    assert.equal(await page.isVisible('.side'), false, `the form folded at ${width}×${height}`);
    assert.ok(sc >= 0.85 && sc > fitted && fits, `scale ${sc} (from ${fitted}) at ${width}×${height}`);
    // The word list as read on the screen: at least 12 px high letters.
    const list = await page.locator('.paper .sheet__list span').first().evaluate((el, k) =>
      parseFloat(getComputedStyle(el).fontSize) * k, sc);
    assert.ok(list >= 12, `the word list at ${list} px at ${width}×${height}`);
    await shot(page, `studio-${width}-zoom`);
    await page.click('#zoom');
    assert.equal(await page.isVisible('.side'), true);
    assert.equal((await scale(page)).sc.toFixed(3), fitted.toFixed(3));
    await page.close();
  }
});

test('with reduced motion nothing moves', async () => {
  const page = await openStudio(session.browser);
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

// Where a box lies in the window, and whether two boxes overlap.
const inside = (r, w, h) => r.left >= 0 && r.top >= 0 && r.right <= w + 0.5 && r.bottom <= h + 0.5;
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

function boxes(page) {
  return page.evaluate(() => {
    const rect = (el) => { const r = el.getBoundingClientRect(); return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, height: r.height }; };
    const $ = (sel) => document.querySelector(sel);
    return {
      w: innerWidth,
      h: innerHeight,
      toast: $('#toast').hidden ? null : rect($('#toast')),
      buttons: ['#make', '#print', '#pdf', '#docx', '#solve', '#html', '#folder'].map((id) => rect($(id))),
      hint: rect($('.tabs__hint')),
      hintLine: parseFloat(getComputedStyle($('.tabs__hint')).lineHeight) || 22,
      view: rect($('.view')),
      sig: rect($('#sigLink')),
      sigParts: [...$('#sigLink').children].filter((el) => getComputedStyle(el).maxWidth !== '0px').map(rect),
      about: $('#about').hidden ? null : rect($('.about__box')),
      aboutX: $('#about').hidden ? null : rect($('#aboutX')),
    };
  });
}

// Set VELORIN_SHOTS to a folder to keep the screenshots this test looks at.
async function shot(page, name) {
  if (process.env.VELORIN_SHOTS) await page.screenshot({ path: `${process.env.VELORIN_SHOTS}/${name}.png` });
}

test('narrow windows: the dialog, the message bar, the hint and the signature stay whole', async () => {
  for (const width of [420, 480, 640, 980]) {
    const page = await openStudio(session.browser, { width, height: 760 });
    await buildPuzzle(page);
    await page.click('#docx');
    await page.locator('#toast').waitFor();
    await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'));
    await shot(page, `studio-${width}-message`);
    const b = await boxes(page);
    assert.ok(b.toast && inside(b.toast, b.w, b.h), `the message bar inside the window at ${width}`);
    for (const button of b.buttons) assert.ok(!overlap(b.toast, button), `the message bar leaves the buttons free at ${width}`);
    assert.ok(b.hint.height <= b.hintLine * 1.2, `the A4 hint on one line at ${width}`);
    assert.ok(b.hint.left >= b.view.left && b.hint.right <= b.view.right, `the A4 hint inside the view at ${width}`);
    assert.ok(b.sig.left >= 0 && b.sig.right <= b.w, `the signature inside the window at ${width}`);
    for (const part of b.sigParts) {
      assert.ok(part.left >= b.sig.left && part.right <= b.sig.right, `the signature's parts inside its pill at ${width}`);
    }

    await page.click('#toastX');
    await page.click('#aboutBtn');
    await shot(page, `studio-${width}-about`);
    const a = await boxes(page);
    assert.ok(inside(a.about, a.w, a.h), `the about dialog inside the window at ${width}`);
    assert.ok(inside(a.aboutX, a.w, a.h) && a.aboutX.left >= a.about.left, `its × inside it at ${width}`);
    await page.close();
  }
});

test('many notes scroll in their own box, and the panel moves only a little to show them', async () => {
  const page = await openStudio(session.browser, { width: 1280, height: 860 });
  const letters = 'אבגדהוזחטיכלמנסעפצקרשת';
  const words = Array.from({ length: 40 }, (_, i) => Array.from({ length: 8 }, (_, j) => letters[(i * 7 + j * (i % 5 + 1)) % letters.length]).join(''));
  await page.fill('#words', words.join('\n'));
  await page.selectOption('#size', '12');
  await page.evaluate(() => { document.querySelector('.side').scrollTop = 0; });
  await page.click('#make');
  await page.locator('#warn').waitFor();
  const m = await page.evaluate(() => {
    const warn = document.getElementById('warn');
    return {
      // The dropped words, each in an isolate, in the one note on them.
      notes: ((warn.textContent.match(/המילים ((?:\u2068[^\u2069]*\u2069(?:, | ו)?)+) לא נכנסו ללוח/) || [''])[0].match(/\u2068/g) || []).length,
      height: warn.getBoundingClientRect().height,
      scrolls: warn.scrollHeight > warn.clientHeight,
      bottom: warn.getBoundingClientRect().bottom,
      dockTop: document.querySelector('.dock').getBoundingClientRect().top,
      moved: document.querySelector('.side').scrollTop,
    };
  });
  assert.ok(m.notes >= 10, `many words dropped (${m.notes})`);
  assert.ok(m.height <= 150 && m.scrolls, `the notes scroll inside a box of at most 150 px (${m.height})`);
  assert.ok(m.bottom <= m.dockTop + 0.5, 'the box is shown above the dock');
  // Just enough to bring the box above the dock (about 230 px high with its two rows of buttons).
  assert.ok(m.moved <= 300, `the panel moved ${m.moved} px`);
  await page.close();
});
