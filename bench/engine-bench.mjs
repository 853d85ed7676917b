// Build times of the studio page's puzzle engine (web/words.js + web/engine.js), in Node and in
// headless Chromium: median and p95 per word list, and the share of builds whose grid passed the
// uniqueness test (the rest used the untested fallback filling); in Node also the mean CPU time of a
// build, which a busy machine does not inflate. Randomness: Math.random, unseeded, as in the page;
// only the word lists are fixed (seeded).
//
//   node bench/engine-bench.mjs [--runs=N] [--quick] [--node-only | --browser-only] [--json=FILE]
//
// --runs scales every case (default 1: 300 builds per 10-word list, 100 and 40 for the 40-word ones).
// --quick: two builds per case after one warm-up build. --json writes the figures there.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "../tests/harness/chromium.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const WORDS_SRC = fs.readFileSync(path.join(root, "web/words.js"), "utf8");
const ENGINE_SRC = fs.readFileSync(path.join(root, "web/engine.js"), "utf8");
const args = process.argv.slice(2);
const option = (name, fallback) => args.find((a) => a.startsWith(`--${name}=`))?.split("=")[1] ?? fallback;
const quick = args.includes("--quick");
const runs = Number(option("runs", 1)) || 1;

const CASES = [
  { key: "easy10", name: "10 words × 5 letters, easy, automatic", count: 10, len: 5, level: "easy", size: 0, builds: 300 },
  { key: "medium10", name: "10 words × 5 letters, medium, automatic", count: 10, len: 5, level: "medium", size: 0, builds: 300 },
  { key: "hard10", name: "10 words × 5 letters, hard, automatic", count: 10, len: 5, level: "hard", size: 0, builds: 300 },
  { key: "auto40", name: "40 words × 8 letters, hard, automatic", count: 40, len: 8, level: "hard", size: 0, builds: 100 },
  { key: "fixed12", name: "40 words × 8 letters, hard, fixed 12×12", count: 40, len: 8, level: "hard", size: 12, builds: 40 },
  // Extra: the last word lies inside the first, so all 40 fillings fail and the fallback is used;
  // every filling tests all 39 other words first (the most work the uniqueness test can do).
  { key: "inside40", name: "the same, last word → 3 letters inside another", count: 40, len: 8, level: "hard", size: 0, builds: 100, inside: true },
].map((c) => ({ ...c, builds: quick ? 2 : Math.max(5, Math.round(c.builds * runs)) }));
const WARM_UP = quick ? 1 : 10;

// Runs in Node and, serialised, in the browser page: it must not close over anything.
function runBench({ wordsSrc, engineSrc, cases, warmUp }) {
  const E = new Function(`"use strict";
${wordsSrc}
${engineSrc}
return { parseWords, makePuzzle, ABC };`)();
  // Fixed word lists, one per (count, length), so that the levels build the same list: distinct
  // words of letters drawn by the filler pool's weights, from a seeded generator.
  const listFor = (count, len) => {
    let seed = count * 100 + len;
    const random = () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed / 2147483648;
    };
    const out = new Set();
    while (out.size < count) {
      let w = "";
      for (let i = 0; i < len; i++) w += E.ABC[Math.floor(random() * E.ABC.length)];
      out.add(w);
    }
    return [...out];
  };
  const results = [];
  const setups = cases.map((c) => {
    const form = { level: c.level, finals: true, size: c.size, title: "", showList: true, solution: true };
    const words = listFor(c.count, c.len);
    if (c.inside) words[words.length - 1] = words[0].slice(0, 3);
    return { c, form, text: words.join("\n") };
  });
  // Warm-up of every case before any is measured, so that the first case does not pay for the JIT.
  for (const { form, text } of setups) for (let i = 0; i < warmUp; i++) E.makePuzzle(E.parseWords(text, true), form);
  for (const { c, form, text } of setups) {
    const times = [];
    let tested = 0;
    let placed = 0;
    const sizes = {};
    // CPU time of the whole series where the runtime tells it (Node): the wall-clock figures
    // include time taken by other processes on a busy machine.
    const cpu = typeof process === "object" && process.cpuUsage ? process.cpuUsage() : null;
    for (let i = 0; i < c.builds; i++) {
      const t0 = performance.now();
      const r = E.makePuzzle(E.parseWords(text, true), form);
      times.push(performance.now() - t0);
      tested += r.tested;
      placed += r.placed.length;
      const n = r.puzzle ? r.puzzle.grid.length : 0;
      sizes[n] = (sizes[n] || 0) + 1;
    }
    const used = cpu && process.cpuUsage(cpu);
    times.sort((a, b) => a - b);
    const at = (q) => times[Math.min(times.length - 1, Math.ceil(q * times.length) - 1)];
    results.push({
      key: c.key, name: c.name, builds: c.builds, median: at(0.5), p95: at(0.95),
      tested: tested / c.builds, placed: placed / c.builds, sizes,
      cpuMean: used ? (used.user + used.system) / 1000 / c.builds : null,
    });
  }
  return results;
}

function print(where, results) {
  console.log(`\n${where}`);
  console.log("case".padEnd(50) + "builds  median ms  p95 ms  cpu mean  tested  words kept  board sizes");
  for (const r of results) {
    const sizes = Object.entries(r.sizes).map(([n, k]) => `${n}:${k}`).join(" ");
    console.log(
      r.name.padEnd(50) + String(r.builds).padStart(6) + r.median.toFixed(2).padStart(11) +
      r.p95.toFixed(2).padStart(8) + (r.cpuMean === null ? "-" : r.cpuMean.toFixed(2)).padStart(10) +
      `${(r.tested * 100).toFixed(1)}%`.padStart(8) +
      r.placed.toFixed(1).padStart(12) + "  " + sizes,
    );
  }
}

console.log(`load average before: ${os.loadavg().map((x) => x.toFixed(2)).join(" ")} (${os.cpus().length} cores)`);
const input = { wordsSrc: WORDS_SRC, engineSrc: ENGINE_SRC, cases: CASES, warmUp: WARM_UP };
const figures = {};
if (!args.includes("--browser-only")) {
  figures.node = runBench(input);
  print(`Node ${process.version}`, figures.node);
}
if (!args.includes("--node-only")) {
  const browser = await launchBrowser();
  try {
    // A cross-origin-isolated page (served by the route below, nothing leaves the browser) gets the
    // finer clock (5 µs instead of 100 µs).
    const page = await browser.newPage();
    const url = "http://127.0.0.1:9/bench.html";
    await page.route(url, (route) => route.fulfill({
      contentType: "text/html",
      headers: { "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp" },
      body: "<!doctype html><title>engine bench</title>",
    }));
    await page.goto(url);
    const isolated = await page.evaluate(() => self.crossOriginIsolated);
    figures.chromium = await page.evaluate(runBench, input);
    print(`Headless Chromium ${browser.version()} (cross-origin isolated: ${isolated})`, figures.chromium);
  } finally {
    await browser.close();
  }
}
console.log(`\nload average after: ${os.loadavg().map((x) => x.toFixed(2)).join(" ")}`);
const json = option("json");
if (json) fs.writeFileSync(json, JSON.stringify(figures));
