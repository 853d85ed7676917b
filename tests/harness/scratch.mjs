// Temporary folders of the harness, removed when the test process ends, so
// that a run leaves nothing behind in the temporary folder. Set
// VELORIN_KEEP_SCRATCH=1 to keep them for a look after a failure.
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const folders = new Set();

process.on('exit', () => {
  if (process.env.VELORIN_KEEP_SCRATCH) return;
  for (const folder of folders) {
    try { rmSync(folder, { recursive: true, force: true }); } catch { /* a file still held: leave it */ }
  }
});

// A new, empty folder under the system's temporary folder.
export function scratchFolder(prefix = 'velorin-') {
  const folder = mkdtempSync(path.join(os.tmpdir(), prefix));
  folders.add(folder);
  return folder;
}
