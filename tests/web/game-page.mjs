// One run of the game in a browser tab: open its address, wait for the line that ends the run
// (`script: ok`, `script line N: …`, or `report: {…}`), and keep what the page printed and the
// pictures it handed over.
import fs from 'node:fs';
import path from 'node:path';

const SCRIPT_END = /^script(: ok$| line \d+: )/;
const MAX_PICTURE = 64 << 20;

/// Gives the page window.beamupScreenshot(name, pngBytes), which saves the picture in `dir`. The
/// name comes from the page, so only a plain file name ending in .png is written.
export async function saveScreenshotsIn(context, dir, notes) {
  fs.mkdirSync(dir, { recursive: true });
  await context.exposeFunction('beamupScreenshot', (name, bytes) => {
    const file = path.basename(String(name));
    if (!/^[\w][\w.-]{0,99}\.png$/.test(file)) {
      notes.push(`refused a screenshot named '${name}'`);
      return false;
    }
    // Playwright hands a Uint8Array over as a typed array or, in older versions, as an index → byte map.
    const data = bytes instanceof Uint8Array ? Buffer.from(bytes) : Buffer.from(Object.values(bytes ?? {}));
    if (data.length === 0 || data.length > MAX_PICTURE) {
      notes.push(`refused a screenshot '${file}' of ${data.length} bytes`);
      return false;
    }
    fs.writeFileSync(path.join(dir, file), data);
    return true;
  });
}

/// Records every console line and page error of `page` in `log` ([{type, text}]).
export function recordConsole(page, log) {
  page.on('console', (m) => log.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => log.push({ type: 'pageerror', text: String(e?.stack ?? e) }));
  page.on('crash', () => log.push({ type: 'crash', text: 'the page crashed' }));
}

/// Opens `url` in `page` and waits for the run's last line. Resolves to {ok, line, report?,
/// reason?}: ok only for `script: ok` (with the page title saying the same) or a report that
/// parses. A page error, a crash or the time running out ends the run as a failure.
/// `meanwhile(page, running)` (optional) acts on the page while the run lasts; `running()` turns
/// false once it ended.
export async function runPage(page, url, { log, timeoutMs, wantReport = false, meanwhile }) {
  const start = log.length;
  let settle;
  const ended = new Promise((resolve) => { settle = resolve; });
  const onConsole = (m) => {
    const text = m.text();
    if (wantReport && text.startsWith('report: ')) settle({ line: text });
    else if (!wantReport && SCRIPT_END.test(text)) settle({ line: text });
  };
  const onError = (e) => settle({ reason: `page error: ${String(e?.message ?? e).split('\n')[0]}` });
  const onCrash = () => settle({ reason: 'the page crashed' });
  page.on('console', onConsole);
  page.on('pageerror', onError);
  page.on('crash', onCrash);
  const timer = setTimeout(() => settle({ reason: `no ${wantReport ? 'report' : 'script result'} within ${timeoutMs / 1000} s` }), timeoutMs);
  let running = true;
  try {
    page.goto(url, { timeout: timeoutMs }).catch((e) => settle({ reason: `could not open the page: ${e.message.split('\n')[0]}` }));
    meanwhile?.(page, () => running).catch((e) => running && settle({ reason: `acting on the page failed: ${e.message.split('\n')[0]}` }));
    const end = await ended;
    running = false;
    if (end.reason) return { ok: false, reason: `${end.reason}${lastLines(log, start)}` };
    if (wantReport) {
      try {
        return { ok: true, line: end.line, report: JSON.parse(end.line.slice('report: '.length)) };
      } catch (e) {
        return { ok: false, reason: `the report is not JSON: ${e.message}` };
      }
    }
    if (end.line !== 'script: ok') return { ok: false, line: end.line, reason: end.line };
    // Tools that only see the tab read the result from its title.
    try {
      await page.waitForFunction((t) => document.title === t, end.line, { timeout: 5000 });
    } catch {
      return { ok: false, line: end.line, reason: `the console said '${end.line}' but the title is '${await page.title()}'` };
    }
    return { ok: true, line: end.line };
  } finally {
    running = false;
    clearTimeout(timer);
    page.off('console', onConsole);
    page.off('pageerror', onError);
    page.off('crash', onCrash);
  }
}

/// Resolves once the page printed a line matching `pattern`, counting the lines already in `seen`
/// ([{text}]); rejects after `ms`.
export function waitForLine(page, seen, pattern, ms) {
  const earlier = seen.find((l) => pattern.test(l.text));
  if (earlier) return Promise.resolve(earlier.text);
  return new Promise((resolve, reject) => {
    const check = (m) => {
      if (!pattern.test(m.text())) return;
      done();
      resolve(m.text());
    };
    const timer = setTimeout(() => { done(); reject(new Error(`the page did not say ${pattern} within ${ms / 1000} s`)); }, ms);
    const done = () => { clearTimeout(timer); page.off('console', check); };
    page.on('console', check);
  });
}

/// A finger on the page's screen through chromium's touch input. `tap({x, y})` (canvas units, 1080
/// across the viewport's width) goes down, stays for three of the page's frames (a real tap spans
/// several even on a slow software renderer; down and up inside one frame is not what a finger
/// does) and comes up, always, even when the page went away meanwhile: a touch left down would
/// keep every later one from starting.
export async function fingerOn(page) {
  const cdp = await page.context().newCDPSession(page);
  const frames = (n) => page.evaluate((k) => new Promise((done) => {
    const next = () => (k-- > 0 ? requestAnimationFrame(next) : done());
    next();
  }), n);
  return {
    cdp,
    async tap({ x, y }) {
      const scale = page.viewportSize().width / 1080;
      const point = { x: x * scale, y: y * scale, id: 1 };
      try {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
        await frames(3).catch(() => new Promise((r) => setTimeout(r, 500)));
      } catch {
        // The page went away; a later tap tries again.
      } finally {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }).catch(() => {});
      }
    },
    done: () => cdp.detach().catch(() => {}),
  };
}

function lastLines(log, from) {
  const lines = log.slice(from).slice(-6).map((l) => `\n    ${l.type}: ${l.text.split('\n')[0]}`);
  return lines.length ? `; last lines of the page:${lines.join('')}` : '; the page printed nothing';
}

export function writeConsoleLog(file, log) {
  fs.writeFileSync(file, log.map((l) => `${l.type}: ${l.text}`).join('\n') + '\n');
}
