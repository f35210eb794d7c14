#!/usr/bin/env node
// Figures of the web build, printed (not a test: nothing here passes or fails on a number).
//
//   node tests/web/measure.mjs --site build-web [--native build/beamup] [--runs 3]
//
// - size: what a first visit downloads, by kind (wasm, js, data, the rest), raw and gzip; the CJK
//   fallback font is set apart (it is fetched only when a glyph needs it). Also the bytes the page
//   really transferred from this server (which compresses) up to the menu.
// - start-up: from opening the page in a fresh profile to the first frame with the menu page, and to
//   the menu taking input (median of --runs).
// - frame time: the browser's frames during 20 s of an autopilot match at 412 × 915, ratio 2.625,
//   WebGL 2 on SwiftShader.
// - match speed: one whole seeded headless match in the browser and in the native program, wall
//   seconds each and their ratio (pass a build without sanitizers for a fair figure: build/beamup).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { freshProfile, openBrowser } from './browser.mjs';
import { recordConsole, runPage } from './game-page.mjs';
import { nativeReport } from './native-report.mjs';
import { startServer } from './server.mjs';

const REPO = path.resolve(import.meta.dirname, '../..');
const MATCH = ['--autoplay', '--seed', '7', '--fixed-dt', '0.0166666', '--difficulty', 'top'];

function options(argv) {
  const o = { site: null, native: path.join(REPO, 'build/beamup'), runs: 3 };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (name === '--site') o.site = value;
    else if (name === '--native') o.native = value;
    else if (name === '--runs' && Number(value) >= 1) o.runs = Math.floor(Number(value));
    else throw new Error(`unknown option or value '${name} ${value}'`);
  }
  if (!o.site) throw new Error('--site DIR is required');
  return o;
}

const MB = (n) => (n < 1e5 ? `${(n / 1e3).toFixed(1)} kB` : `${(n / 1e6).toFixed(2)} MB`);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];

function allFiles(dir, base = dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    return e.isDirectory() ? allFiles(p, base) : [path.relative(base, p)];
  });
}

// The CJK face is the one large font file; its name says which it is in any build layout.
function isCjkFont(file, size) {
  return /\.(ttf|otf|woff2?)$/i.test(file) && (/(cjk|droid|fallback|noto)/i.test(file) || size > 2e6);
}

function sizes(site) {
  const kinds = {};
  const apart = [];
  for (const file of allFiles(site)) {
    const data = fs.readFileSync(path.join(site, file));
    if (isCjkFont(file, data.length)) {
      apart.push(`${file} ${MB(data.length)}`);
      continue;
    }
    const ext = path.extname(file).toLowerCase();
    const kind = ['.wasm', '.js', '.data'].includes(ext) ? ext.slice(1) : 'rest';
    kinds[kind] ??= { raw: 0, gzip: 0, files: 0 };
    kinds[kind].raw += data.length;
    kinds[kind].gzip += zlib.gzipSync(data, { level: 9 }).length;
    kinds[kind].files++;
  }
  console.log('size (gzip level 9; goal for wasm + js + data: 3 MB gzip):');
  let raw = 0, gz = 0;
  for (const [kind, s] of Object.entries(kinds)) {
    console.log(`  ${kind.padEnd(5)} ${String(s.files).padStart(3)} files  ${MB(s.raw).padStart(9)} raw  ${MB(s.gzip).padStart(9)} gzip`);
    if (kind !== 'rest') { raw += s.raw; gz += s.gzip; }
  }
  console.log(`  wasm + js + data: ${MB(raw)} raw, ${MB(gz)} gzip`);
  console.log(`  set apart (fetched on demand): ${apart.join(', ') || 'none found'}`);
}

/// Opens `url` in a fresh browser and resolves to {seconds, transferred, result} once the run ends.
/// With `again`, opens the same address once more in that browser (its caches and the service
/// worker's copy warm) and adds `secondSeconds`.
async function timedRun(url, device, { wantReport = false, timeoutMs = 300000, beforeOpen, afterRun, again = false } = {}) {
  const profile = freshProfile();
  const browser = await openBrowser(profile, device);
  try {
    const page = browser.pages()[0] ?? (await browser.newPage());
    const log = [];
    recordConsole(page, log);
    let transferred = 0;
    page.on('requestfinished', async (r) => {
      try { transferred += (await r.sizes()).responseBodySize; } catch { /* the page went away */ }
    });
    if (beforeOpen) await beforeOpen(page);
    const started = performance.now();
    const result = await runPage(page, url, { log, timeoutMs, wantReport });
    const seconds = (performance.now() - started) / 1000;
    if (!result.ok) throw new Error(result.reason);
    const after = afterRun ? await afterRun(page) : undefined;
    const firstTransferred = transferred;
    let secondSeconds;
    if (again) {
      const t = performance.now();
      const second = await runPage(page, url, { log, timeoutMs, wantReport });
      if (!second.ok) throw new Error(second.reason);
      secondSeconds = (performance.now() - t) / 1000;
    }
    return { seconds, transferred: firstTransferred, result, after, secondSeconds };
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function startUp(base, runs) {
  const first = [], warm = [], ready = [];
  let transferred = 0;
  for (let i = 0; i < runs; i++) {
    const a = await timedRun(`${base}?script=/tests/web/scripts/menu_first_frame.txt`, null, { again: true });
    first.push(a.seconds);
    warm.push(a.secondSeconds);
    transferred = a.transferred;
    ready.push((await timedRun(`${base}?script=/tests/web/scripts/menu_ready.txt`, null)).seconds);
  }
  console.log(`start-up, fresh profile, 540 × 960 (median of ${runs}; goal 2 s):`);
  console.log(`  to the first menu frame ${median(first).toFixed(2)} s (${first.map((s) => s.toFixed(2)).join(', ')})`);
  console.log(`  the same, opened again in that profile ${median(warm).toFixed(2)} s (${warm.map((s) => s.toFixed(2)).join(', ')})`);
  console.log(`  to the menu taking input ${median(ready).toFixed(2)} s (${ready.map((s) => s.toFixed(2)).join(', ')})`);
  console.log(`  transferred on the first visit by then: ${MB(transferred)} (as this server sends it, gzip on the fly)`);
}

async function frameTimes(base) {
  const { after: stamps } = await timedRun(`${base}?autoplay=1&seed=7&script=/tests/web/scripts/match_frames.txt`, { phone: true }, {
    // Every animation frame's time, from the page's first: the script's last 20 s are the match.
    beforeOpen: async (page) => {
      await page.addInitScript(() => {
        window.__frameStamps = [];
        const tick = (t) => { window.__frameStamps.push(t); requestAnimationFrame(tick); };
        requestAnimationFrame(tick);
      });
    },
    afterRun: (page) => page.evaluate(() => window.__frameStamps),
  });
  const end = stamps.at(-1);
  const match = stamps.filter((t) => t >= end - 20000);
  const gaps = match.slice(1).map((t, i) => t - match[i]).sort((a, b) => a - b);
  if (gaps.length < 2) return console.log('frame time: no frames recorded');
  console.log('frame time of an autopilot match, 412 × 915 at ratio 2.625, SwiftShader (20 s):');
  console.log(`  ${gaps.length} frames, ${(gaps.length / 20).toFixed(1)} per second; frame ms p50 ${quantile(gaps, 0.5).toFixed(1)} ` +
    `p90 ${quantile(gaps, 0.9).toFixed(1)} p99 ${quantile(gaps, 0.99).toFixed(1)} max ${gaps.at(-1).toFixed(1)}`);
}

async function matchSpeed(base, native) {
  const web = await timedRun(`${base}?headless=1&autoplay=1&seed=7&fixed-dt=0.0166666`, null, { wantReport: true });
  const report = web.result.report;
  console.log(`match speed, seed 7, fixed-dt 0.0166666, ${report.frames} frames:`);
  if (!fs.existsSync(native)) {
    console.log(`  web ${report.wall_seconds.toFixed(2)} s (no native program at ${native} to compare)`);
    return;
  }
  const mine = await nativeReport(native, MATCH, 300000);
  console.log(`  web ${report.wall_seconds.toFixed(2)} s, native ${mine.wall_seconds.toFixed(2)} s (${native}): ` +
    `web takes ${(report.wall_seconds / mine.wall_seconds).toFixed(2)} × the native time`);
}

async function main() {
  const o = options(process.argv.slice(2));
  const site = path.resolve(o.site);
  sizes(site);
  const server = await startServer({ root: site, mounts: { '/tests/web/scripts/': path.join(REPO, 'tests/web/scripts') } });
  try {
    await startUp(server.url, o.runs);
    await frameTimes(server.url);
    await matchSpeed(server.url, path.resolve(o.native));
  } finally {
    await server.stop();
  }
}

main().catch((e) => {
  console.error(`measure.mjs: ${e.message}`);
  process.exit(1);
});
