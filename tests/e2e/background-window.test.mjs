// The app window left minimised keeps the program alive, and closing it still ends the
// program within about 50 seconds. The real program opens its window in the real, headed
// browser on an Xvfb desktop; the browser runs with its background slowing as users get it
// (none of the switches that test drivers add to turn it off), with the grace period of
// its strongest slowing cut from 5 minutes to 10 s. Before the ping moved into a worker,
// the page's timers stopped about a minute after the window was minimised and the program
// ended a minute later (bench/background-window.mjs runs the full 10 minutes).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useRealBrowser } from '../harness/chromium.mjs';
import {
  startDesktop, browserWindows, minimize, iconic, closeWindow, endsWithin, watchConnections,
} from '../harness/desktop.mjs';
import { Sandbox, stop } from '../harness/program.mjs';
import { sleep } from '../harness/sleep.mjs';

const MINIMISED_MS = 100000;

test('a minimised window keeps the program alive; closing it ends the program', { timeout: 300000 }, async (t) => {
  const desktop = await startDesktop();
  const sandbox = new Sandbox();
  const browser = useRealBrowser(sandbox, ['--enable-features=IntensiveWakeUpThrottling:grace_period_seconds/10']);
  let program;
  try {
    program = await sandbox.start({ DISPLAY: desktop.display });
    const [win] = await browserWindows(desktop);
    assert.ok(win, 'the app window appears');
    await sleep(5000);  // the page loads and starts its pings
    await minimize(desktop, [win]);
    assert.equal(await iconic(desktop, win), true, 'the window manager has minimised the window');

    const start = performance.now();
    const watch = watchConnections();
    const endedEarly = await endsWithin(program, MINIMISED_MS);
    watch.stop();
    const times = [start, ...watch.times];
    const gaps = times.slice(1).map((time, i) => Math.round((time - times[i]) / 1000));
    t.diagnostic(`seconds between the pings while minimised: ${gaps.join(' ')}`);
    assert.equal(endedEarly, null, `the program ended ${endedEarly} ms after the window was minimised`);
    assert.ok(Math.max(...gaps, (performance.now() - times.at(-1)) / 1000) <= 25, 'the pings go on while minimised');

    await closeWindow(desktop, win);
    const ended = await endsWithin(program, 70000);
    t.diagnostic(`the program ended ${ended} ms after the window was closed`);
    assert.ok(ended !== null && ended <= 55000, `the program ends within about 50 s of the close (${ended} ms)`);
  } finally {
    browser.stop();
    if (program) await stop(program);
    await desktop.stop();
  }
});
