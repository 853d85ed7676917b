// Clients that hold a server's connections: a flood of kept-alive
// connections that each sent one whole request, and requests whose body
// trickles in a byte at a time. The connection tests, the studio page's test
// and bench/connections-bench.mjs share them; `port` lets the benchmark point
// them at nginx as well.
import net from 'node:net';
import { HOST, PORT } from './port.mjs';
import { sleep } from './sleep.mjs';

function connect(port) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    socket.once('connect', () => resolve(socket));
    socket.once('error', reject);
  });
}

// Opens `count` connections one after another and sends one whole request on
// each, without waiting for its reply; keeps them until released. A locked
// server still lets them connect (the kernel's listen queue takes them).
export async function flood(count, port = PORT) {
  const sockets = [];
  let closed = 0;
  for (let i = 0; i < count; i++) {
    const socket = await connect(port);
    socket.on('error', () => {});
    socket.on('close', () => { closed++; });
    socket.resume();  // replies are read and dropped
    // Answered without an error (a redirect): an error reply would close it.
    socket.write(`GET //nothing HTTP/1.1\r\nHost: ${HOST}\r\n\r\n`);
    sockets.push(socket);
  }
  return {
    // How many of them the server has closed so far.
    closed: () => closed,
    release: () => { for (const socket of sockets) socket.destroy(); },
  };
}

// A new connection with a whole request: milliseconds from connect() to the
// reply's first byte, or null when none came within `patience` ms.
export function answerTime(port = PORT, patience = 10_000) {
  return new Promise((resolve) => {
    const began = performance.now();
    const socket = net.connect(port, '127.0.0.1', () => {
      socket.write(`GET /nothing HTTP/1.1\r\nHost: ${HOST}\r\nConnection: close\r\n\r\n`);
    });
    const timer = setTimeout(() => { socket.destroy(); resolve(null); }, patience);
    socket.once('data', () => {
      clearTimeout(timer);
      socket.destroy();
      resolve(performance.now() - began);
    });
    socket.once('error', () => { clearTimeout(timer); resolve(null); });
  });
}

// The best of `tries` answer times (null when none was answered); stops at the
// first try left unanswered, which has already waited `patience` ms.
export async function bestAnswerTime(tries, port = PORT, patience = 10_000) {
  let best = null;
  for (let i = 0; i < tries; i++) {
    const time = await answerTime(port, patience);
    if (time === null) break;
    best = best === null ? time : Math.min(best, time);
    await sleep(20);
  }
  return best;
}

// Sends `head` (the request line and headers, without the blank line) with
// a body of `body.length` bytes declared: `sent` bytes of it at once, then the
// rest one byte every `every` ms. Resolves when the server closes the
// connection or `atMost` ms after the headers: { closedAfter: ms from the
// headers to the close, or null; received: what the server sent, as text;
// bytesSent: how much of the body went out }.
export async function trickleBody({ head, body, sent = 0, every = 1000, atMost = 30_000, port = PORT }) {
  const bytes = Buffer.from(body);
  const socket = await connect(port);
  let received = '';
  let closedAt = null;
  let ours = false;
  socket.on('data', (chunk) => { received += chunk.toString('latin1'); });
  socket.on('error', () => {});
  const closed = new Promise((resolve) => socket.once('close', () => {
    if (!ours) closedAt = performance.now();
    resolve();
  }));
  socket.write(Buffer.concat([Buffer.from(`${head}\r\nContent-Length: ${bytes.length}\r\n\r\n`, 'latin1'),
    bytes.subarray(0, sent)]));
  const began = performance.now();
  let next = sent;
  while (closedAt === null && performance.now() - began < atMost) {
    await Promise.race([closed, sleep(Math.min(every, atMost - (performance.now() - began)))]);
    if (closedAt === null && next < bytes.length) socket.write(bytes.subarray(next, ++next));
  }
  ours = true;
  socket.destroy();
  await closed;
  return { closedAfter: closedAt === null ? null : closedAt - began, received, bytesSent: next };
}
