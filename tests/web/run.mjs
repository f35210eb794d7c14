#!/usr/bin/env node
// Plays the game's scripts in headless chromium against a built web site and prints one line a
// case, then "web: N passed, N failed". Exits 1 if any case failed.
//
//   node tests/web/run.mjs --site build-web --native build-test/beamup --out build-web-test
//                          [--only TEXT]… [--timeout-scale K]
//
// The site is served by tools/web/serve.mjs on loopback, with tests/e2e/ and tests/web/scripts/
// mounted under the same paths. Each case gets a fresh browser profile; its console output, the
// pictures the game hands over (`screenshot NAME`) and the last picture of the tab taken while each
// step ran land in OUT/CASE/.
import fs from 'node:fs';
import path from 'node:path';
import { openBrowser, freshProfile } from './browser.mjs';
import { CASES } from './cases.mjs';
import { fingerOn, recordConsole, runPage, saveScreenshotsIn, waitForLine, writeConsoleLog } from './game-page.mjs';
import { nativeReport, reportDifferences } from './native-report.mjs';
import { pageArguments, scriptArguments, words } from './script-args.mjs';
import { startServer } from './server.mjs';

const REPO = path.resolve(import.meta.dirname, '../..');

function options(argv) {
  const o = { site: null, native: null, out: 'build-web-test', only: [], scale: 1 };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${name} needs a value`);
    if (name === '--site') o.site = value;
    else if (name === '--native') o.native = value;
    else if (name === '--out') o.out = value;
    else if (name === '--only') o.only.push(value);
    else if (name === '--timeout-scale' && Number(value) > 0) o.scale = Number(value);
    else throw new Error(`unknown option '${name}'`);
  }
  if (!o.site) throw new Error('--site DIR is required');
  return o;
}

function slug(name) {
  return name.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');
}

/// The address of one script step: the site, its script, and the script's own arguments.
function stepAddress(base, script) {
  const { params, viewport } = scriptArguments(path.join(REPO, script));
  params.set('script', script);
  return { url: `${base}?${params}`, viewport };
}

// The tab as it looks while the run lasts (the page is blank once the program has ended): 3 s in,
// then every 15 s, each picture replacing the one before.
async function pictureOfTheTab(page, running, file) {
  for (let wait = 3000; ; wait = 15000) {
    const until = Date.now() + wait;
    while (running() && Date.now() < until) await new Promise((r) => setTimeout(r, 250));
    if (!running()) return;
    await page.screenshot({ path: file }).catch(() => {});
  }
}

function touchEverySecond(at) {
  return async (page, running) => {
    const finger = await fingerOn(page);
    try {
      while (running()) {
        await finger.tap(at);
        await new Promise((r) => setTimeout(r, 1000));
      }
    } finally {
      await finger.done();
    }
  };
}

// Once the game runs in `page`, opens the same address in a second tab of the browser: that tab
// must show an alert that the game is open in another tab, and must not load the game (so it
// writes nothing beside the first). `result.checked` says the check was made.
function secondTabWaits(result) {
  return async (page, running) => {
    await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 0, polling: 500 });
    if (!running()) return;
    const other = await page.context().newPage();
    try {
      await other.goto(page.url());
      const alert = other.locator('[role="alert"]');
      await alert.waitFor({ timeout: 60000 });
      const text = (await alert.textContent()) ?? '';
      if (!/open in another tab/.test(text)) throw new Error(`the second tab's alert says '${text}'`);
      const loaded = await other.evaluate(() => [...document.scripts].some((s) => /beamup\.js$/.test(s.src)) ||
        Boolean(window.Module && window.Module.FS));
      if (loaded) throw new Error('the second tab loaded the game beside the first');
      result.checked = true;
    } finally {
      await other.close().catch(() => {});
    }
  };
}

// A step that acts on the page itself (`act(page, tools)` resolves to null, or what went wrong):
// it opens the page when it is ready (routes and page scripts first), drives it, and ends when the
// act does; the page is then left as it is for the next step (a reload of it, say). What the act
// hands to `note(text)` is printed after the case's PASS (figures it measured).
async function actStep(page, url, step, { log, timeoutMs, dir }) {
  const start = log.length;
  const tools = {
    open: (query = '') => page.goto(`${url}${query ? (url.includes('?') ? '&' : '?') + query : ''}`, { timeout: timeoutMs }),
    // A line the page printed since the act began, or prints within `ms`.
    said: (pattern, ms = timeoutMs) => waitForLine(page, log.slice(start), pattern, ms),
    picture: (name, p = page) => p.screenshot({ path: path.join(dir, name) }),
    finger: () => fingerOn(page),
    note: (text) => { note = text; },
    dir,
  };
  let note;
  let timer;
  const timedOut = new Promise((resolve) => { timer = setTimeout(() => resolve(`no end within ${timeoutMs / 1000} s`), timeoutMs); });
  const crashed = new Promise((resolve) => page.once('crash', () => resolve('the page crashed')));
  try {
    const failure = await Promise.race([step.act(page, tools).catch((e) => e.message.split('\n')[0]), timedOut, crashed]);
    if (!failure) return { ok: true, note };
    const lines = log.slice(start).slice(-6).map((l) => `\n    ${l.type}: ${l.text.split('\n')[0]}`).join('');
    return { ok: false, reason: `${failure}${lines ? `; last lines of the page:${lines}` : ''}` };
  } finally {
    clearTimeout(timer);
  }
}

async function scriptCase(c, base, dir, timeoutMs) {
  const profile = freshProfile();
  const log = [], notes = [], figures = [];
  // A case without a device of its own takes the window size its first script asks for.
  const first = c.steps[0];
  const device = c.device ?? { viewport: (first.script ? stepAddress(base, first.script).viewport : null) ?? undefined };
  let browser = await openBrowser(profile, device);
  try {
    await saveScreenshotsIn(browser, dir, notes);
    let page = browser.pages()[0] ?? (await browser.newPage());
    recordConsole(page, log);
    for (const [i, step] of c.steps.entries()) {
      if (step.after === 'restart') {
        await browser.close();
        browser = await openBrowser(profile, device);
        await saveScreenshotsIn(browser, dir, notes);
        page = browser.pages()[0] ?? (await browser.newPage());
        recordConsole(page, log);
      }
      const what = step.script ?? step.args;
      log.push({ type: 'step', text: `${i + 1}${step.after ? ` (after a ${step.after})` : ''}: ${what}` });
      const url = step.script ? stepAddress(base, step.script).url : `${base}?${pageArguments(words(step.args ?? '')).params}`;
      if (step.init) await page.addInitScript(step.init);
      const tab = { checked: false };
      let result;
      if (step.act) {
        result = await actStep(page, url, step, { log, timeoutMs, dir });
      } else {
        const picture = path.join(dir, `step${i + 1}-${step.script ? path.basename(step.script, '.txt') : 'run'}.png`);
        const touch = step.touch && touchEverySecond(step.touch);
        const second = step.secondTab && secondTabWaits(tab);
        result = await runPage(page, url, { log, timeoutMs, wantReport: !step.script,
          meanwhile: (p, running) => Promise.all([touch?.(p, running), second?.(p, running), pictureOfTheTab(p, running, picture)]) });
      }
      let failed = result.ok ? (step.secondTab && !tab.checked ? 'the run ended before the second tab was checked' : step.check?.(result.report)) : result.reason;
      if (!failed && step.pageCheck) failed = await step.pageCheck(page);
      if (failed) return { ok: false, reason: `step ${i + 1} (${what}): ${failed}` };
      if (result.note) figures.push(result.note);
    }
    if (notes.length) return { ok: false, reason: notes.join('; ') };
    return { ok: true, note: figures.join('; ') || undefined };
  } finally {
    writeConsoleLog(path.join(dir, 'console.log'), log);
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function reportCase(c, base, dir, timeoutMs, native) {
  if (!native) return { ok: false, reason: 'no native program to compare with (--native)' };
  const { params } = pageArguments(c.report.args);
  params.set('headless', '1');
  const profile = freshProfile();
  const log = [];
  const browser = await openBrowser(profile, null);
  try {
    const page = browser.pages()[0] ?? (await browser.newPage());
    recordConsole(page, log);
    // Both at once: the native run takes seconds, and the two do not share a core's worth of work.
    const [web, mine] = await Promise.all([
      runPage(page, `${base}?${params}`, { log, timeoutMs, wantReport: true }),
      nativeReport(native, c.report.args, timeoutMs).then((r) => ({ report: r }), (e) => ({ error: e.message })),
    ]);
    if (!web.ok) return { ok: false, reason: web.reason };
    if (mine.error) return { ok: false, reason: mine.error };
    fs.writeFileSync(path.join(dir, 'web-report.json'), JSON.stringify(web.report, null, 1));
    fs.writeFileSync(path.join(dir, 'native-report.json'), JSON.stringify(mine.report, null, 1));
    // The totals first: they say at a glance how far apart the two matches went.
    const depth = (line) => (line.split(':')[0].match(/[.[]/g) ?? []).length;
    const diff = reportDifferences(web.report, mine.report).sort((a, b) => depth(a) - depth(b));
    if (diff.length) return { ok: false, reason: `web ≠ native:\n    ${diff.slice(0, 12).join('\n    ')}` };
    return { ok: true, note: `match_score ${web.report.match_score}, frames ${web.report.frames}; ` +
      `wall ${web.report.wall_seconds?.toFixed?.(2)} s web, ${mine.report.wall_seconds?.toFixed?.(2)} s native` };
  } finally {
    writeConsoleLog(path.join(dir, 'console.log'), log);
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const o = options(process.argv.slice(2));
  const cases = CASES.filter((c) => o.only.length === 0 || o.only.some((t) => c.name.includes(t)));
  fs.mkdirSync(o.out, { recursive: true });
  const site = await startServer({
    root: path.resolve(o.site),
    mounts: { '/tests/e2e/': path.join(REPO, 'tests/e2e'), '/tests/web/scripts/': path.join(REPO, 'tests/web/scripts') },
  });
  let passed = 0, failed = 0;
  try {
    for (const c of cases) {
      const dir = path.join(path.resolve(o.out), slug(c.name));
      fs.rmSync(dir, { recursive: true, force: true });
      fs.mkdirSync(dir, { recursive: true });
      const timeoutMs = c.timeoutSeconds * 1000 * o.scale;
      const started = Date.now();
      let result;
      try {
        result = c.report ? await reportCase(c, site.url, dir, timeoutMs, o.native && path.resolve(o.native))
                          : await scriptCase(c, site.url, dir, timeoutMs);
      } catch (e) {
        result = { ok: false, reason: e.message.split('\n').slice(0, 3).join(' ') };
      }
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      if (result.ok) {
        passed++;
        console.log(`PASS ${c.name} (${seconds} s)${result.note ? `: ${result.note}` : ''}`);
      } else {
        failed++;
        console.log(`FAIL ${c.name} (${seconds} s): ${result.reason}\n    (console and pictures in ${dir})`);
      }
    }
  } finally {
    await site.stop();
  }
  console.log(`pictures and console logs: ${path.resolve(o.out)}`);
  console.log(`web: ${passed} passed, ${failed} failed`);
  return failed === 0 && passed > 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.error(`run.mjs: ${e.message}`);
  process.exit(2);
});
