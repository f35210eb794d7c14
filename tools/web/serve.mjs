#!/usr/bin/env node
// A static server for the web build (or any folder), with no dependency beyond Node itself.
//
//   node tools/web/serve.mjs --root DIR [--port N [--or-free-port]] [--listen ADDR]
//                            [--cert FILE --key FILE] [--mount /PREFIX/=DIR]…
//
// Listens on 127.0.0.1 unless told otherwise (port 0, the default, takes a free one) and prints one
// line on stdout once it accepts connections: "serving: http://HOST:PORT/". With --or-free-port a
// port that is taken is said so on stderr and a free one is taken instead (browser storage belongs
// to the address, so the player's coins are where the usual port's page left them). Everything
// else goes to stderr. A bad option prints one line naming it and exits with status 2.
import fs from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import net from 'node:net';
import path from 'node:path';
import { makeHandler } from './static-site.mjs';

const USAGE = 'usage: serve.mjs --root DIR [--port N [--or-free-port]] [--listen ADDR] [--cert FILE --key FILE] [--mount /PREFIX/=DIR]…';

function fail(message) {
  process.stderr.write(`serve: ${message}\n`);
  process.exit(2);
}

function isFolder(dir) {
  try {
    return fs.statSync(dir).isDirectory();
  } catch {
    return false;
  }
}

function parseArgs(argv) {
  const o = { root: null, port: 0, orFree: false, listen: '127.0.0.1', cert: null, key: null, mounts: [] };
  for (let i = 0; i < argv.length; i++) {
    const name = argv[i];
    if (name === '--help') {
      process.stdout.write(USAGE + '\n');
      process.exit(0);
    }
    if (name === '--or-free-port') {
      o.orFree = true;
      continue;
    }
    const takes = ['--root', '--port', '--listen', '--cert', '--key', '--mount'];
    if (!takes.includes(name)) fail(`unknown option '${name}' (${USAGE})`);
    const value = argv[++i];
    if (value === undefined) fail(`${name} needs a value`);
    switch (name) {
      case '--root': o.root = value; break;
      case '--listen': o.listen = value; break;
      case '--cert': o.cert = value; break;
      case '--key': o.key = value; break;
      case '--port':
        if (!/^\d{1,5}$/.test(value) || Number(value) > 65535) fail(`--port '${value}' is not a port (0 to 65535)`);
        o.port = Number(value);
        break;
      case '--mount': {
        const m = /^(\/(?:[^/=]+\/)+)=(.+)$/.exec(value);
        if (!m) fail(`--mount '${value}' is not /PREFIX/=DIR`);
        o.mounts.push({ prefix: m[1], dir: m[2] });
        break;
      }
    }
  }
  if (!o.root) fail(`--root is required (${USAGE})`);
  if (!!o.cert !== !!o.key) fail('--cert and --key go together');
  if (net.isIP(o.listen) === 0 && o.listen !== 'localhost') fail(`--listen '${o.listen}' is not an IP address`);
  for (const dir of [o.root, ...o.mounts.map((m) => m.dir)]) {
    if (!isFolder(dir)) fail(`'${dir}' is not a folder`);
  }
  return o;
}

function isLoopback(address) {
  return address === 'localhost' || address === '::1' || /^127\./.test(address);
}

const options = parseArgs(process.argv.slice(2));
const handler = makeHandler([
  ...options.mounts.map((m) => ({ prefix: m.prefix, dir: path.resolve(m.dir) })),
  { prefix: '/', dir: path.resolve(options.root) },
]);

let server;
if (options.cert) {
  let tls;
  try {
    tls = { cert: fs.readFileSync(options.cert), key: fs.readFileSync(options.key) };
    server = https.createServer(tls, handler);
  } catch (e) {
    fail(`cannot use the certificate and key: ${e.message}`);
  }
} else {
  server = http.createServer(handler);
  if (!isLoopback(options.listen)) {
    process.stderr.write(`serve: warning: plain HTTP on ${options.listen}: browsers allow installing, offline play ` +
      'and the share sheet only on secure pages (HTTPS, or loopback); pass --cert FILE --key FILE for a phone on the network\n');
  }
}

let fellBack = false;
server.on('error', (e) => {
  if (e.code === 'EADDRINUSE' && options.orFree && options.port !== 0 && !fellBack) {
    fellBack = true;
    process.stderr.write(`serve: port ${options.port} is taken (is the game served already?); serving on a free port instead. ` +
      'The browser keeps a separate store for each address, so coins and characters of the usual port are not there\n');
    server.listen(0, options.listen);
    return;
  }
  fail(`cannot listen on ${options.listen}:${fellBack ? 0 : options.port}: ${e.message}`);
});
server.on('listening', () => {
  const { address, port } = server.address();
  const host = net.isIPv6(address) ? `[${address}]` : address;
  process.stdout.write(`serving: ${options.cert ? 'https' : 'http'}://${host}:${port}/\n`);
});
server.listen(options.port, options.listen);

function stop() {
  server.close(() => process.exit(0));
  server.closeAllConnections();
  setTimeout(() => process.exit(0), 2000).unref();
}
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
