// The browser test cases. A case is a list of steps played in one browser profile: each step opens
// the game with one script (its "# Run with:" line gives the page's parameters), and a step marked
// `after: 'reload'` opens in the same tab right after the step before it ended (the page unloads
// with whatever it had not stored yet), `after: 'restart'` in a browser started again on the same
// profile. Script paths are the server's: /tests/e2e/ and /tests/web/scripts/ are mounted.
//
// `timeoutSeconds` bounds each step, with room for a 2-core machine under SwiftShader (there the
// menu loop takes some 210 s, the purchase 100 s). A step with `touch: {x, y}` (canvas units, 1080 across) also touches that point of the screen
// once a second while its script runs, as a finger would.
//
// The phone cases run at 412 × 915 CSS pixels, ratio 2.625, touch and a mobile viewport: taps by
// name do not depend on the screen's shape, so they use scripts that only tap named buttons.
function matchPlayed(report) {
  const points = (report.crafts ?? []).reduce((sum, c) => sum + c.points, 0);
  return points > 0 ? null : `no craft has a point after ${report.frames} frames: the touch on PLAY did not start the match`;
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
    // The same game code and float rules on both: every field but the wall time must agree.
    name: 'seeded headless match equals the native report',
    report: { args: ['--autoplay', '--seed', '7', '--fixed-dt', '0.0166666', '--difficulty', 'top'] },
    timeoutSeconds: 300,
  },
];
