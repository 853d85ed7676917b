// What Linux's /proc tells about a running process: resident memory, threads,
// CPU time (its own and its children's) and how often its threads were woken.
import { readFileSync, readdirSync } from 'node:fs';

function status(pid, task = null) {
  const file = task === null ? `/proc/${pid}/status` : `/proc/${pid}/task/${task}/status`;
  const fields = {};
  for (const line of readFileSync(file, 'utf8').split('\n')) {
    const colon = line.indexOf(':');
    if (colon > 0) fields[line.slice(0, colon)] = line.slice(colon + 1).trim();
  }
  return fields;
}

// Resident memory in KiB (VmRSS).
export function rssKiB(pid) { return parseInt(status(pid).VmRSS, 10); }

// The most resident memory the process has had, in KiB (VmHWM).
export function peakKiB(pid) { return parseInt(status(pid).VmHWM, 10); }

export function threadCount(pid) { return parseInt(status(pid).Threads, 10); }

// User plus system CPU time of the whole process, threads that ended
// included, in milliseconds (the kernel counts in ticks of 10 ms).
export function cpuMs(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  const ticks = Number(fields[11]) + Number(fields[12]);  // utime, stime
  return ticks * 10;
}

// Context switches per thread (task id to count): each one is a wake-up (a
// thread that sleeps in poll or accept until something happens has none).
export function switches(pid) {
  const counts = new Map();
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      const fields = status(pid, task);
      counts.set(task, Number(fields.voluntary_ctxt_switches) + Number(fields.nonvoluntary_ctxt_switches));
    } catch { /* the thread ended meanwhile */ }
  }
  return counts;
}

// Wake-ups since `before` (from switches) of the threads alive now; those of
// threads that ended meanwhile are not counted.
export function wakeupsSince(pid, before) {
  let sum = 0;
  for (const [task, count] of switches(pid)) sum += count - (before.get(task) ?? 0);
  return sum;
}

// Whether the process runs a sanitizer build (AddressSanitizer or
// ThreadSanitizer): their memory grows by design (quarantine, shadow).
export function sanitized(pid) {
  return /__(?:asan|tsan)_init/.test(readFileSync(`/proc/${pid}/exe`, 'latin1'));
}

// The processes whose parent is `pid` (nginx's workers under its master).
export function children(pid) {
  const found = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      if (Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid) found.push(Number(entry));
    } catch { /* ended meanwhile */ }
  }
  return found;
}

// CPU time of a process and of its child processes, in milliseconds.
export function treeCpuMs(pid) {
  let sum = cpuMs(pid);
  for (const child of children(pid)) {
    try { sum += cpuMs(child); } catch { /* ended meanwhile */ }
  }
  return sum;
}
