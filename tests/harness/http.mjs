// Raw HTTP/1.1 to the program: one exchange on a fresh connection, and the
// guarded API call that every test and benchmark makes.
import net from 'node:net';
import { HOST, PORT } from './port.mjs';

// One raw HTTP/1.1 exchange on a fresh connection, to the program's port
// unless another is given. Header names and values are sent exactly as given;
// the reply keeps its header names as written.
export function request({ method = 'GET', path: target = '/', headers = {}, body, host = HOST, port = PORT } = {}) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.on('end', () => {
      const raw = Buffer.concat(chunks);
      const split = raw.indexOf('\r\n\r\n');
      if (split < 0) return reject(new Error('no reply'));
      const [statusLine, ...lines] = raw.subarray(0, split).toString('latin1').split('\r\n');
      const headerList = lines.map((line) => {
        const colon = line.indexOf(':');
        return [line.slice(0, colon), line.slice(colon + 1).trim()];
      });
      const bodyBytes = raw.subarray(split + 4);
      resolve({
        status: Number(statusLine.split(' ')[1]),
        headerList,
        header: (name) => headerList.find(([n]) => n.toLowerCase() === name.toLowerCase())?.[1],
        body: bodyBytes,
        text: bodyBytes.toString('utf8'),
      });
    });
    const payload = body === undefined ? Buffer.alloc(0) : Buffer.from(body);
    let head = `${method} ${target} HTTP/1.1\r\n`;
    if (host !== null) head += `Host: ${host}\r\n`;
    for (const [name, value] of Object.entries(headers)) head += `${name}: ${value}\r\n`;
    if (body !== undefined) head += `Content-Length: ${payload.length}\r\n`;
    head += 'Connection: close\r\n\r\n';
    socket.write(Buffer.concat([Buffer.from(head, 'latin1'), payload]));
  });
}

// A guarded API call with the program's token. A body of text or bytes is
// sent as it is (a test may send one that is not JSON); any other value goes
// as JSON.
export function api(program, route, body = {}, headers = {}) {
  const text = typeof body === 'string' || Buffer.isBuffer(body) ? body : JSON.stringify(body);
  return request({ method: 'POST', path: route, body: text, headers: { 'X-Token': program.token, ...headers } });
}
