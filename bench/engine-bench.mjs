// Build times of the studio page's puzzle engine (web/engine), in Node and in headless Chromium: median and p95 per word list, and
// the share of builds whose grid passed the uniqueness test (the rest carry a note naming the
// words read more than once); in Node also the mean CPU time of a build, which a busy machine does
// not inflate.
// Then class sets (all versions built), hidden messages over many varied lists of school words
// (time per board, the share built whenever messageFit calls the length fitting, the share with
// every word read exactly once), and which share of message lengths from 10 to 120 fit a typical
// 15-word list. Randomness: Math.random, unseeded, as in the page; only the word lists and the
// messages are fixed (seeded).
//
//   node bench/engine-bench.mjs [--runs=N] [--quick] [--node-only | --browser-only] [--json=FILE]
//                               [--before=REV]
//
// --runs scales every case (default 1: 300 builds per 10-word list, 100 and 40 for the 40-word ones,
// 20 and 5 sets, 1,000 message boards). --quick: two builds per case (one set, 20 message boards)
// after one warm-up build. --json writes the figures there. --before=REV measures the engine as it
// was at that git revision too (its web/engine), in the same process and page, printed first.
import fs from "node:fs";
import os from "node:os";
import { launchBrowser } from "../tests/harness/chromium.mjs";
import { engineScript } from "./lib/engine.mjs";
import { flag, option } from "./lib/options.mjs";

const before = option("before", null);
const quick = flag("quick");
const runs = Number(option("runs", 1)) || 1;

const CASES = [
  { key: "easy10", name: "10 words × 5 letters, easy, automatic", count: 10, len: 5, level: "easy", size: 0, builds: 300 },
  { key: "medium10", name: "10 words × 5 letters, medium, automatic", count: 10, len: 5, level: "medium", size: 0, builds: 300 },
  { key: "hard10", name: "10 words × 5 letters, hard, automatic", count: 10, len: 5, level: "hard", size: 0, builds: 300 },
  { key: "auto40", name: "40 words × 8 letters, hard, automatic", count: 40, len: 8, level: "hard", size: 0, builds: 100 },
  { key: "fixed12", name: "40 words × 8 letters, hard, fixed 12×12", count: 40, len: 8, level: "hard", size: 12, builds: 40 },
  // Short words are read again by chance far more often than long ones: the filling's work.
  { key: "three30", name: "30 words × 3 letters, hard, automatic", count: 30, len: 3, level: "hard", size: 0, builds: 300 },
  // Extra: the last word lies inside the first, so the list has a pair that no board can show
  // once each (noted; the board reads the short word as often as it must, and no more).
  { key: "inside40", name: "the same, last word → 3 letters inside another", count: 40, len: 8, level: "hard", size: 0, builds: 100, inside: true },
  // A shaped board beside the same list on the square, its floor.
  { key: "square30", name: "30 words × 6 letters, hard, automatic, square", count: 30, len: 6, level: "hard", size: 0, builds: 100 },
  { key: "heart30", name: "the same, heart-shaped", count: 30, len: 6, level: "hard", size: 0, builds: 100, shape: "heart" },
  { key: "star30", name: "the same, Star of David", count: 30, len: 6, level: "hard", size: 0, builds: 100, shape: "star" },
].map((c) => ({ ...c, builds: quick ? 2 : Math.max(5, Math.round(c.builds * runs)) }));
const WARM_UP = quick ? 1 : 10;

// Class sets: every version built; the 15 words have 5 to 7 letters.
const SETS = [
  { key: "set30", name: "set: 30 × 15 words of 5–7 letters, medium", versions: 30, count: 15, len: [5, 7], level: "medium", builds: 20 },
  { key: "set40", name: "set: 40 × 40 words × 8 letters, hard", versions: 40, count: 40, len: [8, 8], level: "hard", builds: 5 },
].map((c) => ({ ...c, builds: quick ? 1 : Math.max(2, Math.round(c.builds * runs)) }));

// Hidden messages: lists of 10 to 20 school words, any level, automatic size, messages of 15 to 45
// letters cut from a few sentences; only the lengths messageFit calls fitting are built.
const MESSAGES = { boards: quick ? 20 : Math.max(50, Math.round(1000 * runs)), words: [10, 20], letters: [15, 45] };
const SCHOOL_WORDS = `שולחן מחברת עיפרון מחק ספר תיק כיתה מורה תלמיד לוח גיר סרגל מספריים דבק צבע
כלב חתול סוס פרה כבש עז תרנגול ברווז ארנב שועל זאב דוב אריה נמר פיל ג'ירפה קוף נחש צב דג
תפוח בננה תפוז אגס ענבים אבטיח מלון לימון שזיף דובדבן תות רימון תמר תאנה זית אבוקדו
אדום כחול ירוק צהוב כתום סגול ורוד חום שחור לבן אפור
סוכה לולב אתרוג הדס ערבה שופר תשרי חנוכה סביבון לביבה סופגנייה חנוכייה פורים מגילה רעשן
משלוח תחפושת פסח מצה הגדה אפיקומן שבועות ביכורים
אבא אמא אח אחות סבא סבתא דוד דודה תינוק משפחה בית חדר מטבח גינה חלון דלת מיטה כיסא
שמש ירח כוכב ענן גשם שלג רוח קשת ברק רעם סערה אביב קיץ סתיו חורף
רופא שוטר כבאי נהג טבח גנן נגר צייר זמר רקדן
רגל יד ראש אף פה אוזן עין שן לב בטן גב כתף ברך
אוטובוס רכבת מטוס אונייה אופניים מכונית משאית אופנוע
ירושלים חיפה אילת טבריה צפת נתניה עכו`.split(/\s+/);
const SENTENCES = [
  "ברוכים הבאים לשנת הלימודים החדשה! אנחנו שמחים לפתוח יחד את השנה וללמוד דברים חדשים.",
  "כל הכבוד שמצאתם את כל המילים בתפזורת. חג שמח לכל התלמידים והמורים!",
  "שתהיה לכולנו שנה טובה ומתוקה. מי שמצא את המשפט הנסתר מוזמן לספר למורה בשקט.",
  "תודה רבה לכל ההורים שעזרו בהכנת המסיבה בסוף השבוע. נתראה ביום ראשון בבוקר.",
];

// Runs in Node and, serialised, in the browser page: it must not close over anything.
function runBench({ script, cases, warmUp, sets, messages, schoolWords, sentences }) {
  const E = new Function(`"use strict";\n${script}\nreturn engine;`)();
  // The builds draw from the runtime's own source, unseeded, as the page's do.
  const pageRandom = Math.random;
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
  const at = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  const cpuNow = () => (typeof process === "object" && process.cpuUsage ? process.cpuUsage() : null);
  const cpuSince = (cpu) => {
    if (!cpu) return null;
    const used = process.cpuUsage(cpu);
    return (used.user + used.system) / 1000;
  };
  const setups = cases.map((c) => {
    const form = { level: c.level, finals: true, size: c.size, title: "", showList: true, solution: true, shape: c.shape };
    const words = listFor(c.count, c.len);
    if (c.inside) words[words.length - 1] = words[0].slice(0, 3);
    return { c, form, text: words.join("\n") };
  });
  // Warm-up of every case before any is measured, so that the first case does not pay for the JIT.
  for (const { form, text } of setups) for (let i = 0; i < warmUp; i++) E.makePuzzle(pageRandom, E.parseWords(text, true), form);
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
      const r = E.makePuzzle(pageRandom, E.parseWords(text, true), form);
      times.push(performance.now() - t0);
      tested += r.tested;
      placed += r.placed.length;
      const n = r.puzzle ? r.puzzle.grid.length : 0;
      sizes[n] = (sizes[n] || 0) + 1;
    }
    const used = cpu && process.cpuUsage(cpu);
    times.sort((a, b) => a - b);
    results.push({
      key: c.key, name: c.name, builds: c.builds, median: at(times, 0.5), p95: at(times, 0.95),
      tested: tested / c.builds, placed: placed / c.builds, sizes,
      cpuMean: used ? (used.user + used.system) / 1000 / c.builds : null,
    });
  }

  const plainForm = { size: 0, title: "", showList: true, solution: true, versions: 1, versionMode: "same", message: "", clues: false };
  // A seeded source for the lists and messages (the builds themselves use Math.random).
  let seed = 20261216;
  const random = () => (seed = (seed * 16807) % 2147483647) / 2147483647;
  const between = ([lo, hi]) => lo + Math.floor(random() * (hi - lo + 1));
  const schoolList = (count) => {
    const pool = schoolWords.slice();
    for (let i = pool.length - 1; i > 0; i--) {
      const j = Math.floor(random() * (i + 1));
      [pool[i], pool[j]] = [pool[j], pool[i]];
    }
    return pool.slice(0, count);
  };
  // A message of exactly m letters: the start of a sentence, from a word boundary on.
  const messageOf = (m, finals) => {
    const text = sentences.join(" ");
    const words = text.split(" ");
    let from = words.slice(0, Math.floor(random() * words.length)).join(" ").length;
    if (E.messageLetters(text.slice(from), finals).length < m) from = 0;
    let end = from;
    while (E.messageLetters(text.slice(from, end), finals).length < m) end++;
    return text.slice(from, end).trim();
  };

  // Class sets: the whole set, every version built.
  for (const c of sets) {
    // Words of the longest length, cut to the lengths in turn.
    const text = listFor(c.count, c.len[1]).map((w, i) => w.slice(0, c.len[0] + (i % (c.len[1] - c.len[0] + 1)))).join("\n");
    const form = { ...plainForm, level: c.level, finals: true, versions: c.versions };
    E.makeSet(pageRandom, E.parseWords(text, true), form);
    const times = [];
    let built = 0;
    const cpu = cpuNow();
    for (let i = 0; i < c.builds; i++) {
      const t0 = performance.now();
      const r = E.makeSet(pageRandom, E.parseWords(text, true), form);
      times.push(performance.now() - t0);
      built += r.puzzles !== null && r.puzzles.length === c.versions;
    }
    const cpuMs = cpuSince(cpu);
    times.sort((a, b) => a - b);
    results.push({
      key: c.key, name: c.name, builds: c.builds, median: at(times, 0.5), p95: at(times, 0.95),
      built: built / c.builds, cpuMean: cpuMs === null ? null : cpuMs / c.builds,
    });
  }

  // Hidden messages over varied lists: warm up on a few, then measure.
  const drawCase = () => {
    const finals = random() < 0.5;
    const text = schoolList(between(messages.words)).join("\n");
    const level = ["easy", "medium", "hard"][Math.floor(random() * 3)];
    const message = messageOf(between(messages.letters), finals);
    return { read: E.parseWords(text, finals), form: { ...plainForm, level, finals, message } };
  };
  for (let i = 0; i < warmUp; i++) {
    const { read, form } = drawCase();
    if (E.messageFit(read, form).fits) E.makeSet(pageRandom, read, form);
  }
  const times = [];
  let drawn = 0;
  let built = 0;
  let once = 0;
  const cpu = cpuNow();
  let cpuMs = 0;
  while (times.length < messages.boards) {
    const { read, form } = drawCase();
    drawn++;
    if (!E.messageFit(read, form).fits) continue;
    const t0 = performance.now();
    const r = E.makeSet(pageRandom, read, form);
    times.push(performance.now() - t0);
    if (r.puzzles === null) continue;
    built++;
    // Every word read exactly once, or as often as its letters stand inside other words.
    const letters = read.list.map((w) => w.letters.join(""));
    const inside = (w) => letters.filter((v) => v !== w && (v.includes(w) || v.includes([...w].reverse().join("")))).length;
    once += letters.every((w) => E.countIn(r.puzzles[0].grid, [...w]) <= 1 + inside(w));
  }
  cpuMs = cpuSince(cpu);
  times.sort((a, b) => a - b);
  results.push({
    key: "message", name: `message: ${messages.letters.join("–")} letters, ${messages.words.join("–")} words, automatic`,
    builds: times.length, median: at(times, 0.5), p95: at(times, 0.95), max: times[times.length - 1],
    fitting: times.length / drawn, built: built / times.length, once: once / times.length,
    cpuMean: cpuMs === null ? null : cpuMs / times.length,
  });

  // Which message lengths from 10 to 120 fit a 15-word list, per level, over 50 lists.
  const share = { key: "share15", name: "message lengths 10–120 that fit a 15-word list" };
  for (const level of ["easy", "medium", "hard"]) {
    let fit = 0;
    let all = 0;
    for (let i = 0; i < 50; i++) {
      const read = E.parseWords(schoolList(15).join("\n"), true);
      for (let m = 10; m <= 120; m++, all++) {
        fit += E.messageFit(read, { level, finals: true, size: 0, message: "א".repeat(m) }).fits;
      }
    }
    share[level] = fit / all;
  }
  results.push(share);
  return results;
}

function print(where, results) {
  console.log(`\n${where}`);
  console.log("case".padEnd(50) + "builds  median ms  p95 ms  cpu mean  tested  words kept  board sizes");
  const cpuMean = (r) => (r.cpuMean === null ? "-" : r.cpuMean.toFixed(2)).padStart(10);
  for (const r of results) {
    if (r.key === "share15") {
      console.log(`${r.name}: easy ${(r.easy * 100).toFixed(0)} %, medium ${(r.medium * 100).toFixed(0)} %, hard ${(r.hard * 100).toFixed(0)} %`);
      continue;
    }
    if (r.key === "message") {
      console.log(r.name.padEnd(50) + String(r.builds).padStart(6) + r.median.toFixed(2).padStart(11) + r.p95.toFixed(2).padStart(8) +
        cpuMean(r) + `  max ${r.max.toFixed(1)} ms; fitting ${(r.fitting * 100).toFixed(0)} % of the lengths drawn, ` +
        `built ${(r.built * 100).toFixed(1)} %, every word once ${(r.once * 100).toFixed(1)} %`);
      continue;
    }
    if (r.built !== undefined) {
      console.log(r.name.padEnd(50) + String(r.builds).padStart(6) + r.median.toFixed(2).padStart(11) + r.p95.toFixed(2).padStart(8) +
        cpuMean(r) + `  all versions built in ${(r.built * 100).toFixed(0)} % of the runs`);
      continue;
    }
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
const input = (rev) => ({
  script: engineScript(rev), cases: CASES, warmUp: WARM_UP,
  sets: SETS, messages: MESSAGES, schoolWords: SCHOOL_WORDS, sentences: SENTENCES,
});
// The engines measured: the one at --before first, then the working tree's.
const engines = [...(before === null ? [] : [{ label: ` — engine at ${before}`, rev: before }]), { label: "", rev: null }];
const figures = {};
if (!flag("browser-only")) {
  for (const { label, rev } of engines) {
    const results = runBench(input(rev));
    if (rev === null) figures.node = results;
    print(`Node ${process.version}${label}`, results);
  }
}
if (!flag("node-only")) {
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
    for (const { label, rev } of engines) {
      const results = await page.evaluate(runBench, input(rev));
      if (rev === null) figures.chromium = results;
      print(`Headless Chromium ${browser.version()} (cross-origin isolated: ${isolated})${label}`, results);
    }
  } finally {
    await browser.close();
  }
}
console.log(`\nload average after: ${os.loadavg().map((x) => x.toFixed(2)).join(" ")}`);
const json = option("json");
if (json) fs.writeFileSync(json, JSON.stringify(figures));
