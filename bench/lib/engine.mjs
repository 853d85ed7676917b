// The page's puzzle engine (web/engine) as one script, as it is in the working tree or as it was at
// a git revision, for the benchmarks that run it in Node and in the browser, and set one engine
// beside another. The script declares one name, `engine`: the engine's public face.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

function bundle(tree) {
  if (!fs.existsSync(path.join(tree, "web/engine/index.js"))) {
    throw new Error("that revision has no web/engine/index.js: the engine was not yet a module there");
  }
  return execFileSync("esbuild", ["web/engine/index.js", "--bundle", "--format=iife", "--global-name=engine",
    "--log-level=warning"], { cwd: tree, encoding: "utf8" });
}

// rev: a git revision, or null for the working tree.
export function engineScript(rev = null) {
  if (rev === null) return bundle(root);
  const tree = fs.mkdtempSync(path.join(os.tmpdir(), "velorin-engine-"));
  try {
    execFileSync("sh", ["-c", 'git archive "$1" web | tar -x -C "$2"', "sh", rev, tree], { cwd: root });
    return bundle(tree);
  } finally {
    fs.rmSync(tree, { recursive: true, force: true });
  }
}

// The engine of a script from engineScript, run in this realm, with state of its own.
export function engineFrom(script) {
  return new Function(`"use strict";\n${script}\nreturn engine;`)();
}
