// The static server as a browser meets it: types, caching, folders, mounts and paths that try to
// leave the served folders. Runs the real command on a loopback port: node --test tests/web/serve.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import https from 'node:https';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { startServer } from './server.mjs';

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-test-'));
const root = path.join(work, 'site');
const scripts = path.join(work, 'scripts');
let site;

function write(file, text) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, text);
}

before(async () => {
  write(path.join(root, 'index.html'), '<!doctype html><title>t</title>');
  write(path.join(root, 'beamup.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  write(path.join(root, 'beamup.js'), 'x'.repeat(5000));
  write(path.join(root, 'sw.js'), 'self.x = 1;');
  write(path.join(root, 'app.webmanifest'), '{}');
  write(path.join(root, 'manifest.json'), '{}');
  write(path.join(root, 'icons/icon-192.png'), 'png');
  write(path.join(root, 'clip.mp4'), '0123456789');
  write(path.join(root, 'empty/.keep'), '');
  write(path.join(work, 'secret.txt'), 'outside');
  write(path.join(scripts, 'menu.txt'), 'wait 1\n');
  fs.symlinkSync(path.join(work, 'secret.txt'), path.join(root, 'leak.txt'));
  site = await startServer({ root, mounts: { '/e2e/': scripts } });
});

after(async () => {
  await site?.stop();
  fs.rmSync(work, { recursive: true, force: true });
});

// A raw request, so that "..", "%2e" and doubled slashes reach the server as written.
function get(target, headers = {}, method = 'GET') {
  const url = new URL(site.url);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: url.hostname, port: url.port, path: target, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('files are served with the type a browser needs', async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8'],
    ['/beamup.wasm', 'application/wasm'],   // streaming compilation refuses any other type
    ['/beamup.js', 'text/javascript; charset=utf-8'],
    ['/app.webmanifest', 'application/manifest+json'],
    ['/icons/icon-192.png', 'image/png'],
    ['/clip.mp4', 'video/mp4'],
    ['/e2e/menu.txt', 'text/plain; charset=utf-8'],
  ];
  for (const [target, type] of cases) {
    const r = await get(target);
    assert.equal(r.status, 200, target);
    assert.equal(r.headers['content-type'], type, target);
    assert.equal(r.headers['x-content-type-options'], 'nosniff', target);
  }
  assert.deepEqual([...(await get('/beamup.wasm')).body], [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
});

test('the page, the worker and the manifest are never cached; the rest is revalidated', async () => {
  for (const target of ['/', '/index.html', '/sw.js', '/app.webmanifest', '/manifest.json']) {
    assert.equal((await get(target)).headers['cache-control'], 'no-store', target);
  }
  const wasm = await get('/beamup.wasm');
  assert.equal(wasm.headers['cache-control'], 'no-cache');
  const again = await get('/beamup.wasm', { 'if-none-match': wasm.headers.etag });
  assert.equal(again.status, 304);
});

test('paths that leave the served folders are refused', async () => {
  const refused = [
    ['/../secret.txt', 400],
    ['/%2e%2e/secret.txt', 400],
    ['/%2E%2E/secret.txt', 400],
    ['/icons/..%2f..%2fsecret.txt', 400],
    ['/e2e/../../secret.txt', 400],
    ['/e2e/%2e%2e/index.html', 400],
    ['/..%5csecret.txt', 400],
    ['/index.html%00.png', 400],
    ['/%zz', 400],
    ['/leak.txt', 404],   // a link inside the root that points out of it
    ['/empty/', 404],     // a folder without a page: no listing
    ['/e2e/', 404],
    ['/nothing.js', 404],
  ];
  for (const [target, status] of refused) {
    const r = await get(target);
    assert.equal(r.status, status, target);
    assert.doesNotMatch(r.body.toString(), /outside/, target);
  }
  assert.equal((await get('/', {}, 'POST')).status, 405);
});

test('a folder without its slash redirects on this server only', async () => {
  for (const target of ['/icons', '//icons', '/icons?x=1']) {
    const r = await get(target);
    assert.equal(r.status, 301, target);
    assert.match(r.headers.location, /^\/icons\/(\?x=1)?$/, target);
  }
});

test('compression and byte ranges', async () => {
  const js = await get('/beamup.js', { 'accept-encoding': 'gzip, br' });
  assert.equal(js.headers['content-encoding'], 'gzip');
  assert.ok(js.body.length < 200);
  const part = await get('/clip.mp4', { range: 'bytes=2-4' });
  assert.equal(part.status, 206);
  assert.equal(part.body.toString(), '234');
  assert.equal(part.headers['content-range'], 'bytes 2-4/10');
  assert.equal((await get('/clip.mp4', { range: 'bytes=20-' })).status, 416);
  const head = await get('/beamup.js', {}, 'HEAD');
  assert.equal(head.headers['content-length'], '5000');
  assert.equal(head.body.length, 0);
});

test('bad options exit with status 2 and a line naming them', () => {
  const serve = path.join(import.meta.dirname, '../../tools/web/serve.mjs');
  const bad = [
    [['--port', '80x', '--root', root], /--port/],
    [['--root', path.join(work, 'missing')], /not a folder/],
    [['--root', root, '--cert', 'c.pem'], /--cert and --key/],
    [['--root', root, '--mount', 'e2e=' + scripts], /--mount/],
    [['--root', root, '--listen', 'example.com'], /--listen/],
    [['--root', root, '--verbose'], /unknown option/],
  ];
  for (const [args, message] of bad) {
    try {
      execFileSync(process.execPath, [serve, ...args], { stdio: 'pipe' });
      assert.fail(`accepted ${args.join(' ')}`);
    } catch (e) {
      assert.equal(e.status, 2, args.join(' '));
      assert.match(e.stderr.toString(), message);
    }
  }
});

test('HTTPS with the certificate given', async (t) => {
  const cert = path.join(work, 'cert.pem'), key = path.join(work, 'key.pem');
  try {
    execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
      '-days', '1', '-subj', '/CN=localhost', '-keyout', key, '-out', cert], { stdio: 'pipe' });
  } catch {
    return t.skip('no openssl to make a certificate');
  }
  const secure = await startServer({ root, cert, key });
  try {
    assert.match(secure.url, /^https:\/\/127\.0\.0\.1:\d+\/$/);
    const status = await new Promise((resolve, reject) => {
      https.get(secure.url + 'beamup.wasm', { ca: fs.readFileSync(cert), servername: 'localhost', checkServerIdentity: () => undefined },
        (res) => { res.resume(); resolve(res.statusCode); }).on('error', reject);
    });
    assert.equal(status, 200);
  } finally {
    await secure.stop();
  }
});

test('a taken port: an error when asked for, a free one said so with --or-free-port', async () => {
  const serve = path.join(import.meta.dirname, '../../tools/web/serve.mjs');
  const holder = net.createServer();
  await new Promise((resolve) => holder.listen(0, '127.0.0.1', resolve));
  const taken = holder.address().port;
  try {
    try {
      execFileSync(process.execPath, [serve, '--root', root, '--port', String(taken)], { stdio: 'pipe', timeout: 10000 });
      assert.fail('served on a taken port');
    } catch (e) {
      assert.equal(e.status, 2);
      assert.match(e.stderr.toString(), new RegExp(`127\\.0\\.0\\.1:${taken}`));
    }
    const child = spawn(process.execPath, [serve, '--root', root, '--port', String(taken), '--or-free-port'], { stdio: ['ignore', 'pipe', 'pipe'] });
    try {
      let out = '', errors = '';
      child.stderr.on('data', (d) => { errors += d; });
      const line = await new Promise((resolve, reject) => {
        child.stdout.on('data', (d) => { out += d; if (out.includes('\n')) resolve(out); });
        child.on('exit', (code) => reject(new Error(`exited ${code}: ${errors}`)));
      });
      const port = Number(/^serving: http:\/\/127\.0\.0\.1:(\d+)\/$/m.exec(line)?.[1]);
      assert.ok(port > 0 && port !== taken, line);
      assert.match(errors, new RegExp(`port ${taken} is taken`));
    } finally {
      child.kill('SIGTERM');
    }
  } finally {
    holder.close();
  }
});
