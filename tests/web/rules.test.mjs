// The rules that the page and the program share live in one table (web/rules.js): a limit changed
// there reaches the page's engine, as the page bundles it, and the header that the program's record
// and Word writer are built with.
import test from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { scratchFolder } from "../harness/scratch.mjs";
import { seeded } from "./harness.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const FORM = { level: "medium", finals: true, size: 0, title: "", showList: true, solution: true,
  versions: 40, versionMode: "same", message: "", clues: false };

// The engine and the header (and the copy itself) from a copy of web/ whose table has the changes given, as text.
function builtWith(changes) {
  const tree = scratchFolder("velorin-rules-");
  fs.cpSync(path.join(root, "web"), path.join(tree, "web"), { recursive: true });
  const table = path.join(tree, "web/rules.js");
  let text = fs.readFileSync(table, "utf8");
  for (const [from, to] of changes) {
    assert.ok(text.includes(from), from);
    text = text.replace(from, to);
  }
  fs.writeFileSync(table, text);
  const header = path.join(tree, "rules.h");
  execFileSync("cmake", [`-DRULES=${table}`, `-DOUT=${header}`, "-P", path.join(root, "cmake/rules.cmake")],
    { stdio: "pipe" });
  const script = execFileSync("esbuild", ["web/engine/index.js", "--bundle", "--format=iife", "--global-name=engine",
    "--log-level=warning"], { cwd: tree, encoding: "utf8" });
  return { engine: new Function(`${script}\nreturn engine;`)(), header: fs.readFileSync(header, "utf8"), tree };
}

const versionsOf = (engine) => engine.makeSet(seeded(3), engine.parseWords("שולחן\nמחברת\nעיפרון\nכיתה", true), FORM).puzzles.length;

test("the table as it is: the page's limits and the header's agree", () => {
  const { engine, header } = builtWith([]);
  assert.equal(versionsOf(engine), 40);
  assert.match(header, /kMostVersions = 40;/);
  assert.match(header, /kLargeMostSize = 10;/);
  assert.match(header, /kHalvesMostSize = 16;\n.*kQuartersMostSize = 12;/);
  assert.match(header, /kEasyName = "קלה";\n.*kMediumName = "בינונית";\n.*kHardName = "קשה";/);
});

test("a limit and a name changed in the table reach the page's engine and the program's header", () => {
  const { engine, header } = builtWith([['"mostVersions": 40', '"mostVersions": 7'], ['"largeMostSize": 10', '"largeMostSize": 9'],
    ['"easy": "קלה"', '"easy": "פשוטה"']]);
  assert.equal(versionsOf(engine), 7);
  assert.equal(engine.LARGE_MAX, 9);
  assert.equal(engine.LEVEL_NAMES.easy, "פשוטה");
  assert.match(header, /kMostVersions = 7;/);
  assert.match(header, /kLargeMostSize = 9;/);
  assert.match(header, /kEasyName = "פשוטה";/);
});

test("a table the build cannot read stops the build, naming the rule", () => {
  const cases = [
    ['"mostVersions": 40', '"mostVersions": 4.5', /mostVersions is not a whole number above 0/],
    ['"hard": "קשה"', '"hard": "ק\\"שה"', /levels\.hard holds a quote or a backslash/],
    ['"clueMostLetters": 60', '"clue": 60', /clueMostLetters/],
  ];
  for (const [from, to, message] of cases) {
    // CMake wraps its messages' lines.
    assert.throws(() => builtWith([[from, to]]), (err) => message.test(String(err.stderr).replace(/\s+/g, " ")), to);
  }
});

test("the studio form's limits come from the table, as the build assembles the page", () => {
  const pageWith = (changes) => {
    const { tree } = builtWith(changes);
    const out = path.join(tree, "pages");
    execFileSync("cmake", [`-DWEB=${path.join(tree, "web")}`, `-DOUT=${out}`, "-DESBUILD=esbuild", "-DPRODUCT=Velorin",
      "-DVERSION=1.0.0", "-P", path.join(root, "cmake/pages.cmake")], { stdio: "pipe" });
    const page = fs.readFileSync(path.join(out, "studio.html"), "utf8");
    const field = (id) => new RegExp(`<[a-z]+ id="${id}"[^>]*>`).exec(page)[0];
    return { versions: field("versions"), message: field("message") };
  };
  const as = pageWith([]);
  assert.match(as.versions, / max="40" /);
  assert.match(as.message, / maxlength="120" /);
  const changed = pageWith([['"mostVersions": 40', '"mostVersions": 7'], ['"messageMostLetters": 120', '"messageMostLetters": 90']]);
  assert.match(changed.versions, / max="7" /);
  assert.match(changed.message, / maxlength="90" /);
});
