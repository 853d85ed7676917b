// The studio page's script fragments say truly what they take and what they give: the page pastes
// them into one function, where a name taken from a later fragment, or never given, fails only
// when the code that uses it runs.
import test from "node:test";
import assert from "node:assert/strict";
import { FRAGMENTS, PAGE_NAMES } from "./harness.mjs";
import { mentioned, declaredAnywhere } from "./names.mjs";

const sorted = (names) => [...names].sort();

test("the page holds the fragments, the controller last, and gives its own names", () => {
  const names = FRAGMENTS.map((f) => f.name);
  assert.ok(names.includes("words.js") && names.includes("engine.js"), names.join(" "));
  assert.equal(names.at(-1), "controller.js");
  assert.deepEqual(sorted(PAGE_NAMES), ["CREDIT", "EMBLEM", "TOKEN", "board", "drawSheet", "sheetPages"]);
});

test("each fragment gives exactly what it declares at its top level", () => {
  for (const { name, gives, declared } of FRAGMENTS) {
    assert.ok(gives.length > 0, name);
    assert.equal(new Set(gives).size, gives.length, `${name}: a name given twice`);
    assert.deepEqual(sorted(gives), sorted(declared), name);
  }
});

test("each name a fragment takes is given by the page or by a fragment before it", () => {
  const given = new Map(PAGE_NAMES.map((name) => [name, "the page"]));
  for (const { name, takes, gives } of FRAGMENTS) {
    assert.equal(new Set(takes).size, takes.length, `${name}: a name taken twice`);
    for (const take of takes) assert.ok(given.has(take), `${name} takes ${take}, which nothing before it gives`);
    for (const give of gives) {
      assert.ok(!given.has(give), `${name} gives ${give}, which ${given.get(give)} gives already`);
      given.set(give, name);
    }
  }
});

test("a fragment takes the names of the page and the other fragments that it uses, and no other", () => {
  const owner = new Map(PAGE_NAMES.map((name) => [name, "the page"]));
  for (const { name, gives } of FRAGMENTS) for (const give of gives) owner.set(give, name);
  for (const { name, source, takes } of FRAGMENTS) {
    const uses = mentioned(source);
    const own = declaredAnywhere(source);
    const needed = [...uses].filter((used) => owner.has(used) && owner.get(used) !== name && !own.has(used));
    assert.deepEqual(sorted(takes), sorted(needed), name);
  }
});
