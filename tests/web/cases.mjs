// The browser test cases. A case is a list of steps played in one browser profile: each step opens
// the game with one script (its "# Run with:" line gives the page's parameters), and a step marked
// `after: 'reload'` opens in the same tab right after the step before it ended (the page unloads
// with whatever it had not stored yet), `after: 'restart'` in a browser started again on the same
// profile. Script paths are the server's: /tests/e2e/ and /tests/web/scripts/ are mounted.
//
// A step with `secondTab: true` also opens its address in a second tab once the game runs in the
// first, and fails unless that tab shows an alert saying the game is open in another tab and
// never loads the game.
//
// `timeoutSeconds` bounds each step, with room for a 2-core machine under SwiftShader (there the
// menu loop and its 15-second match take some 20 s, the purchase 70 s). A step with `touch: {x, y}` (canvas units, 1080 across) also touches that point of the screen
// once a second while its script runs, as a finger would.
//
// The phone cases run at 412 × 915 CSS pixels, ratio 2.625, touch and a mobile viewport: taps by
// name do not depend on the screen's shape, so they use scripts that only tap named buttons.
import fs from 'node:fs';
import path from 'node:path';

function matchPlayed(report) {
  const points = (report.crafts ?? []).reduce((sum, c) => sum + c.points, 0);
  return points > 0 ? null : `no craft has a point after ${report.frames} frames: the touch on PLAY did not start the match`;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Polls `probe()` (run in the page) until `wanted(value)`; resolves to the last value.
async function until(page, probe, wanted, ms, arg) {
  const end = Date.now() + ms;
  let value;
  for (;;) {
    value = await page.evaluate(probe, arg).catch(() => undefined);
    if (wanted(value) || Date.now() > end) return value;
    await sleep(200);
  }
}

// Where the menu's buttons and name field are at the phone's shape (canvas 1080 × 2399; both keep
// their distance from the bottom edge; from the program's `dump` in a 412 × 915 window).
const PLAY = { x: 540, y: 1778 };
const NAME_FIELD = { x: 540, y: 1490 };

// The phone's keyboard: a tap on the name field focuses the page's own text field (a phone opens
// its keyboard for that), and what an input method composes there ("北京" from a composition, as
// a Chinese keyboard gives it) reaches the game's field; Enter ends the edit and the name is stored.
async function typeComposedName(page, t) {
  await t.open();
  await t.said(/first frame presented/);
  const finger = await t.finger();
  let focused = false;
  for (let i = 0; i < 60 && !focused; ++i) {
    await finger.tap(NAME_FIELD);
    focused = await until(page, () => document.activeElement?.id === 'typing', Boolean, 1500);
  }
  if (!focused) return `no text field took the focus after taps on the name field (focus on ${await page.evaluate(() => document.activeElement?.tagName)})`;
  await t.picture('keyboard-field.png');
  const cdp = finger.cdp;
  await cdp.send('Input.insertText', { text: 'Zoë ' });
  await cdp.send('Input.imeSetComposition', { text: '北', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.imeSetComposition', { text: '北京', selectionStart: 2, selectionEnd: 2 });
  await cdp.send('Input.insertText', { text: '北京' });
  const stored = await page.evaluate(() => Number(localStorage.getItem('beamup-seq')) || 0);
  await page.keyboard.press('Enter');
  await finger.done();
  const after = await until(page, () => Number(localStorage.getItem('beamup-seq')) || 0, (n) => n > stored, 30000);
  if (!(after > stored)) return 'Enter stored nothing';
  if (await page.evaluate(() => document.activeElement?.id === 'typing')) return 'the text field kept the focus after Enter';
  return null;
}

// A slow link: the bar's value rises with the bytes of the program, then the game starts.
async function progressOnASlowLink(page, t) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 400 * 1024, uploadThroughput: 400 * 1024 });
  t.open('sw=0').catch(() => {});
  const seen = [];
  let pictured = false;
  const end = Date.now() + 120000;
  while (Date.now() < end) {
    const state = await page.evaluate(() => {
      const bar = document.querySelector('[role=progressbar]');
      return bar ? { value: Number(bar.getAttribute('aria-valuenow')), gone: document.getElementById('loading').hidden } : null;
    }).catch(() => null);
    if (state) {
      if (seen[seen.length - 1] !== state.value) seen.push(state.value);
      if (!pictured && state.value >= 30) { pictured = true; await t.picture('loading.png'); }
      if (state.gone || state.value >= 100) break;
    }
    await sleep(100);
  }
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const between = seen.filter((v) => v > 0 && v < 100);
  if (between.length < 3) return `the bar went ${seen.join(' → ')}: not a rise in steps`;
  if (seen.some((v, i) => i > 0 && v < seen[i - 1])) return `the bar went back: ${seen.join(' → ')}`;
  await t.said(/first frame presented/, 120000);
  return null;
}

// No WebGL 2: a message on the page. A program that cannot be downloaded: tried again, then a
// message with RETRY, which starts the game once the program can come.
async function messagesAndRetry(page, t) {
  await page.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl2' ? null : get.call(this, kind, ...rest); };
  });
  await t.open('sw=0');
  const alert = page.locator('[role=alert]');
  await alert.waitFor({ state: 'visible', timeout: 20000 });
  const text = await alert.innerText();
  if (!/WebGL 2/.test(text)) return `the message for a browser without WebGL 2 says '${text}'`;
  await t.picture('no-webgl2.png');

  const other = await page.context().newPage();
  try {
    let refused = 0;
    await other.route('**/beamup.wasm', (route) => { ++refused; return route.abort('failed'); });
    const started = other.waitForEvent('console', { predicate: (m) => /first frame presented/.test(m.text()), timeout: 180000 });
    started.catch(() => {});
    other.goto(page.url()).catch(() => {});
    const retry = other.getByRole('button', { name: 'RETRY' });
    await retry.waitFor({ state: 'visible', timeout: 60000 });
    const said = await other.locator('[role=alert]').innerText();
    if (!/could not be downloaded/.test(said)) return `the message for a failed download says '${said}'`;
    if (refused < 3) return `the download was tried ${refused} times before the message`;
    await t.picture('download-failed.png', other);
    await other.unroute('**/beamup.wasm');
    await retry.click();
    await started;
    if (await other.locator('[role=alert]').isVisible()) return 'the message stayed after RETRY';
  } finally {
    await other.close();
  }
  return null;
}

// A challenge link whose code the game refuses: the page says why, with PLAY, which opens the game
// as usual (the same address without the code).
async function refusedChallenge(page, t) {
  await t.open('challenge=AAAAAAAAAAAA');
  const alert = page.locator('[role=alert]');
  await alert.waitFor({ state: 'visible', timeout: 60000 });
  const text = await alert.innerText();
  if (!/challenge code cannot be played/i.test(text)) return `the message for a refused challenge says '${text}'`;
  await t.picture('challenge-refused.png');
  const started = page.waitForEvent('console', { predicate: (m) => /first frame presented/.test(m.text()), timeout: 120000 });
  started.catch(() => {});
  await page.getByRole('button', { name: 'PLAY' }).click();
  await started;
  if (new URL(page.url()).searchParams.has('challenge')) return 'the game started again with the refused code';
  if (await alert.isVisible()) return 'the message stayed over the game';
  return null;
}

// Hides (or shows) the tab as a browser tells a page: headless chromium shows every tab, so the
// page's document is made to say so and the event is sent (SDL's handler hears it as well).
async function hide(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The first tap in the tab takes the whole screen. A hidden tab in a match: the sound's context
// suspended; back, the match stands still (the same picture while it draws again) under TAP TO
// CONTINUE, and the tap brings the match and the sound back. Held sideways, the phone asks to be
// turned.
async function pauseOnAHiddenTab(page, t) {
  await t.open();
  await t.said(/first frame presented/);
  const finger = await t.finger();
  try {
    let on = false;
    for (let i = 0; i < 90 && !on; ++i) {
      await finger.tap(PLAY);
      on = await until(page, () => !!Module._beamup_match_on?.() && beamupAudioStates().includes('running'), Boolean, 1000);
    }
    if (!on) return `no match with sound after taps on PLAY (sound: ${await page.evaluate(() => beamupAudioStates().join(', '))})`;
    if (!(await page.evaluate(() => !!document.fullscreenElement))) return 'the first tap in the tab did not take the whole screen';
    const still = async () => {
      const first = await page.screenshot();
      await sleep(1500);
      return first.equals(await page.screenshot());
    };
    if (await still()) return 'the match stood still before the tab was hidden: a still picture would prove nothing';
    await hide(page, true);
    const states = await until(page, () => beamupAudioStates(), (s) => s?.every((x) => x === 'suspended'), 5000);
    if (!states?.every((x) => x === 'suspended')) return `the sound went on in a hidden tab: ${states}`;
    await sleep(500);
    await hide(page, false);
    const card = page.getByText('TAP TO CONTINUE');
    await card.waitFor({ state: 'visible', timeout: 5000 });
    // The tab is back and draws again: the match under the card stands still until the tap.
    if (!(await still())) return 'the match went on under TAP TO CONTINUE';
    if ((await page.evaluate(() => beamupAudioStates())).includes('running')) return 'the sound came back before the tap';
    await t.picture('tap-to-continue.png');
    await finger.tap({ x: 540, y: 1200 });
    await card.waitFor({ state: 'hidden', timeout: 5000 });
    const back = await until(page, () => beamupAudioStates(), (s) => s?.includes('running'), 5000);
    if (!back?.includes('running')) return `the sound did not come back after the tap: ${back}`;
  } finally {
    await finger.done();
  }
  await page.setViewportSize({ width: 915, height: 412 });
  const turn = page.getByText('TURN YOUR PHONE');
  await turn.waitFor({ state: 'visible', timeout: 5000 });
  await t.picture('turn-your-phone.png');
  return null;
}

// The frame rate of an autopilot match at the phone's shape, at its pixel ratio and at ratio 1 in
// the same browser, and the render scale the scene settles at. Reported, not asserted: software
// WebGL on a shared machine says little about a phone's GPU. Each run lets the scale settle, then
// counts the page's animation frames; the ratio is changed through chromium's device emulation.
// A scale listed as A/B changed while the frames were counted.
// At the phone's ratio the game's own screenshot (match_settled.txt) and the tab's are kept.
const SETTLE_MS = 10000;
const COUNT_MS = 10000;
const PAIRS = 2;
const SCALE_LINE = /renderer: the scene at ([\d.]+) pixels per point/;

/// Resolves with the first console line of `page` from now on that matches `pattern`; rejects after `ms`.
function lineFromNow(page, pattern, ms) {
  return new Promise((resolve, reject) => {
    const check = (m) => { if (pattern.test(m.text())) { done(); resolve(m.text()); } };
    const timer = setTimeout(() => { done(); reject(new Error(`the page did not say ${pattern} within ${ms / 1000} s`)); }, ms);
    const done = () => { clearTimeout(timer); page.off('console', check); };
    page.on('console', check);
  });
}

async function framesAt(page, t, ratio, { pictured = false } = {}) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: 412, height: 915, deviceScaleFactor: ratio, mobile: true });
  const scales = [];
  const onLine = (m) => { const s = SCALE_LINE.exec(m.text()); if (s) scales.push({ at: Date.now(), scale: Number(s[1]) }); };
  page.on('console', onLine);
  try {
    const first = lineFromNow(page, /first frame presented/, 120000);
    const scriptEnd = lineFromNow(page, /^script(: ok$| line \d+: )/, 180000);
    scriptEnd.catch(() => {});
    await t.open();
    await first;
    await until(page, () => !!Module._beamup_match_on?.(), Boolean, 60000);
    await sleep(SETTLE_MS);
    const counted = await page.evaluate((ms) => new Promise((done) => {
      const stamps = [];
      const tick = (at) => { stamps.push(at); if (at - stamps[0] < ms) requestAnimationFrame(tick); else done(stamps); };
      requestAnimationFrame(tick);
    }), COUNT_MS);
    const countEnd = Date.now();
    if (pictured) {
      // The tab, and the game's own picture once the script takes it: the whole screen either way.
      await t.picture('settled-tab.png');
      const end = await scriptEnd;
      if (end !== 'script: ok') throw new Error(end);
    }
    const seconds = (counted.at(-1) - counted[0]) / 1000;
    const gaps = counted.slice(1).map((s, i) => s - counted[i]).sort((a, b) => a - b);
    const countStart = countEnd - seconds * 1000;
    const during = scales.filter((s) => s.at >= countStart && s.at <= countEnd).map((s) => s.scale);
    const before = scales.filter((s) => s.at < countStart).at(-1)?.scale;
    return {
      ratio: await page.evaluate(() => window.devicePixelRatio),
      fps: (counted.length - 1) / seconds,
      p50Ms: gaps[Math.floor(gaps.length / 2)],
      // No line means the scene never left the device's own resolution.
      scale: scales.filter((s) => s.at <= countEnd).at(-1)?.scale ?? ratio,
      scalesWhileCounted: [...new Set([before ?? ratio, ...during])],
    };
  } finally {
    page.off('console', onLine);
    await cdp.detach().catch(() => {});
  }
}

async function frameRateAtThePhonesResolution(page, t) {
  // Turn about, so a change in the shared machine's load falls on both ratios alike.
  const phone = [], one = [];
  for (let pair = 0; pair < PAIRS; ++pair) {
    phone.push(await framesAt(page, t, 2.625, { pictured: pair === 0 }));
    await page.goto('about:blank');
    one.push(await framesAt(page, t, 1));
    await page.goto('about:blank');
  }
  const fps = (runs) => runs.reduce((sum, r) => sum + r.fps, 0) / runs.length;
  const figures = { phone, one, fpsRatio: fps(phone) / fps(one) };
  fs.writeFileSync(path.join(t.dir, 'frame-rate.json'), JSON.stringify(figures, null, 1) + '\n');
  const said = (r) => `${r.fps.toFixed(1)} frames/s (p50 ${r.p50Ms.toFixed(1)} ms) at scale ${r.scalesWhileCounted.join('/')}`;
  t.note(`ratio ${phone[0].ratio}: ${phone.map(said).join(', ')}; ratio ${one[0].ratio}: ${one.map(said).join(', ')}; ` +
    `${figures.fpsRatio.toFixed(2)} of it`);
  return null;
}

// The install offer, as a browser hands it over (chromium finds the page installable and may hand
// over its own too: its prompt is counted and shows nothing), and a motor that records its buzzes.
function offerInstallAndRecordBuzzes() {
  window.beamupTest = { prompts: 0, buzzes: [] };
  if (window.BeforeInstallPromptEvent) {
    BeforeInstallPromptEvent.prototype.prompt = function () { window.beamupTest.prompts++; return Promise.resolve(); };
  }
  Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true, value: (ms) => { window.beamupTest.buzzes.push(ms); return true; } });
  addEventListener('load', () => {
    const offer = new Event('beforeinstallprompt', { cancelable: true });
    offer.prompt = () => { window.beamupTest.prompts++; return Promise.resolve(); };
    offer.userChoice = Promise.resolve({ outcome: 'accepted' });
    dispatchEvent(offer);
  });
}

async function promptedAndBuzzedOnce(page) {
  const { prompts, buzzes } = await page.evaluate(() => window.beamupTest);
  if (prompts !== 1) return `INSTALL asked the browser ${prompts} times`;
  if (buzzes.length !== 1 || !(buzzes[0] > 0)) return `the vibration switch buzzed ${JSON.stringify(buzzes)} (once, as it came back on)`;
  return null;
}

export const CASES = [
  {
    name: 'menu loop',
    steps: [{ script: '/tests/e2e/menu_loop.txt' }],
    timeoutSeconds: 600,
  },
  {
    name: 'shop purchase kept across a reload',
    steps: [
      { script: '/tests/web/scripts/shop_purchase.txt' },
      { script: '/tests/web/scripts/shop_owned.txt', after: 'reload' },
    ],
    timeoutSeconds: 480,
  },
  {
    // A script's run takes its input from the script alone, so this run has none: the page plays
    // 150 frames and reports. The runner touches the PLAY button's centre at this screen's shape
    // (canvas 1080 × 2399; the button keeps its distance from the bottom edge; from the program's
    // `dump` in a 412 × 915 window) until the run ends. On the menu the rivals stand still, so
    // points in the report mean the touch started the match.
    name: 'a finger starts a match, phone with touch',
    device: { phone: true },
    steps: [{ args: '--seed 2 --fixed-dt 0.05 --frames 150', touch: { x: 540, y: 1778 }, check: matchPlayed }],
    timeoutSeconds: 480,
  },
  {
    name: 'sound switch kept across a reload and a restart, phone with touch',
    device: { phone: true },
    steps: [
      { script: '/tests/web/scripts/sound_off.txt' },
      { script: '/tests/web/scripts/sound_still_off.txt', after: 'reload' },
      { script: '/tests/web/scripts/sound_still_off.txt', after: 'restart' },
    ],
    timeoutSeconds: 300,
  },
  {
    name: 'phone keyboard: a tap on the name field opens it, a composed name is kept across a reload',
    device: { phone: true },
    steps: [
      { args: '--seed 1 --fixed-dt 0.05', act: typeComposedName },
      { script: '/tests/web/scripts/name_kept.txt', after: 'reload' },
    ],
    timeoutSeconds: 240,
  },
  {
    name: 'a challenge link shows its invitation on the menu, phone with touch',
    device: { phone: true },
    steps: [{ script: '/tests/web/scripts/challenge_banner.txt' }],
    timeoutSeconds: 240,
  },
  {
    name: 'the game-over share carries a challenge link to the page',
    steps: [{ script: '/tests/web/scripts/challenge_link.txt' }],
    timeoutSeconds: 240,
  },
  {
    name: 'a refused challenge link: the reason, then the game as usual',
    steps: [{ args: '--seed 1 --fixed-dt 0.05', act: refusedChallenge }],
    timeoutSeconds: 240,
  },
  {
    name: 'loading: the progress bar rises on a slow link',
    steps: [{ args: '--seed 1 --fixed-dt 0.05', act: progressOnASlowLink }],
    timeoutSeconds: 240,
  },
  {
    name: 'messages: no WebGL 2, and a failed download with RETRY',
    steps: [{ args: '--seed 1 --fixed-dt 0.05', act: messagesAndRetry }],
    timeoutSeconds: 300,
  },
  {
    name: 'full screen on the first tap; a hidden tab holds the match and suspends the sound, phone with touch',
    device: { phone: true },
    steps: [{ args: '--seed 2 --fixed-dt 0.05', act: pauseOnAHiddenTab }],
    timeoutSeconds: 300,
  },
  {
    name: 'frame rate at the phone\'s resolution against ratio 1 (reported)',
    device: { phone: true },
    steps: [{ script: '/tests/web/scripts/match_settled.txt', act: frameRateAtThePhonesResolution }],
    timeoutSeconds: 480,
  },
  {
    name: 'install offer and vibration switch in the settings',
    steps: [{ script: '/tests/web/scripts/install_offer.txt', init: offerInstallAndRecordBuzzes, pageCheck: promptedAndBuzzedOnce }],
    timeoutSeconds: 240,
  },
  {
    // While the game runs in one tab, the same address in a second tab of the same browser must
    // say it is open in the other tab (an element with role "alert") and load nothing beside it;
    // the first tab's run goes on to its end.
    name: 'a second tab waits for the first',
    steps: [{ script: '/tests/web/scripts/shop_purchase.txt', secondTab: true }],
    timeoutSeconds: 480,
  },
  {
    // The same game code and float rules on both: every field but the wall time must agree.
    name: 'seeded headless match equals the native report',
    report: { args: ['--autoplay', '--seed', '7', '--fixed-dt', '0.0166666', '--difficulty', 'top'] },
    timeoutSeconds: 300,
  },
];
