// What only the Windows build is asked: that it writes the very bytes the
// Linux build writes for the same puzzle and the same class set.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { api } from '../harness/http.mjs';
import { Sandbox, stop, WINDOWS } from '../harness/program.mjs';
import { classSet, grid, puzzle } from '../harness/puzzles.mjs';

const LINUX_BIN = process.env.VELORIN_LINUX_BIN;

describe('velorin.exe beside the Linux build', { skip: !WINDOWS && 'for the Windows build' }, () => {
  const record = puzzle({
    title: 'חיות "הבית" & <שלום>',
    grid: grid(14, (r, c) => 'אבגדהוזחטיכלמנסעפצקרשת'[(r * 3 + c * 5) % 22]),
    words: ['כלב', 'חתול', 'ארנב', ' תוכי '],
    places: [{ r: 0, c: 0, dr: 0, dc: 1, n: 3 }, { r: 13, c: 13, dr: -1, dc: -1, n: 4 }],
    solution: true,
  });
  // A set whose versions show every new part: labels, a hidden message, clues
  // in Hebrew, Latin, digits and emoji.
  const set = classSet({ versions: 3, n: 12, words: 4, message: 'שנה טובה, 2025!' })
    .map((v, i) => (i === 1 ? { ...v, clues: ['dog', 'an apple, red or green', 'H₂O', '🍎'] } : v));
  const cases = [['the same puzzle', record], ['the same class set', set]];

  for (const [name, body] of cases) {
    test(`${name} gives a byte-identical DOCX`, { skip: !existsSync(LINUX_BIN ?? '') && 'no Linux build' }, async () => {
      const files = [];
      for (const bin of [undefined, LINUX_BIN]) {
        const sandbox = new Sandbox(bin ? { bin } : {});
        const program = await sandbox.start();
        try {
          const reply = await api(program, '/api/docx', JSON.stringify(body));
          assert.equal(reply.status, 200, reply.text);
          files.push(readFileSync(path.join(sandbox.puzzlesFolder, JSON.parse(reply.text).name)));
        } finally {
          await stop(program);
        }
      }
      const [windows, linux] = files;
      assert.ok(windows.length > 10000, `a whole document (${windows.length} bytes)`);
      assert.ok(windows.equals(linux), `${windows.length} bytes from Windows, ${linux.length} from Linux`);
    });
  }
});
