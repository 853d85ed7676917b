// How often every listed word can be found exactly once, for the lists teachers really type: the
// themes of the word bank (15 words drawn at random, as the bank draws by default, and all of a
// theme's words) at each level, class sets of 40 versions, hidden messages with lists that hold
// two- and three-letter words, and a table of lists chosen to be hard. Every board of every case
// is read with countIn; a board that reads some word more than once must say so in a note that
// names the word, or it counts as a silent failure.
//
//   node bench/exactly-once.mjs [--boards=N] [--quick] [--before=REV] [--json=FILE]
//
// --boards: boards per case (default 100; class sets: one set of 40 per theme and level; messages
// 5 × N). --quick: 2 boards per case and a few themes. --before=REV also measures the engine as it
// was at that git revision (its web/engine), in the same run, for the rates beside each other.
// Randomness: one seeded stream per engine, so a run can be repeated; the figures are shares of
// boards and assert nothing.
import fs from "node:fs";
import { seeded } from "../tests/web/harness.mjs";
import { engineFrom, engineScript } from "./lib/engine.mjs";
import { flag, option } from "./lib/options.mjs";

const quick = flag("quick");
const boards = quick ? 2 : Number(option("boards", 100)) || 100;
const before = option("before", null);
const BANKS = JSON.parse(fs.readFileSync(new URL("../web/word-banks.json", import.meta.url), "utf8"));
const THEMES = quick ? BANKS.slice(12, 16) : BANKS;
const LEVELS = ["easy", "medium", "hard"];
const SCRIPTS = new Map();

// The engine at a revision (null: the working tree), its builds drawing from a seeded stream.
function engineAt(rev, seed) {
  if (!SCRIPTS.has(rev)) SCRIPTS.set(rev, engineScript(rev));
  const engine = engineFrom(SCRIPTS.get(rev));
  const random = seeded(seed);
  return { ...engine, makeSet: (read, form) => engine.makeSet(random, read, form) };
}

// A seeded stream for the lists and messages, the same for both engines.
function lists(seed) {
  const random = seeded(seed);
  const pick = (words, k) => {
    const pool = words.slice();
    for (let i = pool.length - 1; i > 0; i--) {
      const j = Math.floor(random() * (i + 1));
      [pool[i], pool[j]] = [pool[j], pool[i]];
    }
    return pool.slice(0, k);
  };
  return { random, pick };
}

const PLAIN = { finals: true, size: 0, title: "", showList: true, solution: true, versions: 1, versionMode: "same", message: "", clues: false };

// The boards of one build, judged: { boards, once, silent } where once counts the boards on which
// every word is read exactly once and silent those that fail with no note naming the words.
function judge(E, read, result) {
  const out = { boards: 0, once: 0, silent: 0, built: result.puzzles !== null, kept: 0 };
  if (result.puzzles === null) return out;
  const letters = new Map([...read.list].map((w) => [w.show, w.letters]));
  for (const p of result.puzzles) {
    out.boards++;
    out.kept += p.words.length;
    const twice = p.words.filter((show) => E.countIn(p.grid, letters.get(show)) !== 1);
    if (twice.length === 0) {
      out.once++;
      continue;
    }
    const said = twice.every((show) => result.notes.some((note) => note.includes(`"${show}"`)));
    if (!said) out.silent++;
  }
  return out;
}

function add(into, r) {
  for (const key of ["boards", "once", "silent", "kept"]) into[key] = (into[key] || 0) + r[key];
  into.builds = (into.builds || 0) + 1;
  into.built = (into.built || 0) + r.built;
}

// Every measured case for one engine: { themes: { name: { draw15, all } }, sets, messages, hard }.
function measure(E, seed) {
  const { random, pick } = lists(seed);
  const figures = { themes: {}, sets: {}, messages: {}, hard: {}, levels: {} };
  const build = (text, form, into) => {
    const read = E.parseWords(text, form.finals);
    const t0 = performance.now();
    const result = E.makeSet(read, { ...PLAIN, ...form });
    const ms = performance.now() - t0;
    const r = judge(E, read, result);
    for (const x of into) {
      add(x, r);
      x.ms = (x.ms || 0) + ms;
    }
  };
  for (const bank of THEMES) {
    const theme = (figures.themes[bank.name] = { draw15: {}, all: {} });
    for (const level of LEVELS) {
      const at = (figures.levels[level] ||= { draw15: {}, all: {} });
      for (let i = 0; i < boards; i++) {
        build(pick(bank.words, 15).join("\n"), { level }, [theme.draw15, at.draw15]);
        build(bank.words.join("\n"), { level }, [theme.all, at.all]);
      }
      // A class set of 40 versions of 15 words drawn from the theme.
      const sets = (figures.sets[level] ||= {});
      for (let i = 0; i < (quick ? 1 : Math.max(1, Math.round(boards / 100))); i++) {
        build(pick(bank.words, 15).join("\n"), { level, versions: 40 }, [sets]);
      }
    }
  }
  // Hidden messages: 8 to 16 words of which 3 to 6 have two or three letters (none inside another,
  // as in the bank's themes), a message of a length that fits them (messageFit), cut from the
  // sentences.
  const short = [];
  const long = [];
  for (const bank of BANKS) {
    for (const w of bank.words) {
      const n = E.parseWords(w, true).list[0].letters.length;
      (n <= 3 ? short : long).push(w);
    }
  }
  const uniq = (a) => [...new Set(a)];
  const SHORT = uniq(short);
  const LONG = uniq(long);
  const text = SENTENCES.join(" ");
  for (let i = 0; i < 5 * boards; i++) {
    const level = LEVELS[i % 3];
    const finals = random() < 0.5;
    const k = 8 + Math.floor(random() * 9);
    const s = 3 + Math.floor(random() * 4);
    const words = distinct([...pick(SHORT, s + 6), ...pick(LONG, k - s + 6)], k, s).join("\n");
    const read = E.parseWords(words, finals);
    // The fitting lengths, and a message of one of them from a random word of the sentences on.
    const form = { ...PLAIN, level, finals };
    const fit = E.messageFit(read, { ...form, message: "א" });
    const lengths = [];
    for (let m = 1; m <= 120; m++) if (E.messageFit(read, { ...form, message: "א".repeat(m) }).fits) lengths.push(m);
    if (lengths.length === 0 || fit === null) continue;
    const m = lengths[Math.floor(random() * lengths.length)];
    const parts = text.split(" ");
    let message = "";
    for (let at = Math.floor(random() * parts.length); E.messageLetters(message, finals).length < m; at++) {
      message += (message ? " " : "") + parts[at % parts.length];
    }
    let end = 0;
    for (let got = 0; got < m; end++) got += E.messageLetters(message[end], finals).length;
    build(words, { level, finals, message: message.slice(0, end) }, [(figures.messages[level] ||= {})]);
  }
  // The hard lists.
  for (const [name, words, form] of HARD) {
    for (let i = 0; i < boards; i++) build(words.join("\n"), form, [(figures.hard[name] ||= {})]);
  }
  return figures;
}

const SENTENCES = [
  "ברוכים הבאים לשנת הלימודים החדשה! אנחנו שמחים לפתוח יחד את השנה וללמוד דברים חדשים.",
  "כל הכבוד שמצאתם את כל המילים בתפזורת. חג שמח לכל התלמידים והמורים!",
  "שתהיה לכולנו שנה טובה ומתוקה. מי שמצא את המשפט הנסתר מוזמן לספר למורה בשקט.",
  "תודה רבה לכל ההורים שעזרו בהכנת המסיבה בסוף השבוע. נתראה ביום ראשון בבוקר.",
];
const bankWords = (name) => BANKS.find((b) => b.name === name).words;
const TWO = bankWords("גוף האדם").filter((w) => w.length === 2);
const ANIMALS = ["כלב", "סוס", "פרה", "גמל", "נמר", "פיל", "קוף", "דוב", "נחש", "זאב",
  "שור", "עגל", "כבש", "תיש", "צבי", "איל", "ארי", "גדי", "נשר", "יען"];
// The first k of the words (in order) of which none lies inside another, forwards or backwards
// (letters only, final forms folded), taking at most `short` of those of two or three letters.
function distinct(words, k, short = k) {
  const letters = (s) => s.replace(/[^א-ת]/g, "").replace(/[ךםןףץ]/g, (f) => "כמנפצ"["ךםןףץ".indexOf(f)]);
  const back = (s) => [...s].reverse().join("");
  const out = [];
  let shorts = 0;
  for (const w of words) {
    const a = letters(w);
    if (a.length <= 3 && shorts >= short) continue;
    if (out.some((v) => { const b = letters(v); return b.includes(a) || a.includes(b) || b.includes(back(a)) || a.includes(back(b)); })) continue;
    out.push(w);
    shorts += a.length <= 3;
    if (out.length === k) break;
  }
  return out;
}
// 40 words of two to four letters from the whole bank (seeded, fixed).
const FORTY = (() => {
  const { pick } = lists(40);
  const all = [...new Set(BANKS.flatMap((b) => b.words).filter((w) => /^[א-ת]{2,4}$/.test(w)))];
  return distinct(pick(all, all.length), 40);
})();
const HARD = [
  [`the two-letter words of גוף האדם (${TWO.join(" ")}), easy`, TWO, { level: "easy" }],
  [`the two-letter words of גוף האדם, medium`, TWO, { level: "medium" }],
  [`the two-letter words of גוף האדם, hard`, TWO, { level: "hard" }],
  ["twenty three-letter animals, hard", ANIMALS, { level: "hard" }],
  ["40 words of 2–4 letters, hard, fixed 12×12", FORTY, { level: "hard", size: 12 }],
  ["40 words of 2–4 letters, easy, fixed 12×12", FORTY, { level: "easy", size: 12 }],
];

const pct = (x) => (x.boards ? ((100 * x.once) / x.boards).toFixed(1) + " %" : "-");
const runs = [];
if (before !== null) runs.push({ name: `before (${before})`, figures: measure(engineAt(before, 1), 7) });
runs.push({ name: "after (working tree)", figures: measure(engineAt(null, 1), 7) });

const row = (cells) => "| " + cells.join(" | ") + " |";
const pairs = (get) => runs.map((r) => get(r.figures));
console.log(`\nBoards on which every word is read exactly once (countIn = 1), ${boards} builds per case; ` +
  `silent: failing boards with no note naming the words.\n`);
const heads = runs.map((r) => r.name);
console.log(row(["theme", ...heads.map((h) => `15 words, ${h}`), ...heads.map((h) => `all words, ${h}`)]));
console.log(row(Array(1 + 2 * runs.length).fill("---")));
for (const bank of THEMES) {
  const t = (f) => f.themes[bank.name];
  console.log(row([bank.name, ...pairs((f) => pct(t(f).draw15)), ...pairs((f) => pct(t(f).all))]));
}
for (const level of LEVELS) {
  console.log(row([`every theme, ${level}`, ...pairs((f) => pct(f.levels[level].draw15)), ...pairs((f) => pct(f.levels[level].all))]));
}
const sum = (objs) => {
  const out = {};
  for (const o of objs) for (const [k, v] of Object.entries(o)) out[k] = (out[k] || 0) + v;
  return out;
};
const silent = (f) => {
  const all = sum([...Object.values(f.levels).flatMap((l) => [l.draw15, l.all]), ...Object.values(f.sets),
    ...Object.values(f.messages), ...Object.values(f.hard)]);
  return `${all.silent} of ${all.boards}`;
};
console.log(row(["silent failures, every case", ...pairs(silent), ...pairs(() => "")]));

console.log(`\nClass sets of 40 versions of 15 theme words, and hidden messages (8–16 words, 3–6 of them of two or three letters, every fitting length):\n`);
console.log(row(["case", ...heads.map((h) => `once, ${h}`), ...heads.map((h) => `boards (silent), ${h}`)]));
console.log(row(Array(1 + 2 * runs.length).fill("---")));
for (const level of LEVELS) {
  console.log(row([`class sets, ${level}`, ...pairs((f) => pct(f.sets[level])), ...pairs((f) => `${f.sets[level].boards} (${f.sets[level].silent})`)]));
}
for (const level of LEVELS) {
  const m = (f) => f.messages[level] || { boards: 0, silent: 0, builds: 0, built: 0 };
  console.log(row([`messages, ${level}`, ...pairs((f) => pct(m(f))), ...pairs((f) => `${m(f).boards} of ${m(f).builds} built (${m(f).silent})`)]));
}

console.log(`\nHard lists, ${boards} builds each (words kept: the mean, of the list's):\n`);
console.log(row(["list", ...heads.map((h) => `once, ${h}`), ...heads.map((h) => `built / kept / silent / ms, ${h}`)]));
console.log(row(Array(1 + 2 * runs.length).fill("---")));
for (const [name, words] of HARD) {
  const h = (f) => f.hard[name];
  console.log(row([name, ...pairs((f) => pct(h(f))),
    ...pairs((f) => `${h(f).built}/${h(f).builds} / ${(h(f).kept / Math.max(1, h(f).boards)).toFixed(1)} of ${words.length} / ${h(f).silent} / ${(h(f).ms / h(f).builds).toFixed(1)}`)]));
}
console.log(`\nThe 40-word list: ${FORTY.join(" ")}`);
const json = option("json", null);
if (json) fs.writeFileSync(json, JSON.stringify(runs));
