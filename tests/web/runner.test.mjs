// The runner's two translations that a wrong answer would hide: a script's "# Run with:" line into
// the page's parameters, and the comparison of the browser's report with the native one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pageArguments, words } from './script-args.mjs';
import { reportDifferences } from './native-report.mjs';

test('a Run with line becomes query parameters and a viewport', () => {
  const cases = [
    ['--seed 3 --fixed-dt 0.1', 'seed=3&fixed-dt=0.1', null],
    ['--autoplay --seed 7 --fixed-dt 0.1', 'autoplay=1&seed=7&fixed-dt=0.1', null],
    ['--seed 2 --ads nofill --autoplay', 'seed=2&ads=nofill&autoplay=1', null],
    ['--seed 3 --window 540x1170', 'seed=3', { width: 540, height: 1170 }],
    ['--width 412 --height 915 --signin ok', 'signin=ok', { width: 412, height: 915 }],
    ['--promo-base "http://127.0.0.1:8000/a b"', 'promo-base=http%3A%2F%2F127.0.0.1%3A8000%2Fa+b', null],
    ['', '', null],
  ];
  for (const [line, query, viewport] of cases) {
    const got = pageArguments(words(line));
    assert.equal(got.params.toString(), query, line);
    assert.deepEqual(got.viewport, viewport, line);
  }
  for (const bad of ['seed 3', '--window 540', '--width 412', '--height x --width 1']) {
    assert.throws(() => pageArguments(words(bad)), undefined, bad);
  }
});

test('reports are compared field by field, all but the wall time', () => {
  const base = { seed: 7, frames: 10, wall_seconds: 1, crafts: [{ name: 'Player', points: 3, scale: 1.5 }] };
  const same = { ...base, wall_seconds: 9 };
  assert.deepEqual(reportDifferences(base, same), []);
  const cases = [
    [{ ...base, frames: 11 }, ['frames: 10 ≠ 11']],
    [{ ...base, crafts: [{ name: 'Player', points: 3, scale: 1.5000000000000002 }] }, ['crafts[0].scale: 1.5 ≠ 1.5000000000000002']],
    [{ ...base, crafts: [] }, ['crafts[0]: only in the first']],
    [{ ...base, kills: 0 }, ['kills: only in the second']],
    [{ ...base, seed: '7' }, ['seed: 7 ≠ "7"']],
  ];
  for (const [other, want] of cases) assert.deepEqual(reportDifferences(base, other), want);
});
