// The fullest combinations a teacher reaches, saved by the real program as Word and as PDF: the
// Word files read by LibreOffice in one run, the PDF printed by the real browser, and in both
// one A4 page for every sheet.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { useRealBrowser } from '../harness/chromium.mjs';
import { api } from '../harness/http.mjs';
import { pdfPages } from '../harness/pdf.mjs';
import { Sandbox, stop, WINDOWS } from '../harness/program.mjs';
import { classSet, grid, puzzle } from '../harness/puzzles.mjs';

// `n` characters of Hebrew (or Latin, or pictures) in words of eight.
function text(n, kind = 'hebrew', seed = 0) {
  const letters = { hebrew: 'אבגדהוזחטיכלמנסעפצקרשת', latin: 'abcdefghijklmnopqrstuvwxyz', emoji: '🍎🐶🌞🚗🎈⚽' };
  const chars = [...letters[kind]];
  return Array.from({ length: n }, (_, i) =>
    (kind !== 'emoji' && i % 9 === 8 && i + 1 < n ? ' ' : chars[(i + seed) % chars.length])).join('');
}

function full({ n, title, words = 40, wordLength = 8, clues = 0, clueLength = 0, kind = 'hebrew', message = 0 }) {
  return {
    title: text(title, 'hebrew', 3), grid: grid(n), places: [], solution: true,
    words: Array.from({ length: words }, (_, i) => text(wordLength, 'hebrew', i).replaceAll(' ', 'א')),
    ...(clues ? { clues: Array.from({ length: clues }, (_, i) => text(clueLength, kind, i)) } : {}),
    ...(message ? { message: text(message, 'hebrew', 5) } : {}),
  };
}

// Three versions of one puzzle, each with its own letters and label.
const threeOf = (record) => classSet({ versions: 3, n: record.grid.length }).map((v) => ({ ...record, grid: v.grid, label: v.label }));

// [name, record, sheets]
const RECORDS = [
  ['set of 3, 22×22, title 60, 40 clues of 58, message 120',
    threeOf(puzzle(full({ n: 22, title: 60, clues: 40, clueLength: 58, message: 120 }))), 6],
  ['25×25, title 80, 40 clues of 58, message 120', puzzle(full({ n: 25, title: 80, clues: 40, clueLength: 58, message: 120 })), 2],
  ['15×15, 40 picture clues, message 120', puzzle(full({ n: 15, title: 20, clues: 40, clueLength: 3, kind: 'emoji', message: 120 })), 2],
  ['5×5, title 80, 60 words of 40 letters', puzzle(full({ n: 5, title: 80, words: 60, wordLength: 40 })), 2],
];

describe('the fullest sheets, one page each', { skip: WINDOWS && 'no Edge runs under Wine (docs/windows.md)' }, () => {
  const sandbox = new Sandbox();
  let program;
  before(async () => {
    useRealBrowser(sandbox);
    program = await sandbox.start();
  });
  after(() => stop(program));

  test('as Word read by LibreOffice, and as PDF', async () => {
    const saved = [];
    for (const [name, record, sheets] of RECORDS) {
      for (const kind of ['docx', 'pdf']) {
        const reply = await api(program, `/api/${kind}`, JSON.stringify(record));
        assert.equal(reply.status, 200, `${name} (${kind}): ${reply.text}`);
        saved.push({ name, kind, file: JSON.parse(reply.text).path, sheets });
      }
    }
    const out = path.join(sandbox.root, 'converted');
    execFileSync('soffice', [`-env:UserInstallation=file://${path.join(sandbox.root, 'office')}`, '--headless',
      '--convert-to', 'pdf', '--outdir', out, ...saved.filter((s) => s.kind === 'docx').map((s) => s.file)]);
    for (const { name, kind, file, sheets } of saved) {
      const pdf = kind === 'pdf' ? file : path.join(out, path.basename(file, '.docx') + '.pdf');
      assert.equal(pdfPages(pdf).pages, sheets, `${name} (${kind})`);
    }
  });
});
