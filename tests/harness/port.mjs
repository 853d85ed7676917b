// The program's one address: it always listens on 127.0.0.1:47820. Whether
// anything listens there, and whether a given process holds the listening
// socket (a start that found the port taken hands over and ends instead).
import { readdirSync, readFileSync, readlinkSync } from 'node:fs';
import net from 'node:net';
import { sleep } from './sleep.mjs';

export const PORT = 47820;
export const HOST = `127.0.0.1:${PORT}`;
export const BASE = `http://${HOST}`;

// Whether something accepts connections on the port (on loopback `port`).
export function portTaken(port = PORT) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    socket.once('connect', () => { socket.destroy(); resolve(true); });
    socket.once('error', () => resolve(false));
  });
}

// Waits while another run of the program (a test elsewhere on this machine)
// holds the port, for up to two minutes.
export async function portFree() {
  for (let i = 0; i < 600 && await portTaken(); i++) await sleep(200);
}

// Whether process `pid` holds the socket listening on the port; true where
// /proc cannot tell.
export function holdsPort(pid) {
  let table;
  try { table = readFileSync('/proc/net/tcp', 'utf8'); } catch { return true; }
  const port = ':' + PORT.toString(16).toUpperCase().padStart(4, '0');
  const listening = new Set(table.split('\n').slice(1).map((line) => line.trim().split(/\s+/))
    .filter((f) => f[1]?.endsWith(port) && f[3] === '0A').map((f) => `socket:[${f[9]}]`));
  try {
    return readdirSync(`/proc/${pid}/fd`).some((fd) => {
      try { return listening.has(readlinkSync(`/proc/${pid}/fd/${fd}`)); } catch { return false; }
    });
  } catch { return false; }
}
