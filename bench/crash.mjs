// kill -9 while drafts are posted, many rounds: each round starts the real
// program, posts numbered drafts one after another and kills it at a random
// moment; the settings file must then parse and hold the last acknowledged
// draft or a later one. Prints the rounds, the bad ones and how many kills
// left a half-written file beside the settings.
// Loopback only. Run: VELORIN_BIN=<path to velorin> node bench/crash.mjs [--quick] [rounds]
// --quick: 5 rounds (for CI: proves the benchmark runs).
import { crashRounds } from '../tests/harness/load.mjs';
import { Sandbox } from '../tests/harness/program.mjs';

const quick = process.argv.includes('--quick');
const given = Number(process.argv.find((arg) => /^\d+$/.test(arg)));
const rounds = given || (quick ? 5 : 1000);

const sandbox = new Sandbox();
const began = performance.now();
const run = await crashRounds(sandbox, { rounds });
console.log(`kill -9 while drafts are posted: ${run.rounds} rounds in ${((performance.now() - began) / 1000).toFixed(0)} s,`
  + ` ${run.acknowledgedTotal} drafts acknowledged; bad rounds ${run.bad.length};`
  + ` rounds that ended with a half-written file beside the settings: ${run.insideWrite}`);
for (const bad of run.bad.slice(0, 5)) console.log(`  bad: ${JSON.stringify(bad)}`);
if (run.bad.length) process.exitCode = 1;
