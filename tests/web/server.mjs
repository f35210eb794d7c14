// Starts tools/web/serve.mjs as a child process on a free loopback port and hands back its address
// (the one line it prints when ready) and a way to stop it.
import { spawn } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';

const SERVE = path.join(import.meta.dirname, '../../tools/web/serve.mjs');

/// mounts: {'/e2e/': '/abs/dir', …}. Resolves to {url, stop()}; rejects if the server exits or
/// says nothing within 10 s.
export function startServer({ root, mounts = {}, cert, key }) {
  const args = [SERVE, '--root', root, '--port', '0', '--listen', '127.0.0.1'];
  for (const [prefix, dir] of Object.entries(mounts)) args.push('--mount', `${prefix}=${dir}`);
  if (cert) args.push('--cert', cert, '--key', key);
  const child = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (d) => { errors += d; });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  // The server goes with this process, however it ends: a time-out's signal ends it through exit
  // (where the browsers playwright started go too).
  const orphaned = () => child.kill('SIGTERM');
  process.on('exit', orphaned);
  for (const signal of ['SIGINT', 'SIGTERM']) {
    if (process.listenerCount(signal) === 0) process.once(signal, () => process.exit(128 + os.constants.signals[signal]));
  }
  exited.then(() => process.off('exit', orphaned));
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
    await exited;
  };
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => { stop(); reject(new Error(`serve.mjs did not start: ${errors}`)); }, 10000);
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /^serving: (\S+)\n/m.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ url: m[1], stop });
      }
    });
    exited.then((code) => { clearTimeout(timer); reject(new Error(`serve.mjs exited (${code}): ${errors}`)); });
  });
}
