// A studio window left minimised: does the program stay alive, how often does the page
// ping, and does closing the window still end the program?
//
// The real program opens its app window in Debian's Chromium, headed, on an Xvfb desktop
// with a window manager (a headless page never counts as hidden). The window is minimised
// for MINUTES minutes (10 by default) and then closed. The pings are seen as the bytes
// the program receives on its connections (kernel TCP statistics).
//
//   VELORIN_BIN=build/velorin node bench/background-window.mjs
//   MINUTES=3 GRACE=10 ...   a shorter run: Chromium's slowing of hidden pages' timers starts
//                            after GRACE seconds in the background instead of 5 minutes
//
// It binds the program's fixed port: run it where nothing else does (a network namespace of
// its own). It prints figures and asserts none.
import { useRealBrowser } from '../tests/harness/chromium.mjs';
import {
  startDesktop, browserWindows, minimize, iconic, closeWindow, endsWithin, watchConnections,
} from '../tests/harness/desktop.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';
import { sleep } from '../tests/harness/sleep.mjs';

const MINUTES = Number(process.env.MINUTES || 10);
const GRACE = process.env.GRACE;

function gaps(times, from, to) {
  const inside = times.filter((t) => t >= from && t < to);
  const out = [];
  for (let i = 1; i < inside.length; i++) out.push(Math.round((inside[i] - inside[i - 1]) / 1000));
  return out;
}

function describe(list) {
  if (list.length === 0) return 'none';
  const sorted = [...list].sort((a, b) => a - b);
  return `${list.length} gaps, median ${sorted[sorted.length >> 1]} s, longest ${sorted[sorted.length - 1]} s`;
}

const desktop = await startDesktop();
const sandbox = new Sandbox();
const flags = GRACE ? [`--enable-features=IntensiveWakeUpThrottling:grace_period_seconds/${GRACE}`] : [];
const browser = useRealBrowser(sandbox, flags);
let program;
try {
  const watch = watchConnections();
  program = await sandbox.start({ DISPLAY: desktop.display });
  const windows = await browserWindows(desktop);
  if (windows.length === 0) throw new Error('no app window appeared');
  const shown = performance.now();
  await sleep(35000);
  await minimize(desktop, windows);
  const hidden = performance.now();
  console.log(`display ${desktop.display}; ${GRACE ? `grace ${GRACE} s` : 'default grace'}; window minimised: ${await iconic(desktop, windows[0])}`);
  const ended = await endsWithin(program, MINUTES * 60000);
  const now = performance.now();
  console.log(`while shown (35 s): ${describe(gaps(watch.times, shown, hidden))}`);
  for (let m = 0; m < MINUTES; m++) {
    const from = hidden + m * 60000;
    if (from >= now) break;
    console.log(`minimised, minute ${m + 1}: ${describe(gaps(watch.times, from, Math.min(from + 60000, now)))}`);
  }
  if (ended !== null) {
    console.log(`the program ENDED ${(ended / 1000).toFixed(0)} s after the window was minimised`);
  } else {
    console.log(`the program was alive after ${MINUTES} min minimised`);
    const closedAt = performance.now();
    await closeWindow(desktop, windows[0]);
    const after = await endsWithin(program, 120000);
    const last = watch.times.filter((t) => t <= closedAt).pop();
    console.log(after === null
      ? 'the program was still alive 120 s after the window was closed'
      : `closed: the program ended ${(after / 1000).toFixed(1)} s after the window closed (${((closedAt + after - last) / 1000).toFixed(1)} s after the last connection)`);
  }
  watch.stop();
} finally {
  browser.stop();
  if (program) await stop(program);
  await desktop.stop();
}
