// nginx on another loopback port, in a throw-away folder: the floor that the
// benchmarks measure the program against, with the same client in the same run.
import { spawn, spawnSync } from 'node:child_process';
import { chmodSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { portTaken } from './port.mjs';
import { scratchFolder } from './scratch.mjs';
import { sleep } from './sleep.mjs';

// The nginx program, or null when it is not installed.
export function nginxBinary() {
  return ['nginx', '/usr/sbin/nginx'].find((name) => spawnSync(name, ['-v']).status === 0) ?? null;
}

// Starts nginx listening on 127.0.0.1:`port`, with `workers` worker
// processes and `server(root)` inside its server block; `files` (path under
// its folder `root` → content) are written there first. Resolves once it
// accepts connections, with its pid and `stop`; null when nginx is not
// installed.
export async function startNginx({ port, server, files = {}, workers = 'auto' }) {
  const binary = nginxBinary();
  if (!binary) return null;
  if (await portTaken(port)) throw new Error(`port ${port} is taken: set NGINX_PORT`);
  const root = scratchFolder('velorin-bench-nginx-');
  chmodSync(root, 0o755);  // its workers may run as another user
  mkdirSync(path.join(root, 'temp'));
  for (const [name, content] of Object.entries(files)) {
    const file = path.join(root, name);
    mkdirSync(path.dirname(file), { recursive: true, mode: 0o755 });
    writeFileSync(file, content, { mode: 0o644 });
  }
  const conf = path.join(root, 'nginx.conf');
  writeFileSync(conf, `daemon off;
worker_processes ${workers};
pid ${root}/nginx.pid;
error_log ${root}/error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path ${root}/temp/body;
  proxy_temp_path ${root}/temp/proxy;
  fastcgi_temp_path ${root}/temp/fastcgi;
  uwsgi_temp_path ${root}/temp/uwsgi;
  scgi_temp_path ${root}/temp/scgi;
  server_tokens off;
  etag off;
  server {
    listen 127.0.0.1:${port};
${server(root)}
  }
}
`);
  const child = spawn(binary, ['-p', root, '-c', conf, '-e', path.join(root, 'error.log')], { stdio: 'ignore' });
  const ended = new Promise((resolve) => child.once('exit', resolve));
  const nginx = {
    root,
    pid: child.pid,
    // TERM: the master stops its workers before it ends.
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return;
      child.kill('SIGTERM');
      if (!await Promise.race([ended.then(() => true), sleep(3000).then(() => false)])) child.kill('SIGKILL');
      await ended;
    },
  };
  for (let i = 0; i < 50; i++) {
    if (await portTaken(port)) return nginx;
    await sleep(100);
  }
  await nginx.stop();
  let said = '';
  try { said = readFileSync(path.join(root, 'error.log'), 'utf8').trim(); } catch { /* none written */ }
  throw new Error(`nginx did not start${said ? `: ${said}` : ''}`);
}
